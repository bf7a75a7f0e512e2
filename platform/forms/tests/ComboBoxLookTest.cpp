// Entries the forms were sized for stay readable: the field keeps the width
// of Windows' combo box, and a drop-down list's entry still too wide for it
// is condensed, not cut.
#include "FormsTestSupport.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"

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
