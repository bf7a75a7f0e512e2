// The window of the technical-requirements editor: its controls and menus,
// the start-up, the stored place, the layout with its two splitter bars, the
// font size, the tab strip, the tools menu and closing.
#include "mavo/drawing/frmTT.h"

#include "mavo/cad/catia/CommonMCADProgram.h"
#include "mavo/common/frmAbout.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/drawing/modTTIcons.h"
#include "mavo/drawing/modTTPlacement.h"
#include "mavo/drawing/modTTPoint.h"
#include "mavo/drawing/modTTWinPos.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Events.h"
#include "platform/forms/Font.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

// Equal bytes give the same dark grey in either colour byte order. A bar takes it on the first
// move of a drag and goes back to kButtonFace on release.
constexpr quint32 kBarDragged = 0x404040;
constexpr quint32 kButtonFace = 0x8000000F; // the system colour of button faces

// The splitter bars' design tops and height, twips.
constexpr double kBarHeight = 60;

using enum forms::ControlKind;
constexpr forms::FontSpec SansSerifBig{"MS Sans Serif", 9.75};
constexpr forms::FontSpec SansSerifBigBold{"MS Sans Serif", 9.75, true};

// The groups and storages, the document's points and the library's, twips.
constexpr forms::ControlSpec TTListControls[] = {
    {TabStrip, "TabStrip1", -1, "", 0, 60, 3375, 465, "", "", "", {}, 0},
    {TreeView, "tvGroups", -1, "", 0, 540, 1635, 8115, "", "", "", {}, 0},
    {TreeView, "tvStorage", -1, "", 1680, 540, 1695, 8115, "", "", "", {}, 0},
    {Label, "lblTechRequ", 0, "", 3720, 180, 3645, 360, "Т&ехнические требования :", "", "", SansSerifBigBold, 0},
    {ListView, "lvTextTT", -1, "", 3420, 540, 7785, 2840, "", "", "", {}, 0},
    {PictureBox, "picSplit", 0, "", 3900, 3360, 7575, kBarHeight, "", "", "", {}, 0},
    {PictureBox, "picSplit", 1, "", 3840, 4560, 7575, kBarHeight, "", "", "", {}, 0},
    {MultiLineTextBox, "txtPoint", -1, "", 3420, 3420, 7785, 1170, "", "", "", {}, 0},
    {PictureBox, "picDB", -1, "", 3470, 3470, 240, 240, "", "", "", {}, forms::Borderless},
    {ListView, "lvPoints", -1, "", 3420, 4620, 7785, 3735, "", "", "", {}, 0},
    {CommandButton, "cmdColumn", 1, "", 3540, 4860, 310, 255, "", "", "Группа", {}, 0},
    {CommandButton, "cmdColumn", 0, "", 3900, 4860, 7035, 255, "Текст пункта", "", "", {}, 0},
    {Label, "lblPointsCount", -1, "", 3420, 8400, 675, 285, "999/999", "", "", {}, forms::AlignCenter},
};

