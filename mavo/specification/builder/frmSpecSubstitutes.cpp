// Substitutes of a component (production variants: another model that may
// replace it) added through the CAD adapter and removed again, and the
// item number taken as the previous record's.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/ISpecCad.h"
#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/NaimForList.h"
#include "platform/basic/Like.h"
#include "platform/desktop/BusyCursor.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Events.h"
#include "platform/forms/ListView.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"

#include <QFileInfo>

namespace {

// The execution column of the selected tab.
int SelectedExecution(frmSpec& w) { return std::max(0, w.Control<forms::TabStrip>("tsVars")->SelectedItem() - 1); }

QString SubstituteFile(frmSpec& w)
{
    if (gbInventorMode || gbCatiaMode) {
        forms::CommonDialog& cd = *w.cdCommonDialog;
        cd.DialogTitle(QStringLiteral("Выбор производственно-технологического варианта изделия"));
        cd.CancelError(false);
        cd.Filter(gbInventorMode ? QStringLiteral("Autodesk Inventor Files (*.iam;*.ipt)|*.iam;*.ipt")
                                 : QStringLiteral("CATIA Files (*.CATproduct;*.CATpart)|*.CATproduct;*.CATpart"));
        if (QFileInfo(w.st.sDirPj).isDir())
            cd.InitDir(w.st.sDirPj);
        cd.FileName(QString());
        cd.ShowOpen();
        return cd.FileName();
    }
    if (gbProEMode && gpSpecCad) {
        w.Hide();
        const QString ffn = gpSpecCad->GetProEngineerFile(true, true, QStringLiteral("Выбор варианта изделия"));
        w.Show();
        return ffn;
    }
    return {};
}

void RecordsShown(frmSpec& w)
{
    const int checked = w.Work->ItemsCheckedCount();
    w.sbOccu->Panels(QStringLiteral("rec"))
        ->Text(QStringLiteral("%1 / %2").arg(checked).arg(w.Control<forms::ListView>("lvOccu")->Count()));
}

} // namespace

void frmSpec::mnuSubstituteAdd_Click()
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int selected = lvOccu->SelectedItem();
    if (lvOccu->Count() == 0 || selected <= 0)
        return;
    QString ffnSubstitute = SubstituteFile(*this);
    if (ffnSubstitute.isEmpty())
        return;
    const int r = lvOccu->ItemToolTipText(selected).toInt();
    const QString ffnDetachable = goArrOccu.at(size_t(r))->FullFileName;
    if (ffnSubstitute.compare(ffnDetachable, Qt::CaseInsensitive) == 0) {
        desktop::MsgBox(
            QStringLiteral("Производственно-технологический вариант изделия должен иметь отличное имя файла"),
            desktop::vbCritical);
        return;
    }
    std::optional<desktop::BusyCursor> busy(std::in_place);
    forms::DoEvents();
    const int k = SelectedExecution(*this);
    const QString sCode = gsArrVar(5, k);
    const QString sVarN = gsArrVar(6, k);
    const QString sLite = gsArrVar(7, k);
    for (size_t i = 1; i < goArrOccu.size(); ++i) {
        if (goArrOccu[i]->VarNumb == sVarN && goArrOccu[i]->FullFileName == ffnSubstitute) {
            busy.reset();
            desktop::MsgBox(QStringLiteral("Выбранный производственно-технологический вариант изделия\r\n"
                                           "уже присутствует в текущем исполнении"),
                            desktop::vbInformation);
            return;
        }
    }

    // A stop pressed during an earlier operation must not end this one.
    gbStop = false;
    const size_t before = goArrOccu.size();
    if ((gbInventorMode || gbProEMode) && gpSpecCad)
        gpSpecCad->SP_SubstituteAdd(ffnSubstitute, ffnDetachable, gsArrAttrNames, sCode, sVarN, sLite, gbFindPartDraw,
                                    gsZagotNaimFrom, sbOccu, st.nAppVer, true);

    // The records the adapter appended: the substitute, then its blank.
    // Nothing appended leaves the records that were there as they were.
    if (goArrOccu.size() > before) {
        size_t substitute = goArrOccu.size() - 1;
        if (clsOccu& last = *goArrOccu[substitute]; last.ThisZagot && substitute > before) {
            last.Sect = SectByNaim(st, NaimFromNaimLine(last.LineNew));
            --substitute;
        }
        goArrOccu[substitute]->Sect = SectByNaim(st, goArrOccu[substitute]->LineNew);
    }

    if (gbStop) {
        busy.reset();
        desktop::MsgBox(QStringLiteral("Остановлено пользователем"), desktop::vbCritical);
        return;
    }
    const clsOccu& detachable = *goArrOccu.at(size_t(r));
    ZagotOrSubstituteChange(r, sVarN, detachable.Sect, SpecName(detachable));
    bool bSort = true;
    Work->FillingSpecAndOccu(bSort, lvOccu->SubItem(selected, 2), false, true, 0);
    RecordsShown(*this);
}

