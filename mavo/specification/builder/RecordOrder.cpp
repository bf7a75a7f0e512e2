#include "mavo/specification/builder/RecordOrder.h"

#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/clsOccu.h"

#include <utility>

namespace {

int LastOrderedRecord()
{
    return int(goArrOccu.size()) - 1;
}

bool InWiringList(const clsOccu& rec)
{
    return rec.ForWiring() && !IsExcluded(rec);
}

} // namespace

void WiringReferencesCheck(const basic::StrArray2& arrDoku)
{
    for (int i = 1; i <= LastOrderedRecord(); ++i) {
        clsOccu& rec = *goArrOccu[size_t(i)];
        if (rec.ForWiring() && ItemRowFind(arrDoku, rec.VarNumb, rec.ObozForWiring) < 0)
            rec.ObozForWiring.clear();
    }
}

bool RecordOrder(bool& bSort, const QString& sNaimForSel, bool (*restoreModelOrder)())
{
    if (!bSort)
        bSort = !restoreModelOrder();
    OccuSections();
    if (bSort && (sNaimForSel.isEmpty() || gbAutosorting))
        SortingOccuInToSect();
    OccuGroupByLine();
    OccuSortByName();
    AdaptedAssembliesFirst();
    return RecordClassesOrder();
}

void AdaptedAssembliesFirst()
{
    for (int i = 2; i <= LastOrderedRecord(); ++i) {
        const clsOccu& rec = *goArrOccu[size_t(i)];
        if (IsExcluded(rec) || rec.ThisAdaptedAsse != 1)
            continue;
        for (int k = i; k > 1; --k) {
            const clsOccu& upper = *goArrOccu[size_t(k - 1)];
            if (upper.Sect != goArrOccu[size_t(k)]->Sect || upper.ThisAdaptedAsse == 1)
                break;
            std::swap(goArrOccu[size_t(k - 1)], goArrOccu[size_t(k)]);
        }
    }
}

bool RecordClassesOrder()
{
    const int ub = LastOrderedRecord();
    if (ub < 1)
        return false;
    std::vector<std::unique_ptr<clsOccu>> copy;
    copy.reserve(size_t(ub));
    for (int i = 1; i <= ub; ++i)
        copy.push_back(std::move(goArrOccu[size_t(i)]));
    size_t at = 1;
    auto pass = [&](auto belongs) {
        for (auto& rec : copy)
            if (rec && belongs(*rec))
                goArrOccu[at++] = std::move(rec);
    };
    pass([](const clsOccu& r) { return !r.ForWiring() && !IsExcluded(r); });
    const size_t wiringFirst = at;
    pass(InWiringList);
    const bool wiringTaken = at > wiringFirst;
    pass(IsExcluded);
    return wiringTaken;
}

void CrossReferences()
{
    const int ub = LastOrderedRecord();
    for (int i = 1; i <= ub; ++i)
        goArrOccu[size_t(i)]->SeeItemIndex = 0;
    // The wiring list's names once, not once per main record.
    std::vector<QString> wiringNames(size_t(ub + 1));
    for (int j = 1; j <= ub; ++j)
        if (InWiringList(*goArrOccu[size_t(j)]))
            wiringNames[size_t(j)] = SpecName(*goArrOccu[size_t(j)]);
    for (int i = 1; i <= ub && !goArrOccu[size_t(i)]->ForWiring(); ++i) {
        clsOccu& main = *goArrOccu[size_t(i)];
        const QString name = SpecName(main);
        for (int j = i + 1; j <= ub; ++j) {
            clsOccu& wiring = *goArrOccu[size_t(j)];
            if (InWiringList(wiring) && wiring.VarNumb == main.VarNumb && wiringNames[size_t(j)] == name) {
                main.SeeItemIndex = j;
                wiring.SeeItemIndex = i;
            }
        }
    }
}
