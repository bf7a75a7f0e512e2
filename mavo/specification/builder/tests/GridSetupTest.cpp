// The set-up of the two specification grids: columns, header rows, the
// caption pictures and code strips on them, which grid shows, and the
// switch of the execution codes.
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/tests/GridTestSupport.h"
#include "platform/registry/Settings.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using grid_test::GridTest;

using grid_test::InkOf;

class GridSetup : public GridTest {};

TEST_F(GridSetup, FormAHasSevenCaptionedColumnsAndAHiddenEighth)
{
    forms::FlexGrid& fg = A();
    EXPECT_EQ(fg.Cols(), 8);
    EXPECT_EQ(fg.FixedRows(), 1);
    EXPECT_EQ(fg.FixedCols(), 0);
    EXPECT_DOUBLE_EQ(fg.RowHeight(0), 700);
    const double widths[] = {340, 340, 440, 2300, 2470, 500, 1100, 0};
    const double lefts[] = {0, 340, 680, 1120, 3420, 5890, 6390};
    for (int c = 0; c < 8; ++c) {
        EXPECT_DOUBLE_EQ(fg.ColWidth(c), widths[c]) << c;
        EXPECT_EQ(fg.ColAlignment(c), c < 7 ? forms::flexAlignCenterCenter : forms::flexAlignGeneral) << c;
    }
    EXPECT_DOUBLE_EQ(fg.Width(), 7770);
    EXPECT_DOUBLE_EQ(fg.Top(), 0);
    EXPECT_DOUBLE_EQ(fg.Height(), 5000);
    EXPECT_EQ(fg.font().family(), "ISOCPEUR");
    for (int c = 0; c < 7; ++c) {
        forms::PictureBox& p = Picture("picHeadA", c);
        EXPECT_EQ(p.parentWidget(), &fg);
        EXPECT_DOUBLE_EQ(p.Left(), lefts[c]) << c;
        EXPECT_DOUBLE_EQ(p.Top(), 0) << c;
        EXPECT_DOUBLE_EQ(p.Width(), widths[c] - 20) << c;
        EXPECT_DOUBLE_EQ(p.Height(), 690) << c;
        EXPECT_EQ(p.palette().color(QPalette::Window), QColor(240, 246, 248)) << c;
        EXPECT_EQ(p.palette().color(QPalette::WindowText), forms::VbColor(fg.ForeColorFixed())) << c;
    }
}

