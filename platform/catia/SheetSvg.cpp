#include "platform/catia/SheetSvg.h"

#include "platform/cadsession/Svg.h"
#include "platform/catia/TextLayout.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace catia {
namespace {

using cadsession::SvgWriter;
using Box = cadsession::SvgBox;

QString N(double value) { return SvgWriter::N(value); }
QString Escape(const QString& text) { return SvgWriter::Escape(text); }

// "1:2" for 0.5, "2:1" for 2
QString ScaleText(double scale)
{
    return scale >= 1 ? N(scale) + QStringLiteral(":1") : QStringLiteral("1:") + N(1 / scale);
}

double ViewScale(const SheetData& sheet, const ViewData& view)
{
    if (view.kind == kMainViewKind)
        return sheet.scale;
    return view.kind == kBackgroundViewKind ? 1.0 : view.scale;
}

// Where an anchor (1..9 by columns) puts the text: SVG's text-anchor and
// the shift of the first base line from the anchor point, in font sizes.
QString TextAnchor(int anchor)
{
    if (anchor >= 7)
        return QStringLiteral("end");
    return anchor >= 4 ? QStringLiteral("middle") : QStringLiteral("start");
}

// The estimated box of a text as laid out, turned by its angle about its
// anchor point, so that a text hanging over the paper is inside the picture
// and a turned text inside it adds nothing.
void TakeText(Box& box, double x, double y, const TextData& text)
{
    const TextLayout layout = LayOut(text);
    const int column = (text.anchor - 1) / 3; // 0 left, 1 centre, 2 right
    const int row = (text.anchor - 1) % 3;    // 0 top, 1 middle, 2 bottom
    const double left = -layout.width * column / 2;
    const double bottom = -layout.height * (2 - row) / 2;
    const double turn = text.angle * M_PI / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    for (const auto& [dx, dy] : {std::pair{left, bottom}, std::pair{left + layout.width, bottom},
                                 std::pair{left, bottom + layout.height},
                                 std::pair{left + layout.width, bottom + layout.height}})
        box.Take(x + dx * c - dy * s, y + dx * s + dy * c);
}

// Paper coordinates of the content, to size the view box.
void Extent(const SheetData& sheet, Box& box)
{
    for (const ViewData& view : sheet.views) {
        const double s = ViewScale(sheet, view);
        const Point o = view.Fixed() ? Point{} : view.origin;
        const auto take = [&](const Point& p) { box.Take(o.x + p.x * s, o.y + p.y * s); };
        for (const LineData& line : view.lines) {
            take(line.from);
            take(line.to);
        }
        for (const TextData& text : view.texts)
            TakeText(box, o.x + text.at.x * s, o.y + text.at.y * s, text);
        for (const PictureData& picture : view.pictures) {
            take(picture.at);
            box.Take(o.x + picture.at.x * s + picture.width, o.y + picture.at.y * s + picture.height);
        }
        for (const DimensionData& dimension : view.dimensions) {
            take(dimension.from);
            take(dimension.to);
        }
        if (!view.Fixed()) {
            box.Take(o.x, o.y);
            box.Take(o.x + view.outline.x, o.y + view.outline.y);
        }
    }
}

void Text(SvgWriter& out, const TextData& text, double s, bool names)
{
    const TextLayout layout = LayOut(text);
    const QStringList& lines = layout.lines;
    const double pitch = 1.4 * text.fontSize;
    const int row = (text.anchor - 1) % 3; // 0 top, 1 middle, 2 bottom
    // The first base line, downwards from the anchor point (y is flipped
    // back for the text so that it is not mirrored).
    const double block = pitch * (lines.size() - 1);
    const double first = row == 0 ? text.fontSize : row == 1 ? text.fontSize / 2 - block / 2 : -block;
    // A line too long for the frame width is condensed about the anchor.
    const QString condense = layout.condense < 1 ? QStringLiteral(" scale(%1 1)").arg(N(layout.condense)) : QString();
    out.OpenText(text.at.x * s, text.at.y * s, text.angle, condense, text.name, text.fontSize, TextAnchor(text.anchor));
    int offset = 1; // 1-based position of the line's first character in the text
    for (int i = 0; i < lines.size(); ++i) {
        QString line;
        const QString& content = lines[i];
        int pos = 0;
        for (const RunData& run : text.runs) {
            if (run.property != 5 || run.value != 1)
                continue;
            const int from = run.first - offset;
            if (from < pos || from >= content.size())
                continue;
            line += Escape(content.mid(pos, from - pos));
            line += QStringLiteral("<tspan baseline-shift=\"sub\" font-size=\"%1\">%2</tspan>")
                        .arg(N(text.fontSize * 0.7), Escape(content.mid(from, run.length)));
            pos = from + run.length;
        }
        line += Escape(content.mid(pos));
        out << QStringLiteral("<tspan x=\"0\" y=\"%1\">%2</tspan>").arg(N(first + i * pitch), line);
        offset += content.size() + 1;
    }
    out.CloseText(text.name, names);
}

// Positions follow the view's scale; font sizes, picture sizes and line
// thicknesses are paper mm.
void Elements(SvgWriter& out, const ViewData& view, double s, bool names)
{
    for (const LineData& line : view.lines)
        out.Line(line.name, line.from.x * s, line.from.y * s, line.to.x * s, line.to.y * s, line.thickness);
    for (const PictureData& picture : view.pictures)
        out << QStringLiteral("<g transform=\"translate(%1 %2) scale(1 -1)\"><image data-name=\"%3\" x=\"0\" "
                              "y=\"%4\" width=\"%5\" height=\"%6\" preserveAspectRatio=\"none\" "
                              "href=\"data:%7;base64,%8\"><title>%3</title></image></g>")
                   .arg(N(picture.at.x * s), N(picture.at.y * s), Escape(picture.name), N(-picture.height),
                        N(picture.width), N(picture.height), picture.media,
                        QString::fromLatin1(picture.data.toBase64()));
    for (const TextData& text : view.texts)
        Text(out, text, s, names);
    for (const DimensionData& dimension : view.dimensions) {
        const DimensionTextData texts = dimension.texts.value(0);
        const Point middle{(dimension.from.x + dimension.to.x) / 2 * s, (dimension.from.y + dimension.to.y) / 2 * s};
        out << QStringLiteral("<g data-name=\"%1\"><title>%1</title><line x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\" "
                              "stroke=\"black\" stroke-width=\"0.25\"/>")
                   .arg(Escape(dimension.name), N(dimension.from.x * s), N(dimension.from.y * s), N(dimension.to.x * s),
                        N(dimension.to.y * s));
        out << QStringLiteral("<g transform=\"translate(%1 %2) scale(1 -1)\"><text font-family=\"osifont, sans-serif\" "
                              "font-size=\"3.5\" text-anchor=\"middle\" y=\"-1\">%3</text></g></g>")
                   .arg(N(middle.x), N(middle.y),
                        Escape(texts.before + QString::number(dimension.value) + texts.after));
    }
}

} // namespace

