#include "mavo/common/modWindowHelpers.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Compare.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Programs.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/StatusBar.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <utility>

namespace {

constexpr double TwipsPerPoint = 20;
constexpr double PanelViewHeight = 1300; // twips: taller means the full editor

void SwapRecords(basic::StrArray2& arr, int a, int b)
{
    for (int cell = 0; cell <= arr.UBound(1); ++cell)
        std::swap(arr(cell, a), arr(cell, b));
}

// The quicksort both sorts share; compare(a, b) < 0 when key a sorts first.
void QuickSort(basic::StrArray2& arr, int lo, int hi, const std::function<QString(int)>& key,
               const std::function<int(const QString&, const QString&)>& compare)
{
    if (lo >= hi)
        return;
    // The middle index rounds halves to the even number, as the original's
    // integer assignment does; lo + hi is taken in full so that tables past
    // 16,384 records do not overflow.
    const QString pivot = key(int(basic::Round((lo + hi) / 2.0)));
    int i = lo;
    int j = hi;
    while (i <= j) {
        while (compare(key(i), pivot) < 0 && i < hi)
            ++i;
        while (compare(key(j), pivot) > 0 && j > lo)
            --j;
        if (i <= j) {
            SwapRecords(arr, i, j);
            ++i;
            --j;
        }
    }
    if (lo < j)
        QuickSort(arr, lo, j, key, compare);
    if (i < hi)
        QuickSort(arr, i, hi, key, compare);
}

} // namespace

void StatusTextSet(forms::Panel* pnStatus, const QString& sText)
{
    if (!pnStatus)
        return;
    pnStatus->Text(sText);
    forms::DoEvents();
}

void LoopEvents()
{
    // A person sees nothing faster than this, and a click waits no longer.
    constexpr qint64 kEventsEveryMs = 20;
    static QElapsedTimer lastRun;
    if (lastRun.isValid() && !lastRun.hasExpired(kEventsEveryMs)) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        return;
    }
    forms::DoEvents();
    lastRun.start();
}

bool StopRequested()
{
    forms::DoEvents();
    return gbStop;
}

bool LoopStopRequested()
{
    LoopEvents();
    return gbStop;
}

void FormSwitch(forms::Form* frmCurrent, forms::Form* frmTarget)
{
    if (!frmTarget)
        return;
    if (frmCurrent)
        frmCurrent->Hide();
    forms::DoEvents();
    frmTarget->Show(forms::vbModeless, nullptr);
    if (frmCurrent && frmCurrent != frmTarget)
        frmCurrent->Unload();
}

void OtherEditionToolsHook(forms::Form& frmCurrent, forms::Menu* mnuSyms, forms::Menu* mnuRen, forms::Menu* mnuFind,
                           forms::Menu* mnuMisc)
{
    forms::Form* current = &frmCurrent;
    mnuSyms->Click = [current] {
        if (gbInventorMode)
            FormSwitch(current, goFrmSymsKesp);
        else if (gbProEMode)
            FormSwitch(current, goFrmSymsUlda);
    };
    mnuRen->Click = [current] { FormSwitch(current, goFrmRen); };
    mnuFind->Click = [current] { FormSwitch(current, goFrmFind); };
    mnuMisc->Click = [current] { FormSwitch(current, goFrmMisc); };
}

void MenusByCadMode(forms::Menu* mnuSpec, forms::Menu* mnuSyms, forms::Menu* mnuRen, forms::Menu* mnuFind,
                    forms::Menu* mnuMisc)
{
    if (mnuSpec)
        mnuSpec->Enabled(!gbCatiaMode);
    if (mnuSyms)
        mnuSyms->Enabled(!gbCatiaMode);
    if (mnuRen)
        mnuRen->Enabled(gbProEMode);
    if (mnuFind)
        mnuFind->Enabled(!gbCatiaMode);
    if (mnuMisc)
        mnuMisc->Visible(gbProEMode);
}

void FormMoveBeside(const IHostApplication* oHostApp, forms::Form& frm)
{
    if (frm.Name() == QLatin1String("frmTitle1") && frm.Height() > PanelViewHeight)
        forms::CallByName(&frm, "mnuViewPanel_Click");
    if (!oHostApp)
        return;
    const double right = (oHostApp->Left() + oHostApp->Width()) * TwipsPerPoint;
    const double top = oHostApp->Top() * TwipsPerPoint;
    frm.Move(right - frm.Width(), top);
}

void AipPrintBegin(forms::Form& /*frm*/, bool& /*bWTop*/, QString& sTitle, qint32& hWnd, QString& sLayout)
{
    sTitle.clear();
    sLayout.clear();
    hWnd = 0;
}