TEST_F(GridSetup, TheGroupFormHasFourHeaderRowsWithMergedCaptionsOverTheQuantities)
{
    forms::FlexGrid& fg = B();
    EXPECT_EQ(fg.Cols(), 16);
    EXPECT_EQ(fg.FixedRows(), 4);
    EXPECT_DOUBLE_EQ(fg.Width(), 12330);
    const double heights[] = {320, 380, 230, 900};
    for (int r = 0; r < 4; ++r)
        EXPECT_DOUBLE_EQ(fg.RowHeight(r), heights[r]);
    double left = 0;
    for (int c = 0; c < 16; ++c) {
        EXPECT_DOUBLE_EQ(fg.ColWidth(c), c < 2 ? 340 : c == 2 ? 440 : c == 3 ? 2300 : c == 4 ? 2470 : c == 15 ? 1200 : 500);
        left += c < 15 ? fg.ColWidth(c) : 0;
    }
    EXPECT_DOUBLE_EQ(left, 10890);
    const QStringList row1 = {"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "-", "01", "02", "03",
                              "04", "05", "06", "07", "08", "09", "Приме-\nчание"};
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(fg.TextMatrix(1, c), row1[c]) << c;
        const QString title = c < 5 || c == 15 ? row1[c] : c <= 8 ? "Кол. на исполн." : " ";
        EXPECT_EQ(fg.TextMatrix(0, c), title) << c;
    }
    const QString dump = fg.Dump();
    EXPECT_TRUE(dump.contains("merge 0 5 0 8 \"Кол. на исполн.\"\n")) << dump.toStdString();
    EXPECT_TRUE(dump.contains("merge 0 9 0 14 \" \"\n")) << dump.toStdString();
    EXPECT_TRUE(dump.contains("0 8 \"Кол. на исполн.\" 7 - - - - - 00FFFFFF/0,0,1,0,0,0\n")) << dump.toStdString();
    EXPECT_TRUE(dump.contains("0 9 \" \" 1 ")) << dump.toStdString();
    EXPECT_FALSE(dump.contains("merge 0 0 1 0")) << "no column merges down";

    const struct {
        int index;
        double left, top, width, height;
    } pictures[] = {
        {0, 0, 0, 330, 730},    {1, 340, 0, 330, 730},   {2, 680, 0, 430, 730},    {3, 1120, 0, 2290, 730},
        {4, 3420, 0, 2460, 730}, {5, 5890, 0, 1960, 360}, {6, 10890, 0, 1190, 730}, {7, 0, 750, 5880, 1260},
        {8, 10890, 750, 1190, 1260},
    };
    for (const auto& p : pictures) {
        forms::PictureBox& picture = Picture("picHeadB", p.index);
        EXPECT_EQ(picture.parentWidget(), &fg);
        EXPECT_DOUBLE_EQ(picture.Left(), p.left) << p.index;
        EXPECT_DOUBLE_EQ(picture.Top(), p.top) << p.index;
        EXPECT_DOUBLE_EQ(picture.Width(), p.width) << p.index;
        EXPECT_DOUBLE_EQ(picture.Height(), p.height) << p.index;
        EXPECT_EQ(picture.palette().color(QPalette::Window), QColor(240, 246, 248)) << p.index;
    }
    EXPECT_FALSE(Picture("picHeadB", 5).Visible()) << "painted, but it stays hidden";
    EXPECT_TRUE(Picture("picHeadB", 5).HasPicture());
    for (int k : {7, 8})
        EXPECT_FALSE(Picture("picHeadB", k).HasPicture()) << k;
    for (int k = 0; k < 10; ++k) {
        forms::PictureBox& strip = Picture("picCode", k);
        EXPECT_DOUBLE_EQ(strip.Left(), 5890 + 500 * k) << k;
        EXPECT_DOUBLE_EQ(strip.Top(), 1150) << k;
        EXPECT_DOUBLE_EQ(strip.Width(), 490) << k;
        EXPECT_DOUBLE_EQ(strip.Height(), 890) << k;
        EXPECT_EQ(strip.palette().color(QPalette::Window), QColor(Qt::white)) << k;
        EXPECT_EQ(strip.palette().color(QPalette::WindowText), QColor(Qt::black)) << k;
        EXPECT_EQ(strip.font().family(), "ISOCPEUR") << k;
        EXPECT_FALSE(strip.HasPicture()) << k;
    }
}

TEST_F(GridSetup, CaptionsAreCentredInTheirBoxesTheFirstThreeTurnedAndNoneClipped)
{
    const struct {
        const char* name;
        int index;
        const char* text;
        double boxWidth, boxHeight; // twips, the box the caption is centred in
        bool turned;
    } captions[] = {
        {"picHeadA", 0, "Формат", 330, 690, true},       {"picHeadA", 1, "Зона", 330, 690, true},
        {"picHeadA", 2, "Поз.", 430, 690, true},         {"picHeadA", 3, "Обозначение", 2290, 690, false},
        {"picHeadA", 4, "Наименование", 2460, 690, false}, {"picHeadA", 5, "Кол.", 490, 690, false},
        {"picHeadB", 0, "Формат", 330, 730, true},       {"picHeadB", 1, "Зона", 330, 730, true},
        {"picHeadB", 2, "Поз.", 430, 730, true},         {"picHeadB", 3, "Обозначение", 2290, 730, false},
        {"picHeadB", 4, "Наименование", 2460, 730, false}, {"picHeadB", 6, "Примечание", 1190, 730, false},
    };
    for (const auto& c : captions) {
        const forms::PictureBox& p = Picture(c.name, c.index);
        const QRect ink = InkOf(p);
        const std::string what = std::string(c.name) + "(" + std::to_string(c.index) + ")";
        ASSERT_FALSE(ink.isEmpty()) << what;
        const QRect inside = p.contentsRect().adjusted(1, 1, -1, -1);
        EXPECT_TRUE(inside.contains(ink)) << what << " ink " << ink.x() << "," << ink.y() << " " << ink.width()
                                          << "x" << ink.height() << " in " << p.width() << "x" << p.height();
        EXPECT_EQ(ink.height() > ink.width(), c.turned) << what;
        // Along the line the ink is centred in the box; across it the glyphs
        // stand where a line centred in the box puts them (a lower-case word
        // has its ink below the middle of its line).
        const QFontMetricsF metrics(p.font());
        const QRectF glyphs = metrics.tightBoundingRect(QString::fromUtf8(c.text)); // from the baseline
        const double w = c.boxWidth / 15, h = c.boxHeight / 15;
        const QPointF centre = QRectF(ink).adjusted(0, 0, 1, 1).center();
        if (c.turned) {
            EXPECT_NEAR(centre.y(), h / 2, 1.5) << what;
            const double x = (w - metrics.height()) / 2 + metrics.ascent();
            EXPECT_NEAR(centre.x(), x + glyphs.center().y(), 1.5) << what;
        } else {
            EXPECT_NEAR(centre.x(), w / 2, 1.5) << what;
            const double y = (h - metrics.height()) / 2 + metrics.ascent();
            EXPECT_NEAR(centre.y(), y + glyphs.center().y(), 1.5) << what;
        }
    }
    // The right-aligned caption over the quantity columns ends one blank
    // before its right edge.
    const forms::PictureBox& quantities = Picture("picHeadB", 5);
    EXPECT_NEAR(InkOf(quantities).right() + 1, quantities.width() - quantities.TextWidth(" ") / 15, 1.5);
}

