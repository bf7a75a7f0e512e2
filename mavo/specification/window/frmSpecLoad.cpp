// The specification window as a whole: its making, its load and unload,
// the properties the dialogs use, the busy state and what other windows
// call into it.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/cad/catia/CommonMCADProgram.h"
#include "mavo/common/modComboSize.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/builder/GridFormA.h"
#include "mavo/specification/builder/GridFormB.h"
#include "mavo/specification/builder/frmSpecDuplicate.h"
#include "mavo/specification/builder/frmSpecRebuild.h"
#include "mavo/specification/engine/SpecMarkers.h"
#include "mavo/specification/engine/SpecToExcel.h"
#include "mavo/specification/window/SpecWindowPlace.h"
#include "platform/desktop/Guarded.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PdfViewer.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Toolbar.h"
#include "platform/fs/Files.h"
#include "platform/registry/Settings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {

// Twips.
constexpr double kDesignWidth = 16845;
constexpr double kDesignHeight = 10590;
constexpr double kStatusBarHeight = 315;


// The window's own work: what the window, its builder and its dictionaries
// do themselves; the commands by name go to the window's own ones.
class OwnWork final : public ISpecWork {
public:
    explicit OwnWork(frmSpec& window) : m_window(window) {}
    void LoadData(bool bOneVar) override { m_window.LoadData(bOneVar); }
    void FillingSpecAndOccu(bool& bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                            int lastIndex) override
    {
        ::FillingSpecAndOccu(m_window.st, m_window, bSort, sNaimForSel, bMove, bFillOccu, lastIndex);
    }
    void FillingOccu(const QString& sNaimForSel, int lastIndex) override
    {
        m_window.FillingOccu(sNaimForSel, lastIndex);
    }
    void DataEdit() override { m_window.DataEdit(); }
    void SpecGridsFormat() override
    {
        const auto* lvOccu = m_window.Control<forms::ListView>("lvOccu");
        ::SpecGridsFormat(m_window.Grids(), m_window.Control<forms::MultiLineTextBox>("txtNaim")->font(),
                          lvOccu->Top(), lvOccu->Height());
    }
    void ArrayFromDB() override { m_window.ArrayFromDB(); }
    void ShowPDF(const QString& ffn) override { ::ShowPDF(m_window.GridWindow().duplicate, ffn); }
    void ViewThumbnail(const QString& ffn, forms::PictureBox& picture) override
    {
        m_window.ViewThumbnail(ffn, picture);
    }
    int ItemsCheckedCount() override { return m_window.ItemsCheckedCount(); }
    bool SpecToExcel(const SpecArray& arr, int nFirstPageNumber, bool bForPrint, bool bForming) override
    {
        return m_window.SpecOutput(arr, nFirstPageNumber, bForPrint, bForming);
    }
    void Run(const QString& command) override
    {
        if (!m_window.RunOwnCommand(command))
            static_cast<void>(m_window.BuilderCommand(command));
    }

private:
    frmSpec& m_window;
};

QString SettingGet(const QString& key, const QString& defaultValue = QString())
{
    return registry::GetSetting(gsAppEXEName, gsSettingsSection, key, defaultValue);
}

// A setting the window stores for its next start; a refusal only loses it.
void SettingSave(const QString& key, const QString& value)
{
    static_cast<void>(registry::SaveSetting(gsAppEXEName, gsSettingsSection, key, value));
}

QSizeF ScreenTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    return {forms::PixelsToTwipsX(size.width()), forms::PixelsToTwipsY(size.height())};
}

// A menu lays its items out when it first opens (it is placed and sized
// then, which asks for the layout again). Until then nothing needs it; but
// a picture of the window made by rendering it sends every hidden child the
// resize it still waits for, and each of the window's menus would measure
// all its items for nothing.
void MenusLaidOutWhenOpened(QWidget& window)
{
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        if (!menu->testAttribute(Qt::WA_WState_Created))
            menu->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
}

