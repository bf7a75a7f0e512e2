// The register sheet "список": made once per workbook, one row of
// attributes per document sheet, read back into the attribute record and
// turned into references for the forming.
#include "NorwelFixture.h"
#include "SampleBooks.h"
#include "quorvanet/clsAttDoc.h"

namespace {

using norwel::tests::FillRecord;

class RegisterTest : public NorwelTest {
protected:
    excel::Worksheet Spis() { return norwel.FindSPIS(book, "ISOCPEUR"); }
    excel::Worksheet Document(const QString& name)
    {
        excel::Worksheet ws = book.Worksheets().Add(excel::Worksheet(), book.Sheets()(book.Sheets().Count()));
        ws.setName(name);
        return ws;
    }
    int Column(const excel::Worksheet& spis, const QString& title)
    {
        for (int c = 1; c <= 80; ++c)
            if (spis.Cells(1, c).Text().toString() == title)
                return c;
        return 0;
    }
    clsAttDoc record;
};

TEST_F(RegisterTest, TheOnlyEmptySheetBecomesTheRegister)
{
    const excel::Worksheet spis = Spis();
    EXPECT_EQ(book.Sheets().Count(), 1);
    EXPECT_TRUE(spis == sheet);
    EXPECT_EQ(spis.Name(), "список");
    EXPECT_EQ(spis.Range("A1").Text().toString(), "Файл");
    EXPECT_EQ(spis.Range("BK1").Text().toString(), "ТитДолжнДата5");
    EXPECT_TRUE(spis.Range("A1:BK1").Font().Bold().toBool());
    EXPECT_EQ(spis.Range("BK1").Interior().ColorIndex().toDouble(), 36);
    EXPECT_EQ(spis.Range("C9").NumberFormat().toString(), "@");
    EXPECT_TRUE(spis.Range("C9").Font().Italic().toBool());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(Spis() == spis) << "found again, nothing changed";
}

TEST_F(RegisterTest, OtherSheetsGetARegisterInFrontAndAreNeverCleared)
{
    sheet.Range("B2").setValue("документ");
    const excel::Worksheet spis = Spis();
    EXPECT_EQ(book.Sheets().Count(), 2);
    EXPECT_EQ(spis.Index(), 1);
    EXPECT_EQ(sheet.Range("B2").Text().toString(), "документ") << "a single sheet with content keeps it";

    excel::Workbook three = app.Workbooks().Add();
    three.Sheets().Add();
    three.Sheets().Add();
    EXPECT_EQ(norwel.FindSPIS(three, "Arial").Index(), 1);
    EXPECT_EQ(three.Sheets().Count(), 4);
}

// Guards the mended search: a register spelt "Список" is the register, as
// every lookup of a sheet by name takes it; it is never cleared or renamed,
// and no second register is attempted.
TEST_F(RegisterTest, ARegisterInOtherLetterCaseIsTakenAsItIs)
{
    for (const int others : {0, 2}) {
        excel::Workbook wb = app.Workbooks().Add();
        excel::Worksheet own = wb.Sheets()(1);
        own.setName("Список");
        own.Range("C2").setValue("АБВГ.123456.001");
        for (int i = 0; i < others; ++i)
            wb.Sheets().Add();
        EXPECT_TRUE(norwel.FindSPIS(wb, "ISOCPEUR") == own) << others;
        EXPECT_EQ(own.Name(), "Список");
        EXPECT_EQ(own.Range("C2").Text().toString(), "АБВГ.123456.001");
        EXPECT_EQ(wb.Sheets().Count(), 1 + others);
        EXPECT_EQ(app.Workbooks().Count(), 1 + (others ? 2 : 1)) << "no workbook of the error path";
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(RegisterTest, AttributesGoIntoTheSheetsRowAndComeBack)
{
    const excel::Worksheet spis = Spis();
    excel::Worksheet doc = Document("АБВГ.123456.001");
    ASSERT_TRUE(FillRecord(record));
    norwel.AttribsToSPIS(doc, record, "ISOCPEUR");
    ASSERT_EQ(basic::Err().Number, 0) << basic::Err().Description.toStdString();
    EXPECT_EQ(spis.Range("A2").Text().toString(), "Книга1.xlsx");
    EXPECT_EQ(spis.Range("B2").Text().toString(), "АБВГ.123456.001");
    ASSERT_GE(spis.Hyperlinks().Count(), 1);
    EXPECT_EQ(spis.Hyperlinks()(1).SubAddress(), "'АБВГ.123456.001'!A1");
    EXPECT_EQ(spis.Range("D2").Text().toString(), "Блок питания");
    EXPECT_EQ(spis.Range("AG2").Text().toString(), "Утвержден\nА-ЛУ");
    EXPECT_EQ(spis.Range("AT2").Text().toString(), "Главный\nконструктор 0");
    EXPECT_EQ(spis.Range("W2").Text().toString(), "ООО \"Завод\"") << "a quote stays a text: no formula is written";

    norwel.AttribsToSPIS(doc, record, "ISOCPEUR");
    EXPECT_EQ(spis.UsedRange().Rows().Count(), 2) << "the same row again";

    clsAttDoc back;
    back.aMass("5");
    EXPECT_TRUE(norwel.AttribsFromSPIS(back, &doc));
    EXPECT_EQ(back.aMass(), "") << "the record is cleared first";
    EXPECT_EQ(back.aFile(), "Книга1");
    EXPECT_EQ(back.aShee(), "АБВГ.123456.001");
    EXPECT_EQ(back.aNaim(), "Блок питания") << "the name is kept in its one-line form";
    for (const QString& p : norwel::tests::KeptProperties())
        EXPECT_EQ(back.Property(p), record.Property(p)) << p.toStdString();
}

TEST_F(RegisterTest, ARowBelongsToItsSheetByTheExactName)
{
    const excel::Worksheet spis = Spis();
    excel::Worksheet doc = Document("АБВ-1");
    spis.Range("B2").setValue("абв-1");
    record.aOboz("АБВ-1");
    clsAttDoc untouched;
    untouched.aOboz("своё");
    EXPECT_FALSE(norwel.AttribsFromSPIS(untouched, &doc));
    EXPECT_EQ(untouched.aOboz(), "своё");
    norwel.AttribsToSPIS(doc, record, "ISOCPEUR");
    EXPECT_EQ(spis.Range("B3").Text().toString(), "АБВ-1") << "appended below the row of another case";
    excel::Worksheet self = spis;
    EXPECT_FALSE(norwel.AttribsFromSPIS(untouched, &self));
    EXPECT_EQ(untouched.aOboz(), "своё");
}

TEST_F(RegisterTest, TheRightmostOfTwoTitlesCountsAndMissingColumnsAreAppended)
{
    sheet.setName("список");
    const QStringList titles = norwel.SpisTitles().mid(0, 32);
    for (int i = 0; i < titles.size(); ++i)
        sheet.Cells(1, i + 1).setValue(titles[i] == "Разраб" ? QString("Разраб") : titles[i]);
    sheet.Cells(1, 33).setValue("Разраб.");
    sheet.Cells(1, 5).setValue("Индекс");
    excel::Worksheet doc = Document("Д1");
    record.aDesi("Петров");
    record.aProj("Первая\nвторая");
    record.TitYear("2026");
    norwel.AttribsToSPIS(doc, record, "Arial");
    EXPECT_EQ(sheet.Cells(1, 34).Text().toString(), "ОбозначениеЛУ");
    EXPECT_FALSE(sheet.Cells(1, 34).Font().Bold().toBool()) << "the look-up appends the title alone";
    EXPECT_EQ(sheet.Cells(2, 33).Text().toString(), "Петров");
    EXPECT_EQ(sheet.Cells(2, 7).Text().toString(), "");
    const int year = Column(sheet, "ТитГод");
    ASSERT_GT(year, 34);
    EXPECT_TRUE(sheet.Cells(1, year).Font().Bold().toBool());
    EXPECT_EQ(sheet.Cells(1, year).Interior().ColorIndex().toDouble(), 36);
    EXPECT_EQ(sheet.Cells(2, year).Text().toString(), "2026");

    clsAttDoc back;
    EXPECT_TRUE(norwel.AttribsFromSPIS(back, &doc));
    EXPECT_EQ(back.aDesi(), "Петров");
    EXPECT_EQ(back.aProj(), "Первая\r\nвторая");
}

TEST_F(RegisterTest, ReferencesPointAtTheSheetsRegisterRow)
{
    const excel::Worksheet spis = Spis();
    for (int r = 2; r <= 6; ++r)
        spis.Cells(r, 2).setValue(QString("Другой%1").arg(r));
    excel::Worksheet doc = Document("Д7");
    norwel.AttribsToSPIS(doc, record, "ISOCPEUR");
    record.TitYes("Да");
    record.aFile("файл");
    norwel.AttribsRefFromSPIS(record, &doc);
    EXPECT_EQ(record.aOboz(), "=список!R7C3");
    EXPECT_EQ(record.aNaim(), "=список!R7C4");
    EXPECT_EQ(record.aProj(), "список!R7C5");
    EXPECT_EQ(record.aIndd(), "=список!R7C32");
    EXPECT_EQ(record.ObozLU(), "=список!R7C33");
    EXPECT_EQ(record.TitYear(), "=список!R7C39");
    EXPECT_EQ(record.Postd5(), "=список!R7C63");
    EXPECT_EQ(record.TitYes(), "Да");
    EXPECT_EQ(record.aFile(), "файл");

    excel::Worksheet current;
    clsAttDoc other;
    norwel.AttribsRefFromSPIS(other, &current);
    EXPECT_TRUE(current == doc) << "without a sheet the current one is taken and handed back";
    EXPECT_EQ(other.aOboz(), "=список!R7C3");
}

TEST_F(RegisterTest, WithoutARegisterNothingIsWrittenOrRead)
{
    record.aOboz("А");
    norwel.AttribsToSPIS(sheet, record, "ISOCPEUR");
    EXPECT_EQ(sheet.UsedRange().Address(), "$A$1");
    EXPECT_FALSE(norwel.AttribsFromSPIS(record, &sheet));
    EXPECT_TRUE(norwel.CellSpis(sheet).IsNothing());
    norwel.AttribsRefFromSPIS(record, &sheet);
    EXPECT_EQ(record.aOboz(), "А");
}

TEST(LfToCrLf, BareLineFeedsBecomeCarriageReturnLineFeeds)
{
    clsNorwel norwel;
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\nb", "a\r\nb"},           {"a\r\nb\r\nc", "a\r\nb\r\nc"}, {"a\r\nb\nc", "a\r\nb\r\nc"},
        {"\nab", "\nab"},             {"a\r\rb\n", "a\rb\r\n"},       {"", ""},
        {"без переводов", "без переводов"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(norwel.LfToCrLf(c.in), QString::fromUtf8(c.out)) << c.in;
}

} // namespace