// The commands and settings on the right, the find button, the point mover
// and End, twips. The small frame in the offsets stands for the title
// block: the boxes of block 1 above it, those of block 2 on its left, each
// with its direction.
constexpr forms::ControlSpec TTCommandControls[] = {
    {CheckBox, "chkReplace", -1, "", 10860, 8340, 330, 330, "", "", "Переместить пункты в базе данных", {}, 0},
    {PictureBox, "picCmd", -1, "", 11220, 540, 3375, 7755, "", "", "", {}, forms::Borderless},
    {CommandButton, "cmdInsert", -1, "picCmd", 600, 0, 960, 510, "Вв&од", "", "Ввод тескта ТТ в документ",
     SansSerifBig, 0},
    {CommandButton, "cmdExit", -1, "picCmd", 1680, 0, 1515, 510, "Ввод и В&ыход", "",
     "Ввод текста ТТ и выход из программы", SansSerifBig, 0},
    {VScrollBar, "scrUpDown", -1, "picCmd", 60, 0, 420, 495, "", "", "", {}, 0},
    {Label, "Label2", -1, "picCmd", 120, 1020, 1815, 255, "&Строк над осн. надп.", "", "", {}, 0},
    {TextBox, "txtRowsCount", -1, "picCmd", 1980, 960, 495, 315, "", "", "Кол. строк оставляемых над осн. надписью",
     {}, 0},
    {VScrollBar, "scrRowsCount", -1, "picCmd", 2475, 960, 255, 315, "", "", "", {}, 0},
    {Label, "lblRowsCount", -1, "picCmd", 2760, 1020, 615, 255, "из  999", "", "Общее кол. строк в тексте ТТ", {}, 0},
    {Frame, "fraOffset", -1, "picCmd", 120, 1320, 3195, 1530, "С&мещение текста ТТ, мм", "",
     "Смещение текста ТТ относительно базового положения", {}, 0},
    {Frame, "fraStamp", -1, "fraOffset", 1380, 720, 1695, 690, "", "", "", {}, 0},
    {TextBox, "txtTopUp", -1, "fraOffset", 1380, 300, 495, 315, "", "", "", {}, 0},
    {VScrollBar, "scrTopUp", -1, "fraOffset", 1875, 300, 255, 315, "", "", "", {}, 0},
    {TextBox, "txtTopRight", -1, "fraOffset", 2400, 300, 495, 315, "", "", "", {}, 0},
    {VScrollBar, "scrTopRight", -1, "fraOffset", 2895, 300, 255, 315, "", "", "", {}, 0},
    {TextBox, "txtLeftUp", -1, "fraOffset", 300, 720, 495, 315, "", "", "", {}, 0},
    {VScrollBar, "scrLeftUp", -1, "fraOffset", 795, 720, 255, 315, "", "", "", {}, 0},
    {TextBox, "txtLeftRight", -1, "fraOffset", 300, 1110, 495, 315, "", "", "", {}, 0},
    {VScrollBar, "scrLeftRight", -1, "fraOffset", 795, 1110, 255, 315, "", "", "", {}, 0},
    {PictureBox, "Picture1", 0, "fraOffset", 60, 750, 240, 240, "", "", "", {}, forms::Borderless},
    {PictureBox, "Picture1", 1, "fraOffset", 60, 1140, 240, 240, "", "", "", {}, forms::Borderless},
    {PictureBox, "Picture1", 2, "fraOffset", 1140, 330, 240, 240, "", "", "", {}, forms::Borderless},
    {PictureBox, "Picture1", 3, "fraOffset", 2160, 330, 240, 240, "", "", "", {}, forms::Borderless},
    {Frame, "fraDB", 1, "picCmd", 180, 2940, 3045, 1050, "&База данных", "", "", {}, 0},
    {CommandButton, "cmdDB", 0, "fraDB(1)", 120, 330, 900, 555, "Заменить", "", "Заменить пункт в базе данных", {},
     0},
    {CommandButton, "cmdDB", 1, "fraDB(1)", 1095, 330, 900, 555, "Добавить", "",
     "Добавить новый пункт в базу данных", {}, 0},
    {CommandButton, "cmdDB", 2, "fraDB(1)", 2070, 330, 900, 555, "Удалить", "", "Удалить пункт из базы данных", {},
     0},
    {PictureBox, "picSetts", -1, "picCmd", 120, 4080, 3195, 3555, "", "", "", {}, 0},
    {TextBox, "txtFind", -1, "picSetts", 60, 60, 2400, 315, "", "", "", {}, 0},
    {Label, "lblFindCount", -1, "picSetts", 2520, 90, 615, 255, "", "", "", {}, 0},
    {CheckBox, "chkIndentedLineTT", -1, "picSetts", 60, 480, 3075, 315, "Пункты начинать с красной строки", "", "",
     {}, 0},
    {Label, "lblLineSpacing", -1, "picSetts", 60, 900, 2415, 255, "Междустрочный интервал:", "", "", {}, 0},
    {ComboList, "cboLineSpacing", -1, "picSetts", 2490, 840, 645, 315, "", "", "", {}, 0},
    // The box stands in the caption's run of blanks.
    {Label, "lblFirstXoffset1", -1, "picSetts", 60, 1320, 3075, 255, "Отступ при первой вставке               мм",
     "", "От левой линии штампа", {}, forms::NoWrap},
    {TextBox, "txtFirstXoffset1", -1, "picSetts", 2190, 1290, 540, 315, "", "", "", {}, 0},
    {CheckBox, "chkFirstXOffsetA4", -1, "picSetts", 60, 1680, 3075, 315, "Только для формата А4", "", "", {}, 0},
    {Frame, "fraObjectTT", -1, "picSetts", 60, 2100, 3075, 1035, "Вставлять ТТ как:", "", "", {}, 0},
    {OptionButton, "optObjectTT", 0, "fraObjectTT", 120, 360, 615, 495, "", "",
     "Вставлять ТТ в чертеж как заметку. Требует ручного доразмещения на чертеже", {}, 0},
    {OptionButton, "optObjectTT", 1, "fraObjectTT", 840, 360, 615, 495, "", "",
     "Вставлять ТТ в чертеж как маленькую одноячеечную таблицу", {}, 0},
    {CheckBox, "chkModelTT", -1, "fraObjectTT", 1680, 360, 615, 495, "", "", "Вставлять ТТ в модель как заметку", {},
     0},
    {Frame, "fraMavo", -1, "picSetts", 60, 2100, 3075, 1035, "Вставлять ТТ как:", "", "", {}, 0},
    {OptionButton, "optSheetView", 0, "fraMavo", 120, 420, 1335, 315, "Текст", "", "", {}, 0},
    {OptionButton, "optSheetView", 1, "fraMavo", 1560, 420, 1335, 315, "Фон", "", "", {}, 0},
    {CommandButton, "cmdFind", -1, "", 9840, 120, 435, 375, "...", "", "Найти и заменить", {}, 0},
    {ComboList, "cboPointMove", -1, "", 13200, 120, 615, 315, "", "", "", {}, 0},
    {CommandButton, "cmdEnd", -1, "", 13920, 60, 675, 375, "End", "", "", {}, forms::CancelButton},
};

} // namespace

// The order is fixed: BuildControls makes the widgets, BuildMenus the items, and HookEvents then
// writes through the pointers both have stored. Nothing is read from the settings or the document
// here; that waits for StartUp.
frmTT::frmTT() : forms::Form(QStringLiteral("frmTT"))
{
    Caption(QStringLiteral(" Технические требования"));
    // At 15 twips to a pixel (96 dpi) this is 976 by 600 pixels.
    ClientSize(14640, 9000); // twips, as designed
    setFont(forms::MakeFont(QStringLiteral("MS Sans Serif"), 8.25));
    BuildControls();
    BuildMenus();
    HookEvents();
}

frmTT::~frmTT() = default;

// Panels are counted from 1, so this is the wide first panel of the three that BuildControls adds.
forms::Panel* frmTT::StatusPanel() const
{
    return sbStatus->Panels(1);
}

