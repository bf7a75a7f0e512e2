// Frames put on the sheets of fixture drawings from a template drawing made
// by code: one sheet per template name, its frame in the Main View.
#include "mavo/cad/catia/tests/CatiaAdapterTest.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/frmSplitPamka.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/catia/DocumentReader.h"
#include "platform/catia/tests/CatiaTestSession.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/fs/tests/TestFiles.h"
#include "quorvanet/clsAttDoc.h"

#include <QProgressBar>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using catia::DocumentData;

// The texts of a first-sheet form. The shorter list below is for following sheets and lacks "NAIM"
// and "PAGS", so the presence of those texts tells which form a sheet carries.
const QStringList kTemplateForm1{"PERV", "INPO", "IZME", "IZML", "DESI", "OBOZ", "NAIM", "MATE", "L1", "L2", "L3", "MASS",
                         "SCAL", "PAGE", "PAGS", "FIRM"};
const QStringList kTemplateForm2{"INPO", "IZME", "IZML", "OBOZ", "PAGE"};

// A template sheet: a border of four lines and the texts of its form.
catia::SheetData TemplateSheet(catia::DrawingData& drawing, const QString& name)
{
    // The sheet and its elements take their ids from the same drawing, so they stay distinct when
    // several template sheets are built in it.
    catia::SheetData sheet = drawing.NewSheet(name);
    catia::ViewData& main = sheet.views[0];
    // The same size for every name, whatever format the name states. Paper sizes checked in the
    // tests therefore cannot come from this border.
    const double w = 420, h = 297;
    const catia::Point corners[] = {{20, 5}, {w - 5, 5}, {w - 5, h - 5}, {20, h - 5}};
    // The modulo closes the border: the fourth line runs from corner 3 at (20, 292) back to corner
    // 0 at (20, 5).
    for (int i = 0; i < 4; ++i)
        main.lines.append({drawing.NewId(), QStringLiteral("Line.%1").arg(i + 1), corners[i], corners[(i + 1) % 4], 0.7});
    // The last character of the name picks the form: "ESKD_A3h1" gets the first-sheet texts and
    // "ESKD_A3h2" those of a following sheet.
    const QStringList& codes = name.endsWith('1') ? kTemplateForm1 : kTemplateForm2;
    for (const QString& code : codes) {
        catia::TextData text;
        text.id = drawing.NewId();
        text.name = code;
        // The count is taken before the append, so the texts stack upward at y = 10, 14, 18 and so
        // on, all at x = 320.
        text.at = {w - 100, 10.0 + main.texts.size() * 4};
        main.texts.append(text);
    }
    return sheet;
}

// Builds one sheet per distinct name and skips empty and repeated ones, both of which the name
// list contains. At least one name must be non-empty, because the first sheet is made the active
// one.
DocumentData TemplateDrawing(const QStringList& names)
{
    DocumentData data;
    data.kind = catia::Kind::Drawing;
    QSet<QString> made;
    for (const QString& name : names) {
        if (!name.isEmpty() && !made.contains(name)) {
            made.insert(name);
            data.drawing.sheets.append(TemplateSheet(data.drawing, name));
        }
    }
    data.drawing.activeSheet = data.drawing.sheets[0].id;
    return data;
}

// Sets up the template file and gives short access to the active drawing. The helpers look at
// whichever document is active, so a test must create its drawing before using them.
class FrameTest : public CatiaAdapterTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the session that writes the template belongs to it.
        CatiaAdapterTest::SetUp();
        templ = session.Write("prog/PAMKA.CATDrawing", TemplateDrawing(TitleBlockNamesList()));
    }

    catia::DrawingDocument NewDrawing()
    {
        return session.application->Documents().Value().Add(QStringLiteral("Drawing")).Value();
    }
    // Returns the view's data by value: a snapshot of that moment, so a test must ask again after
    // each change.
    catia::ViewData View(int sheet, const char* name)
    {
        return Active().Sheets().Item(sheet).Value().Views().Item(name).Value().Data().Value();
    }
    QString TextOf(int sheet, const QString& name)
    {
        for (const catia::TextData& text : View(sheet, "Background View").texts) {
            if (text.name == name)
                return text.text;
        }
        // A marker instead of an empty string, so that a text missing from the form differs from
        // one that is present but blank.
        return QStringLiteral("<none>");
    }
    void Insert(const QString& name, qint32 index = 0, bool add = false)
    {
        // The record is looked up at the time of the call, so a test can replace goAttDoc between
        // two inserts and the new one is used.
        mavo.TitleBlockInsert(*goAttDoc, templ, name, index, add, QString(), nullptr);
    }
    // A failed query gives -1, which matches no expected count.
    int DocumentCount() { return session.application->Documents().Value().Count().ValueOr(-1); }

    QString templ;
};

