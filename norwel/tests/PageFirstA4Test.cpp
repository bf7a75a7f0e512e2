// The first page's title block of an A4 document: where each text goes,
// merged how, at which size and alignment, from plain texts and from the
// register; the sizes of the name and of long surnames, the litera, the
// margin strip and the logo.
#include "FormingFixture.h"
#include "SampleBooks.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class PageFirstA4Test : public norwel::tests::FormingFixture {
protected:
    // A one-page specification formed with the record as it stands.
    excel::Worksheet Formed(const QString& font = QStringLiteral("ISOCPEUR"), const QString& logo = QString())
    {
        excel::Worksheet ws = EditSheet(1, {2, 24}, 5);
        Form(norwel, ws, false, false, 1, font, logo);
        return ws;
    }
    void Plain()
    {
        const QStringList names = {"aIzme", "aIzml", "aNdoc", "aIzmd", "aDesi", "aChec", "aAddb", "aAddf",
                                   "aNcon", "aAppr", "aDesd", "aChed", "aAddd", "aNcod", "aAppd", "aAlit",
                                   "aAdoc", "aIcus", "aSpra", "aIndd", "aIndu", "aInvz", "aInpd", "aInpo"};
        for (const QString& name : names)
            ASSERT_TRUE(record.SetProperty(name, name.mid(1)));
        record.aOboz("АБВГ.123456.001");
        record.aNaim("Блок\r\nпитания");
        record.aFirm("ООО \"Завод\"");
        record.aLite("О1");
        record.aPerv("АБВГ.100000.001");
        record.aProj("Проект");
        record.ObozLU("АБВГ.123456.001ЛУ");
    }
};

