#include "platform/excel/MergeList.h"

#include <algorithm>
#include <climits>

namespace excel::detail {

namespace {
// Areas up to this many rows are indexed by row; a taller one (a merged
// column, say) would fill the index, and is looked at on every lookup.
constexpr int kIndexedMergeRows = 64;
// Empty slots kept before they are closed up, beyond as many as areas.
constexpr std::size_t kEmptySlotsKept = 64;
} // namespace

void MergeList::BuildIndex() const
{
    m_byRow.clear();
    m_tall.clear();
    size_t entries = 0;
    int low = 0, high = -1;
    const auto indexed = [&](size_t i) { return !m_dead[i] && m_slots[i].Rows() <= kIndexedMergeRows; };
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_dead[i])
            continue;
        const Rect& m = m_slots[i];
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
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (indexed(i))
                for (int r = m_slots[i].r1; r <= m_slots[i].r2; ++r)
                    m_byRow.emplace_back(r, int(i));
        }
        std::sort(m_byRow.begin(), m_byRow.end());
    } else {
        // Counted into the rows' slots: the slots of a row come in order.
        std::vector<size_t> start(span + 1, 0);
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (indexed(i))
                for (int r = m_slots[i].r1; r <= m_slots[i].r2; ++r)
                    ++start[size_t(r - low) + 1];
        }
        for (size_t k = 1; k <= span; ++k)
            start[k] += start[k - 1];
        m_byRow.resize(entries);
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (indexed(i))
                for (int r = m_slots[i].r1; r <= m_slots[i].r2; ++r)
                    m_byRow[start[size_t(r - low)]++] = {r, int(i)};
        }
    }
    m_indexed = true;
}

void MergeList::IndexLast() const
{
    const int i = int(m_slots.size()) - 1;
    const Rect& m = m_slots.back();
    if (m.Rows() > kIndexedMergeRows) {
        m_tall.push_back(i);
        return;
    }
    // The last slot sorts after every other entry of the same row.
    for (int r = m.r1; r <= m.r2; ++r)
        m_byRow.insert(std::upper_bound(m_byRow.begin(), m_byRow.end(), std::pair(r, i)), std::pair(r, i));
}

void MergeList::CloseUp()
{
    const size_t empty = m_slots.size() - m_live;
    if (empty <= m_live + kEmptySlotsKept)
        return;
    std::vector<Rect> kept;
    kept.reserve(m_live);
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (!m_dead[i])
            kept.push_back(m_slots[i]);
    Assign(std::move(kept));
}

void MergeList::push_back(const Rect& rect)
{
    m_slots.push_back(rect);
    m_dead.push_back(0);
    ++m_live;
    m_cells += rect.IsCell() ? 1 : 0;
    if (m_indexed)
        IndexLast();
}

void MergeList::EraseAt(const std::vector<int>& chosen)
{
    for (const int i : chosen)
        if (!m_dead[size_t(i)])
            Kill(size_t(i));
    CloseUp();
}

void MergeList::EraseMeeting(const Rect& rect) { EraseAt(Meeting(rect)); }

void MergeList::EraseWithin(const Rect& rect)
{
    std::vector<int> within = Meeting(rect);
    std::erase_if(within, [&](int i) { return !rect.Contains(m_slots[size_t(i)]); });
    EraseAt(within);
}

// After a move of whole rows in which every area at or below the insert
// either moved by the count unchanged or, deleted, lay within the deleted
// rows: the entries follow in place, in their order. False when the index
// has to be built again.
void MergeList::ShiftIndex(const ShiftMap& map)
{
    const int at = map.at;
    auto first = std::lower_bound(m_byRow.begin(), m_byRow.end(), std::pair(at, INT_MIN));
    if (map.count < 0) {
        const auto past = std::lower_bound(first, m_byRow.end(), std::pair(at - map.count, INT_MIN));
        first = m_byRow.erase(first, past);
    }
    for (auto it = first; it != m_byRow.end(); ++it)
        it->first += map.count;
}