// For each template the frame must arrive in the background view, be recognised by name, and leave
// neither an open template nor a changed file behind.
TEST_F(FrameTest, EveryTemplateIsInsertedAndRecognisedAndTheTemplateStaysUntouched)
{
    const QByteArray before = FileHash(templ);
    QStringList names = TitleBlockNamesList();
    names.removeDuplicates();
    names.removeAll(QString());
    ASSERT_EQ(names.size(), 94);
    desktop::MsgBoxRecorder boxes;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        NewDrawing();
        Insert(name);
        QString found;
        EXPECT_TRUE(mavo.TitleBlockIsExist(found));
        EXPECT_EQ(found, name);
        EXPECT_EQ(View(1, "Background View").lines.size(), 4);
        // The template keeps its frame in the main view, but the target must receive it in the
        // background, leaving the main view free for the drawing.
        EXPECT_TRUE(View(1, "Main View").lines.isEmpty());
        EXPECT_EQ(DocumentCount(), 1) << "the template is closed again";
        // Closing the drawing brings the count back to zero, so that the expected count of 1 holds
        // in the next round too.
        ASSERT_TRUE(Active().Close());
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileHash(templ), before);
    EXPECT_EQ(desktop::LockedWindow(), 0);
}

TEST_F(FrameTest, AMultipleFormatGetsItsOwnPaper)
{
    struct Case {
        const char* name;
        double width, height;
    };
    // A4x3 is three A4 widths, 3 * 210 = 630, by 297, and the v form swaps the two. A1x3 is 1783
    // rather than 3 * 594 = 1782, so the width is not simply multiplied.
    const Case cases[] = {
        {"ESKD_A4x3h1", 630, 297}, {"ESKD_A4x3v2", 297, 630}, {"ESKD_A1x3h1", 1783, 841}, {"ESKD_A3h1", 420, 297},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDrawing();
        Insert(QString::fromLatin1(c.name));
        const catia::Sheet sheet = Active().Sheets().Item(1).Value();
        EXPECT_EQ(sheet.GetPaperWidth().ValueOr(0), c.width);
        EXPECT_EQ(sheet.GetPaperHeight().ValueOr(0), c.height);
        ASSERT_TRUE(Active().Close());
    }
}

// Swaps an A3 frame for an A2 one, once with the requirements in each view. Title texts must
// survive and the requirements must move with the new frame.
TEST_F(FrameTest, ReplacingAFrameKeepsTheTitleBlockTextsAndTheTechnicalRequirements)
{
    for (const char* ttView : {"Background View", "Main View"}) {
        SCOPED_TRACE(ttView);
        NewDrawing();
        Insert("ESKD_A3h1");
        goAttDoc->aOboz("АБВГ.123");
        goAttDoc->aNaim1("Корпус");
        mavo.AttribsToTitleBlocks(*goAttDoc, QString());
        QStringList items{"Первый пункт.", "Второй пункт."};
        ASSERT_TRUE(mavo.TT_Insert(items, 1, 12, 5, 0, 0, false, nullptr, QString::fromLatin1(ttView)));

        // An empty record makes the test strict: the designation and name found after the swap can
        // come only from the texts of the old frame on the drawing.
        goAttDoc = std::make_shared<clsAttDoc>();
        Insert("ESKD_A2h1");
        EXPECT_EQ(TextOf(1, "OBOZ"), "АБВГ.123");
        EXPECT_EQ(TextOf(1, "NAIM"), "Корпус");
        const auto view = View(1, ttView);
        QStringList names;
        for (const auto& text : view.texts) {
            if (text.name.startsWith("HOLMAR"))
                names << text.name;
        }
        EXPECT_EQ(names, (QStringList{"HOLMAR_TT1", "HOLMAR_TT2"}));
        for (const auto& text : view.texts) {
            if (text.name == "HOLMAR_TT1") {
                // x = 594 - 193 + 12 = 413 and y = 77 + 5 = 82. The 12 and 5 are the offsets given
                // to TT_Insert on the A3 sheet, and 594 is the width of A2 landscape.
                EXPECT_EQ(text.at, (catia::Point{594 - 193 + 12, 77 + 5})) << "the same offset from the new anchor";
            }
        }
        ASSERT_TRUE(Active().Close());
    }
}

