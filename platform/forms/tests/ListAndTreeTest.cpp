// What the list and tree views and the picture boxes give the editor
// windows: icons, several selected items, sorting by a column, the first
// visible item, editing a node's label with its AfterLabelEdit, mouse events
// of a picture box used as a splitter bar, and a menu as pop-up.
#include "FormsTestSupport.h"

#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/InputEvents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

using namespace forms;

class ListAndTree : public FormsTest {};

TEST_F(ListAndTree, ListSortsByAColumnBothWaysAndKeepsTheCurrentItem)
{
    Form form("frmList");
    auto* list = new ListView(&form, "lvList");
    list->AddColumn("Текст", 2000);
    list->AddColumn("Группа", 600);
    const char* rows[][2] = {{"б", "02"}, {"А", "03"}, {"в", "01"}};
    for (const auto& row : rows) {
        const int i = list->AddItem(QString::fromUtf8(row[0]));
        list->SubItem(i, 1, row[1]);
    }
    int clicks = 0;
    list->ItemClick = [&clicks](int) { ++clicks; };
    list->SelectedItem(1);
    auto column = [list](int c) {
        QStringList texts;
        for (int i = 1; i <= list->Count(); ++i)
            texts << list->SubItem(i, c);
        return texts.join(',');
    };
    list->SortKey(0);
    list->SortOrder(lvwAscending);
    list->Sort();
    EXPECT_EQ(column(0), QString::fromUtf8("А,б,в")) << "without regard to case";
    EXPECT_EQ(list->SubItem(list->SelectedItem(), 0), QString::fromUtf8("б")) << "the current item stays";
    EXPECT_TRUE(list->topLevelItem(1)->isSelected()) << "and stays chosen";
    list->SortOrder(lvwDescending);
    list->Sort();
    EXPECT_EQ(column(0), QString::fromUtf8("в,б,А"));
    list->SortKey(1);
    list->Sort();
    EXPECT_EQ(column(1), "03,02,01");
    EXPECT_EQ(clicks, 0) << "sorting raises no ItemClick";
}

TEST_F(ListAndTree, ListIconsSelectionAndVisibility)
{
    Form form("frmList");
    ImageList images(&form, "il");
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add("dim", QIcon(red));
    auto* list = new ListView(&form, "lvList");
    list->SmallIcons(&images);
    list->AddColumn("", 300);
    list->AddColumn("", 600);
    list->ColumnAlignment(1, vbRightJustify);
    list->MultiSelect(true);
    for (int i = 0; i < 40; ++i)
        list->SubItem(list->AddItem(QString::number(i)), 1, "x");
    list->ItemSmallIcon(3, "dim");
    EXPECT_EQ(list->ItemSmallIcon(3), "dim");
    EXPECT_FALSE(list->topLevelItem(2)->icon(0).isNull());
    EXPECT_TRUE(list->topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
    EXPECT_EQ(list->ColumnWidth(1), 600);
    list->ItemSelected(2, true);
    list->ItemSelected(5, true);
    EXPECT_TRUE(list->ItemSelected(2) && list->ItemSelected(5));
    EXPECT_FALSE(list->ItemSelected(3));
    form.ClientSize(3000, 1500);
    list->Move(0, 0, 3000, 1500);
    form.Show();
    QApplication::processEvents();
    EXPECT_EQ(list->TopIndex(), 1);
    list->EnsureVisible(40);
    EXPECT_GT(list->TopIndex(), 1) << "the last item scrolled into view";
    list->EnsureVisible(3);
    EXPECT_EQ(list->TopIndex(), 3) << "scrolling up puts the item at the top";
    form.Unload();
}

TEST_F(ListAndTree, TreeLabelEditKeepsWhatTheHandlerDecides)
{
    Form form("frmTree");
    auto* tree = new TreeView(&form, "tvTree");
    tree->AddNode("", "ST01", "Старое");
    tree->NodeTag("ST01", "17");
    EXPECT_EQ(tree->NodeTag("ST01"), "17");
    form.Show();
    QApplication::processEvents();
    QString seen;
    int cancelWith = 0;
    tree->AfterLabelEdit = [&](int& Cancel, QString& NewString) {
        seen = NewString + "|" + tree->NodeText(tree->SelectedNode());
        Cancel = cancelWith;
    };
    auto edit = [tree](const QString& typed) {
        tree->StartLabelEdit("ST01");
        QApplication::processEvents();
        auto editors = tree->findChildren<QLineEdit*>();
        ASSERT_FALSE(editors.isEmpty());
        editors.last()->setText(typed);
        QTest::keyClick(editors.last(), Qt::Key_Return);
        QApplication::processEvents();
    };
    edit("Новое");
    EXPECT_EQ(seen, QString::fromUtf8("Новое|Старое")) << "the handler sees the typed text and the old one";
    EXPECT_EQ(tree->NodeText("ST01"), QString::fromUtf8("Новое"));
    cancelWith = 1;
    edit("Отказ");
    EXPECT_EQ(tree->NodeText("ST01"), QString::fromUtf8("Новое")) << "Cancel keeps the old text";

    // Manual (the default): a click on the chosen node opens no editor.
    EXPECT_EQ(tree->LabelEdit(), tvwManual);
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    tree->LabelEdit(tvwAutomatic);
    EXPECT_TRUE(tree->editTriggers() & QAbstractItemView::SelectedClicked);
    form.Unload();
}

TEST_F(ListAndTree, PictureBoxMouseEventsAndPopupMenu)
{
    Form form("frmBar");
    auto* bar = new PictureBox(&form, "picSplit");
    bar->Move(0, 600, 3000, 60);
    QStringList events;
    bar->MouseDown = [&](int b, int, double, double y) { events << QString("down %1 %2").arg(b).arg(y); };
    bar->MouseMove = [&](int b, int, double, double y) { events << QString("move %1 %2").arg(b).arg(y); };
    bar->MouseUp = [&](int b, int, double, double y) { events << QString("up %1 %2").arg(b).arg(y); };
    form.Show();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 30), bar->mapToGlobal(QPointF(5, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, 30));
    EXPECT_EQ(events, (QStringList{"down 1 30", "move 1 450", "up 1 450"})) << "twips; a move outside the box counts";

    auto* popup = new Menu(form, "mnuPop", "&Пункт", nullptr);
    new Menu(form, "mnuPopAdd", "&Добавить", popup);
    popup->Visible(false);
    popup->Popup();
    ASSERT_NE(popup->Items(), nullptr);
    EXPECT_TRUE(popup->Items()->isVisible()) << "a menu hidden from the bar still pops up";
    popup->Items()->close();
    form.Unload();
}

TEST_F(ListAndTree, LabelAccessKeysAndSystemColours)
{
    Form form("frmLabel");
    auto* label = new Label(&form, "lblCount");
    label->Caption(QString::fromUtf8("Т&ехнические && прочие"));
    EXPECT_EQ(label->Caption(), QString::fromUtf8("Т&ехнические && прочие")) << "as set";
    EXPECT_EQ(label->text(), QString::fromUtf8("Технические & прочие")) << "as shown";
    EXPECT_EQ(VbColor(0x8000000F), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(VbColor(0x0000FF), QColor(Qt::red));
}
