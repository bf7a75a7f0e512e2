// The symbol definitions of the current drawing with the number of their
// symbols, and the deletion of the symbols and definitions the caller marks
// in that table.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modWindowHelpers.h"

namespace {

enum DefField { kCount = 0, kShown = 1, kDeleteSymbols = 2, kDeleteDefinition = 4, kId = 5, kName = 6 };
constexpr int kLastField = 6;

const QString kMarked = QStringLiteral("1");

void CountUp(QString& count)
{
    count = QString::number(count.toLongLong() + 1);
}

} // namespace

QString clsUlda::SymbolDefName(const proe::SymbolInstructions& instrs)
{
    const std::optional<proe::SymbolDefinition> def = instrs.Definition();
    return def ? Take(def->GetInstructions()).Name : QString();
}

void clsUlda::SYM_SymbolDefData(basic::StrArray2& arrSymDefs, forms::Panel* pnStatus, bool bDelete)
{
    if (!bDelete) {
        arrSymDefs.ReDim(kLastField, 0);
        arrSymDefs(kCount, 0) = QStringLiteral("0");
        arrSymDefs(kShown, 0) = QStringLiteral("0");
    }
    if (!IsDrawDoc(pnStatus))
        return;

    // The drawing's detail items of the kind and their number; none when
    // they cannot be listed.
    const auto list = [&](int kind, int& count) {
        std::optional<proe::Sequence<proe::Item>> items;
        count = 0;
        Try([&] {
            items = Take(oDrawing.value().ListDetailItems(kind, 0));
            count = Take(items->Count());
        });
        return items;
    };
    int n = 0;
    const std::optional<proe::Sequence<proe::Item>> defs = list(proe::kDetailSymbolDefinition, n);
    if (!defs || n <= 0)
        return;

    if (!bDelete) {
        StatusTextSet(pnStatus, QStringLiteral("Поиск определений..."));
        arrSymDefs.ReDim(kLastField, n - 1);
        for (int i = 0; i < n; ++i) {
            arrSymDefs(kCount, i) = QStringLiteral("0");
            arrSymDefs(kShown, i) = QStringLiteral("0");
            Try([&] {
                const proe::SymbolDefinition def(Take(defs->Item(i)));
                Try([&] { arrSymDefs(kName, i) = Take(def.GetInstructions()).Name; });
                Try([&] { arrSymDefs(kId, i) = QString::number(Take(def.ID())); });
            });
        }
    }

    int symbolCount = 0;
    const std::optional<proe::Sequence<proe::Item>> symbols = list(proe::kDetailSymbolInstance, symbolCount);
    if (!symbols || symbolCount <= 0)
        return;

    StatusTextSet(pnStatus, QStringLiteral("Поиск символов..."));
    // A table passed back after definitions were added has fewer rows than
    // the drawing has definitions: the search ends at its last row.
    const int rows = std::min(n, arrSymDefs.UBound(2) + 1);
    for (int s = 0; s < symbolCount; ++s) {
        Try([&] {
            const proe::SymbolInstance symbol(Take(symbols->Item(s)));
            const std::optional<proe::SymbolInstructions> instrs = DetailItemInstructions(symbol);
            if (!instrs)
                return;
            const QString name = SymbolDefName(*instrs);
            for (int i = 0; i < rows; ++i) {
                if (arrSymDefs(kName, i).compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                if (arrSymDefs(kDeleteSymbols, i) == kMarked) {
                    Take(symbol.Delete());
                } else {
                    CountUp(arrSymDefs(kCount, i));
                    if (instrs->IsDisplayed)
                        CountUp(arrSymDefs(kShown, i));
                }
                break;
            }
        });
    }

    if (bDelete) {
        // Symbols went first, so a definition marked for both has none left.
        for (int d = 0; d < n; ++d) {
            Try([&] {
                const proe::SymbolDefinition def(Take(defs->Item(d)));
                const QString id = QString::number(Take(def.ID()));
                for (int i = 0; i <= arrSymDefs.UBound(2); ++i) {
                    if (arrSymDefs(kId, i).compare(id, Qt::CaseInsensitive) != 0 ||
                        arrSymDefs(kDeleteDefinition, i) != kMarked)
                        continue;
                    Try([&] {
                        Take(def.Delete());
                        arrSymDefs(kDeleteDefinition, i).clear();
                    });
                }
            });
        }
        Try([&] { Take(oDrawing.value().Regenerate()); });
    }
    StatusTextSet(pnStatus, QString());
}
