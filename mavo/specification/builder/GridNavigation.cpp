#include "mavo/specification/builder/GridNavigation.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "mavo/specification/engine/SpecArray.h"
#include "platform/desktop/Guarded.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kFormat = 0;
constexpr int kPozi = 2;
constexpr int kOboz = 3;
constexpr int kNaim = 4;

bool HasPosition(const SpecArray& arr, int r)
{
    return !arr(r, kPozi).trimmed().isEmpty();
}

// A note that only marks a borrowed or an original item says nothing.
QString NoteOf(const SpecArray& arr, int r, int nColPrim)
{
    const QString& note = arr(r, nColPrim);
    if (note == gsSymbolBorrow || note == gsSymbolOriginal)
        return QString();
    return note;
}

// A row that starts a record: it has a position, a format or a designation.
bool StartsRecord(const SpecArray& arr, int r)
{
    return HasPosition(arr, r) || !arr(r, kFormat).isEmpty() || !arr(r, kOboz).isEmpty();
}

bool HasText(const SpecArray& arr, int r, int nColPrim)
{
    return !arr(r, kNaim).isEmpty() || !NoteOf(arr, r, nColPrim).isEmpty();
}

// Appends the name and note lines of the continuation rows after row r; the
// last row of the array continues a record only when it follows r directly.
// Answers the last row taken (r when none).
int AppendContinuation(const SpecArray& arr, int r, int nColPrim, QString& sNaim, QString& sPrim)
{
    const int ub = arr.UBoundRow();
    int last = r;
    for (int k = r + 1; k <= ub && (k == r + 1 || k < ub); ++k) {
        if (StartsRecord(arr, k) || !HasText(arr, k, nColPrim))
            break;
        const QString& name = arr(k, kNaim);
        if (!name.isEmpty())
            sNaim += u' ' + name;
        const QString note = NoteOf(arr, k, nColPrim);
        if (!note.isEmpty())
            sPrim = sPrim.isEmpty() ? note : sPrim + u' ' + note;
        last = k;
    }
    return last;
}

// 1 + the index of the first execution whose number the test accepts; 0 when none.
template <class Test>
int ExecutionTab(Test accepts)
{
    for (int e = 0; e <= gsArrVar.UBound(2); ++e)
        if (accepts(gsArrVar(6, e)))
            return e + 1;
    return 0;
}

// The tab of the execution a form-A row belongs to, told by the nearest
// execution heading among the names above it; 0 when none tells.
int FormAExecutionTab(const SpecArray& arr, int r)
{
    const QString base = gsArrVar.IsEmpty() ? QString() : gsArrVar(4, 0);
    static const QRegularExpression suffix(QStringLiteral("^[-—]([0-9]{2}\\.[0-9]{2}|[0-9]{3}|[0-9]{2})$"));
    for (int k = r - 1; k >= 0; --k) {
        const QString& name = arr(k, kNaim);
        if (!name.isEmpty()) {
            int tab = 0;
            if (name == base) {
                tab = ExecutionTab(ArrVarIsBaseNumber);
            } else if (name.startsWith(base) && suffix.match(name.mid(base.size())).hasMatch()) {
                int cut = name.lastIndexOf(u'-');
                if (cut < 0)
                    cut = name.lastIndexOf(u'—');
                const QString numb = name.mid(cut + 1);
                tab = ExecutionTab([&](const QString& n) { return n == numb; });
            }
            if (tab > 0)
                return tab;
        }
        // The heading sits right above the variable data; rows 1 and 0 are
        // looked at only from just below them.
        if (k <= 2)
            break;
    }
    return 0;
}

// The tab of the first execution whose quantity column row r fills.
int FormBExecutionTab(const SpecArray& arr, int r)
{
    for (int i = 5; i <= arr.UBoundCol(); ++i) {
        if (i == kNoteColumnFormB)
            continue;
        if (!arr(r, i).isEmpty())
            return i <= 14 ? i - 4 : i - 5;
    }
    return 0;
}

bool Occurs(const QString& needle, const QString& text)
{
    return needle.isEmpty() || text.contains(needle);
}

// A note that says how much (pieces, a cross-reference or a unit) does not
// tell records apart.
bool NoteMatches(const QString& P, const QString& sPrim)
{
    if (P == sPrim || P.contains(QStringLiteral("шт.")) || P.contains(QStringLiteral("См. поз. ")))
        return true;
    static const QRegularExpression unit(QStringLiteral("^([СДКМCDKM][ТМГTMG]|[ТМГTMG])[23]?$"));
    return unit.match(P.toUpper()).hasMatch();
}

} // namespace