TEST_F(PageFirstA4Test, PlainTextsLandInTheirCellsWithTheirMergesSizesAndAlignment)
{
    Plain();
    const struct {
        const char* cell;
        const char* text;
        const char* merge;
        double isocpeur, arial;
        int hAlign; // 0: as the rows above left it
    } cells[] = {
        {"C26", "Утвержден\nАБВГ.123456.001ЛУ", "C26:L28", 13, 13, excel::xlLeft},
        {"O26", "Alit", "O26:R27", 11, 10, excel::xlCenter},
        {"S26", "Adoc", "S26:Z27", 11, 10, excel::xlCenter},
        {"M26", "", "M26:N27", 11, 10, 0},
        {"M28", "Icus", "M28:Z28", 20, 18, excel::xlRight},
        {"M29", "АБВГ.123456.001", "M29:Z31", 20, 18, excel::xlCenter},
        {"M32", "Блок питания", "M32:R35", 20, 18, excel::xlCenter},
        {"M36", "", "M36:R36", 12, 11, excel::xlCenter},
        {"C30", "Izme", "C30", 11, 10, excel::xlCenter},
        {"D30", "Izml", "D30:E30", 11, 10, excel::xlCenter},
        {"F30", "Ndoc", "F30:H30", 11, 10, excel::xlCenter},
        {"K30", "Izmd", "K30:L30", 8, 7, excel::xlCenter},
        {"C31", "Изм.", "C31", 10, 8, excel::xlCenter},
        {"D31", "Лист", "D31:E31", 11, 10, excel::xlCenter},
        {"F31", "№ докум.", "F31:H31", 11, 10, excel::xlCenter},
        {"I31", "Подп.", "I31:J31", 11, 10, excel::xlCenter},
        {"K31", "Дата", "K31:L31", 11, 10, excel::xlCenter},
        {"C32", "Разраб.", "C32:E32", 11, 10, excel::xlLeft},
        {"F32", "Desi", "F32:H32", 11, 10, excel::xlLeft},
        {"I32", "", "I32:J32", 11, 10, excel::xlCenter},
        {"K32", "Desd", "K32:L32", 8, 7, excel::xlCenter},
        {"C33", "Пров.", "C33:E33", 11, 10, excel::xlLeft},
        {"F33", "Chec", "F33:H33", 11, 10, excel::xlLeft},
        {"C34", "Addb", "C34:E34", 11, 10, excel::xlLeft},
        {"F34", "Addf", "F34:H34", 11, 10, excel::xlLeft},
        {"K34", "Addd", "K34:L34", 8, 7, excel::xlCenter},
        {"C35", "Н. контр.", "C35:E35", 11, 10, excel::xlLeft},
        {"F35", "Ncon", "F35:H35", 11, 10, excel::xlLeft},
        {"C36", "Утв.", "C36:E36", 11, 10, excel::xlLeft},
        {"F36", "Appr", "F36:H36", 11, 10, excel::xlLeft},
        {"K36", "Appd", "K36:L36", 8, 7, excel::xlCenter},
        {"S32", "Лит.", "S32:U32", 11, 10, excel::xlCenter},
        {"V32", "Лист", "V32:X32", 11, 10, excel::xlCenter},
        {"Y32", "Листов", "Y32:Z32", 11, 10, excel::xlCenter},
        {"S33", "О1", "S33", 11, 10, excel::xlCenter},
        {"V33", "", "V33:X33", 11, 10, excel::xlCenter},
        {"Y33", "1", "Y33:Z33", 11, 10, excel::xlCenter},
        {"S34", "ООО \"Завод\"", "S34:Z36", 12, 11, excel::xlCenter},
        {"A37", "", "A37:L37", 11, 10, excel::xlCenter},
        {"M37", "Копировал:", "M37:R37", 11, 10, excel::xlLeft},
        {"S37", "Формат А4", "S37:Z37", 11, 10, excel::xlRight},
        {"A1", "Перв. примен.", "A1:A6", 11, 10, excel::xlCenter},
        {"B1", "АБВГ.100000.001     Проект", "B1:B6", 11, 10, excel::xlCenter},
        {"A7", "Справ. №", "A7:A13", 11, 10, excel::xlCenter},
        {"B7", "Spra", "B7:B13", 11, 10, excel::xlCenter},
        {"A14", "", "A14:B15", 11, 10, excel::xlCenter},
        {"A16", "Подп. и дата", "A16:A19", 11, 10, excel::xlCenter},
        {"B16", "Indd", "B16:B19", 11, 10, excel::xlCenter},
        {"A20", "Инв. № дубл.", "A20:A22", 11, 10, excel::xlCenter},
        {"B20", "Indu", "B20:B22", 11, 10, excel::xlCenter},
        {"A23", "Взам. инв. №", "A23:A26", 11, 10, excel::xlCenter},
        {"B23", "Invz", "B23:B26", 11, 10, excel::xlCenter},
        {"A27", "Подп. и дата", "A27:A31", 11, 10, excel::xlCenter},
        {"B27", "Inpd", "B27:B31", 11, 10, excel::xlCenter},
        {"A32", "Инв. № подл.", "A32:A36", 11, 10, excel::xlCenter},
        {"B32", "Inpo", "B32:B36", 11, 10, excel::xlCenter},
    };
    for (const char* font : {"ISOCPEUR", "Arial"}) {
        const excel::Worksheet ws = Formed(font);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
        for (const auto& c : cells) {
            const excel::Range cell = ws.Range(c.cell);
            EXPECT_EQ(cell.Text().toString(), c.text) << c.cell;
            EXPECT_EQ(Merge(ws, c.cell), c.merge) << c.cell;
            EXPECT_EQ(cell.Font().Size().toDouble(), QString(font) == "Arial" ? c.arial : c.isocpeur)
                << c.cell << " " << font;
            if (c.hAlign) {
                EXPECT_EQ(cell.HorizontalAlignment().toDouble(), c.hAlign) << c.cell;
            }
            EXPECT_EQ(cell.Font().Name().toString(), font) << c.cell;
        }
        EXPECT_EQ(ws.Range("K32").NumberFormat().toString(), "dd.mm.yy");
        EXPECT_EQ(ws.Range("A1").Orientation().toDouble(), 90);
        EXPECT_EQ(ws.Range("B16").VerticalAlignment().toDouble(), excel::xlTop);
        EXPECT_EQ(ws.Range("B20").VerticalAlignment().toDouble(), excel::xlCenter);
        EXPECT_TRUE(ws.Range("S34").WrapText().toBool());
        EXPECT_TRUE(ws.Range("M36").ShrinkToFit().toBool());
        const double heights[][2] = {{26, 14}, {27, 30}, {28, 24.5}};
        for (const auto& h : heights)
            EXPECT_EQ(ws.Rows(int(h[0])).RowHeight().toDouble(), h[1]) << h[0];
        // The title block's eight rows of 5 mm, the line below within 5 mm.
        EXPECT_NEAR(PrintedMm(ws.Rows("29:36").Height()), 40, 0.05);
        EXPECT_NEAR(PrintedMm(ws.Rows(33).Height()), 5, 0.01);
        EXPECT_LT(PrintedMm(ws.Rows(37).Height()), 5);
    }
}