TEST_F(GridSetup, TheNoteCaptionOfFormAStartsItsSecondLineAtTheLeftEdge)
{
    forms::PictureBox& p = Picture("picHeadA", 6);
    const QImage image = p.Picture().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb back = p.palette().color(QPalette::Window).rgba();
    auto inked = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 0 && image.pixel(x, y) != back; };
    // The two lines, told apart by the empty pixel rows between them.
    std::vector<std::pair<int, int>> lines; // first and last x of ink per line
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (inked(x, y)) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first >= 0 && !inLine)
            lines.push_back({first, last});
        else if (first >= 0)
            lines.back() = {std::min(lines.back().first, first), std::max(lines.back().second, last)};
        inLine = first >= 0;
    }
    ASSERT_EQ(lines.size(), 2u);
    const double blank = p.TextWidth(" ") / 15;
    const double firstLine = (1090.0 - p.TextWidth(" Приме-\n   чание")) / 2 / 15;
    // " Приме-" is centred as the widest line; "   чание" starts three blanks
    // from the left edge, not under the first line.
    EXPECT_NEAR(lines[0].first, firstLine + blank, 1.5);
    EXPECT_NEAR(lines[1].first, 3 * blank, 1.5);
}

TEST_F(GridSetup, VariantSpecChoosesTheGridThatShows)
{
    for (const char* variant : {"0", "1"}) {
        gsVariantSpec = variant;
        SpecGridsVisible(A(), B());
        EXPECT_EQ(A().Visible(), gsVariantSpec == "0") << variant;
        EXPECT_EQ(B().Visible(), gsVariantSpec == "1") << variant;
    }
}

TEST_F(GridSetup, TheCodeSwitchStoresItsStateAndRebuildsOnlyWithSeveralExecutions)
{
    const struct {
        const char* what;
        int value;
        bool loading, visible;
        int tabs;
        const char* stored; // "" = nothing stored
        bool viewCodes;
        int rebuilds;
    } cases[] = {
        {"during the load", 1, true, true, 3, "", false, 0},
        {"window not shown", 1, false, false, 3, "", false, 0},
        {"one execution", 1, false, true, 1, "1", true, 0},
        {"several executions", 1, false, true, 2, "1", true, 1},
        {"switched off", 0, false, true, 2, "0", false, 1},
        {"a grey box counts as on", 2, false, true, 2, "1", true, 1},
    };
    for (const auto& c : cases) {
        gbViewCodes = false;
        (void)registry::DeleteSetting(gsAppEXEName, gsSettingsSection, "ViewCodes");
        int rebuilds = 0;
        chkCodeView_Click(c.value, c.loading, c.visible, c.tabs, [&] { ++rebuilds; });
        EXPECT_EQ(registry::GetSetting(gsAppEXEName, gsSettingsSection, "ViewCodes", ""), c.stored) << c.what;
        EXPECT_EQ(gbViewCodes, c.viewCodes) << c.what;
        EXPECT_EQ(rebuilds, c.rebuilds) << c.what;
    }
}

} // namespace
