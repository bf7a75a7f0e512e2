// The list controls as the windows drive them: which clicks and keys raise
// ItemClick and NodeClick and what the handler sees of the selection, the
// right press, mouse positions from the rows area, header icons and keys,
// check boxes switched on listed rows, item data, tree keys and paths, tab
// removal, image lists by key, the per-control redraw lock and the list box.
#include "FormsTestSupport.h"
#include "ColourIcon.h"
#include "PrintInFont.h"

#include "platform/basic/BasicError.h"
#include "platform/desktop/Windows.h"
#include "platform/desktop/Gdi.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/TreeView.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>

using namespace forms;

namespace {

class ListControls : public FormsTest {};

// The centre of a row of the list, in its rows area.
QPoint RowCentre(ListView& list, int index)
{
    return list.visualItemRect(list.topLevelItem(index - 1)).center();
}

// Five rows in two columns on a shown window.
ListView* FiveRows(Form& form)
{
    auto* list = new ListView(&form, "lvPoints");
    list->AddColumn("Текст", 2000);
    list->AddColumn("Группа", 600);
    for (int i = 1; i <= 5; ++i)
        list->SubItem(list->AddItem(QString("Пункт %1").arg(i)), 1, "0" + QString::number(i));
    list->Move(0, 0, 3000, 2000);
    form.ClientSize(3000, 2000);
    form.Show();
    QApplication::processEvents();
    return list;
}

} // namespace

TEST_F(ListControls, ItemClickRunsOnEveryLeftClickAndKeyMoveAfterTheListShowsTheNewSelection)
{
    Form form("frmTT");
    ListView* list = FiveRows(form);
    list->MultiSelect(true);
    QStringList seen;
    list->ItemClick = [&](int index) {
        QString selected;
        for (int i = 1; i <= list->Count(); ++i)
            if (list->ItemSelected(i))
                selected += QString::number(i);
        seen << QString("%1:%2").arg(index).arg(selected);
    };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, 3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, 3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(*list, 5));
    EXPECT_EQ(seen, QStringList({"1:1", "3:3", "3:3", "5:35"}))
        << "a plain click leaves only its row selected when the handler runs; the same row clicked again counts";

    seen.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, 2));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(seen, QStringList({"2:2", "3:3"})) << "a key move is a click on the row it reaches";

    seen.clear();
    list->SelectedItem(4);
    list->ItemSelected(1, true);
    EXPECT_TRUE(seen.isEmpty()) << "choosing in code raises nothing";
    list->UserItemClick(2);
    EXPECT_EQ(seen, QStringList{"2:2"}) << "the script's click is a plain click";
    form.Unload();
}

TEST_F(ListControls, ARightPressSelectsNothingAndMousePositionsCountFromTheRowsArea)
{
    Form form("frmTT");
    ListView* list = FiveRows(form);
    list->SelectedItem(1);
    int clicks = 0;
    list->ItemClick = [&](int) { ++clicks; };
    QList<double> downs;
    list->MouseDown = [&](int Button, int, double, double y) { downs << Button << y; };
    double upY = -1;
    list->MouseUp = [&](int, int, double, double y) { upY = y; };
    const QPoint third = RowCentre(*list, 3);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, third);
    EXPECT_EQ(list->SelectedItem(), 1) << "the window picks the row itself";
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(downs.size(), 2);
    EXPECT_EQ(downs[0], vbRightButton);
    EXPECT_EQ(downs[1], third.y() * 15.0) << "twips below the header, not below the list's top";
    EXPECT_EQ(upY, third.y() * 15.0);
    EXPECT_GT(list->header()->height(), 0) << "the header is there to be left out";
    EXPECT_NEAR(list->RowHeight(), list->visualItemRect(list->topLevelItem(0)).height() * 15.0, 0.01);
    form.Unload();
}