bool IsBareExecutionSuffix(const QString& sOboz)
{
    static const QRegularExpression bare(QStringLiteral("^[-—]([0-9]{3}|[0-9]{2}|[0-9]{2}\\.[0-9]{2})$"));
    return bare.match(sOboz.trimmed()).hasMatch();
}

int FisrtRowRecFromSp(const SpecArray& arrSp, int nRow, QString& sPozi, QString& sOboz, QString& sNaim,
                      QString& sPrim, int nColPrim, int& nVar)
{
    int r = 0;
    return desktop::Guarded(desktop::OnError(QStringLiteral("FisrtRowRecFromSp"), desktop::vbOKOnly), r, [&] {
        int k = std::max(nRow, 0);
        while (k > 0 && !StartsRecord(arrSp, k) && HasText(arrSp, k, nColPrim))
            --k;
        r = k;
        sPozi = arrSp(r, kPozi).trimmed();
        sOboz = arrSp(r, kOboz).trimmed();
        sNaim = arrSp(r, kNaim);
        sPrim = NoteOf(arrSp, r, nColPrim);
        const int tab = nColPrim == kNoteColumnFormA   ? FormAExecutionTab(arrSp, r)
                        : nColPrim == kNoteColumnFormB ? FormBExecutionTab(arrSp, r)
                                                       : 0;
        if (tab > 0)
            nVar = tab;
        AppendContinuation(arrSp, r, nColPrim, sNaim, sPrim);
        return r;
    });
}

QString FindFullOboz(const SpecArray& arrSp, int r, const QString& sMinusIsp)
{
    static const QRegularExpression suffixed(
        QStringLiteral("^.*[0-9][-—]([0-9]{3}|[0-9]{2}|[0-9]{2}\\.[0-9]{2})$"));
    for (int k = r - 1; k >= 1; --k) {
        const QString D = arrSp(k, kOboz).trimmed();
        if (suffixed.match(D).hasMatch()) {
            int cut = D.lastIndexOf(u'-');
            if (cut < 0)
                cut = D.lastIndexOf(u'—');
            return D.left(cut) + sMinusIsp;
        }
        if (D.size() > sMinusIsp.size())
            return D + sMinusIsp;
    }
    return sMinusIsp;
}

int FindFlexGridRow(const SpecArray& arrSp, const QString& sPozi, const QString& sOboz, const QString& sNaim,
                    const QString& sPrim, int nColPrim, const QString& sVarOboz)
{
    Q_UNUSED(sPozi) // records are told apart by their texts
    return desktop::Guarded(desktop::OnError(QStringLiteral("FindFlexGridRow"), desktop::vbOKOnly), 0, [&] {
        const int ub = arrSp.UBoundRow();
        bool entered = false;
        for (int i = 1; i <= ub; ++i) {
            if (!HasPosition(arrSp, i)) {
                if (!sVarOboz.isEmpty() && !entered && arrSp(i, kOboz) == QStringLiteral("Переменные данные")) {
                    entered = true;
                    do
                        ++i;
                    while (i < ub && arrSp(i, kNaim) != sVarOboz);
                }
                continue;
            }
            QString D = arrSp(i, kOboz).trimmed();
            if (IsBareExecutionSuffix(D))
                D = FindFullOboz(arrSp, i, D);
            QString N = arrSp(i, kNaim);
            QString P = NoteOf(arrSp, i, nColPrim);
            const int last = AppendContinuation(arrSp, i, nColPrim, N, P);
            if (D == sOboz && (Occurs(N, sNaim) || Occurs(sNaim, N)) && NoteMatches(P, sPrim))
                return i;
            i = last;
        }
        return 0;
    });
}

void HeadGroupOfRecord(const SpecArray& arrSpB, int R, QString& sHeadGroup, QString& sHeadSize)
{
    sHeadGroup.clear();
    sHeadSize.clear();
    int top = R;
    while (top > 1 && !arrSpB(top - 1, kNaim).isEmpty())
        --top;
    QStringList group;
    for (int k = top; k < R; ++k) {
        if (HasPosition(arrSpB, k) || !NoteOf(arrSpB, k, kNoteColumnFormB).isEmpty() || arrSpB(k, kNaim).isEmpty())
            break;
        group << arrSpB(k, kNaim);
    }
    sHeadGroup = group.join(QStringLiteral("\r\n"));
    if (sHeadGroup.isEmpty())
        return;
    sHeadSize = arrSpB(R, kNaim);
    for (int k = R + 1; k <= arrSpB.UBoundRow() && !HasPosition(arrSpB, k) && !arrSpB(k, kNaim).isEmpty(); ++k)
        sHeadSize += QStringLiteral("\r\n") + arrSpB(k, kNaim);
}
