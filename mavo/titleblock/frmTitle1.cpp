/*
 * Builds the title block editor's window once, then lays it out again for the host program on each
 * load. The constructor makes menus, controls, markers, toolbar and status bar in that order and
 * ties the commands to their handlers, since later parts look up earlier ones by name. Form_Load
 * returns the controls to the design, works out the mode flags, and then lets the menu, toolbar,
 * field and marker steps read those flags. The remaining handlers switch between the compact,
 * extended and control-panel views. They keep no separate view variable: captions, check marks and
 * the window's height are the state.
 */
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/cad/catia/CommonMCADProgram.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/titleblock/TitleFields.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"

#include <QStyle>


namespace {

// Twips.
constexpr double kStatusBarHeight = 315;
// Both the height given to the control-panel view and the limit mnuViewPanel_Click tests to learn
// which view is showing, so a title view must stay higher than this.
constexpr double kPanelHeight = 1300;

// The menu bar as designed; the load shows and hides by mode.
constexpr forms::MenuSpec TitleMenus[] = {
    {"mnuFile", "&Файл", "", ""},
    {"mnuFileLoad", "&Загрузить", "mnuFile", "Ctrl+L"},
    {"mnuFileSepa0", "-", "mnuFile", ""},
    {"mnuFileInput", "&Ввод", "mnuFile", ""},
    {"mnuFileInputExit", "Вв&од и выход", "mnuFile", ""},
    {"mnuFileSepa1", "-", "mnuFile", ""},
    {"mnuFilePreview", "П&редварительный просмотр", "mnuFile", ""},
    {"mnuFilePrint", "&Печать...", "mnuFile", "Ctrl+P"},
    {"mnuFileSepa2", "-", "mnuFile", ""},
    {"mnuFileExit", "В&ыход", "mnuFile", ""},
    {"mnuView", "&Вид", "", ""},
    {"mnuViewWtop", "&Поверх всех окон", "mnuView", "Ctrl+W"},
    {"mnuViewPanel", "П&анель управления", "mnuView", ""},
    {"mnuViewFields", "&Доп. графы", "mnuView", ""},
    {"mnuRegistrar", "&Регистратор", "", ""},
    {"mnuDocu", "&Документ", "", ""},
    {"mnuDocuNew", "&Новый", "mnuDocu", ""},
    {"mnuDocuDelete", "&Удалить", "mnuDocu", ""},
    {"mnuDocuSepa1", "-", "mnuDocu", ""},
    {"mnuDocuSect", "&Разделы", "mnuDocu", ""},
    {"mnuSectDoku", "Документация", "mnuDocuSect", ""},
    {"mnuSectKoms", "Комплексы", "mnuDocuSect", ""},
    {"mnuSectSbor", "Сборочные единицы", "mnuDocuSect", ""},
    {"mnuSectDeta", "Детали", "mnuDocuSect", ""},
    {"mnuSectStan", "Стандартные изделия", "mnuDocuSect", ""},
    {"mnuSectPrch", "Прочие изделия", "mnuDocuSect", ""},
    {"mnuSectMate", "Материалы", "mnuDocuSect", ""},
    {"mnuSectKomt", "Комплекты", "mnuDocuSect", ""},
    {"mnuSectElmo", "Электромонтаж", "mnuDocuSect", ""},
    {"mnuSectPere", "Переменные данные", "mnuDocuSect", ""},
    {"mnuDocuRenumb", "Но&мера позиций", "mnuDocu", ""},
    {"mnuDocuRenumb0", " ", "mnuDocuRenumb", ""},
    {"mnuDocuRenumb1", "Шаг &1", "mnuDocuRenumb", ""},
    {"mnuDocuRenumb2", "Шаг &2", "mnuDocuRenumb", ""},
    {"mnuDocuRenumb3", "Шаг &3", "mnuDocuRenumb", ""},
    {"mnuDocuRenumb4", "Шаг &4", "mnuDocuRenumb", ""},
    {"mnuDocuRenumb5", "Шаг &5", "mnuDocuRenumb", ""},
    {"mnuDocuToDB", "&Обновить БД", "mnuDocu", ""},
    {"mnuDocuSepa2", "-", "mnuDocu", ""},
    {"mnuDocuRollback", "Ре&дактировать", "mnuDocu", ""},
    {"mnuDocuSepa3", "-", "mnuDocu", ""},
    {"mnuDocuPrint", "К п&ечати", "mnuDocu", ""},
    {"mnuDocuView", "К &просмотру", "mnuDocu", ""},
    {"mnuEco", "&ИИ", "", ""},
    {"mnuSett", "&Настройки", "", ""},
    {"mnuSettDefu", "&Текст по умолчанию", "mnuSett", "Ctrl+D"},
    {"mnuSettOpt", "&Параметры...", "mnuSett", "Ctrl+O"},
    {"mnuSettFrame", "&Рамка...", "mnuSett", ""},
    {"mnuHelp", "&?", "", ""},
    {"mnuHelpManual", "&Руководство пользователя", "mnuHelp", "Ctrl+G"},
    {"mnuHelpSepa1", "-", "mnuHelp", ""},
    {"mnuHelpAbout", "О &программе...", "mnuHelp", "Ctrl+A"},
    {"mnuShip", "&Кордевин", "", ""},
    {"mnuShipNew", "&Новая", "mnuShip", ""},
    {"mnuShipNewByHull", "Спецификация верфи &по корпусу", "mnuShipNew", ""},
    {"mnuShipNewExHull", "Спецификация верфи (&кроме корпуса)", "mnuShipNew", ""},
    {"mnuShipDelete", "&Удалить", "mnuShip", ""},
    {"mnuShipSepa1", "-", "mnuShip", ""},
    {"mnuShipRollback", "&Откат", "mnuShip", ""},
    {"mnuShipSepa2", "-", "mnuShip", ""},
    {"mnuShipForView", "Оформить для п&росмотра", "mnuShip", ""},
    {"mnuShipForPrint", "Оформить для &печати", "mnuShip", ""},
    {"mnuMCAD", "&MCAD", "", ""},
    {"mnuSpec", "&Специф.          ", "mnuMCAD", "Ctrl+S"},
    {"mnuFrame", "&Рамка", "mnuMCAD", "Ctrl+R"},
    {"mnuTT", "&ТТ", "mnuMCAD", "Ctrl+T"},
    {"mnuSyms", "С&имволы", "mnuMCAD", "Ctrl+Y"},
    {"mnuRen", "&Надписи", "mnuMCAD", "Ctrl+Q"},
    {"mnuFind", "&Поиск", "mnuMCAD", "Ctrl+F"},
    {"mnuMisc", "Р&азное", "mnuMCAD", "Ctrl+J"},
};

} // namespace

