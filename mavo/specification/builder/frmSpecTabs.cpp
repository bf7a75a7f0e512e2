// The execution tabs of the specification window and the wiring documents
// of the selected execution: the adapters' one-shot timer that shows the
// execution they have begun, the tab change, the wiring-document box and
// its choice, which each tab remembers in its tag.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/frmSpecLoadData.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/SpecIcons.h"
#include "platform/desktop/BusyCursor.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Events.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <algorithm>

namespace {

constexpr quint32 kWiringGrey = 0xE0E0E0;
constexpr quint32 kWhite = 0xFFFFFF;
constexpr int kThreeD = 1;
// A tab's tag: the chosen list index, then these two blanks and the
// designation of the document chosen.
const QString kTagSeparator = QStringLiteral("  ");

QStringList WiringCodes()
{
    const QString codes = gsDocsForWiring.isEmpty() ? QStringLiteral("МЭ,Э3,Э4,ТЭ4,ТБ") : gsDocsForWiring;
    return codes.split(QLatin1Char(','));
}

// The separator counts from the second character on.
qsizetype TagSeparatorAt(const QString& tag)
{
    const qsizetype at = tag.indexOf(kTagSeparator);
    return at >= 1 ? at : -1;
}

// The list index a tab's tag keeps: 0 unless it holds a document.
int TagListIndex(const QString& tag)
{
    const qsizetype at = TagSeparatorAt(tag);
    return at < 0 ? 0 : tag.left(at).toInt();
}

QString TagOboz(const QString& tag)
{
    const qsizetype at = TagSeparatorAt(tag);
    return at < 0 ? QString() : tag.mid(at + kTagSeparator.size());
}

QString FileNameOf(const QString& ffn)
{
    // Whichever separator the path uses.
    return ffn.mid(std::max(ffn.lastIndexOf(QLatin1Char('\\')), ffn.lastIndexOf(QLatin1Char('/'))) + 1);
}

// Offered on the execution numbered sVarNumb: its own documents and those
// of every execution.
bool DokuOfExecution(const basic::StrArray2& arrDoku, int d, const QString& sVarNumb)
{
    return arrDoku(1, d) == sVarNumb || arrDoku(1, d).isEmpty();
}

} // namespace

void frmSpec::BuilderHook()
{
    Timer2 = new forms::Timer(this, QStringLiteral("Timer2"));
    Timer2->Enabled(false);
    Timer2->Interval(10);
    Timer2->Tick = [this] { Timer2_Timer(); };
    ilApply = new forms::ImageList(this, QStringLiteral("ilApply"));
    ApplyImagesFill(*ilApply);
    cdCommonDialog = new forms::CommonDialog(this, QStringLiteral("cdCommonDialog"));
    Control<forms::TabStrip>("tsVars")->Click = [this] { tsVars_Click(); };
    Control<forms::ComboBox>("cboForWiring")->Click = [this] { cboForWiring_Click(); };
    auto* cmdStop = Control<forms::CommandButton>("cmdStop");
    cmdStop->Click = [this] { cmdStop_Click(); };
    cmdStop->MouseMove = [this](int, int, double, double) { cmdStop_MouseMove(); };
}

void frmSpec::Timer2_Timer()
{
    st.bTimer2 = true;
    Work->ViewThumbnail(st.ffnAsseDoc, *Control<forms::PictureBox>("picTopSbor"));
    Control<forms::TextBoxBase>("txtTopSbor")->Text(FileNameOf(st.ffnAsseDoc));
    // A tab the adapter has passed beyond is not there: nothing is chosen.
    auto* tsVars = Control<forms::TabStrip>("tsVars");
    if (st.nVar >= 0 && st.nVar < tsVars->Count())
        tsVars->SelectedItem(st.nVar + 1);
    st.bTimer2 = false;
    Timer2->Enabled(false);
}

void frmSpec::tsVars_Click()
{
    // A tab chosen by the timer's tick leaves the wiring box alone.
    if (!Timer2->Enabled())
        FillingDocsForWiring(false);
    auto* tsVars = Control<forms::TabStrip>("tsVars");
    if (tsVars->Count() == 1)
        return;
    const int i = tsVars->SelectedItem();
    if (i < 1)
        return;

    st.ffnTopSbor = gsArrVar(15, i - 1);
    st.sTopSborMass = gsArrVar(8, i - 1) + QStringLiteral(" кг");
    auto* picTopSbor = Control<forms::PictureBox>("picTopSbor");
    Work->ViewThumbnail(st.ffnTopSbor, *picTopSbor);
    Control<forms::Label>("lblAsseMass")->Caption(st.sTopSborMass);
    picTopSbor->Appearance(kThreeD);
    Control<forms::TextBoxBase>("txtTopSbor")->Text(FileNameOf(st.ffnTopSbor));

    for (int t = 1; t <= tsVars->Count(); ++t) {
        const QString key = tsVars->TabImage(t);
        if (t == i)
            tsVars->TabImage(t, key.contains(QLatin1String("wire")) ? QStringLiteral("headsborwire")
                                                                    : QStringLiteral("headsbor"));
        else if (!key.contains(QLatin1String("dis")))
            tsVars->TabImage(t, key + QStringLiteral("dis"));
    }
    if (st.bTimer2)
        return;

    auto* cboForWiring = Control<forms::ComboBox>("cboForWiring");
    const int kept = TagListIndex(tsVars->TabTag(i));
    if (kept == cboForWiring->ListIndex())
        Work->FillingOccu(QString(), 0);
    else
        cboForWiring->ListIndex(kept);
}