// A failing step of the load's end is skipped; the next one runs.
template <class Step>
void Skippable(Step step)
{
    desktop::Guarded(desktop::OnError::Kept(), step);
}

} // namespace

frmSpec::frmSpec() : forms::Form(QStringLiteral("frmSpec"))
{
    m_ownWork = std::make_unique<OwnWork>(*this);
    Work = m_ownWork.get();
    gpUldaSpecWindow = this;
    forms::BuildMenus(*this, Menus());
    // Items are looked up by name at every use, a hundred times while the
    // window starts alone; a search of the window would visit every control.
    for (forms::Menu* item : findChildren<forms::Menu*>()) {
        if (!m_menuItems.contains(item->objectName()))
            m_menuItems.insert(item->objectName(), item);
    }
    Move(0, 0, kDesignWidth, kDesignHeight);
    BuildToolbar();
    m_controls = forms::BuildControls(*this, Controls());
    sbOccu = new forms::StatusBar(this, QStringLiteral("sbOccu"));
    sbOccu->setFixedHeight(forms::TwipsToPixelsY(kStatusBarHeight));
    sbOccu->AddPanel(QStringLiteral("rec"), QString(), 1500);
    sbOccu->AddPanel(QStringLiteral("state"));
    sbOccu->AddPanel(QStringLiteral("db"), QString(), 3000);
    sbOccu->AddPanel(QStringLiteral("lt"), QString(), 600);
    // The Stop button stands on the status bar's first panel: above it, or
    // a press would reach the bar.
    Control<forms::CommandButton>("cmdStop")->ZOrder(forms::vbBringToFront);

    ilOccu = new forms::ImageList(this, QStringLiteral("ilOccu"));
    auto* picDoub = Control<forms::PictureBox>("picDoub");
    XpdfViewer1 = new forms::PdfViewer(picDoub, QStringLiteral("XpdfViewer1"));
    XpdfViewer1->Move(0, 0, picDoub->Width(), 1740);
    for (int i = 0; i < 2; ++i)
        Control<forms::CommandButton>("cmdPage", i)->raise();
    Control<forms::TextBox>("txtNumPg")->raise();

    // Pictured buttons: the section row and the two views.
    for (const char* name : {"optSbor", "optDeta", "optStan", "optPrch", "optMate", "optOthe"})
        Control<forms::OptionButton>(QLatin1String(name))->Style(forms::vbButtonGraphical);
    for (int i = 0; i < 2; ++i)
        Control<forms::OptionButton>("optViewOccu", i)->Style(forms::vbButtonGraphical);
    Control<forms::CheckBox>("chkNaimToPnum")->Style(forms::vbButtonGraphical);

    // The splitter and the width markers.
    auto* picSplitter = Control<forms::PictureBox>("picSplitter");
    picSplitter->BackColor(0x808080);
    picSplitter->MousePointer(forms::vbSizeWE);
    for (int i = 0; i < 2; ++i) {
        auto* marker = Control<forms::PictureBox>("picLimit", i);
        marker->BackColor(0x808080);
        marker->ForeColor(0x808080);
        marker->MousePointer(forms::vbSizeWE);
    }
    Control<forms::TextBox>("txtVarSp")->ForeColor(0x808080);

    Timer1 = new forms::Timer(this, QStringLiteral("Timer1"));
    Timer1->Enabled(false);
    Timer1->Interval(200);
    Timer1->Tick = [this] { Timer1_Timer(); };
    Client()->setMouseTracking(true);
    HookControls();
    HookMenus();
    BuilderHook();
    HookOccuList();
    HookEditor();
    HookDictionaries();
    HookHandoffs();
    MenusLaidOutWhenOpened(*this);
}

frmSpec::~frmSpec()
{
    if (gpUldaSpecWindow == this)
        gpUldaSpecWindow = nullptr;
    if (gpSpecWindowOptions == this)
        gpSpecWindowOptions = nullptr;
}

