// A formed sheet rolled back to the edit sheet of its kind: hand-built
// formed sheets of several kinds, with logo, frames, merges, margin strip,
// form rows and grid columns.
#include "NorwelFixture.h"
#include "SampleBooks.h"

#include <QFile>
#include <QTemporaryDir>
#include <set>

namespace {

// A 1 x 1 pixel PNG.
const char* const kPixel = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

class RollbackTest : public NorwelTest {
protected:
    // A formed sheet: cells "addr=text;..." (\n a line feed), record rows
    // from `firstRecord` with texts in `recordColumn`, a title block below
    // them, frames, merges and two logos.
    excel::Worksheet Formed(const char* cells, int firstRecord, int recordColumn, int records = 3)
    {
        excel::Worksheet ws = book.Sheets().Add();
        for (const QString& item : QString::fromUtf8(cells).split(';')) {
            const qsizetype eq = item.indexOf('=');
            ws.Range(item.left(eq)).setValue(item.mid(eq + 1));
        }
        ws.Rows().setRowHeight(26);
        for (int r = 1; r < firstRecord; ++r)
            ws.Rows(r).setRowHeight(40);
        for (int i = 0; i < records; ++i)
            ws.Cells(firstRecord + i, recordColumn).setValue(QString("запись %1").arg(i + 1));
        const int block = firstRecord + records;
        for (int r = block; r < block + 3; ++r) {
            ws.Rows(r).setRowHeight(15);
            ws.Cells(r, recordColumn).setValue("основная надпись");
        }
        ws.Range(ws.Cells(1, 3), ws.Cells(block + 2, 20)).Borders().setLineStyle(excel::xlContinuous);
        ws.Range(ws.Cells(block, 3), ws.Cells(block, 6)).Merge();
        const QString png = dir.filePath("logo.png");
        QFile file(png);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromBase64(kPixel));
        file.close();
        ws.Shapes().AddPicture(png, false, true, 10, 10, 20, 20).setName("LOGO");
        ws.Shapes().AddPicture(png, false, true, 40, 10, 20, 20).setName("logo");
        ws.Activate();
        return ws;
    }

    std::set<QString> Merges(const excel::Worksheet& ws) const
    {
        std::set<QString> merges;
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 30; ++c) {
                const excel::Range area = ws.Cells(r, c).MergeArea();
                if (area.Count() > 1)
                    merges.insert(area.Address());
            }
        return merges;
    }

    void ExpectNoForm(const excel::Worksheet& ws, const std::set<QString>& merges)
    {
        for (excel::Shape s : ws.Shapes())
            EXPECT_NE(s.Name().toUpper(), "LOGO");
        EXPECT_EQ(ws.Range("A1:Z40").Borders().LineStyle().toDouble(), excel::xlNone);
        EXPECT_EQ(Merges(ws), merges);
        EXPECT_TRUE(norwel.CurrentWorksheet().IsNothing());
        EXPECT_TRUE(app.ScreenUpdating());
        EXPECT_EQ(app.Selection().Address(), "$A$1");
    }

    QTemporaryDir dir;
};

TEST_F(RollbackTest, ASpecificationComesBackWithItsRecordsAndNotesSpans)
{
    excel::Worksheet ws = Formed("C1=Формат;D1=Зона;E1=Поз.;G1=Обозначение;K1=Наименование;M1=Кол.;N1=Приме-\nчание;"
                                 "G5=Устанавливают по черт.;G6=Устанавливают по схеме",
                                 2, 11, 5);
    ws.Range("K5:K6").ClearContents();
    ws.Rows(2).setRowHeight(25.9); // as a following page leaves a record row
    ws.Rows(3).setRowHeight(0);
    ws.Rows(4).setRowHeight(30);
    app.setDisplayAlerts(true);
    norwel.Rollback(ws, "ISOCPEUR");
    ASSERT_EQ(basic::Err().Number, 0) << basic::Err().Description.toStdString();
    EXPECT_EQ(norwel.StateOfDocument(&ws), 1);
    EXPECT_EQ(ws.Range("E2").Text().toString(), "запись 1");
    EXPECT_EQ(ws.Rows(2).RowHeight().toDouble(), 26) << "a record row gets its edit height back";
    EXPECT_EQ(ws.Range("E3").Text().toString(), "запись 2") << "a hidden record row stays";
    EXPECT_EQ(ws.Rows(3).RowHeight().toDouble(), 0);
    EXPECT_EQ(ws.Range("D4").Text().toString(), "Устанавливают по черт.")
        << "a record row of another height goes with the form";
    EXPECT_EQ(ws.Range("D5").Text().toString(), "Устанавливают по схеме");
    EXPECT_EQ(ws.Range("E6").Text().toString(), "");
    ExpectNoForm(ws, {"$D$4:$E$4", "$D$5:$E$5"});
    EXPECT_EQ(ws.Range("D4").Font().Underline().toDouble(), excel::xlUnderlineStyleSingle);
    EXPECT_EQ(app.ActiveWindow().SplitRow(), 1);
    EXPECT_TRUE(app.DisplayAlerts());
    EXPECT_EQ(ws.Columns("D").ColumnWidth().toDouble(), 30);
}

