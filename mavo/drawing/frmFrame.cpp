#include "mavo/drawing/frmFrame.h"

#include "mavo/cad/catia/CommonMCADProgram.h"
#include "mavo/cad/catia/clsMavo.h"
#include "mavo/drawing/IFrameDrawing.h"
#include "mavo/common/frmAbout.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Like.h"
#include "platform/desktop/BusyCursor.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "quorvanet/IclsAttDoc.h"

#include <QMouseEvent>
#include <QScopeGuard>

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kStatusBarHeight = 315; // twips
const QString kTemplateFile = QStringLiteral("PAMKA.CATDrawing");
const QString kInventorTemplateFile = QStringLiteral("PAMKA.idw");

constexpr forms::MenuSpec FrameMenus[] = {
    {"mnuFile", "&Файл", "", ""},
    {"mnuFileLoad", "&Загрузить", "mnuFile", "Ctrl+L"},
    {"mnuFileSepa", "-", "mnuFile", ""},
    {"mnuFileExit", "В&ыход", "mnuFile", ""},
    {"mnuSett", "Н&астройка", "", ""},
    {"mnuSettOpt", "&Параметры...", "mnuSett", "Ctrl+O"},
    {"mnuHelp", "&?", "", ""},
    {"mnuHelpManual", "&Руководство пользователя", "mnuHelp", "Ctrl+G"},
    {"mnuHelpSepa", "-", "mnuHelp", ""},
    {"mnuHelpAbout", "О &программе...", "mnuHelp", "Ctrl+A"},
    {"mnuMCAD", "&MCAD", "", ""},
    {"mnuSpec", "&Специф.          ", "mnuMCAD", "Ctrl+S"},
    {"mnuTitle", "&ОН", "mnuMCAD", "Ctrl+M"},
    {"mnuTT", "&ТТ", "mnuMCAD", "Ctrl+T"},
    {"mnuSyms", "С&имволы", "mnuMCAD", "Ctrl+Y"},
    {"mnuRen", "&Надписи", "mnuMCAD", "Ctrl+Q"},
    {"mnuFind", "&Поиск", "mnuMCAD", "Ctrl+F"},
    {"mnuMisc", "Р&азное", "mnuMCAD", "Ctrl+J"},
};

// Points of a pointer position in pixels.
double PointsX(double pixels) { return pixels * forms::TwipsPerPixelX / kTwipsPerPoint; }
double PointsY(double pixels) { return pixels * forms::TwipsPerPixelY / kTwipsPerPoint; }

} // namespace

frmFrame::frmFrame() : forms::Form(QStringLiteral("frmFrame"))
{
    BorderStyle(forms::vbFixedSingle);
    MinButton(false);
    MaxButton(false);
    StartUpPosition(forms::vbStartUpScreen);
    BuildMenus();
    Move(0, 0, 4455, 6135); // twips, the design size
    const forms::BuiltControls built = forms::BuildControls(*this, Controls());
    lblOrient = built.Get<forms::Label>("lblOrient");
    lblPre = built.Get<forms::Label>("lblPre");
    lblTitle = built.Get<forms::Label>("lblTitle");
    lblFormat = built.Get<forms::Label>("lblFormat");
    cmdDel = built.Get<forms::CommandButton>("cmdDel");
    cmdAdd = built.Get<forms::CommandButton>("cmdAdd");
    cmdInsert = built.Get<forms::CommandButton>("cmdInsert");
    cmdExit = built.Get<forms::CommandButton>("cmdExit");
    cboDel = built.Get<forms::ComboBox>("cboDel");
    cboAdd = built.Get<forms::ComboBox>("cboAdd");
    cboInsert = built.Get<forms::ComboBox>("cboInsert");
    fraSepa = built.Get<forms::Frame>("fraSepa");
    sbStatus = new forms::StatusBar(this, QStringLiteral("sbStatus"));
    sbStatus->setFixedHeight(forms::TwipsToPixelsY(kStatusBarHeight));
    sbStatus->AddPanel();

    // The preview and the marker are tool-tip coloured; the outline is
    // drawn over them without a background and lets the pointer through to
    // whatever lies below it.
    const QColor tip = palette().color(QPalette::ToolTipBase);
    for (forms::Label* label : {lblOrient, lblTitle}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, tip);
        colours.setColor(QPalette::WindowText, palette().color(QPalette::ToolTipText));
        label->setPalette(colours);
        label->setAutoFillBackground(true);
    }
    lblPre->setAttribute(Qt::WA_TransparentForMouseEvents);
    Client()->setMouseTracking(true);
    Client()->installEventFilter(this);
    lblOrient->installEventFilter(this);

    lblTitle->Click = [this] { lblTitle_Click(); };
    cmdDel->Click = [this] { cmdDel_Click(); };
    cmdAdd->Click = [this] { cmdAdd_Click(); };
    cmdInsert->Click = [this] { cmdInsert_Click(); };
    cmdExit->Click = [this] { Unload(); };
    MenuItem("mnuFileLoad")->Click = [this] { mnuFileLoad_Click(); };
    MenuItem("mnuFileExit")->Click = [this] { Unload(); };
    MenuItem("mnuSettOpt")->Click = [this] {
        if (OptionsShow)
            OptionsShow(*this);
    };
    MenuItem("mnuHelpManual")->Click = [] { OpenUserManual(); };
    MenuItem("mnuHelpAbout")->Click = [this] { frmAbout::Default().Show(forms::vbModal, this); };
    MenuItem("mnuSpec")->Click = [this] { ToolSwitch(*this, QStringLiteral("frmSpec")); };
    MenuItem("mnuTitle")->Click = [this] {
        if (TitleEditor)
            FormSwitch(this, TitleEditor());
    };
    MenuItem("mnuTT")->Click = [this] {
        if (TTEditor)
            FormSwitch(this, TTEditor());
    };
}

