#include "platform/excel/render/TextLayout.h"

#include <QFontMetricsF>
#include <QImage>

namespace excel::render {
namespace {

// A device of 72 dpi, so that the metrics of a font sized in points come
// out in points.
const QPaintDevice* PointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(2835); // 72 dpi after rounding
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

QFontMetricsF MetricsOf(const TextRun& run)
{
    return QFontMetricsF(RunFont(run), const_cast<QPaintDevice*>(PointDevice()));
}

// A piece of one run: a word, a run of spaces, or a line feed.
struct Piece {
    int run = 0;
    QString text;
    double width = 0;
    bool space = false, lineFeed = false;
};

std::vector<Piece> PiecesOf(const std::vector<TextRun>& runs)
{
    std::vector<Piece> pieces;
    for (int i = 0; i < int(runs.size()); ++i) {
        const QString& text = runs[size_t(i)].text;
        const QFontMetricsF metrics = MetricsOf(runs[size_t(i)]);
        int at = 0;
        while (at < text.size()) {
            Piece piece;
            piece.run = i;
            if (text[at] == QLatin1Char('\n')) {
                piece.lineFeed = true;
                ++at;
            } else {
                piece.space = text[at] == QLatin1Char(' ');
                int end = at;
                while (end < text.size() && text[end] != QLatin1Char('\n')
                       && (text[end] == QLatin1Char(' ')) == piece.space)
                    ++end;
                piece.text = text.mid(at, end - at);
                piece.width = metrics.horizontalAdvance(piece.text);
                at = end;
            }
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

struct Line {
    std::vector<Piece> pieces;
    double width = 0;
    void Add(const Piece& p)
    {
        pieces.push_back(p);
        width += p.width;
    }
    void TrimTrailingSpace()
    {
        while (!pieces.empty() && pieces.back().space) {
            width -= pieces.back().width;
            pieces.pop_back();
        }
    }
};

std::vector<Line> BreakLines(const std::vector<Piece>& pieces, bool wrap, double width)
{
    std::vector<Line> lines(1);
    // A word is the pieces between spaces: it may be made of several runs.
    for (size_t i = 0; i < pieces.size();) {
        const Piece& p = pieces[i];
        if (p.lineFeed) {
            lines.back().TrimTrailingSpace();
            lines.emplace_back();
            ++i;
            continue;
        }
        if (p.space) {
            if (!(wrap && lines.back().pieces.empty() && lines.size() > 1))
                lines.back().Add(p);
            ++i;
            continue;
        }
        size_t end = i;
        double wordWidth = 0;
        while (end < pieces.size() && !pieces[end].space && !pieces[end].lineFeed)
            wordWidth += pieces[end++].width;
        if (wrap && !lines.back().pieces.empty() && lines.back().width + wordWidth > width) {
            lines.back().TrimTrailingSpace();
            lines.emplace_back();
        }
        for (; i < end; ++i)
            lines.back().Add(pieces[i]);
    }
    return lines;
}

} // namespace

QFont RunFont(const TextRun& run, double dpi)
{
    QFont font(run.family);
    // Qt sizes a font in points by the device's dpi; the pages are drawn in
    // points, so the size is given as if the device had 72 dpi.
    font.setPointSizeF(std::max(0.1, run.size * 72 / dpi));
    font.setBold(run.bold);
    font.setItalic(run.italic);
    font.setUnderline(run.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double RunsWidth(const std::vector<TextRun>& runs)
{
    double width = 0;
    for (const TextRun& run : runs)
        width += MetricsOf(run).horizontalAdvance(run.text);
    return width;
}

TextLayout LayOutText(const TextItem& item)
{
    TextLayout layout;
    const QRectF& box = item.box;
    int hAlign = item.hAlign, vAlign = item.vAlign;
    if (item.rotation == 90) {
        // Reading up: the frame's x runs up from the box's bottom-left corner
        // and its y to the right; the cell's bottom is where lines start.
        layout.transform.translate(box.left(), box.bottom());
        layout.transform.rotate(-90);
        layout.frame = {box.height(), box.width()};
        hAlign = -item.vAlign;
        vAlign = item.hAlign;
    } else if (item.rotation == -90) {
        // Reading down: x runs down from the top-right corner, y to the left.
        layout.transform.translate(box.right(), box.top());
        layout.transform.rotate(90);
        layout.frame = {box.height(), box.width()};
        hAlign = item.vAlign;
        vAlign = -item.hAlign;
    } else {
        layout.transform.translate(box.left(), box.top());
        layout.frame = box.size();
    }

    const double inner = layout.frame.width() - 2 * kTextPadding;
    const std::vector<Line> lines = BreakLines(PiecesOf(item.runs), item.wrap, inner);

    // Each line is as high as its tallest run; an empty line takes the
    // first run's height.
    std::vector<double> ascents, heights;
    double total = 0;
    for (const Line& line : lines) {
        double ascent = 0, height = 0;
        const std::vector<Piece> first{Piece{0, {}, 0, false, false}};
        for (const Piece& p : line.pieces.empty() ? first : line.pieces) {
            if (item.runs.empty())
                break;
            const QFontMetricsF m = MetricsOf(item.runs[size_t(p.run)]);
            ascent = std::max(ascent, m.ascent());
            height = std::max(height, m.height());
        }
        ascents.push_back(ascent);
        heights.push_back(height);
        total += height;
    }
    double y = vAlign < 0 ? 0 : vAlign == 0 ? (layout.frame.height() - total) / 2 : layout.frame.height() - total;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        double x = hAlign < 0   ? kTextPadding
                   : hAlign > 0 ? layout.frame.width() - kTextPadding - line.width
                                : (layout.frame.width() - line.width) / 2;
        const double baseline = y + ascents[i];
        for (const Piece& p : line.pieces) {
            const TextRun& run = item.runs[size_t(p.run)];
            if (!p.space)
                layout.runs.push_back({p.run, p.text, QPointF(x, baseline - run.baselineShift)});
            x += p.width;
        }
        y += heights[i];
    }
    return layout;
}

} // namespace excel::render