forms::Menu* frmSpec::MenuItem(const QString& name) const
{
    if (forms::Menu* item = m_menuItems.value(name))
        return item;
    return const_cast<frmSpec*>(this)->findChild<forms::Menu*>(name);
}

void frmSpec::OwnCommand(const QString& name, std::function<void()> run) { m_ownCommands.insert(name, std::move(run)); }

bool frmSpec::RunOwnCommand(const QString& command)
{
    const auto found = m_ownCommands.constFind(command);
    if (found == m_ownCommands.constEnd())
        return false;
    (*found)();
    return true;
}

bool frmSpec::SiblingExists(const QString& name)
{
    return fs::NormalFileExists(PathCombine(gsAppPath, name));
}

void frmSpec::EnsureLoaded()
{
    if (!IsLoaded())
        Load();
}

// Properties.

basic::StrArray2 frmSpec::arrDoku() { return Loaded(st.arrDoku); }
void frmSpec::arrDoku(const basic::StrArray2& newArrDoku) { Loaded(st.arrDoku) = newArrDoku; }
basic::StrArray2 frmSpec::arrKomt() { return Loaded(st.arrKomt); }
void frmSpec::arrKomt(const basic::StrArray2& newArrKomt) { Loaded(st.arrKomt) = newArrKomt; }
QStringList frmSpec::arrNote() { return Loaded(st.arrNote); }
void frmSpec::arrNote(const QStringList& newarrNote) { Loaded(st.arrNote) = newarrNote; }
QString frmSpec::pj() { return Loaded(st.sPj); }
void frmSpec::PROJ(const QString& newPj) { Loaded(st.sPj) = newPj; }
QString frmSpec::dirPj() { return Loaded(st.sDirPj); }
void frmSpec::ProjDir(const QString& newDirPj) { Loaded(st.sDirPj) = newDirPj; }
void frmSpec::FormSectShow(bool newFormSectShow) { Loaded(st.bFormSectShow) = newFormSectShow; }

// What other windows call.

void frmSpec::Caption(const QString& sCaption)
{
    EnsureLoaded();
    forms::Form::Caption(sCaption);
}

void frmSpec::FillingSpecAndOccu(bool bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu, int lastIndex)
{
    EnsureLoaded();
    Work->FillingSpecAndOccu(bSort, sNaimForSel, bMove, bFillOccu, lastIndex);
}

int frmSpec::OccuCount() const { return Control<forms::ListView>("lvOccu")->Count(); }

QString frmSpec::SelectedOccuName() const
{
    const auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int selected = lvOccu->SelectedItem();
    return selected > 0 ? lvOccu->SubItem(selected, 2) : QString();
}

void frmSpec::ObozRecogShow(const QString& text, quint32 color)
{
    EnsureLoaded();
    IndicatorShow(*txtObozRecog, text, color);
}

void frmSpec::CodeViewShow(const QString& caption, const QString& toolTip)
{
    EnsureLoaded();
    auto* chkCodeView = Control<forms::CheckBox>("chkCodeView");
    chkCodeView->Caption(caption);
    chkCodeView->ToolTipText(toolTip);
}

void frmSpec::AttrToNaimShow(const QString& text)
{
    EnsureLoaded();
    Control<forms::CommandButton>("cmdAttrToNaim")->ToolTipText(text);
    MenuItem("mnuOccuAttrToNaim")->Caption(text);
}

void frmSpec::MarkWiringTab()
{
    forms::TabStrip* tsVars = Control<forms::TabStrip>(QStringLiteral("tsVars"));
    if (!tsVars || tsVars->SelectedItem() < 1)
        return;
    const int tab = tsVars->SelectedItem();
    if (tsVars->TabImage(tab).contains(QLatin1String("wire")))
        return;
    tsVars->TabImage(tab, QStringLiteral("headsborwire"));
    forms::DoEvents();
}

// The rebuild's view.

