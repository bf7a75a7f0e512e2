#include "platform/inventor/SheetSvg.h"

#include "platform/cadsession/Svg.h"
#include "platform/inventor/FormattedText.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorPartsLists.h"

#include <QDir>
#include <QFileInfo>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace inventor {
namespace {

using cadsession::SvgBox;
using cadsession::SvgWriter;

QString N(double value) { return SvgWriter::N(value); }
QString Escape(const QString& text) { return SvgWriter::Escape(text); }

// Where the definition's sketch stands on the sheet, mm: the lower-right
// corner of the border's inner rectangle, or of the sheet.
std::pair<double, double> BlockOrigin(const SheetData& sheet)
{
    const double right = sheet.border ? sheet.border->right : 0;
    const double bottom = sheet.border ? sheet.border->bottom : 0;
    return {(sheet.Width() - right) * 10, bottom * 10};
}

QString Anchor(int horizontal)
{
    if (horizontal == kRightJustify)
        return QStringLiteral("end");
    return horizontal == kCenterJustify ? QStringLiteral("middle") : QStringLiteral("start");
}

double Pitch(const TextBoxData& box, double font)
{
    if (box.spacingType == kExactSpacing)
        return box.spacing * 10;
    return 1.4 * font * (box.spacingType == kMultipleSpacing ? box.spacing : 1);
}

// The number of characters of the longest line, for the rough box a text
// takes.
qsizetype LongestLine(const QList<StyledLine>& lines)
{
    qsizetype longest = 0;
    for (const StyledLine& line : lines) {
        qsizetype length = 0;
        for (const StyledRun& run : line)
            length += run.text.size();
        longest = std::max(longest, length);
    }
    return longest;
}

struct Shown {
    QList<StyledLine> lines;
    bool grey = false;
};

// The lines a box shows on this sheet.
Shown ShownText(const DrawingData& drawing, const SheetData& sheet, const TextBoxData& box, bool inBlock,
                const SheetSvgOptions& options)
{
    Shown shown;
    const double font = box.font; // cm, as StyleOverride gives sizes
    if (inBlock) {
        if (const auto code = PromptOf(box.text)) {
            QString text = options.promptCodes ? *code : sheet.titleBlock->prompts.value(box.id);
            shown.grey = options.promptCodes;
            // The result takes the style the entry's own text gives its
            // prompt (a smaller font, an underline).
            StyledRun style{QString(), font};
            for (const StyledLine& line : StyledLines(box.text, {}, font).ValueOr({}))
                for (const StyledRun& run : line)
                    if (run.text.contains(*code)) {
                        style = run;
                        break;
                    }
            for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
                StyledRun run = style;
                run.text = line;
                shown.lines.append(line.isEmpty() ? StyledLine() : StyledLine{run});
            }
            return shown;
        }
    }
    TextContext context;
    int number = 0, count = 0;
    for (const SheetData& other : drawing.sheets) {
        if (other.excludeFromCount)
            continue;
        ++count;
        if (other.id == sheet.id)
            number = count;
    }
    context.sheetNumber = number;
    context.sheetCount = count;
    shown.lines = StyledLines(box.text, context, font).ValueOr({});
    return shown;
}

