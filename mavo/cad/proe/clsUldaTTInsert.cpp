// Writing the technical requirements into a drawing: the two blocks as notes
// or as one-cell tables on the layer "HOLMAR_TT", existing block objects
// reused or replaced and surplus ones removed; optionally the rows live in
// the model notes "HOLMAR_TT1" and "HOLMAR_TT2" that the block objects refer
// to.
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/cad/proe/UldaItemTools.h"

#include "mavo/cad/catia/CommonMCADTT.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/desktop/MsgBox.h"

#include <cmath>

namespace {

const QString kLayerTT = QStringLiteral("HOLMAR_TT");
const QString kModelNote1 = QStringLiteral("HOLMAR_TT1");
const QString kModelNote2 = QStringLiteral("HOLMAR_TT2");

// One table template per line spacing: its code in the template's name
// and the height of its first row (the table's own units).
struct Spacing {
    double spacing;
    const char* code;
    int rowHeightCents;
};
constexpr Spacing kSpacings[] = {{1, "10", 10}, {1.25, "11", 11}, {1.5, "12", 12}, {1.75, "13", 13}, {2, "14", 14}};

const Spacing* SpacingOf(double dLineSpacing)
{
    for (const Spacing& spacing : kSpacings) {
        if (spacing.spacing == dLineSpacing)
            return &spacing;
    }
    return nullptr;
}

// A failure of the whole member, with the number of the place it failed at
// before its description.
[[noreturn]] void RaiseNumbered(int nPoint)
{
    const basic::ErrObject error = basic::CurrentError();
    throw basic::BasicError(error.Number, QString::number(nPoint) + QLatin1Char(' ') + error.Description);
}

} // namespace

double clsUlda::TT_LineSpacingFromTable(const proe::Table& table)
{
    const int cents = int(std::nearbyint(Take(table.GetRowSize(0, 0)) * 100));
    for (const Spacing& spacing : kSpacings) {
        if (spacing.rowHeightCents == cents)
            return spacing.spacing;
    }
    return 0;
}

void clsUlda::TT_TableTextSet(const proe::Table& table, const QStringList& lines)
{
    Take(table.SetText(proe::CellDescriptor::Create(1, 1), lines));
}

QStringList clsUlda::TT_BlockLines(const QString& sText, const QString& sNoteName)
{
    QStringList lines = sText.isEmpty() ? QStringList{QStringLiteral(" ")} : sText.split(QStringLiteral("<Br/>"));
    if (!sNoteName.isEmpty()) {
        std::optional<QStringList> rows = lines;
        TextSolidModelNote(sNoteName, rows, true);
        lines = QStringList{QLatin1Char('&') + sNoteName};
    }
    return lines;
}

std::optional<proe::Table> clsUlda::TT_Table(const QString& sText, const proe::Point& pt, double dLineSpacing,
                                             const QString& sNoteName, std::optional<proe::Table>& oTable)
{
    std::optional<proe::Table> table;
    try {
        const Spacing* spacing = SpacingOf(dLineSpacing);
        const QString tableName = QStringLiteral("TT_") + QLatin1String(spacing ? spacing->code : "");
        const bool reuse = oTable && spacing && TT_LineSpacingFromTable(*oTable) == spacing->spacing;
        if (!reuse) {
            const QString folder = PathCombine(gsAppPath, QStringLiteral("Tables"));
            const QString wanted = tableName + QStringLiteral(".tbl");
            QStringList files;
            // A missing folder is a missing template.
            Try([&] { files = Take(oSession.value().ListFiles(QStringLiteral("*.tbl"), 1, folder)); });
            bool found = false;
            for (const QString& file : files) {
                const QString name = FileNameFromPath(file);
                if (name.endsWith(QStringLiteral(".tbl"), Qt::CaseInsensitive)
                    && name.startsWith(wanted, Qt::CaseInsensitive)) {
                    found = true;
                    break;
                }
            }
            if (found) {
                proe::TableRetrieveInstructions instructions;
                instructions.Name = tableName;
                instructions.Path = folder;
                instructions.Origin = pt;
                Try([&] { table = Take(oDrawing.value().RetrieveTable(instructions)); });
            }
            if (!table) {
                proe::TableCreateInstructions instructions;
                instructions.SizeType = 1;
                instructions.ColumnData = {0.1};
                instructions.RowHeights = {0.1};
                instructions.Origin = pt;
                table = Take(oDrawing.value().CreateTable(instructions));
            }
            if (oTable) {
                Take(oDrawing->DeleteTable(*oTable, false));
                oTable.reset();
            }
        } else {
            table = oTable;
            while (Take(table->GetRowCount()) > 1)
                Take(table->DeleteRow(2, false));
            while (Take(table->GetColumnCount()) > 1)
                Take(table->DeleteColumn(2, false));
            Take(table->MoveSegment(0, pt, false));
        }
        TT_TableTextSet(*table, TT_BlockLines(sText, sNoteName));
    } catch (...) {
        desktop::MsgBox(QStringLiteral("TT_Table: ") + basic::CurrentError().Description, desktop::vbOKOnly,
                        gsProductTitle);
    }
    return table;
}

