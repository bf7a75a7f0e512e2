// The merged-area lookup against a plain search of the list, for layouts
// made in row order, out of it, of several rows, overlapping, tall and far
// apart, and after areas are added and removed.
#include "platform/excel/MergeList.h"

#include <gtest/gtest.h>

namespace excel::detail {
namespace {

const Rect* FirstHolding(const std::vector<Rect>& rects, int r, int c)
{
    for (const Rect& rect : rects) {
        if (rect.Contains(r, c))
            return &rect;
    }
    return nullptr;
}

std::vector<int> AllMeeting(const std::vector<Rect>& rects, const Rect& area)
{
    std::vector<int> meeting;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].Intersects(area))
            meeting.push_back(int(i));
    }
    return meeting;
}

void ExpectLikeASearch(const MergeList& list, const std::vector<Rect>& rects, int lastRow)
{
    const std::vector<int> probes{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 40, 70, 71, 100, lastRow - 1, lastRow};
    for (const int r : probes) {
        for (int c = 1; c <= 6; ++c) {
            const Rect* found = list.At(r, c);
            const Rect* expected = FirstHolding(rects, r, c);
            ASSERT_EQ(found == nullptr, expected == nullptr) << r << "," << c;
            if (found) {
                EXPECT_EQ(found - &*list.begin(), expected - rects.data()) << r << "," << c;
            }
        }
        for (const Rect& area : {Rect{r, 1, r, 6}, Rect{r, 2, r + 3, 3}, Rect{std::max(1, r - 2), 4, r, 4}})
            EXPECT_EQ(list.Meeting(area), AllMeeting(rects, area)) << r;
    }
}

TEST(MergeListLookup, FindsTheFirstAreaAsASearchOfTheListDoes)
{
    struct Layout {
        const char* what;
        std::vector<Rect> rects;
    };
    const std::vector<Layout> layouts{
        {"row after row", {{1, 1, 1, 2}, {2, 1, 2, 3}, {3, 2, 3, 4}, {5, 1, 5, 6}}},
        {"out of row order", {{9, 1, 9, 2}, {2, 1, 2, 3}, {5, 3, 5, 4}, {1, 1, 1, 6}}},
        {"several rows each", {{1, 1, 3, 2}, {2, 3, 4, 4}, {1, 5, 1, 6}, {3, 5, 6, 6}}},
        {"overlapping, the first wins", {{2, 1, 4, 4}, {3, 2, 3, 3}, {1, 1, 10, 2}}},
        {"a tall area among short ones", {{1, 1, 100, 1}, {4, 2, 4, 3}, {70, 1, 71, 2}, {40, 2, 40, 6}}},
        {"one far down the sheet", {{1, 1, 2, 2}, {1048575, 1, 1048576, 3}, {10, 2, 11, 4}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        MergeList list;
        list = layout.rects;
        ExpectLikeASearch(list, layout.rects, 1048576);
        // Added once the index stands, then some removed.
        std::vector<Rect> rects = layout.rects;
        rects.push_back({6, 1, 7, 5});
        list.push_back(rects.back());
        ExpectLikeASearch(list, rects, 1048576);
        list.EraseIf([](const Rect& rect) { return rect.r1 == 2 || rect.r1 == 9; });
        std::erase_if(rects, [](const Rect& rect) { return rect.r1 == 2 || rect.r1 == 9; });
        ExpectLikeASearch(list, rects, 1048576);
        // The first and the last by place, as merging over them removes them.
        list.EraseAt({0, int(rects.size()) - 1});
        rects.erase(rects.end() - 1);
        rects.erase(rects.begin());
        ExpectLikeASearch(list, rects, 1048576);
    }
}

} // namespace
} // namespace excel::detail
