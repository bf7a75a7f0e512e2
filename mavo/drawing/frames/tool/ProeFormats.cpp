#include "mavo/drawing/frames/tool/ProeFormats.h"

#include <QRectF>
#include <numeric>

namespace {

using proe::Point;

// A format table on the paper: `origin` its lower-left corner, rows from
// the top. A table made `fromFrame` takes the frame's texts that fall
// inside it, each into the cell under its box's centre; the others take
// the codes they name, in their cells.
struct Grid {
    Point origin{0, 0};
    QList<double> rows;
    QList<double> columns;
    QList<std::array<int, 4>> merges; // row1, col1, row2, col2
    bool fromFrame = true;
    QList<std::pair<QString, std::array<int, 2>>> codes; // code, row, column
};

using Merges = QList<std::array<int, 4>>;
using Codes = QList<std::pair<QString, std::array<int, 2>>>;

Grid FrameTable(Point origin, const QList<double>& rows, const QList<double>& columns, const Merges& merges = {})
{
    Grid grid;
    grid.origin = origin;
    grid.rows = rows;
    grid.columns = columns;
    grid.merges = merges;
    return grid;
}

Grid CodeTable(Point origin, const QList<double>& rows, const QList<double>& columns, const Merges& merges,
               const Codes& codes)
{
    Grid grid = FrameTable(origin, rows, columns, merges);
    grid.fromFrame = false;
    grid.codes = codes;
    return grid;
}

double Sum(const QList<double>& sizes) { return std::accumulate(sizes.begin(), sizes.end(), 0.0); }

QRectF Area(const Grid& grid) { return QRectF(grid.origin[0], grid.origin[1], Sum(grid.columns), Sum(grid.rows)); }

QPointF BoxCentre(const DrawText& text) { return {text.boxX + text.boxW / 2, text.boxY + text.boxH / 2}; }

// The cell under a point, as the merged cells it lies in begin; {0, 0} outside.
std::array<int, 2> CellAt(const Grid& grid, const QPointF& at)
{
    int column = 0, row = 0;
    double left = grid.origin[0];
    for (qsizetype c = 0; c < grid.columns.size() && column == 0; left += grid.columns[c++]) {
        if (at.x() >= left && at.x() < left + grid.columns[c])
            column = int(c) + 1;
    }
    double top = grid.origin[1] + Sum(grid.rows);
    for (qsizetype r = 0; r < grid.rows.size() && row == 0; top -= grid.rows[r++]) {
        if (at.y() <= top && at.y() > top - grid.rows[r])
            row = int(r) + 1;
    }
    if (row == 0 || column == 0)
        return {0, 0};
    for (const auto& merge : grid.merges) {
        if (row >= merge[0] && row <= merge[2] && column >= merge[1] && column <= merge[3])
            return {merge[0], merge[1]};
    }
    return {row, column};
}

// The centre of a cell, or of the merged cells it begins.
QPointF CellCentre(const Grid& grid, int row, int column)
{
    int lastRow = row, lastColumn = column;
    for (const auto& merge : grid.merges) {
        if (merge[0] == row && merge[1] == column) {
            lastRow = merge[2];
            lastColumn = merge[3];
        }
    }
    const double left = grid.origin[0] + Sum(grid.columns.mid(0, column - 1));
    const double width = Sum(grid.columns.mid(column - 1, lastColumn - column + 1));
    const double top = grid.origin[1] + Sum(grid.rows) - Sum(grid.rows.mid(0, row - 1));
    const double height = Sum(grid.rows.mid(row - 1, lastRow - row + 1));
    return {left + width / 2, top - height / 2};
}

const DrawText* Find(const DrawList& frame, const QString& code, int graph = 0)
{
    for (const DrawText& text : frame.texts) {
        if (text.name == code && (graph == 0 || text.graph == graph))
            return &text;
    }
    return nullptr;
}

QList<std::array<int, 4>> EachRow(int first, int last, int column1, int column2)
{
    QList<std::array<int, 4>> merges;
    for (int row = first; row <= last; ++row)
        merges.append({row, column1, row, column2});
    return merges;
}

// The approval band above the title block holds the approval-sheet box, the
// customer-index box and the block of the approval decisions, in the shapes
// the adapter knows them by; none of them matches the frame's own cells.
QList<Grid> ApprovalBand(const DrawText& aplu)
{
    const Point at{aplu.boxX, aplu.boxY};
    return {CodeTable(at, {14}, {14}, {}, {{QStringLiteral("APLU"), {1, 1}}}),
            CodeTable({at[0] + 14, at[1]}, {5}, {70}, {}, {{QStringLiteral("ICUS"), {1, 1}}}),
            CodeTable({at[0] + 84, at[1]}, {7, 7}, {51, 25, 25}, {{1, 1, 2, 1}, {1, 2, 2, 2}},
                      {{QStringLiteral("OBOZ"), {1, 1}}, {QStringLiteral("ALIT"), {1, 3}}, {QStringLiteral("ADOC"), {2, 3}}})};
}

// The tables of the template, placed by the frame's cells.
QList<Grid> Grids(const DrawList& frame, QString& error)
{
    const bool first = frame.form == QLatin1String("1");
    const DrawText* oboz = Find(frame, QStringLiteral("OBOZ"), 2);
    const DrawText* inpo = Find(frame, QStringLiteral("INPO"));
    const DrawText* graph26 = Find(frame, QStringLiteral("OBOZ"), 26);
    const DrawText* spra = Find(frame, QStringLiteral("SPRA"));
    const DrawText* aplu = Find(frame, QStringLiteral("APLU"));
    if (!oboz || !inpo || !graph26 || (first && (!spra || !aplu))) {
        error = frame.templateName + QStringLiteral(": the frame lacks a cell the format tables are placed by");
        return {};
    }
    QList<Grid> grids;
    if (first) {
        Grid main = FrameTable({oboz->boxX - 65, oboz->boxY - 40}, QList<double>(11, 5),
                               {7, 10, 23, 15, 10, 70, 5, 5, 5, 5, 12, 3, 3.75, 3.75, 3.75, 3.75},
                               {{1, 6, 3, 16}, {4, 6, 7, 6}, {9, 6, 11, 6}, {4, 7, 4, 9}, {4, 10, 4, 11},
                                {4, 12, 4, 16}, {5, 7, 7, 7}, {5, 8, 7, 8}, {5, 9, 7, 9}, {5, 10, 7, 11},
                                {5, 12, 7, 16}, {8, 7, 8, 9}, {8, 11, 8, 12}, {8, 13, 8, 16}, {9, 7, 11, 16}});
        main.merges += EachRow(6, 11, 1, 2); // the role column of the signature rows
        grids.append(main);
    } else {
        Grid following = FrameTable({oboz->boxX - 65, oboz->boxY}, {5, 2, 3, 5}, {7, 10, 23, 15, 10, 110, 10},
                                    {{1, 6, 4, 6}, {1, 7, 2, 7}, {3, 7, 4, 7}});
        for (int column = 1; column <= 5; ++column)
            following.merges.append({2, column, 3, column}); // the change row
        grids.append(following);
    }
    grids.append(FrameTable({inpo->boxX - 5, inpo->boxY}, {35, 25, 25, 35, 25}, {5, 7}));
    grids.append(FrameTable({graph26->boxX, graph26->boxY}, {graph26->boxH}, {graph26->boxW}));
    if (first) {
        grids.append(FrameTable({spra->boxX - 5, spra->boxY}, {60, 60}, {5, 7}));
        grids += ApprovalBand(*aplu);
    }
    return grids;
}

// 0 left, 1 centre, 2 right, by the anchor code's column.
int Justification(int anchor) { return (anchor - 1) / 3; }

proe::NoteData Note(proe::ModelData& format, const QString& text, double height, int justification, double angle,
                    const QPointF& at)
{
    proe::NoteData note;
    note.id = format.NewId();
    note.lines = {{proe::TextData{text, height}}};
    note.justification = justification;
    note.angle = angle;
    note.attach.at = {at.x(), at.y()};
    return note;
}

int PaperCode(const QString& format)
{
    static const QStringList iso = {"A4", "A3", "A2", "A1", "A0"};
    const qsizetype i = iso.indexOf(format);
    return i < 0 ? proe::kPaperUser : proe::kPaperA4 + int(i);
}

} // namespace

