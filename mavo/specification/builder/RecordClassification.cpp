#include "mavo/specification/builder/RecordClassification.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/SpecWindowState.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "platform/forms/StatusBar.h"
#include "quorvanet/IclsFunc.h"

using namespace basic;

namespace {

const QString kExclusionDash = QStringLiteral("—");
const QString kPrefixSb = QStringLiteral("СБ ");
const QString kPrefixDe = QStringLiteral("ДЕ ");

int LastRecord()
{
    return int(goArrOccu.size()) - 1;
}

clsOccu& RecordAt(int i)
{
    return *goArrOccu.at(size_t(i));
}

// With designations recognised the prefix says nothing, so it goes: at the
// start of the line, or after one character (which goes with it).
QString PrefixDropped(const QString& line, const QString& prefix)
{
    const int at = InStr(line, prefix);
    if (at == 1 && line.size() > 4)
        return Mid(line, 4);
    if (at == 2 && line.size() >= 6)
        return Mid(line, 5);
    return line;
}

void PanelClear(forms::StatusBar* bar, const QString& key)
{
    if (!bar)
        return;
    if (forms::Panel* panel = bar->Panels(key))
        panel->Text(QString());
}

bool InSbOrDe(const QString& sect)
{
    return sect == QStringLiteral("2") || sect == QStringLiteral("3");
}

} // namespace

bool IsExcluded(const clsOccu& rec)
{
    return rec.LineNew.startsWith(kExclusionDash);
}

QString SpecName(const clsOccu& rec)
{
    QString brace, bracket, zagot;
    return NaimLineSplit(rec.LineNew, brace, bracket, zagot);
}

int RecordByFile(const QString& ffn, const QString& sVar)
{
    if (ffn.isEmpty())
        return 0;
    for (int j = 1; j <= LastRecord(); ++j) {
        const clsOccu& rec = RecordAt(j);
        if (rec.VarNumb == sVar && rec.FullFileName == ffn)
            return j;
    }
    return 0;
}

void RecordProcessing(const SpecWindowState& st, forms::StatusBar* sbOccu)
{
    if (LastRecord() < 1)
        return;
    desktop::Guarded(desktop::OnError(QStringLiteral("RecordProcessing"), desktop::vbOKOnly), [&] {
        for (int i = 1; i <= LastRecord(); ++i) {
            clsOccu& rec = RecordAt(i);
            if (gbObozRecognition) {
                rec.LineNew = PrefixDropped(PrefixDropped(rec.LineNew, kPrefixSb), kPrefixDe);
            } else if (rec.Sect == QStringLiteral("2") && InStr(rec.LineNew, kPrefixSb) != 1) {
                rec.LineNew = kPrefixSb + rec.LineNew;
            } else if (rec.Sect == QStringLiteral("3") && InStr(rec.LineNew, kPrefixDe) != 1) {
                rec.LineNew = kPrefixDe + rec.LineNew;
            }
            rec.Sect = SectByNaim(st, rec.LineNew);
            if (rec.Sect == QStringLiteral("9") && !IsExcluded(rec)) {
                rec.LineNew = IncludeExclude(rec.LineNew, false);
                // The blank is found by its file: the rebuild reorders the
                // array, so ZagotID no longer names it once the window has
                // shown the records.
                if (rec.ThisFinished) {
                    if (const int z = RecordByFile(rec.ZagotPath, rec.VarNumb))
                        RecordAt(z).LineNew = IncludeExclude(RecordAt(z).LineNew, false);
                }
            }
        }
        PanelClear(sbOccu, QStringLiteral("rec"));
        PanelClear(sbOccu, QStringLiteral("state"));
    });
}