// The order matters. The controls must exist before the markers, which are children of fraTitle1,
// and the menus before BuildToolbar, which copies captions from them. What depends on the mode is
// left to Form_Load, as that may run more than once on the same window.
frmTitle1::frmTitle1() : forms::Form(QStringLiteral("frmTitle1"))
{
    BorderStyle(forms::vbFixedSingle);
    MaxButton(false);
    StartUpPosition(forms::vbStartUpOwner);
    BuildMenus();
    // At 15 twips to the pixel this is 784 x 586 pixels.
    Move(0, 0, 11760, 8790); // twips, the design size
    m_controls = forms::BuildControls(*this, Controls());
    // One marker for each row of the attribute-to-parameter table, with the row as its index, so
    // that MarkersVisible can pair picToParam(row) with the same row of gtArrAttrToModel. All are
    // stacked at the frame's corner here; PlaceMarkers is called for them in the load.
    for (int row = 0; row < kAttrToModelRows; ++row) {
        auto* marker = new forms::PictureBox(Control<forms::Frame>("fraTitle1"), QStringLiteral("picToParam"));
        marker->Index(row);
        marker->BorderStyle(0);
        marker->Move(0, 0, 100, 100);
        marker->BackColor(0x0000C000);
        marker->ToolTipText(QStringLiteral("Значение будет вставленов параметр модели"));
        m_controls.Add(QStringLiteral("picToParam"), row, marker);
    }
    // Fetched after the loop has registered the markers under this name.
    picToParam = m_controls.Array<forms::PictureBox>(QStringLiteral("picToParam"));
    cmdToObozNaim = m_controls.Array<forms::CommandButton>(QStringLiteral("cmdToObozNaim"));
    BuildToolbar();
    // Panels are addressed by position from 1 elsewhere: "state" is Panels(1), which the load
    // clears, and "base" is Panels(3), which takes the database's name. A panel inserted before
    // them would shift those numbers.
    sbTitle1 = new forms::StatusBar(this, QStringLiteral("sbTitle1"));
    sbTitle1->setFixedHeight(forms::TwipsToPixelsY(kStatusBarHeight));
    sbTitle1->AddPanel(QStringLiteral("state"));
    sbTitle1->AddPanel(QStringLiteral("tblk"), QString(), 1500);
    forms::Panel* base = sbTitle1->AddPanel(QStringLiteral("base"), QString(), 3000);
    base->ToolTipText(QStringLiteral("База данных"));

    // A date field and a locked field take the arrow, not the text cursor.
    for (const char* name : {"txtIzmd", "txtDesd", "txtChed", "txtTcod", "txtAddd", "txtNcod", "txtAppd",
                             "txtIzme", "txtIzml", "txtIzmk", "txtPage", "txtPags"})
        Field(QLatin1String(name))->MousePointer(forms::vbArrow);

    // The handlers are tied on last, when the controls, menus and toolbar they name are built. A
    // button and its menu item call the same method, so a change to cmdInput_Click or
    // cmdExit_Click reaches both.
    HookFieldEvents();
    HookObozEvents();
    HookFloatEvents();
    HookMatesEvents();
    Control<forms::CommandButton>("cmdInput")->Click = [this] { cmdInput_Click(); };
    Control<forms::CommandButton>("cmdExit")->Click = [this] { cmdExit_Click(); };
    MenuItem("mnuFileInput")->Click = [this] { cmdInput_Click(); };
    MenuItem("mnuFileInputExit")->Click = [this] { cmdExit_Click(); };
    MenuItem("mnuFileLoad")->Click = [this] { mnuFileLoad_Click(); };
    Control<forms::CommandButton>("cmdAddFields")->Click = [this] { cmdAddFields_Click(); };
    MenuItem("mnuViewFields")->Click = [this] { cmdAddFields_Click(); };
    MenuItem("mnuViewWtop")->Click = [this] { mnuViewWTop_Click(); };
    MenuItem("mnuViewPanel")->Click = [this] { mnuViewPanel_Click(); };
    Control<forms::CheckBox>("chkTitPage")->Click = [this] { chkTitPage_Click(); };
    Control<forms::CommandButton>("cmdTitPage")->Click = [this] { cmdTitPage_Click(); };
    HookMenus();
    HookDocumentMenus();
    // The designation upside down, for the Word document library.
    auto* picOboz180 = Control<forms::PictureBox>("picOboz180");
    // The font is copied, altered and set back, because a widget's own font cannot be edited in
    // place.
    QFont rotated = picOboz180->font();
    rotated.setFamily(QStringLiteral("ISOCPEUR"));
    rotated.setPointSizeF(27.75);
    rotated.setItalic(true);
    picOboz180->setFont(rotated);
}

