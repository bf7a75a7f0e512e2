// The executions the views of an assembly drawing show, and the drawings of
// the executions after a new numbering.
#include "mavo/cad/proe/tests/UldaProductFixture.h"

#include "platform/desktop/MsgBox.h"
#include "platform/forms/Label.h"

#include <QDir>
#include <QFile>

namespace {

using namespace ulda_product;

class UldaAsseDrawing : public UldaProductTest {
protected:
    void OpenViews()
    {
        proe::ModelData drawing = DrawingOf(proe::kPaperA3, QStringLiteral("АБВГ.301234.005СБ"));
        proe::SheetData second = drawing.sheets[0];
        second.number = 2;
        drawing.sheets.append(second);
        const auto view = [](qint64 id, int sheet, const char* model) {
            return proe::ViewData{id, QStringLiteral("V%1").arg(id), sheet, QString::fromLatin1(model), 1,
                                  {{{0, 0}, {10, 10}}}, 0};
        };
        drawing.views = {view(5, 2, "ab301234005_reduktor.asm"), view(6, 1, "korpus.prt"),
                         view(7, 1, "ab301234005_reduktor.asm"), view(8, 1, "ab301234005-01_reduktor.asm"),
                         view(9, 2, "ab301234005_reduktor.asm")};
        drawing.currentModel = QStringLiteral("ab301234005_reduktor.asm");
        host.WriteModelFile(QStringLiteral("projects/PRJ/views.drw.1"), drawing);
        Open(QStringLiteral("projects/PRJ/views.drw"));
        ASSERT_TRUE(ulda.IsDrawDoc());
    }
    forms::Label* label = new forms::Label(&form, "lblVarCount");
};

TEST_F(UldaAsseDrawing, OneExecutionPerAssemblyShown)
{
    OpenViews();
    basic::StrArray2 table(15, 0);
    QString sProjDir;
    ulda.SP_VarDataFromAsseDraw(sProjDir, table, label);
    EXPECT_EQ(sProjDir, Prj(QString()).chopped(1));
    ASSERT_EQ(table.UBound(2), 1);
    // The first view of each assembly gives sheet and position.
    EXPECT_EQ(table(0, 0), "2");
    EXPECT_EQ(table(1, 0), "0");
    EXPECT_EQ(table(0, 1), "1");
    EXPECT_EQ(table(1, 1), "3");
    EXPECT_EQ(table(15, 0), Prj(QStringLiteral("ab301234005_reduktor.asm")));
    EXPECT_EQ(table(15, 1), Prj(QStringLiteral("ab301234005-01_reduktor.asm")));
    EXPECT_EQ(table(9, 1), "АБВГ.301234.005-01");
    EXPECT_EQ(table(6, 1), "01");
    for (int v = 0; v < 2; ++v) {
        EXPECT_EQ(table(3, v), "PRJ");
        EXPECT_EQ(table(5, v), "PRJ") << "no execution code: the project";
    }
    EXPECT_EQ(label->Caption(), "1");

    // Listed already: nothing is added; from a column beyond the last
    // nothing is found.
    basic::StrArray2 filled(15, 2);
    filled(15, 0) = table(15, 1);
    filled(15, 1) = table(15, 0).toUpper();
    const basic::StrArray2 before = filled;
    ulda.SP_VarDataFromAsseDraw(sProjDir, filled, label);
    EXPECT_EQ(filled, before);
    ulda.SP_VarDataFromAsseDraw(sProjDir, filled, label, 5);
    EXPECT_EQ(filled, before);
}

// The assembly of an execution is missing or damaged: the loader is told
// which execution and file could not be read, and keeps the others.
TEST_F(UldaAsseDrawing, AnExecutionWhoseAssemblyCannotBeReadIsSaid)
{
    const QString file = Prj(QStringLiteral("ab301234005-01_reduktor.asm.1"));
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        if (damaged)
            host.Write(QStringLiteral("projects/PRJ/ab301234005-01_reduktor.asm.1"), "{ not a model");
        else
            ASSERT_TRUE(QFile::remove(file));
        desktop::MsgBoxRecorder boxes;
        OpenViews();
        basic::StrArray2 table(15, 0);
        QString sProjDir;
        ulda.SP_VarDataFromAsseDraw(sProjDir, table, label);
        EXPECT_EQ(table(15, 0), Prj(QStringLiteral("ab301234005_reduktor.asm"))) << "the other execution stays";
        for (int v = 1; v <= table.UBound(2); ++v)
            EXPECT_TRUE(table(15, v).isEmpty()) << v;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << qPrintable(boxes.Prompts().join('\n'));
        EXPECT_EQ(boxes.Boxes()[0].prompt, QStringLiteral("Исполнение на виде V8 (лист 1): не удалось прочитать сборку ")
                                               + QDir::toNativeSeparators(Prj(QStringLiteral("ab301234005-01_reduktor.asm"))));
        EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    }
}

TEST_F(UldaAsseDrawing, ADrawingSharedByTheExecutionsAndTheNumbersAsShown)
{
    ASSERT_TRUE(Query());
    goArrOccu[1]->PoziOld(QStringLiteral("3"));
    goArrOccu[1]->Pozi = QStringLiteral("5");
    arrVar(11, 0).clear();
    arrVar(11, 1).clear();
    desktop::MsgBoxRecorder boxes;
    qint32 appVer = 0;
    ulda.SP_DrawingUpdate(arrVar, QString(), false, false, QString(), QString(), QString(), status, appVer);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(arrVar(11, 0), Prj(QStringLiteral("ab301234005_sb_reduktor.drw")));
    EXPECT_EQ(arrVar(11, 1), arrVar(11, 0));
    EXPECT_EQ(goArrOccu[1]->PoziOld(), "5");
    EXPECT_EQ(goArrOccu[1]->Pozi, "5");
}

} // namespace