// Makes the controls from the two tables, then looks each one up by the name in its row and keeps
// the pointer. A name changed in a table has to be changed in its lookup here as well. Rows with
// an index are fetched as arrays, those with -1 singly.
void frmTT::BuildControls()
{
    // Filled before anything else is made, because the tab icon, the database mark and the four
    // arrows below take their pictures from it.
    ilGroup = new forms::ImageList(this, QStringLiteral("ilGroup"));
    TTGroupIconsFill(*ilGroup);

    // The controls are made in the design's order, which the tab order
    // follows. The group picker is a drop-down list of pictures, which no
    // row makes: it is made by hand between the two tables, in its place.
    const forms::BuiltControls lists = forms::BuildControls(*this, TTListControls);
    icGroups = new forms::ImageCombo(this, QStringLiteral("icGroups"), forms::vbComboDropdownList);
    icGroups->Move(4140, 8340, 6615, 330);
    icGroups->ImageList(ilGroup);
    const forms::BuiltControls commands = forms::BuildControls(*this, TTCommandControls);

    TabStrip1 = lists.Get<forms::TabStrip>("TabStrip1");
    // The order of the two tabs matters: TabStrip1_Click takes tab 1 for the groups and tab 2 for
    // the storages.
    TabStrip1->AddTab(QStringLiteral("groups"), QStringLiteral("&Группы ТТ"));
    TabStrip1->AddTab(QStringLiteral("stors"), QStringLiteral("З&аготовки"));
    // Qt counts tabs from 0 here, so index 1 is the second tab, the one SelectedItem reports as 2.
    TabStrip1->setTabIcon(1, ilGroup->Picture(QStringLiteral("stor")));
    tvGroups = lists.Get<forms::TreeView>("tvGroups");
    // With manual editing a click on a selected group does not open its label. The storage tree is
    // not set this way, and its edits end in tvStorage_AfterLabelEdit.
    tvGroups->LabelEdit(forms::tvwManual);
    tvStorage = lists.Get<forms::TreeView>("tvStorage");
    lblTechRequ = lists.Array<forms::Label>("lblTechRequ");

    lvTextTT = lists.Get<forms::ListView>("lvTextTT");
    // The first two columns keep their widths through a layout, which reads them as input. The
    // 7000 of the third is a starting value that Layout replaces.
    lvTextTT->AddColumn(QString(), 290);
    lvTextTT->AddColumn(QString(), 550);
    lvTextTT->ColumnAlignment(1, forms::vbRightJustify);
    lvTextTT->AddColumn(QString(), 7000);
    picSplit = lists.Array<forms::PictureBox>("picSplit");
    for (forms::PictureBox* bar : picSplit.Items())
        bar->setCursor(Qt::SplitVCursor);

    txtPoint = lists.Get<forms::MultiLineTextBox>("txtPoint");
    // Long lines wrap; the box scrolls vertically only.
    txtPoint->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtPoint->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is there even for short text keeps the wrapping width constant, so lines do not
    // break anew when the text outgrows the box.
    txtPoint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    picDB = lists.Get<forms::PictureBox>("picDB");
    // 16 pixels are 240 twips at 15 twips to a pixel, the size of the box in its row.
    picDB->Picture(ilGroup->Picture(QStringLiteral("db")).pixmap(16, 16));

    lvPoints = lists.Get<forms::ListView>("lvPoints");
    lvPoints->AddColumn(QString(), 5000);
    // Zero width keeps the second column out of sight; Layout sizes column 0 alone.
    lvPoints->AddColumn(QString(), 0);
    lvPoints->MultiSelect(true);
    cmdColumn = lists.Array<forms::CommandButton>("cmdColumn");
    // The two buttons lie over the top of the points list like column heads. Without focus of
    // their own, a click on them leaves the keyboard where it was.
    for (forms::CommandButton* button : cmdColumn.Items())
        button->setFocusPolicy(Qt::NoFocus);
    lblPointsCount = lists.Get<forms::Label>("lblPointsCount");

    chkReplace = commands.Get<forms::CheckBox>("chkReplace");
    picCmd = commands.Get<forms::PictureBox>("picCmd");
    cmdInsert = commands.Get<forms::CommandButton>("cmdInsert");
    cmdExit = commands.Get<forms::CommandButton>("cmdExit");
    scrUpDown = commands.Get<forms::VScrollBar>("scrUpDown");
    // Both ends at 1 leave the bar a single value, so it has nowhere to move yet.
    scrUpDown->Min(1);
    scrUpDown->Max(1);
    Label2 = commands.Get<forms::Label>("Label2");
    txtRowsCount = commands.Get<forms::TextBox>("txtRowsCount");
    scrRowsCount = commands.Get<forms::VScrollBar>("scrRowsCount");
    lblRowsCount = commands.Get<forms::Label>("lblRowsCount");

    fraOffset = commands.Get<forms::Frame>("fraOffset");
    txtTopUp = commands.Get<forms::TextBox>("txtTopUp");
    txtTopRight = commands.Get<forms::TextBox>("txtTopRight");
    txtLeftUp = commands.Get<forms::TextBox>("txtLeftUp");
    txtLeftRight = commands.Get<forms::TextBox>("txtLeftRight");
    scrTopUp = commands.Get<forms::VScrollBar>("scrTopUp");
    scrTopRight = commands.Get<forms::VScrollBar>("scrTopRight");
    scrLeftUp = commands.Get<forms::VScrollBar>("scrLeftUp");
    scrLeftRight = commands.Get<forms::VScrollBar>("scrLeftRight");
    // Downward, so that the upper arrow counts up.
    for (const auto& [spin, max] : {std::pair{scrTopUp, 999}, std::pair{scrTopRight, 185}, std::pair{scrLeftUp, 999},
                                    std::pair{scrLeftRight, 185}}) {
        // Min is the larger end, so a step towards the top raises the value: from 5 to 6, stopping
        // at 999 for the upward offsets and at 185 for the sideways ones. The spin of the row
        // count is not part of this loop.
        spin->Min(max);
        spin->Max(0);
    }
    Picture1 = commands.Array<forms::PictureBox>("Picture1");
    // The order follows the indexes of Picture1: 0 and 1 stand beside txtLeftUp and txtLeftRight,
    // 2 and 3 beside txtTopUp and txtTopRight.
    const char* arrows[] = {"arrow_up", "arrow_right", "arrow_up", "arrow_right"};
    for (int i = 0; i < 4; ++i)
        Picture1(i)->Picture(ilGroup->Picture(QString::fromLatin1(arrows[i])).pixmap(16, 16));

    // The table has a row for index 1 alone, which is why Layout asks for fraDB(1); there is no
    // frame 0.
    fraDB = commands.Array<forms::Frame>("fraDB");
    cmdDB = commands.Array<forms::CommandButton>("cmdDB");
    picSetts = commands.Get<forms::PictureBox>("picSetts");
    txtFind = commands.Get<forms::TextBox>("txtFind");
    lblFindCount = commands.Get<forms::Label>("lblFindCount");
    chkIndentedLineTT = commands.Get<forms::CheckBox>("chkIndentedLineTT");
    lblLineSpacing = commands.Get<forms::Label>("lblLineSpacing");
    cboLineSpacing = commands.Get<forms::ComboBox>("cboLineSpacing");
    // The fractions are written with a decimal comma, so an item such as "1,25" needs converting
    // before it can be parsed as a number in the C locale.
    for (const char* item : {"1", "1,25", "1,5", "1,75", "2"})
        cboLineSpacing->AddItem(QString::fromUtf8(item));
    lblFirstXoffset1 = commands.Get<forms::Label>("lblFirstXoffset1");
    txtFirstXoffset1 = commands.Get<forms::TextBox>("txtFirstXoffset1");
    chkFirstXOffsetA4 = commands.Get<forms::CheckBox>("chkFirstXOffsetA4");
    fraObjectTT = commands.Get<forms::Frame>("fraObjectTT");
    optObjectTT = commands.Array<forms::OptionButton>("optObjectTT");
    chkModelTT = commands.Get<forms::CheckBox>("chkModelTT");
    // This frame has the same rectangle and caption as fraObjectTT, so the two are alternatives:
    // if both were visible, one would cover the other.
    fraMavo = commands.Get<forms::Frame>("fraMavo");
    optSheetView = commands.Array<forms::OptionButton>("optSheetView");

    cmdFind = commands.Get<forms::CommandButton>("cmdFind");
    cboPointMove = commands.Get<forms::ComboBox>("cboPointMove");
    cmdEnd = commands.Get<forms::CommandButton>("cmdEnd");

    // Counted from 1, the first panel is the one StatusPanel hands out, and the third receives the
    // name of the database in StartUp.
    sbStatus = new forms::StatusBar(this, QStringLiteral("sbStatus"));
    sbStatus->AddPanel(QString(), QString(), 6000);
    sbStatus->AddPanel(QString(), QString(), 1500);
    sbStatus->AddPanel(QString(), QString(), 0);
}