void frmTitle1::BuildMenus()
{
    forms::BuildMenus(*this, TitleMenus);
}

// Needs BuildMenus to have run: the section drop-down takes its captions from the menu items.
// Visibility is not settled here but in ToolbarByMode at each load.
void frmTitle1::BuildToolbar()
{
    ilTbrIco = new forms::ImageList(this, QStringLiteral("ilTbrIco"));
    dilTbrIco = new forms::ImageList(this, QStringLiteral("dilTbrIco"));
    hilTbrIco = new forms::ImageList(this, QStringLiteral("hilTbrIco"));
    // The pictures of the buttons.
    const struct {
        const char* key;
        QStyle::StandardPixmap picture;
    } pictures[] = {{"wtop", QStyle::SP_TitleBarShadeButton},   {"sett", QStyle::SP_FileDialogDetailedView},
                    {"help", QStyle::SP_MessageBoxQuestion},    {"print", QStyle::SP_DialogSaveButton},
                    {"new", QStyle::SP_FileIcon},               {"delete", QStyle::SP_TrashIcon},
                    {"preview", QStyle::SP_FileDialogContentsView}, {"rollback", QStyle::SP_ArrowBack},
                    {"forprint", QStyle::SP_DialogApplyButton}, {"forview", QStyle::SP_FileDialogInfoView},
                    {"sect", QStyle::SP_FileDialogListView},    {"renumber", QStyle::SP_BrowserReload}};
    // Each picture is stored under the key of the button that shows it, so a key must be spelled
    // alike in this table and in Buttons. Separators have no entry.
    for (const auto& p : pictures)
        ilTbrIco->Add(QLatin1String(p.key), style()->standardIcon(p.picture));
    tbSp = new forms::Toolbar(this, QStringLiteral("tbSp"));
    tbSp->ImageList(ilTbrIco);
    struct ButtonSpec {
        const char* key;
        int style;
        const char* toolTip;
    };
    // ToolbarByMode and mnuViewWTop_Click find buttons by these keys, so a renamed key has to be
    // changed there too.
    static constexpr ButtonSpec Buttons[] = {
        {"new", forms::tbrDefault, "Новый документ"},
        {"delete", forms::tbrDefault, "Удалить документ"},
        {"sepa1", forms::tbrSeparator, ""},
        {"wtop", forms::tbrCheck, "Поверх всех окон"},
        {"print", forms::tbrDefault, "Печать на принтер \"Adobe PDF\""},
        {"preview", forms::tbrDefault, "Предварительный просмотр"},
        {"sepa2", forms::tbrSeparator, ""},
        {"rollback", forms::tbrDefault, "Редактировать"},
        {"forprint", forms::tbrDefault, "Оформить для печати"},
        {"forview", forms::tbrDefault, "Оформить для просмотра"},
        {"sepa3", forms::tbrSeparator, ""},
        {"sect", forms::tbrDropdown, "Разделы спецификации"},
        {"renumber", forms::tbrDropdown, "Проставить номера позиций"},
        {"sepa4", forms::tbrSeparator, ""},
        {"sett", forms::tbrDefault, "Параметры"},
        {"help", forms::tbrDefault, "О программе"},
    };
    for (const ButtonSpec& spec : Buttons) {
        // The source strings are UTF-8 bytes; the Russian tool tips would be garbled if read as
        // Latin-1.
        const QString key = QString::fromUtf8(spec.key);
        forms::ToolButton* button = tbSp->AddButton(key, key, spec.style, key);
        button->ToolTipText(QString::fromUtf8(spec.toolTip));
    }
    // The two name tables run in parallel: entry i of SectionButtonMenus gets the caption of the
    // menu item named by entry i of SectionMenuItems. Reordering one without the other would put
    // captions on the wrong keys, and both need at least ten entries.
    forms::ToolButton* sect = tbSp->Buttons(QStringLiteral("sect"));
    for (int i = 0; i < 10; ++i)
        sect->AddButtonMenu(QString::fromUtf8(SectionButtonMenus[i]), MenuItem(QString::fromUtf8(SectionMenuItems[i]))->Caption());
    // Mirrors the menu's numbering submenu: a blank entry "step0", then five steps, so step 3
    // gives the key "step3" with the text "Шаг 3".
    forms::ToolButton* renumber = tbSp->Buttons(QStringLiteral("renumber"));
    renumber->AddButtonMenu(QStringLiteral("step0"), QStringLiteral(" "));
    for (int step = 1; step <= 5; ++step)
        renumber->AddButtonMenu(QStringLiteral("step%1").arg(step), QStringLiteral("Шаг %1").arg(step));
}