void frmSpec::LockWindowUpdate(bool locked) { desktop::LockWindowUpdate(locked ? hWnd() : 0); }
void frmSpec::FillGridA(const SpecArray& arrSpA)
{
    ::FillGridA(arrSpA, *Control<forms::FlexGrid>("fgSpec", 0), gsArrVar, st.bGridFill);
}

void frmSpec::FillGridB(const SpecArray& arrSpB)
{
    const SpecGrids grids = Grids();
    ::FillGridB(arrSpB, grids.fgSpecB, grids.fgSpecA, grids.picCode, gsArrVar, st.bGridFill);
}

SpecGrids frmSpec::Grids() const
{
    return {*Control<forms::FlexGrid>("fgSpec", 0), *Control<forms::FlexGrid>("fgSpec", 1),
            m_controls.Array<forms::PictureBox>(QStringLiteral("picHeadA")),
            m_controls.Array<forms::PictureBox>(QStringLiteral("picHeadB")),
            m_controls.Array<forms::PictureBox>(QStringLiteral("picCode"))};
}

// Load and unload.

void frmSpec::Form_Load()
{
    // Empty tables and lists.
    gsArrVar.ReDim(15, 0);
    st.arrDoku.ReDim(11, 0);
    st.arrKomt.ReDim(8, 0);
    st.arrNote = QStringList{QString()};
    st.mbLoad = true;

    st.sSpaces = QString(512, QLatin1Char(' '));
    st.sCaptionBuf = st.sSpaces;
    forms::Form::Caption(gsProductTitle + QStringLiteral(" Спецификация"));

    // The sibling programs, the pop-up menus, the tools menu.
    MenuItem("mnuEco")->Visible(SiblingExists(QStringLiteral("eco.exe")));
    MenuItem("mnuReg")->Visible(SiblingExists(QStringLiteral("Registrar.exe")));
    MenuItem("mnuData")->Visible(false);
    MenuItem("mnuDoub")->Visible(false);
    MenuItem("mnuMcad")->Caption(CadMenuCaption());
    MenusByCadMode(nullptr, MenuItem("mnuSyms"), MenuItem("mnuRen"), MenuItem("mnuFind"), MenuItem("mnuMisc"));
    MenuItem("mnuViewEditNames")->Visible(false);
    tbOccu->Buttons(QStringLiteral("dataedit"))->ButtonMenus(QStringLiteral("names"))->Visible(false);

    st.bFormSectShow = false;

    // The saved place.
    auto* fraOccu = Control<forms::Frame>("fraOccu");
    const QString sWindowPosition = SettingGet(QStringLiteral("WindowPosition"));
    st.nSpecLeft = SpecLeftFromSetting(SettingGet(QStringLiteral("SpecLeft")), fraOccu->Width());
    Control<forms::PictureBox>("picSplitter")->BackColor(ButtonFace);
    const QSizeF screen = ScreenTwips();
    const SpecWinRect place = SpecWinPlaceFromSetting(sWindowPosition, screen.width(), screen.height());
    Move(place.left, place.top, place.width, place.height);

    // The indicators and the autosort switch.
    ObozRecogShow(gbObozRecognition ? QStringLiteral("Распознавание обозначений — ВКЛЮЧЕНО")
                                    : QStringLiteral("Распознавание обозначений — ОТКЛЮЧЕНО"),
                  gbObozRecognition ? IndicatorOn : IndicatorOff);
    AutoSortShow();
    tbOccu->Buttons(QStringLiteral("autosort"))->Value(gbAutosorting ? forms::tbrPressed : forms::tbrUnpressed);
    MenuItem("mnuAsseAutoSort")->Checked(gbAutosorting);

    // The heading boxes over the name box.
    auto* txtNaim = Control<forms::MultiLineTextBox>("txtNaim");
    Control<forms::CheckBox>("chkHead")->Visible(false);
    for (int i = 0; i < 2; ++i) {
        auto* txtHead = Control<forms::MultiLineTextBox>("txtHead", i);
        txtHead->Visible(false);
        txtHead->Text(QString());
    }
    Control<forms::MultiLineTextBox>("txtHead", 0)
        ->Move(txtNaim->Left(), txtNaim->Top(), txtNaim->Width(), txtNaim->Height() / 2 + 50);
    Control<forms::MultiLineTextBox>("txtHead", 1)
        ->Move(txtNaim->Left(), txtNaim->Top() + txtNaim->Height() / 2 - 40, txtNaim->Width(),
               txtNaim->Height() / 2 + 40);
    txtNaim->Text(QString());

    // The Inventor-only controls.
    auto* chkNaimToPnum = Control<forms::CheckBox>("chkNaimToPnum");
    chkNaimToPnum->Visible(gbInventorMode);
    Control<forms::CommandButton>("cmdAttrToNaim")->Visible(gbInventorMode);
    MenuItem("mnuOccuAttrToNaim")->Visible(gbInventorMode);
    Control<forms::CommandButton>("cmdFileToNaim")->Visible(gbInventorMode);
    chkNaimToPnum->Value(gbOccurencesUpdate ? forms::vbChecked : forms::vbUnchecked);
    SettingSave(QStringLiteral("OccurencesUpdate"), gbOccurencesUpdate ? QStringLiteral("1") : QStringLiteral("0"));

    QString attrToNaim;
    if (gsAttrToNaim == QLatin1String("0"))
        attrToNaim = QStringLiteral("Part Number — в Наименование");
    else if (gsAttrToNaim == QLatin1String("1"))
        attrToNaim = QStringLiteral("Part Number + Description — в Наименование");
    else if (gsAttrToNaim == QLatin1String("2"))
        attrToNaim = QStringLiteral("Description — в Наименование");
    AttrToNaimShow(attrToNaim);

    // The move commands.
    for (int i = 0; i < 2; ++i)
        Control<forms::CommandButton>("cmdMove", i)->Enabled(!gbAutosorting);
    MenuItem("mnuOccuUp")->Enabled(Control<forms::CommandButton>("cmdMove", 0)->Enabled());
    MenuItem("mnuOccuDown")->Enabled(Control<forms::CommandButton>("cmdMove", 1)->Enabled());

    Control<forms::PictureBox>("picViewOccu")->BorderStyle(0);
    optViewOccu_Click(1);

    // The image lists.
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    lvOccu->SmallIcons(ilOccu);
    lvOccu->ColumnHeaderIcons(ilOccu);
    Control<forms::TabStrip>("tsVars")->ImageList(ilOccu);
    Control<forms::ImageCombo>("imcNaim")->ImageList(ilOccu);
    Control<forms::PictureBox>("picSp")->BorderStyle(0);

    // The code switch and the variant.
    auto* chkCodeView = Control<forms::CheckBox>("chkCodeView");
    chkCodeView->Value(gbViewCodes ? forms::vbChecked : forms::vbUnchecked);
    CodeViewShow(gsProjIndexName + QStringLiteral("ы исполнений"),
                 QStringLiteral("Показывать ") + gsProjIndexName + QStringLiteral("ы исполнений"));
    auto* lblVarSp = Control<forms::Label>("lblVarSp");
    if (gsVariantSpec == QLatin1String("0"))
        lblVarSp->Caption(QStringLiteral("Вариант А"));
    else if (gsVariantSpec == QLatin1String("1"))
        lblVarSp->Caption(QStringLiteral("Вариант Б"));

    // The width markers.
    WidgetMarkerControl limitNaim(Control<forms::PictureBox>("picLimit", 0)->Widget());
    WidgetMarkerControl limitPrim(Control<forms::PictureBox>("picLimit", 1)->Widget());
    WidgetMarkerControl boxNaim(txtNaim->Widget());
    WidgetMarkerControl boxPrim(Control<forms::MultiLineTextBox>("txtPrim")->Widget());
    WidgetMarkerControl letter(Control<forms::TextBox>("txtVarSp")->Widget());
    WidgetMarkerControl sign(Control<forms::PictureBox>("picVarSp")->Widget());
    MarkerPlaceBySetting(limitNaim, boxNaim, QStringLiteral("LimitForNaimSpec"));
    MarkerPlaceBySetting(limitPrim, boxPrim, QStringLiteral("LimitForPrimSpecA"), &letter);
    MarkerCenterBelow(limitPrim, sign);

    // The dictionary buttons in the apply buttons' places.
    const char* const dataButtons[] = {"cmdDataChange", "cmdDataAdd", "cmdDataDel"};
    for (int i = 0; i < 3; ++i) {
        const auto* apply = Control<forms::CommandButton>("cmdApply", i);
        Control<forms::CommandButton>(QLatin1String(dataButtons[i]))->Move(apply->Left(), apply->Top());
    }

    // The frame down to the status bar.
    fraOccu->Height(sbOccu->Top() - fraOccu->Top());
    lvOccu->Height(fraOccu->Height() - lvOccu->Top());

    // The splitter kept clear of the grids' caption.
    const double lblSpecWidth = Control<forms::Label>("lblSpec")->Width();
    if (st.nSpecLeft > fraOccu->Width() - lblSpecWidth - 5)
        st.nSpecLeft = fraOccu->Width() - lblSpecWidth - 120;
    ControlsSize(st.nSpecLeft);

    // Borders and the emptied read-only lines.
    for (const char* name : {"lblOccuMate", "lblOccuMass", "lblAsseMass"})
        Control<forms::Label>(QLatin1String(name))->BorderStyle(0);
    for (const char* name : {"txtOccuDraw", "txtTopSbor", "txtDoub", "txtFileName"})
        Control<forms::TextBoxBase>(QLatin1String(name))->BorderStyle(0);
    auto* txtPartNumber = Control<forms::TextBox>("txtPartNumber");
    txtPartNumber->Text(QString());
    txtPartNumber->ForeColor(ButtonText);
    Control<forms::TextBox>("txtStockNumber")->Text(QString());
    Control<forms::TextBox>("txtDescription")->Text(QString());
    fraOccu->BorderStyle(0);

    // From here a failing step is skipped.
    Skippable([this] { Work->DataEdit(); });
    Skippable([this] { Control<forms::CommandButton>("cmdStop")->Visible(false); });
    Skippable([this] {
        sbOccu->Panels(QStringLiteral("state"))
            ->Text(QStringLiteral("Начните работу с команды меню Файл > Загрузить... (Ctrl+L)"));
        forms::Panel* db = sbOccu->Panels(QStringLiteral("db"));
        db->Text(gsNaimDB);
        db->ToolTipText(gsFullFileNameDB);
    });
    Skippable([this] { Work->SpecGridsFormat(); });
    Skippable([this] { Work->ArrayFromDB(); });
    Skippable([this] {
        st.nColorSbor = 0x33CC66; // RGB(102, 204, 51)
        st.nColorDeta = 0x34F8F6; // RGB(246, 248, 52)
        st.nColorStan = 0xFF49C8; // RGB(200, 73, 255)
        st.nColorPrch = 0xFF9900; // RGB(0, 153, 255)
        st.nColorMate = 0x3399FF; // RGB(255, 153, 51)
        st.nColorOthe = 0x693705; // RGB(5, 55, 105)
    });
    Skippable([this] {
        XpdfViewer1->Zoom(forms::PdfViewer::zoomFitPage);
        XpdfViewer1->Picture(Control<forms::PictureBox>("Picture1")->Picture());
        Work->ShowPDF(QString());
    });
    Skippable([this, lvOccu] {
        if (gbProEMode && lvOccu->ColumnCount() >= 4)
            lvOccu->ColumnHeaderText(3, QStringLiteral("Имя в дереве"));
    });

    st.mbLoad = false;
    gpSpecWindowOptions = this;
}