// Items are made parent first, since each one takes its parent's pointer; nullptr puts a menu on
// the bar itself. Pointers are kept for the items that later code uses, while the separators are
// made and not remembered.
void frmTT::BuildMenus()
{
    using forms::Menu;
    // Names and shortcuts are plain Latin text, but the captions are Russian and must be read as
    // UTF-8. A caption of "-" makes a separator.
    auto item = [this](const char* name, const char* caption, Menu* parent, const char* shortcut = "") {
        return new Menu(*this, QString::fromLatin1(name), QString::fromUtf8(caption), parent,
                        QString::fromLatin1(shortcut));
    };
    mnuFile = item("mnuFile", "&Файл", nullptr);
    mnuFileLoad = item("mnuFileLoad", "&Загрузить", mnuFile, "Ctrl+L");
    item("mnuFileSep1", "-", mnuFile);
    mnuFileInsert = item("mnuFileInsert", "&Ввод", mnuFile);
    mnuFileInsertExit = item("mnuFileInsertExit", "Вв&од и выход", mnuFile);
    item("mnuFileSep2", "-", mnuFile);
    mnuFileExit = item("mnuFileExit", "В&ыход", mnuFile);

    mnuView = item("mnuView", "&Вид", nullptr);
    mnuViewFont = item("mnuViewFont", "&Шрифт", mnuView);
    mnuViewFont8 = item("mnuViewFont8", "&8", mnuViewFont);
    mnuViewFont10 = item("mnuViewFont10", "&10", mnuViewFont);
    item("mnuViewSep1", "-", mnuView);
    mnuViewRefresh = item("mnuViewRefresh", "&Обновить", mnuView, "Ctrl+U");

    mnuPoint = item("mnuPoint", "&Пункт ТТ", nullptr);
    mnuPointAdd = item("mnuPointAdd", "&Добавить пункт в текст ТТ", mnuPoint);
    mnuPointDel = item("mnuPointDel", "&Удалить пункт ТТ", mnuPoint);

    mnuText = item("mnuText", "Т&екст ТТ", nullptr);
    mnuTextAdd = item("mnuTextAdd", "&Добавить пункт", mnuText);
    mnuTextDel = item("mnuTextDel", "Удалить пункт", mnuText);
    item("mnuTextSep1", "-", mnuText);
    mnuTextIn = item("mnuTextIn", "В заготовку", mnuText);
    // One item for each of 40 storages, 00 to 39. They are appended in order, so an item's
    // position in mnuTextInST equals its storage number.
    for (int n = 0; n < 40; ++n) {
        // Padded to two digits with a zero: 7 becomes "07", and the item is named mnuTextInST07.
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        auto* storage = new Menu(*this, QStringLiteral("mnuTextInST") + number, number, mnuTextIn);
        // The number is captured by value, so each item keeps its own n after the loop has moved
        // on.
        storage->Click = [this, n] { TextSaveInToStorage(n); };
        mnuTextInST.push_back(storage);
    }

    mnuStor = item("mnuStor", "&Заготовки", nullptr);
    mnuStorRen = item("mnuStorRen", "&Переименовать", mnuStor);

    mnuHelp = item("mnuHelp", "&?", nullptr);
    mnuHelpManual = item("mnuHelpManual", "&Руководство пользователя", mnuHelp, "Ctrl+G");
    item("mnuHelpSep1", "-", mnuHelp);
    mnuHelpAbout = item("mnuHelpAbout", "О &программе...", mnuHelp, "Ctrl+A");

    mnuMCAD = item("mnuMCAD", "&MCAD", nullptr);
    mnuMCADSpec = item("mnuMCADSpec", "&Специф.          ", mnuMCAD, "Ctrl+S");
    mnuMCADFrame = item("mnuMCADFrame", "&Рамка", mnuMCAD, "Ctrl+R");
    mnuMCADTitle = item("mnuMCADTitle", "&ОН", mnuMCAD, "Ctrl+M");
    mnuMCADSyms = item("mnuMCADSyms", "С&имволы", mnuMCAD, "Ctrl+Y");
    mnuMCADRen = item("mnuMCADRen", "&Надписи", mnuMCAD, "Ctrl+Q");
    mnuMCADFind = item("mnuMCADFind", "&Поиск", mnuMCAD, "Ctrl+F");
    mnuMCADMisc = item("mnuMCADMisc", "Р&азное", mnuMCAD, "Ctrl+J");
}