forms::TextBoxBase* frmTitle1::Field(const QString& name) const { return Control<forms::TextBoxBase>(name); }

// Fills the name table on the first call and answers from it afterwards. The result is null for a
// name no menu has, and callers in this window use it unchecked, so a name passed here must match
// a menu exactly.
forms::Menu* frmTitle1::MenuItem(const QString& name) const
{
    // The window's menus are all built with it: one walk through the
    // window names them all.
    if (m_menuItems.isEmpty()) {
        // Where two menus share a name, the first one found is kept.
        for (forms::Menu* menu : findChildren<forms::Menu*>()) {
            if (!m_menuItems.contains(menu->objectName()))
                m_menuItems.insert(menu->objectName(), menu);
        }
    }
    // Indexing adds a null entry for a name not yet known, and a QPointer turns null when its menu
    // is destroyed. Both cases fall through to a fresh search, whose result is stored through the
    // reference. A name that is not found stays null and is searched for again next time.
    QPointer<forms::Menu>& known = m_menuItems[name];
    if (!known)
        known = const_cast<frmTitle1*>(this)->findChild<forms::Menu*>(name);
    return known;
}

// The steps build on each other: the geometry is reset before anything is moved, gbFromSpecForm is
// found before the menu, toolbar and field steps that read it, and the compact view is set after
// the layout. mbLoading stays true from the first line to the last.
void frmTitle1::Form_Load()
{
    mbLoading = true;
    msCaptionBuffer = QString(512, QLatin1Char(' '));
    // A second load starts from the design, not from the last layout.
    forms::ApplyGeometry(m_controls, Controls());
    // In a CAD mode the editor counts as opened from the specification window when another visible
    // window has the product title in its caption. This window is skipped, since its own caption
    // gets that title below and a second load would otherwise find itself. In the other modes
    // gbFromSpecForm keeps the value it came with.
    if (CadMode()) {
        gbFromSpecForm = false;
        for (forms::Form* other : Forms()) {
            if (other != this && other->isVisible() && other->Caption().contains(gsProductTitle)) {
                gbFromSpecForm = true;
                break;
            }
        }
    }
    Caption(gsProductTitle);

    // The logo takes exactly the place of the organisation field, because LogoAddOrDelete shows
    // one or the other. The field's position is read after the geometry reset above.
    auto* imgLogo = Control<forms::PictureBox>("imgLogo");
    const forms::TextBoxBase* txtFirm = Field("txtFirm");
    imgLogo->Move(txtFirm->Left(), txtFirm->Top(), txtFirm->Width(), txtFirm->Height());
    LogoAddOrDelete();

    sbTitle1->Panels(3)->Text(gsNaimDB);
    sbTitle1->Panels(3)->ToolTipText(gsFullFileNameDB);
    auto* icMates = Control<forms::ControlBase>("icMates");
    auto* cmdMates = Control<forms::ControlBase>("cmdMates");
    icMates->Visible(false);
    cmdMates->Visible(false);

    forms::Menu* mnuMCAD = MenuItem("mnuMCAD");
    mnuMCAD->Visible(CadMode());
    if (CadMode()) {
        mnuMCAD->Caption(CadMenuCaption());
        // MenusByCadMode takes these five by position, so their order here is part of the call.
        const char* const governed[] = {"mnuSpec", "mnuSyms", "mnuRen", "mnuFind", "mnuMisc"};
        MenusByCadMode(MenuItem(governed[0]), MenuItem(governed[1]), MenuItem(governed[2]), MenuItem(governed[3]),
                       MenuItem(governed[4]));
        // Comes after MenusByCadMode so that the CATIA mode has the last word: all five items end
        // up disabled there.
        if (gbCatiaMode) {
            for (const char* name : governed)
                MenuItem(QLatin1String(name))->Enabled(false);
        }
        // At most one of the three flags becomes true. They are cleared first, then asked in the
        // order part, assembly, drawing, and a yes stops the later questions: for a part,
        // IsAsseDoc and IsDrawDoc are not called. Without a reader all three stay false.
        gbIsPartDoc = gbIsAsseDoc = gbIsDrawDoc = false;
        if (CatiaTitle) {
            gbIsPartDoc = CatiaTitle->IsPartDoc();
            gbIsAsseDoc = !gbIsPartDoc && CatiaTitle->IsAsseDoc();
            gbIsDrawDoc = !gbIsPartDoc && !gbIsAsseDoc && CatiaTitle->IsDrawDoc();
            CatiaTitle->ComponentCA(gbDrawDocPart, gbDrawDocAsse);
        }
        // gbDrawDocPart alone decides whether the material controls show, and MatesVisible later
        // reports this visibility.
        icMates->Visible(gbDrawDocPart);
        cmdMates->Visible(gbDrawDocPart);
    }
    MenusByMode();
    ToolbarByMode();
    DrawingOnlyFieldsVisible();
    // A CAD mode entered from the specification window also gets the text-document layout, not
    // only Excel and Word.
    if (gbExcelMode || gbWordMode || gbFromSpecForm)
        TextDocumentLayout();
    DateBoxesFromSettings();

    const auto* lblOboz = Control<forms::ControlBase>("lblOboz");
    const auto* fraTitle1 = Control<forms::ControlBase>("fraTitle1");
    // lblOboz is positioned inside the frame and the buttons on the window, so the frame's top is
    // added to convert. Subtracting the height rests the buttons' lower edge on the label's top: a
    // label at 200 in a frame at 500, with buttons 300 high, gives 400. The first button's height
    // serves for all.
    for (forms::CommandButton* button : cmdToObozNaim.Items())
        button->Top(lblOboz->Top() + fraTitle1->Top() - cmdToObozNaim(0)->Height());

    Control<forms::ControlBase>("cboFloat")->Visible(false);
    Control<forms::ControlBase>("scrNumb")->Visible(false);
    sbTitle1->Panels(1)->Text(QString());
    for (const char* name : {"chkSpB", "cboVarsCount"}) {
        auto* c = Control<forms::ControlBase>(QLatin1String(name));
        c->Visible(false);
        c->Enabled(false);
    }
    // The window opens compact, with the caption ">>" that cmdAddFields_Click expects before the
    // first click. The markers are placed once the frame has its final height.
    ViewOfForm(3);
    PlaceMarkers();
    MarkersVisible();
    mbLoading = false;
}

