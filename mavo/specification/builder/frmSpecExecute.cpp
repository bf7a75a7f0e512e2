// Execute: the CAD adapter of the mode writes the numbers, names and
// attributes back into the executions' models and then their drawings, the
// grids follow, and the chosen specification form goes to the project's
// workbook; the Stop button ends the write-back.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/ISpecCad.h"
#include "mavo/specification/engine/SpecToExcel.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/frmSpec.h"
#include "platform/desktop/BeepAndSleep.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Events.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/Timer.h"
#include "platform/forms/UiScript.h"

#include <QTimer>

#include <exception>

namespace {

// The writer's dialogs and status bar are the window's.
class SpecWindowOutputUi final : public ISpecOutputUi {
public:
    explicit SpecWindowOutputUi(forms::StatusBar* sbOccu) : m_sbOccu(sbOccu) {}
    QString ChooseWorkbook(const QString& title, const QString& filter, const QString& initDir) override
    {
        desktop::FileDialogRequest request;
        request.title = title;
        request.filter = filter;
        request.initDir = initDir;
        return desktop::FileDialog(request);
    }
    void ActivateByTitle(const QString& title) override { desktop::ActivateWindow(title); }
    forms::StatusBar* StatusBar() override { return m_sbOccu; }

private:
    forms::StatusBar* m_sbOccu;
};

// The first columns of the array: form A goes out with its seven printed
// columns.
SpecArray Columns(const SpecArray& arr, int ubCol)
{
    if (arr.IsEmpty())
        return {};
    SpecArray cut(arr.UBoundRow(), std::min(ubCol, arr.UBoundCol()));
    for (int r = 0; r <= arr.UBoundRow(); ++r)
        for (int c = 0; c <= cut.UBoundCol(); ++c)
            cut(r, c) = arr(r, c);
    return cut;
}

} // namespace

void frmSpec::cmdStop_Click() { gbStop = true; }

void frmSpec::cmdStop_MouseMove() { MousePointer(forms::vbDefault); }

bool frmSpec::SpecOutput(const SpecArray& arr, int nFirstPageNumber, bool bForPrint, bool bForming)
{
    if (!m_outputUi)
        m_outputUi = std::make_unique<SpecWindowOutputUi>(sbOccu);
    return ::SpecToExcel(arr, nFirstPageNumber, bForPrint, bForming, st.sPj, st.sDirPj, m_outputUi.get());
}

void frmSpec::Execute(int nFirstPageNumber)
{
    BusyRun(QStringLiteral("Execute"), false, [&] { ExecuteRun(nFirstPageNumber); });
}

void frmSpec::BusyRun(const QString& member, bool beep, const std::function<void()>& run)
{
    EnsureLoaded();
    const bool outer = !m_busy;
    m_busy = true;
    try {
        run();
    } catch (...) {
        BusyFailure(member, beep);
    }
    if (!outer)
        return;
    m_busy = false;
    if (!m_closeMode)
        return;
    const int mode = *m_closeMode;
    m_closeMode.reset();
    // Once the handler that started the run is over too (the Execute dialog
    // and the loader close themselves after it).
    QTimer::singleShot(0, this, [this, mode] {
        if (mode == forms::vbAppTaskManager)
            forms::CloseAllWindows();
        else
            Unload(mode);
    });
}

void frmSpec::BusyEnd()
{
    ControlsEnabled(true);
    st.nMousePointer = forms::vbDefault;
    MousePointer(forms::vbDefault);
}

void frmSpec::BusyFailure(const QString& member, bool beep)
{
    // Whatever failed, the window is usable again before the message.
    const std::exception_ptr failure = std::current_exception();
    desktop::Guarded(desktop::OnError::Kept(), [this] {
        Control<forms::CommandButton>("cmdStop")->Visible(false);
        ControlsEnabled(true);
    });
    st.nMousePointer = forms::vbDefault;
    MousePointer(forms::vbDefault);
    if (beep)
        desktop::Beep();
    desktop::Guarded(desktop::OnError(member, desktop::vbOKOnly), [&] { std::rethrow_exception(failure); });
}