void frmSpec::mnuSubstituteDel_Click()
{
    desktop::Guarded(desktop::OnError(QStringLiteral("mnuSubstituteDel_Click"), desktop::vbOKOnly), [this] {
        auto* lvOccu = Control<forms::ListView>("lvOccu");
        int p = lvOccu->SelectedItem();
        const int count = lvOccu->Count();
        if (count == 0 || p <= 0)
            return;
        int r = lvOccu->ItemToolTipText(p).toInt();
        const QString sVar = gsArrVar(6, SelectedExecution(*this));

        QString ffnDetachable;
        if (goArrOccu.at(size_t(r))->ThisDetachable) {
            ffnDetachable = goArrOccu[size_t(r)]->FullFileName;
        } else if (goArrOccu.at(size_t(r))->ThisSubstitute) {
            ffnDetachable = goArrOccu[size_t(r)]->DetachablePath;
            int main = 0;
            for (size_t i = 1; i < goArrOccu.size() && main == 0; ++i)
                if (goArrOccu[i]->VarNumb == sVar && goArrOccu[i]->ThisDetachable
                    && goArrOccu[i]->FullFileName == ffnDetachable)
                    main = int(i);
            // A substitute whose component is gone from the execution
            // has nothing to detach.
            if (main == 0)
                return;
            r = main;
        } else {
            return;
        }
        const clsOccu& detachable = *goArrOccu[size_t(r)];
        int iZagot = 0, iSubstitute = 0, iSubstZagot = 0;
        ZagotOrSubstituteChange(r, sVar, detachable.Sect, SpecName(detachable), &iZagot, &iSubstitute, &iSubstZagot);

        for (size_t i = 1; i < goArrOccu.size(); ++i) {
            clsOccu& rec = *goArrOccu[i];
            if (rec.VarNumb == sVar && rec.ThisDetachable && rec.FullFileName == ffnDetachable) {
                rec.ThisDetachable = false;
                rec.SubstitutePath.clear();
            }
        }
        if (iZagot > 0)
            goArrOccu.at(size_t(iZagot))->ThisDetachable = false;

        // 0 stands for "none": element 0, the specified assembly, stays.
        std::vector<int> removed;
        for (int index : {iSubstitute, iSubstZagot})
            if (index > 0 && index < int(goArrOccu.size()))
                removed.push_back(index);
        std::sort(removed.begin(), removed.end(), std::greater<>());
        removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
        for (int index : removed)
            goArrOccu.erase(goArrOccu.begin() + index);

        if (p == count)
            p = count - int(removed.size());
        const QString sNaimForSel = p >= 1 ? lvOccu->SubItem(p, 2) : QString();
        bool bSort = true;
        Work->FillingSpecAndOccu(bSort, sNaimForSel, false, true, 0);
        RecordsShown(*this);
    });
}

void frmSpec::mnuPoziAsPrev_Click()
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int selected = lvOccu->SelectedItem();
    if (st.bItemClick || selected <= 0 || !basic::Like(lvOccu->ItemTag(selected), QStringLiteral("*[1-9]*")))
        return;
    forms::Menu* item = MenuItem(QStringLiteral("mnuPoziAsPrev"));
    item->Checked(!item->Checked());
    const QString mark = item->Checked() ? QStringLiteral("1") : QStringLiteral("0");
    const desktop::BusyCursor busy;
    forms::DoEvents();

    const clsOccu& r = *goArrOccu.at(size_t(lvOccu->ItemToolTipText(selected).toInt()));
    const QString sNaimForSel = NaimForList(r.LineNew);
    const QString key = SpecName(r);
    for (size_t i = 1; i < goArrOccu.size(); ++i)
        if (SpecName(*goArrOccu[i]) == key)
            goArrOccu[i]->PoziAsPrev = mark;
    bool bSort = true;
    Work->FillingSpecAndOccu(bSort, sNaimForSel, false, true, 0);
}