// Closing lets the Pro/ENGINEER session go; the specification window that
// opened the editor keeps it until its own closing.
void frmTitle1::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // A deferred close leaves here before the session is released, because the input or read that
    // holds the close is still running.
    if (mClose.Defer(Cancel, UnloadMode))
        return;
    if (ProEOnly() && CatiaTitle)
        CatiaTitle->IsDisconnect();
}

void frmTitle1::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    if (ProEOnly() && !gbFromSpecForm && CatiaTitle)
        CatiaTitle->IsDisconnect();
}

bool frmTitle1::ProEOnly() { return gbProEMode && !gbInventorMode && !gbCatiaMode; }

// Reads gbFromSpecForm and the mode flags, so it runs after the load has settled them. The menus
// of the sibling programs show only when SiblingProgram finds the program, as it returns an empty
// string otherwise. The section items start disabled at every load.
void frmTitle1::MenusByMode()
{
    MenuItem("mnuSettFrame")->Visible(gbWordMode);
    MenuItem("mnuViewPanel")->Visible(gbExcelMode);
    MenuItem("mnuDocu")->Visible(gbExcelMode);
    MenuItem("mnuShip")->Visible(gbKordevinExists && gbExcelMode);
    MenuItem("mnuEco")->Visible(!SiblingProgram(QStringLiteral("eco")).isEmpty());
    MenuItem("mnuRegistrar")->Visible(!SiblingProgram(QStringLiteral("Registrar")).isEmpty());
    // The separator goes together with the two print commands; left alone, it would stand directly
    // against mnuFileSepa2.
    for (const char* name : {"mnuFileSepa1", "mnuFilePreview", "mnuFilePrint"})
        MenuItem(QLatin1String(name))->Visible(gbExcelMode);
    MenuItem("mnuViewWtop")->Visible(!gbFromSpecForm);
    for (const char* name : SectionMenuItems)
        MenuItem(QLatin1String(name))->Enabled(false);
}

