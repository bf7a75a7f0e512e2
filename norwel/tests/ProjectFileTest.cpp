// A project workbook made by the library, saved as a file and opened again:
// the register, the document sheets and their attributes come back.
#include "NorwelFixture.h"
#include "ProjectWorkbook.h"

#include <QTemporaryDir>

namespace {

using namespace norwel::tests;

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