void PutTextBox(SvgWriter& out, SvgBox& extent, const QString& name, const TextBoxData& box, const Shown& shown,
                double ox, double oy, bool names)
{
    const double x = ox + box.at[0] * 10;
    const double y = oy + box.at[1] * 10;
    const double font = box.font * 10;
    const double pitch = Pitch(box, font);
    const qsizetype count = std::max<qsizetype>(shown.lines.size(), 1);
    const double block = pitch * (count - 1);
    const double first = box.vertical == kUpperJustify    ? font
                         : box.vertical == kMiddleJustify ? font / 2 - block / 2
                                                          : -block;
    const qsizetype longest = LongestLine(shown.lines);
    // A rough box around the justification point (0.7 × font a character),
    // so that text hanging over the paper is inside the picture.
    const double w = longest * 0.7 * font;
    const double h = block + font;
    if (box.rotation != 0) {
        const double reach = std::max(w, h);
        extent.Take(x - reach, y - reach);
        extent.Take(x + reach, y + reach);
    } else {
        const int column = box.horizontal == kLeftJustify ? 0 : box.horizontal == kCenterJustify ? 1 : 2;
        const int row = box.vertical == kUpperJustify ? 0 : box.vertical == kMiddleJustify ? 1 : 2;
        const double left = x - w * column / 2;
        const double bottom = y - h * (2 - row) / 2;
        extent.Take(left, bottom);
        extent.Take(left + w, bottom + h);
    }
    out.OpenText(x, y, box.rotation, QString(), name, font, Anchor(box.horizontal),
                 shown.grey ? QStringLiteral(" fill=\"#888\"") : QString());
    for (qsizetype i = 0; i < shown.lines.size(); ++i) {
        QString line;
        for (const StyledRun& run : shown.lines[i]) {
            QString style;
            if (run.font * 10 != font)
                style += QStringLiteral(" font-size=\"%1\"").arg(N(run.font * 10));
            if (run.bold)
                style += QStringLiteral(" font-weight=\"bold\"");
            if (run.italic)
                style += QStringLiteral(" font-style=\"italic\"");
            if (run.underline)
                style += QStringLiteral(" text-decoration=\"underline\"");
            line += style.isEmpty() ? Escape(run.text) : QStringLiteral("<tspan%1>%2</tspan>").arg(style, Escape(run.text));
        }
        out << QStringLiteral("<tspan x=\"0\" y=\"%1\">%2</tspan>").arg(N(first + i * pitch), line);
    }
    out.CloseText(name, names);
}

void PutSketch(SvgWriter& out, SvgBox& extent, const DrawingData& drawing, const SheetData& sheet,
               const SketchData& sketch, double ox, double oy, bool inBlock, const SheetSvgOptions& options)
{
    for (const LineData& line : sketch.lines) {
        const double x1 = ox + line.from[0] * 10, y1 = oy + line.from[1] * 10;
        const double x2 = ox + line.to[0] * 10, y2 = oy + line.to[1] * 10;
        extent.Take(x1, y1);
        extent.Take(x2, y2);
        out.Line(QStringLiteral("Line %1").arg(line.id), x1, y1, x2, y2, line.weight * 10);
    }
    for (const ImageData& image : sketch.images) {
        const double x = ox + image.at[0] * 10, top = oy + image.at[1] * 10;
        const double w = image.size[0] * 10, h = image.size[1] * 10;
        extent.Take(x, top - h);
        extent.Take(x + w, top);
        out << QStringLiteral("<g transform=\"translate(%1 %2) scale(1 -1)\"><image data-name=\"Image %3\" x=\"0\" "
                              "y=\"0\" width=\"%4\" height=\"%5\" preserveAspectRatio=\"none\" "
                              "href=\"data:%6;base64,%7\"><title>Image %3</title></image></g>")
                   .arg(N(x), N(top), QString::number(image.id), N(w), N(h), image.media,
                        QString::fromLatin1(image.data.toBase64()));
    }
    for (const TextBoxData& box : sketch.textBoxes) {
        const auto code = inBlock ? PromptOf(box.text) : std::nullopt;
        const QString name = code ? *code : QStringLiteral("Text %1").arg(box.id);
        PutTextBox(out, extent, name, box, ShownText(drawing, sheet, box, inBlock, options), ox, oy, options.names);
    }
}

// ", 1:2": the scale of the drawing's first base view, if any.
QString FirstViewScale(const DrawingData& drawing)
{
    for (const SheetData& sheet : drawing.sheets) {
        for (const ViewData& view : sheet.views) {
            if (view.viewType == kStandardView && !view.parent)
                return QStringLiteral(", ") + ScaleText(view.scale);
        }
    }
    return QString();
}

