// Formed pages as they print: the frame lines of each page's draw list
// against the sizes of the drafting standards (GOST 2.301 and 2.104), in
// millimetres on the paper.
#include "SampleBooks.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/render/DrawListBuilder.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kMm = 25.4 / 72;
constexpr double kTolerance = 0.5;

// The frame of a page: its frame-weight lines of 100 mm or more.
struct PrintedFrame {
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9; // mm from the paper's top-left corner
    bool topClosed = false;
    int linesBelow = 0; // frame-weight lines across the page below the frame
    std::vector<double> rules; // full-width frame-weight horizontals
};

PrintedFrame FrameOf(const excel::render::DrawPage& page, double sides = 280)
{
    PrintedFrame f;
    const auto thick = [](const excel::render::LineItem& l) { return l.width >= 1.5; };
    // Lines are drawn cell by cell: joined along each column and row. The
    // frame's sides are the columns ruled all the way down (the margin
    // strip beside it has a gap).
    struct Column {
        double first = 1e9, last = -1e9, length = 0;
    };
    std::map<long, Column> columns;
    for (const auto& l : page.lines) {
        if (!thick(l) || l.from.x() != l.to.x())
            continue;
        Column& c = columns[std::lround(l.from.x() * kMm * 100)];
        c.first = std::min({c.first, l.from.y() * kMm, l.to.y() * kMm});
        c.last = std::max({c.last, l.from.y() * kMm, l.to.y() * kMm});
        c.length += std::abs(l.to.y() - l.from.y()) * kMm;
    }
    for (const auto& [x100, c] : columns) {
        if (c.length < sides)
            continue;
        f.left = std::min(f.left, x100 / 100.0);
        f.right = std::max(f.right, x100 / 100.0);
        f.top = std::min(f.top, c.first);
        f.bottom = std::max(f.bottom, c.last);
    }
    std::map<long, std::pair<double, double>> rows;
    for (const auto& l : page.lines) {
        if (!thick(l) || l.from.y() != l.to.y())
            continue;
        auto& span = rows.try_emplace(std::lround(l.from.y() * kMm * 100), 1e9, -1e9).first->second;
        span.first = std::min({span.first, l.from.x() * kMm, l.to.x() * kMm});
        span.second = std::max({span.second, l.from.x() * kMm, l.to.x() * kMm});
    }
    for (const auto& [y100, span] : rows) {
        const double y = y100 / 100.0;
        if (span.first > f.left + 1 || span.second < f.right - 1)
            continue;
        f.rules.push_back(y);
        if (std::abs(y - f.top) < 1.5)
            f.topClosed = true;
        if (y > f.bottom + 1.5)
            ++f.linesBelow;
    }
    return f;
}

// The vertical lines of any weight that cross the height y (mm from the
// paper's top), as their distances from x0 (mm).
std::vector<double> VerticalsAcross(const excel::render::DrawPage& page, double y, double x0)
{
    std::vector<double> xs;
    for (const auto& l : page.lines) {
        if (l.from.x() != l.to.x())
            continue;
        const double top = std::min(l.from.y(), l.to.y()) * kMm, bottom = std::max(l.from.y(), l.to.y()) * kMm;
        if (top <= y && y <= bottom)
            xs.push_back(x0 - l.from.x() * kMm);
    }
    return xs;
}

// Each distance wanted is met by a line within the tolerance.
void ExpectRulesAt(const std::vector<double>& got, std::initializer_list<double> wanted, const char* form)
{
    for (const double want : wanted)
        EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](double x) { return std::abs(x - want) <= kTolerance; }))
            << form << ": no rule " << want << " mm from the frame's right edge";
}

// A frame-wide rule stands this far (mm) above the frame's bottom line.
bool RuleAbove(const PrintedFrame& f, double above)
{
    return std::any_of(f.rules.begin(), f.rules.end(),
                       [&](double y) { return std::abs(f.bottom - y - above) <= kTolerance; });
}

// The frame width mm wide, 20 mm from the paper's left edge and 5 mm from
// its right edge and its top; the paper's width in points.
void ExpectFrameAcross(const PrintedFrame& f, double paperWidth, double width)
{
    EXPECT_NEAR(f.left, 20, kTolerance);
    EXPECT_NEAR(paperWidth * kMm - f.right, 5, kTolerance);
    EXPECT_NEAR(f.right - f.left, width, kTolerance);
    EXPECT_NEAR(f.top, 5, kTolerance);
}

class PrintedPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "norwel_print_tests";
            static char* argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
        app = excel::Application::Create();
    }
    void TearDown() override { app.Quit(); }

    registry::TempPlatformRoot root;
    desktop::MsgBoxRecorder boxes;
    excel::Application app;
    clsNorwel norwel;
};

