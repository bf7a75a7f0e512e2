// The load of a project into the specification window: the executions of
// gsArrVar become tabs, the CAD adapter of the mode reads every execution's
// assembly into goArrOccu, the records are classified and the window shows
// the specification of the base execution.
#include "mavo/specification/builder/frmSpecLoadData.h"

#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/ISpecCad.h"
#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/engine/SpecFiledRead.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/frmSpec.h"
#include "platform/basic/Text.h"
#include "platform/desktop/BeepAndSleep.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Events.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kStartText = QStringLiteral("Начните работу с команды меню Файл > Загрузить... (Ctrl+L)");
const QString kStopped = QStringLiteral("Остановлено пользователем");

// The document check of the mode: an assembly or a drawing is active. In
// no CAD mode there is nothing to ask.
bool CadShowsAssemblyOrDrawing()
{
    if (!gbInventorMode && !gbCatiaMode && !gbProEMode)
        return true;
    if (!gpSpecCad)
        return false;
    const bool asse = gpSpecCad->IsAsseDoc();
    const bool draw = gpSpecCad->IsDrawDoc();
    return asse || draw;
}

// The specification and CAD document types of the database, (cell, row).
basic::StrArray2 SpecDocTypes()
{
    if (!goQuorvanet)
        return {};
    const IclsQuorvanet::DocTypeArray types = goQuorvanet->DocTypeFromDB(QString(), true, true);
    if (const auto* records = std::get_if<basic::StrArray2>(&types))
        return *records;
    return {};
}

void PictureClear(forms::PictureBox& picture)
{
    picture.Picture(QPixmap());
    picture.ToolTipText(QString());
    picture.Tag(QString());
}

} // namespace

bool HoldsOtherThanZero(const QString& text)
{
    static const QRegularExpression other(QStringLiteral("[^0]"));
    return text.contains(other);
}

void ZagotReferencesRenew()
{
    for (size_t i = 1; i < goArrOccu.size(); ++i) {
        clsOccu& rec = *goArrOccu[i];
        if (!rec.ThisVirtComp)
            continue;
        QString sList;
        const QString sNew = ZagotDlyaFromFinishedPaths(int(i), sList);
        QString sBrace, sBracket, sZagot, sTail;
        const QString sNaim = NaimFromNaimLine(rec.LineNew, sBrace, sBracket, sZagot, sTail);
        if (!sZagot.isEmpty())
            rec.LineNew.replace(sZagot, sNew);
        else if (!sNew.isEmpty() && !sNaim.isEmpty())
            rec.LineNew.replace(sNaim, sNaim + QStringLiteral(" ") + sNew);
    }
}

void DokuAssemblyDrawing(basic::StrArray2& arrDoku, const basic::StrArray2& arrTDoc)
{
    if (arrDoku(0, 0).isEmpty()) {
        const clsOccu& top = *goArrOccu.front();
        QString sVersion;
        ObozVersionFromFileName(top.DrawPath, sVersion);
        sVersion = sVersion.trimmed();
        arrDoku(1, 0).clear();
        arrDoku(2, 0) = gsArrVar(4, 0);
        arrDoku(3, 0) = sVersion.isEmpty() ? QStringLiteral("00") : sVersion;
        arrDoku(4, 0) = QStringLiteral("СБ");
        arrDoku(5, 0) = QStringLiteral("Сборочный чертеж");
        arrDoku(6, 0) = QStringLiteral("Сборочный чертеж");
        arrDoku(7, 0) = top.DrawSize;
        arrDoku(8, 0) = top.DrawPrim;
    }
    for (int t = 0; !arrTDoc.IsEmpty() && t <= arrTDoc.UBound(2); ++t) {
        if (arrTDoc(4, t) == QStringLiteral("СБ") && arrTDoc(5, t) == QStringLiteral("Сборочный чертеж")) {
            for (int cell : {0, 9, 10, 11})
                arrDoku(cell, 0) = arrTDoc(cell, t);
            return;
        }
    }
    arrDoku(0, 0) = QStringLiteral("2");
    arrDoku(9, 0) = QStringLiteral("1");
    arrDoku(10, 0) = QStringLiteral("000");
    arrDoku(11, 0) = QStringLiteral("1,1");
}

void frmSpec::LoadData(bool bOneVar)
{
    BusyRun(QStringLiteral("LoadData"), true, [&] { LoadDataRun(bOneVar); });
}