// A text at a point in mm, one line a row, justified by `horizontal`.
void PutLabel(SvgWriter& out, SvgBox& extent, const QString& name, const QString& formatted, const TextContext& context,
              double x, double y, double font, int horizontal, int vertical, const QString& fill = QString())
{
    const QList<StyledLine> lines = StyledLines(formatted, context, font / 10).ValueOr({});
    const qsizetype count = std::max<qsizetype>(lines.size(), 1);
    const double pitch = 1.4 * font;
    const double first = vertical == kUpperJustify ? font : vertical == kMiddleJustify ? font / 2 - pitch * (count - 1) / 2
                                                                                         : -pitch * (count - 1);
    const qsizetype longest = LongestLine(lines);
    const double w = longest * 0.7 * font;
    const double left = horizontal == kLeftJustify ? x : horizontal == kCenterJustify ? x - w / 2 : x - w;
    extent.Take(left, y - first - pitch * (count - 1));
    extent.Take(left + w, y - first + font);
    out << QStringLiteral("<g transform=\"translate(%1 %2) scale(1 -1)\"><text data-name=\"%3\" "
                          "font-family=\"osifont, sans-serif\" font-size=\"%4\" text-anchor=\"%5\"%6><title>%3</title>")
               .arg(N(x), N(y), Escape(name), N(font), Anchor(horizontal),
                    fill.isEmpty() ? QString() : QStringLiteral(" fill=\"%1\"").arg(fill));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString text;
        for (const StyledRun& run : lines[i])
            text += run.bold ? QStringLiteral("<tspan font-weight=\"bold\">%1</tspan>").arg(Escape(run.text)) : Escape(run.text);
        out << QStringLiteral("<tspan x=\"0\" y=\"%1\">%2</tspan>").arg(N(first + i * pitch), text);
    }
    out << QStringLiteral("</text></g>");
}

// A leader from a point to where it points, with a dot at its end.
void PutLeader(SvgWriter& out, SvgBox& extent, const QString& name, double x, double y, const LeaderData& leader)
{
    const double tx = leader.to[0] * 10, ty = leader.to[1] * 10;
    extent.Take(tx, ty);
    out.Line(name, x, y, tx, ty, 0.25);
    out << QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"0.6\" fill=\"black\"/>").arg(N(tx), N(ty));
}

