// Captions the forms were sized for stay readable: a combo box's field keeps
// the width of Windows' combo box, a drop-down list's entry still too wide
// for it is condensed, not cut, and a framed label one line high shows its
// caption whole.
#include "FormsTestSupport.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionComboBox>

using namespace forms;

namespace {

QRect FieldOf(ComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    return box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
}

// The columns of the box's picture that hold ink darker than the field.
int InkRight(const QImage& picture, int top, int bottom, int right)
{
    int last = -1;
    for (int x = 0; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (qGray(picture.pixel(x, y)) < 128)
                last = x;
    return last;
}

class ComboBoxLook : public FormsTest {};
class LabelLook : public FormsTest {};

} // namespace

TEST_F(ComboBoxLook, TheFieldIsAsWideAsWindowsGivesAndTheOptionsEntryFits)
{
    Form form("frmTest");
    ComboBox box(&form, "cboMassBCH", vbComboDropdownList);
    box.setFont(DefaultFont());
    box.resize(128, 21); // 1920 twips
    const QRect field = FieldOf(box);
    EXPECT_EQ(field.width(), 128 - 2 * 2 - 17);
    EXPECT_LE(box.fontMetrics().horizontalAdvance(QStringLiteral("Массу одной детали")), field.width() - 2);
}

TEST_F(ComboBoxLook, AnEntryWiderThanTheFieldIsCondensedWhole)
{
    Form form("frmTest");
    ComboBox narrow(&form, "cboAdd", vbComboDropdownList);
    narrow.setFont(DefaultFont());
    narrow.AddItem(QStringLiteral("Последний"));
    narrow.ListIndex(0);
    narrow.resize(70, 21); // 1050 twips
    const QRect field = FieldOf(narrow);
    ASSERT_GT(narrow.fontMetrics().horizontalAdvance(narrow.Text()), field.width());

    QImage picture(narrow.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    narrow.render(&picture);
    // Cut text runs into the field's edge; the condensed entry ends before it.
    const int inkRight = InkRight(picture, field.top(), field.bottom(), field.right() + 1);
    ASSERT_GE(inkRight, 0);
    EXPECT_LT(inkRight, field.right() - 1);
}

TEST_F(LabelLook, AFramedLabelOneLineHighShowsItsCaptionAboveItsBottomEdge)
{
    // The frame tool's outline of a following sheet's title block: 10 points high.
    Form form("frmTest");
    Label label(&form, "lblTitle");
    label.BorderStyle(1);
    label.Alignment(1);
    label.setFont(DefaultFont());
    label.Caption(QStringLiteral("Лист 2"));
    label.setGeometry(0, 0, 93, 13);
    QImage picture(label.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    label.render(&picture);
    // Rows 1 to 10 hold the caption; row 11, just above the bottom edge, stays clear.
    int inkRows = 0;
    for (int y = 1; y < 12; ++y) {
        bool ink = false;
        for (int x = 1; x < 92; ++x)
            ink = ink || qGray(picture.pixel(x, y)) < 128;
        if (y == 11) {
            EXPECT_FALSE(ink) << "the caption runs into the bottom edge";
        }
        inkRows += ink;
    }
    EXPECT_GE(inkRows, 7);
}