TEST_F(PageFirstA4Test, TheBlockIsInsertedAboveTheRowsThatFollowTheFirstPage)
{
    excel::Worksheet ws = EditSheet(1, {24, 25}, 5);
    ws.Range("E25").setValue("строка 25");
    norwel::tests::RecordingNorwel lib;
    Form(lib, ws);
    EXPECT_EQ(Shown(ws, "P24"), "строка 24");
    EXPECT_EQ(Shown(ws, "P39"), "строка 25") << "row 25 moved down by 13, then under page 2's heading";
}

TEST_F(PageFirstA4Test, RegisterReferencesBecomeFormulasAndNoOtherTextDoes)
{
    excel::Workbook project = norwel::tests::MakeProjectWorkbook(app, norwel);
    excel::Worksheet ws = project.Sheets()(QStringLiteral("АБВГ.123456.001"));
    ws.Range("B40:D40").ClearContents();
    Form(norwel, ws);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    const excel::Worksheet spis = project.Sheets()(QStringLiteral("список"));
    EXPECT_EQ(ws.Range("M29").FormulaR1C1(), "=список!R2C3");
    EXPECT_EQ(Shown(ws, "M29"), "АБВГ.123456.001");
    EXPECT_EQ(ws.Range("F32").FormulaR1C1(), "=список!R2C7");
    EXPECT_EQ(Shown(ws, "F32"), spis.Range("G2").Text().toString());
    EXPECT_EQ(ws.Range("B1").FormulaR1C1(), "=список!R2C6&\"     \"&список!R2C5");
    EXPECT_EQ(Shown(ws, "B1"), spis.Range("F2").Text().toString() + "     " + spis.Range("E2").Text().toString());
    EXPECT_EQ(Shown(ws, "C26"), "Утвержден\nА-ЛУ") << "the register's text, without a second \"Утвержден\"";
    EXPECT_TRUE(ws.Range("C26").FormulaR1C1().startsWith("=список!"));
    EXPECT_EQ(Shown(ws, "S33"), spis.Range("V2").Text().toString()) << "a referenced litera";
    EXPECT_EQ(Shown(ws, "S34"), "ООО \"Завод\"");
    // The register follows: a changed designation shows on the formed page.
    spis.Range("C2").setValue("АБВГ.123456.009");
    EXPECT_EQ(Shown(ws, "M29"), "АБВГ.123456.009");
}

