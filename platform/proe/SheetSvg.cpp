#include "platform/proe/SheetSvg.h"

#include "platform/cadsession/Svg.h"

#include <QHash>
#include <QtMath>
#include <cmath>
#include <optional>

namespace proe {
namespace {

using cadsession::SvgWriter;
using W = SvgWriter;

struct Paper {
    double m00 = 1;
    Point origin{0, 0};
    Point operator()(const Point& p) const { return {p[0] * std::abs(m00) + origin[0], p[1] * std::abs(m00) + origin[1]}; }
    double Length(double value) const { return value * std::abs(m00); }
};

QString LineText(const TextLine& line)
{
    QString text;
    for (const TextData& run : line)
        text += run.text;
    return text;
}


// A text drawn at a paper point (y up in the flipped group), upright or
// turned counter-clockwise by `angle` degrees about that point.
QString Text(const Point& at, double height, const QString& text, int justification, const QString& fill, bool underline,
             double angle = 0)
{
    static const char* anchors[] = {"start", "middle", "end"};
    const QString turn = angle == 0 ? QString()
                                    : QStringLiteral(" rotate(%1 %2 %3)").arg(W::N(-angle), W::N(at[0]), W::N(-at[1]));
    return QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"%4\" fill=\"%5\"%6 "
                          "transform=\"scale(1 -1)%7\">%8</text>")
        .arg(W::N(at[0]), W::N(-at[1]), W::N(height), QLatin1String(anchors[std::clamp(justification, 0, 2)]), fill,
             underline ? QStringLiteral(" text-decoration=\"underline\"") : QString(), turn, W::Escape(text));
}

void NoteLines(SvgWriter& svg, const NoteData& note, const Paper& paper, double textHeight)
{
    Point at = paper(note.attach.at);
    for (const TextLine& line : note.lines) {
        const double height = paper.Length(TextLineHeight(line, textHeight));
        bool underline = false;
        for (const TextData& run : line)
            underline = underline || run.underline;
        svg << Text(at, height, LineText(line), note.justification, QStringLiteral("black"), underline, note.angle);
        // The next line below this one, in the note's own direction.
        const double radians = qDegreesToRadians(note.angle);
        at[0] += 1.6 * height * std::sin(radians);
        at[1] -= 1.6 * height * std::cos(radians);
    }
}

// A cell's rectangle on the drawing (x0, y0 lower left, x1, y1 upper
// right): the cell, or the merged cells it begins.
struct CellBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::optional<CellBox> CellBoxOf(const ModelData& drawing, const NoteData& note)
{
    const TableData* table = drawing.FindTable(note.cellOf);
    if (!table)
        return std::nullopt;
    for (const CellData& cell : table->cells) {
        if (cell.note != note.id)
            continue;
        int lastRow = cell.row, lastColumn = cell.column;
        for (const auto& merge : table->merges) {
            if (merge[0] == cell.row && merge[1] == cell.column) {
                lastRow = merge[2];
                lastColumn = merge[3];
            }
        }
        if (cell.row < 1 || cell.column < 1 || lastRow > table->rows.size() || lastColumn > table->columns.size())
            return std::nullopt;
        CellBox box;
        double top = table->origin[1];
        for (double row : table->rows)
            top += row;
        double left = table->origin[0];
        for (int c = 1; c < cell.column; ++c)
            left += table->columns[c - 1];
        for (int r = 1; r < cell.row; ++r)
            top -= table->rows[r - 1];
        box.x0 = left;
        box.y1 = top;
        box.x1 = left;
        for (int c = cell.column; c <= lastColumn; ++c)
            box.x1 += table->columns[c - 1];
        box.y0 = top;
        for (int r = cell.row; r <= lastRow; ++r)
            box.y0 -= table->rows[r - 1];
        return box;
    }
    return std::nullopt;
}

// A table cell's note stands inside its cell: its lines, 1.4 heights
// apart, centred as a block between the cell's upper and lower lines,
// and justified between its left and right lines 1 mm clear of them.
void CellNoteLines(SvgWriter& svg, const NoteData& note, const CellBox& cell, const Paper& paper, double textHeight)
{
    constexpr double kPitch = 1.4, kDescent = 0.25, kClear = 1.0;
    QList<double> heights;
    for (const TextLine& line : note.lines)
        heights.append(TextLineHeight(line, textHeight));
    if (heights.isEmpty())
        return;
    double extent = heights.front() + kDescent * heights.back();
    for (qsizetype i = 1; i < heights.size(); ++i)
        extent += kPitch * heights[i];
    const double x = note.justification == 1   ? (cell.x0 + cell.x1) / 2
                     : note.justification == 2 ? cell.x1 - kClear
                                               : cell.x0 + kClear;
    double base = (cell.y0 + cell.y1) / 2 + extent / 2 - heights.front();
    for (qsizetype i = 0; i < note.lines.size(); ++i) {
        if (i > 0)
            base -= kPitch * heights[i];
        const TextLine& line = note.lines[i];
        bool underline = false;
        for (const TextData& run : line)
            underline = underline || run.underline;
        svg << Text(paper({x, base}), paper.Length(heights[i]), LineText(line), note.justification,
                    QStringLiteral("black"), underline);
    }
}

// What a person answers picks with: "kind:id" (a view "view:id").
void Id(SvgWriter& svg, bool ids, const Point& at, int kind, qint64 id)
{
    if (ids)
        svg << Text({at[0], at[1] + 1}, 2,
                    (kind < 0 ? QStringLiteral("view") : QString::number(kind)) + QStringLiteral(":%1").arg(id), 0,
                    QStringLiteral("#999"), false);
}

void Entity(SvgWriter& svg, const EntityData& entity, const Paper& paper, const Point& offset, const QString& stroke)
{
    const auto moved = [&](const Point& p) { return paper({p[0] + offset[0], p[1] + offset[1]}); };
    const double width = entity.width > 0 ? entity.width : 0.25;
    if (entity.curve == kCurveLine) {
        const Point a = moved(entity.line[0]);
        const Point b = moved(entity.line[1]);
        svg.Line(QStringLiteral("entity %1").arg(entity.id), a[0], a[1], b[0], b[1], width, stroke);
    } else if (entity.curve == kCurveCircle) {
        const Point c = moved(entity.at);
        svg << QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"%4\" stroke-width=\"%5\"/>")
                   .arg(W::N(c[0]), W::N(c[1]), W::N(paper.Length(entity.radius)), stroke, W::N(width));
    } else {
        const Point c = moved(entity.at);
        const double r = paper.Length(entity.radius);
        const double a0 = entity.start * M_PI / 180;
        const double a1 = entity.end * M_PI / 180;
        svg << QStringLiteral("<path d=\"M %1 %2 A %3 %3 0 %4 1 %5 %6\" fill=\"none\" stroke=\"%7\" stroke-width=\"%8\"/>")
                   .arg(W::N(c[0] + r * std::cos(a0)), W::N(c[1] + r * std::sin(a0)), W::N(r),
                        std::fmod(entity.end - entity.start + 360, 360) > 180 ? QStringLiteral("1") : QStringLiteral("0"),
                        W::N(c[0] + r * std::cos(a1)), W::N(c[1] + r * std::sin(a1)), stroke, W::N(width));
    }
}

} // namespace