// The settings and help buttons are not touched, so they remain in every mode. In a non-Excel mode
// entered from the specification window they are the only ones left.
void frmTitle1::ToolbarByMode()
{
    forms::ToolButton* sect = tbSp->Buttons(QStringLiteral("sect"));
    for (const char* key : SectionButtonMenus)
        sect->ButtonMenus(QLatin1String(key))->Enabled(false);
    for (const char* key : {"new", "delete", "print", "preview", "sepa2", "rollback", "forprint", "forview", "sepa3",
                            "sect", "renumber"})
        tbSp->Buttons(QLatin1String(key))->Visible(gbExcelMode);
    tbSp->Buttons(QStringLiteral("sepa1"))->Visible(gbExcelMode && !gbFromSpecForm);
    // Hidden only when the editor comes from the specification window outside the Excel mode. The
    // matching menu item is stricter: MenusByMode hides it whenever gbFromSpecForm is set, so in
    // Excel the button can show without the item.
    tbSp->Buttons(QStringLiteral("wtop"))->Visible(!(gbFromSpecForm && !gbExcelMode));
    tbSp->Buttons(QStringLiteral("sepa4"))->Visible(!gbFromSpecForm);
}

// The AutoCAD mode shows these fields whatever opened the editor; the other CAD modes show them
// only when it was not the specification window.
void frmTitle1::DrawingOnlyFieldsVisible()
{
    const bool drawing = gbAutoCadMode || (!gbFromSpecForm && CadMode());
    for (const char* name : {"lblIzme2", "lblIzml2", "lblNdoc2", "lblDate2", "lblJob3", "txtTcon", "txtTcod",
                             "chkTcod", "txtMate", "lblLite2", "lblMass", "lblMass2", "txtMass", "lblScal",
                             "lblScal2", "txtScal"})
        Control<forms::ControlBase>(QLatin1String(name))->Visible(drawing);
}