void frmFrame::BuildMenus()
{
    forms::BuildMenus(*this, FrameMenus);
}

forms::Menu* frmFrame::MenuItem(const QString& name) const
{
    return const_cast<frmFrame*>(this)->findChild<forms::Menu*>(name);
}

void frmFrame::Form_Load()
{
    Caption(gsProductTitle + QStringLiteral(" Вставка рамки"));
    MenuItem("mnuMCAD")->Caption(CadMenuCaption());
    MenusByCadMode(MenuItem("mnuSpec"), MenuItem("mnuSyms"), MenuItem("mnuRen"), MenuItem("mnuFind"),
                   MenuItem("mnuMisc"));
    // The modes whose adapters have sheets to add and delete.
    cmdDel->Visible(CadMode());
    cmdAdd->Visible(CadMode());
    // Only the Pro/ENGINEER adapter puts an added sheet where the user says.
    cboAdd->Enabled(gbProEMode);
}

void frmFrame::Form_Activate()
{
    if (!isVisible())
        return;
    gbDialogClosed = false;
    qint32 n = 0;
    QString sSheetSize, sOrientation;
    forms::Panel* pnStatus = sbStatus->Panels(1);
    if (gbAutoCadMode) {
        cmdDel->Visible(false);
        cmdAdd->Visible(false);
    } else if (gbInventorMode && InventorDrawing) {
        static_cast<void>(InventorDrawing->TitleBlockIsExist(gsTitBlkName, sSheetSize, sOrientation, n, pnStatus));
    } else if (gbCatiaMode && goMavo) {
        static_cast<void>(goMavo->TitleBlockIsExist(gsTitBlkName, sSheetSize, sOrientation, n, pnStatus));
    }

    QString sFormat = QStringLiteral("A3"), sOrient = QStringLiteral("h"), sForm = QStringLiteral("1");
    if (basic::Like(gsTitBlkName, QStringLiteral("ESKD_A[0-4]x[2-9][vVhH][12]"))
        || basic::Like(gsTitBlkName, QStringLiteral("ESKD_A[0-4][vVhH][12]"))
        || basic::Like(gsTitBlkName, QStringLiteral("ESKD_A5[vV][12]"))) {
        gsTitBlkName = gsTitBlkName.mid(gsTitBlkName.indexOf(QLatin1Char('_')) + 1);
        const qsizetype L = gsTitBlkName.size();
        sForm = gsTitBlkName.right(1);
        sOrient = gsTitBlkName.mid(L - 2, 1).toLower();
        sFormat = gsTitBlkName.left(L - 2);
    }
    sFrameFormat = sFormat;
    sFrameOrient = sOrient;
    sFrameForm = sForm;
    Result(lblOrient, sFormat, sOrient, sForm);
    Result(lblPre, sFormat, sOrient, sForm);

    SheetComboFill(cboInsert, n, 0);
    SheetComboFill(cboAdd, n, 0);
    SheetComboFill(cboDel, n, 0);
}

