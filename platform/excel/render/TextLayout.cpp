#include "platform/excel/render/TextLayout.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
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

// What is measured of a font, kept from page to page: the same headings and
// title block texts come on every page, and shaping them again was most of
// the cost of a page. Dropped when the application's fonts change.
struct FontKey {
    QString family;
    double size = 0;
    bool bold = false, italic = false, underline = false;
    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.family, key.size, key.bold, key.italic, key.underline);
}

struct Measured {
    double ascent = 0, height = 0;
    QHash<QString, double> widths;
};

// Texts measured per font before the cache starts again, to bound it.
constexpr qsizetype kMeasuredTexts = 20000;

Measured& MeasuredFont(const TextRun& run)
{
    static QHash<FontKey, Measured> cache;
    static bool watching = false;
    if (!watching && qGuiApp) {
        watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { cache.clear(); });
    }
    const FontKey key{run.family, run.size, run.bold, run.italic, run.underline};
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QFontMetricsF metrics = MetricsOf(run);
        Measured measured;
        measured.ascent = metrics.ascent();
        measured.height = metrics.height();
        it = cache.insert(key, measured);
    }
    return *it;
}

double TextWidth(const TextRun& run, const QString& text)
{
    Measured& font = MeasuredFont(run);
    if (const auto it = font.widths.constFind(text); it != font.widths.constEnd())
        return *it;
    if (font.widths.size() >= kMeasuredTexts)
        font.widths.clear();
    const double width = MetricsOf(run).horizontalAdvance(text);
    font.widths.insert(text, width);
    return width;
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
                piece.width = TextWidth(runs[size_t(i)], piece.text);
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
        width += TextWidth(run, run.text);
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
            const Measured& m = MeasuredFont(item.runs[size_t(p.run)]);
            ascent = std::max(ascent, m.ascent);
            height = std::max(height, m.height);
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
