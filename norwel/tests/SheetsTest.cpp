// Document sheets: saved before a new one is added, named from designation
// and change in name order, found by designation, deleted with their
// register row, and a row of the edit format.
#include "NorwelFixture.h"
#include "quorvanet/clsAttDoc.h"

namespace {

class SheetsTest : public NorwelTest {
protected:
    void SetUp() override
    {
        NorwelTest::SetUp();
        spis = norwel.FindSPIS(book, "ISOCPEUR");
    }
    // A document sheet at the end with its register row.
    excel::Worksheet Registered(const QString& name, const QString& oboz)
    {
        excel::Worksheet ws = book.Sheets().Add(excel::Worksheet(), book.Sheets()(book.Sheets().Count()));
        ws.setName(name);
        record.aOboz(oboz);
        norwel.AttribsToSPIS(ws, record, "ISOCPEUR");
        return ws;
    }
    QStringList Names() const
    {
        QStringList names;
        for (excel::Worksheet ws : book.Sheets())
            names << ws.Name();
        return names;
    }
    void Name(excel::Worksheet& ws, QString oboz, QString izme, qint32& colour, bool isNew = false)
    {
        QString shee;
        bool noChange = false;
        norwel.NewWorksheetName(ws, record, oboz, izme, shee, colour, isNew, noChange, "ISOCPEUR");
        EXPECT_FALSE(noChange);
    }

    excel::Worksheet spis;
    clsAttDoc record;
};

TEST_F(SheetsTest, ANewDocumentWaitsForTheWorkbookToBeSaved)
{
    excel::Worksheet added = sheet;
    EXPECT_FALSE(norwel.DocumentIsNew(sheet, "ISOCPEUR", &added));
    EXPECT_TRUE(added.IsNothing());
    const QStringList log = app.HostLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.join('\n').contains("Книга1.xlsx")) << log.join('\n').toStdString();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Для продолжения сохраните один раз файл");
    EXPECT_EQ(boxes.Boxes()[0].title, "Norwel.dll");
    EXPECT_EQ(book.Sheets().Count(), 1);
}

TEST_F(SheetsTest, TheSaveDialogOffersTheWorkbookAndAFailingSaveIsShown)
{
    QString offered, filter;
    excel::Host host;
    host.saveAsDialog = [&](const QString& name, const QString& fileFilter) {
        offered = name;
        filter = fileFilter;
        return basic::Variant(QString("/nowhere/проект.txt"));
    };
    app.setHost(host);
    EXPECT_FALSE(norwel.DocumentIsNew(sheet, "ISOCPEUR"));
    EXPECT_EQ(offered, "Книга1.xlsx");
    EXPECT_EQ(filter, "Книга Microsoft Excel (*.xlsx),*.xlsx");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("DocumentIsNew: ")) << boxes.Boxes()[0].prompt.toStdString();
    EXPECT_EQ(book.Sheets().Count(), 1);
}

TEST_F(SheetsTest, ASheetIsNamedFromDesignationAndChange)
{
    excel::Worksheet doc = Registered("Новый", "");
    qint32 colour = 0;
    Name(doc, "АБВГ.123456.001", "", colour);
    EXPECT_EQ(doc.Name(), "АБВГ.123456.001");
    EXPECT_EQ(record.aShee(), "АБВГ.123456.001");
    Name(doc, "АБВГ.123456.001", "3", colour);
    EXPECT_EQ(doc.Name(), "АБВГ.123456.001(3)");
    EXPECT_EQ(record.aShee(), "АБВГ.123456.001(3)");
    const excel::Range cell = norwel.CellSpis(doc);
    ASSERT_FALSE(cell.IsNothing());
    EXPECT_EQ(cell.Text().toString(), "АБВГ.123456.001(3)");
    EXPECT_EQ(spis.Hyperlinks()(1).SubAddress(), "'АБВГ.123456.001(3)'!A1");
    EXPECT_EQ(colour, 0);
}

TEST_F(SheetsTest, RefusedNamesColourTheFieldAndLeaveTheSheet)
{
    Registered("А1", "А1");
    excel::Worksheet doc = Registered("Новый", "");
    for (const QString& oboz : {QString("А1"), QString(40, QChar(u'Б')), QString("А[1]")}) {
        qint32 colour = 0;
        Name(doc, oboz, "", colour);
        EXPECT_EQ(colour, 255) << oboz.toStdString();
        EXPECT_EQ(doc.Name(), "Новый");
    }
}

