// The title page after the last sheet of a document: its fields, the six
// approval blocks and their second lines, capitals by formula, the rows,
// the frame and the sheet numbers around it.
#include "FormingFixture.h"
#include "SampleBooks.h"

namespace {

class TitlePageTest : public norwel::tests::FormingFixture {
protected:
    // A one-page document with its title page, whose range begins at row 37.
    excel::Worksheet Titled()
    {
        record.TitYes("Да");
        excel::Worksheet ws = EditSheet(1, {2}, 5);
        Form(norwel, ws, true);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
        return ws;
    }
    void Block(int n, const QString& stamp, const QString& post, const QString& surname, const QString& date)
    {
        ASSERT_TRUE(record.SetProperty(QString("Stamp%1").arg(n), stamp));
        ASSERT_TRUE(record.SetProperty(QString("Post%1").arg(n), post));
        ASSERT_TRUE(record.SetProperty(QString("Postf%1").arg(n), surname));
        ASSERT_TRUE(record.SetProperty(QString("Postd%1").arg(n), date));
    }
    double Line(const excel::Worksheet& ws, const QString& cell) const
    {
        return ws.Range(cell).Borders(excel::xlEdgeBottom).LineStyle().toDouble();
    }
};

TEST_F(TitlePageTest, ThePageHoldsItsFieldsBlocksAndFrame)
{
    record.TitDepa("Министерство");
    record.ObozLU("АБВГ.123456.001ЛУ");
    record.TitCode("ОКП 12 3456");
    record.TitMark("Для служебного пользования");
    record.aNaim("Блок питания");
    record.aTdoc("Спецификация");
    record.aOboz("абвг.123456.001");
    record.TitYear("2026");
    Block(0, "утверждаю", "Главный конструктор", "И.И. Иванов", "01.02.26");
    Block(1, "Согласовано", "Директор", "П.П. Петров", "");
    const excel::Worksheet ws = Titled();
    const ShownCell cells[] = {
        {"D38", "Министерство", "D38:Y39"},
        {"D40", "Утвержден", "D40:P40"},
        {"D41", "АБВГ.123456.001ЛУ", "D41:P41"},
        {"D42", "ОКП 12 3456", "D42:P42"},
        {"Q42", "Для служебного пользования", "Q42:Y42"},
        {"Q43", "УТВЕРЖДАЮ", "Q43:Z43"},
        {"Q44", "Главный конструктор", "Q44:Z44"},
        {"Q45", "", "Q45:R45"},
        {"S45", "И.И. Иванов", "S45:Z45"},
        {"Q46", "01.02.26", "Q46:R46"},
        {"D43", "СОГЛАСОВАНО", "D43:O43"},
        {"D44", "Директор", "D44:O44"},
        {"I45", "П.П. Петров", "I45:P45"},
        {"D49", "БЛОК ПИТАНИЯ", "D49:Y50"},
        {"D51", "Спецификация", "D51:Y51"},
        {"D52", "АБВГ.123456.001", "D52:Y52"},
        {"D67", "2026", "D67:Y67"},
        {"A67", "Инв. № подл.", "A67:A71"},
        {"M72", "Копировал:", "M72:R72"},
        {"S72", "Формат А4", "S72:Z72"},
    };
    ExpectCells(ws, cells);
    for (int r = 38; r <= 67; ++r)
        EXPECT_EQ(ws.Rows(r).RowHeight().toDouble(), (r - 36) % 2 == 0 ? 27.5 : 25.5) << r;
    EXPECT_NEAR(PrintedMm(ws.Rows("38:71").Height()), 287, 0.1) << "the frame";
    EXPECT_EQ(ws.Range("D43").Font().Size().toDouble(), 14);
    EXPECT_EQ(Shown(ws, "Z70"), "") << "no sheet number";
    EXPECT_EQ(Shown(ws, "C71"), "") << "no change block";
    EXPECT_NEAR(PrintedMm(ws.Rows("68:69").Height()), 7, 0.05);
    EXPECT_EQ(ws.Range("C40").Borders(excel::xlEdgeLeft).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("Z60").Borders(excel::xlEdgeRight).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(Line(ws, "M50"), excel::xlNone) << "no inner lines in the frame";
    EXPECT_EQ(Line(ws, "Q45"), excel::xlContinuous) << "the signature line";
    EXPECT_EQ(Line(ws, "D46"), excel::xlContinuous) << "a date line without a date";
    EXPECT_EQ(Line(ws, "D57"), excel::xlNone) << "an empty block draws no line";
    EXPECT_EQ(Line(ws, "Q58"), excel::xlNone);
    EXPECT_EQ(Merge(ws, "Q55"), "Q55") << "an empty stamp is left unmerged";
    // The first page is sheet 2 of 2: the title page is sheet 1.
    EXPECT_EQ(Shown(ws, "V33"), "2");
    EXPECT_EQ(Shown(ws, "Y33"), "2");
    ASSERT_EQ(ws.HPageBreaks().Count(), 1) << "the break after the last sheet fails and is skipped";
    EXPECT_EQ(ws.HPageBreaks()(1).Location().Row(), 38);
}

TEST_F(TitlePageTest, TwoLineTextsGiveTheirPairASecondRow)
{
    // Rows inserted for a pair move what follows in the pair down; the
    // empty rows below the pair take up the shift.
    const struct {
        int block;
        bool inStamp;
        const char* text;
        const char* cell; // the cell that spans two rows, or not
        const char* merge;
        const char* surname;
        double size;
    } cases[] = {
        {0, false, "Главный\nконструктор", "Q44", "Q44:Z45", "S46", 14},
        {1, false, "Главный\nконструктор\nпроекта", "D44", "D44:O45", "I46", 13},
        {2, false, "Главный\nинженер", "Q56", "Q56:Z57", "S58", 14},
        {3, false, "Главный\nинженер", "Q62", "Q62:Z62", "S63", 14},
        {5, false, "Главный\nинженер", "D62", "D62:O62", "I63", 14},
        {5, true, "СОГЛАСОВАНО\nс заказчиком", "D61", "D61:O62", "I64", 14},
    };
    for (const auto& c : cases) {
        record = clsAttDoc();
        Block(c.block, c.inStamp ? c.text : "УТВЕРЖДАЮ", c.inStamp ? "Директор" : c.text, "И.И. Иванов", "");
        record.TitYear("2026");
        const excel::Worksheet ws = Titled();
        EXPECT_EQ(Merge(ws, c.cell), c.merge) << c.block << c.inStamp;
        EXPECT_EQ(ws.Range(c.cell).Font().Size().toDouble(), c.size) << c.block << c.inStamp;
        EXPECT_EQ(Shown(ws, c.surname), "И.И. Иванов") << c.block << c.inStamp;
        EXPECT_EQ(Shown(ws, "D67"), "2026") << c.block << c.inStamp;
        EXPECT_EQ(Shown(ws, "S72"), "Формат А4") << c.block << c.inStamp;
    }
}

TEST_F(TitlePageTest, CapitalsFollowTheRegisterAndQuotesStayTexts)
{
    Block(0, "Утверждаю \"в целом\"", "Директор", "", "");
    record.aNaim("Блок \"Б\" =1");
    const excel::Worksheet plain = Titled();
    EXPECT_EQ(Shown(plain, "Q43"), "УТВЕРЖДАЮ \"В ЦЕЛОМ\"");
    EXPECT_EQ(Shown(plain, "D49"), "БЛОК \"Б\" =1");
    EXPECT_EQ(Shown(plain, "S72"), "Формат А4") << "formed to the end";

    excel::Workbook project = norwel::tests::MakeProjectWorkbook(app, norwel);
    excel::Worksheet spis = project.Sheets()(QStringLiteral("список"));
    excel::Worksheet ws = project.Sheets()(QStringLiteral("АБВГ.123456.001"));
    ws.Range("A40:F40").ClearContents();
    clsAttDoc refs;
    refs.TitYes("Да");
    EXPECT_FALSE(norwel.Forming(refs, ws, "Код", 1, true, true, true, false, "1", "3", "ISOCPEUR", true));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    EXPECT_TRUE(ws.Range("Q43").FormulaR1C1().startsWith("=UPPER(список!R2C")) << ws.Range("Q43").FormulaR1C1().toStdString();
    EXPECT_EQ(Shown(ws, "Q43"), "УТВЕРЖДАЮ 0");
    EXPECT_EQ(Shown(ws, "D52"), "АБВГ.123456.001");
    // The register keeps "Утвержден" before the approval sheet's designation:
    // the word stands on its own row, the designation whole on the one below.
    EXPECT_EQ(Shown(ws, "D41"), "А-ЛУ") << "the register's approval sheet";
    EXPECT_EQ(Shown(ws, "D40"), "Утвержден");
    spis.Range("C2").setValue("абвг.123456.009");
    EXPECT_EQ(Shown(ws, "D52"), "АБВГ.123456.009");
    const excel::Range title = spis.Rows(1).Find(QStringLiteral("ОбозначениеЛУ"), excel::Range(), excel::xlValues, excel::xlWhole);
    ASSERT_FALSE(title.IsNothing());
    spis.Cells(2, title.Column()).setValue(QStringLiteral("Утвержден\nБ-ЛУ"));
    EXPECT_EQ(Shown(ws, "D41"), "Б-ЛУ") << "it follows the register";
}

} // namespace