std::optional<proe::Note> clsUlda::TT_Note(const QString& sText, const proe::Point& pt, const QString& sNoteName,
                                           forms::Panel* pnStatus, std::optional<proe::Note>& oNote)
{
    std::optional<proe::Note> note;
    Reconnecting(QStringLiteral("TT_Note"), pnStatus, false, [&] {
        try {
            proe::PlacementRecord leader = proe::PlacementRecord::Create();
            leader.ItemAttachment = proe::Attachment::Free(pt);
            const QStringList lines = TT_BlockLines(sText, sNoteName);
            if (!oNote) {
                proe::NoteInstructions instrs = proe::NoteInstructions::Create(NoteTextLinesCreate(lines, 0));
                instrs.Leader = leader;
                note = Take(oDrawing.value().CreateDetailItem(instrs));
                Take(note->Show());
                return true;
            }
            proe::NoteInstructions instrs = Take(oNote->GetInstructions(true));
            QList<proe::NoteTextLine> textLines = Take(instrs.TextLines());
            if (textLines.isEmpty()) {
                textLines = NoteTextLinesCreate(lines, 0);
            } else {
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    const proe::NoteTextLine line{proe::NoteText{lines[i]}};
                    if (i < textLines.size())
                        textLines[i] = line;
                    else
                        textLines.append(line);
                }
                textLines.resize(lines.size());
            }
            instrs.SetTextLines(textLines);
            instrs.Leader = leader;
            Take(oNote->Modify(instrs));
            note = oNote;
            return true;
        } catch (...) {
            RaiseNumbered(1);
        }
    });
    return note;
}

void clsUlda::TT_LayerItemsEach(const proe::Layer& oLayerTT, const std::function<void(const proe::Item&, int)>& each)
{
    std::optional<proe::Sequence<proe::Item>> items;
    int count = 0;
    Skip([&] {
        items = Take(oLayerTT.ListItems());
        count = Take(items->Count());
    });
    LostCheck();
    for (int i = 0; i < count; ++i) {
        std::optional<proe::Item> item;
        Skip([&] { item = Take(items->Item(i)); });
        LostCheck();
        if (!item)
            continue;
        int kind = -1;
        Skip([&] { kind = Take(item->Type()); });
        each(*item, kind);
    }
}

bool clsUlda::TT_InsertTables(const proe::Layer& oLayerTT, const QString& sTT1, const QString& sTT2, TTPoints& oPt,
                              double dLineSpacing, bool bModelTT, forms::Panel* pnStatus)
{
    const std::array<QString, 3> texts{QString(), sTT1, sTT2};
    const std::array<QString, 3> names{QString(), bModelTT ? kModelNote1 : QString(), bModelTT ? kModelNote2 : QString()};
    return Reconnecting(QStringLiteral("TT_InsertTables"), pnStatus, false, [&] {
        std::array<std::optional<proe::Table>, 3> tables;
        // A table made in place of one of the layer's must join the layer.
        const auto place = [&](int block, std::optional<proe::Table> existing) {
            const bool given = existing.has_value();
            tables[block] = TT_Table(texts[block], oPt[block], dLineSpacing, names[block], existing);
            if (tables[block] && (!given || !existing))
                Skip([&] { Take(oLayerTT.AddItem(*tables[block])); });
        };
        TT_LayerItemsEach(oLayerTT, [&](const proe::Item& item, int kind) {
            if (kind == proe::kItemDetailNote) {
                Skip([&] { Take(proe::Note(item).Delete()); });
                return;
            }
            if (kind != proe::kItemTable)
                return;
            const proe::Table table = AsTable(item);
            const int block = !tables[1] ? 1 : !tables[2] ? 2 : 0;
            if (block == 0 || texts[block].isEmpty())
                Skip([&] { Take(oDrawing.value().DeleteTable(table, false)); });
            else
                place(block, table);
        });
        for (int block = 1; block <= 2; ++block) {
            if (!tables[block] && !texts[block].isEmpty())
                place(block, std::nullopt);
        }
        StatusClear(pnStatus);
        return tables[1].has_value() || tables[2].has_value();
    });
}