TEST_F(RollbackTest, AListOfElementsComesBackWithOrWithoutItsZoneColumn)
{
    struct Case {
        const char* cells;
        int names;
        qint32 edit;
    } cases[] = {
        {"C1=Зона;D1=Поз.\nобозна-\nчение;H1=Наименование;U1=Кол.;W1=Примечание", 8, 7},
        {"C1=Поз.\nобозна-\nчение;G1=Наименование;M1=Кол.;N1=Примечание", 7, 8},
    };
    for (const Case& c : cases) {
        excel::Worksheet ws = Formed(c.cells, 2, c.names);
        norwel.Rollback(ws, "Arial");
        EXPECT_EQ(norwel.StateOfDocument(&ws), c.edit);
        ExpectNoForm(ws, {});
        EXPECT_EQ(app.ActiveWindow().SplitRow(), 1);
    }
}

TEST_F(RollbackTest, LedgersComeBackAtZoom75WithTwoHeadingRowsFrozen)
{
    struct Case {
        const char* cells;
        qint32 edit;
        std::set<QString> merges;
    } cases[] = {
        {"C1=№ строки;D1=Обозначение;O1=Наименование;AC1=Куда входит;AC2=Обозначение;AH2=Кол.;AJ1=Общее\nкол.;"
         "AK1=Примечание",
         5, {"$A$1:$A$2", "$B$1:$B$2", "$C$1:$C$2", "$D$1:$E$1", "$F$1:$F$2", "$G$1:$G$2", "$H$1:$H$2"}},
        {"C1=№ строки;D1=Наименование;E1=Код продукции;F1=Обозначение\nдокумента\nна поставку;G1=Поставщик;"
         "K1=Куда входит (обозначение);P1=Количество;P2=на из-\nделие;R2=в ком-\nплекты;T2=на ре-\nгулир.;"
         "V2=всего;W1=Приме-\nчание",
         10, {"$A$1:$A$2", "$B$1:$B$2", "$C$1:$C$2", "$D$1:$D$2", "$E$1:$E$2", "$F$1:$F$2", "$G$1:$J$1",
              "$K$1:$K$2", "$L$1:$L$2"}},
    };
    for (const Case& c : cases) {
        excel::Worksheet ws = Formed(c.cells, 3, 4);
        norwel.Rollback(ws, "ISOCPEUR");
        EXPECT_EQ(norwel.StateOfDocument(&ws), c.edit);
        ExpectNoForm(ws, c.merges);
        EXPECT_EQ(app.ActiveWindow().Zoom(), 75);
        EXPECT_EQ(app.ActiveWindow().SplitRow(), 2);
        EXPECT_EQ(ws.Range("B3").Text().toString(), "запись 1");
    }
}