// The settings are texts, and only "1" ticks a box; an empty text or "0" clears it.
void frmTitle1::DateBoxesFromSettings()
{
    const struct {
        const char* box;
        const QString& setting;
    } boxes[] = {{"chkIzmd", gsRenewIzmeDate}, {"chkDesd", gsRenewDesiDate}, {"chkChed", gsRenewChecDate},
                 {"chkTcod", gsRenewTconDate}, {"chkAddd", gsRenewAddfDate}, {"chkNcod", gsRenewNconDate},
                 {"chkAppd", gsRenewApprDate}};
    for (const auto& b : boxes)
        Control<forms::CheckBox>(QLatin1String(b.box))->Value(b.setting == QLatin1String("1") ? 1 : 0);
}

// A marker shows only for a row whose parameter name is filled in, and only in a CAD mode not
// entered from the specification window.
void frmTitle1::MarkersVisible()
{
    const bool shown = CadMode() && !gbFromSpecForm;
    for (int row = 0; row < kAttrToModelRows; ++row)
        picToParam(row)->Visible(shown && !gtArrAttrToModel(kAttrToModelParam, row).isEmpty());
}

// Starts from the fallback, text shown and logo hidden, and swaps the two only after the picture
// has loaded. Each early return therefore leaves the organisation's text in view, and the two are
// not shown together.
void frmTitle1::LogoAddOrDelete()
{
    forms::TextBoxBase* txtFirm = Field("txtFirm");
    auto* imgLogo = Control<forms::PictureBox>("imgLogo");
    txtFirm->Visible(true);
    imgLogo->Visible(false);
    if (!gbLogoAdd || !IsPictureFile(gsLogoPath))
        return;
    // A picture file that cannot be read leaves the organisation field shown.
    if (!imgLogo->LoadPicture(gsLogoPath))
        return;
    txtFirm->Visible(false);
    imgLogo->Visible(true);
}

// Applies the account and customer field settings to the controls. cmdAddFields_Click calls it
// before opening the extended view and then reads the visibility of txtIndu to choose the height.
void frmTitle1::AccoCustFieldsVisible()
{
    const char* const account[] = {"lblInpo", "txtInpo", "lblInpd", "txtInpd", "lblInvz",
                                   "txtInvz", "lblIndu", "txtIndu", "lblIndd", "txtIndd"};
    for (const char* name : account)
        Control<forms::ControlBase>(QLatin1String(name))->Visible(gbAccountFields);
    // txtSpra follows its own rule: shown in any CAD mode, in Excel with the account fields, and
    // in Word by its separate setting gbSpraField.
    const bool spra = CadMode() || (gbExcelMode && gbAccountFields) || (gbWordMode && gbSpraField);
    Control<forms::ControlBase>("lblSpra")->Visible(spra);
    Field("txtSpra")->Visible(spra);
    if (!gbAccountFields) {
        for (const char* name : {"txtInpo", "txtInpd", "txtInvz", "txtIndu", "txtIndd", "txtSpra"})
            Field(QLatin1String(name))->Text(QString());
    }
    // A customer field that is switched off is emptied as well as hidden, so no text stays where
    // the user cannot see it.
    for (const char* name : {"txtAlit", "txtAdoc", "txtIcus"}) {
        forms::TextBoxBase* field = Field(QLatin1String(name));
        field->Visible(gbCustomFields);
        if (!gbCustomFields)
            field->Text(QString());
    }
}

bool frmTitle1::MatesVisible() const { return Control<forms::ControlBase>("icMates")->Visible(); }

// Passes this window to the free function of the same name. The leading :: is required: without it
// the name would resolve to this member, which takes no window argument.
void frmTitle1::MatesComboFill(basic::StrArray2& arrMates, basic::StrArray2& arrMatesByDensity, const QString& sMate,
                               bool bDensityFirst)
{
    ::MatesComboFill(*this, arrMates, arrMatesByDensity, sMate, bDensityFirst);
}

// Fills from the editor's own CATIA arrays, the materials and their densities, without putting
// density first.
void frmTitle1::FillingPartMates(QString& sMateAI) { MatesComboFill(sArrMateCA, sArrDensCA, sMateAI, false); }