TEST_F(ListControls, ColumnsCarryKeysAndHeaderIconsAndRowsCarryDataBoldAndCheckBoxesSwitchedLater)
{
    Form form("frmSpec");
    ImageList images(&form, "ilOccu");
    images.Add("sects", ColourIcon(Qt::red));
    images.Add("qty", ColourIcon(Qt::blue));
    auto* list = new ListView(&form, "lvOccu");
    list->ColumnHeaderIcons(&images);
    list->AddColumn("", 510, "", "sects");
    list->AddColumn("Шт.", 600, "pcs");
    list->AddColumn("", 700, "qty", "qty");
    EXPECT_EQ(list->ColumnKey(1), "pcs");
    EXPECT_EQ(list->ColumnHeaderText(1), "Шт.");
    EXPECT_EQ(list->ColumnHeaderIcon(2), "qty");
    EXPECT_FALSE(list->headerItem()->icon(0).isNull());
    EXPECT_TRUE(list->headerItem()->icon(1).isNull());
    list->ColumnHeaderText(1, "Кол.");
    EXPECT_EQ(list->ColumnHeaderText(1), "Кол.");

    const int first = list->AddItem("Э");
    list->AddItem("");
    list->ItemToolTipText(first, "17");
    list->ItemBold(first, true);
    list->ItemForeColor(2, 0x0000FF);
    EXPECT_EQ(list->ItemToolTipText(first), "17");
    EXPECT_TRUE(list->topLevelItem(0)->toolTip(0).isEmpty()) << "the record's index is never shown";
    EXPECT_TRUE(list->ItemBold(first));
    EXPECT_FALSE(list->ItemBold(2));
    EXPECT_EQ(list->ItemForeColor(2), 0x0000FFu);

    int checks = 0;
    list->ItemCheck = [&](int) { ++checks; };
    EXPECT_FALSE(list->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    list->Checkboxes(true);
    EXPECT_TRUE(list->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid()) << "a listed row gets its box";
    EXPECT_TRUE(list->topLevelItem(1)->data(0, Qt::CheckStateRole).isValid());
    list->ItemChecked(2, true);
    EXPECT_EQ(checks, 0);
    list->UserItemCheck(2);
    EXPECT_FALSE(list->ItemChecked(2));
    EXPECT_EQ(checks, 1);
    list->Checkboxes(false);
    EXPECT_FALSE(list->topLevelItem(1)->data(0, Qt::CheckStateRole).isValid());

    list->RemoveItem(1);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->ItemToolTipText(1), "");
    list->ClearColumns();
    EXPECT_EQ(list->ColumnCount(), 0);
    list->AddColumn("Наименование", 3700);
    EXPECT_EQ(list->ColumnHeaderText(0), "Наименование") << "the columns are built anew";
    EXPECT_EQ(list->ColumnHeaderIcon(0), "");
}

TEST_F(ListControls, AnItemCheckHandlerMayRebuildTheWholeList)
{
    Form form("frmSpec");
    auto* list = new ListView(&form, "lvOccu");
    list->AddColumn("", 510);
    list->Checkboxes(true);
    for (const char* text : {"Вал", "Ось", "Втулка"})
        list->AddItem(text);
    QStringList seen;
    // As the component list does: the records change, the rows are made anew.
    list->ItemCheck = [&](int item) {
        seen << list->ItemText(item) + (list->ItemChecked(item) ? "+" : "-");
        list->Clear();
        for (const char* text : {"Вал", "Ось"})
            list->ItemChecked(list->AddItem(text), true);
        list->RemoveItem(2);
    };
    list->UserItemCheck(2);
    list->UserItemCheck(1);
    EXPECT_EQ(seen, QStringList({"Ось+", "Вал-"}));
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->ItemText(1), "Вал");
    EXPECT_TRUE(list->ItemChecked(1));
    QCoreApplication::processEvents();
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(ListControls, TreeKeysPathsBoldImagesAndNodeClickOnTheChosenNodeToo)
{
    Form form("frmSect");
    ImageList images(&form, "ilSect");
    images.Add("doku", ColourIcon(Qt::green));
    auto* tree = new TreeView(&form, "tvVar");
    tree->ImageList(&images);
    tree->Add("", "const", "Постоянные данные");
    tree->Add("const", "А.001 СБ_", "А.001 СБ", "doku");
    try {
        tree->Add("", "const", "again");
        ADD_FAILURE() << "a taken key must raise";
    } catch (const basic::BasicError& e) {
        EXPECT_EQ(e.Number, 35602);
    }
    EXPECT_THROW(tree->Add("missing", "x", "x"), basic::BasicError);
    EXPECT_EQ(tree->Count(), 2) << "nothing added by the failures";
    tree->Add("", "pere_01", "исп. 01");
    EXPECT_EQ(tree->NodeChildren(""), QStringList({"const", "pere_01"})) << "the roots in order";
    EXPECT_EQ(tree->NodeChildren("const"), QStringList({"А.001 СБ_"}));
    EXPECT_EQ(tree->FullPath("А.001 СБ_"), "Постоянные данные\\А.001 СБ");
    tree->PathSeparator("/");
    EXPECT_EQ(tree->FullPath("А.001 СБ_"), "Постоянные данные/А.001 СБ");
    EXPECT_EQ(tree->NodeImage("А.001 СБ_"), "doku");
    EXPECT_FALSE(tree->topLevelItem(0)->child(0)->icon(0).isNull());
    tree->NodeBold("const", true);
    EXPECT_TRUE(tree->NodeBold("const"));
    EXPECT_FALSE(tree->NodeBold("А.001 СБ_"));

    tree->Move(0, 0, 3000, 2000);
    form.ClientSize(3000, 2000);
    form.Show();
    tree->Expanded("const", true);
    QApplication::processEvents();
    QStringList clicked;
    tree->NodeClick = [&](const QString& key) { clicked << key + "|" + tree->SelectedNode(); };
    tree->SelectedNode("const");
    EXPECT_TRUE(clicked.isEmpty()) << "code raises nothing";
    const QPoint root = tree->visualItemRect(tree->topLevelItem(0)).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, root);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, root);
    QTest::keyClick(tree, Qt::Key_Down);
    tree->UserNodeClick("const");
    EXPECT_EQ(clicked, QStringList({"const|const", "const|const", "А.001 СБ_|А.001 СБ_", "const|const"}));
    form.Unload();
}