TEST_F(RollbackTest, AGroupSpecificationGetsItsTenExecutionColumnsBack)
{
    // Margin rows 1 and 2; the heading in row 3 and the execution numbers
    // in row 4; the index title "Код" in row 16, over the index column.
    excel::Worksheet ws = Formed("A3=Формат;B3=Зона;C3=Поз.;D3=Обозначение;G3=Наименование;M3=Кол. на исполн.;"
                                 "M4=-;N4=01;O4=02;AA3=Примечание;AB16=Код;AB17=1",
                                 17, 7);
    ws.Rows("15:16").setRowHeight(30);
    norwel.Rollback(ws, "ISOCPEUR");
    ASSERT_EQ(basic::Err().Number, 0) << basic::Err().Description.toStdString();
    EXPECT_EQ(norwel.StateOfDocument(&ws), 3);
    const char* const numbers[] = {"-", "01", "02", "03", "04", "05", "06", "07", "08", "09"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ws.Cells(2, 6 + i).Text().toString(), numbers[i]) << i;
    EXPECT_EQ(ws.Range("I2").Font().ColorIndex().toDouble(), 2) << "a placeholder is white";
    EXPECT_NE(ws.Range("G2").Font().ColorIndex().toDouble(), 2);
    EXPECT_EQ(ws.Range("P1").Text().toString(), "Примечание");
    EXPECT_EQ(ws.Range("E5").Text().toString(), "запись 1");
    EXPECT_EQ(ws.Range("Q5").Text().toString(), "") << "the index column is gone";
    EXPECT_EQ(app.ActiveWindow().SplitRow(), 4);
}

// Guards the restored flags: a run that fails half-way leaves the
// spreadsheet's alerts and screen updating as it found them.
TEST_F(RollbackTest, AFailingRunGivesTheApplicationItsFlagsBack)
{
    excel::Worksheet ws = Formed("A3=Формат;B3=Зона;C3=Поз.;D3=Обозначение;G3=Наименование;M3=Кол. на исполн.;"
                                 "AA3=Примечание",
                                 17, 7);
    app.setDisplayAlerts(true);
    app.setScreenUpdating(true);
    norwel.Rollback(ws, "ISOCPEUR");
    EXPECT_NE(basic::Err().Number, 0) << "no index title in row 4";
    EXPECT_TRUE(app.DisplayAlerts());
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_TRUE(norwel.CurrentWorksheet().IsNothing());
    EXPECT_TRUE(boxes.Boxes().empty()) << "the failure goes to the caller";
}

TEST_F(RollbackTest, OperatingDocumentsKeepTheirCountOfTheFirstEntry)
{
    excel::Worksheet ws = Formed("C1=Обозначение документа;M1=Наименование документа;S1=Кол.\nэкз.,\nшт.;U1=№\nэкз.;"
                                 "W1=Место\nнахождения",
                                 2, 3);
    norwel.Rollback(ws, "ISOCPEUR");
    EXPECT_EQ(norwel.StateOfDocument(&ws), 18);
    EXPECT_EQ(ws.Range("C5").Value().toDouble(), 1);
    EXPECT_EQ(ws.Range("A2").Text().toString(), "запись 1");
}

TEST_F(RollbackTest, AnEditSheetIsLeftAlone)
{
    norwel.Blank_SPA(sheet, "ISOCPEUR", true);
    sheet.Range("A2").setValue("А4");
    norwel.Rollback(sheet, "ISOCPEUR");
    EXPECT_EQ(sheet.Range("A2").Text().toString(), "А4");
    EXPECT_EQ(norwel.StateOfDocument(&sheet), 1);
}

// A formed document that LibreOffice saved again keeps its record rows at
// 26 points, so it rolls back to the records it has without LibreOffice.
TEST_F(RollbackTest, AFormedDocumentSavedByLibreOfficeKeepsEveryRecord)
{
    excel::Workbook made = norwel::tests::MakeFormedSpecification(app);
    excel::Worksheet ws = made.Sheets()(1);
    norwel.Rollback(ws, "ISOCPEUR");
    ASSERT_EQ(basic::Err().Number, 0) << basic::Err().Description.toStdString();
    const QStringList records = norwel::tests::RolledBackRecords(ws);
    ASSERT_EQ(records.size(), norwel::tests::kFormedRecords);
    made.Close(false);

    excel::Workbook saved = app.Workbooks().Open(QStringLiteral(NORWEL_TEST_DATA "/lo-formed.xlsx"), true);
    excel::Worksheet lo = saved.Sheets()(1);
    for (int r = 2; r <= 1 + norwel::tests::kFormedRecords; ++r)
        EXPECT_EQ(lo.Rows(r).RowHeight().toDouble(), 26) << "row " << r;
    norwel.Rollback(lo, "ISOCPEUR");
    ASSERT_EQ(basic::Err().Number, 0) << basic::Err().Description.toStdString();
    EXPECT_EQ(norwel::tests::RolledBackRecords(lo), records);
    EXPECT_EQ(norwel.StateOfDocument(&lo), 1);
}

} // namespace
