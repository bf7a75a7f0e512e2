#include "platform/excel/render/PagePainter.h"

#include "platform/excel/render/TextLayout.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace excel::render {
namespace {

QPen PenOf(const LineItem& line)
{
    QPen pen(line.colour, line.width);
    if (line.dash == LineDash::Solid) {
        // Square ends close the corners where segments of a frame meet.
        pen.setCapStyle(Qt::SquareCap);
        return pen;
    }
    pen.setCapStyle(Qt::FlatCap);
    // Dash lengths in points, given to Qt in line widths.
    QList<qreal> points;
    switch (line.dash) {
    case LineDash::Dash: points = {4, 2}; break;
    case LineDash::Dot: points = {1, 1.5}; break;
    case LineDash::DashDot: points = {6, 2, 1.5, 2}; break;
    default: points = {6, 2, 1.5, 2, 1.5, 2}; break;
    }
    for (qreal& p : points)
        p /= std::max(0.1, line.width);
    pen.setDashPattern(points);
    return pen;
}

bool SamePen(const LineItem& a, const LineItem& b)
{
    return a.width == b.width && a.dash == b.dash && a.colour == b.colour;
}

// The grid's edges come one cell at a time; a line drawn in one piece has
// no darker spots where antialiased pieces would overlap, and its dashes
// run on across cells.
std::vector<LineItem> JoinedLines(std::vector<LineItem> lines)
{
    auto horizontal = [](const LineItem& l) { return l.from.y() == l.to.y(); };
    std::stable_sort(lines.begin(), lines.end(), [&](const LineItem& a, const LineItem& b) {
        if (horizontal(a) != horizontal(b))
            return horizontal(a);
        return horizontal(a) ? std::pair(a.from.y(), a.from.x()) < std::pair(b.from.y(), b.from.x())
                             : std::pair(a.from.x(), a.from.y()) < std::pair(b.from.x(), b.from.y());
    });
    std::vector<LineItem> joined;
    for (const LineItem& line : lines) {
        if (!joined.empty()) {
            LineItem& last = joined.back();
            if (SamePen(last, line) && horizontal(last) == horizontal(line) && qFuzzyCompare(last.to.x() + 1, line.from.x() + 1)
                && qFuzzyCompare(last.to.y() + 1, line.from.y() + 1)) {
                last.to = line.to;
                continue;
            }
        }
        joined.push_back(line);
    }
    return joined;
}

void PaintText(QPainter& painter, const TextItem& item, double dpi)
{
    const TextLayout layout = LayOutText(item);
    painter.save();
    painter.setClipRect(item.clip, Qt::IntersectClip);
    painter.setTransform(layout.transform, true);
    for (const PlacedRun& placed : layout.runs) {
        const TextRun& run = item.runs[size_t(placed.run)];
        painter.setFont(RunFont(run, dpi));
        painter.setPen(run.colour);
        painter.drawText(placed.baseline, placed.text);
    }
    painter.restore();
}

} // namespace

void PaintPage(QPainter& painter, const DrawPage& page)
{
    const double dpi = painter.device()->logicalDpiY();
    painter.save();
    painter.scale(painter.device()->logicalDpiX() / 72.0, dpi / 72.0);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const FillItem& fill : page.fills)
        painter.fillRect(fill.rect, fill.colour);
    for (const TextItem& text : page.texts)
        PaintText(painter, text, dpi);
    for (const LineItem& line : JoinedLines(page.lines)) {
        painter.setPen(PenOf(line));
        painter.drawLine(line.from, line.to);
    }
    // Pictures float over the cells, as they do on screen.
    for (const PictureItem& picture : page.pictures) {
        const QImage image = QImage::fromData(picture.bytes);
        if (!image.isNull())
            painter.drawImage(picture.rect, image);
    }
    painter.restore();
}

QImage PagePicture(const DrawPage& page, int dpi)
{
    QImage image(qMax(1, qRound(page.width * dpi / 72.0)), qMax(1, qRound(page.height * dpi / 72.0)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintPage(painter, page);
    }
    return image;
}

} // namespace excel::render