void AipPrintEnd(forms::Form& /*frm*/, bool& /*bWTop*/, QString& /*sTitle*/, qint32& /*hWnd*/, QString& /*sLayout*/)
{
    // Nothing was opened or switched by AipPrintBegin, so nothing is undone.
}

void MatesComboFill(forms::Form& frm, basic::StrArray2& arrMates, basic::StrArray2& arrMatesByDensity,
                    const QString& sMate, bool bDensityFirst)
{
    auto* icMates = frm.findChild<forms::ImageCombo*>(QStringLiteral("icMates"));
    if (!icMates)
        return;
    icMates->setUpdatesEnabled(false);
    try {
        // A table without elements has no bounds: the fill ends before it
        // clears anything, as the original's does.
        if (arrMates.IsEmpty())
            throw basic::BasicError(9, QStringLiteral("Subscript out of range"));
        // Record indices are 16-bit: a longer table overflows, as it did.
        if (arrMates.UBound(2) > 32767)
            throw basic::BasicError(6, QStringLiteral("Overflow"));
        qint16 lo = 0;
        qint16 hi = qint16(arrMates.UBound(2));
        if (bDensityFirst)
            ArraySortByTwoColumns(arrMates, lo, hi);
        else
            ArraySortByFirstColumn(arrMates, lo, hi);

        const double limit = 0.66 * icMates->Width(); // twips
        icMates->Clear();
        int chosen = 0;
        for (int i = 0; i <= arrMates.UBound(2); ++i) {
            QString text;
            QString name;
            if (bDensityFirst) {
                name = arrMatesByDensity(0, i);
                text = arrMatesByDensity(1, i) + basic::Space(5) + name;
            } else {
                name = arrMates(0, i);
                // Blanks until the name ends just past 0.462 of the box.
                QString padded = name;
                double width = frm.TextWidth(padded);
                while (0.7 * limit >= width) {
                    padded += QLatin1Char(' ');
                    const double wider = frm.TextWidth(padded);
                    if (wider <= width)
                        break; // a font without a width for the blank
                    width = wider;
                }
                QString density = arrMates(1, i);
                if (!density.startsWith(QLatin1Char(' ')))
                    density.prepend(QLatin1Char(' '));
                text = padded + basic::Space(3) + density;
            }
            const int index = icMates->AddItem(text, QStringLiteral("mateai"));
            icMates->ItemTag(index, basic::Trim(name));
            if (!chosen && !sMate.isEmpty()) {
                const bool match = bDensityFirst ? text.contains(basic::Space(3) + sMate)
                                                 : text.startsWith(sMate + basic::Space(3));
                if (match)
                    chosen = index;
            }
        }
        if (chosen)
            icMates->SelectedItem(chosen);
    } catch (...) {
        // The fill ends silently; the items added so far stay.
    }
    icMates->setUpdatesEnabled(true);
}

void ArraySortByTwoColumns(basic::StrArray2& arr, qint16& iLo, qint16& iHi)
{
    QuickSort(
        arr, iLo, iHi, [&arr](int r) { return arr(1, r) + arr(0, r); },
        [](const QString& a, const QString& b) { return basic::StrComp(a, b, basic::CompareMethod::Binary); });
}

void ArraySortByFirstColumn(basic::StrArray2& arr, qint16& iLo, qint16& iHi)
{
    QuickSort(
        arr, iLo, iHi, [&arr](int r) { return arr(0, r); },
        [](const QString& a, const QString& b) { return basic::StrComp(a, b, basic::CompareMethod::Text); });
}

namespace {

QHash<QString, StartFormShow>& StartForms()
{
    static QHash<QString, StartFormShow> forms;
    return forms;
}

} // namespace

void StartFormSet(const QString& formName, StartFormShow show) { StartForms().insert(formName, std::move(show)); }

StartFormShow StartFormGet(const QString& formName) { return StartForms().value(formName); }

void ToolSwitch(forms::Form& frmCurrent, const QString& formName)
{
    const StartFormShow show = StartFormGet(formName);
    if (!show)
        return;
    frmCurrent.Hide();
    forms::DoEvents();
    show();
    frmCurrent.Unload();
}

void OpenUserManual()
{
    const QString manual = PathCombine(gsAppPath, gsProductTitle + QStringLiteral(".doc"));
    if (!NormalFileExists(manual)) {
        desktop::MsgBox(QStringLiteral("Не найден файл ") + manual, desktop::vbExclamation);
        return;
    }
    // The word processor of this platform is the desktop's handler of the
    // document: the manual opens there, and nothing waits for it.
    if (!desktop::ShellOpen(manual)) {
        desktop::MsgBox(QStringLiteral("Невозможно запустить MS Word"), desktop::vbExclamation);
        return;
    }
}