TEST_F(ListControls, TabsRemovedOrClearedRaiseNoClickAndCarryImagesTagsAndWidths)
{
    Form form("frmSpec");
    ImageList images(&form, "ilOccu");
    images.Add("headsbor", ColourIcon(Qt::darkGreen));
    auto* tabs = new TabStrip(&form, "tsVars");
    tabs->ImageList(&images);
    int clicks = 0;
    tabs->Click = [&] { ++clicks; };
    for (const char* key : {"v0", "v1", "v2"})
        tabs->AddTab(key, QString("исп. %1").arg(key));
    tabs->TabImage(1, "headsbor");
    tabs->TabTag(2, "1  А.001-01");
    tabs->TabToolTip(3, "Исполнение 2");
    tabs->TabCaption(3, "-02");
    EXPECT_EQ(tabs->TabImage(1), "headsbor");
    EXPECT_FALSE(tabs->tabIcon(0).isNull());
    EXPECT_EQ(tabs->TabTag(2), "1  А.001-01");
    EXPECT_EQ(tabs->TabKey(2), "v1") << "the tag keeps the key";
    EXPECT_EQ(tabs->TabToolTip(3), "Исполнение 2");
    EXPECT_EQ(tabs->TabCaption(3), "-02");
    form.Show();
    EXPECT_GT(tabs->TabWidth(1), 0);
    EXPECT_EQ(tabs->TabWidth(1), tabs->tabRect(0).width() * 15.0);
    EXPECT_EQ(clicks, 0) << "adding opens on the first tab without a Click";

    tabs->SelectedItem(2);
    tabs->UserSelect(3);
    EXPECT_EQ(clicks, 2) << "a change by code or by the user";
    tabs->Remove(3);
    EXPECT_EQ(tabs->SelectedItem(), 2);
    while (tabs->Count() > 0)
        tabs->Remove(1);
    tabs->AddTab("v0", "исп. 0");
    tabs->AddTab("v1", "исп. 1");
    tabs->Clear();
    EXPECT_EQ(clicks, 2) << "removing tabs chooses others without a Click";
    EXPECT_EQ(tabs->SelectedItem(), 0);
    form.Unload();
}

TEST_F(ListControls, ImageListsKeepTheirOrderAndAMissingKeyRaisesOnlyThroughListImages)
{
    ImageList images(nullptr, "ilOccu");
    for (const char* key : {"sbor", "deta", "stan"})
        images.Add(key, ColourIcon(Qt::gray));
    images.Add("deta", ColourIcon(Qt::black));
    EXPECT_EQ(images.Keys(), QStringList({"sbor", "deta", "stan"})) << "a key added again keeps its place";
    EXPECT_EQ(images.KeyAt(3), "stan");
    EXPECT_EQ(images.KeyAt(4), "");
    EXPECT_EQ(images.ListImages("deta").pixmap(16, 16).toImage().pixelColor(4, 4), QColor(Qt::black));
    EXPECT_TRUE(images.Picture("komt").isNull()) << "a computed key the list lacks gives no picture, silently";
    try {
        images.ListImages("komt");
        ADD_FAILURE() << "a missing key must raise";
    } catch (const basic::BasicError& e) {
        EXPECT_EQ(e.Number, 35601);
    }
}

