// The following pages of an A4 document: their rows, the column titles
// repeated, the title block of a following sheet with the change shown
// only for replaced sheets, the sheet number and the lower margin strip.
#include "FormingFixture.h"
#include "SampleBooks.h"

namespace {

class FollowingPagesTest : public norwel::tests::FormingFixture {
protected:
    // A specification of two pages; page 2's range begins at row 37.
    excel::Worksheet TwoPages()
    {
        excel::Worksheet ws = EditSheet(1, {2, 25}, 5);
        Form(norwel, ws);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
        return ws;
    }
};

TEST_F(FollowingPagesTest, APageHasItsHeadingContentTitleBlockAndLineBelow)
{
    record.aOboz("АБВГ.123456.001");
    record.aInpo("Inpo");
    record.aInpd("Inpd");
    record.aInvz("Invz");
    record.aIndd("Indd");
    record.aIndu("Indu");
    const excel::Worksheet ws = TwoPages();
    const struct {
        int row;
        double height;
    } heights[] = {{39, 25.9}, {67, 25.9}};
    for (const auto& h : heights)
        EXPECT_EQ(ws.Rows(h.row).RowHeight().toDouble(), h.height) << h.row;
    for (int r = 39; r <= 67; ++r)
        EXPECT_GE(PrintedMm(ws.Rows(r).Height()), 8) << "a content row of 8 mm or more, row " << r;
    // The frame's 287 mm, the column titles' 15 mm, the title block's 15 mm,
    // "Лист" over 7 mm and the number over 8 mm, the line below within 5 mm.
    const struct {
        const char* rows;
        double millimetres;
    } printed[] = {{"38:71", 287}, {"38", 15}, {"68:71", 15}, {"68:69", 7}, {"70:71", 8}, {"68", 5}, {"71", 5}};
    for (const auto& p : printed)
        EXPECT_NEAR(PrintedMm(ws.Rows(p.rows).Height()), p.millimetres, 0.05) << p.rows;
    EXPECT_LT(PrintedMm(ws.Rows(72).Height()), 5);
    const ShownCell cells[] = {
        {"C38", "Формат", "C38"},
        {"P38", "Наименование", "P38:U38"},
        {"P39", "строка 25", "P39:U39"},
        {"M68", "АБВГ.123456.001", "M68:Y71"},
        {"Z68", "Лист", "Z68:Z69"},
        {"Z70", "2", "Z70:Z71"},
        {"C71", "Изм.", "C71"},
        {"D71", "Лист", "D71:E71"},
        {"F71", "№ докум.", "F71:H71"},
        {"I71", "Подп.", "I71:J71"},
        {"K71", "Дата", "K71:L71"},
        {"C69", "", "C69:C70"},
        {"F69", "", "F69:H70"},
        {"K69", "", "K69:L70"},
        {"D68", "", "D68:E68"},
        {"A67", "Инв. № подл.", "A67:A71"},
        {"B67", "Inpo", "B67:B71"},
        {"A63", "Подп. и дата", "A63:A66"},
        {"B63", "Inpd", "B63:B66"},
        {"A60", "Взам. инв. №", "A60:A62"},
        {"B60", "Invz", "B60:B62"},
        {"A53", "Подп. и дата", "A53:A56"},
        {"B53", "Indd", "B53:B56"},
        {"A57", "Инв. № дубл.", "A57:A59"},
        {"B57", "Indu", "B57:B59"},
        {"M72", "Копировал:", "M72:R72"},
        {"S72", "Формат А4", "S72:Z72"},
    };
    ExpectCells(ws, cells);
    EXPECT_TRUE(ws.Range("Z70").Value().IsNumber()) << "the sheet number is a number";
    EXPECT_EQ(ws.Range("M68").Font().Size().toDouble(), 20);
    EXPECT_EQ(ws.Range("Z70").Font().Size().toDouble(), 12);
    EXPECT_EQ(ws.Range("C71").Font().Size().toDouble(), 10);
    EXPECT_EQ(ws.Range("B67").Font().Size().toDouble(), 12);
    EXPECT_EQ(ws.Range("B63").VerticalAlignment().toDouble(), excel::xlTop);
    EXPECT_EQ(ws.Range("K69").NumberFormat().toString(), "dd.mm.yy");
    EXPECT_TRUE(ws.Range("F69").ShrinkToFit().toBool());
    EXPECT_TRUE(ws.Range("M70").Font().Italic().toBool()) << "the forming's italic setting";
    EXPECT_EQ(ws.Range("Z68").Borders(excel::xlEdgeRight).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("C68").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThin);
}

TEST_F(FollowingPagesTest, TheChangeShowsOnFollowingSheetsOnlyForReplacedSheets)
{
    // Plain texts: the record's values as they are, as texts.
    const struct {
        const char* izml;
        const char* izme;
        const char* shown;
    } plain[] = {{"Зам.", "1", "1"}, {"", "2", "2"}, {"Нов.", "=1+2", "=1+2"}, {"Зам.", "", ""}};
    for (const auto& c : plain) {
        record.aIzml(c.izml);
        record.aIzme(c.izme);
        record.aNdoc("АБВ.12-24");
        const excel::Worksheet ws = TwoPages();
        EXPECT_EQ(Shown(ws, "C69"), c.shown) << c.izml << c.izme;
        EXPECT_EQ(Shown(ws, "D69"), c.izml);
        EXPECT_EQ(Shown(ws, "F69"), "АБВ.12-24");
    }
    // References into the register: a formula that shows the change only
    // while the register's "Лист" entry of the change is "Зам.".
    excel::Workbook project = norwel::tests::MakeProjectWorkbook(app, norwel);
    excel::Worksheet spis = project.Sheets()(QStringLiteral("список"));
    excel::Worksheet ws = project.Sheets()(QStringLiteral("АБВГ.123456.001"));
    ws.Range("A40:F40").ClearContents();
    ws.Range("E25").setValue("строка 25");
    spis.Range("S2").setValue("Нов.");
    spis.Range("R2").setValue("3");
    spis.Range("U2").ClearContents();
    spis.Range("T1").setValue("Другое");
    record.aNdoc("АБВ \"12\"");
    Form(norwel, ws);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    EXPECT_EQ(ws.Range("C69").FormulaR1C1(), "=IF(список!R2C19=\"Зам.\",список!R2C18,)");
    EXPECT_EQ(ws.Range("D69").FormulaR1C1(), "=IF(список!R2C19=\"Зам.\",список!R2C19,)");
    EXPECT_EQ(ws.Range("F69").FormulaR1C1(), "=IF(список!R2C19=\"Зам.\",\"АБВ \"\"12\"\"\",)")
        << "a notice number without its register column, as a quoted text";
    EXPECT_EQ(Shown(ws, "K69"), "") << "an empty date writes nothing";
    EXPECT_EQ(Shown(ws, "C69"), "");
    EXPECT_EQ(Shown(ws, "F69"), "");
    spis.Range("S2").setValue("Зам.");
    EXPECT_EQ(Shown(ws, "C69"), "3");
    EXPECT_EQ(Shown(ws, "D69"), "Зам.");
    EXPECT_EQ(Shown(ws, "F69"), "АБВ \"12\"");
    EXPECT_EQ(Shown(ws, "M68"), "АБВГ.123456.001");
}

TEST_F(FollowingPagesTest, ThePagesOfALongDocumentFollowEachOther)
{
    std::vector<int> rows;
    for (int r = 2; r <= 200; ++r)
        rows.push_back(r);
    excel::Worksheet ws = EditSheet(1, rows, 5);
    Form(norwel, ws, true);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    // 24 rows on the first page, then 29 per page: 8 pages.
    EXPECT_EQ(Shown(ws, "Y33"), "8");
    for (int page = 2; page <= 8; ++page) {
        const int top = 35 * (page - 1) + 2; // the range's first row
        EXPECT_EQ(Shown(ws, QString("Z%1").arg(top + 33)), QString::number(page)) << page;
        EXPECT_EQ(Shown(ws, QString("C%1").arg(top + 1)), "Формат") << page;
        EXPECT_EQ(Shown(ws, QString("S%1").arg(top + 35)), "Формат А4") << page;
        EXPECT_EQ(ws.HPageBreaks()(page - 1).Location().Row(), 35 * (page - 1) + 3) << page;
    }
    // Edit row 200 is the second of page 8's content rows (from edit row 199).
    EXPECT_EQ(Shown(ws, "P249"), "строка 199");
    EXPECT_EQ(Shown(ws, "P250"), "строка 200");
    EXPECT_EQ(ws.HPageBreaks().Count(), 7);
}

TEST_F(FollowingPagesTest, AnA3PageRepeatsBothTitleRowsAndHasItsBlockRightOfAnEmptyArea)
{
    excel::Worksheet ws = book.Worksheets().Add();
    ws.Range("C1").setValue("№ строки");
    ws.Range("AT2").setValue("Примечание");
    ws.Range("A16:A19").Merge();
    ws.Range("A16").setValue("Подп. и дата");
    ws.Range("B20").setValue("Indu");
    ws.Columns("B").Font().setSize(9);
    for (int r = 37; r <= 70; ++r)
        ws.Cells(r, 5).setValue(QString("строка %1").arg(r));
    ws.Activate();
    record.aOboz("АБВГ.123456.002ВП");
    record.aIzml("Зам.");
    record.aIzme("2");
    record.aInpo("Inpo");
    norwel::tests::RecordingNorwel lib;
    excel::Range page = ws.Rows("37:72");
    lib.TitleBlockA3Next(5, page, record, "ISOCPEUR");
    EXPECT_EQ(ws.Rows(38).RowHeight().toDouble(), 24);
    EXPECT_NEAR(PrintedMm(ws.Rows(39).Height()), 287 - 15 - PrintedMm(24 + 28 * 26), 0.05)
        << "the second heading row fills the frame of 28 content rows and the title block";
    EXPECT_EQ(Shown(ws, "C38"), "№ строки");
    EXPECT_EQ(Shown(ws, "AT39"), "Примечание");
    EXPECT_EQ(Shown(ws, "E40"), "строка 38") << "content from the range's row 4";
    const ShownCell cells[] = {
        {"C68", "", "C68:AA71"},        {"AB69", "2", "AB69:AB70"},     {"AC69", "Зам.", "AC69:AC70"},
        {"AG69", "", "AG69:AG70"},      {"AB71", "Изм.", "AB71"},       {"AC71", "Лист", "AC71"},
        {"AD71", "№ докум.", "AD71:AE71"}, {"AF71", "Подп.", "AF71"},   {"AG71", "Дата", "AG71"},
        {"AH68", "АБВГ.123456.002ВП", "AH68:AS71"}, {"AT68", "Лист", "AT68:AT69"}, {"AT70", "5", "AT70:AT71"},
        {"A67", "Инв. № подл.", "A67:A71"}, {"B67", "Inpo", "B67:B71"}, {"A53", "Подп. и дата", "A53:A56"},
        {"B57", "Indu", "B57"},
    };
    ExpectCells(ws, cells);
    EXPECT_NEAR(PrintedMm(ws.Rows("68:69").Height()), 7, 0.05);
    EXPECT_NEAR(PrintedMm(ws.Rows("68:71").Height()), 15, 0.05);
    EXPECT_EQ(ws.Range("AG69").HorizontalAlignment().toDouble(), excel::xlGeneral);
    EXPECT_EQ(ws.Range("AG69").Font().Size().toDouble(), 7);
    EXPECT_EQ(ws.Range("AT70").Font().Size().toDouble(), 12);
    EXPECT_TRUE(ws.Range("AT70").Value().IsNumber());
    EXPECT_EQ(ws.Range("B63").VerticalAlignment().toDouble(), excel::xlTop);
    EXPECT_EQ(Shown(ws, "E67"), "строка 65");
    EXPECT_EQ(Shown(ws, "E73"), "строка 66") << "the rows below the block moved down by 7";
}

} // namespace