QString frmSpec::ObozDocFromArrayDoku(int d) const
{
    QString oboz = st.arrDoku(2, d);
    const QString& version = st.arrDoku(3, d);
    if (HoldsOtherThanZero(version))
        oboz += QStringLiteral("-") + version;
    return oboz + QStringLiteral(" ") + st.arrDoku(4, d);
}

bool frmSpec::FillingDocsForWiring(bool bFormSectUnload)
{
    auto* cboForWiring = Control<forms::ComboBox>("cboForWiring");
    // While a document is chosen the box keeps its items.
    if (!bFormSectUnload && cboForWiring->BackColor() != ButtonFace)
        return false;
    const QStringList codes = WiringCodes();
    const int tab = std::max(Control<forms::TabStrip>("tsVars")->SelectedItem(), 1);
    const QString sVarNumb = gsArrVar(6, tab - 1);

    cboForWiring->Clear();
    cboForWiring->AddItem(QString());
    bool added = false;
    for (int d = 0; d <= st.arrDoku.UBound(2); ++d) {
        if (!DokuOfExecution(st.arrDoku, d, sVarNumb))
            continue;
        for (const QString& code : codes) {
            if (st.arrDoku(4, d) != code)
                continue;
            // The circuit diagram comes first, right after the empty item.
            const QString item = WiringNoteText(ObozDocFromArrayDoku(d));
            cboForWiring->AddItem(item, code == QStringLiteral("Э3") ? 1 : -1);
            added = true;
        }
    }
    if (cboForWiring->ListCount() > 1)
        cboForWiring->ListIndex(0);
    return added;
}

void frmSpec::cboForWiring_Click()
{
    const desktop::BusyCursor busy;
    forms::DoEvents();
    auto* cboForWiring = Control<forms::ComboBox>("cboForWiring");
    auto* tsVars = Control<forms::TabStrip>("tsVars");
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int n = cboForWiring->ListIndex();
    const int tab = tsVars->SelectedItem();
    if (tab < 1)
        return;
    const QString sObozBefore = TagOboz(tsVars->TabTag(tab));
    tsVars->TabTag(tab, QString::number(n));
    st.bForWiring = n > 0;

    if (n > 0) {
        const QStringList codes = WiringCodes();
        const QString sVarNumb = gsArrVar(6, tab - 1);
        // The document of the chosen item: the first of this execution's
        // wiring documents whose item text is the chosen one.
        QString sOboz;
        const QString chosen = cboForWiring->List(n);
        for (int d = 0; d <= st.arrDoku.UBound(2) && sOboz.isEmpty(); ++d) {
            if (DokuOfExecution(st.arrDoku, d, sVarNumb) && codes.contains(st.arrDoku(4, d))
                && WiringNoteText(ObozDocFromArrayDoku(d)) == chosen)
                sOboz = ObozDocFromArrayDoku(d);
        }
        if (!sOboz.isEmpty())
            tsVars->TabTag(tab, QString::number(n) + kTagSeparator + sOboz);

        if (!sObozBefore.isEmpty() && sObozBefore != sOboz) {
            // "Does not contain" is meant: the records moved to the new
            // document are those outside this execution's number.
            for (size_t i = 1; i < goArrOccu.size(); ++i) {
                clsOccu& rec = *goArrOccu[i];
                if (rec.VarNumb.contains(sVarNumb))
                    continue;
                if (rec.LineNew.startsWith(QStringLiteral("—")))
                    rec.ObozForWiring.clear();
                if (rec.ForWiring())
                    rec.ObozForWiring = sOboz;
            }
        }
        if (lvOccu->Count() > 0) {
            bool bSort = true;
            Work->FillingSpecAndOccu(bSort, QString(), false, false, 0);
        }
    }
    if (lvOccu->Count() > 0)
        Work->FillingOccu(QString(), 0);

    const quint32 back = n > 0 ? kWiringGrey : ButtonFace;
    cboForWiring->BackColor(back);
    lvOccu->BackColor(n > 0 ? kWiringGrey : kWhite);
}