double TextWidth(const QString& text, double height)
{
    double sum = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            sum += 0.5;
        else if (c == QChar(0x2014))
            sum += 1.0;
        else if (c.isDigit() || QStringLiteral(".,:;()").contains(c))
            sum += 0.6;
        else
            sum += 0.8;
    }
    return height * sum;
}

QByteArray SheetSvg(const ModelData& drawing, int number, const QString& drawingName, bool ids, const ModelData* format)
{
    const SheetData* sheet = drawing.FindSheet(number);
    SvgWriter svg;
    if (!sheet)
        return svg.Finish();
    const Point size = PaperSize(*sheet);
    const Paper paper{sheet->m00, sheet->origin};
    cadsession::SvgBox box{0, 0, size[0], size[1]};
    svg.Head(box.Grown(5), SvgWriter::Escape(QStringLiteral("%1, sheet %2, %3, %4")
                                               .arg(drawingName)
                                               .arg(number)
                                               .arg(PaperName(sheet->paper), sheet->format ? sheet->format->name : QStringLiteral("-"))));
    svg.Paper(size[0], size[1]);
    if (format) {
        svg << QStringLiteral("<g data-format=\"%1\">").arg(W::Escape(format->name));
        for (const EntityData& entity : format->entities) {
            EntityData thin = entity;
            thin.width = std::min(entity.width > 0 ? entity.width : 0.25, 0.35);
            Entity(svg, thin, paper, {0, 0}, QStringLiteral("#888"));
        }
        svg << QStringLiteral("</g>");
    }
    // Which layer an item is on: its group.
    QHash<QString, QString> layerOf;
    for (const LayerData& layer : drawing.layers) {
        for (const auto& item : layer.items)
            layerOf.insert(QStringLiteral("%1:%2").arg(item[0]).arg(item[1]), layer.name);
    }
    const auto open = [&](int kind, qint64 id) {
        const QString layer = layerOf.value(QStringLiteral("%1:%2").arg(kind).arg(id));
        svg << (layer.isEmpty() ? QStringLiteral("<g>") : QStringLiteral("<g data-layer=\"%1\">").arg(W::Escape(layer)));
    };
    for (const TableData& table : drawing.tables) {
        if (table.sheet != number)
            continue;
        open(kItemTable, table.id);
        double height = 0;
        for (double row : table.rows)
            height += row;
        // Rows run downwards from the origin, the table's upper left.
        const Point o = table.origin;
        const QString grey = table.fromFormat ? QStringLiteral("#888") : QStringLiteral("black");
        const auto line = [&](Point a, Point b) {
            const Point pa = paper(a), pb = paper(b);
            svg.Line(QStringLiteral("table %1").arg(table.id), pa[0], pa[1], pb[0], pb[1], 0.18, grey);
        };
        // A boundary inside a merged cell is not drawn: the lines between
        // cells run in pieces, one per stretch of cells they separate.
        const auto merged = [&](int row1, int row2, int column1, int column2) {
            for (const auto& m : table.merges)
                if (m[0] <= row1 && m[2] >= row2 && m[1] <= column1 && m[3] >= column2)
                    return true;
            return false;
        };
        const int rowCount = int(table.rows.size());
        const int columnCount = int(table.columns.size());
        // Row r's top edge, column c's left edge; r and c from 1, one past
        // the last giving the far edge.
        const auto top = [&](int r) {
            double at = o[1] + height;
            for (int i = 1; i < r; ++i)
                at -= table.rows[i - 1];
            return at;
        };
        const auto left = [&](int c) {
            double at = o[0];
            for (int i = 1; i < c; ++i)
                at += table.columns[i - 1];
            return at;
        };
        for (int r = 1; r <= rowCount + 1; ++r) {
            const bool edge = r == 1 || r == rowCount + 1;
            for (int c = 1; c <= columnCount;) {
                if (!edge && merged(r - 1, r, c, c)) {
                    ++c;
                    continue;
                }
                int end = c;
                while (end < columnCount && (edge || !merged(r - 1, r, end + 1, end + 1)))
                    ++end;
                line({left(c), top(r)}, {left(end + 1), top(r)});
                c = end + 1;
            }
        }
        for (int c = 1; c <= columnCount + 1; ++c) {
            const bool edge = c == 1 || c == columnCount + 1;
            for (int r = 1; r <= rowCount;) {
                if (!edge && merged(r, r, c - 1, c)) {
                    ++r;
                    continue;
                }
                int end = r;
                while (end < rowCount && (edge || !merged(end + 1, end + 1, c - 1, c)))
                    ++end;
                line({left(c), top(end + 1)}, {left(c), top(r)});
                r = end + 1;
            }
        }
        Id(svg, ids, paper({o[0], o[1] + height}), kItemTable, table.id);
        svg << QStringLiteral("</g>");
    }
    for (const ViewData& view : drawing.views) {
        if (view.sheet != number)
            continue;
        const Point a = paper(view.outline[0]);
        const Point b = paper(view.outline[1]);
        svg << QStringLiteral("<g data-view=\"%1\">").arg(view.id);
        svg << QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"#46c\" "
                              "stroke-width=\"0.25\" stroke-dasharray=\"3 1.5\"/>")
                   .arg(W::N(std::min(a[0], b[0])), W::N(std::min(a[1], b[1])), W::N(std::abs(b[0] - a[0])),
                        W::N(std::abs(b[1] - a[1])));
        svg << Text({std::min(a[0], b[0]), std::max(a[1], b[1]) + 1.5}, 3,
                    QStringLiteral("%1, 1:%2, → %3").arg(view.name, W::N(view.scale),
                                                         view.model.isEmpty() ? QStringLiteral("-") : view.model),
                    0, QStringLiteral("#46c"), false);
        Id(svg, ids, {std::max(a[0], b[0]) - 8, std::max(a[1], b[1])}, -2, view.id);
        svg << QStringLiteral("</g>");
    }
    for (const NoteData& note : drawing.notes) {
        if (note.sheet != number || !note.displayed || note.definition)
            continue;
        open(kItemDetailNote, note.id);
        for (const AttachData& leader : note.leaders) {
            const Point a = paper(note.attach.at), b = paper(leader.at);
            svg.Line(QStringLiteral("leader of %1").arg(note.id), a[0], a[1], b[0], b[1], 0.18);
        }
        const std::optional<CellBox> cell = note.cellOf && note.angle == 0 ? CellBoxOf(drawing, note) : std::nullopt;
        if (cell)
            CellNoteLines(svg, note, *cell, paper, drawing.textHeight);
        else
            NoteLines(svg, note, paper, drawing.textHeight);
        if (!note.cellOf)
            Id(svg, ids, paper(note.attach.at), kItemDetailNote, note.id);
        svg << QStringLiteral("</g>");
    }
    for (const SymbolData& symbol : drawing.symbols) {
        if (symbol.sheet != number || !symbol.displayed)
            continue;
        const SymbolDefinitionData* definition = drawing.FindDefinition(symbol.definition);
        if (!definition)
            continue;
        open(kItemSymbolInstance, symbol.id);
        for (const EntityData& entity : definition->entities) {
            const bool chosen = entity.group.isEmpty() || symbol.groups.isEmpty()
                                || std::any_of(symbol.groups.begin(), symbol.groups.end(), [&](const QString& group) {
                                       return entity.group == group || entity.group.startsWith(group + QLatin1Char('/'));
                                   });
            if (chosen)
                Entity(svg, entity, paper, symbol.attach.at, QStringLiteral("black"));
        }
        for (const AttachData& leader : symbol.leaders) {
            const Point a = paper(symbol.attach.at), b = paper(leader.at);
            svg.Line(QStringLiteral("leader of %1").arg(symbol.id), a[0], a[1], b[0], b[1], 0.18);
        }
        if (!symbol.values.isEmpty()) {
            const double height = paper.Length(definition->height > 0 ? definition->height : drawing.textHeight);
            svg << Text(paper({symbol.attach.at[0], symbol.attach.at[1] + 1}), height,
                        symbol.values.join(QLatin1Char(' ')), 0, QStringLiteral("black"), false);
        }
        Id(svg, ids, paper(symbol.attach.at), kItemSymbolInstance, symbol.id);
        svg << QStringLiteral("</g>");
    }
    return svg.Finish();
}

} // namespace proe