// The conversion keeps all 32 bits of a colour that arrives negative: -2147483640 becomes
// 0x80000008.
void frmTitle1::MassForeColor(qint32 color) { Field("txtMass")->ForeColor(quint32(color)); }

// Sets the frame's height, then fits the window to it. The button's caption set here is what
// cmdAddFields_Click later reads as the current view. A value other than 1, 2 or 3 changes neither
// frame nor captions and only repeats the fitting.
void frmTitle1::ViewOfForm(int ViewAs)
{
    auto* fraTitle1 = Control<forms::ControlBase>("fraTitle1");
    auto* fraCmd = Control<forms::ControlBase>("fraCmd");
    auto* cmdAddFields = Control<forms::CommandButton>("cmdAddFields");
    forms::Menu* mnuViewFields = MenuItem("mnuViewFields");
    if (ViewAs == 1 || ViewAs == 2) {
        fraTitle1->Height(ViewAs == 1 ? 5420 : 5300);
        cmdAddFields->Caption(QStringLiteral("<<"));
        cmdAddFields->ToolTipText(QStringLiteral("Скрыть дополнительные графы"));
        mnuViewFields->Checked(true);
    } else if (ViewAs == 3) {
        fraTitle1->Height(3850);
        cmdAddFields->Caption(QStringLiteral(">>"));
        cmdAddFields->ToolTipText(QStringLiteral("Отобразить дополнительные графы"));
        mnuViewFields->Checked(false);
    }
    // The command frame follows directly below the fields, and the window's height is derived from
    // it. With fraTitle1 at 100, fraCmd 500 high and a status bar of 315, the compact view puts
    // fraCmd at 100 + 3850 = 3950 and makes the window 315 + 900 + 3950 = 5165 high.
    fraCmd->Top(fraTitle1->Top() + fraTitle1->Height());
    Height(sbTitle1->Height() + 1.8 * fraCmd->Height() + fraCmd->Top());
}

// Toggles by the button's caption, so the literal ">>" must match the one ViewOfForm sets. The
// field settings are applied only on opening: view 1 if the account fields show, 2 if they do not,
// and 3 on closing.
void frmTitle1::cmdAddFields_Click()
{
    int view = 3;
    if (Control<forms::CommandButton>("cmdAddFields")->Caption() == QLatin1String(">>")) {
        AccoCustFieldsVisible();
        view = Field("txtIndu")->Visible() ? 1 : 2;
    }
    ViewOfForm(view);
}

// The menu item's check mark holds the state. It is flipped first, and the toolbar button and the
// window are then set from it, so the three agree even where the item itself is hidden.
void frmTitle1::mnuViewWTop_Click()
{
    forms::Menu* item = MenuItem("mnuViewWtop");
    item->Checked(!item->Checked());
    tbSp->Buttons(QStringLiteral("wtop"))->Value(item->Checked() ? forms::tbrPressed : forms::tbrUnpressed);
    FormTopmostSet(*this, item->Checked());
}

// Switches between the title view and the low control panel by comparing heights. The panel is
// exactly kPanelHeight high, so on the next call 1300 > 1300 is false and the title view returns.
void frmTitle1::mnuViewPanel_Click()
{
    forms::Menu* item = MenuItem("mnuViewPanel");
    if (Height() > kPanelHeight) {
        Move(Left() + 7052.5, Top(), 7052.5, kPanelHeight);
        item->Caption(QStringLiteral("Осн. надпись"));
        MenuItem("mnuViewFields")->Checked(false);
        sbTitle1->Visible(false);
    } else {
        // The height given here is provisional: ViewOfForm(3) sets it again from the frames, and
        // also restores the extra-fields button to its closed state.
        Move(Left() - 5425, Top(), 10850, 6080);
        item->Caption(QStringLiteral("Панель управления"));
        ViewOfForm(3);
        sbTitle1->Visible(true);
    }
    // The caption names the view the next click will bring, so "Осн. надпись" means the panel is
    // showing now. It is read after the switch above, and the literal must match the one set
    // there. The extra-fields and default-text commands are offered only in the title view.
    const bool titleView = item->Caption() != QStringLiteral("Осн. надпись");
    MenuItem("mnuViewFields")->Visible(titleView);
    MenuItem("mnuSettDefu")->Visible(titleView);
}