// Ties the events to the methods, which needs the controls and menus to exist. The handlers are in
// place before StartUp fills the window, so changes made by the program can reach them as well as
// those of the user.
void frmTT::HookEvents()
{
    TabStrip1->Click = [this] { TabStrip1_Click(); };
    // The array passes the index of the bar first, so one set of handlers serves both bars. Each
    // lambda drops the arguments its method has no use for.
    picSplit.On(&forms::PictureBox::MouseDown,
                [this](int Index, int Button, int, double, double) { picSplit_MouseDown(Index, Button); });
    picSplit.On(&forms::PictureBox::MouseMove,
                [this](int Index, int, int, double, double Y) { picSplit_MouseMove(Index, Y); });
    picSplit.On(&forms::PictureBox::MouseUp,
                [this](int Index, int Button, int, double, double) { picSplit_MouseUp(Index, Button); });

    lvTextTT->ItemClick = [this](int index) { lvTextTT_ItemClick(index); };
    lvTextTT->GotFocus = [this] { lvTextTT_GotFocus(); };
    lvTextTT->MouseDown = [this](int Button, int, double, double) { lvTextTT_MouseDown(Button); };
    lvTextTT->MouseUp = [this](int Button, int, double, double) { lvTextTT_MouseUp(Button); };
    lvTextTT->KeyUp = [this](int& KeyCode, int) {
        if (KeyCode == forms::vbKeyDelete)
            PointDel();
    };
    txtPoint->Change = [this] { txtPoint_Change(); };
    scrUpDown->Change = [this] { scrUpDown_Change(); };
    cboPointMove->Click = [this] { cboPointMove_Click(); };
    // The same two methods serve both menus; PointAdd is also reached by a double click, Space or
    // Enter in the points list, and PointDel by the Delete key in the text list.
    mnuPointAdd->Click = [this] { PointAdd(); };
    mnuTextAdd->Click = [this] { PointAdd(); };
    mnuPointDel->Click = [this] { PointDel(); };
    mnuTextDel->Click = [this] { PointDel(); };

    tvGroups->NodeClick = [this](const QString& key) { tvGroups_NodeClick(key); };
    lvPoints->ItemClick = [this](int index) { lvPoints_ItemClick(index); };
    lvPoints->GotFocus = [this] { lvPoints_GotFocus(); };
    lvPoints->MouseDown = [this](int Button, int, double, double) { lvPoints_MouseDown(Button); };
    lvPoints->DblClick = [this] { PointAdd(); };
    lvPoints->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == forms::vbKeySpace || KeyAscii == forms::vbKeyReturn)
            PointAdd();
    };
    cmdColumn.On(&forms::CommandButton::Click, [this](int Index) { cmdColumn_Click(Index); });
    chkReplace->Click = [this] { chkReplace_Click(); };
    icGroups->Click = [this] { icGroups_Click(); };
    txtFind->GotFocus = [this] { txtFind_GotFocus(); };
    txtFind->LostFocus = [this] { txtFind_LostFocus(); };
    txtFind->Change = [this] { txtFind_Change(); };
    txtFind->KeyPress = [this](int& KeyAscii) { txtFind_KeyPress(KeyAscii); };
    cmdDB.On(&forms::CommandButton::Click, [this](int Index) { DBCommand(Index); });

    tvStorage->NodeClick = [this](const QString& key) { tvStorage_NodeClick(key); };
    // Both arguments are references, so the handler can refuse the new label or alter it before
    // the tree takes it.
    tvStorage->AfterLabelEdit = [this](int& Cancel, QString& NewString) { tvStorage_AfterLabelEdit(Cancel, NewString); };
    tvStorage->KeyUp = [this](int& KeyCode, int) {
        if (KeyCode == forms::vbKeyF2)
            StorageRename();
    };
    // The menu opens on the right button when a storage is selected. An empty key means there is
    // no selection, and the entry under CurrentKey is left out, so this menu does not offer to
    // rename it.
    tvStorage->MouseDown = [this](int Button, int, double, double) {
        const QString key = tvStorage->SelectedNode();
        if (Button == forms::vbRightButton && !key.isEmpty() && key != clsTTStorages::CurrentKey)
            mnuStor->Popup();
    };
    mnuStorRen->Click = [this] { StorageRename(); };

    cmdInsert->Click = [this] { Insert(); };
    // The text is put in before the window closes, because Insert works with the form and its
    // contents.
    cmdExit->Click = [this] {
        Insert();
        Unload();
    };
    mnuFileInsert->Click = [this] { Insert(); };
    // Setting Value presses the button, so the menu item runs the same insert and close as cmdExit
    // without a second copy of the steps.
    mnuFileInsertExit->Click = [this] { cmdExit->Value(true); };
    mnuFileExit->Click = [this] { Unload(); };
    cmdEnd->Click = [this] { Unload(); };
    // Loading again runs the whole start-up on a window that is already open, so every step of
    // StartUp has to bear being repeated.
    mnuFileLoad->Click = [this] { StartUp(); };
    mnuViewFont8->Click = [this] { FontSize(8); };
    mnuViewFont10->Click = [this] { FontSize(10); };
    mnuViewRefresh->Click = [this] { Refresh(); };
    mnuHelpManual->Click = [] { OpenUserManual(); };
    mnuHelpAbout->Click = [] { frmAbout::Default().Show(forms::vbModeless); };
    mnuMCADSpec->Click = [this] { ToolSwitch(QStringLiteral("frmSpec")); };
    mnuMCADFrame->Click = [this] { ToolSwitch(QStringLiteral("frmFrame")); };
    mnuMCADTitle->Click = [this] { ToolSwitch(QStringLiteral("frmTitle1")); };
    // The windows of symbols, labels, find and the rest belong to tools
    // this system does not build: their items do nothing.

    auto placementBox = [this](forms::TextBox* text, forms::VScrollBar* spin, int index) {
        // Text, spin and index are captured by value, since these handlers run long after
        // HookEvents has returned and its locals are gone.
        text->Change = [this, index] { BoxChange(index); };
        // A change made while m_showing is set is not taken for the user's input. Without the
        // test, values written into the spins for display could go back into m_placement and start
        // the round again through Changed.
        spin->Change = [this, spin, index] {
            if (!m_showing)
                m_placement.SpinValue(index, spin->Value());
        };
    };
    // The index joins a box, its spin and one value of m_placement. Pairing a box with the wrong
    // index would change another value without any error.
    placementBox(txtRowsCount, scrRowsCount, clsTTPlacement::Rows);
    placementBox(txtTopUp, scrTopUp, clsTTPlacement::TopUp);
    placementBox(txtTopRight, scrTopRight, clsTTPlacement::TopRight);
    placementBox(txtLeftUp, scrLeftUp, clsTTPlacement::LeftUp);
    placementBox(txtLeftRight, scrLeftRight, clsTTPlacement::LeftRight);
    // The way back: when m_placement reports a change, the form shows its values afresh, so box
    // and spin need not update each other.
    m_placement.Changed = [this] { ShowPlacement(); };
    PlacementHandlers();
}

