// Page ends of edit sheets: the marks by kind, the add-in's own sheets, the
// carry of a record that a page end would cut, and their removal.
#include "NorwelFixture.h"

#include <vector>

namespace {

class PageEndsTest : public NorwelTest {
protected:
    // Rows whose bottom edge is a page-end mark.
    std::vector<int> Marks(const excel::Worksheet& ws, int upTo = 120) const
    {
        std::vector<int> rows;
        for (int r = 1; r <= upTo; ++r) {
            const excel::Border b = ws.Rows(r).Borders(excel::xlEdgeBottom);
            if (b.LineStyle().IsNumber() && b.LineStyle().toDouble() == excel::xlDashDot
                && b.Weight().IsNumber() && b.Weight().toDouble() == excel::xlMedium && b.ColorIndex().IsNumber()
                && b.ColorIndex().toDouble() == 10)
                rows.push_back(r);
        }
        return rows;
    }
    excel::Worksheet Edit(qint32 code, int usedRows)
    {
        excel::Worksheet ws = book.Sheets().Add();
        norwel.DocumentBlank(ws, code, "ISOCPEUR", true);
        ws.Cells(usedRows, 4).setValue("последняя");
        return ws;
    }
    void Update(excel::Worksheet& ws, bool carry = false, const com::ObjectPtr& ship = nullptr)
    {
        bool noChange = false;
        norwel.PageSpliterUpdate(ws, ship, noChange, carry);
        EXPECT_FALSE(noChange);
        EXPECT_EQ(basic::Err().Number, 0) << basic::Err().Description.toStdString();
    }
    // Row r of a form-A edit sheet: format, position, designation, name, note.
    static void Record(const excel::Worksheet& ws, int r, const char* pozi, const char* oboz, const char* naim,
                       const char* prim = "")
    {
        ws.Cells(r, 3).setValue(pozi);
        ws.Cells(r, 4).setValue(oboz);
        ws.Cells(r, 5).setValue(naim);
        ws.Cells(r, 7).setValue(prim);
    }
};

class Ship : public IShipDocuments {
public:
    explicit Ship(qint32 answer) : m_answer(answer) {}
    void DocumIsForm(excel::Worksheet&, qint32& sod) override { sod = m_answer; }

private:
    qint32 m_answer;
};

TEST_F(PageEndsTest, MarksFollowTheGeometryOfEachKind)
{
    struct Case {
        qint32 code;
        int used;
        std::vector<int> marks;
    } cases[] = {{1, 60, {24, 53}}, {3, 50, {12, 29, 46}}, {10, 90, {25, 53, 81}}, {8, 53, {24, 53}},
                 {16, 30, {24}},    {5, 90, {}},           {22, 90, {}},           {2, 60, {}}};
    for (const Case& c : cases) {
        excel::Worksheet ws = c.code == 2 ? book.Sheets().Add() : Edit(c.code, c.used);
        ws.Range("B7:C8").Borders().setLineStyle(excel::xlContinuous);
        Update(ws, true);
        EXPECT_EQ(Marks(ws), c.marks) << c.code;
        const bool own = !c.marks.empty();
        EXPECT_EQ(ws.Range("B7").Borders(excel::xlEdgeTop).LineStyle().toDouble(),
                  own ? excel::xlNone : excel::xlContinuous)
            << c.code << ": a hand-drawn border goes only on a sheet that is paginated";
    }
}

TEST_F(PageEndsTest, TheAddInPaginatesItsOwnSheetsWithoutCarry)
{
    excel::Worksheet ws = Edit(22, 100);
    Record(ws, 32, "1", "А", "Имя");
    Record(ws, 33, "", "", "продолжение");
    Update(ws, true, std::make_shared<Ship>(3));
    EXPECT_EQ(Marks(ws), std::vector<int>({33, 58, 83}));
    EXPECT_EQ(ws.Cells(33, 5).Text().toString(), "продолжение") << "nothing carried";

    excel::Worksheet other = Edit(22, 100);
    Update(other, true, std::make_shared<Ship>(5));
    EXPECT_TRUE(Marks(other).empty());
}

TEST_F(PageEndsTest, NothingChangesWhileTheProgramChangesTheSheet)
{
    excel::Worksheet ws = Edit(1, 60);
    bool noChange = true;
    norwel.PageSpliterUpdate(ws, nullptr, noChange, true);
    EXPECT_TRUE(noChange);
    EXPECT_TRUE(Marks(ws).empty());
}

TEST_F(PageEndsTest, ARecordCutByThePageEndMovesToTheNextPage)
{
    struct Case {
        const char* name;
        std::function<void(const excel::Worksheet&)> fill;
        int movedFrom, movedTo; // a row's text before and after
        const char* text;
    } cases[] = {
        {"two rows inserted",
         [](const excel::Worksheet& ws) {
             Record(ws, 22, "1", "А.001", "Другая");
             Record(ws, 23, "2", "А.002", "Плата");
             Record(ws, 24, "", "", "печатная");
         },
         23, 25, "Плата"},
        {"four rows above the end stay",
         [](const excel::Worksheet& ws) {
             Record(ws, 21, "1", "А.001", "Длинное");
             for (int r = 22; r <= 25; ++r)
                 Record(ws, r, "", "", "продолжение");
         },
         21, 21, "Длинное"},
        {"a heading block moves with the record",
         [](const excel::Worksheet& ws) {
             Record(ws, 19, "1", "А.001", "Другая");
             Record(ws, 21, "", "", "Детали");
             Record(ws, 23, "2", "А.002", "Плата");
             Record(ws, 24, "", "", "печатная");
         },
         21, 25, "Детали"},
        {"a one-line record without note",
         [](const excel::Worksheet& ws) {
             Record(ws, 23, "1", "А.001", "Другая");
             Record(ws, 24, "2", "А.002", "Винт");
             Record(ws, 25, "3", "А.003", "Гайка");
         },
         24, 25, "Винт"},
        {"a one-line record with note stays",
         [](const excel::Worksheet& ws) {
             Record(ws, 23, "1", "А.001", "Другая");
             Record(ws, 24, "2", "А.002", "Винт", "прим.");
             Record(ws, 25, "3", "А.003", "Гайка");
         },
         24, 24, "Винт"},
    };
    for (const auto& c : cases) {
        excel::Worksheet ws = Edit(1, 40);
        c.fill(ws);
        Update(ws, true);
        EXPECT_EQ(ws.Cells(c.movedTo, 5).Text().toString(), c.text) << c.name;
        if (c.movedTo != c.movedFrom) {
            EXPECT_EQ(ws.Cells(c.movedFrom, 5).Text().toString(), "") << c.name;
        }
        EXPECT_EQ(Marks(ws).front(), 24) << c.name;
        if (std::string(c.name) == "a heading block moves with the record") {
            EXPECT_EQ(ws.Cells(27, 5).Text().toString(), "Плата");
            EXPECT_EQ(ws.Cells(28, 5).Text().toString(), "печатная");
            EXPECT_EQ(ws.Cells(19, 5).Text().toString(), "Другая");
        }
    }
}

TEST_F(PageEndsTest, TheFirstDesignationOfTheNextPageGetsAutomaticColour)
{
    excel::Worksheet ws = Edit(1, 40);
    Record(ws, 27, "1", "А.001", "Плата");
    ws.Cells(27, 4).Font().setColorIndex(3);
    Update(ws, true);
    EXPECT_EQ(ws.Cells(27, 4).Font().ColorIndex().toDouble(), excel::xlColorIndexAutomatic);
}

TEST_F(PageEndsTest, DeletingRemovesOnlyTrueMarks)
{
    excel::Worksheet ws = Edit(1, 60);
    Update(ws);
    const excel::Border green = ws.Rows(30).Borders(excel::xlEdgeBottom);
    green.setLineStyle(excel::xlDashDot);
    green.setWeight(excel::xlThin);
    green.setColorIndex(10);
    const excel::Border red = ws.Rows(31).Borders(excel::xlEdgeBottom);
    red.setLineStyle(excel::xlDashDot);
    red.setWeight(excel::xlMedium);
    red.setColorIndex(3);
    app.setScreenUpdating(true);
    norwel.PageSpliterDelete(&ws);
    EXPECT_TRUE(Marks(ws).empty());
    EXPECT_EQ(ws.Rows(30).Borders(excel::xlEdgeBottom).LineStyle().toDouble(), excel::xlDashDot);
    EXPECT_EQ(ws.Rows(31).Borders(excel::xlEdgeBottom).LineStyle().toDouble(), excel::xlDashDot);
    EXPECT_TRUE(app.ScreenUpdating());
    norwel.PageSpliterDelete(nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Marks down to a value far below the records, and marks and look-alikes
// set by hand at uneven distances: the deletion takes off every mark and
// nothing else, wherever it is.
TEST_F(PageEndsTest, DeletingOverALongSheetTakesOffEveryMarkWhereverItIs)
{
    struct Case {
        int usedRows;
        std::vector<int> marks;      // set by hand besides the page ends
        std::vector<int> lookAlikes; // thin green dash-dot lines, which stay
    };
    const Case cases[] = {
        {3000, {}, {}},
        {3000, {1, 2, 3, 25, 26, 27, 1000, 1001, 1003, 2999, 3000}, {28, 1500, 1002}},
        {3000, {2000}, {2001, 2029}},
        {20000, {19999, 20000}, {5, 10007}},
    };
    for (const Case& c : cases) {
        excel::Worksheet ws = Edit(1, c.usedRows);
        Update(ws);
        const auto line = [&](int r, int weight) {
            const excel::Border edge = ws.Rows(r).Borders(excel::xlEdgeBottom);
            edge.setLineStyle(excel::xlDashDot);
            edge.setWeight(weight);
            edge.setColorIndex(10);
        };
        for (const int r : c.marks)
            line(r, excel::xlMedium);
        for (const int r : c.lookAlikes)
            line(r, excel::xlThin);
        ASSERT_GT(Marks(ws, c.usedRows).size(), size_t(c.usedRows / 29 - 1));
        norwel.PageSpliterDelete(&ws);
        EXPECT_TRUE(Marks(ws, c.usedRows).empty()) << c.usedRows << " rows, the first left: "
                                                   << (Marks(ws, c.usedRows).empty() ? 0 : Marks(ws, c.usedRows)[0]);
        for (const int r : c.lookAlikes)
            EXPECT_EQ(ws.Rows(r).Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThin) << r;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The first designation of a page gets its automatic colour back however
// far below the records the sheet's last value lies, and the empty pages
// between them change nothing.
TEST_F(PageEndsTest, TheFirstDesignationIsFoundBelowEmptyPages)
{
    excel::Worksheet ws = Edit(1, 20000);
    Record(ws, 27, "1", "А.001", "Плата");
    Record(ws, 10007, "2", "А.002", "Плата");
    ws.Cells(27, 4).Font().setColorIndex(3);
    ws.Cells(10007, 4).Font().setColorIndex(3);
    ws.Cells(5000, 4).Font().setColorIndex(3);
    Update(ws, true);
    EXPECT_EQ(ws.Cells(27, 4).Font().ColorIndex().toDouble(), excel::xlColorIndexAutomatic);
    EXPECT_EQ(ws.Cells(10007, 4).Font().ColorIndex().toDouble(), excel::xlColorIndexAutomatic);
    EXPECT_EQ(ws.Cells(5000, 4).Font().ColorIndex().toDouble(), 3) << "an empty cell keeps its colour";
}

} // namespace