TEST_F(PrintedPagesTest, EveryFormedPageHasTheStandardFrameAndTitleBlocks)
{
    excel::Workbook book = norwel::tests::MakeProjectWorkbook(app, norwel);
    for (const norwel::tests::ProjectDocument& doc : norwel::tests::ProjectDocuments()) {
        excel::Worksheet ws = book.Sheets()(doc.sheet);
        norwel::tests::FormProjectDocument(norwel, ws, doc);
        const excel::render::DrawList list = excel::render::BuildDrawList(ws);
        ASSERT_FALSE(list.pages.empty()) << doc.sheet.toStdString();
        for (size_t i = 0; i < list.pages.size(); ++i) {
            const excel::render::DrawPage& page = list.pages[i];
            SCOPED_TRACE(QStringLiteral("%1, page %2").arg(doc.sheet).arg(i + 1).toStdString());
            const double width = page.width * kMm, height = page.height * kMm;
            const PrintedFrame f = FrameOf(page);
            // A3 ledgers keep their registration sheet and title page at A4 width.
            const bool a4Wide = std::abs(f.right - f.left - 185) < 5;
            EXPECT_NEAR(f.left, 20, kTolerance);
            EXPECT_NEAR(height - f.bottom, 5, kTolerance);
            EXPECT_NEAR(f.top, 5, kTolerance);
            if (a4Wide || width < 250) {
                EXPECT_NEAR(f.right - f.left, 185, kTolerance);
            } else {
                EXPECT_NEAR(width - f.right, 5, kTolerance);
            }
            EXPECT_NEAR(f.bottom - f.top, 287, kTolerance);
            EXPECT_TRUE(f.topClosed) << "the frame is closed at its top";
            EXPECT_EQ(f.linesBelow, 0) << "nothing ruled below the frame";
            // The first page's title block of form 2 is 40 mm high, the
            // following pages' of form 2a 15 mm.
            // (The A3 title block stands right of the ledger's columns.)
            const bool blockAcross = a4Wide || width < 250;
            if (blockAcross && i == 0) {
                EXPECT_TRUE(RuleAbove(f, 40)) << "form 2";
            } else if (blockAcross) {
                EXPECT_TRUE(RuleAbove(f, 15) || i + 1 == list.pages.size()) << "form 2a";
            }
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PrintedPagesTest, AGroupSpecificationPrintsEachSheetOnOneLandscapePageInTheStandardFrame)
{
    // Fifteen executions on seven sheets, the last the registration sheet.
    excel::Worksheet ws = norwel::tests::MakeGroupSpecification(app, norwel, 15, 20);
    clsAttDoc record;
    norwel.Forming(record, ws, QStringLiteral("Код"), 1, true, true, true, true, QStringLiteral("1"),
                   QStringLiteral("3"), QStringLiteral("ISOCPEUR"), true);
    EXPECT_EQ(ws.PageSetup().Zoom(), 98);
    const excel::render::DrawList list = excel::render::BuildDrawList(ws);
    ASSERT_EQ(list.pages.size(), 7u) << "one page a sheet, none of columns left over";
    for (size_t i = 0; i + 1 < list.pages.size(); ++i) {
        const excel::render::DrawPage& page = list.pages[i];
        SCOPED_TRACE(QStringLiteral("page %1").arg(i + 1).toStdString());
        ASSERT_GT(page.width, page.height) << "landscape";
        const PrintedFrame f = FrameOf(page, 180);
        // The frame of an A4 landscape sheet: 20 mm from the left edge,
        // 5 mm from the right and the top, 272 mm wide.
        ExpectFrameAcross(f, page.width, 272);
        EXPECT_NEAR(f.bottom - f.top, 200, kTolerance);
        EXPECT_EQ(f.linesBelow, 0) << "nothing ruled below the frame";
        // The title block of form 2a across the following sheets, 15 mm
        // high (that of the first sheet stands at its right).
        if (i > 0) {
            EXPECT_TRUE(RuleAbove(f, 15)) << "form 2a";
        }
        // The title blocks' columns, measured from the frame's right edge:
        // form 2 (7, 10, 23, 15, 10 | 70 | litera 15, sheet 15, sheets 20)
        // on the first sheet, form 2a (7, 10, 23, 15, 10 | 110 | 10) on the
        // others, both 185 mm wide.
        if (i == 0) {
            ExpectRulesAt(VerticalsAcross(page, f.bottom - 32.5, f.right), {185, 178, 168, 145, 130, 120}, "form 2");
            ExpectRulesAt(VerticalsAcross(page, f.bottom - 17.5, f.right), {185, 120, 50, 35, 20}, "form 2");
        } else {
            ExpectRulesAt(VerticalsAcross(page, f.bottom - 7.5, f.right), {185, 178, 168, 145, 130, 120, 10},
                          "form 2a");
        }
    }
    // The registration sheet, a portrait form read upright: its frame 185 mm
    // wide 20 mm from the paper's left edge and 5 mm from its right (its
    // height is the group specification's 272 mm), the title block of form
    // 2a 15 mm high at its columns, and the change register's columns that
    // the title block lets be the standard's (10, 20, 20 mm from the left,
    // then 20, 25, 25 mm).
    const excel::render::DrawPage& revi = list.pages.back();
    ASSERT_LT(revi.width, revi.height) << "turned upright";
    const PrintedFrame f = FrameOf(revi, 180);
    ExpectFrameAcross(f, revi.width, 185);
    EXPECT_TRUE(RuleAbove(f, 15)) << "form 2a";
    ExpectRulesAt(VerticalsAcross(revi, f.bottom - 7.5, f.right), {185, 178, 168, 145, 130, 120, 10},
                  "registration sheet, form 2a");
    ExpectRulesAt(VerticalsAcross(revi, (f.top + f.bottom) / 2, f.right), {175, 155, 135, 75, 50, 25},
                  "registration sheet, its register");
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
