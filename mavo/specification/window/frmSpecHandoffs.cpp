// The hand-offs of the specification window: the executions loader, the
// Execute options, the sections dialog, the specification's own title block,
// the options dialog and the About box (each with always-on-top lifted while
// it is open), the sibling programs, item numbers on the assembly drawing,
// and the model or drawing a preview picture stands for.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/cad/catia/clsMavo.h"
#include "mavo/common/frmAbout.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/options/frmOptions.h"
#include "mavo/specification/ISpecCad.h"
#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/dialogs/frmExec.h"
#include "mavo/specification/dialogs/frmLoad.h"
#include "mavo/specification/dialogs/frmSect.h"
#include "mavo/specification/dialogs/frmSectTextBoxKeyUp.h"
#include "mavo/specification/engine/SpecMarkers.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/NaimForList.h"
#include "mavo/titleblock/frmTitle1.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Programs.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Events.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/fs/Files.h"
#include "quorvanet/IclsAttDoc.h"

#include <QFileInfo>

#include <exception>

namespace {

// The kinds of file a preview picture may open with the desktop's own
// program: models, drawings and PDF documents, never a program or a script.
const QStringList kPreviewTypes = {"iam", "ipt", "idw", "dwg", "pdf", "catpart", "catproduct", "catdrawing",
                                   "asm", "prt", "drw"};

// Lifts always-on-top for its lifetime when it is on, through the window's
// own switch, and puts it back on every way out.
class TopmostLifted {
public:
    explicit TopmostLifted(frmSpec& w) : m_w(w), m_on(w.MenuItem(QStringLiteral("mnuViewWtop"))->Checked())
    {
        if (m_on)
            m_w.mnuViewWTop_Click();
    }
    ~TopmostLifted()
    {
        if (m_on)
            m_w.mnuViewWTop_Click();
    }
    TopmostLifted(const TopmostLifted&) = delete;
    TopmostLifted& operator=(const TopmostLifted&) = delete;

private:
    frmSpec& m_w;
    bool m_on;
};

} // namespace

bool PreviewFileOpenable(const QString& ffn)
{
    const QFileInfo file(ffn);
    // The kind goes by the extension alone: the execute bits say nothing on
    // the shared folders where projects live, which mark every file so.
    return !ffn.isEmpty() && file.isFile() && !file.isSymLink()
        && kPreviewTypes.contains(file.suffix(), Qt::CaseInsensitive);
}

void frmSpec::HookHandoffs()
{
    DialogShow = [this](forms::Form& dialog) { dialog.Show(forms::vbModal, this); };
    SectionsDialog = [](ISpecForm& window) { frmSect::ShowFromSpecForm(window, gsSectName); };
    SectionsNoteColumnLayout = [] {
        if (frmSect* dialog = frmSect::Existing())
            dialog->NoteColumnLayout();
    };
    TextBoxKeyUp = [this](forms::TextBoxBase& oTextBox, const QString& sInitialText, int KeyCode, int Shift,
                          const QString& sOboz) {
        static_cast<void>(::TextBoxKeyUp(oTextBox, sInitialText, KeyCode, Shift, &SpecForm(), sOboz));
    };
    OwnCommand(QStringLiteral("mnuFileLoad_Click"), [this] { mnuFileLoad_Click(); });
    OwnCommand(QStringLiteral("mnuFileExec_Click"), [this] { ExecOptionsShow(); });
    OwnCommand(QStringLiteral("mnuSectDoku_Click"), [this] { SectionsShow(QStringLiteral("Документация")); });
    OwnCommand(QStringLiteral("mnuSectKomt_Click"), [this] { SectionsShow(QStringLiteral("Комплекты")); });
    OwnCommand(QStringLiteral("mnuSectNote_Click"), [this] { SectionsShow(QStringLiteral("Примечание")); });
    OwnCommand(QStringLiteral("mnuTitle_Click"), [this] { TitleBlockEdit(); });
    OwnCommand(QStringLiteral("mnuSettOpt_Click"), [this] { mnuSettOpt_Click(); });
    OwnCommand(QStringLiteral("mnuReg_Click"), [this] {
        SiblingStart(QStringLiteral("Registrar.exe"), QStringLiteral("Регистратор не доступен"));
    });
    OwnCommand(QStringLiteral("mnuEco_Click"), [this] {
        SiblingStart(QStringLiteral("eco.exe"), QStringLiteral("Генератор извещений не доступен"));
    });
    OwnCommand(QStringLiteral("cmdAddItem_Click"), [this] { cmdAddItem_Click(); });
    OwnCommand(QStringLiteral("mnuHelpAbout_Click"), [this] {
        TopmostLifted lifted(*this);
        DialogShow(frmAbout::Default());
    });
    for (const char* name : {"picOccu", "picOccuDraw", "picTopSbor"}) {
        auto* picture = Control<forms::PictureBox>(QLatin1String(name));
        picture->Widget().setMouseTracking(true);
        picture->MouseMove = [picture](int, int, double, double) {
            if (picture->ToolTipText().isEmpty())
                picture->Widget().unsetCursor();
            else
                picture->Widget().setCursor(Qt::PointingHandCursor);
        };
        // The picture keeps the mouse from the press on: a release outside
        // it opens nothing.
        picture->MouseUp = [this, picture](int button, int, double x, double y) {
            if (x >= 0 && y >= 0 && x < picture->Width() && y < picture->Height())
                PreviewMouseUp(*picture, button);
        };
    }
}

