// The merged-area lookup against a plain search of the list, for layouts
// made in row order, out of it, of several rows, overlapping, tall and far
// apart, and after areas are added and removed.
#include "platform/excel/MergeList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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
                const auto place = std::distance(list.begin(), std::find_if(list.begin(), list.end(), [&](const Rect& m) {
                                                     return &m == found;
                                                 }));
                EXPECT_EQ(place, expected - rects.data()) << r << "," << c;
            }
        }
        for (const Rect& area : {Rect{r, 1, r, 6}, Rect{r, 2, r + 3, 3}, Rect{std::max(1, r - 2), 4, r, 4}}) {
            std::vector<Rect> meeting, expected;
            for (const int i : list.Meeting(area))
                meeting.push_back(list.Slot(i));
            for (const int i : AllMeeting(rects, area))
                expected.push_back(rects[size_t(i)]);
            EXPECT_EQ(meeting, expected) << r;
        }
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
        // The first and the last, as merging over them removes them.
        const std::vector<int> all = list.Meeting(Rect{1, 1, kMaxRows, kMaxColumns});
        list.EraseAt({all.front(), all.back()});
        rects.erase(rects.end() - 1);
        rects.erase(rects.begin());
        ExpectLikeASearch(list, rects, 1048576);
    }
}

// Inserts and deletes of rows and columns move the areas as mapping each of
// them would, and the lookup keeps up: the index follows an insert or delete
// of whole rows in place, and is built again after the others.
TEST(MergeListLookup, InsertsAndDeletesMoveTheAreasAsMappingEachOne)
{
    const std::vector<Rect> layout{{1, 1, 1, 2},  {3, 1, 4, 3},   {6, 2, 6, 5}, {8, 1, 100, 1}, {9, 3, 9, 4},
                                   {12, 1, 13, 6}, {20, 2, 20, 3}, {6, 1, 6, 1}, {30, 4, 31, 5}};
    struct Step {
        const char* what;
        ShiftMap map;
    };
    const Step steps[] = {
        {"rows inserted below every area", {true, 40, 3}},
        {"rows inserted above some", {true, 10, 2}},
        {"rows inserted into an area of several rows", {true, 4, 1}},
        {"rows deleted that hold whole areas", {true, 8, -1}},
        {"rows deleted through an area", {true, 5, -1}},
        {"rows inserted at the top", {true, 1, 5}},
        {"cells inserted down in some columns", {true, 12, 2, 2, 4}},
        {"columns inserted", {false, 2, 1}},
        {"rows deleted past the last area", {true, 60, -3}},
    };
    MergeList list;
    list = layout;
    std::vector<Rect> rects = layout;
    ExpectLikeASearch(list, rects, 1048576);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        list.Move(step.map);
        std::vector<Rect> moved;
        for (Rect m : rects) {
            if (step.map.MapRect(m) && !m.IsCell())
                moved.push_back(m);
        }
        rects = moved;
        EXPECT_EQ(std::vector<Rect>(list.begin(), list.end()), rects);
        ExpectLikeASearch(list, rects, 1048576);
        list.push_back({50, 1, 50, 2}); // added once the index has moved
        rects.push_back({50, 1, 50, 2});
        ExpectLikeASearch(list, rects, 1048576);
    }
}

// Many areas merged over and removed one by one leave the others where
// they were in the list.
TEST(MergeListLookup, RemovingAreasOneByOneKeepsTheOthersInOrder)
{
    MergeList list;
    std::vector<Rect> rects;
    for (int r = 1; r <= 300; ++r) {
        rects.push_back({r, 1, r, 2});
        list.push_back(rects.back());
    }
    for (int r = 1; r <= 300; r += 2) {
        list.EraseWithin(Rect{r, 1, r, 3});
        std::erase(rects, Rect{r, 1, r, 2});
        if (r % 50 == 1)
            ExpectLikeASearch(list, rects, 300);
    }
    EXPECT_EQ(list.size(), rects.size());
    EXPECT_EQ(std::vector<Rect>(list.begin(), list.end()), rects);
    ExpectLikeASearch(list, rects, 300);
    list.EraseMeeting(Rect{1, 2, 300, 2});
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
}

} // namespace
} // namespace excel::detail
