// The class at creation: its constants, register titles, the font-size
// rule and the page parameters of the specifications.
#include "NorwelFixture.h"

namespace {

TEST_F(NorwelTest, KindConstantsAndRegisterTitles)
{
    EXPECT_EQ(norwel.SPA_EDIT(), 1);
    EXPECT_EQ(norwel.SPA_FORM(), 2);
    EXPECT_EQ(norwel.SPB_EDIT(), 3);
    EXPECT_EQ(norwel.SPB_FORM(), 4);
    EXPECT_EQ(norwel.PE_EDIT_Z(), 7);
    EXPECT_EQ(norwel.PE_EDIT(), 8);
    EXPECT_EQ(norwel.VPA_EDIT(), 10);

    const QStringList& titles = norwel.SpisTitles();
    ASSERT_EQ(titles.size(), 63);
    EXPECT_EQ(titles[0], "Файл");
    EXPECT_EQ(titles[19], "№ докум.");
    EXPECT_EQ(titles[32], "ОбозначениеЛУ");
    EXPECT_EQ(titles[38], "ТитГод");
    EXPECT_EQ(titles[39], "ТитГриф0");
    EXPECT_EQ(titles[44], "ТитГриф5");
    EXPECT_EQ(titles[45], "ТитДолжн0");
    EXPECT_EQ(titles[51], "ТитДолжнФам0");
    EXPECT_EQ(titles[62], "ТитДолжнДата5");
    EXPECT_TRUE(norwel.CurrentWorksheet().IsNothing());
    EXPECT_FALSE(norwel.FontItalic());
}

TEST(FontSizeByName, ThePairByFontNameAndTheDefaultFontsSizeForAnyOther)
{
    struct Case {
        const char* font;
        double expected;
    } cases[] = {
        {"ISOCPEUR", 14}, {"Arial", 12},
        // Guards the mended rule: an empty size made the spreadsheet refuse
        // the font, so any other name takes the size of "ISOCPEUR".
        {"isocpeur", 14}, {"arial", 14}, {"Times New Roman", 14}, {"", 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsNorwel::FontSizeByName(QString::fromUtf8(c.font), 14, 12), c.expected) << c.font;
}

TEST_F(NorwelTest, ParamOfSpecGivesThePagesOfBothSpecificationsAndLeavesOtherSheetsAlone)
{
    struct Case {
        qint32 sod;
        bool isSp, edit;
        qint32 head, content1, content2, rows1, rows2;
    } cases[] = {
        {1, true, true, 1, 24, 29, 37, 36},  {2, true, false, 1, 24, 29, 37, 36}, {3, true, true, 4, 12, 17, 27, 27},
        {4, true, false, 4, 12, 17, 27, 27}, {5, false, true, -1, -1, -1, -1, -1}, {0, false, true, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        excel::Worksheet ws = book.Worksheets().Add();
        if (c.sod == 2) {
            for (const auto& [cell, text] : {std::pair{"C1", "Формат"}, {"D1", "Зона"}, {"E1", "Поз."},
                                             {"G1", "Обозначение"}, {"P1", "Наименование"}, {"V1", "Кол."},
                                             {"X1", "Приме-\nчание"}})
                ws.Range(cell).setValue(text);
        } else if (c.sod == 4) {
            for (const auto& [cell, text] : {std::pair{"A3", "Формат"}, {"B3", "Зона"}, {"C3", "Поз."},
                                             {"D3", "Обозначение"}, {"G3", "Наименование"},
                                             {"M3", "Кол. на исполн."}, {"AA3", "Примечание"}})
                ws.Range(cell).setValue(text);
        } else if (c.sod != 0) {
            norwel.DocumentBlank(ws, c.sod, "ISOCPEUR", true);
        }
        bool isSp = true, edit = true;
        qint32 head = -1, content1 = -1, content2 = -1, rows1 = -1, rows2 = -1, rowHead = 0, colFrmt = -1,
               colPrim = -1;
        norwel.ParamOfSpec(ws, isSp, edit, head, content1, content2, rows1, rows2, rowHead, colFrmt, colPrim);
        EXPECT_EQ(isSp, c.isSp) << c.sod;
        EXPECT_EQ(edit, c.edit) << c.sod;
        EXPECT_EQ(head, c.head) << c.sod;
        EXPECT_EQ(content1, c.content1) << c.sod;
        EXPECT_EQ(content2, c.content2) << c.sod;
        EXPECT_EQ(rows1, c.rows1) << c.sod;
        EXPECT_EQ(rows2, c.rows2) << c.sod;
        EXPECT_EQ(rowHead, c.sod == 4 ? 3 : 1) << c.sod;
    }
}

} // namespace