void frmSpec::mnuFileLoad_Click()
{
    if (MenuItem(QStringLiteral("mnuViewEditData"))->Checked())
        mnuViewEditData_Click();
    Hide();
    forms::DoEvents();
    frmLoad& loader = frmLoad::Default();
    loader.SpecForm = &SpecForm();
    loader.Show(forms::vbModeless);
}

void frmSpec::ExecOptionsShow()
{
    TopmostLifted lifted(*this);
    frmExec& dialog = frmExec::Default();
    dialog.SpecForm = &SpecForm();
    DialogShow(dialog);
}

void frmSpec::SectionsShow(const QString& section)
{
    gsSectName = section;
    // The dialog is modeless: the window is on top again at once.
    TopmostLifted lifted(*this);
    if (SectionsDialog)
        SectionsDialog(SpecForm());
}

void frmSpec::TitleBlockEdit()
{
    MousePointer(forms::vbHourglass);
    forms::DoEvents();
    TopmostLifted lifted(*this);
    if (gbIsDrawDoc && goAttDoc && goAttDoc->aOboz().isEmpty()) {
        forms::Panel* state = sbOccu->Panels(QStringLiteral("state"));
        const QString remembered = state->Text();
        state->Text(QStringLiteral("Поиск основной надписи сборочного чертежа..."));
        forms::DoEvents();
        bool found = false;
        if (gbInventorMode && gpSpecCad) {
            found = gpSpecCad->TitleBlockIsExist(gsTitBlkName);
        } else if (gbCatiaMode && goMavo) {
            QString size, orientation;
            qint32 sheets = 1;
            found = goMavo->TitleBlockIsExist(gsTitBlkName, size, orientation, sheets, nullptr);
        } else if (gbProEMode && gpSpecCad) {
            found = gpSpecCad->FR_FormatIsExist(gsTitBlkName);
        }
        if (found) {
            state->Text(QString());
            state->Text(QStringLiteral("Считывание данных основной надписи сборочного чертежа..."));
            MousePointer(forms::vbDefault);
            MousePointer(forms::vbHourglass);
            if (gbInventorMode && gpSpecCad)
                gpSpecCad->AttribsFromDrawDoc(*goAttDoc, gsTitBlkName);
            else if (gbProEMode && gpSpecCad)
                gpSpecCad->AttribsFromFormat(*goAttDoc, state);
            QString oboz = goAttDoc->aOboz();
            if (const qsizetype blank = oboz.indexOf(u' '); blank >= 0)
                goAttDoc->aOboz(oboz.left(blank));
            goAttDoc->aNaim(goAttDoc->aNaimDB());
            goAttDoc->aPerv(QString());
            goAttDoc->aTdoc(QString());
        }
        state->Text(remembered);
        forms::DoEvents();
    }
    frmTitle1& editor = frmTitle1::Default();
    editor.PROJ = st.sPj;
    editor.dirProj = st.sDirPj;
    editor.SpecWindow = this;
    DialogShow(editor);
    MousePointer(forms::vbDefault);
}