// Views (a dashed box with its label and "→ model"), their sketches,
// dimensions, notes, balloons, tables and sketched symbols.
void PutSheetObjects(SvgWriter& out, SvgBox& extent, const DrawingData& drawing, const SheetData& sheet,
                     const SheetSvgOptions& options)
{
    for (const ViewData& view : sheet.views) {
        const double cx = view.centre[0] * 10, cy = view.centre[1] * 10;
        const double w = view.size[0] * 10, h = view.size[1] * 10;
        extent.Take(cx - w / 2, cy - h / 2);
        extent.Take(cx + w / 2, cy + h / 2);
        out << QStringLiteral("<g data-name=\"View %1\">").arg(Escape(view.name));
        out << QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"#446\" "
                              "stroke-width=\"0.25\" stroke-dasharray=\"3 1.5\"/>")
                   .arg(N(cx - w / 2), N(cy - h / 2), N(w), N(h));
        if (!view.model.isEmpty()) {
            const bool found = QFileInfo(QDir(options.folder).absoluteFilePath(view.model)).isFile();
            PutLabel(out, extent, QStringLiteral("model"),
                     FormattedFromPlain(QStringLiteral("→ ") + (found ? QFileInfo(view.model).fileName() : QStringLiteral("missing"))),
                     {}, cx - w / 2 + 1, cy + h / 2 - 1, 2.5, kLeftJustify, kUpperJustify,
                     found ? QStringLiteral("#446") : QStringLiteral("#c00"));
        }
        if (view.labelShown) {
            TextContext context;
            context.viewName = view.name;
            context.viewScale = ScaleText(view.scale);
            PutLabel(out, extent, QStringLiteral("label"), view.label, context, cx, cy + h / 2 + 2, 5, kCenterJustify,
                     kLowerJustify);
        }
        for (const SketchData& sketch : view.sketches)
            PutSketch(out, extent, drawing, sheet, sketch, cx, cy, false, options);
        out << QStringLiteral("</g>");
    }
    for (const DimensionData& dimension : sheet.dimensions) {
        const double x1 = dimension.from[0] * 10, y1 = dimension.from[1] * 10;
        const double x2 = dimension.to[0] * 10, y2 = dimension.to[1] * 10;
        extent.Take(x1, y1);
        extent.Take(x2, y2);
        out << QStringLiteral("<g data-name=\"Dimension %1\">").arg(dimension.id);
        out.Line(QStringLiteral("dimension line"), x1, y1, x2, y2, 0.25);
        TextContext context;
        context.dimensionValue = dimension.value;
        PutLabel(out, extent, QStringLiteral("dimension text"), dimension.text, context, (x1 + x2) / 2, (y1 + y2) / 2 + 1,
                 3.5, kCenterJustify, kLowerJustify);
        out << QStringLiteral("</g>");
    }
    for (const NoteData& note : sheet.notes) {
        const double x = note.at[0] * 10, y = note.at[1] * 10;
        out << QStringLiteral("<g data-name=\"Note %1\">").arg(note.id);
        if (note.leader)
            PutLeader(out, extent, QStringLiteral("leader"), x, y, *note.leader);
        PutLabel(out, extent, QStringLiteral("text"), note.text, {}, x, y, 3.5, kLeftJustify,
                 note.leader ? kLowerJustify : kUpperJustify);
        out << QStringLiteral("</g>");
    }
    for (const BalloonData& balloon : sheet.balloons) {
        const double x = balloon.at[0] * 10, y = balloon.at[1] * 10;
        extent.Take(x - 5, y - 5);
        extent.Take(x + 5, y + 5);
        out << QStringLiteral("<g data-name=\"Balloon %1\">").arg(balloon.id);
        if (balloon.leader) {
            const double dx = balloon.leader->to[0] * 10 - x, dy = balloon.leader->to[1] * 10 - y;
            const double length = std::hypot(dx, dy);
            const double ex = length > 5 ? x + dx * 5 / length : x, ey = length > 5 ? y + dy * 5 / length : y;
            PutLeader(out, extent, QStringLiteral("leader"), ex, ey, *balloon.leader);
        }
        out << QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"5\" fill=\"white\" stroke=\"black\" stroke-width=\"0.35\"/>")
                   .arg(N(x), N(y));
        QStringList values;
        for (const BalloonValueData& value : balloon.values) {
            const QString item = options.content ? BalloonItem(sheet, balloon, value, options.folder, options.content)
                                                 : value.item;
            values << (value.overrideValue.isEmpty() ? item : value.overrideValue);
        }
        PutLabel(out, extent, QStringLiteral("value"), FormattedFromPlain(values.join(QLatin1Char(' '))), {}, x, y, 5,
                 kCenterJustify, kMiddleJustify);
        out << QStringLiteral("</g>");
    }
    // A parts list is drawn as a table of its rows as they now stand.
    QList<TableData> tables = sheet.tables;
    for (const PartsListData& list : sheet.partsLists) {
        TableData table{list.id, TableKind::Custom, list.title, true, list.at, {}, {}, {}};
        for (const PartsListColumnData& column : list.columns)
            table.columns.append({column.title, kCenterJustify, 3});
        const auto rows = options.content ? PartsListRowsOf(sheet, list, options.folder, options.content)
                                          : Result<QList<PartsListShownRow>>(QList<PartsListShownRow>());
        for (const PartsListShownRow& row : rows ? rows.Value() : QList<PartsListShownRow>())
            table.rows.append({0.8, row.cells});
        tables.append(table);
    }
    for (const TableData& table : std::as_const(tables)) {
        const double left = table.at[0] * 10, top = table.at[1] * 10;
        double width = 0;
        for (const TableColumnData& column : table.columns)
            width += column.width * 10;
        out << QStringLiteral("<g data-name=\"Table %1\">").arg(Escape(table.title.isEmpty() ? QString::number(table.id) : table.title));
        double y = top;
        const auto row = [&](const QStringList& cells, double height, bool formatted, bool header) {
            double x = left;
            out.Line(QStringLiteral("row"), left, y - height, left + width, y - height, 0.25);
            for (qsizetype c = 0; c < table.columns.size(); ++c) {
                const TableColumnData& column = table.columns[c];
                const double cw = column.width * 10;
                const int justify = header ? kCenterJustify : column.justify;
                const double tx = justify == kLeftJustify ? x + 1 : justify == kCenterJustify ? x + cw / 2 : x + cw - 1;
                const QString text = cells.value(c);
                PutLabel(out, extent, column.title, formatted ? text : FormattedFromPlain(text), {}, tx, y - height / 2,
                         2.5, justify, kMiddleJustify);
                x += cw;
                out.Line(QStringLiteral("column"), x, y, x, y - height, 0.25);
            }
            y -= height;
        };
        out.Line(QStringLiteral("top"), left, top, left + width, top, 0.35);
        if (table.showTitle && !table.title.isEmpty()) {
            PutLabel(out, extent, QStringLiteral("title"), FormattedFromPlain(table.title), {}, left + width / 2, top + 1,
                     3.5, kCenterJustify, kLowerJustify);
        }
        QStringList titles;
        for (const TableColumnData& column : table.columns)
            titles << column.title;
        row(titles, 8, false, true);
        for (const TableRowData& data : table.rows)
            row(data.cells, data.height * 10, table.kind != TableKind::Custom, false);
        out.Line(QStringLiteral("left"), left, top, left, y, 0.35);
        extent.Take(left, y);
        extent.Take(left + width, top);
        out << QStringLiteral("</g>");
    }
    for (const SymbolData& symbol : sheet.symbols) {
        for (const SketchedSymbolDefinitionData& definition : drawing.sketchedSymbolDefinitions) {
            if (definition.id != symbol.definition)
                continue;
            SheetData placed = sheet;
            placed.titleBlock = TitleBlockData{0, symbol.prompts};
            out << QStringLiteral("<g data-name=\"Symbol %1\">").arg(Escape(definition.name));
            PutSketch(out, extent, drawing, placed, definition.sketch, symbol.at[0] * 10, symbol.at[1] * 10, true, options);
            out << QStringLiteral("</g>");
        }
    }
}

} // namespace