QByteArray SheetSvg(const SheetData& sheet, const SvgOptions& options)
{
    const double width = sheet.PaperWidth();
    const double height = sheet.PaperHeight();
    Box box{0, 0, width, height};
    Extent(sheet, box);
    box = box.Grown(5);
    const QString paper = sheet.PaperName() == QLatin1String("user")
                              ? QStringLiteral("user %1 × %2").arg(N(width), N(height))
                              : sheet.PaperName() + (sheet.orientation == 1 ? QStringLiteral(" landscape")
                                                                            : QStringLiteral(" portrait"));
    SvgWriter out;
    // y up: the paper's origin is its lower-left corner.
    out.Head(box, QStringLiteral("%1, %2, %3, scale %4")
                      .arg(Escape(options.documentName), Escape(sheet.name), paper, N(sheet.scale)));
    out.Paper(width, height);
    // The Background View first, under the others.
    QList<const ViewData*> order;
    for (const ViewData& view : sheet.views) {
        if (view.kind == kBackgroundViewKind)
            order.prepend(&view);
        else
            order.append(&view);
    }
    for (const ViewData* view : order) {
        const double s = ViewScale(sheet, *view);
        const Point o = view->Fixed() ? Point{} : view->origin;
        out << QStringLiteral("<g data-name=\"%1\" transform=\"translate(%2 %3)\">")
                   .arg(Escape(view->name), N(o.x), N(o.y));
        if (!view->Fixed()) {
            QString linked = QStringLiteral("no link");
            if (view->link) {
                const QString name = options.linkedName ? options.linkedName(*view->link) : QString();
                linked = QStringLiteral("→ ") + (name.isEmpty() ? QStringLiteral("not loaded") : name);
            }
            out << QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"none\" stroke=\"#46a\" "
                                  "stroke-width=\"%3\" stroke-dasharray=\"%4 %4\"/>")
                       .arg(N(view->outline.x), N(view->outline.y), N(0.25), N(2));
            out << QStringLiteral("<g transform=\"translate(0 %1) scale(1 -1)\"><text font-family=\"sans-serif\" "
                                  "font-size=\"2.5\" fill=\"#46a\" y=\"-1\">%2, %3, %4</text></g>")
                       .arg(N(view->outline.y), Escape(view->name), ScaleText(view->scale), Escape(linked));
        }
        Elements(out, *view, s, options.names);
        out << QStringLiteral("</g>");
    }
    return out.Finish();
}

} // namespace catia