void frmSpec::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    if (!m_busy)
        return;
    // The program's end outweighs a close of this window alone.
    if (!m_closeMode || UnloadMode == forms::vbAppTaskManager)
        m_closeMode = UnloadMode;
    gbStop = true;
    Cancel = 1;
}

void frmSpec::Form_Unload(int& /*Cancel*/)
{
    SpecWinState state = SpecWinState::Normal;
    if (isMinimized())
        state = SpecWinState::Minimized;
    else if (isMaximized())
        state = SpecWinState::Maximized;
    const QSizeF screen = ScreenTwips();
    const SpecWinPlaceTexts texts =
        SpecWinPlaceToSettings(state, {Left(), Top(), Width(), Height()},
                               Control<forms::PictureBox>("picSplitter")->Left(), screen.width(), screen.height());
    SettingSave(QStringLiteral("WindowPosition"), texts.windowPosition);
    SettingSave(QStringLiteral("SpecLeft"), texts.specLeft);
    if (forms::Form* frmLoad = forms::Form::FindForm(QStringLiteral("frmLoad")))
        frmLoad->Unload();
    if (gpSpecWindowOptions == this)
        gpSpecWindowOptions = nullptr;
}

bool frmSpec::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Client() && e->type() == QEvent::MouseMove && MousePointer() != st.nMousePointer)
        MousePointer(st.nMousePointer);
    return forms::Form::eventFilter(watched, e);
}