TEST_F(SheetsTest, NothingChangesOnTheRegisterOrASheetWithoutRow)
{
    qint32 colour = 7;
    excel::Worksheet self = spis;
    Name(self, "АБВ", "", colour);
    EXPECT_EQ(spis.Name(), "список");
    excel::Worksheet loose = book.Sheets().Add();
    const QString before = loose.Name();
    Name(loose, "А[", "", colour);
    EXPECT_EQ(loose.Name(), before);
    EXPECT_EQ(colour, 7) << "not even the colour";
}

TEST_F(SheetsTest, NamesGoInOrderAndAnEmptyDesignationIsNothing)
{
    Registered("А1", "А1");
    Registered("В1", "В1");
    excel::Worksheet doc = Registered("Новый", "");
    qint32 colour = 0;
    Name(doc, "Б1", "", colour);
    EXPECT_EQ(Names(), QStringList({"список", "А1", "Б1", "В1"}));
    Name(doc, "", "", colour);
    EXPECT_EQ(doc.Name(), "Ничего");
    EXPECT_EQ(record.aShee(), "Б1") << "an empty designation names no sheet in the record";
    EXPECT_EQ(Names(), QStringList({"список", "А1", "В1", "Ничего"})) << "after the register, then in name order";
    Name(doc, "0001", "", colour);
    EXPECT_EQ(Names(), QStringList({"список", "А1", "В1", "0001"})) << "sorting first, it is not moved";
}

TEST_F(SheetsTest, ASheetIsFoundByItsWholeDesignation)
{
    const excel::Worksheet one = Registered("Д1", "АБВГ.123456.001-01");
    const excel::Worksheet base = Registered("Д2", "АБВГ.123456.002");
    EXPECT_TRUE(norwel.SheetSpecByOboz(book, "АБВГ.123456.001", "", "ISOCPEUR").IsNothing());
    EXPECT_TRUE(norwel.SheetSpecByOboz(book, "абвг.123456.001-01", "", "ISOCPEUR") == one);
    EXPECT_TRUE(norwel.SheetSpecByOboz(book, "АБВГ.123456.002-03", "АБВГ.123456.002", "ISOCPEUR") == base);
    app.setDisplayAlerts(false);
    book.Sheets()("Д1").Delete();
    EXPECT_TRUE(norwel.SheetSpecByOboz(book, "АБВГ.123456.001-01", "", "ISOCPEUR").IsNothing());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SheetsTest, DeletingAsksAndRemovesSheetAndRowTogether)
{
    excel::Worksheet doc = Registered("Д1", "АБВГ.123456.001");
    doc.Range("A1").setValue("содержимое");
    app.setDisplayAlerts(true);
    boxes.Answer(desktop::vbCancel);
    EXPECT_FALSE(norwel.DocumentIsDelete(doc));
    EXPECT_EQ(book.Sheets().Count(), 2);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Вы действительно хотите безвозвратно удалить\r\nдокумент АБВГ.123456.001?");
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "question");

    boxes.Answer(desktop::vbOK);
    EXPECT_TRUE(norwel.DocumentIsDelete(doc));
    EXPECT_EQ(Names(), QStringList({"список"}));
    EXPECT_EQ(spis.Range("B2").Text().toString(), "");
    EXPECT_TRUE(app.DisplayAlerts());
    EXPECT_TRUE(app.HostLog().filter("prompt", Qt::CaseInsensitive).isEmpty()) << app.HostLog().join('\n').toStdString();

    excel::Worksheet loose = book.Sheets().Add();
    boxes.Clear();
    EXPECT_FALSE(norwel.DocumentIsDelete(loose));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Строка атрибутов в листе список не найдена");
}

TEST_F(SheetsTest, AnInsertedRowHasTheEditFormat)
{
    sheet.Range("A5").setValue("пятая");
    sheet.Rows(5).Font().setBold(true);
    norwel.RowInsert(sheet, 5, "Arial");
    EXPECT_EQ(sheet.Range("A6").Text().toString(), "пятая");
    EXPECT_EQ(sheet.Rows(5).RowHeight().toDouble(), 26);
    EXPECT_EQ(sheet.Range("C5").Font().Size().toDouble(), 12);
    EXPECT_EQ(sheet.Range("C5").Font().Name().toString(), "Arial");
    EXPECT_FALSE(sheet.Range("C5").Font().Bold().toBool());
    EXPECT_EQ(sheet.Range("C5").VerticalAlignment().toDouble(), excel::xlCenter);
}

} // namespace