bool clsUlda::TT_InsertNotes(const proe::Layer& oLayerTT, const QString& sTT1, const QString& sTT2, TTPoints& oPt,
                             bool bModelTT, forms::Panel* pnStatus)
{
    const std::array<QString, 3> texts{QString(), sTT1, sTT2};
    const std::array<QString, 3> names{QString(), bModelTT ? kModelNote1 : QString(), bModelTT ? kModelNote2 : QString()};
    return Reconnecting(QStringLiteral("TT_InsertNotes"), pnStatus, false, [&] {
        std::array<std::optional<proe::Note>, 3> notes;
        TT_LayerItemsEach(oLayerTT, [&](const proe::Item& item, int kind) {
            if (kind == proe::kItemTable) {
                Skip([&] { Take(oDrawing.value().DeleteTable(AsTable(item), false)); });
                return;
            }
            const int block = !notes[1] ? 1 : !notes[2] ? 2 : 0;
            if (kind != proe::kItemDetailNote || block == 0)
                return;
            std::optional<proe::Note> existing = proe::Note(item);
            notes[block] = TT_Note(texts[block], oPt[block], names[block], pnStatus, existing);
        });
        for (int block = 1; block <= 2; ++block) {
            if (notes[block] || texts[block].isEmpty())
                continue;
            std::optional<proe::Note> none;
            notes[block] = TT_Note(texts[block], oPt[block], names[block], pnStatus, none);
            if (notes[block])
                Skip([&] { Take(oLayerTT.AddItem(*notes[block])); });
        }
        StatusClear(pnStatus);
        return notes[1].has_value() || notes[2].has_value();
    });
}

bool clsUlda::TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1,
                        double dXoffset2, double dYoffset2, bool bIndentedLine, double dLineSpacing, bool bModelTT,
                        forms::Panel* pnStatus)
{
    Q_UNUSED(bIndentedLine)
    if (!IsDrawDoc(pnStatus))
        return false;
    bool result = false;
    Reconnecting(QStringLiteral("TT_Insert"), pnStatus, false, [&] {
        qint32 a1c = 0, a2c = 0, a3c = 0, a4c = 0;
        const qint32 nDimsCount = TT_DimensionCount(a1c, a2c, a3c, a4c, pnStatus);
        StatusTextSet(pnStatus, QStringLiteral("Вставка ТТ..."));
        QString sTT1, sTT2;
        if (!TT_TextBlocks(arrTextTT, sTT1, sTT2, nDimsCount, a1c, a2c, a3c, a4c, iRowsCount1)) {
            StatusClear(pnStatus);
            return false;
        }
        TTPoints points{};
        Skip([&] { TT_Positions(points[1], points[2], dXoffset1, dYoffset1, dXoffset2, dYoffset2); });
        for (const auto& [text, name] : {std::pair{&sTT1, kModelNote1}, std::pair{&sTT2, kModelNote2}}) {
            if (text->isEmpty() || !bModelTT) {
                std::optional<QStringList> none;
                TextSolidModelNote(name, none, true);
            }
        }
        const std::optional<proe::Layer> layer = LayerGetOrCreate(kLayerTT);
        if (!layer) {
            // The layer may be missing because the session went away.
            if (oConnection && !oConnection->IsRunning())
                proe::LostConnection().Raise();
            StatusClear(pnStatus);
            return false;
        }
        if (gsObjectTT == QLatin1String("0"))
            result = TT_InsertNotes(*layer, sTT1, sTT2, points, bModelTT, pnStatus);
        else if (gsObjectTT == QLatin1String("1"))
            result = TT_InsertTables(*layer, sTT1, sTT2, points, dLineSpacing, bModelTT, pnStatus);
        Skip([&] { Take(oDrawing.value().Regenerate()); });
        Skip([&] {
            if (const std::optional<proe::Window> window = Take(oSession.value().CurrentWindow()))
                Take(window->Repaint());
        });
        StatusClear(pnStatus);
        return result;
    });
    return result;
}
