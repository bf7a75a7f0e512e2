// The points of the technical requirements that a drawing's texts refer to
// ("п. 3", "пп. 5-7"): in its tables, notes and symbols, the title block
// left out, so that the editor can renumber the references with the points.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADTT.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "platform/basic/Text.h"

#include <QCoreApplication>
#include <QSet>

QList<qint16> clsUlda::TT_FindReferences(forms::Panel* pnStatus)
{
    if (!IsDrawDoc())
        return {0};
    const QStringList prefixes{QStringLiteral("п."), QStringLiteral("пп.")};
    // Kept over a pass repeated after a lost connection: what was found
    // before the loss stays found.
    ItemNumberList numbers{};
    const auto scan = [&](const QString& text) {
        // Only a text with a reference is worth parsing; a text the parser
        // refuses (a number out of range) is passed over.
        if (text.contains(QStringLiteral("п.")))
            Try([&] { ItemNumbersMerge(numbers, ItemRangesParse(text, prefixes)); });
    };
    const bool searched = Reconnecting(QStringLiteral("TT_FindReferences"), pnStatus, false, [&] {
        // The notes in the cells of the formats' tables: the title block.
        QSet<qint64> excluded{0};
        const proe::Drawing& drawing = oDrawing.value();

        StatusTextSet(pnStatus, QStringLiteral("Поиск ссылок в таблицах..."));
        int nSheets = 0;
        Skip([&] { nSheets = Take(drawing.NumberOfSheets()); });
        std::optional<proe::Sequence<proe::Table>> tables;
        int tableCount = 0;
        Skip([&] {
            tables = Take(drawing.ListTables());
            tableCount = Take(tables->Count());
        });
        for (int t = 0; t < tableCount; ++t) {
            std::optional<proe::Table> table;
            int rows = 0, columns = 0;
            Skip([&] {
                table = Take(tables->Item(t));
                rows = Take(table->GetRowCount());
                columns = Take(table->GetColumnCount());
            });
            if (rows <= 0 || columns <= 0)
                continue;
            bool fromFormat = false;
            for (int s = 1; s <= nSheets && !fromFormat; ++s)
                Skip([&] { fromFormat = Take(table->CheckIfIsFromFormat(s)); });
            QString gathered;
            for (int r = 1; r <= rows; ++r) {
                for (int c = 1; c <= columns; ++c) {
                    const proe::CellDescriptor cell = proe::CellDescriptor::Create(r, c);
                    if (fromFormat) {
                        Skip([&] {
                            if (const std::optional<proe::Note> note = Take(table->GetCellNote(cell)))
                                excluded.insert(note->ItemId());
                        });
                        LostCheck(2);
                        continue;
                    }
                    bool read = false;
                    QStringList lines;
                    Skip([&] {
                        lines = Take(table->GetText(cell, 0));
                        read = true;
                    });
                    LostCheck(1);
                    if (!read)
                        continue;
                    for (const QString& line : lines) {
                        const QString trimmed = basic::Trim(line);
                        if (!trimmed.isEmpty())
                            gathered += (gathered.isEmpty() ? QString() : QStringLiteral(" ")) + trimmed;
                    }
                    scan(gathered);
                }
            }
        }

        StatusTextSet(pnStatus, QStringLiteral("Поиск ссылок в заметках..."));
        std::optional<proe::Sequence<proe::Item>> notes;
        int noteCount = 0;
        Skip([&] {
            notes = Take(drawing.ListDetailItems(proe::kDetailNote, 0));
            noteCount = Take(notes->Count());
        });
        LostCheck(3);
        for (int n = 0; n < noteCount; ++n) {
            std::optional<proe::Note> note;
            Skip([&] { note = proe::Note(Take(notes->Item(n))); });
            if (!note)
                continue;
            const bool isCell = excluded.contains(note->ItemId());
            QCoreApplication::processEvents();
            if (isCell)
                continue;
            bool inDefinition = true;
            Skip([&] { inDefinition = Take(note->SymbolDef()).has_value(); });
            if (inDefinition)
                continue;
            std::optional<proe::NoteInstructions> instrs;
            Skip([&] { instrs = Take(note->GetInstructions(false)); });
            LostCheck(4);
            if (!instrs || !instrs->IsDisplayed)
                continue;
            QStringList texts;
            QString text;
            Skip([&] { text = NoteTextLines(&*instrs, texts, false); });
            scan(text);
        }

        StatusTextSet(pnStatus, QStringLiteral("Поиск ссылок в символах... "));
        std::optional<proe::Sequence<proe::Item>> symbols;
        int symbolCount = 0;
        Skip([&] {
            symbols = Take(drawing.ListDetailItems(proe::kDetailSymbolInstance, 0));
            symbolCount = Take(symbols->Count());
        });
        LostCheck(5);
        for (int y = 0; y < symbolCount; ++y) {
            std::optional<proe::SymbolInstance> symbol;
            Skip([&] { symbol = proe::SymbolInstance(Take(symbols->Item(y))); });
            if (!symbol)
                continue;
            std::optional<proe::SymbolInstructions> instrs;
            Skip([&] { instrs = Take(symbol->GetInstructions()); });
            LostCheck(6);
            bool displayed = false;
            Skip([&] { displayed = Take(symbol->IsDisplayed()); });
            if (!instrs || !displayed)
                continue;
            for (const proe::VariableText& variable : instrs->TextValues)
                scan(basic::Trim(variable.Value));
        }
        return true;
    });
    StatusTextSet(pnStatus, QString());
    if (!searched)
        return {0};
    return TT_ReferencesSorted(numbers);
}