TEST_F(ListControls, AControlsHandleLocksItsRedrawAloneAndStaysOutOfTheWindowList)
{
    Form form("frmSect");
    auto* tree = new TreeView(&form, "tvVar");
    auto* list = new ListView(&form, "lvOccu");
    form.Show();
    const desktop::WindowHandle handle = tree->hWnd();
    EXPECT_EQ(tree->hWnd(), handle);
    EXPECT_TRUE(desktop::IsWindow(handle));
    EXPECT_FALSE(desktop::TopLevelWindows().contains(handle));
    EXPECT_NE(desktop::ForegroundWindow(), handle);

    ASSERT_TRUE(desktop::LockWindowUpdate(handle));
    EXPECT_FALSE(tree->updatesEnabled());
    EXPECT_TRUE(list->updatesEnabled());
    EXPECT_TRUE(form.updatesEnabled());
    EXPECT_FALSE(desktop::LockWindowUpdate(list->hWnd())) << "one lock at a time";
    ASSERT_TRUE(desktop::LockWindowUpdate(0));
    EXPECT_TRUE(tree->updatesEnabled());
    form.Unload();
    delete tree;
    EXPECT_FALSE(desktop::IsWindow(handle)) << "a control leaves the table with its widget";
}

TEST_F(ListControls, ATwoStateButtonHasTurnedWhenItsClickRunsAndAPlaceholderHoldsAControl)
{
    Form form("frmSpec");
    auto* bar = new Toolbar(&form, "tbOccu");
    bar->AddButton("autosort", "", tbrCheck);
    bar->AddButton("sortbox", "", tbrPlaceholder);
    QList<int> values;
    bar->ButtonClick = [&](ToolButton& button) { values << button.Value(); };
    bar->Buttons("autosort")->Trigger();
    bar->Buttons("autosort")->Trigger();
    EXPECT_EQ(values, (QList<int>{tbrPressed, tbrUnpressed}));

    auto* box = new QLineEdit("Автосортировка записей — ВКЛЮЧЕНО");
    EXPECT_FALSE(bar->AddControl("autosort", new QLineEdit)) << "only a placeholder holds a control";
    ASSERT_TRUE(bar->AddControl("sortbox", box));
    EXPECT_EQ(box->parentWidget(), bar);
    form.Show();
    EXPECT_TRUE(box->isVisible());
    form.Unload();
}

TEST_F(ListControls, ListBoxCheckMarksRaiseItemCheckByCodeTooAndAMarkPutBackRaisesNoMore)
{
    Form form("frmSect");
    auto* list = new ListBox(&form, "lstNaim", vbListBoxCheckbox);
    int clicks = 0;
    list->Click = [&] { ++clicks; };
    for (const char* text : {" СБ\tСборочный чертеж", " Э3\tСхема", " ПЗ\tПояснительная записка"})
        list->AddItem(text);
    list->AddItem(" ВО\tЧертеж общего вида", 1);
    EXPECT_EQ(list->NewIndex(), 1);
    list->ItemData(1, 7);
    EXPECT_EQ(list->ItemData(1), 7);
    EXPECT_EQ(list->List(2), " Э3\tСхема");
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(clicks, 0) << "adding raises nothing";

    QStringList checks;
    bool refuse = false;
    bool busy = false;
    list->ItemCheck = [&](int Item) {
        checks << QString("%1=%2").arg(Item).arg(list->Selected(Item));
        if (busy)
            return;
        if (refuse)
            list->Selected(Item, !list->Selected(Item));
    };
    list->Selected(2, true);
    list->Selected(2, true);
    EXPECT_EQ(checks, QStringList{"2=1"}) << "raised after the mark shows; an unchanged mark raises nothing";
    refuse = true;
    list->UserItemCheck(0);
    EXPECT_EQ(checks, QStringList({"2=1", "0=1"})) << "putting the mark back does not raise again";
    EXPECT_FALSE(list->Selected(0));
    EXPECT_EQ(list->ListIndex(), 0) << "a press on the box highlights its entry first";
    EXPECT_EQ(clicks, 1);
    clicks = 0;
    refuse = false;
    busy = true;
    list->Selected(3, true);
    EXPECT_EQ(checks.size(), 3) << "the handler's own guard decides";
    EXPECT_TRUE(list->Selected(3));

    list->ListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->ListIndex(), 1);
    list->RemoveItem(0);
    EXPECT_EQ(list->ListCount(), 3);
    list->Clear();
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(clicks, 1) << "removing raises no Click";
}

