#include "platform/excel/MergeList.h"

#include <algorithm>

namespace excel::detail {

namespace {
// Areas up to this many rows are indexed by row; a taller one (a merged
// column, say) would fill the index, and is looked at on every lookup.
constexpr int kIndexedMergeRows = 64;
} // namespace

void MergeList::BuildIndex() const
{
    m_byRow.clear();
    m_tall.clear();
    size_t entries = 0;
    int low = 0, high = -1;
    for (size_t i = 0; i < m_rects.size(); ++i) {
        const Rect& m = m_rects[i];
        if (m.Rows() > kIndexedMergeRows) {
            m_tall.push_back(int(i));
            continue;
        }
        entries += size_t(m.Rows());
        low = high < low ? m.r1 : std::min(low, m.r1);
        high = std::max(high, m.r2);
    }
    m_byRow.reserve(entries);
    const size_t span = high >= low ? size_t(high - low) + 1 : 0;
    if (span > 4 * entries + 1024) {
        // Few areas far apart: sorted by comparison.
        for (size_t i = 0; i < m_rects.size(); ++i) {
            const Rect& m = m_rects[i];
            if (m.Rows() <= kIndexedMergeRows)
                for (int r = m.r1; r <= m.r2; ++r)
                    m_byRow.emplace_back(r, int(i));
        }
        std::sort(m_byRow.begin(), m_byRow.end());
    } else {
        // Counted into the rows' slots: the places of a row come in order.
        std::vector<size_t> start(span + 1, 0);
        for (const Rect& m : m_rects) {
            if (m.Rows() <= kIndexedMergeRows)
                for (int r = m.r1; r <= m.r2; ++r)
                    ++start[size_t(r - low) + 1];
        }
        for (size_t k = 1; k <= span; ++k)
            start[k] += start[k - 1];
        m_byRow.resize(entries);
        for (size_t i = 0; i < m_rects.size(); ++i) {
            const Rect& m = m_rects[i];
            if (m.Rows() <= kIndexedMergeRows)
                for (int r = m.r1; r <= m.r2; ++r)
                    m_byRow[start[size_t(r - low)]++] = {r, int(i)};
        }
    }
    m_indexed = true;
}

void MergeList::IndexLast() const
{
    const int i = int(m_rects.size()) - 1;
    const Rect& m = m_rects.back();
    if (m.Rows() > kIndexedMergeRows) {
        m_tall.push_back(i);
        return;
    }
    // The last place sorts after every other entry of the same row.
    for (int r = m.r1; r <= m.r2; ++r)
        m_byRow.insert(std::upper_bound(m_byRow.begin(), m_byRow.end(), std::pair(r, i)), std::pair(r, i));
}

void MergeList::EraseMarked(const std::vector<char>& erased)
{
    // Each area's new place: the places keep their order, so the index stays
    // sorted when renumbered.
    std::vector<int> place(m_rects.size(), -1);
    size_t kept = 0;
    for (size_t i = 0; i < m_rects.size(); ++i) {
        if (!erased[i]) {
            place[i] = int(kept);
            m_rects[kept++] = m_rects[i];
        }
    }
    m_rects.resize(kept);
    if (!m_indexed)
        return;
    std::erase_if(m_byRow, [&](const std::pair<int, int>& entry) { return place[size_t(entry.second)] < 0; });
    for (auto& entry : m_byRow)
        entry.second = place[size_t(entry.second)];
    std::erase_if(m_tall, [&](int i) { return place[size_t(i)] < 0; });
    for (int& i : m_tall)
        i = place[size_t(i)];
}

void MergeList::push_back(const Rect& rect)
{
    m_rects.push_back(rect);
    if (m_indexed)
        IndexLast();
}

std::vector<int> MergeList::Meeting(const Rect& rect) const
{
    std::vector<int> meeting;
    if (m_rects.empty())
        return meeting;
    if (rect.Rows() > kIndexedMergeRows) {
        for (size_t i = 0; i < m_rects.size(); ++i)
            if (m_rects[i].Intersects(rect))
                meeting.push_back(int(i));
        return meeting;
    }
    if (!m_indexed)
        BuildIndex();
    const auto first = std::lower_bound(m_byRow.begin(), m_byRow.end(), std::pair(rect.r1, 0));
    for (auto it = first; it != m_byRow.end() && it->first <= rect.r2; ++it)
        if (m_rects[size_t(it->second)].Intersects(rect))
            meeting.push_back(it->second);
    for (const int i : m_tall)
        if (m_rects[size_t(i)].Intersects(rect))
            meeting.push_back(i);
    std::sort(meeting.begin(), meeting.end());
    meeting.erase(std::unique(meeting.begin(), meeting.end()), meeting.end());
    return meeting;
}

const Rect* MergeList::At(int r, int c) const
{
    if (m_rects.empty())
        return nullptr;
    if (!m_indexed)
        BuildIndex();
    int best = -1;
    const auto first = std::lower_bound(m_byRow.begin(), m_byRow.end(), std::pair(r, 0));
    for (auto it = first; it != m_byRow.end() && it->first == r; ++it) {
        if (m_rects[size_t(it->second)].Contains(r, c)) {
            best = it->second; // sorted by place: the first that holds it
            break;
        }
    }
    for (const int i : m_tall) {
        if (best >= 0 && i > best)
            break;
        if (m_rects[size_t(i)].Contains(r, c)) {
            best = i;
            break;
        }
    }
    return best >= 0 ? &m_rects[size_t(best)] : nullptr;
}

} // namespace excel::detail