void frmFrame::SheetComboFill(forms::ComboBox* cbo, qint32 n, int item)
{
    cbo->Clear();
    for (const char* text : {"Текущий", "Первый", "Последний"})
        cbo->AddItem(QString::fromUtf8(text));
    for (qint32 i = 1; i <= n; ++i)
        cbo->AddItem(QString::number(i));
    if (cbo->Name() != QLatin1String("cboAdd")) {
        cbo->ListIndex(item);
        return;
    }
    cbo->AddItem(QString::number(n < 1 ? 1 : n + 1));
    if (gbInventorMode || gbCatiaMode)
        cbo->ListIndex(2);
}

// A close asked while a command writes to the drawing (from the event pump
// of its status texts) waits until the writing is over: the writer holds the
// window's status bar to its end.
void frmFrame::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    mClose.Defer(Cancel, UnloadMode);
}

void frmFrame::cmdDel_Click()
{
    mClose.Run([&] {
        const int nIndex = cboDel->ListIndex();
        // Of the adapters that delete sheets the CATIA and the Inventor ones are built.
        const bool inventor = gbInventorMode && InventorDrawing;
        if (!inventor && (!gbCatiaMode || !goMavo))
            return;
        QString ffnDrawDoc;
        qint32 n = 0, nCurrentSheet = 0;
        if (inventor) {
            qint32 appVer = 0;
            if (!InventorDrawing->IsDrawDoc(ffnDrawDoc, appVer, n, nCurrentSheet))
                return;
        } else if (!goMavo->IsDrawDoc(ffnDrawDoc, n, nCurrentSheet)) {
            return;
        }
        const QString title = gsProductTitle;
        if (n == 1) {
            desktop::MsgBox(QStringLiteral("Единственный лист не может быть удален"), desktop::vbExclamation, title);
            return;
        }
        if (desktop::MsgBox(QStringLiteral("Вы действительно хотите удалить выбранный лист?"),
                            desktop::vbExclamation | desktop::vbYesNo)
            == desktop::vbNo)
            return;
        FormTopmostSet(*this, true);
        forms::Panel* pnStatus = sbStatus->Panels(1);
        pnStatus->Text(QStringLiteral("Удаление листа..."));
        const auto restore = qScopeGuard([&] {
            Form_Activate();
            pnStatus->Text(QString());
            FormTopmostSet(*this, false);
            setFocus();
        });
        const desktop::BusyCursor busy;
        forms::DoEvents();
        if (!(inventor ? InventorDrawing->FR_SheetIsDelete(nIndex) : goMavo->FR_SheetIsDelete(nIndex)))
            desktop::MsgBox(QStringLiteral("Не могу удалить выбранный лист"), desktop::vbExclamation, title);
    });
}

void frmFrame::cmdAdd_Click()
{
    mClose.Run([&] {
        std::optional<desktop::BusyCursor> busy(std::in_place);
        forms::DoEvents();
        FormTopmostSet(*this, true);
        const auto restore = qScopeGuard([&] {
            FormTopmostSet(*this, false);
            Form_Activate();
            busy.reset();
            setFocus();
        });
        sFrameName = TitleBlockNameFromForm();
        const int nIndex = cboAdd->ListIndex();
        const QString ffnLogo = gbLogoAdd ? gsLogoPath : QString();
        if (gbInventorMode && InventorDrawing && goAttDoc) {
            const QString ffnPAMKA = AppFileGet(kInventorTemplateFile);
            if (!ffnPAMKA.isEmpty())
                InventorDrawing->TitleBlockInsert(*goAttDoc, ffnPAMKA, sFrameName, nIndex, true, ffnLogo, sbStatus->Panels(1));
        } else if (gbCatiaMode && goMavo && goAttDoc) {
            const QString ffnPAMKA = AppFileGet(kTemplateFile);
            if (!ffnPAMKA.isEmpty())
                goMavo->TitleBlockInsert(*goAttDoc, ffnPAMKA, sFrameName, nIndex, true, ffnLogo, sbStatus->Panels(1));
        }
    });
}