TEST_F(ListControls, AListBoxDrawsTheTextAfterATabAtItsTabStop)
{
    Form form("frmSect");
    auto* list = new ListBox(&form, "lstNaim", vbListBoxStandard);
    list->AddItem("\tСхема");
    list->Move(0, 0, 4200, 1500);
    list->TabStop(1500); // 100 pixels
    form.ClientSize(4200, 1500);
    form.Show();
    QApplication::processEvents();
    const QRect row = list->visualItemRect(list->item(0));
    const QImage picture = list->viewport()->grab().toImage();
    // The text is dark on whatever the row's background is.
    int firstInk = -1;
    for (int x = 0; x < row.right() && firstInk < 0; ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (picture.pixelColor(x, y).lightness() < 100) {
                firstInk = x;
                break;
            }
    EXPECT_GE(firstInk, 100);
    EXPECT_LE(firstInk, 104) << "the text after the TAB starts at the stop";
    form.Unload();
}

TEST_F(ListControls, OneWindowShowsEveryControlWithItsCaptionsWhole)
{
    Form form("frmControls");
    form.Caption("Маво 1.01 Элементы управления");
    form.ClientSize(9000, 6600);
    ImageList images(&form, "ilOccu");
    const QList<std::pair<const char*, QColor>> swatches = {
        {"sbor", QColor(0x20, 0x80, 0x20)}, {"deta", QColor(0x20, 0x40, 0xC0)}, {"sects", QColor(0x80, 0x80, 0x80)},
        {"qty", QColor(0xC0, 0x80, 0x20)}, {"headsbor", QColor(0x20, 0x80, 0x20)}, {"doku", QColor(0xA0, 0x20, 0x20)}};
    for (const auto& [key, color] : swatches)
        images.Add(key, ColourIcon(color));

    auto* bar = new Toolbar(&form, "tbOccu");
    bar->ImageList(&images);
    bar->AddButton("execute", "Выполнить", tbrDefault, "sbor");
    ToolButton* sect = bar->AddButton("sect", "Разделы спецификации", tbrDropdown, "doku");
    sect->AddButtonMenu("doku", "&Документация");
    sect->AddButtonMenu("komt", "&Комплекты");
    bar->AddButton("autosort", "Автосортировка", tbrCheck, "deta");
    bar->AddButton("sortbox", "", tbrPlaceholder);
    auto* sortBox = new QLineEdit("Автосортировка записей — ВКЛЮЧЕНО");
    sortBox->setReadOnly(true);
    sortBox->setFixedWidth(sortBox->fontMetrics().horizontalAdvance(sortBox->text()) + 12);
    bar->AddControl("sortbox", sortBox);

    auto* tabs = new TabStrip(&form, "tsVars");
    tabs->ImageList(&images);
    tabs->Move(120, 600, 4515, 375);
    for (const char* caption : {"А.001", "А.001-01", "А.001-02"})
        tabs->TabImage(tabs->AddTab(caption, caption), "headsbor");

    auto* list = new ListView(&form, "lvOccu");
    list->SmallIcons(&images);
    list->ColumnHeaderIcons(&images);
    list->Move(120, 1000, 5400, 2400);
    list->AddColumn("", 700, "", "sects");
    list->AddColumn("", 400, "", "qty");
    list->AddColumn("Наименование", 2600);
    list->AddColumn("Шт.", 600, "pcs");
    list->ColumnAlignment(1, vbCenter);
    const QStringList names = {"АБВГ.001 Корпус", "АБВГ.002 Крышка", "Болт М6х20 ГОСТ 7798-70"};
    for (int i = 0; i < names.size(); ++i) {
        const int row = list->AddItem(i == 0 ? "Э" : "");
        list->ItemSmallIcon(row, i == 0 ? "sbor" : "deta");
        list->SubItem(row, 1, QString::number(i + 1));
        list->SubItem(row, 2, names[i]);
        list->SubItem(row, 3, "1");
    }
    list->ItemBold(1, true);
    list->Checkboxes(true);
    list->ItemChecked(1, true);
    list->ItemChecked(3, true);

    auto* tree = new TreeView(&form, "tvVar");
    tree->ImageList(&images);
    tree->Move(5640, 600, 3240, 2800);
    tree->Add("", "const", "Постоянные данные", "doku");
    tree->Add("const", "doc1", "А.001 СБ", "doku");
    tree->Add("", "pere_01", "Корпус   исп. 01", "sbor");
    tree->NodeBold("const", true);
    tree->NodeBold("pere_01", true);
    tree->Expanded("const", true);

    auto* box = new ListBox(&form, "lstNaim", vbListBoxCheckbox);
    box->Move(120, 3500, 4200, 1400);
    for (const char* text : {" СБ\tСборочный чертеж", " Э3\tСхема электрическая принципиальная", " ПЗ\tПояснительная записка"})
        box->AddItem(text);
    box->Selected(0, true);

    auto* format = new PictureBox(&form, "picHeadA");
    format->Index(0);
    format->Move(4440, 3500, 320, 690);
    format->BorderStyle(0);
    format->BackColor(0xF8F6F0);
    QFont small = format->font();
    small.setPixelSize(9);
    format->SetFont(small);
    auto* note = new PictureBox(&form, "picHeadA");
    note->Index(6);
    note->Move(4860, 3500, 1490, 690);
    note->BorderStyle(0);
    note->BackColor(0xF8F6F0);
    note->SetFont(small);

    QList<QAbstractButton*> buttons;
    const QList<std::pair<const char*, const char*>> sections = {{"optSbor", "sbor"}, {"optDeta", "deta"}};
    double left = 6480;
    for (const auto& [name, key] : sections) {
        auto* option = new OptionButton(&form, name);
        option->Move(left, 3500, 375, 435);
        option->Style(vbButtonGraphical);
        option->Picture(images.Picture(key));
        buttons << option;
        left += 375;
    }
    auto* naimToPnum = new CheckBox(&form, "chkNaimToPnum");
    naimToPnum->Move(left + 120, 3500, 495, 495);
    naimToPnum->Style(vbButtonGraphical);
    naimToPnum->Picture(images.Picture("qty"));
    naimToPnum->Value(vbChecked);
    auto* plain = new CheckBox(&form, "chkHead");
    plain->Move(6480, 4100, 2400, 255);
    plain->Caption("Под заголовком");
    static_cast<OptionButton*>(buttons.first())->Value(true);

    form.Show();
    QApplication::processEvents();
    // The captions, printed as the grid headers print theirs.
    const auto paint = [](PictureBox* picture, const QString& text, bool turned) {
        picture->Cls();
        const double W = picture->Width() + 10, H = picture->Height();
        const double TW = picture->TextWidth(text), TH = picture->TextHeight(text);
        if (!turned) {
            picture->CurrentX = (W - TW) * 0.5;
            picture->CurrentY = (H - TH) * 0.5;
            picture->Print(text);
            return;
        }
        picture->CurrentX = (W - TH) * 0.5;
        picture->CurrentY = (TW + H) * 0.5;
        desktop::LogFont rotated;
        const QByteArray face = picture->font().family().toLatin1();
        std::copy_n(face.constData(), std::min<qsizetype>(face.size(), qsizetype(rotated.lfFaceName.size()) - 1),
                    rotated.lfFaceName.begin());
        rotated.lfHeight = -picture->font().pixelSize();
        rotated.lfEscapement = 900;
        PrintInFont(*picture, rotated, text);
    };
    ASSERT_LE(format->TextWidth("Формат"), format->Height()) << "the caption fits its box";
    paint(format, "Формат", true);
    paint(note, "Приме-\r\nчание", false);
    SaveScreenshot(form, "frmControls");

    // Nothing cut: every caption has the room it needs.
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) + tabs->iconSize().width())
            << i;
    EXPECT_GE(list->columnWidth(2), list->fontMetrics().horizontalAdvance(list->ColumnHeaderText(2)));
    EXPECT_GE(plain->width(), plain->sizeHint().width());
    EXPECT_TRUE(sortBox->isVisible());
    EXPECT_GE(sortBox->width(), sortBox->fontMetrics().horizontalAdvance(sortBox->text()));
    const QRect formatInk = [format] {
        const QImage image = format->Picture().toImage();
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }();
    ASSERT_FALSE(formatInk.isEmpty());
    EXPECT_NEAR((formatInk.top() + formatInk.bottom()) / 2.0, format->height() / 2.0, 1.5)
        << "the turned caption is centred";
    EXPECT_GE(formatInk.top(), 0);
    EXPECT_LT(formatInk.bottom(), format->height() - 1) << "and whole";
    form.Unload();
}