QString SectByNaim(const SpecWindowState& st, const QString& sNaim)
{
    if (sNaim.isEmpty())
        return QStringLiteral("9");
    QString line = sNaim;
    while (line.startsWith(kExclusionDash))
        line.remove(0, 1);
    if (gbObozRecognition) {
        if (InStr(2, line, QStringLiteral(" ")) > 0) {
            const QString sect = SectByOboz(Left(line, InStr(line, QStringLiteral(" ")) - 1));
            if (sect.startsWith(u'2') || sect.startsWith(u'3'))
                return sect;
        }
    } else if (line.contains(kPrefixSb)) {
        return QStringLiteral("2");
    } else if (line.contains(kPrefixDe)) {
        return QStringLiteral("3");
    }
    QString brace, bracket, zagot, tail;
    const QString name = NaimFromNaimLine(line, brace, bracket, zagot, tail);
    if (goFunc->FindTwoDimArray(st.arrMate, name, 2) >= 0)
        return QStringLiteral("6");
    // A standard item may carry its standard as a designation in braces
    // after the name ("Болт М8 {ГОСТ 7798-70}"), as models read from a CAD
    // system do: the standard is then looked for there as well.
    if (goFunc->StandardProduct(name, gsArrStd) || goFunc->StandardProduct(brace, gsArrStd))
        return QStringLiteral("4");
    if (goFunc->FindTwoDimArray(st.arrPrch, name, 2) >= 0)
        return QStringLiteral("5");
    return QStringLiteral("9");
}

QString IncludeExclude(const QString& sNaim, bool bInclude)
{
    QString line = sNaim;
    if (bInclude) {
        while (line.startsWith(kExclusionDash)) {
            line.remove(0, 1);
            while (line.startsWith(u' '))
                line.remove(0, 1);
        }
        return line;
    }
    return line.startsWith(kExclusionDash) ? line : kExclusionDash + line;
}

int CountInToSpec(int i, const QString& sVar, const QString& sNaimForSpec, int* naimForSpecCount)
{
    int size = 0;
    int count = 0;
    // False at the first record outside the block.
    auto counted = [&](int k) {
        const clsOccu& rec = RecordAt(k);
        if (rec.VarNumb != sVar || SpecName(rec) != sNaimForSpec)
            return false;
        ++size;
        if (!IsExcluded(rec))
            ++count;
        return true;
    };
    for (int k = i; k <= LastRecord() && counted(k); ++k) {
    }
    for (int k = i - 1; k >= 1 && counted(k); --k) {
    }
    if (naimForSpecCount)
        *naimForSpecCount = size;
    return count;
}

void ZagotOrSubstituteChange(int i, const QString& sVar, const QString& sDetachSect, const QString& sNaimForSpec,
                             int* iZagot, int* iSubstitute, int* iSubstZagot)
{
    int zagot = 0;
    int substitute = 0;
    int substZagot = 0;
    auto hand = [&] {
        if (iZagot)
            *iZagot = zagot;
        if (iSubstitute)
            *iSubstitute = substitute;
        if (iSubstZagot)
            *iSubstZagot = substZagot;
    };
    hand();
    const QString zagotPath = RecordAt(i).ZagotPath;
    const QString substitutePath = RecordAt(i).SubstitutePath;
    if (zagotPath.isEmpty() && substitutePath.isEmpty())
        return;
    zagot = RecordByFile(zagotPath, sVar);
    substitute = RecordByFile(substitutePath, sVar);
    if (substitute)
        substZagot = RecordByFile(RecordAt(substitute).ZagotPath, sVar);
    hand();

    const bool detachInSpec = InSbOrDe(sDetachSect);
    if (zagot) {
        const int n = CountInToSpec(i, sVar, sNaimForSpec);
        clsOccu& blank = RecordAt(zagot);
        blank.Pieces = QString::number(n);
        blank.LineNew = IncludeExclude(blank.LineNew, detachInSpec && n > 0);
    }
    if (substitute) {
        const int n = CountInToSpec(i, sVar, sNaimForSpec);
        clsOccu& subst = RecordAt(substitute);
        const bool include = InSbOrDe(subst.Sect) && detachInSpec && n > 0;
        subst.Pieces = QString::number(n);
        subst.LineNew = IncludeExclude(subst.LineNew, include);
        if (substZagot) {
            clsOccu& blank = RecordAt(substZagot);
            blank.Pieces = subst.Pieces;
            blank.LineNew = IncludeExclude(blank.LineNew, include);
        }
    }
}