QByteArray SheetSvg(const DrawingData& drawing, const SheetData& sheet, const SheetSvgOptions& options)
{
    const double width = sheet.Width() * 10;
    const double height = sheet.Height() * 10;
    SvgBox extent{0, 0, width, height};
    SvgWriter body;
    if (sheet.border) {
        const BorderData& b = *sheet.border;
        body << QStringLiteral("<rect data-name=\"border\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" "
                               "stroke=\"black\" stroke-width=\"0.7\"/>")
                    .arg(N(b.left * 10), N(b.bottom * 10), N(width - (b.left + b.right) * 10),
                         N(height - (b.top + b.bottom) * 10));
    }
    QString blockName = QStringLiteral("-");
    if (sheet.titleBlock) {
        if (const TitleBlockDefinitionData* definition = drawing.FindDefinition(sheet.titleBlock->definition)) {
            blockName = definition->name;
            const auto [ox, oy] = BlockOrigin(sheet);
            body << QStringLiteral("<g data-name=\"%1\">").arg(Escape(definition->name));
            PutSketch(body, extent, drawing, sheet, definition->sketch, ox, oy, true, options);
            body << QStringLiteral("</g>");
        }
    }
    for (const SketchData& sketch : sheet.sketches) {
        body << QStringLiteral("<g data-name=\"%1\">").arg(Escape(sketch.name.isEmpty() ? QStringLiteral("Sketch %1").arg(sketch.id)
                                                                                          : sketch.name));
        PutSketch(body, extent, drawing, sheet, sketch, 0, 0, false, options);
        body << QStringLiteral("</g>");
    }
    PutSheetObjects(body, extent, drawing, sheet, options);
    qsizetype position = 0;
    for (qsizetype s = 0; s < drawing.sheets.size(); ++s) {
        if (drawing.sheets[s].id == sheet.id)
            position = s + 1;
    }
    const QString orientation = sheet.orientation == kPortraitOrientation ? QStringLiteral("portrait")
                                                                          : QStringLiteral("landscape");
    const QString paper = PaperName(sheet.size) == QLatin1String("user")
                              ? QStringLiteral("user %1 × %2").arg(N(width), N(height))
                              : PaperName(sheet.size) + QLatin1Char(' ') + orientation;
    SvgWriter out;
    out.Head(extent.Grown(5), QStringLiteral("%1, %2, %3, %4")
                                  .arg(Escape(options.documentName),
                                       Escape(sheet.name + QLatin1Char(':') + QString::number(position)), paper,
                                       Escape(blockName))
                                  + FirstViewScale(drawing));
    out.Paper(width, height);
    for (const QString& line : body.Lines())
        out << line;
    return out.Finish();
}