void frmFrame::cmdInsert_Click()
{
    mClose.Run([&] {
        FormTopmostSet(*this, true);
        std::optional<desktop::BusyCursor> busy(std::in_place);
        forms::DoEvents();
        const auto restore = qScopeGuard([&] {
            FormTopmostSet(*this, false);
            busy.reset();
            Form_Activate();
            setFocus();
        });
        sFrameName = TitleBlockNameFromForm();
        const int nIndex = cboInsert->ListIndex();
        const QString ffnLogo = gbLogoAdd ? gsLogoPath : QString();
        if (gbInventorMode && InventorDrawing && goAttDoc) {
            if (!InventorDrawing->IsDrawDoc())
                static_cast<void>(InventorDrawing->AddDrawDoc());
            const QString ffnPAMKA = AppFileGet(kInventorTemplateFile);
            if (!ffnPAMKA.isEmpty())
                InventorDrawing->TitleBlockInsert(*goAttDoc, ffnPAMKA, sFrameName, nIndex, false, ffnLogo, sbStatus->Panels(1));
        } else if (gbCatiaMode && goMavo && goAttDoc) {
            QString ffnDrawDoc;
            qint32 n = 0, nCurrentSheet = 0;
            if (!goMavo->IsDrawDoc(ffnDrawDoc, n, nCurrentSheet))
                static_cast<void>(goMavo->AddDrawDoc());
            const QString ffnPAMKA = AppFileGet(kTemplateFile);
            if (!ffnPAMKA.isEmpty())
                goMavo->TitleBlockInsert(*goAttDoc, ffnPAMKA, sFrameName, nIndex, false, ffnLogo, sbStatus->Panels(1));
        }
    });
}

void frmFrame::mnuFileLoad_Click()
{
    if (goAttDoc)
        goAttDoc->Clear();
    Form_Load();
    Form_Activate();
}

void frmFrame::Form_Resize() { Layout(); }

void frmFrame::Layout()
{
    const double W = Width() / kTwipsPerPoint;
    const double H = Height() / kTwipsPerPoint;
    const auto place = [](forms::ControlBase* c, double left, double top) {
        c->Move(left * kTwipsPerPoint, top * kTwipsPerPoint);
    };
    const auto width = [](const forms::ControlBase* c) { return c->Width() / kTwipsPerPoint; };
    const auto height = [](const forms::ControlBase* c) { return c->Height() / kTwipsPerPoint; };
    for (forms::Label* label : {lblOrient, lblPre, lblTitle})
        place(label, W - width(label) - 10, H - height(label) - 115);
    place(lblFormat, W - width(lblFormat) - 10, H - height(lblFormat) - 102);

    // The buttons touch, right to left; each selector lies under its button.
    const double top = H - height(cmdExit) - 72;
    double left = W - width(cmdExit) - 10;
    place(cmdExit, left, top);
    const std::pair<forms::CommandButton*, forms::ComboBox*> columns[] = {
        {cmdInsert, cboInsert}, {cmdAdd, cboAdd}, {cmdDel, cboDel}};
    for (const auto& [button, selector] : columns) {
        left -= width(cmdExit);
        place(button, left, top);
        place(selector, left, top + height(button));
    }
    fraSepa->Move(0, (H - 100) * kTwipsPerPoint, W * kTwipsPerPoint);
}

bool frmFrame::eventFilter(QObject* watched, QEvent* e)
{
    const bool move = e->type() == QEvent::MouseMove;
    const bool up = e->type() == QEvent::MouseButtonRelease;
    const bool down = e->type() == QEvent::MouseButtonPress;
    if (!move && !up && !down)
        return forms::Form::eventFilter(watched, e);
    const QPointF at = static_cast<QMouseEvent*>(e)->position();
    if (watched == lblOrient) {
        if (move)
            forms::Guard(QStringLiteral("lblOrient_MouseMove"), [&] {
                lblOrient_MouseMove(forms::PixelsToTwipsX(int(at.x())), forms::PixelsToTwipsY(int(at.y())));
            });
        else if (up)
            forms::Guard(QStringLiteral("lblOrient_MouseUp"), [&] {
                lblOrient_MouseUp(forms::PixelsToTwipsX(int(at.x())), forms::PixelsToTwipsY(int(at.y())));
            });
        return true;
    }
    if (watched == Client()) {
        if (move)
            forms::Guard(QStringLiteral("Form_MouseMove"), [&] { Form_MouseMove(PointsX(at.x()), PointsY(at.y())); });
        else if (up)
            forms::Guard(QStringLiteral("Form_MouseUp"), [&] { Form_MouseUp(PointsX(at.x()), PointsY(at.y())); });
        return true;
    }
    return forms::Form::eventFilter(watched, e);
}