void frmSpec::ExecuteRun(int nFirstPageNumber)
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    if (MenuItem(QStringLiteral("mnuViewEditData"))->Checked() || lvOccu->Count() == 0)
        return;
    if (CadMode()) {
        if (!gpSpecCad)
            return;
        const bool draw = gpSpecCad->IsDrawDoc();
        const bool asse = gpSpecCad->IsAsseDoc();
        if (!draw && !asse)
            return;
    }

    forms::Panel* rec = sbOccu->Panels(QStringLiteral("rec"));
    forms::Panel* state = sbOccu->Panels(QStringLiteral("state"));
    const QString recText = rec->Text();
    QString stateText = state->Text();
    const QPixmap recShown = rec->Picture();
    const QString caption = Caption();

    ControlsEnabled(false);
    st.nMousePointer = forms::vbHourglass;
    MousePointer(forms::vbHourglass);
    forms::DoEvents();

    const SpecArray arr = gsVariantSpec == QLatin1String("0")   ? Columns(st.arrSpA, 6)
                          : gsVariantSpec == QLatin1String("1") ? st.arrSpB
                                                                : SpecArray();
    auto* cmdStop = Control<forms::CommandButton>("cmdStop");
    auto* tsVars = Control<forms::TabStrip>("tsVars");
    if (arr.UBoundCol() > 0) {
        if (gbAsseUpdate || gbOccurencesUpdate || gbPoziUpdate || gbTableUpdate || gbRenameOccurences) {
            bool bWTop = MenuItem(QStringLiteral("mnuViewWtop"))->Checked();
            const int keptTab = tsVars->SelectedItem();
            // A close asked for meanwhile stops the run at once.
            gbStop = Closing();
            // Renaming and item numbers are the long ones that may be stopped.
            cmdStop->Visible(gbRenameOccurences || gbPoziUpdate);
            if (cmdStop->Visible())
                rec->Picture(ilOccu->Picture(QStringLiteral("nothing")).pixmap(16, 16));
            if (gbRenameOccurences && tsVars->Count() > 1)
                lvOccu->Clear();
            forms::DoEvents();

            const bool occurrences = gbAsseUpdate || gbOccurencesUpdate || gbRenameOccurences;
            const bool drawings = gbPoziUpdate || gbTableUpdate;
            const QString sIndexName = gbViewCodes ? gsProjIndexName : QString();
            if (gbInventorMode && gpSpecCad) {
                QString sTitle, sLayout;
                qint32 hWnd = 0;
                AipPrintBegin(*this, bWTop, sTitle, hWnd, sLayout);
                if (occurrences)
                    gpSpecCad->SP_OccurrencesUpdate(gsArrVar, st.ffnAsseDoc, st.nVar, gbOccurencesUpdate,
                                                    gbCompInSequence, sbOccu, st.nAppVer, Timer2);
                if (drawings && !gbStop)
                    gpSpecCad->SP_DrawingUpdate(gsArrVar, sIndexName, gbPoziUpdate, gbTableUpdate,
                                                gsPartsListTitleForItem, gsPartsListTitleForPartNumber,
                                                gsPartsListTitleForDescription, sbOccu, st.nAppVer);
                AipPrintEnd(*this, bWTop, sTitle, hWnd, sLayout);
            } else if (gbCatiaMode) {
                // CATIA keeps no specification to write back.
            } else if (gbProEMode && gpSpecCad) {
                if (occurrences)
                    gpSpecCad->SP_OccurrencesUpdate(gsArrVar, st.ffnAsseDoc, st.nVar, gbOccurencesUpdate,
                                                    gbCompInSequence, sbOccu, 0, Timer2);
                if (drawings && !gbStop)
                    gpSpecCad->SP_DrawingUpdate(gsArrVar, sIndexName, gbPoziUpdate, gbTableUpdate,
                                                gsPartsListTitleForItem, gsPartsListTitleForPartNumber,
                                                gsPartsListTitleForDescription, sbOccu, st.nAppVer);
            }
            // The adapter is done: a tick still due would choose its last
            // execution's tab over the one chosen before the run.
            Timer2->Enabled(false);

            if (gbPoziUpdate) {
                const int selected = lvOccu->SelectedItem();
                bool bSort = true;
                Work->FillingSpecAndOccu(bSort, selected > 0 ? lvOccu->SubItem(selected, 2) : QString(), false,
                                         false, 0);
            }
            if (tsVars->Count() > 1) {
                if (keptTab == tsVars->SelectedItem())
                    tsVars_Click();
                else
                    tsVars->SelectedItem(keptTab);
            }
            if (gbStop) {
                // Stopped, the window shows what was loaded: the list emptied
                // for the renaming is listed again for the kept tab.
                if (lvOccu->Count() == 0 && goArrOccu.size() > 1)
                    Work->FillingOccu(QString(), 0);
                Caption(caption);
                rec->Text(recText);
                rec->Picture(recShown);
                StatusStateText(sbOccu, stateText);
                gbStop = false;
                cmdStop->Visible(false);
                if (!Closing()) {
                    desktop::Beep();
                    desktop::MsgBox(QStringLiteral("Остановлено пользователем"), desktop::vbExclamation);
                }
                BusyEnd();
                return;
            }
            cmdStop->Visible(false);
        }
        // No workbook is opened for a window that is closing.
        if (gbGetSpecification && !Closing()) {
            const bool forPrint = gsSpecificationFor == QLatin1String("Print");
            const bool forming = forPrint || gsSpecificationFor == QLatin1String("View");
            stateText = Work->SpecToExcel(arr, nFirstPageNumber, forPrint, forming)
                            ? QStringLiteral("Спецификация выведена")
                            : QStringLiteral("Спецификация не выведена");
        }
    }
    StatusStateText(sbOccu, stateText);
    const int checked = Work->ItemsCheckedCount();
    rec->Text(QStringLiteral("%1 / %2").arg(checked).arg(lvOccu->Count()));
    BusyEnd();
}
