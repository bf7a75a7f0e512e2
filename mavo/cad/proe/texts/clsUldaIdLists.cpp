// The identifiers of the current drawing's notes, shown symbol instances
// and shown dimensions with their sheets, so that later passes can reach
// each object again by its id. A failing step adds nothing; a lost
// connection is reported, mended and the list started afresh.
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/cad/proe/texts/LostAt.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/desktop/MsgBox.h"
#include "platform/proe/Table.h"

namespace {

// Scans the open drawing and gathers ids with their sheets into lists of small fixed records. Each
// list begins with one all-zero record, which the first find may overwrite, so a list of length
// one does not prove that something was found. The note scan walks the tables before the sheets,
// because the sheet walk must recognise the cell notes already recorded. A step that loses the
// connection drops the attempt and, after reconnecting, the list is built again from the start.
const QString kAnalysis = QStringLiteral("Предварительный анализ объектов...");

} // namespace

// Each record has six columns: 0 the id of a free note, 1 of a cell note in a table that comes
// from a sheet format, 2 of a cell note in any other table, 3 the table id, 4 the id of a note
// that has a symbol definition, 5 the sheet. A cell note 812 of table 40 on sheet 2 is {0, 0, 812,
// 40, 0, 2}. FT_FindReplaceNoteText reads these columns by number, so their order must not change.
clsUlda::NotesIdList clsUlda::ArrayNotesID(forms::Panel* pnStatus)
{
    NotesIdList list{{}};
    for (int restart = 0; restart < kRestarts; ++restart) {
        list = NotesIdList{{}};
        // The first cell note takes record 0; the other notes are always
        // appended, so record 0 stays empty when no table has a cell note.
        bool cellRecordMade = false;
        try {
            StatusTextSet(pnStatus, kAnalysis);
            int sheets = 0;
            std::optional<proe::Sequence<proe::Table>> tables;
            // Both calls below leave their errors here, and a single test after them covers the
            // two.
            mErrPending.Clear();
            Skip([&] { sheets = Take(oDrawing.value().NumberOfSheets()); });
            Skip([&] { tables = Take(oDrawing.value().ListTables()); });
            if (IsConnectionLost(mErrPending))
                throw LostAt{1, mErrPending};
            for (const proe::Table& table : tables ? tables->Items() : QList<proe::Table>()) {
                int formatSheet = 0;
                // Stops at the first sheet whose format the table comes from; 0 afterwards means
                // an ordinary table.
                for (int s = 1; s <= sheets && formatSheet == 0; ++s)
                    Try([&] {
                        if (Take(table.CheckIfIsFromFormat(s)))
                            formatSheet = s;
                    });
                qint64 tableId = 0;
                int rows = 0;
                int columns = 0;
                // The calls share one Try, so when one fails those after it stay 0 and the table
                // is passed over by the test below.
                Try([&] {
                    tableId = Take(table.ID());
                    rows = Take(table.GetRowCount());
                    columns = Take(table.GetColumnCount());
                });
                if (rows == 0 || columns == 0)
                    continue;
                QList<proe::CellDescriptor> cells;
                if (LostIn([&] {
                        // Rows and columns count from 1, row by row: a table of 2 by 2 gives
                        // (1,1), (1,2), (2,1), (2,2).
                        for (int r = 1; r <= rows; ++r)
                            for (int c = 1; c <= columns; ++c)
                                cells.append(proe::CellDescriptor::Create(r, c));
                    }))
                    throw LostAt{2, mErrPending};
                int segmentSheet = 0;
                // A first guess at the sheet, from segment 0 of the table. It stays 0 if the call
                // fails, and the sheet walk below overwrites it when it meets the note.
                if (formatSheet == 0)
                    Try([&] { segmentSheet = Take(table.SegmentSheet(0)); });
                for (const proe::CellDescriptor& cell : cells) {
                    std::optional<proe::Note> note;
                    if (LostIn([&] { note = Take(table.GetCellNote(cell)); }))
                        throw LostAt{3, mErrPending};
                    if (!note)
                        continue;
                    qint64 noteId = 0;
                    Try([&] { noteId = Take(note->ID()); });
                    // Every cell of a merge gives the merge's one note: it
                    // is listed once, or its hits would count twice.
                    if (noteId != 0 && std::any_of(list.begin(), list.end(), [&](const std::array<qint64, 6>& r) {
                            return r[1] == noteId || r[2] == noteId;
                        }))
                        continue;
                    std::array<qint64, 6> record{};
                    // Exactly one of columns 1 and 2 is filled, which lets a search take format
                    // tables and ordinary tables separately.
                    if (formatSheet > 0) {
                        record[1] = noteId;
                        record[5] = formatSheet;
                    } else {
                        record[2] = noteId;
                        record[5] = segmentSheet;
                    }
                    record[3] = tableId;
                    if (cellRecordMade)
                        list.append(record);
                    else
                        list[0] = record;
                    cellRecordMade = true;
                }
            }
            // Fixed before the sheet walk appends anything, so it covers just the cell records at
            // the front of the list. It is 0 when there are none, and the empty record 0 is then
            // not compared.
            const qsizetype cellRecords = cellRecordMade ? list.size() : 0;
            for (int s = 1; s <= sheets; ++s) {
                std::optional<proe::Sequence<proe::Item>> notes;
                if (LostIn([&] { notes = Take(oDrawing.value().ListDetailItems(1, s)); }))
                    throw LostAt{5, mErrPending};
                for (const proe::Item& item : notes ? notes->Items() : QList<proe::Item>()) {
                    qint64 id = 0;
                    bool ofDefinition = false;
                    // If the id was read but the definition could not be, the note goes on as one
                    // without a definition.
                    Try([&] {
                        id = Take(item.ID());
                        ofDefinition = Take(proe::Note(item).SymbolDef()).has_value();
                    });
                    if (id == 0)
                        continue;
                    std::array<qint64, 6> record{};
                    record[5] = s;
                    // Such notes get their own column and are not compared with the cell records.
                    if (ofDefinition) {
                        record[4] = id;
                        list.append(record);
                        continue;
                    }
                    // A cell note listed on a sheet keeps its table record
                    // and takes the sheet.
                    bool inCell = false;
                    for (qsizetype i = 0; i < cellRecords; ++i) {
                        if (list[i][1] == id || list[i][2] == id) {
                            // {0, 0, 812, 40, 0, 1} becomes {0, 0, 812, 40, 0, 2} when note 812 is
                            // listed on sheet 2. If several sheets list it, the last one stays.
                            list[i][5] = s;
                            inCell = true;
                        }
                    }
                    if (!inCell) {
                        record[0] = id;
                        list.append(record);
                    }
                }
            }
            StatusTextSet(pnStatus, QString());
            return list;
        } catch (LostAt& lost) {
            desktop::MsgBox(QStringLiteral("ArrayNotesID: ") + QString::number(lost.point) + QLatin1Char(' ')
                                + lost.error.Description,
                            desktop::vbOKOnly);
            StatusTextSet(pnStatus, QString());
            // Without a connection the caller gets what this attempt had gathered, which may be an
            // incomplete list.
            if (!ReconnectAfterError(lost.error, pnStatus))
                return list;
        }
    }
    return list;
}

