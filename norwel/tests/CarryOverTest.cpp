// Headings carried to the top of the next page of an edit sheet: where one
// lands and on which page, the empty rows taken away or put in, and the
// installation headings with the references into the note of the document
// they name.
#include "FormingFixture.h"

namespace {

const QString kPeda = QStringLiteral("Переменные данные");
const QString kUsta = QStringLiteral("Устанавливают п");

class CarryOverTest : public norwel::tests::FormingFixture {
protected:
    // Texts in column E of the rows, "строка r".
    void Lines(const excel::Worksheet& ws, int from, int to)
    {
        for (int r = from; r <= to; ++r)
            ws.Cells(r, 5).setValue(QStringLiteral("строка %1").arg(r));
    }
    // The rows whose note (column G) shows a text, as "row:text".
    QStringList Notes(const excel::Worksheet& ws, int to) const
    {
        QStringList notes;
        for (int r = 1; r <= to; ++r)
            if (!Shown(ws, QString("G%1").arg(r)).isEmpty())
                notes << QString("%1:%2").arg(r).arg(Shown(ws, QString("G%1").arg(r)));
        return notes;
    }
    int RowOf(const excel::Worksheet& ws, const QString& text, int column = 4) const
    {
        for (int r = 1; r <= 400; ++r)
            if (ws.Cells(r, column).Text().toString() == text)
                return r;
        return 0;
    }
};

TEST_F(CarryOverTest, AHeadingLandsAtThePageStartAndItsPageIsReturned)
{
    const struct {
        const char* what;
        int lastLine;  // lines from row 2 (or from the first movable row + 1) to here
        int heading;   // row of the heading
        int pageRows1, pageRows2, rMin;
        int landsAt, page;
    } cases[] = {
        {"right after a page end", 24, 25, 24, 29, 1, 25, 2},
        {"empty rows then a page end", 24, 31, 24, 29, 1, 25, 2},
        {"mid-page", 39, 40, 24, 29, 1, 55, 3},
        {"mid-page after empty rows", 10, 15, 24, 29, 1, 26, 2},
        {"only empty rows after the titles", 0, 5, 24, 29, 1, 3, 1},
        {"the last row of a page", 52, 53, 24, 29, 1, 55, 3},
        {"a group specification's pages", 19, 20, 12, 17, 4, 31, 3},
        {"an A3 ledger's pages", 30, 31, 25, 28, 2, 55, 3},
    };
    for (const auto& c : cases) {
        excel::Worksheet ws = book.Worksheets().Add();
        if (c.lastLine > 0)
            Lines(ws, c.rMin + 1, c.lastLine);
        ws.Range(QString("D%1").arg(c.heading)).setValue(kPeda);
        ws.Range(QString("E%1").arg(c.heading + 1)).setValue("после");
        ws.Rows(c.heading).setRowHeight(40);
        app.setScreenUpdating(true);
        qint32 r = c.heading;
        EXPECT_EQ(norwel.CarryOverOnNewPage(ws, r, c.pageRows1, c.pageRows2, c.rMin), c.page) << c.what;
        EXPECT_EQ(basic::Err().Number, 0) << c.what;
        EXPECT_EQ(r, c.landsAt) << c.what;
        EXPECT_EQ(RowOf(ws, kPeda), c.landsAt) << c.what;
        EXPECT_EQ(Shown(ws, QString("E%1").arg(c.landsAt + 1)), "после") << c.what << ": the rows below follow";
        EXPECT_EQ(ws.Rows(c.landsAt).RowHeight().toDouble(), 40) << c.what << ": the heading keeps its row";
        if (c.lastLine > 0) {
            EXPECT_EQ(Shown(ws, QString("E%1").arg(c.lastLine)), QString("строка %1").arg(c.lastLine)) << c.what;
        }
        // The rows put in above the heading are empty edit rows.
        if (c.landsAt > std::max(c.lastLine, c.rMin) + 1) {
            const excel::Range above = ws.Rows(c.landsAt - 1);
            EXPECT_EQ(above.Text().toString(), "") << c.what;
            EXPECT_EQ(above.RowHeight().toDouble(), 26) << c.what;
            EXPECT_EQ(above.Orientation().toDouble(), 0) << c.what;
        }
        EXPECT_TRUE(app.ScreenUpdating()) << c.what;
    }
}

TEST_F(CarryOverTest, ScreenUpdatingIsLeftAsItWasFound)
{
    for (const bool updating : {true, false}) {
        excel::Worksheet ws = book.Worksheets().Add();
        Lines(ws, 2, 10);
        app.setScreenUpdating(updating);
        qint32 r = 11;
        norwel.CarryOverOnNewPage(ws, r, 24, 29, 1);
        EXPECT_EQ(app.ScreenUpdating(), updating);
    }
    qint32 r = 11;
    EXPECT_EQ(norwel.CarryOverOnNewPage(sheet, r, 24, 0, 1), 0) << "no page size, no division";
    EXPECT_NE(basic::Err().Number, 0);
    EXPECT_EQ(r, 11);
}

TEST_F(CarryOverTest, TheVariableDataIsFormattedOnlyOutsideTheInstallationMode)
{
    for (const bool installation : {false, true}) {
        excel::Worksheet ws = EditSheet(1, {});
        Lines(ws, 2, 9);
        ws.Range("D10").setValue(QStringLiteral("  Переменные данные для исполнений"));
        norwel.MovingSectionsOnNewPage(ws, "D", kPeda, 24, 29, 1, installation ? kUsta : QString(), "G");
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
        const excel::Range heading = ws.Range("D26");
        EXPECT_EQ(heading.Text().toString(), QStringLiteral("  Переменные данные для исполнений")) << installation;
        EXPECT_EQ(heading.Font().Underline().toDouble(),
                  installation ? excel::xlUnderlineStyleNone : excel::xlUnderlineStyleSingle);
        EXPECT_EQ(heading.HorizontalAlignment().toDouble() == excel::xlCenter, !installation);
    }
    // A sheet without the heading stays as it is.
    excel::Worksheet ws = EditSheet(1, {});
    Lines(ws, 2, 9);
    ws.Range("D12").setValue("Детали");
    norwel.MovingSectionsOnNewPage(ws, "", kPeda, 24, 29, 1);
    EXPECT_EQ(Shown(ws, "D12"), "Детали");
    EXPECT_EQ(Shown(ws, "E9"), "строка 9");
}

TEST_F(CarryOverTest, InstallationHeadingsMoveAndTheirDocumentsGetTheSheetReference)
{
    excel::Worksheet ws = EditSheet(1, {});
    // A document installed by its designation, with an empty note.
    ws.Range("D2").setValue("АБВГ.222222.002");
    Lines(ws, 3, 20);
    ws.Range("D21").setValue("Устанавливают по АБВГ.222222.002");
    // A circuit diagram whose note is taken; the reference goes into a new
    // row below it.
    ws.Range("D22").setValue("абвг.333333.003 Э3");
    ws.Range("G22").setValue("Прим.");
    ws.Range("E23").setValue("продолжение");
    ws.Range("D24").setValue("Устанавливают при электромонтаже");
    // An earlier reference is replaced.
    ws.Range("D25").setValue("АБВГ.444444.004");
    ws.Range("G25").setValue(" см. лист 9");
    ws.Range("D26").setValue("Устанавливают по АБВГ.444444.004");
    ws.Range("E27").setValue("после");
    // A heading that names no document above it moves without a reference.
    ws.Range("D28").setValue("Устанавливают по НЕТ.000000.000");
    ws.Range("E29").setValue("конец");
    ws.Range("D24").Font().setColor(0xFF0000);

    norwel.MovingSectionsOnNewPage(ws, "D", QString(), 24, 29, 1, kUsta, "G");
    ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    EXPECT_EQ(RowOf(ws, "Устанавливают по АБВГ.222222.002"), 26);
    EXPECT_EQ(RowOf(ws, "Устанавливают при электромонтаже"), 55);
    EXPECT_EQ(RowOf(ws, "Устанавливают по АБВГ.444444.004"), 84);
    EXPECT_EQ(RowOf(ws, "Устанавливают по НЕТ.000000.000"), 113);
    EXPECT_EQ(Notes(ws, 200), QStringList({"1:Приме-\nчание", "2:См. лист 2", "27:Прим.", "28:См. лист 3",
                                           "56:См. лист 4"}));
    EXPECT_EQ(Shown(ws, "E29"), "продолжение") << "the new row stands between the diagram and its next line";
    EXPECT_EQ(Shown(ws, "E85"), "после");
    EXPECT_EQ(Shown(ws, "E114"), "конец");
    // The heading and the cell right of it are one underlined, centred cell
    // in the automatic colour.
    const excel::Range heading = ws.Range("D55");
    EXPECT_EQ(Merge(ws, "D55"), "D55:E55");
    EXPECT_EQ(heading.Font().Underline().toDouble(), excel::xlUnderlineStyleSingle);
    EXPECT_EQ(heading.Font().ColorIndex().toDouble(), excel::xlColorIndexAutomatic);
    EXPECT_EQ(heading.HorizontalAlignment().toDouble(), excel::xlCenter);
}

TEST_F(CarryOverTest, AHeadingAtThePageFootGoesOverToItsRecords)
{
    // Rows of an edit sheet: 'R' a record (position and name), 'C' a further
    // name line, 'U' the underlined upper line of a rolled metal, 'H' an
    // underlined section heading in the name column, 'V' the variable data's
    // heading over designation and name.
    struct Row {
        int row;
        char kind;
        const char* text;
    };
    const struct {
        const char* what;
        qint32 sod, pageRows1, pageRows2, rMin;
        std::vector<Row> rows;
        std::vector<std::pair<const char*, int>> landsAt;
    } cases[] = {
        {"a heading with an empty row under it on the last two rows",
         1, 24, 29, 1,
         {{21, 'R', "Фиксатор"}, {23, 'H', "Сборочные единицы"}, {25, 'R', "Ребро"}},
         {{"Фиксатор", 21}, {"Сборочные единицы", 25}, {"Ребро", 27}}},
        {"a heading on the last row",
         1, 24, 29, 1,
         {{22, 'R', "Фиксатор"}, {24, 'H', "Сборочные единицы"}, {25, 'R', "Ребро"}},
         {{"Сборочные единицы", 25}, {"Ребро", 26}}},
        {"the headings of an execution's variable data",
         1, 24, 29, 1,
         {{16, 'R', "Фиксатор"}, {18, 'V', "Переменные данные для исполнений"}, {20, 'H', "АБВГ.301000.000"},
          {22, 'H', "Лит. \"О\""}, {24, 'H', "Сборочные единицы"}, {25, 'R', "Ребро"}},
         {{"Фиксатор", 16}, {"Переменные данные для исполнений", 25}, {"АБВГ.301000.000", 27},
          {"Лит. \"О\"", 29}, {"Сборочные единицы", 31}, {"Ребро", 32}}},
        {"a later page",
         1, 24, 29, 1,
         {{21, 'R', "Плита"}, {50, 'R', "Фиксатор"}, {52, 'H', "Детали"}, {54, 'R', "Ребро"}},
         {{"Плита", 21}, {"Детали", 54}, {"Ребро", 56}}},
        {"a group specification's page",
         3, 12, 17, 4,
         {{9, 'R', "Фиксатор"}, {11, 'H', "Детали"}, {13, 'R', "Ребро"}},
         {{"Детали", 13}, {"Ребро", 15}}},
        {"a page that ends in a record's name lines",
         1, 24, 29, 1,
         {{20, 'H', "Материалы"}, {22, 'R', "Круг 30 ГОСТ 2590-2006"}, {23, 'U', "Сталь 45"}, {24, 'C', "ГОСТ 1050"},
          {25, 'R', "Ребро"}},
         {{"Материалы", 20}, {"Сталь 45", 23}, {"Ребро", 25}}},
        {"a page that holds nothing but the heading",
         1, 24, 29, 1,
         {{20, 'R', "Плита"}, {53, 'H', "Детали"}, {54, 'R', "Ребро"}},
         {{"Детали", 53}, {"Ребро", 54}}},
    };
    for (const auto& c : cases) {
        excel::Worksheet ws = EditSheet(c.sod, {});
        const QString note = c.sod == 3 ? QStringLiteral("P") : QStringLiteral("G");
        for (const Row& row : c.rows) {
            const QString text = QString::fromUtf8(row.text);
            const excel::Range name = ws.Cells(row.row, 5);
            switch (row.kind) {
            case 'R':
                ws.Cells(row.row, 3).setValue(QStringLiteral("%1").arg(row.row));
                name.setValue(text);
                ws.Cells(row.row, 6).setValue("1");
                break;
            case 'C':
                name.setValue(text);
                break;
            case 'U':
            case 'H':
                name.setValue(text);
                name.Font().setUnderline(excel::xlUnderlineStyleSingle);
                break;
            case 'V': {
                const excel::Range heading = ws.Range(ws.Cells(row.row, 4), name);
                heading.Merge();
                heading.Font().setUnderline(excel::xlUnderlineStyleSingle);
                heading.setHorizontalAlignment(excel::xlCenter);
                heading.setValue(text);
                break;
            }
            }
        }
        norwel.MovingSectionsOnNewPage(ws, "D", QString(), c.pageRows1, c.pageRows2, c.rMin, kUsta, note);
        EXPECT_TRUE(boxes.Boxes().empty()) << c.what << boxes.Prompts().join('|').toStdString();
        for (const auto& [text, row] : c.landsAt) {
            const int found = std::max(RowOf(ws, QString::fromUtf8(text), 5), RowOf(ws, QString::fromUtf8(text), 4));
            EXPECT_EQ(found, row) << c.what << ": " << text;
        }
    }
}

TEST_F(CarryOverTest, TheReferenceNamesThePrintedSheet)
{
    // The forming numbers the sheets from the first sheet number, after the
    // title page: the edit sheet's second page is printed sheet 5 + 1 + 1.
    class CarryOverOnly : public clsNorwel {
    public:
        bool FormingA4(IclsAttDoc&, excel::Worksheet&, qint32, qint32, bool, bool, bool, bool, const QString&,
                       const QString&, const QString&, const QString&) override
        {
            return false;
        }
    };
    const struct {
        const char* titYes;
        qint32 first;
        const char* note;
    } cases[] = {{"Да", 5, "См. лист 7"}, {"", 5, "См. лист 6"}, {"", 1, "См. лист 2"}};
    for (const auto& c : cases) {
        excel::Worksheet ws = EditSheet(1, {});
        ws.Range("D2").setValue("АБВГ.222222.002");
        Lines(ws, 3, 20);
        ws.Range("D21").setValue("Устанавливают по АБВГ.222222.002");
        record.TitYes(c.titYes);
        CarryOverOnly lib;
        Form(lib, ws, false, false, c.first);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
        EXPECT_EQ(Shown(ws, "G2"), c.note) << c.titYes << c.first;
        EXPECT_EQ(Shown(ws, "D26"), "Устанавливают по АБВГ.222222.002");
        // Called on its own, outside a forming, the edit page counts.
        excel::Worksheet own = EditSheet(1, {});
        own.Range("D2").setValue("АБВГ.222222.002");
        Lines(own, 3, 20);
        own.Range("D21").setValue("Устанавливают по АБВГ.222222.002");
        lib.MovingSectionsOnNewPage(own, "D", QString(), 24, 29, 1, kUsta, "G");
        EXPECT_EQ(Shown(own, "G2"), "См. лист 2");
    }
}

TEST_F(CarryOverTest, AFailureIsShownAndTheSheetKeepsWhatWasDone)
{
    excel::Worksheet ws = EditSheet(1, {});
    Lines(ws, 2, 10);
    ws.Range("D11").setValue(kPeda);
    // A column letter the sheet does not have.
    norwel.MovingSectionsOnNewPage(ws, "№", kPeda, 24, 29, 1, kUsta, "G");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("MovingSectionsOnNewPage: ")) << boxes.Boxes()[0].prompt.toStdString();
    EXPECT_EQ(boxes.Boxes()[0].title, "Norwel.dll");
    EXPECT_EQ(Shown(ws, "D11"), kPeda);
}

} // namespace