void MergeList::Move(const ShiftMap& map)
{
    if (m_live == 0)
        return;
    if (!map.rows || !map.FullBand() || m_cells > 0) {
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_dead[i])
                continue;
            Rect m = m_slots[i];
            if (map.MapRect(m) && !m.IsCell())
                m_slots[i] = m;
            else
                Kill(i);
        }
        m_indexed = false;
        CloseUp();
        return;
    }
    if (!m_indexed)
        BuildIndex();
    // The areas with a row at or past the insert, each once: by the entry
    // of its first row there.
    const int at = map.at;
    std::vector<int> moving;
    for (auto it = std::lower_bound(m_byRow.begin(), m_byRow.end(), std::pair(at, INT_MIN)); it != m_byRow.end(); ++it) {
        const size_t i = size_t(it->second);
        if (!m_dead[i] && it->first == std::max(m_slots[i].r1, at))
            moving.push_back(it->second);
    }
    for (const int i : m_tall)
        if (!m_dead[size_t(i)] && m_slots[size_t(i)].r2 >= at)
            moving.push_back(i);
    const int deletedLast = map.count < 0 ? at - map.count - 1 : 0;
    bool inPlace = true;
    for (const int slot : moving) {
        const size_t i = size_t(slot);
        const Rect was = m_slots[i];
        Rect m = was;
        if (!map.MapRect(m) || m.IsCell()) {
            Kill(i);
            inPlace = inPlace && map.count < 0 && was.r1 >= at && was.r2 <= deletedLast;
            continue;
        }
        m_slots[i] = m;
        inPlace = inPlace && m.r1 == was.r1 + map.count && m.r2 == was.r2 + map.count;
    }
    if (inPlace)
        ShiftIndex(map);
    else
        m_indexed = false;
    CloseUp();
}

std::vector<int> MergeList::Meeting(const Rect& rect) const
{
    std::vector<int> meeting;
    if (m_live == 0)
        return meeting;
    if (rect.Rows() > kIndexedMergeRows) {
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (!m_dead[i] && m_slots[i].Intersects(rect))
                meeting.push_back(int(i));
        return meeting;
    }
    if (!m_indexed)
        BuildIndex();
    const auto first = std::lower_bound(m_byRow.begin(), m_byRow.end(), std::pair(rect.r1, INT_MIN));
    for (auto it = first; it != m_byRow.end() && it->first <= rect.r2; ++it)
        if (!m_dead[size_t(it->second)] && m_slots[size_t(it->second)].Intersects(rect))
            meeting.push_back(it->second);
    for (const int i : m_tall)
        if (!m_dead[size_t(i)] && m_slots[size_t(i)].Intersects(rect))
            meeting.push_back(i);
    std::sort(meeting.begin(), meeting.end());
    meeting.erase(std::unique(meeting.begin(), meeting.end()), meeting.end());
    return meeting;
}

const Rect* MergeList::At(int r, int c) const
{
    if (m_live == 0)
        return nullptr;
    if (!m_indexed)
        BuildIndex();
    int best = -1;
    const auto first = std::lower_bound(m_byRow.begin(), m_byRow.end(), std::pair(r, INT_MIN));
    for (auto it = first; it != m_byRow.end() && it->first == r; ++it) {
        if (!m_dead[size_t(it->second)] && m_slots[size_t(it->second)].Contains(r, c)) {
            best = it->second; // sorted by slot: the first that holds it
            break;
        }
    }
    for (const int i : m_tall) {
        if (best >= 0 && i > best)
            break;
        if (!m_dead[size_t(i)] && m_slots[size_t(i)].Contains(r, c)) {
            best = i;
            break;
        }
    }
    return best >= 0 ? &m_slots[size_t(best)] : nullptr;
}

} // namespace excel::detail
