// The library's workbooks saved as files and opened again: each blank is
// still the edit sheet of its kind, and a project workbook gives back its
// register, its document sheets and their attributes.
#include "NorwelFixture.h"
#include "SampleBooks.h"

#include <QTemporaryDir>

namespace {

using namespace norwel::tests;

// The turn of a cell in degrees: a sheet read from a file answers the
// named turns as the constants upward, downward and horizontal.
double Degrees(double orientation)
{
    if (orientation == excel::xlUpward)
        return 90;
    if (orientation == excel::xlDownward)
        return -90;
    return orientation == excel::xlHorizontal ? 0 : orientation;
}

// The heading as a file must keep it: each written or merged cell of the
// first five rows with its text, turn, size and merged area, and each of
// those rows' height.
QStringList Heading(const excel::Worksheet& ws)
{
    QStringList cells;
    for (int r = 1; r <= 5; ++r) {
        cells << QString("row %1: %2").arg(r).arg(ws.Rows(r).RowHeight().toDouble());
        for (int c = 1; c <= 30; ++c) {
            const excel::Range cell = ws.Cells(r, c);
            if (cell.Text().toString().isEmpty() && !cell.MergeCells().toBool())
                continue;
            cells << QString("%1 '%2' turn %3 size %4 merged %5")
                         .arg(cell.Address(false, false), cell.Text().toString())
                         .arg(Degrees(cell.Orientation().toDouble()))
                         .arg(cell.Font().Size().toDouble())
                         .arg(cell.MergeArea().Address(false, false));
        }
    }
    return cells;
}

TEST_F(NorwelTest, EveryBlankReadsBackFromItsFileAsTheEditSheetOfItsKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const EditBlank& blank : kEditBlanks) {
        excel::Workbook made = app.Workbooks().Add();
        excel::Worksheet ws = made.Sheets()(1);
        norwel.DocumentBlank(ws, blank.sod, "ISOCPEUR", true);
        const QStringList heading = Heading(ws);
        const int frozen = app.ActiveWindow().SplitRow();
        ASSERT_EQ(ws.Hyperlinks().Count(), 1) << blank.name;
        const QString link = ws.Hyperlinks()(1).Range().MergeArea().Address();
        const QString file = dir.filePath(QString("%1.xlsx").arg(blank.name));
        made.SaveAs(file);
        made.Close(false);

        excel::Workbook opened = app.Workbooks().Open(file);
        excel::Worksheet back = opened.Sheets()(1);
        EXPECT_EQ(norwel.StateOfDocument(&back), blank.sod) << blank.name;
        EXPECT_EQ(Heading(back).join('\n').toStdString(), heading.join('\n').toStdString()) << blank.name;
        EXPECT_EQ(app.ActiveWindow().SplitRow(), frozen) << blank.name;
        ASSERT_EQ(back.Hyperlinks().Count(), 1) << blank.name;
        EXPECT_EQ(back.Hyperlinks()(1).SubAddress(), "список!A1");
        EXPECT_EQ(back.Hyperlinks()(1).Range().MergeArea().Address(), link) << blank.name;
        opened.Close(false);
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
}

TEST_F(NorwelTest, AProjectWorkbookReadsBackTheSameAttributesFromItsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("проект.xlsx");
    excel::Workbook made = MakeProjectWorkbook(app, norwel);
    ASSERT_EQ(basic::Err().Number, 0) << basic::Err().Description.toStdString();
    const QMap<QString, QString> register_ = CellTexts(made.Sheets()(1));
    made.SaveAs(file);
    made.Close(false);

    excel::Workbook opened = app.Workbooks().Open(file);
    const QList<ProjectDocument> docs = ProjectDocuments();
    ASSERT_EQ(opened.Sheets().Count(), 1 + docs.size());
    const excel::Worksheet spis = opened.Sheets()(1);
    EXPECT_EQ(spis.Name(), "список");
    const QMap<QString, QString> reread = CellTexts(spis);
    for (auto it = register_.begin(); it != register_.end(); ++it)
        EXPECT_EQ(reread.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(reread.size(), register_.size());
    EXPECT_TRUE(norwel.FindSPIS(opened, "ISOCPEUR") == spis) << "the saved register is found, not made again";
    EXPECT_EQ(opened.Sheets().Count(), 1 + docs.size());
    ASSERT_EQ(spis.Hyperlinks().Count(), docs.size());
    for (int i = 0; i < docs.size(); ++i) {
        const ProjectDocument& doc = docs[i];
        excel::Worksheet ws = opened.Sheets()(doc.sheet);
        EXPECT_EQ(norwel.StateOfDocument(&ws), doc.sod) << doc.sheet.toStdString();
        EXPECT_EQ(spis.Hyperlinks()(i + 1).SubAddress(), QString("'%1'!A1").arg(doc.sheet));

        clsAttDoc written;
        ASSERT_TRUE(FillRecord(written, doc.sheet));
        clsAttDoc back;
        ASSERT_TRUE(norwel.AttribsFromSPIS(back, &ws)) << doc.sheet.toStdString();
        EXPECT_EQ(back.aFile(), "проект.xlsx");
        EXPECT_EQ(back.aShee(), doc.sheet);
        EXPECT_EQ(back.aNaim(), "Блок питания");
        for (const QString& p : KeptProperties())
            EXPECT_EQ(back.Property(p), written.Property(p)) << doc.sheet.toStdString() << " " << p.toStdString();

        EXPECT_EQ(ws.Range(kObozRefCell).FormulaR1C1(), QString("=список!R%1C3").arg(i + 2));
        EXPECT_EQ(ws.Range(kObozRefCell).Text().toString(), doc.sheet);
        EXPECT_EQ(ws.Range(kNaimRefCell).Text().toString(), "Блок питания");
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
}

} // namespace