TEST_F(PageFirstA4Test, TextsThatLookLikeFormulasStayTexts)
{
    record.aOboz("=1+1");
    record.aDesi("=HYPERLINK(\"http://x\")");
    record.ObozLU("=2*3");
    record.aPerv("=A1");
    record.aProj("Проект \"Б\"");
    record.aLite("=\"О1\"");
    excel::Worksheet ws = Formed();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    EXPECT_EQ(Shown(ws, "M29"), "=1+1");
    EXPECT_EQ(Shown(ws, "F32"), "=HYPERLINK(\"http://x\")");
    EXPECT_EQ(Shown(ws, "C26"), "Утвержден\n=2*3");
    EXPECT_EQ(Shown(ws, "B1"), "=A1     Проект \"Б\"");
    EXPECT_EQ(Shown(ws, "S33"), "=\"О1\"");
}

TEST_F(PageFirstA4Test, AProjectWithoutItsRegisterColumnJoinsTheFirstUseAsAQuotedText)
{
    excel::Workbook project = norwel::tests::MakeProjectWorkbook(app, norwel);
    excel::Worksheet spis = project.Sheets()(QStringLiteral("список"));
    spis.Range("E1").setValue("Другое");
    excel::Worksheet ws = project.Sheets()(QStringLiteral("АБВГ.123456.001"));
    ws.Range("B40:D40").ClearContents();
    record.aProj("Проект \"Б\"");
    Form(norwel, ws);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    EXPECT_EQ(ws.Range("B1").FormulaR1C1(), "=список!R2C6&\"     \"&\"Проект \"\"Б\"\"\"");
    EXPECT_EQ(Shown(ws, "B1"), spis.Range("F2").Text().toString() + "     Проект \"Б\"");
    EXPECT_EQ(record.aProj(), "Проект \"Б\"");
}

TEST_F(PageFirstA4Test, LongSurnamesGetSmallerAndTheLongestCoverTheSignature)
{
    const struct {
        int length;
        double isocpeur;
        const char* merge;
    } cases[] = {{10, 11, "F32:H32"}, {11, 10, "F32:H32"}, {12, 10, "F32:H32"},
                 {13, 8, "F32:H32"},  {14, 8, "F32:H32"},  {15, 8, "F32:J32"}, {20, 8, "F32:J32"}};
    for (const auto& c : cases) {
        record.aDesi(QString(c.length, QChar(u'Ж')));
        const excel::Worksheet ws = Formed();
        EXPECT_EQ(ws.Range("F32").Font().Size().toDouble(), c.isocpeur) << c.length;
        EXPECT_EQ(Merge(ws, "F32"), c.merge) << c.length;
        EXPECT_EQ(Merge(ws, "F33"), "F33:H33");
    }
    excel::Worksheet ws = book.Worksheets().Add();
    ws.Range("A1").setFormulaR1C1("=\"Константинопольский\"");
    EXPECT_EQ(clsNorwel::FontSizeByLength(ws.Range("A1"), "Arial"), 19) << "counted by what it shows";
    EXPECT_EQ(ws.Range("A1").Font().Size().toDouble(), 8);
}

TEST_F(PageFirstA4Test, TheNameFieldSizeFollowsItsWords)
{
    const struct {
        const char* text;
        double isocpeur, arial;
    } cases[] = {
        {"", 14, 14},        {"Блок", 20, 18},        {"Блок питания", 20, 18},     {"a b c", 20, 18},
        {"a b c d", 14, 14}, {"a b c d e", 20, 18},   {"a b c d e f", 18, 16},      {"a b c d e f g", 14, 14},
        {"a  b", 20, 18},    {"a b c d e f g h", 14, 14},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clsNorwel::ObozFontSize(c.text, "ISOCPEUR"), c.isocpeur) << c.text;
        EXPECT_EQ(clsNorwel::ObozFontSize(c.text, "Arial"), c.arial) << c.text;
    }
    record.aNaim("Блок питания с выходами");
    EXPECT_EQ(Formed().Range("M32").Font().Size().toDouble(), 14);
}