std::optional<SheetData> TemplatePaper(const QString& name)
{
    // GOST 2.301: the formats and their multiples, short × long side, mm.
    static const QHash<QString, std::pair<double, double>> kFormats{
        {"A0", {841, 1189}},  {"A0x2", {1189, 1682}}, {"A0x3", {1189, 2523}}, {"A1", {594, 841}},
        {"A1x3", {841, 1783}}, {"A1x4", {841, 2378}},  {"A2", {420, 594}},    {"A2x3", {594, 1261}},
        {"A2x4", {594, 1682}}, {"A2x5", {594, 2102}},  {"A3", {297, 420}},    {"A3x3", {420, 891}},
        {"A3x4", {420, 1189}}, {"A3x5", {420, 1486}},  {"A3x6", {420, 1783}}, {"A3x7", {420, 2080}},
        {"A4", {210, 297}},    {"A4x3", {297, 630}},   {"A4x4", {297, 841}},  {"A4x5", {297, 1051}},
        {"A4x6", {297, 1261}}, {"A4x7", {297, 1471}},  {"A4x8", {297, 1682}}, {"A4x9", {297, 1892}}};
    static const QRegularExpression kName(QStringLiteral("^ESKD_(A\\d(?:x\\d)?)([hv])[12]$"));
    const QRegularExpressionMatch match = kName.match(name);
    if (!match.hasMatch() || !kFormats.contains(match.captured(1)))
        return std::nullopt;
    const auto [shortSide, longSide] = kFormats.value(match.captured(1));
    const bool portrait = match.captured(2) == QLatin1String("v");
    SheetData sheet;
    const QString format = match.captured(1);
    if (format.contains(QLatin1Char('x'))) {
        sheet.size = kUserSheetSize;
        sheet.width = (portrait ? shortSide : longSide) / 10;
        sheet.height = (portrait ? longSide : shortSide) / 10;
    } else {
        sheet.size = kA0SheetSize + format.mid(1).toInt();
    }
    sheet.orientation = portrait ? kPortraitOrientation : kLandscapeOrientation;
    return sheet;
}

QByteArray DefinitionSvg(const DrawingData& drawing, const TitleBlockDefinitionData& definition,
                         const SheetSvgOptions& options)
{
    SheetData sheet = TemplatePaper(definition.name).value_or(SheetData());
    sheet.id = 1;
    sheet.border = BorderData{};
    sheet.titleBlock = TitleBlockData{definition.id, {}};
    DrawingData scratch;
    scratch.titleBlockDefinitions = {definition};
    scratch.sheets = {sheet};
    Q_UNUSED(drawing);
    return SheetSvg(scratch, sheet, options);
}

} // namespace inventor