// Start-up is a method of its own because the menu's load command calls it too.
void frmTT::Form_Load()
{
    StartUp();
}

// Brings the window to a working state: what the CAD mode allows, the stored place, the fonts, the
// library, the storages, the placement settings and last the document's text. bFormLoading is set
// for the whole run, so the layouts caused on the way do not store half-finished positions.
void frmTT::StartUp()
{
    // Must come before WinPosSetFromRegistry: its Move can bring a resize and so a Layout, which
    // would otherwise save the place while it is still being set.
    bFormLoading = true;
    mnuMCAD->Caption(CadMenuCaption());
    MenusByCadMode(mnuMCADSpec, mnuMCADSyms, mnuMCADRen, mnuMCADFind, mnuMCADMisc);
    // In CATIA mode line spacing cannot be chosen. Text and background get the same colour, so the
    // value in the disabled list cannot be read either.
    if (gbCatiaMode) {
        cboLineSpacing->Enabled(false);
        cboLineSpacing->ForeColor(kButtonFace);
        cboLineSpacing->BackColor(kButtonFace);
        lblLineSpacing->Enabled(false);
    }
    sBreakShow = TTBreakShow();
    // The two controls are moved far beyond the right edge instead of being hidden. cmdEnd is the
    // Cancel button, and while it stays visible in this sense, Esc can still press it and close
    // the window.
    cmdEnd->Left(80000);
    cboPointMove->Left(80000);
    // Both menus leave the bar but keep their items; mnuStor is still opened as a popup by a right
    // click in the storage tree.
    mnuPoint->Visible(false);
    mnuStor->Visible(false);
    lblFindCount->Caption(QString());
    txtFind_LostFocus(); // at rest: the grey "Поиск"
    WinPosSetFromRegistry();
    // The caption's leading blank parts it from the product title.
    Caption(gsProductTitle + QStringLiteral(" Технические требования"));
    for (forms::TreeView* tree : {tvGroups, tvStorage})
        tree->ImageList(ilGroup);
    lvTextTT->SmallIcons(ilGroup);
    lvPoints->SmallIcons(ilGroup);
    // Called directly so that one tree shows before any click on the tabs; the trees are about to
    // share one place.
    TabStrip1_Click();
    m_fontSize = TTFontSizeFromText(TTSettingGet(QStringLiteral("TtWinFontSize")));
    ApplyFont(m_fontSize);
    // ApplyFont changes just the size of the editor's present font, so the family and slant are
    // set here. The same 4 points are added: a window size of 8 gives 12 in the editor.
    txtPoint->SetFont(forms::MakeFont(QStringLiteral("ISOCPEUR"), m_fontSize + 4, false, gbFontItalic));
    tvGroups->Width(TabStrip1->Width());
    // The design has the trees side by side, with tvStorage at 1680. Here it is laid over
    // tvGroups, both as wide as the tab strip, and the tab decides which is seen.
    tvStorage->Move(TabStrip1->Left(), tvStorage->Top(), TabStrip1->Width());
    for (forms::PictureBox* bar : picSplit.Items())
        bar->BackColor(kButtonFace);
    LibraryLoad();
    FillingStorageTree();
    PlacementSettingsShow();
    // Find and replace is offered in the Inventor and Pro/E modes; in other modes the button stays
    // grey.
    cmdFind->Enabled(gbInventorMode || gbProEMode);
    // The first argument is true for a start-up and false when Refresh reads the document again.
    TT_FromDocToForm(true, false);
    PointMoveUpdate();
    sbStatus->Panels(3)->Text(gsNaimDB);
    sbStatus->Panels(3)->ToolTipText(gsFullFileNameDB);
    // Run while bFormLoading is still set: it applies the stored bars and font to the controls
    // without writing the place back.
    Layout();
    // Before the first show the window is not visible, so saving stays off until showEvent clears
    // the flag. When start-up is repeated from the menu the window is visible, the flag is false
    // and saving resumes at once.
    m_firstShowPending = !isVisible();
    bFormLoading = false;
    MousePointer(forms::vbDefault);
}