void frmSpec::LoadDataRun(bool bOneVar)
{
    if (!CadShowsAssemblyOrDrawing()) {
        desktop::MsgBox(QStringLiteral("Это не сборочная единица и не ее чертеж"), desktop::vbExclamation);
        return;
    }
    const basic::StrArray2 arrTDoc = SpecDocTypes();

    ControlsEnabled(false);
    st.nMousePointer = forms::vbHourglass;
    MousePointer(forms::vbHourglass);
    forms::DoEvents();

    auto* cmdAddItem = Control<forms::CommandButton>("cmdAddItem");
    auto* cmdStop = Control<forms::CommandButton>("cmdStop");
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    auto* tsVars = Control<forms::TabStrip>("tsVars");
    auto* picTopSbor = Control<forms::PictureBox>("picTopSbor");
    cmdAddItem->Visible(gbProEMode);
    lvOccu->Clear();

    // The grids emptied, form B's execution header cells blanked.
    auto* fgA = Control<forms::FlexGrid>("fgSpec", 0);
    auto* fgB = Control<forms::FlexGrid>("fgSpec", 1);
    fgA->Rows(2);
    fgA->Rows(34);
    fgB->Rows(5);
    fgB->Rows(34);
    for (int c = 9; c <= 14 && c < fgB->Cols(); ++c)
        fgB->TextMatrix(0, c, QStringLiteral(" "));
    for (int r = 1; r <= 3; ++r)
        for (int c = 5; c <= 14 && c < fgB->Cols(); ++c)
            fgB->TextMatrix(r, c, QStringLiteral(" "));
    fgA->Visible(gsVariantSpec == QLatin1String("0"));
    fgB->Visible(gsVariantSpec == QLatin1String("1"));

    // The record and the assembly shown before.
    for (const char* name : {"picOccu", "picOccuDraw", "picTopSbor"})
        PictureClear(*Control<forms::PictureBox>(QLatin1String(name)));
    Control<forms::Label>("lblOccuMate")->Caption(QString());
    Control<forms::Label>("lblOccuMass")->Caption(QString());
    Control<forms::TextBoxBase>("txtOccuDraw")->Text(QString());
    Control<forms::TextBoxBase>("txtTopSbor")->Text(QString());

    if (bOneVar)
        gsArrVar.ReDim(15, 0);

    // One tab per execution. The wiring choice lives in the tabs' tags, so
    // it ends with them.
    while (tsVars->Count() > 0)
        tsVars->Remove(1);
    st.bForWiring = false;
    for (int j = 0; j <= gsArrVar.UBound(2); ++j) {
        const int tab = tsVars->AddTab(QString(), gsArrVar(5, j));
        tsVars->TabImage(tab, j == 0 ? QStringLiteral("headsbor") : QStringLiteral("headsbordis"));
    }
    const bool several = tsVars->Count() > 1;
    Control<forms::CommandButton>("cmdApply", 2)->Enabled(several);
    MenuItem(QStringLiteral("mnuOccuApplyIsp"))->Enabled(several);

    Show();
    forms::DoEvents();

    st.arrDoku.ReDim(11, 0);
    st.arrKomt.ReDim(8, 0);
    st.arrNote = QStringList{QString()};

    if (gbDovrelDocSystem && goAttDoc) {
        QString oboz = gsArrVar(4, 0);
        if (HoldsOtherThanZero(gsArrVar(6, 0)))
            oboz += QStringLiteral("-") + gsArrVar(6, 0);
        goAttDoc->aOboz(oboz);
        DocKomtNoteFromFiledSpec(*goAttDoc, st.sDirPj, st.sPj, gsArrVar, arrTDoc, st.arrDoku, st.arrKomt,
                                 st.arrNote, sbOccu, gsExcelFontName);
    }

    // The caption; the builder stops at the first empty part.
    if (goFunc) {
        const QString dash = QStringLiteral("—");
        const QString sOboz = goAttDoc ? goAttDoc->aOboz() : QString();
        const QString sNaim = goAttDoc ? goAttDoc->aNaimDB() : QString();
        QString& buf = st.sCaptionBuf;
        goFunc->StrCon(buf, gsProductTitle, QStringLiteral(" "), QStringLiteral("Спецификация"));
        goFunc->StrCon(buf, basic::RTrim(buf), QStringLiteral("   "), QStringLiteral("["), QStringLiteral("Проект"),
                       QStringLiteral(" "), dash, QStringLiteral(" "), gsArrVar(3, 0), QStringLiteral("]"));
        if (sNaim.isEmpty())
            goFunc->StrCon(buf, basic::RTrim(buf), QStringLiteral(" "), QStringLiteral("["),
                           QStringLiteral("Спецификация"), QStringLiteral(" "), dash, QStringLiteral(" "), sOboz,
                           QStringLiteral("]"));
        else
            goFunc->StrCon(buf, basic::RTrim(buf), QStringLiteral(" "), QStringLiteral("["),
                           QStringLiteral("Спецификация"), QStringLiteral(" "), dash, QStringLiteral(" "), sOboz,
                           QStringLiteral(" "), sNaim, QStringLiteral("]"));
        Caption(basic::RTrim(buf));
    }
    forms::DoEvents();

    Work->ArrayFromDB();

    // A close asked for meanwhile stops the reading at once.
    gbStop = Closing();
    cmdStop->Visible(true);
    forms::Panel* rec = sbOccu->Panels(QStringLiteral("rec"));
    rec->Picture(ilOccu->Picture(QStringLiteral("nothing")).pixmap(16, 16));
    bool bWTop = MenuItem(QStringLiteral("mnuViewWtop"))->Checked();

    // The adapter reads every execution. CATIA reads no assemblies: the
    // records are those the array holds. Pro/ENGINEER keeps no version.
    const auto ending = [&] {
        cmdStop->Visible(false);
        BusyEnd();
        desktop::Beep();
    };
    if (gbInventorMode && gpSpecCad) {
        QString sTitle, sLayout;
        qint32 hWnd = 0;
        AipPrintBegin(*this, bWTop, sTitle, hWnd, sLayout);
        const bool read = gpSpecCad->SP_OccurrencesQuery(goFunc.get(), gsArrVar, st.arrDoku, st.ffnAsseDoc, st.nVar,
                                                         gsArrAttrNames, gbFindPartDraw, gsZagotNaimFrom,
                                                         gsPartsListTitleForItem, sbOccu, st.nAppVer, Timer2);
        if (!read)
            cmdAddItem->Visible(true);
        AipPrintEnd(*this, bWTop, sTitle, hWnd, sLayout);
        if (!read)
            return ending();
    } else if (gbCatiaMode) {
    } else if (gbProEMode && gpSpecCad) {
        qint32 noVersion = 0;
        if (!gpSpecCad->SP_OccurrencesQuery(goFunc.get(), gsArrVar, st.arrDoku, st.ffnAsseDoc, st.nVar,
                                            gsArrAttrNames, gbFindPartDraw, gsZagotNaimFrom, gsPartsListTitleForItem,
                                            sbOccu, noVersion, Timer2))
            return ending();
    }

    if (gbStop) {
        rec->Text(QString());
        rec->Picture(QPixmap());
        sbOccu->Panels(QStringLiteral("state"))->Text(kStartText);
        gbStop = false;
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        gsArrVar.ReDim(15, 0);
        // The tabs and the assembly shown went with the executions read:
        // one tab stands for the one blank execution left, so no tab names
        // an execution that is gone, and no late tick shows one again.
        Timer2->Enabled(false);
        while (tsVars->Count() > 0)
            tsVars->Remove(1);
        tsVars->TabImage(tsVars->AddTab(QString(), gsArrVar(5, 0)), QStringLiteral("headsbor"));
        Control<forms::CommandButton>("cmdApply", 2)->Enabled(false);
        MenuItem(QStringLiteral("mnuOccuApplyIsp"))->Enabled(false);
        PictureClear(*picTopSbor);
        Control<forms::TextBoxBase>("txtTopSbor")->Text(QString());
        Control<forms::Label>("lblAsseMass")->Caption(QString());
        cmdAddItem->Visible(true);
        cmdStop->Visible(false);
        if (!Closing()) {
            desktop::Beep();
            desktop::MsgBox(kStopped, desktop::vbExclamation);
        }
        return ending();
    }

    // An assembly without components leaves the one new, empty record the
    // reading starts with: it stands for no component, so the specification
    // stays empty instead of listing the assembly drawing alone.
    if (goArrOccu.size() == 2 && goArrOccu[1]->LineOld.isEmpty() && goArrOccu[1]->LineNew.isEmpty()
        && goArrOccu[1]->FullFileName.isEmpty())
        goArrOccu.resize(1);

    ZagotReferencesRenew();
    DokuAssemblyDrawing(st.arrDoku, arrTDoc);
    cmdStop->Visible(false);
    RecordProcessing(st, sbOccu);

    FillingDocsForWiring(false);
    // With autosorting on, every later rebuild (Execute, the sections)
    // sorts: the first display sorts too, so that the numbers it gives are
    // the ones the product keeps from one load to the next. Off, the
    // model's order stands.
    bool bSort = gbAutosorting;
    Work->FillingSpecAndOccu(bSort, QString(), false, true, 0);

    st.ffnTopSbor = gsArrVar(15, 0);
    st.sTopSborMass = gsArrVar(8, 0) + QStringLiteral(" кг");
    Work->ViewThumbnail(st.ffnTopSbor, *picTopSbor);
    Control<forms::Label>("lblAsseMass")->Caption(st.sTopSborMass);
    // The file name alone, whichever separator the path uses.
    Control<forms::TextBoxBase>("txtTopSbor")
        ->Text(st.ffnTopSbor.mid(std::max(st.ffnTopSbor.lastIndexOf(QLatin1Char('\\')),
                                          st.ffnTopSbor.lastIndexOf(QLatin1Char('/')))
                                 + 1));
    ending();
}
