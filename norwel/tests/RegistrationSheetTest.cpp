// The change-registration sheet after the last page of a document of three
// sheets or more: its headings, the typed line of the record's change and
// its formulas, the tall columns, the title block and the line below.
#include "FormingFixture.h"

namespace {

class RegistrationSheetTest : public norwel::tests::FormingFixture {
protected:
    // Three pages and the registration sheet, whose range begins at row 107.
    excel::Worksheet ThreePagesAndRegistration()
    {
        excel::Worksheet ws = EditSheet(1, {2, 25, 54}, 5);
        Form(norwel, ws, true, true);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
        return ws;
    }
};

TEST_F(RegistrationSheetTest, TheSheetHasItsHeadingsTallColumnsTitleBlockAndLineBelow)
{
    record.aOboz("АБВГ.123456.001");
    const excel::Worksheet ws = ThreePagesAndRegistration();
    const struct {
        const char* cell;
        const char* text;
        const char* merge;
        double size;
    } cells[] = {
        {"C108", "Лист регистрации изменений", "C108:Z108", 12},
        {"E109", "Номера листов (страниц)", "E109:N109", 12},
        {"C109", "Изм.", "C109:D110", 12},
        {"E110", "изменен-\nных", "E110:G110", 11},
        {"H110", "заменен-\nных", "H110:I110", 11},
        {"J110", "новых", "J110:L110", 11},
        {"M110", "аннулиро-\nванных", "M110:N110", 9},
        {"O109", "Всего\nлистов\n(страниц)\nв докум.", "O109:P110", 10},
        {"Q109", "№\nдокум.", "Q109:Q110", 12},
        {"R109", "Входящий №\nсопроводительного\nдокум. и дата", "R109:U110", 9},
        {"V109", "Подп.", "V109:X110", 12},
        {"Y109", "Дата", "Y109:Z110", 12},
        {"C111", "", "C111:D137", 11},
        {"R111", "", "R111:U137", 11},
        {"M138", "АБВГ.123456.001", "M138:Y141", 20},
        {"Z140", "4", "Z140:Z141", 12},
        {"M142", "Копировал:", "M142:R142", 11},
        {"S142", "Формат А4", "S142:Z142", 11},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(Shown(ws, c.cell), c.text) << c.cell;
        EXPECT_EQ(Merge(ws, c.cell), c.merge) << c.cell;
        EXPECT_EQ(ws.Range(c.cell).Font().Size().toDouble(), c.size) << c.cell;
    }
    EXPECT_TRUE(ws.Range("O109").WrapText().toBool());
    const struct {
        int row;
        double height;
    } heights[] = {{108, 25.4}, {109, 25.4}, {110, 43}, {111, 25}};
    for (const auto& h : heights)
        EXPECT_EQ(ws.Rows(h.row).RowHeight().toDouble(), h.height) << h.row;
    EXPECT_NEAR(PrintedMm(ws.Rows("108:141").Height()), 287, 0.1) << "the frame";
    EXPECT_NEAR(PrintedMm(ws.Rows("138:141").Height()), 15, 0.05) << "the title block";
    EXPECT_LT(PrintedMm(ws.Rows(142).Height()), 5) << "the line below the frame";
    EXPECT_EQ(ws.Range("C108").Borders(excel::xlEdgeTop).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("Z141").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("A125").Borders(excel::xlEdgeLeft).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(Shown(ws, "Y33"), "4");
    ASSERT_EQ(ws.HPageBreaks().Count(), 3);
    EXPECT_EQ(ws.HPageBreaks()(3).Location().Row(), 108);
}

TEST_F(RegistrationSheetTest, TheTypedLineFollowsTheChange)
{
    const struct {
        const char* izme;
        const char* ndoc;
        const char* e5;
        const char* h5;
        const char* o5;
        const char* r5;
    } cases[] = {
        {"1", "", "-", "Все", "-", ""},
        {"2", "АБВ.12-24", "-", "Все", "-", "-"},
        {"", "", "", "", "", ""},
        {"", "АБВ.12-24", "", "", "", "-"},
    };
    for (const auto& c : cases) {
        record.aIzme(c.izme);
        record.aNdoc(c.ndoc);
        record.aIzmd("01.02.26");
        const excel::Worksheet ws = ThreePagesAndRegistration();
        EXPECT_EQ(Shown(ws, "C111"), c.izme);
        EXPECT_EQ(Shown(ws, "Q111"), c.ndoc);
        EXPECT_EQ(Shown(ws, "Y111"), "01.02.26");
        EXPECT_EQ(Shown(ws, "E111"), c.e5) << c.izme << c.ndoc;
        EXPECT_EQ(Shown(ws, "H111"), c.h5) << c.izme << c.ndoc;
        EXPECT_EQ(Shown(ws, "O111"), c.o5) << c.izme << c.ndoc;
        EXPECT_EQ(Shown(ws, "R111"), c.r5) << c.izme << c.ndoc;
        EXPECT_EQ(ws.Range("E111").FormulaR1C1(), "=IF(RC[-2]=\"\",\"\",\"-\")");
    }
}

} // namespace