// Inserts the same frame twice, from the full template and then from a drawing holding just that
// sheet, and compares the results.
TEST_F(FrameTest, ASplitCopyAndTheFullTemplateGiveTheSameSheet)
{
    NewDrawing();
    Insert("ESKD_A2v1");
    const catia::ViewData full = View(1, "Background View");
    ASSERT_TRUE(Active().Close());

    const QString copy = session.Write("prog/PAMKA/ESKD_A2v1.CATDrawing", TemplateDrawing({"ESKD_A2v1"}));
    NewDrawing();
    Insert("ESKD_A2v1");
    // Proves that the split copy was opened: once it exists, it is preferred to the full template,
    // which is still there.
    EXPECT_EQ(session.application->SessionOf()->State().extra.opens.last().file, QDir::toNativeSeparators(copy));
    catia::ViewData split = View(1, "Background View");
    // The same sheet but for the ids of its elements.
    ASSERT_EQ(split.lines.size(), full.lines.size());
    // The sizes are asserted before the loops, which index both lists in parallel.
    ASSERT_EQ(split.texts.size(), full.texts.size());
    for (qsizetype i = 0; i < split.lines.size(); ++i) {
        // Giving both elements the same id lets the whole-element comparison check everything else
        // at once.
        split.lines[i].id = full.lines[i].id;
        EXPECT_EQ(split.lines[i], full.lines[i]);
    }
    for (qsizetype i = 0; i < split.texts.size(); ++i) {
        split.texts[i].id = full.texts[i].id;
        EXPECT_EQ(split.texts[i], full.texts[i]);
    }
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_EQ(Active().Sheets().Item(1).Value().PaperSize().Value(), catia::kPaperA2);
    EXPECT_EQ(Active().Sheets().Item(1).Value().Orientation().Value(), 0);
}

// Follows the page numbers through adding and deleting. Each change in the number of sheets must
// rewrite "PAGE" and "PAGS" on the sheets that remain, and the count in the record.
TEST_F(FrameTest, AddedSheetsGetTheFrameAndRemovingOneRenumbers)
{
    NewDrawing();
    Insert("ESKD_A3h1");
    Insert("ESKD_A3h2", 3, true);
    Insert("ESKD_A3h2", 3, true); // index 3 means sheet 1, but an add never replaces a sheet
    ASSERT_EQ(Active().Sheets().Count().Value(), 3);
    EXPECT_EQ(TextOf(1, "PAGE"), "1");
    EXPECT_EQ(TextOf(1, "PAGS"), "3");
    EXPECT_EQ(TextOf(2, "PAGE"), "2");
    EXPECT_EQ(TextOf(3, "PAGE"), "3");
    EXPECT_EQ(TextOf(1, "NAIM"), "") << "sheet 1 keeps its first-sheet form";
    EXPECT_EQ(goAttDoc->aPags(), "3");

    // Index 0 means the active sheet to FR_SheetIsDelete, so sheet 2 is activated first. The later
    // call with 2 names the sheet directly.
    ASSERT_TRUE(Active().Sheets().Item(2).Value().Activate());
    ASSERT_TRUE(mavo.IsDrawDoc());
    EXPECT_TRUE(mavo.FR_SheetIsDelete(0));
    ASSERT_EQ(Active().Sheets().Count().Value(), 2);
    // The former sheet 3 has moved up and must now be numbered 2.
    EXPECT_EQ(TextOf(2, "PAGE"), "2");
    EXPECT_EQ(TextOf(1, "PAGS"), "2");
    EXPECT_EQ(goAttDoc->aPags(), "2");

    ASSERT_TRUE(mavo.FR_SheetIsDelete(2));
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(mavo.FR_SheetIsDelete(0));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Единственный лист не может быть удален");
    EXPECT_EQ(TextOf(1, "PAGE"), "");
}