void frmSpec::mnuSettOpt_Click()
{
    TopmostLifted lifted(*this);
    const bool obozRecognition = gbObozRecognition;
    const QString variantSpec = gsVariantSpec;
    frmOptions& dialog = frmOptions::Default();
    dialog.FormOwner(this);
    DialogShow(dialog);

    if (!st.bEditData) {
        // Errors while the variant is re-applied are ignored.
        desktop::Guarded(desktop::OnError::Kept(), [this] { VariantApply(); });
    }
    if ((gsVariantSpec == variantSpec && gbObozRecognition == obozRecognition) || goArrOccu.size() <= 1)
        return;
    desktop::Guarded(desktop::OnError::Kept(), [this] { RecordProcessing(st, sbOccu); });
    try {
        const auto* lvOccu = Control<forms::ListView>("lvOccu");
        bool bSort = true;
        Work->FillingSpecAndOccu(bSort, lvOccu->Count() > 0 ? NaimForList(lvOccu->SubItem(1, 2)) : QString(), false,
                                 true, 0);
    } catch (...) {
        desktop::HandleFailure(desktop::OnError(QStringLiteral("mnuSettOpt_Click"), desktop::vbOKOnly));
    }
}

void frmSpec::VariantApply()
{
    const bool formA = gsVariantSpec == QLatin1String("0");
    const bool formB = gsVariantSpec == QLatin1String("1");
    auto* lblVarSp = Control<forms::Label>("lblVarSp");
    if (formA || formB) {
        const QString caption = formA ? QStringLiteral("Вариант А") : QStringLiteral("Вариант Б");
        lblVarSp->Caption(caption);
        lblVarSp->ToolTipText(caption);
    }
    auto* fgSpecA = Control<forms::FlexGrid>("fgSpec", 0);
    fgSpecA->Visible(formA);
    Control<forms::FlexGrid>("fgSpec", 1)->Visible(formB);
    double X = Control<forms::Frame>("fraOccu")->Width() - fgSpecA->Width() - 80;
    if (fgSpecA->Visible() && fgSpecA->Left() < X)
        ControlsSize(X);
    IMarkerControl& marker = *SpecForm().NoteMarker();
    NoteColumnLayout(marker, *SpecForm().NoteBox(), *SpecForm().NoteSign(), *SpecForm().NoteLetter(), Name());
    if (st.bFormSectShow && SectionsNoteColumnLayout)
        SectionsNoteColumnLayout();
}

void frmSpec::SiblingStart(const QString& program, const QString& missing)
{
    const QString path = PathCombine(gsAppPath, program);
    if (fs::NormalFileExists(path)) {
        // Not watched: the window does not wait for it.
        static_cast<void>(desktop::StartProgram(path, {}));
        return;
    }
    desktop::MsgBox(missing, desktop::vbInformation, gsProductTitle);
}

void frmSpec::cmdAddItem_Click()
{
    // The item-number window of the other modes is not part of this system.
    if (!gbInventorMode || !gpSpecCad)
        return;
    const qint32 added = gpSpecCad->SP_LeaderNoteToItem();
    if (added != 0)
        desktop::MsgBox(QStringLiteral("Для простановки номеров позиций добавлено линий-выносок с полками — ")
                            + QString::number(added) + QStringLiteral(" шт."),
                        desktop::vbInformation);
    else
        desktop::MsgBox(QStringLiteral("Для простановки номеров позиций линий-выносок с полками не добавлено"),
                        desktop::vbExclamation);
}

void frmSpec::PreviewMouseUp(forms::PictureBox& picture, int Button)
{
    const QString ffn = picture.ToolTipText();
    if (Button != forms::vbLeftButton || ffn.isEmpty())
        return;
    if (gbProEMode) {
        if (gpSpecCad)
            static_cast<void>(gpSpecCad->OpenProeFile(ffn));
    } else if (gbInventorMode || gbCatiaMode) {
        // The path comes from the model: only a model, drawing or PDF that
        // is there is handed to the desktop's opener.
        if (PreviewFileOpenable(ffn))
            static_cast<void>(desktop::ShellOpen(ffn));
    }
}
