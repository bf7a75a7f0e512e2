// The format of a drawing's sheets and its designation from the main title
// block.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

struct Paper {
    int code;
    double width = 0, height = 0;
};
const Paper kA4{proe::kPaperA4};
const Paper kA3{proe::kPaperA3};
const Paper kA1{proe::kPaperA1};
const Paper kA4x3{proe::kPaperUser, 630, 297};
const Paper kOdd{proe::kPaperUser, 100, 100};

// A drawing of those sheets; with a designation, a main title block (11
// rows by 16 columns) from the format of sheet 1 carrying it in row 1,
// column 6.
proe::ModelData SheetsDrawing(const QList<Paper>& papers, const QString& designation = QString())
{
    proe::ModelData drawing;
    drawing.kind = proe::Kind::Drawing;
    drawing.name = QStringLiteral("SHEETS");
    for (const Paper& paper : papers) {
        proe::SheetData sheet;
        sheet.number = int(drawing.sheets.size()) + 1;
        sheet.paper = paper.code;
        sheet.orientation = paper.code == proe::kPaperA4 ? proe::kPortrait : proe::kLandscape;
        sheet.width = paper.width;
        sheet.height = paper.height;
        drawing.sheets.append(sheet);
    }
    if (!designation.isEmpty())
        AddMainTitleBlock(drawing, designation);
    drawing.nextId = 10;
    return drawing;
}

class UldaDrawingSheets : public UldaTest {
protected:
    void SetUp() override { ASSERT_TRUE(ulda.IsPEOpen()); }
    QString Measure(const QList<Paper>& papers, QString& note, QString& designation, const QString& text = QString())
    {
        const QString file = host.WriteModelFile(QStringLiteral("s%1.drw.1").arg(++written), SheetsDrawing(papers, text));
        return ulda.SP_DrawingSheetsSize(file.chopped(2), note, &designation);
    }
    int written = 0;
};

TEST_F(UldaDrawingSheets, OneFormatOrTheMixedMarkWithItsList)
{
    const struct {
        QList<Paper> papers;
        const char* result;
        const char* note;
    } cases[] = {
        {{kA4}, "A4", ""},
        {{kA4x3}, "*)", "*)A4x3"},
        {{kA3, kA4, kA3}, "*)", "*)A3,A4"},
        {{kA4x3, kA4}, "*)", "*)A4x3"}, // "A4" occurs inside "A4x3"
        {{kA4, kA4x3}, "*)", "*)A4,A4x3"},
        {{kOdd, kOdd}, "X", ""},
        {{kA1, kOdd}, "*)", "*)A1,X"},
    };
    for (const auto& c : cases) {
        QString note = QStringLiteral("old"), designation = QStringLiteral("old");
        EXPECT_EQ(Measure(c.papers, note, designation), QString::fromLatin1(c.result)) << c.note;
        EXPECT_EQ(note, QString::fromLatin1(c.note));
        EXPECT_EQ(designation, "") << "no main title block";
    }
}

TEST_F(UldaDrawingSheets, TheDesignationOfTheMainTitleBlock)
{
    QString note, designation;
    EXPECT_EQ(Measure({kA3, kA3}, note, designation, QStringLiteral("АБВГ.301234.005СБ")), "A3");
    EXPECT_EQ(designation, "АБВГ.301234.005СБ");
    EXPECT_EQ(note, "");
}

TEST_F(UldaDrawingSheets, OnlyTheDrawingItRetrievedIsErasedAndNoDrawingIsLeftCurrent)
{
    desktop::MsgBoxRecorder boxes;
    host.WriteModelFile(QStringLiteral("open.drw.1"), SheetsDrawing({kA4}));
    Open(QStringLiteral("open.drw.1"));
    ASSERT_TRUE(ulda.IsDrawDoc());
    QString note, designation;
    EXPECT_EQ(ulda.SP_DrawingSheetsSize(host.Path(QStringLiteral("open.drw")), note, &designation), "A4");
    EXPECT_EQ(Measure({kA3}, note, designation), "A3");
    EXPECT_EQ(ModelsInSession(), QStringList{QStringLiteral("open.drw")});
    EXPECT_FALSE(Access::Drawing(ulda)) << "the next member finds its drawing again";
    EXPECT_TRUE(ulda.IsDrawDoc());

    // A stop ends the sheets at once: the drawing stays in session.
    gbStop = true;
    EXPECT_EQ(Measure({kA3, kA4}, note, designation), "A3");
    gbStop = false;
    EXPECT_TRUE(ModelsInSession().contains(QStringLiteral("s2.drw")));
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join(u'\n'));
}

TEST_F(UldaDrawingSheets, NothingToMeasure)
{
    QString note = QStringLiteral("n"), designation = QStringLiteral("d");
    EXPECT_EQ(ulda.SP_DrawingSheetsSize(QString(), note, &designation), "");
    EXPECT_EQ(note, "n");
    EXPECT_EQ(designation, "d");

    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(ulda.SP_DrawingSheetsSize(host.Path(QStringLiteral("missing.drw")), note, &designation), "");
    EXPECT_EQ(note, "");
    EXPECT_EQ(designation, "");
}

} // namespace