// Whichever step fails, the user must see the fitting message, the window lock must be released
// and the template must not stay open.
TEST_F(FrameTest, FailuresReleaseTheLockAndCloseTheTemplate)
{
    NewDrawing();
    struct Case {
        const char* what;
        const char* fault;
        const char* name;
        const char* message;
    };
    // A null fault leaves the session working, so in the last case the name alone causes the
    // failure.
    const Case cases[] = {
        {"paste fails", "Selection.Paste", "ESKD_A3h1", "Не могу вставить основную надпись"},
        {"delete fails", "Selection.Delete", "ESKD_A3h1", "Не могу удалить основную надпись"},
        {"unknown template", nullptr, "ESKD_A9h1", "Рамка ESKD_A9h1 не доступна"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Insert("ESKD_A3h1"); // a frame to delete
        if (c.fault)
            session.faults->Fail(QString::fromLatin1(c.fault), QStringLiteral("refused"));
        desktop::MsgBoxRecorder boxes;
        Insert(QString::fromLatin1(c.name));
        ASSERT_FALSE(boxes.Boxes().empty());
        // The last box is compared, so a case may show others before it.
        EXPECT_EQ(boxes.Boxes().back().prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(desktop::LockedWindow(), 0);
        EXPECT_EQ(DocumentCount(), 1) << "the template is closed";
    }
}

// Runs the split twice: first without a template, which must give a message and create nothing,
// then with a template and an outdated copy in the target folder.
TEST_F(FrameTest, SplittingMakesOneDrawingOfOneSheetPerTemplate)
{
    const QString appPath = gsAppPath;
    gsAppPath = session.Path("split");
    // Removes the pause at the end, so the test does not wait for it.
    frmSplitPamka::DonePauseMs = 0;
    desktop::MsgBoxRecorder boxes;
    mavo.SplitRAMKA();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Не найден файл: " + QDir::toNativeSeparators(session.Path("split/PAMKA.CATDrawing")));
    EXPECT_FALSE(QDir(session.Path("split/PAMKA")).exists()) << "no folder without a template";

    session.Write("split/PAMKA.CATDrawing", TemplateDrawing({"ESKD_A3h1", "ESKD_A4v1"}));
    // The outdated copy has two sheets, so a result with one sheet proves that the file was
    // replaced and not kept.
    DocumentData leftover = TemplateDrawing({"ESKD_A3h1", "ESKD_A2h1"});
    session.Write("split/PAMKA/ESKD_A3h1.CATDrawing", leftover);
    int maximum = -1;
    QTimer watch;
    // The progress window lives only while SplitRAMKA runs, so a zero-interval timer reads its
    // maximum from within the event processing of that call.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (frmSplitPamka* form = frmSplitPamka::Existing(); form && form->ProgressBar1->isVisible())
            maximum = form->ProgressBar1->maximum();
    });
    watch.start(0);
    mavo.SplitRAMKA();
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "no further message";
    // One listing of "ESKD_A3h1" plus two of "ESKD_A4v1" makes 3 steps, though only two files
    // result. Names that the template lacks are not counted.
    EXPECT_EQ(maximum, 3) << "the A4 portrait name is listed twice";
    const QStringList made = QDir(session.Path("split/PAMKA")).entryList(QDir::Files);
    EXPECT_EQ(made, (QStringList{"ESKD_A3h1.CATDrawing", "ESKD_A4v1.CATDrawing"}));
    for (const QString& name : made) {
        const auto copy = catia::ReadDocumentFile(session.Path("split/PAMKA/" + name));
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy.Value().drawing.sheets.size(), 1) << "the leftover copy is replaced";
        EXPECT_EQ(copy.Value().drawing.sheets[0].name + ".CATDrawing", name);
    }
    // This test opens no drawing of its own, so zero means that the template and all the copies
    // were closed.
    EXPECT_EQ(DocumentCount(), 0);
    EXPECT_FALSE(frmSplitPamka::Existing()) << "the progress window is unloaded";
    gsAppPath = appPath;
}

} // namespace