// Without stored bar positions the defaults 3360 and 4560 apply, the same tops the bars have in
// the design table. The screen size goes along in twips, the unit of the window's own place.
void frmTT::WinPosSetFromRegistry()
{
    const QSize screen = QApplication::primaryScreen()->size();
    const TTWinPos pos = TTWinPosFromTexts(TTSettingGet(QStringLiteral("TtWinPos")),
                                           TTSettingGet(QStringLiteral("TtSplitUpperY"), QStringLiteral("3360")),
                                           TTSettingGet(QStringLiteral("TtSplitUnderY"), QStringLiteral("4560")),
                                           forms::PixelsToTwipsX(screen.width()), forms::PixelsToTwipsY(screen.height()));
    // The bars are set before the window moves, because a resize from Move runs Layout, which
    // takes the tops of the bars as its input.
    picSplit(0)->Top(pos.splitUpperY);
    picSplit(1)->Top(pos.splitUnderY);
    Move(pos.left, pos.top, pos.width, pos.height);
}

// The flag is cleared by a queued call, which runs once control is back in the event loop. A
// resize handled during the show itself therefore still finds the flag set and is not saved.
void frmTT::showEvent(QShowEvent* e)
{
    forms::Form::showEvent(e);
    // The layout of the first show is still start-up's.
    QMetaObject::invokeMethod(this, [this] { m_firstShowPending = false; }, Qt::QueuedConnection);
}

// Called after each completed layout once start-up is over, and again on closing. The keys must
// match those WinPosSetFromRegistry reads.
void frmTT::WinPosSaveInToRegistry()
{
    const QSize screen = QApplication::primaryScreen()->size();
    const TTWinPos pos{Left(), Top(), Width(), Height(), picSplit(0)->Top(), picSplit(1)->Top()};
    // The maximized state is passed separately, because Width and Height then describe the
    // screen-filling window and not a size the user chose.
    const TTWinPosTexts texts = TTWinPosToTexts(pos, isMaximized(), forms::PixelsToTwipsX(screen.width()),
                                                forms::PixelsToTwipsY(screen.height()));
    TTSettingSave(QStringLiteral("TtSplitUpperY"), texts.splitUpperY);
    TTSettingSave(QStringLiteral("TtSplitUnderY"), texts.splitUnderY);
    TTSettingSave(QStringLiteral("TtWinPos"), texts.winPos);
}

void frmTT::Form_Resize()
{
    Layout();
}

// Collects the present places in twips, lets TTLayout compute new ones and puts them back. The
// bars' tops are input as well as output: the panes are arranged around where the user left the
// bars. Runs on a resize, after a drag, after a font change and at the end of start-up.
void frmTT::Layout()
{
    // A minimized window has no useful size. The second test covers a resize that arrives before
    // BuildControls has made the bars, such as one from ClientSize in the constructor.
    if (isMinimized() || !picSplit(0))
        return;
    // Each dimension is raised to its own minimum, so a window that is too narrow but tall enough
    // keeps its height. A maximized window is left alone.
    if (!isMaximized() && (Width() < kTTWinWidth || Height() < kTTWinHeight)) {
        // Widened once the resize that made it small has ended; that resize
        // lays the window out again.
        QMetaObject::invokeMethod(
            this, [this] { Move(Left(), Top(), std::max(Width(), kTTWinWidth), std::max(Height(), kTTWinHeight)); },
            Qt::QueuedConnection);
        // Leaving here also skips the save at the end, so the undersized window is not stored.
        return;
    }
    auto rect = [](const forms::ControlBase* c) { return TTRect{c->Left(), c->Top(), c->Width(), c->Height()}; };
    TTLayoutIn in;
    in.scaleWidth = ScaleWidth();
    in.scaleHeight = ScaleHeight();
    in.statusHeight = sbStatus->Height();
    in.groupsHeight = icGroups->Height();
    in.tabStripWidth = TabStrip1->Width();
    in.treeTop = tvGroups->Top();
    in.picCmd = rect(picCmd);
    in.lvTextTT = rect(lvTextTT);
    in.txtPoint = rect(txtPoint);
    in.splitUpper = rect(picSplit(0));
    in.splitUnder = rect(picSplit(1));
    // The height of this button comes from ApplyFont, so the font must be applied before the
    // layout for the points list and its heads to fit.
    in.cmdColumn1 = rect(cmdColumn(1));
    in.icGroups = rect(icGroups);
    in.chkReplace = rect(chkReplace);
    // ColumnWidth counts from 0, the layout's fields from 1. Both widths are read afresh each
    // time, so the third column is fitted to the present ones.
    in.lvTextTTColumn1 = lvTextTT->ColumnWidth(0);
    in.lvTextTTColumn2 = lvTextTT->ColumnWidth(1);
    TTLayoutOut out;
    if (!TTLayout(in, out))
        return; // a window too small for its minimums keeps its places
    auto place = [](forms::ControlBase* c, const TTRect& r) { c->Move(r.left, r.top, r.width, r.height); };
    // Both trees get the same top and size although one is hidden, so switching tabs needs no new
    // layout.
    for (forms::TreeView* tree : {tvGroups, tvStorage})
        tree->Move(tree->Left(), out.trees.top, out.trees.width, out.trees.height);
    place(picCmd, out.picCmd);
    place(lvTextTT, out.lvTextTT);
    lvTextTT->ColumnWidth(2, out.lvTextTTColumn3);
    place(picSplit(0), out.splitUpper);
    place(txtPoint, out.txtPoint);
    // Just the top follows the editor; the left stays as designed, inside the editor's left edge.
    picDB->Top(out.picDBTop);
    fraDB(1)->Top(out.fraDBTop);
    place(picSplit(1), out.splitUnder);
    place(lvPoints, out.lvPoints);
    lvPoints->ColumnWidth(0, out.lvPointsColumn1);
    place(cmdColumn(1), out.cmdColumn1);
    place(cmdColumn(0), out.cmdColumn0);
    picSetts->Top(out.picSettsTop);
    picSetts->BorderStyle(0);
    place(icGroups, out.icGroups);
    place(chkReplace, out.chkReplace);
    lblPointsCount->Move(out.lblPointsCountLeft, out.lblPointsCountTop);
    // The database mark lies over the editor and the two buttons over the points list. They are
    // raised after the placing, since otherwise the larger controls could cover them.
    picDB->ZOrder(forms::vbBringToFront);
    for (forms::CommandButton* button : cmdColumn.Items())
        button->ZOrder(forms::vbBringToFront);
    // Saving waits for both flags: earlier, sizes that belong to start-up or the first show would
    // replace what the user had stored.
    if (!bFormLoading && !m_firstShowPending)
        WinPosSaveInToRegistry();
}

