#include "mavo/specification/engine/SpecSort.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/SpecQuickSort.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

using namespace basic;

namespace {

using KeyOf = std::function<QString(const clsOccu&)>;

QString BareName(const clsOccu& rec)
{
    return NaimFromNaimLine(rec.LineNew);
}

bool BinaryLess(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// One sort of records first..last by a key computed once per record.
void OccuSortBy(int first, int last, const KeyOf& keyOf, bool pivotAtFirst = false)
{
    if (first >= last)
        return;
    std::vector<QString> keys(size_t(last - first + 1));
    for (int i = first; i <= last; ++i)
        keys[size_t(i - first)] = keyOf(*goArrOccu.at(size_t(i)));
    SpecQuickSort(
        first, last, pivotAtFirst, [&](int i) { return keys[size_t(i - first)]; }, BinaryLess,
        [&](int i, int j) {
            std::swap(goArrOccu[size_t(i)], goArrOccu[size_t(j)]);
            std::swap(keys[size_t(i - first)], keys[size_t(j - first)]);
        });
}

// Calls sortRun on every run of two or more consecutive records of
// first..last whose keys are equal.
void ForEachRun(int first, int last, const KeyOf& keyOf, const std::function<void(int, int)>& sortRun)
{
    int start = first;
    QString startKey;
    for (int i = first; i <= last + 1; ++i) {
        const QString key = i <= last ? keyOf(*goArrOccu[size_t(i)]) : QString();
        if (i == first) {
            startKey = key;
            continue;
        }
        if (i <= last && key == startKey)
            continue;
        if (i - 1 > start)
            sortRun(start, i - 1);
        start = i;
        startKey = key;
    }
}

int UBoundOccu()
{
    return int(goArrOccu.size()) - 1;
}

} // namespace

void OccuSortByLine(int first, int last)
{
    OccuSortBy(first, last, BareName);
}

void OccuSortByDocument(int first, int last)
{
    OccuSortBy(first, last, [](const clsOccu& r) {
        QString name = BareName(r);
        return goQuorvanet->DocumFromNaim(name);
    });
}

void OccuSortByStandardName(int first, int last, const QStringList& arrStd)
{
    OccuSortBy(first, last, [&](const clsOccu& r) { return goQuorvanet->AbbrStanPlusName(BareName(r), arrStd); });
}

void OccuSortByStandard(int first, int last, const QStringList& arrStd)
{
    OccuSortBy(
        first, last, [&](const clsOccu& r) { return goFunc->StanForSort(BareName(r), arrStd); }, true);
}

void OccuSortNameBeforeStandard(int first, int last, const QStringList& arrStd)
{
    OccuSortBy(first, last, [&](const clsOccu& r) { return goFunc->NaimBeforeStanForSort(BareName(r), arrStd); });
}

void OccuSortNameBeforeDocument(int first, int last)
{
    OccuSortBy(first, last, [](const clsOccu& r) { return goFunc->NaimBeforeDocumForSort(BareName(r)); });
}

void OccuSortByQualifier(int first, int last)
{
    OccuSortBy(first, last, [](const clsOccu& r) { return r.QualifierForSort(); });
}

void SortingOccuInToSect()
{
    desktop::Guarded(desktop::OnError(QStringLiteral("SortingOccuInToSect"), desktop::vbOKOnly), [&] {
        const int ub = UBoundOccu();
        std::array<int, 8> count{};
        for (int i = 1; i <= ub; ++i) {
            const QString& sect = goArrOccu[size_t(i)]->Sect;
            if (sect.size() == 1 && sect[0] >= u'2' && sect[0] <= u'7')
                ++count[size_t(sect[0].unicode() - u'0')];
        }
        const QString baseNumb = gsArrVar.IsEmpty() ? QString() : gsArrVar(6, 0);
        int first = 1;
        for (int code = 2; code <= 7; ++code) {
            const int n = count[size_t(code)];
            if (n == 0)
                continue;
            const int last = first + n - 1;
            if (code >= 4 && !gbAutosorting) {
                first += n;
                continue;
            }
            const bool grouped = code == 4 || (code == 5 && gbGroupPrch) || (code == 6 && gbGroupMate);
            if (code == 4)
                OccuSortByStandardName(first, last, gsArrStd);
            else if (grouped)
                OccuSortByDocument(first, last);
            else
                OccuSortByLine(first, last);

            KeyOf groupKey;
            if (grouped) {
                if (code == 4)
                    groupKey = [](const clsOccu& r) { return goQuorvanet->NameFromNaim(BareName(r)); };
                else if (code == 5)
                    groupKey = [](const clsOccu& r) {
                        QString name = BareName(r);
                        return goQuorvanet->DocumFromNaim(name);
                    };
                else
                    groupKey = [](const clsOccu& r) {
                        QString name = BareName(r);
                        return goQuorvanet->DocumByNaim(name, gsArrStd);
                    };
                // Every group is sorted by itself, a group of one as well
                // (nothing to do), so the run helper's two-or-more rule fits.
                ForEachRun(first, last, groupKey, [&](int a, int b) {
                    if (code == 4) {
                        OccuSortByStandard(a, b, gsArrStd);
                        ForEachRun(
                            a, b, [](const clsOccu& r) { return goFunc->StandardWithNumber(BareName(r), gsArrStd); },
                            [](int c, int d) { OccuSortNameBeforeStandard(c, d, gsArrStd); });
                    } else if (code == 5 && gsPrchSortBy != QStringLiteral("0")) {
                        OccuSortNameBeforeDocument(a, b);
                    } else {
                        OccuSortByLine(a, b);
                    }
                });
            }
            // The base execution's records first, each group of a grouped
            // section by itself so that the groups stay together.
            auto baseFirst = [&](int a, int b) {
                std::stable_partition(goArrOccu.begin() + a, goArrOccu.begin() + b + 1,
                                      [&](const std::unique_ptr<clsOccu>& r) { return r->VarNumb == baseNumb; });
            };
            if (grouped)
                ForEachRun(first, last, groupKey, baseFirst);
            else
                baseFirst(first, last);
            first += n;
        }
    });
}

bool SortingByOccuIndex()
{
    return desktop::Guarded(desktop::OnError(QStringLiteral("SortingByOccuIndex"), desktop::vbOKOnly), false, [&] {
        const int ub = UBoundOccu();
        if (ub < 1)
            return false;
        // Quadratic on purpose: when two records carry one position, the
        // last one found ends at that index.
        for (int k = 1; k <= ub; ++k)
            for (int m = k; m <= ub; ++m)
                if (goArrOccu[size_t(m)]->OccuPosition == k)
                    std::swap(goArrOccu[size_t(k)], goArrOccu[size_t(m)]);
        return true;
    });
}

void OccuSections()
{
    static const QStringList kOrder{"2", "3", "4", "5", "6", "7", "9"};
    std::vector<std::unique_ptr<clsOccu>> sorted;
    sorted.reserve(goArrOccu.size());
    sorted.push_back(std::move(goArrOccu.at(0)));
    std::vector<std::unique_ptr<clsOccu>> unknown;
    std::array<std::vector<std::unique_ptr<clsOccu>>, 7> bySection;
    for (size_t i = 1; i < goArrOccu.size(); ++i) {
        const int at = int(kOrder.indexOf(goArrOccu[i]->Sect));
        if (at < 0) {
            desktop::MsgBox(QStringLiteral("He определен раздел для ") + goArrOccu[i]->LineNew, desktop::vbExclamation);
            unknown.push_back(std::move(goArrOccu[i]));
        } else {
            bySection[size_t(at)].push_back(std::move(goArrOccu[i]));
        }
    }
    // A record of no known section goes last, after "9": it is neither
    // dropped nor put over another record, and the sorted sections keep
    // their places from index 1 on.
    for (auto& section : bySection)
        for (auto& rec : section)
            sorted.push_back(std::move(rec));
    for (auto& rec : unknown)
        sorted.push_back(std::move(rec));
    goArrOccu = std::move(sorted);
}

void OccuGroupByLine()
{
    // Names compare on their first 512 characters, trailing blanks ignored.
    auto key = [](const clsOccu& r) {
        QString name = Left(BareName(r), 512);
        while (name.endsWith(u' '))
            name.chop(1);
        return name;
    };
    std::vector<std::unique_ptr<clsOccu>> grouped;
    grouped.reserve(goArrOccu.size());
    grouped.push_back(std::move(goArrOccu.at(0)));
    std::vector<std::unique_ptr<clsOccu>> empty;
    QHash<QString, size_t> groupOf;
    std::vector<std::vector<std::unique_ptr<clsOccu>>> groups;
    for (size_t i = 1; i < goArrOccu.size(); ++i) {
        const QString k = key(*goArrOccu[i]);
        if (k.isEmpty()) {
            empty.push_back(std::move(goArrOccu[i]));
            continue;
        }
        auto it = groupOf.find(k);
        if (it == groupOf.end()) {
            it = groupOf.insert(k, groups.size());
            groups.emplace_back();
        }
        groups[*it].push_back(std::move(goArrOccu[i]));
    }
    for (auto& rec : empty)
        grouped.push_back(std::move(rec));
    for (auto& group : groups)
        for (auto& rec : group)
            grouped.push_back(std::move(rec));
    goArrOccu = std::move(grouped);
}

void OccuSortByName()
{
    ForEachRun(1, UBoundOccu(), BareName, OccuSortByQualifier);
}

// The two blocks are adjacent, so the swap is one rotation and the end of
// the previous block (or the length of the selected one) follows from the
// other arguments.
void OccuBlockMoveUp(int blockLength, int prevFirst, int /*prevLast*/, int blockLast)
{
    const int blockFirst = blockLast - blockLength + 1;
    std::rotate(goArrOccu.begin() + prevFirst, goArrOccu.begin() + blockFirst, goArrOccu.begin() + blockLast + 1);
}

void OccuBlockMoveDown(int /*blockLength*/, int nextFirst, int nextLast, int blockFirst)
{
    std::rotate(goArrOccu.begin() + blockFirst, goArrOccu.begin() + nextFirst, goArrOccu.begin() + nextLast + 1);
}

bool OccuBlockMove(int selected, bool up)
{
    const int ub = UBoundOccu();
    if (selected < 1 || selected > ub)
        return false;
    const QString sect = goArrOccu[size_t(selected)]->Sect;
    int sectFirst = selected;
    while (sectFirst > 1 && goArrOccu[size_t(sectFirst - 1)]->Sect == sect)
        --sectFirst;
    int sectLast = selected;
    while (sectLast < ub && goArrOccu[size_t(sectLast + 1)]->Sect == sect)
        ++sectLast;

    const QString name = BareName(*goArrOccu[size_t(selected)]);
    int blockFirst = -1;
    int blockLast = -1;
    for (int i = sectFirst; i <= sectLast; ++i) {
        if (BareName(*goArrOccu[size_t(i)]) != name)
            continue;
        if (blockFirst < 0)
            blockFirst = i;
        blockLast = i;
    }
    const int blockLength = blockLast - blockFirst + 1;
    if (up) {
        if (blockFirst == sectFirst)
            return false;
        const int prevLast = blockFirst - 1;
        const QString prevName = BareName(*goArrOccu[size_t(prevLast)]);
        int prevFirst = prevLast;
        while (prevFirst > 1 && BareName(*goArrOccu[size_t(prevFirst - 1)]) == prevName)
            --prevFirst;
        OccuBlockMoveUp(blockLength, prevFirst, prevLast, blockLast);
    } else {
        if (blockLast == sectLast)
            return false;
        const int nextFirst = blockLast + 1;
        const QString nextName = BareName(*goArrOccu[size_t(nextFirst)]);
        int nextLast = nextFirst;
        while (nextLast < ub && BareName(*goArrOccu[size_t(nextLast + 1)]) == nextName)
            ++nextLast;
        OccuBlockMoveDown(blockLength, nextFirst, nextLast, blockFirst);
    }
    return true;
}

void QuickSortRowsByColumn(basic::StrArray2& table, int first, int last, int column)
{
    auto keyAt = [&](int row) -> qint32 {
        const QString text = table(column, row);
        if (text.isEmpty() || !IsNumeric(text))
            return 0;
        try {
            return CLng(CDbl(text));
        } catch (const BasicError&) {
            return 0;
        }
    };
    const int ubCol = table.UBound(1);
    SpecQuickSort(first, last, false, keyAt, std::less<qint32>(), [&](int i, int j) {
        for (int c = 0; c <= ubCol; ++c)
            std::swap(table(c, i), table(c, j));
    });
}
