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
    for (const LineItem& line : page.lines) {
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

} // namespace excel::render