// Marks the start of a drag and changes nothing on screen; the bar darkens with the first move, so
// a plain click does not colour it.
void frmTT::picSplit_MouseDown(int, int Button)
{
    if (Button == forms::vbLeftButton)
        bSplitDrag = true;
}

// Moves the bar alone. The panes keep their places during the drag and are fitted in one step when
// picSplit_MouseUp calls Layout.
void frmTT::picSplit_MouseMove(int Index, double Y)
{
    if (!bSplitDrag)
        return;
    forms::PictureBox* bar = picSplit(Index);
    bar->BackColor(kBarDragged);
    // Y is measured within the bar, so the present top goes along with it. The other arguments
    // describe the range: the top of the text list, the editor, the lower bar and the bottom of
    // the points list.
    bar->Top(TTSplitDragTop(Index, bar->Top(), bar->Height(), Y, lvTextTT->Top(), txtPoint->Top(),
                            picSplit(1)->Top(), lvPoints->Top() + lvPoints->Height()));
    // The panes have not moved yet, so without this the bar could slide beneath them and vanish
    // from view.
    bar->raise();
}

// Releasing another button does not end the drag. On the left button Layout reads the bar's new
// top, fits the panes to it and, once start-up is over, saves it.
void frmTT::picSplit_MouseUp(int Index, int Button)
{
    if (Button != forms::vbLeftButton)
        return;
    bSplitDrag = false;
    picSplit(Index)->BackColor(kButtonFace);
    Layout();
}

// Sets the sizes in points but does not arrange anything: the heads change height here, so a
// caller has to run Layout afterwards, as FontSize and StartUp do.
void frmTT::ApplyFont(int size)
{
    for (QWidget* w : std::initializer_list<QWidget*>{TabStrip1, tvGroups, tvStorage, lvTextTT, lvPoints,
                                                      lblPointsCount, icGroups}) {
        // Starting from a copy of the widget's own font changes the size and keeps family, weight
        // and slant.
        QFont font = w->font();
        font.setPointSizeF(size);
        w->setFont(font);
    }
    QFont editor = txtPoint->font();
    editor.setPointSizeF(size + 4);
    txtPoint->setFont(editor);
    // At size 10 the heads are 305 twips high, at any other size the designed 255. Layout reads
    // the result through cmdColumn(1).
    cmdColumn(0)->Height(size == 10 ? 305 : 255);
    cmdColumn(1)->Height(cmdColumn(0)->Height());
    mnuViewFont8->Checked(size == 8);
    mnuViewFont10->Checked(size == 10);
}

// The size is kept, applied and stored before Layout runs, as the layout depends on the button
// heights that ApplyFont has just set.
void frmTT::FontSize(int size)
{
    m_fontSize = size;
    ApplyFont(size);
    // Stored as plain text, "8" or "10" from the menu, under the key StartUp reads.
    TTSettingSave(QStringLiteral("TtWinFontSize"), QString::number(size));
    Layout();
}

// The trees share one place, so exactly one may show. SelectedItem counts from 1, and any other
// value would hide both.
void frmTT::TabStrip1_Click()
{
    tvGroups->Visible(TabStrip1->SelectedItem() == 1);
    tvStorage->Visible(TabStrip1->SelectedItem() == 2);
}

// Reads the document again into the open window without the rest of start-up, so place, fonts and
// library stay as they are.
void frmTT::Refresh()
{
    MousePointer(forms::vbHourglass);
    tvGroups->MousePointer(forms::vbHourglass);
    // Paints at once. A mere request to update would wait for the event loop, which does not run
    // again until the reading below is done.
    repaint();
    TT_FromDocToForm(false, false);
    tvGroups->MousePointer(forms::vbDefault);
    MousePointer(forms::vbDefault);
}

// Passes this window to the free function of the same name. The leading :: is needed, because
// inside the class the member's name hides that function.
void frmTT::ToolSwitch(const QString& formName)
{
    ::ToolSwitch(*this, formName);
}

// Layout saves after a resize or a drag, but a window that was just moved triggers neither, so its
// last position is stored here, while it still exists. The arguments are not touched, so this
// handler does not refuse the close.
void frmTT::Form_QueryUnload(int&, int)
{
    WinPosSaveInToRegistry();
}

void frmTT::Form_Unload(int&)
{
    // Closing the editor ends the program; a switch to another tool has
    // hidden it first, and the program goes on with that tool.
    if (isVisible())
        QApplication::quit();
}