// Records are {id, sheet}, for displayed symbol instances alone.
clsUlda::ItemsIdList clsUlda::ArraySymbolsID(forms::Panel* pnStatus)
{
    ItemsIdList list{{}};
    for (int restart = 0; restart < kRestarts; ++restart) {
        list = ItemsIdList{{}};
        bool first = true;
        try {
            StatusTextSet(pnStatus, kAnalysis);
            int sheets = 0;
            // If the number of sheets cannot be read it stays 0, the loop does not run and the
            // list comes back with just its empty record.
            Try([&] { sheets = Take(oDrawing.value().NumberOfSheets()); });
            for (int s = 1; s <= sheets; ++s) {
                std::optional<proe::Sequence<proe::Item>> symbols;
                if (LostIn([&] { symbols = Take(oDrawing.value().ListDetailItems(3, s)); }))
                    throw LostAt{0, mErrPending};
                for (const proe::Item& item : symbols ? symbols->Items() : QList<proe::Item>()) {
                    qint64 id = 0;
                    // Cleared once for both the id and the instructions, whose errors are tested
                    // together below.
                    mErrPending.Clear();
                    Skip([&] { id = Take(item.ID()); });
                    const std::optional<proe::SymbolInstructions> instrs =
                        DetailItemInstructions(proe::SymbolInstance(item));
                    if (IsConnectionLost(mErrPending))
                        throw LostAt{0, mErrPending};
                    if (!instrs || !instrs->IsDisplayed)
                        continue;
                    // The first find replaces the empty record. Readers must still allow for an
                    // empty one: RE_RenameOther passes over ids below 1.
                    if (first)
                        list[0] = {id, s};
                    else
                        list.append({id, s});
                    first = false;
                }
            }
            return list;
        } catch (LostAt& lost) {
            desktop::MsgBox(QStringLiteral("ArraySymbolsID: ") + lost.error.Description, desktop::vbOKOnly);
            if (!ReconnectAfterError(lost.error, pnStatus))
                return list;
        }
    }
    return list;
}

clsUlda::ItemsIdList clsUlda::ArrayDimsID(forms::Panel* pnStatus)
{
    // When the connection cannot be mended, what was listed so far is the
    // answer.
    ItemsIdList list{{}};
    // The list lives outside the function passed in and is captured by reference, so what it
    // gathered before a loss is still there to be returned.
    return Reconnecting(QStringLiteral("ArrayDimsID"), pnStatus, list, [&] {
        list = ItemsIdList{{}};
        bool first = true;
        StatusTextSet(pnStatus, kAnalysis);
        std::optional<proe::Sequence<proe::Item>> dimensions;
        // A failure here does not leave the function at once; LostCheck on the next line looks at
        // it. After an ordinary failure there are no dimensions to walk and the list keeps its
        // empty record.
        Skip([&] { dimensions = Take(oDrawing.value().ListItems(proe::kItemDimension)); });
        LostCheck();
        for (const proe::Item& item : dimensions ? dimensions->Items() : QList<proe::Item>()) {
            const proe::Dimension dimension(item);
            Try([&] {
                // This return leaves the inner function alone, so the loop goes on with the next
                // dimension.
                if (!Take(dimension.IsDisplayed()))
                    return;
                // Both values are fetched before the list is touched, so a failing id or sheet
                // cannot leave half a record or use up the empty one.
                const std::array<qint64, 2> record{Take(item.ID()), Take(dimension.Sheet())};
                if (first)
                    list[0] = record;
                else
                    list.append(record);
                first = false;
            });
        }
        StatusTextSet(pnStatus, QString());
        return list;
    });
}