std::optional<proe::ModelData> ProeFormat(const DrawList& frame, QString& error)
{
    const QList<Grid> grids = Grids(frame, error);
    if (grids.isEmpty())
        return std::nullopt;
    proe::ModelData format;
    format.kind = proe::Kind::Format;
    format.name = frame.templateName;
    format.paper = PaperCode(frame.format);
    format.orientation = frame.orientation == QLatin1String("h") ? proe::kLandscape : proe::kPortrait;
    if (format.paper == proe::kPaperUser) {
        format.width = frame.width;
        format.height = frame.height;
    }
    // The frame's lines, but for those of its approval band, whose cells
    // the band's tables lay out otherwise.
    const DrawText* aplu = Find(frame, QStringLiteral("APLU"));
    const QRectF band = aplu ? QRectF(aplu->boxX, aplu->boxY, 185, aplu->boxH).adjusted(-1e-6, -1e-6, 1e-6, 1e-6)
                             : QRectF();
    for (const DrawLine& line : frame.lines) {
        if (band.contains(QPointF(line.x1, line.y1)) && band.contains(QPointF(line.x2, line.y2)))
            continue;
        proe::EntityData entity;
        entity.id = format.NewId();
        entity.line = {{{line.x1, line.y1}, {line.x2, line.y2}}};
        entity.width = line.thickness;
        format.entities.append(entity);
    }

    QList<bool> placed(frame.texts.size(), false);
    for (const Grid& grid : grids) {
        proe::TableData table;
        table.id = format.NewId();
        table.origin = grid.origin;
        table.rows = grid.rows;
        table.columns = grid.columns;
        table.merges = grid.merges;
        const auto cellNote = [&](int row, int column, proe::NoteData note) {
            for (const proe::CellData& cell : table.cells) {
                if (cell.row == row && cell.column == column) {
                    error = QStringLiteral("%1: two texts in cell %2, %3 of a table").arg(frame.templateName).arg(row).arg(column);
                    return false;
                }
            }
            note.cellOf = table.id;
            table.cells.append({row, column, note.id});
            format.notes.append(note);
            return true;
        };
        if (grid.fromFrame) {
            const QRectF area = Area(grid);
            for (qsizetype i = 0; i < frame.texts.size(); ++i) {
                const DrawText& text = frame.texts[i];
                if (placed[i] || !area.contains(BoxCentre(text)))
                    continue;
                const auto [row, column] = CellAt(grid, BoxCentre(text));
                // A code's cell starts blank, so that writing it needs no new note.
                const QString content = text.text.isEmpty() ? QStringLiteral(" ") : text.text;
                if (!cellNote(row, column, Note(format, content, text.fontSize, Justification(text.anchor), text.angle,
                                                QPointF(text.x, text.y))))
                    return std::nullopt;
                placed[i] = true;
            }
        } else {
            for (const auto& [code, cell] : grid.codes) {
                // The band's designation is as high as its decisions.
                const DrawText* own = Find(frame, code == QLatin1String("OBOZ") ? QStringLiteral("ALIT") : code);
                if (!own) {
                    error = QStringLiteral("%1: the frame has no cell %2").arg(frame.templateName, code);
                    return std::nullopt;
                }
                if (!cellNote(cell[0], cell[1],
                              Note(format, QStringLiteral(" "), own->fontSize, 1, 0, CellCentre(grid, cell[0], cell[1]))))
                    return std::nullopt;
            }
        }
        format.tables.append(table);
    }
    for (qsizetype i = 0; i < frame.texts.size(); ++i) {
        const DrawText& text = frame.texts[i];
        if (placed[i])
            continue;
        if (band.contains(BoxCentre(text)))
            continue; // the band's own tables carry it
        if (text.text.isEmpty()) {
            error = QStringLiteral("%1: the code %2 lies in no format table").arg(frame.templateName, text.name);
            return std::nullopt;
        }
        // The labels below the frame are plain notes of the format.
        format.notes.append(Note(format, text.text, text.fontSize, Justification(text.anchor), text.angle,
                                 QPointF(text.x, text.y)));
    }
    return format;
}

QList<proe::TableTemplateData> ProeTableTemplates()
{
    QList<proe::TableTemplateData> templates;
    for (int code = 10; code <= 14; ++code)
        templates.append({QStringLiteral("TT_%1").arg(code), 1, {code / 100.0}, {185}});
    return templates;
}