void frmSpec::Timer1_Timer()
{
    ImageComboDropHeight(*this, *Control<forms::ImageCombo>("imcNaim"));
    Timer1->Enabled(false);
}

void frmSpec::ControlsEnabled(bool bEnabled)
{
    for (const char* name : {"mnuFile", "mnuView", "mnuFileExec", "mnuAsse", "mnuOccu", "mnuDocu", "mnuTitle",
                             "mnuSect", "mnuSett", "mnuReg", "mnuEco"})
        MenuItem(QLatin1String(name))->Enabled(bEnabled);
    for (const char* name : {"txtNaim", "txtPrim", "imcNaim", "fraOccu"})
        Control<forms::ControlBase>(QLatin1String(name))->Enabled(bEnabled);
    for (int i = 0; i < 2; ++i) {
        Control<forms::ControlBase>("txtHead", i)->Enabled(bEnabled);
        Control<forms::ControlBase>("picLimit", i)->Enabled(bEnabled);
    }
    tbOccu->Enabled(bEnabled);
    forms::Panel* rec = sbOccu->Panels(QStringLiteral("rec"));
    if (bEnabled) {
        if (!rec->Text().isEmpty())
            rec->Picture(ilOccu->Picture(QStringLiteral("rec")).pixmap(16, 16));
        return;
    }
    for (const char* name : {"optSbor", "optDeta", "optStan", "optPrch", "optMate"})
        Control<forms::OptionButton>(QLatin1String(name))->Value(false);
    auto* cboForWiring = Control<forms::ComboBox>("cboForWiring");
    cboForWiring->Clear();
    cboForWiring->BackColor(ButtonFace);
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    if (lvOccu->Count() > 0) {
        if (const int selected = lvOccu->SelectedItem(); selected > 0)
            lvOccu->ItemSelected(selected, false);
        lvOccu->BackColor(0xFFFFFF);
    }
    for (const char* name : {"txtNaim", "txtPrim", "txtPartNumber", "txtStockNumber", "txtDescription", "txtFileName"})
        Control<forms::TextBoxBase>(QLatin1String(name))->Text(QString());
    for (int i = 0; i < 2; ++i)
        Control<forms::TextBoxBase>("txtHead", i)->Text(QString());
    Control<forms::TextBox>("txtPartNumber")->ForeColor(ButtonText);
    rec->Picture(QPixmap());
    rec->Text(QString());
    sbOccu->Panels(QStringLiteral("state"))->Text(QString());
}
