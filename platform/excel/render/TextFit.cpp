#include "platform/excel/render/TextFit.h"

#include "platform/excel/render/TextLayout.h"

#include <map>

namespace excel::render {
namespace {

// Less than a hundredth of a millimetre: rounding, not a cut.
constexpr double kTolerance = 0.05;

bool Invisible(const TextItem& item)
{
    for (const TextRun& run : item.runs)
        if (run.colour != QColor(Qt::white) && !run.text.trimmed().isEmpty())
            return false;
    return true;
}

QString TextOf(const TextItem& item)
{
    QString text;
    for (const TextRun& run : item.runs)
        text += run.text;
    return text;
}

} // namespace

std::vector<CutText> CutTexts(const DrawPage& page)
{
    std::vector<CutText> cut;
    for (const TextItem& item : page.texts) {
        if (Invisible(item))
            continue;
        const TextLayout layout = LayOutText(item);
        // Where the text may show, in the frame of its lines: the clip of an
        // unturned text (its box widened over the neighbours it runs over),
        // the box of a turned one.
        double left = 0, right = layout.frame.width();
        if (item.rotation == 0 && !item.clip.isEmpty()) {
            left = item.clip.left() - item.box.left();
            right = item.clip.right() - item.box.left();
        }
        // Each line's extent: the placed pieces share its baseline.
        std::map<double, std::pair<double, double>> lines;
        for (const PlacedRun& placed : layout.runs) {
            const TextRun& run = item.runs[size_t(placed.run)];
            TextRun piece = run;
            piece.text = placed.text;
            const double advance = RunsWidth({piece});
            const double y = placed.baseline.y() + run.baselineShift;
            auto [it, fresh] = lines.try_emplace(y, placed.baseline.x(), placed.baseline.x() + advance);
            if (!fresh) {
                it->second.first = std::min(it->second.first, placed.baseline.x());
                it->second.second = std::max(it->second.second, placed.baseline.x() + advance);
            }
        }
        double widest = 0;
        bool isCut = false;
        for (const auto& [baseline, extent] : lines) {
            widest = std::max(widest, extent.second - extent.first);
            if (extent.first < left - kTolerance || extent.second > right + kTolerance)
                isCut = true;
            if (lines.size() > 1 && (baseline > layout.frame.height() + kTolerance || baseline < -kTolerance))
                isCut = true;
        }
        if (isCut)
            cut.push_back({TextOf(item), widest, right - left});
    }
    return cut;
}

} // namespace excel::render