TEST_F(PageFirstA4Test, TheLiteraGoesToItsCellWithTheDigitAsSubscript)
{
    const struct {
        const char* pos;
        const char* lite;
        const char* cell;
        bool subscript;
    } cases[] = {
        {"", "О1", "S33", true},   {"0", "О1", "S33", true},  {"1", "А", "T33", false},
        {"2", "О1", "U33", true},  {"2", "О12", "U33", false}, {"7", "Б", "S33", false},
        {"1", "Q5", "T33", true},  {"1", "о1", "T33", false},
    };
    for (const auto& c : cases) {
        record.aLitePos(c.pos);
        record.aLite(c.lite);
        const excel::Worksheet ws = Formed();
        const excel::Range cell = ws.Range(c.cell);
        EXPECT_EQ(cell.Text().toString(), c.lite) << c.pos << c.lite;
        EXPECT_EQ(cell.Characters(2, 1).Font().Subscript().toBool(), c.subscript) << c.pos << c.lite;
        EXPECT_EQ(cell.Characters(1, 1).Font().Subscript().toBool(), false);
        EXPECT_EQ(cell.VerticalAlignment().toDouble(), c.subscript ? excel::xlBottom : excel::xlCenter);
    }
}

TEST_F(PageFirstA4Test, TheLogoIsPlacedFromAFileOrMissedOnceOrLeftOut)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("logo.png");
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=="));
    file.close();
    const QString text = dir.filePath("logo.txt");
    QFile other(text);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not a picture");
    other.close();

    const struct {
        QString path;
        int shapes;
        QStringList prompts;
    } cases[] = {
        {"", 0, {}},
        {dir.filePath("missing.png"), 0, {"Файл логотипа не найден"}},
        {dir.path(), 0, {"Файл логотипа не найден"}},
        {text, 0, {}},
        {png, 1, {}},
    };
    for (const auto& c : cases) {
        const excel::Worksheet ws = Formed("ISOCPEUR", c.path);
        EXPECT_EQ(boxes.Prompts(), c.prompts) << c.path.toStdString();
        for (const auto& box : boxes.Boxes()) {
            EXPECT_EQ(box.title, "Norwel.dll");
            EXPECT_EQ(box.IconName(), "warning");
        }
        boxes.Clear();
        ASSERT_EQ(ws.Shapes().Count(), c.shapes) << c.path.toStdString();
        EXPECT_EQ(Shown(ws, "S37"), "Формат А4") << "the block is completed";
        EXPECT_EQ(Shown(ws, "A32"), "Инв. № подл.");
        if (c.shapes == 0)
            continue;
        const excel::Shape logo = ws.Shapes()(1);
        const excel::Range box = ws.Range("S34:Z36");
        const double inset = box.Width() * 0.01;
        EXPECT_EQ(logo.Name(), "LOGO");
        EXPECT_NEAR(logo.Left(), box.Left() + inset, 0.01);
        EXPECT_NEAR(logo.Top(), box.Top() + inset, 0.01);
        EXPECT_NEAR(logo.Width(), box.Width() - 2 * inset, 0.01);
        EXPECT_NEAR(logo.Height(), box.Height() - 2 * inset, 0.01);
    }
}

TEST_F(PageFirstA4Test, SwitchedOffFieldsAreWrittenInWhite)
{
    Plain();
    excel::Worksheet ws = EditSheet(1);
    Form(norwel, ws, false, false, 1, "ISOCPEUR", "", false, false);
    for (const char* cell : {"A1", "B1", "B7", "A27", "B32"}) {
        EXPECT_FALSE(Shown(ws, cell).isEmpty()) << cell;
        EXPECT_EQ(ws.Range(cell).Font().Color().toDouble(), 0xFFFFFF) << cell;
    }
    for (const char* cell : {"O26", "S26", "M28"})
        EXPECT_EQ(ws.Range(cell).Font().Color().toDouble(), 0xFFFFFF) << cell;
    for (const char* cell : {"C26", "M29", "F32", "M37"})
        EXPECT_EQ(ws.Range(cell).Font().Color().toDouble(), 0) << cell;
}

} // namespace
