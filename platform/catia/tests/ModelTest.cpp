// The object model on a session hosted by the test.
#include "platform/catia/SheetSvg.h"
#include "platform/catia/TextLayout.h"
#include "platform/catia/tests/CatiaTestData.h"
#include "platform/catia/tests/CatiaTestSession.h"

#include "platform/catia/DocumentReader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace catia {
namespace {

// Drives the catia object model from outside: a fixture hosts a session, and the tests write or
// open drawings, parts and products, change them through handles and compare what is read back.
// Handles are reached in a chain from application to document, sheet, view and text, with Must
// unwrapping each Result on the way. State that has to outlive a program run is checked by
// attaching a second Application to the same session. Faults armed by member name make single
// calls fail, so that the state after a failure can be checked. The text layout and SVG tests work
// on plain data without a session, and the last test sets up its own platform root.
const QString kLinesAndTexts = QStringLiteral("(CATDrwSearch.2DLine + CATDrwSearch.DrwText),scr");
// Differs from the query above by the picture term alone, so in a view with one picture it finds
// exactly one object more.
const QString kWithPictures =
    QStringLiteral("((CATDrwSearch.2DLine + CATDrwSearch.DrwText) + CATDrwSearch.DrwPicture),scr");

// A file that cannot be opened gives an empty array, which never equals a real SHA-256 digest of
// 32 bytes.
QByteArray Hash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Unwraps a Result inside an expression. A failed one is recorded with its description and
// replaced by a default T, so T must be default-constructible and the test runs on with an empty
// value. EXPECT is needed here because the fatal ASSERT macros work only in functions that return
// void.
template <class T>
T Must(Result<T> result)
{
    EXPECT_TRUE(result.Ok()) << qPrintable(result.Description());
    return result.Ok() ? result.Value() : T();
}

// GoogleTest builds a new fixture for each test, so no test sees the documents, clipboard or armed
// faults of another.
class ModelTest : public ::testing::Test {
protected:
    // The opened document also becomes the active one, which is why many tests drop the returned
    // handle and go on with Active().
    Document Open(const QString& path) { return Must(Must(session.application->Documents()).Open(path)); }
    DrawingDocument Active()
    {
        const auto drawing = Must(session.application->ActiveDocument()).AsDrawing();
        EXPECT_TRUE(drawing.has_value());
        // An active document that is no drawing is reported above, and the default handle avoids
        // dereferencing an empty optional.
        return drawing.value_or(DrawingDocument());
    }
    // A new application on the same session, as the next program run gets.
    std::shared_ptr<Application> NextRun()
    {
        // The flush must come first: a second application sees what was last written, not the
        // changes still held by the first. The first one stays alive, so a test can compare
        // handles of both.
        EXPECT_TRUE(session.application->Flush());
        return Application::Attach();
    }

    TestSession session;
};

TEST_F(ModelTest, CastsSucceedOnlyByKind)
{
    ASSERT_TRUE(session.Running());
    DocumentData drawing = DrawingOf(1);
    ViewData view;
    // This id is replaced in the loop, where each of the four views gets one of its own.
    view.id = drawing.drawing.NewId();
    view.name = QStringLiteral("Front view");
    view.kind = 1;
    for (const char* link : {"p.CATPart", "a.CATProduct", "d.CATDrawing", "x.model"}) {
        view.link = QString::fromLatin1(link);
        view.id = drawing.drawing.NewId();
        // The sheet already has its two standard views, so the appended ones become items 3 to 6
        // in the order of the links.
        drawing.drawing.sheets[0].views.append(view);
    }
    const QString drawingPath = session.Write("d.CATDrawing", drawing);
    session.Write("p.CATPart", PartOf(1e-6, std::nullopt));
    DocumentData product;
    product.kind = Kind::Product;
    session.Write("a.CATProduct", product);

    struct Case {
        const char* what;
        Document document;
        Kind kind;
    };
    const Document opened = Open(drawingPath);
    std::vector<Case> cases{
        {"drawing", opened, Kind::Drawing},
        {"part", Open(session.Path("p.CATPart")), Kind::Part},
        {"product", Open(session.Path("a.CATProduct")), Kind::Product},
    };
    // The part and the product were opened after the drawing and took the activation, and Active()
    // below needs the drawing back.
    ASSERT_TRUE(opened.Activate());
    const auto views = Must(Active().Sheets().Item(1)).Views();
    // With the part and the product open their links resolve to them; the
    // drawing's own link and the unknown one are stubs.
    cases.push_back({"linked part", Must(Must(views.Item(3)).LinkedDocument()), Kind::Part});
    cases.push_back({"linked product", Must(Must(views.Item(4)).LinkedDocument()), Kind::Product});
    cases.push_back({"the drawing itself", Must(Must(views.Item(5)).LinkedDocument()), Kind::Drawing});
    cases.push_back({"stub of no kind", Must(Must(views.Item(6)).LinkedDocument()), Kind::None});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each document is put through all three casts, so a cast that succeeds for a wrong kind
        // fails the test as well as one that refuses the right kind.
        EXPECT_EQ(c.document.AsDrawing().has_value(), c.kind == Kind::Drawing);
        EXPECT_EQ(c.document.AsPart().has_value(), c.kind == Kind::Part);
        EXPECT_EQ(c.document.AsProduct().has_value(), c.kind == Kind::Product);
    }
    // These indexes follow the order of the list above: 1 is the opened part, 3 the link to that
    // part and 6 the link to x.model. A case inserted before them shifts their meaning.
    EXPECT_TRUE(cases[6].document.IsStub());
    EXPECT_FALSE(cases[3].document.IsStub());
    ASSERT_TRUE(cases[1].document.Close());
    // The link is looked up again after the close. The same view that gave the open part now gives
    // a stub, which still knows its name and kind from the path.
    const Document stub = Must(Must(views.Item(3)).LinkedDocument());
    EXPECT_TRUE(stub.IsStub());
    EXPECT_TRUE(stub.AsPart().has_value()) << "a stub casts by the kind of its path";
    EXPECT_EQ(Must(stub.Name()), "p.CATPart");
}

TEST_F(ModelTest, ActiveSheetIsTheSameObjectAsItsItemAcrossReloadsAndRemovals)
{
    ASSERT_TRUE(session.Running());
    // Three sheets with the second one active, so neither the first nor the last index can pass by
    // accident.
    Open(session.Write("three.CATDrawing", DrawingOf(3, 2)));
    // Collects every index whose item equals the active sheet. A list of exactly one number shows
    // both that the active sheet is found and that no other sheet compares equal to it.
    const auto matches = [](const DrawingDocument& drawing) {
        QList<int> found;
        const Sheet active = Must(drawing.Sheets().ActiveSheet());
        for (int i = 1; i <= Must(drawing.Sheets().Count()); ++i) {
            if (Must(drawing.Sheets().Item(i)) == active)
                found.append(i);
        }
        return found;
    };
    EXPECT_EQ(matches(Active()), QList<int>{2});
    const Sheet heldBefore = Must(Active().Sheets().Item(2));

    const auto next = NextRun();
    ASSERT_TRUE(next);
    const auto again = Must(next->ActiveDocument()).AsDrawing();
    ASSERT_TRUE(again);
    EXPECT_EQ(matches(*again), QList<int>{2});
    // The two handles come from different application objects, so equality has to rest on the
    // sheet itself and not on the object that handed it out.
    EXPECT_TRUE(Must(again->Sheets().ActiveSheet()) == heldBefore);

    // Removing the sheet before the active one moves it from index 2 to 1. The handle held since
    // before the reload still answers with Sheet.2, so it follows the sheet and not the position.
    ASSERT_TRUE(again->Sheets().Remove(1));
    EXPECT_EQ(matches(*again), QList<int>{1});
    EXPECT_EQ(Must(heldBefore.Name()), "Sheet.2") << "a held handle stays valid";
}

TEST_F(ModelTest, CloseNeverWritesAndSaveKeepsTheChange)
{
    ASSERT_TRUE(session.Running());
    const QString path = session.Write("t.CATDrawing", DrawingOf(1));
    const QByteArray before = Hash(path);

    Open(path);
    const auto texts = Must(Must(Active().Sheets().Item(1)).Views().Item(QStringLiteral("Background View"))).Texts();
    ASSERT_TRUE(texts.Add(QStringLiteral("changed"), 1, 2).Ok());
    // Closed without Save. The flush that follows gives the session its chance to write, and only
    // then is the file compared with its first hash.
    ASSERT_TRUE(Must(session.application->ActiveDocument()).Close());
    ASSERT_TRUE(session.application->Flush());
    EXPECT_EQ(Hash(path), before);
    EXPECT_TRUE(QDir(Session::Folder() + "/docs").isEmpty()) << "no working copy left";

    // The same edit once more, this time saved before the close.
    Document document = Open(path);
    const auto view = Must(Must(Active().Sheets().Item(1)).Views().Item(QStringLiteral("Background View")));
    ASSERT_TRUE(view.Texts().Add(QStringLiteral("kept"), 1, 2).Ok());
    ASSERT_TRUE(document.Save());
    ASSERT_TRUE(document.Close());
    Open(path);
    const auto reopened = Must(Must(Active().Sheets().Item(1)).Views().Item(QStringLiteral("Background View")));
    // Text 1 being "kept" also shows that the "changed" text of the first round was dropped with
    // its document.
    EXPECT_EQ(Must(Must(reopened.Texts().Item(1)).Content()), "kept");
}

TEST_F(ModelTest, PaperCodeAndOrientationGiveTheSizeAndMoveNothing)
{
    ASSERT_TRUE(session.Running());
    Open(session.Write("p.CATDrawing", DrawingOf(1)));
    const Sheet sheet = Must(Active().Sheets().Item(1));
    // Texts of the Background View, which lie at paper positions a change of format could be
    // expected to shift.
    const auto texts = sheet.Views().Item(QStringLiteral("Background View")).Value().Texts();
    const Text text = Must(texts.Add(QStringLiteral("x"), 10, 20));
    struct Case {
        int code, orientation;
        double width, height;
    };
    const Case cases[] = {
        {2, 0, 841, 1189}, {2, 1, 1189, 841}, {3, 0, 594, 841}, {3, 1, 841, 594}, {4, 0, 420, 594},
        {4, 1, 594, 420},  {5, 0, 297, 420},  {5, 1, 420, 297}, {6, 0, 210, 297}, {6, 1, 297, 210},
    };
    for (const Case& c : cases) {
        // Puts both values into one number for the failure message: code 5 with orientation 1
        // shows as 51.
        SCOPED_TRACE(c.code * 10 + c.orientation);
        ASSERT_TRUE(sheet.PaperSize(c.code));
        ASSERT_TRUE(sheet.Orientation(c.orientation));
        // Orientation 1 swaps the sides: code 3 gives 594 x 841 at orientation 0 and 841 x 594 at
        // 1. The position is checked after each step, as a shift in one step might be undone by a
        // later one.
        EXPECT_EQ(Must(sheet.GetPaperWidth()), c.width);
        EXPECT_EQ(Must(sheet.GetPaperHeight()), c.height);
        EXPECT_EQ(Must(text.x()), 10);
        EXPECT_EQ(Must(text.y()), 20);
    }
    // A size given directly turns the paper code into 1, whatever code was set before.
    ASSERT_TRUE(sheet.SetPaperSize(630, 297));
    EXPECT_EQ(Must(sheet.PaperSize()), 1);
    EXPECT_EQ(Must(sheet.GetPaperWidth()), 630);
    EXPECT_EQ(Must(sheet.GetPaperHeight()), 297);
}

TEST_F(ModelTest, SearchTakesTheActiveViewOfTheActiveSheet)
{
    ASSERT_TRUE(session.Running());
    Open(kCatiaTestData + "/sheets.CATDrawing");
    const DrawingDocument drawing = Active();
    const Sheet sheet = Must(drawing.Sheets().Item(1));
    struct Case {
        const char* view;
        QString query;
        int count;
    };
    // The Background View holds 4 lines, 12 texts and a picture; the Main
    // View one text.
    const Case cases[] = {
        {"Background View", kLinesAndTexts, 16},
        {"Background View", kWithPictures, 17},
        {"Main View", kLinesAndTexts, 1},
        {"Main View", kWithPictures, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.query.toStdString());
        // The search covers the active view of the selected sheet, so the view has to be activated
        // before the query runs. In the Background View this gives 4 + 12 = 16, or 17 with the
        // picture.
        ASSERT_TRUE(Must(sheet.Views().Item(QString::fromLatin1(c.view))).Activate());
        // From the second round on the selection still holds the last results. The counts show
        // that a search replaces them: the second case gives 17, not 16 + 17.
        ASSERT_TRUE(drawing.Selection().Add(sheet));
        ASSERT_TRUE(drawing.Selection().Search(c.query));
        EXPECT_EQ(Must(drawing.Selection().Count()), c.count);
    }
    // A query the model does not support is an error with a description, not a search that finds
    // nothing.
    const Status unknown = drawing.Selection().Search(QStringLiteral("CATDrwSearch.DrwText,all"));
    EXPECT_EQ(unknown.Description(), "Search: unsupported query");
}

TEST_F(ModelTest, PasteKeepsEverythingButTheIdsAndLandsInTheTargetView)
{
    ASSERT_TRUE(session.Running());
    Document templ = Open(kCatiaTestData + "/sheets.CATDrawing");
    const DrawingDocument source = Active();
    const Sheet from = Must(source.Sheets().Item(1));
    ASSERT_TRUE(Must(from.Views().Item(QStringLiteral("Background View"))).Activate());
    ASSERT_TRUE(source.Selection().Search(kWithPictures));
    ASSERT_TRUE(source.Selection().Copy());
    // A plain copy of the view's data, taken while the template is open, so that it can be
    // compared after the template is closed.
    const ViewData copied = Must(Must(from.Views().Item(QStringLiteral("Background View"))).Data());
    // Closed before pasting, so the paste cannot lean on the source document still being open.
    ASSERT_TRUE(templ.Close());

    // The clipboard outlives the program run.
    const auto next = NextRun();
    ASSERT_TRUE(next);
    const auto target = Must(Must(next->Documents()).Add(QStringLiteral("Drawing"))).Sheets();
    const Sheet sheet = Must(target.Item(1));
    for (const char* into : {"Background View", "Main View"}) {
        SCOPED_TRACE(into);
        const View view = Must(sheet.Views().Item(QString::fromLatin1(into)));
        ASSERT_TRUE(view.Activate());
        const auto selection = Must(next->ActiveDocument()).AsDrawing()->Selection();
        // Paste needs a selected sheet or view as its target. With the sheet selected, the objects
        // land in its active view, hence the activation just before.
        ASSERT_TRUE(selection.Add(sheet));
        ASSERT_TRUE(selection.Paste());
        // The pasted objects become the selection: 4 lines, 12 texts and 1 picture. The second
        // round gives 17 again and not 34, so the results of the first paste do not stay selected.
        EXPECT_EQ(Must(selection.Count()), 17);
        const ViewData pasted = Must(view.Data());
        ASSERT_EQ(pasted.texts.size(), copied.texts.size());
        for (qsizetype i = 0; i < pasted.texts.size(); ++i) {
            TextData expected = copied.texts[i];
            EXPECT_NE(pasted.texts[i].id, expected.id);
            // Once the ids are known to differ, the new one is copied into the expected text. One
            // comparison then covers all remaining fields, including ones added to TextData later.
            expected.id = pasted.texts[i].id;
            EXPECT_EQ(pasted.texts[i], expected);
        }
        // One picture in each view, although the clipboard was pasted twice: the first paste did
        // not touch the view that is the target of the second.
        ASSERT_EQ(pasted.pictures.size(), 1);
        EXPECT_EQ(pasted.pictures[0].data, copied.pictures[0].data);
        EXPECT_EQ(pasted.lines.size(), 4);
    }
    const auto selection = Must(next->ActiveDocument()).AsDrawing()->Selection();
    // With nothing selected Paste has no target and reports it, even though the clipboard is still
    // filled.
    ASSERT_TRUE(selection.Clear());
    EXPECT_EQ(selection.Paste().Description(), "Paste: no sheet or view selected");
}

// A delete or paste that fails at its start leaves the selection as it was.
TEST_F(ModelTest, AFailedDeleteOrPasteLeavesTheSelection)
{
    ASSERT_TRUE(session.Running());
    Open(kCatiaTestData + "/sheets.CATDrawing");
    const DrawingDocument drawing = Active();
    ASSERT_TRUE(Must(Must(drawing.Sheets().Item(1)).Views().Item(QStringLiteral("Background View"))).Activate());
    ASSERT_TRUE(drawing.Selection().Search(kWithPictures));
    const int selected = Must(drawing.Selection().Count());
    // Guards the comparison below: with an empty selection, a failed call that cleared it would go
    // unnoticed.
    ASSERT_GT(selected, 0);
    for (const char* member : {"Selection.Delete", "Selection.Paste"}) {
        // Armed just before the call it is meant for, under the name of the member that has to
        // fail.
        session.faults->Fail(QString::fromLatin1(member), QStringLiteral("busy"));
        const Status failed = QLatin1String(member) == QLatin1String("Selection.Delete") ? drawing.Selection().Delete()
                                                                                         : drawing.Selection().Paste();
        EXPECT_EQ(failed.Description(), "busy") << member;
        // Both rounds compare with the same count, as the failed Delete must have left everything
        // in place for the failed Paste.
        EXPECT_EQ(Must(drawing.Selection().Count()), selected) << member;
    }
}

TEST_F(ModelTest, TextSettersSurviveSaveAndLoadAndRemovalKeepsOtherHandles)
{
    ASSERT_TRUE(session.Running());
    Document document = Open(session.Write("t.CATDrawing", DrawingOf(1)));
    const auto texts = Must(Must(Active().Sheets().Item(1)).Views().Item(QStringLiteral("Background View"))).Texts();
    // Three texts with different contents and positions, so that a setter or a removal that hits
    // the wrong one shows.
    const Text first = Must(texts.Add(QStringLiteral("one"), 1, 1));
    const Text second = Must(texts.Add(QStringLiteral("two\nlines"), 2, 2));
    const Text third = Must(texts.Add(QStringLiteral("three"), 3, 3));
    // The defaults differ from what the adapter sets.
    EXPECT_EQ(Must(second.Name()), "Text.2");
    EXPECT_EQ(Must(second.AnchorPosition()), 1);
    EXPECT_EQ(Must(second.DisplayProperty()), 1);
    EXPECT_EQ(Must(second.FontSize()), 3.5);

    ASSERT_TRUE(second.Name(QStringLiteral("OBOZ")));
    ASSERT_TRUE(second.AnchorPosition(3));
    ASSERT_TRUE(second.SetDisplayProperty(0));
    ASSERT_TRUE(second.SetPropertiesDisplayProperty(0));
    // The four arguments come back in the same order as the one run of the text, checked after the
    // reload.
    ASSERT_TRUE(second.SetSubStringProperty(5, 2, 1, 1));
    // Sets one coordinate only: the text was added at 2, 2 and is read back at 12.5, 2.
    ASSERT_TRUE(second.x(12.5));
    ASSERT_TRUE(second.Angle(90));
    ASSERT_TRUE(second.WrappingWidth(70));
    // A negative width is refused and leaves the 70 set just before, which is the value found
    // after the reload.
    EXPECT_FALSE(second.WrappingWidth(-1));
    ASSERT_TRUE(document.Save());
    ASSERT_TRUE(document.Close());

    // Opened again from the file, so the values below have gone through both the writer and the
    // reader.
    Open(session.Path("t.CATDrawing"));
    const auto view = Must(Must(Active().Sheets().Item(1)).Views().Item(QStringLiteral("Background View")));
    const TextData read = Must(Must(view.Texts().Item(2)).Data());
    EXPECT_EQ(read.name, "OBOZ");
    EXPECT_EQ(read.text, "two\nlines");
    EXPECT_EQ(read.anchor, 3);
    EXPECT_EQ(read.display, 0);
    EXPECT_EQ(read.propertiesDisplay, 0);
    EXPECT_EQ(read.runs, (QList<RunData>{{5, 2, 1, 1}}));
    EXPECT_EQ(read.at, (Point{12.5, 2}));
    EXPECT_EQ(read.angle, 90);
    EXPECT_EQ(read.wrappingWidth, 70);
    const Text kept = Must(view.Texts().Item(3));
    ASSERT_TRUE(kept.Content(QStringLiteral("new")));
    EXPECT_TRUE(Must(kept.Data()).runs.isEmpty());

    // The adapter removes from the last index down.
    const Text keptFirst = Must(view.Texts().Item(1));
    // Going down keeps the remaining indexes right: with three texts, removing 2 first would turn
    // the third into the second and leave no text 3.
    ASSERT_TRUE(view.Texts().Remove(3));
    ASSERT_TRUE(view.Texts().Remove(2));
    EXPECT_EQ(Must(keptFirst.Content()), "one");
    EXPECT_EQ(Must(view.Texts().Count()), 1);
    // The handle of a removed text reports an error and does not slide to a neighbour.
    EXPECT_EQ(kept.Content().Description(), "The object has been deleted");
    (void)first;
    (void)third;
}

TEST(TextLayout, ALongerLineIsWrappedAtBlanksThenCondensedToTheFrameWidth)
{
    struct Case {
        const char* what;
        const char* text;
        // A width of 0 means no limit: the text stays on one line and is not condensed.
        double width; // the frame width, mm
        QStringList lines;
        // One factor for the whole text, 1 when its lines fit. The designation of 15 characters
        // takes 15 x 2.45 = 36.75 mm and cannot be broken at a blank, so in a frame of 24.5 mm it
        // is condensed to about 0.67.
        double condense;
    };
    // 3.5 mm font: 2.45 mm a character.
    const Case cases[] = {
        {"no frame width", "Корпус редуктора червячного", 0, {"Корпус редуктора червячного"}, 1},
        {"fits", "Корпус", 30, {"Корпус"}, 1},
        {"wrapped at blanks", "Корпус редуктора червячного", 30, {"Корпус", "редуктора", "червячного"}, 1},
        {"two words a line", "Вал ведущий Вал ведомый", 30, {"Вал ведущий", "Вал ведомый"}, 1},
        {"given breaks kept", "Пункт один.\nПункт два.", 185, {"Пункт один.", "Пункт два."}, 1},
        {"one long word condensed", "АБВГ.123456.001", 24.5, {"АБВГ.123456.001"}, 24.5 / (15 * 2.45)},
        {"wrapped, then the longest condensed", "Ось АБВГ.123456.001", 24.5, {"Ось", "АБВГ.123456.001"},
         24.5 / (15 * 2.45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextData text;
        // The font size is left at its default of 3.5 mm, on which all expected widths and heights
        // rest. In a frame of 30 mm 12 characters fit: "Вал ведущий" has 11 and stays on one line,
        // while "Корпус редуктора" has 16 and is broken.
        text.text = QString::fromUtf8(c.text);
        text.wrappingWidth = c.width;
        const TextLayout layout = LayOut(text);
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_DOUBLE_EQ(layout.condense, c.condense);
        if (c.width > 0) {
            // The small allowance covers rounding, as condensing brings the longest line to
            // exactly the frame width.
            EXPECT_LE(layout.width, c.width + 1e-9);
        }
        // The first line counts with the font size and each further one with 1.4 times it: three
        // lines give 3.5 + 2 x 4.9 = 13.3 mm.
        EXPECT_DOUBLE_EQ(layout.height, 3.5 + 1.4 * 3.5 * double(c.lines.size() - 1));
    }
}

// A field's text may hold any character a person typed or pasted; the
// picture stays XML, with the text's names and runs.
TEST(SheetPicture, ControlCharactersInTextsLeaveTheSvgWellFormed)
{
    DrawingData drawing;
    SheetData sheet = drawing.NewSheet(QStringLiteral("Sheet.1"), kPaperA3, 1);
    QString all;
    // All 32 control characters, among them tab, line feed and carriage return, which XML allows,
    // and the others, which XML 1.0 forbids even as character references.
    for (char16_t u = 0; u < 0x20; ++u)
        all += QChar(u);
    // U+FFFE and U+FFFF are no control characters, but XML 1.0 excludes them as well.
    all += QChar(0xfffe);
    all += QChar(0xffff);
    TextData text;
    text.name = QStringLiteral("NAIM") + QChar(0x1);
    text.text = QStringLiteral("Вал") + all;
    text.runs.append({5, 2, 1, 1});
    sheet.views[1].texts.append(text);
    // Run with and without the names option, since the output has to be well formed either way.
    for (const bool names : {false, true}) {
        SvgOptions options;
        options.documentName = QStringLiteral("Drawing") + QChar(0x7);
        options.names = names;
        const QByteArray svg = SheetSvg(sheet, options);
        QXmlStreamReader xml(svg);
        // The reader is at its end after an error too, so the loop stops at the first bad
        // character and the check below reports where it was.
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString()) << " at " << xml.characterOffset();
        // U+0001 appears as U+2401, its visible sign in the Unicode block of control pictures, so
        // the character is replaced and not dropped.
        EXPECT_TRUE(QString::fromUtf8(svg).contains(QStringLiteral("NAIM") + QChar(0x2401)));
    }
}

TEST(SheetPicture, ATurnedTextInsideThePaperAddsNothingToIt)
{
    // Graph 26 of a landscape frame: the designation at 180° in a 70 x 14 box
    // at the frame's top-left corner; a text hanging over the paper widens it.
    struct Case {
        const char* what;
        double angle;
        Point at;
        // A3 landscape is 420 x 297 mm, which with 5 mm on each side gives 430 x 307. At font size
        // 5 the 15 characters take 15 x 3.5 = 52.5 mm, half of it on each side of the anchor
        // point. Placed at 418 the text ends at 418 + 26.25 = 444.25, and with the two margins the
        // picture is 454.25 mm wide.
        const char* size; // the picture: the paper and 5 mm each side, or more
    };
    const Case cases[] = {
        {"at 180°", 180, {55, 297 - 12}, "width=\"430mm\" height=\"307mm\""},
        {"at 90°", 90, {27, 297 - 40}, "width=\"430mm\" height=\"307mm\""},
        {"over the right edge", 0, {418, 150}, "width=\"454.25mm\" height=\"307mm\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawingData drawing;
        SheetData sheet = drawing.NewSheet(QStringLiteral("Sheet.1"), kPaperA3, 1);
        TextData text;
        text.name = QStringLiteral("OBOZ");
        text.text = QStringLiteral("АБВГ.123456.001");
        text.fontSize = 5;
        text.anchor = 5;
        text.angle = c.angle;
        text.at = c.at;
        sheet.views[1].texts.append(text);
        const QByteArray svg = SheetSvg(sheet, {});
        // On failure only the first 200 bytes are shown, enough for the opening tag with the size.
        EXPECT_TRUE(svg.contains(c.size)) << svg.left(200).toStdString();
    }
}

TEST_F(ModelTest, PicturesAreKnownByTheirFirstBytes)
{
    ASSERT_TRUE(session.Running());
    const auto docs = Must(session.application->Documents());
    const auto pictures =
        Must(Must(docs.Add(QStringLiteral("Drawing"))).Sheets().Item(1)).Views().Item(2).Value().Pictures();
    struct Case {
        const char* file;
        const char* media; // nullptr: refused
    };
    const Case cases[] = {
        {"logo.png", "image/png"}, {"picture.jpg", "image/jpeg"}, {"picture.bmp", "image/bmp"},
        {"notes.txt", nullptr},    {"missing.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto picture = pictures.Add(kCatiaTestData + "/" + c.file, 365.25, 5.25);
        // Each refusal must come as a failed Result. A fitting extension alone is not enough, as
        // missing.png shows.
        ASSERT_EQ(picture.Ok(), c.media != nullptr) << qPrintable(picture.Description());
        if (c.media) {
            EXPECT_EQ(Must(picture.Value().Data()).media, c.media);
        }
    }
    // Three of the five files were accepted, so a refused one leaves no entry behind.
    EXPECT_EQ(Must(pictures.Count()), 3);
}

TEST_F(ModelTest, MassOfPartsProductsAndUnloadedLinks)
{
    ASSERT_TRUE(session.Running());
    // Works for parts and products alike. The document must be one of the two, as the second cast
    // is dereferenced without a test; a stub will do, since it casts by the kind of its path.
    const auto mass = [](const Document& document) {
        if (const auto part = document.AsPart())
            return Must(Must(part->Product().GetTechnologicalObject(QStringLiteral("Inertia"))).Mass());
        const auto product = document.AsProduct();
        return Must(Must(product->Product().GetTechnologicalObject(QStringLiteral("Inertia"))).Mass());
    };
    const Document part = Open(kCatiaTestData + "/part.CATPart");
    EXPECT_NEAR(mass(part), 0.0123, 1e-12);
    const auto material = Must(Must(part.AsPart()->Part()).GetItem(QStringLiteral("CATMatManagerVBExt")))
                              .MaterialOnPart(Must(part.AsPart()->Part()));
    // The result and the value inside it are tested separately, because the lines below
    // dereference the value.
    ASSERT_TRUE(material.Ok() && material.Value());
    EXPECT_EQ(material.Value()->Name(), "Сталь 45");
    EXPECT_EQ(Must(Must(part.AsPart()->Part()).Density()), 8200);
    EXPECT_EQ(part.AsPart()->Product().GetTechnologicalObject(QStringLiteral("Mass")).Description(),
              "GetTechnologicalObject: no object named 'Mass'");

    // 2 × 0.0123 + 1 × 0.002 (no material: 1000 kg/m³) + a missing one.
    EXPECT_NEAR(mass(Open(kCatiaTestData + "/product.CATProduct")), 0.0266, 1e-12);

    const Document plain = Open(kCatiaTestData + "/plain.catpart");
    ASSERT_TRUE(plain.AsPart()) << "a lower-case extension is a part";
    // Without a material the density is 1000 kg/m³, against 8200 for the part above.
    EXPECT_EQ(Must(Must(plain.AsPart()->Part()).Density()), 1000);
    ASSERT_TRUE(plain.Close());
    // The view below links to this part. While it is open the link would resolve to it and not
    // give the stub the next checks need.
    ASSERT_TRUE(part.Close());

    Open(kCatiaTestData + "/sheets.CATDrawing");
    const View front = Must(Must(Active().Sheets().Item(1)).Views().Item(3));
    const Document stub = Must(front.LinkedDocument());
    EXPECT_TRUE(stub.IsStub());
    // The mass of a document that is not loaded is 0 and no error, whereas asking the stub for its
    // part fails.
    EXPECT_EQ(mass(stub), 0);
    EXPECT_FALSE(stub.AsPart()->Part().Ok());
    Document loaded = Open(kCatiaTestData + "/part.CATPart");
    // The link is followed anew at each call, so the same view handle gives the mass while the
    // part is open and 0 again once it is closed.
    EXPECT_NEAR(mass(Must(front.LinkedDocument())), 0.0123, 1e-12);
    ASSERT_TRUE(loaded.Close());
    EXPECT_EQ(mass(Must(front.LinkedDocument())), 0);
}

TEST_F(ModelTest, ProductThatContainsItselfIsAnError)
{
    ASSERT_TRUE(session.Running());
    DocumentData product;
    product.kind = Kind::Product;
    // The product names its own file as its one component, which would have the sum of the masses
    // descend without end.
    product.product.components = {{QStringLiteral("loop.CATProduct"), 1}};
    const Document document = Open(session.Write("loop.CATProduct", product));
    // Getting the inertia object still succeeds; the loop is found only when the mass is asked
    // for.
    const auto mass = Must(document.AsProduct()->Product().GetTechnologicalObject(QStringLiteral("Inertia"))).Mass();
    EXPECT_FALSE(mass.Ok());
}

TEST_F(ModelTest, ViewCoordinatesFollowTheViewScale)
{
    ASSERT_TRUE(session.Running());
    Open(kCatiaTestData + "/sheets.CATDrawing");
    const auto views = Must(Active().Sheets().Item(1)).Views();
    EXPECT_EQ(Must(Must(views.Item(QStringLiteral("Main View"))).Scale()), 2);
    EXPECT_EQ(Must(Must(views.Item(QStringLiteral("Background View"))).Scale()), 1);
    EXPECT_EQ(Must(Must(views.Item(3)).Scale()), 0.5);
    const Sheet sheet = Must(Active().Sheets().Item(1));
    // The scale of the sheet is that of its Main View, which goes from 2 to 4. The view collection
    // was fetched before the change and still gives the new value.
    ASSERT_TRUE(sheet.Scale(4));
    EXPECT_EQ(Must(Must(views.Item(QStringLiteral("Main View"))).Scale()), 4);
}

TEST_F(ModelTest, OnlyContentChangesMarkTheDocumentUnsaved)
{
    ASSERT_TRUE(session.Running());
    // Two sheets are needed, since some steps remove or activate the second one.
    const QString path = session.Write("u.CATDrawing", DrawingOf(2));
    using Step = std::function<Status(const DrawingDocument&)>;
    const auto sheet = [](const DrawingDocument& d) { return d.Sheets().Item(1).Value(); };
    const auto background = [&](const DrawingDocument& d) {
        return sheet(d).Views().Item(QStringLiteral("Background View")).Value();
    };
    struct Case {
        const char* what;
        // Adding a text or a sheet returns a Result with the new object, so those steps reduce it
        // to a plain Status to fit this type.
        Step step;
        bool marks;
    };
    const Case cases[] = {
        {"add text", [&](const DrawingDocument& d) { return Status(background(d).Texts().Add("t", 0, 0).Ok() ? Success() : Failure("x")); }, true},
        {"paper", [&](const DrawingDocument& d) { return sheet(d).PaperSize(5); }, true},
        {"scale", [&](const DrawingDocument& d) { return sheet(d).Scale(2); }, true},
        {"add sheet", [](const DrawingDocument& d) { return Status(d.Sheets().Add().Ok() ? Success() : Failure("x")); }, true},
        {"remove sheet", [](const DrawingDocument& d) { return d.Sheets().Remove(2); }, true},
        {"rename sheet", [&](const DrawingDocument& d) { return sheet(d).Name(QStringLiteral("A")); }, true},
        {"activate sheet", [](const DrawingDocument& d) { return d.Sheets().Item(2).Value().Activate(); }, false},
        {"activate view", [&](const DrawingDocument& d) { return background(d).Activate(); }, false},
        {"search", [](const DrawingDocument& d) { return d.Selection().Search(kLinesAndTexts); }, false},
        {"update", [&](const DrawingDocument& d) { return sheet(d).Update(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the file on disk. The close at the end discards the change, so no
        // step inherits an unsaved mark or a removed sheet from the one before.
        Document document = Open(path);
        const DrawingDocument drawing = *document.AsDrawing();
        ASSERT_TRUE(c.step(drawing));
        EXPECT_EQ(!Must(document.Saved()), c.marks);
        ASSERT_TRUE(document.Close());
    }
    // A new drawing counts as unsaved from the start, before anything is changed in it.
    EXPECT_FALSE(Must(Must(Must(session.application->Documents()).Add(QStringLiteral("Drawing"))).Saved()));
    EXPECT_TRUE(session.application->Visible(false));
    EXPECT_TRUE(session.application->Reframe());
    EXPECT_FALSE(Must(Must(session.application->ActiveDocument()).Saved()));
}

TEST_F(ModelTest, ChangesThatLeaveTheSessionAsItStandsWriteNothing)
{
    ASSERT_TRUE(session.Running());
    const Document document = Open(session.Write("w.CATDrawing", DrawingOf(1)));
    // Writes the opening of the document first, so that the bytes taken below are a settled state.
    ASSERT_TRUE(session.application->Flush());
    QFile manifest(Session::Folder() + QStringLiteral("/session.json"));
    // Opens and reads the file anew at each call, so it returns what is on disk at that moment.
    const auto bytes = [&] {
        manifest.open(QIODevice::ReadOnly);
        const QByteArray all = manifest.readAll();
        manifest.close();
        return all;
    };
    const QByteArray before = bytes();
    // A manifest that could not be read would give two empty arrays, and the comparison below
    // would pass without proving anything.
    ASSERT_FALSE(before.isEmpty());
    // Activated while it is the active one, alerts shown while they are.
    ASSERT_TRUE(document.Activate());
    ASSERT_TRUE(session.application->DisplayFileAlerts(true));
    ASSERT_TRUE(session.application->Flush());
    EXPECT_EQ(bytes(), before);

    // Among them a change that counts: it is written and the next run sees it.
    ASSERT_TRUE(document.Activate());
    // Only this call differs from the current state. Together with the activation, which changes
    // nothing, it has to bring about a write.
    ASSERT_TRUE(session.application->DisplayFileAlerts(false));
    const auto next = NextRun();
    ASSERT_TRUE(next);
    EXPECT_NE(bytes(), before);
    EXPECT_FALSE(Must(next->DisplayFileAlerts()));
    EXPECT_EQ(Must(Must(next->ActiveDocument()).Name()), "w.CATDrawing");
}

TEST_F(ModelTest, AfterTheEndHandlesFailAndAttachGivesNone)
{
    ASSERT_TRUE(session.Running());
    const Document document = Open(session.Write("e.CATDrawing", DrawingOf(1)));
    // Taken while the session still runs, so that handles of three levels can be tried after its
    // end: application, document and sheet collection.
    const Sheets sheets = document.AsDrawing()->Sheets();
    ASSERT_TRUE(Session::End());
    EXPECT_FALSE(Application::Attach());
    EXPECT_EQ(session.application->ActiveDocument().Description(), "The session has ended");
    EXPECT_EQ(document.Name().Description(), "The session has ended");
    EXPECT_EQ(sheets.Count().Description(), "The session has ended");
    // A cast returns an optional and so has no description to give; on a dead document it is
    // simply empty.
    EXPECT_FALSE(document.AsDrawing()) << "a cast of a dead document gives none";
}

TEST_F(ModelTest, TwoRunsSeeTheSameSession)
{
    ASSERT_TRUE(session.Running());
    const QString path = session.Write("r.CATDrawing", DrawingOf(3));
    {
        const auto first = Application::Attach();
        const auto docs = Must(first->Documents());
        // Opened before the drawing, so that the drawing ends up active and the next run has two
        // documents to count.
        Must(docs.Open(kCatiaTestData + "/part.CATPart"));
        const auto drawing = *Must(docs.Open(path)).AsDrawing();
        const Sheet second = Must(drawing.Sheets().Item(2));
        ASSERT_TRUE(second.Activate());
        ASSERT_TRUE(Must(second.Views().Item(QStringLiteral("Background View"))).Activate());
        // Item 2 is the Background View activated on the line above, as the next run finds this
        // text in its active view.
        ASSERT_TRUE(Must(second.Views().Item(2)).Texts().Add(QStringLiteral("unsaved"), 5, 5).Ok());
        ASSERT_TRUE(first->Visible(false));
        ASSERT_TRUE(first->DisplayFileAlerts(false));
        ASSERT_TRUE(drawing.Selection().Search(kLinesAndTexts));
        // Copies the text just added, the only kind of content this search can find in the active
        // view.
        ASSERT_TRUE(drawing.Selection().Copy());
        // Released without an explicit flush: the end of a program run.
    }
    const auto next = Application::Attach();
    ASSERT_TRUE(next);
    EXPECT_EQ(Must(Must(next->Documents()).Count()), 2);
    const Document active = Must(next->ActiveDocument());
    EXPECT_EQ(Must(active.Name()), "r.CATDrawing");
    // The edit reached the next run through the session and not through the file, so the document
    // must still count as unsaved.
    EXPECT_FALSE(Must(active.Saved()));
    const Sheet sheet = Must(active.AsDrawing()->Sheets().ActiveSheet());
    EXPECT_EQ(Must(sheet.Name()), "Sheet.2");
    const View view = Must(sheet.Views().ActiveView());
    EXPECT_EQ(Must(view.Name()), "Background View");
    EXPECT_EQ(Must(Must(view.Texts().Item(1)).Content()), "unsaved");
    EXPECT_FALSE(Must(next->Visible()));
    EXPECT_FALSE(Must(next->DisplayFileAlerts()));
    const auto selection = active.AsDrawing()->Selection();
    // The next run selects the sheet as the target and then pastes without having copied anything
    // itself.
    ASSERT_TRUE(selection.Add(sheet));
    ASSERT_TRUE(selection.Paste()) << "the clipboard is there for the next run";
}

TEST_F(ModelTest, AnInterruptedFlushLeavesThePreviousStateReadable)
{
    ASSERT_TRUE(session.Running());
    const Document document = Open(session.Write("c.CATDrawing", DrawingOf(1)));
    ASSERT_TRUE(session.application->Flush());
    const QStringList before = QDir(Session::Folder() + "/docs").entryList(QDir::Files);
    QFile manifest(Session::Folder() + "/session.json");
    // Noted before a flush with nothing to write, which must leave the time stamp of the manifest
    // alone.
    const QDateTime stamp = QFileInfo(manifest).lastModified();

    ASSERT_TRUE(session.application->Flush());
    EXPECT_EQ(QFileInfo(manifest).lastModified(), stamp) << "a flush without changes writes nothing";

    // Makes the flush fail at the manifest, the file that tells the next run what the session
    // holds.
    session.faults->Fail(QStringLiteral("flush.manifest"), QStringLiteral("disk full"));
    const auto texts = Must(Must(document.AsDrawing()->Sheets().Item(1)).Views().Item(2)).Texts();
    ASSERT_TRUE(texts.Add(QStringLiteral("lost?"), 0, 0).Ok());
    EXPECT_EQ(session.application->Flush().Description(), "disk full");
    {
        // A second application attached at this point sees the state of the last good flush,
        // without the added text, although the first one still holds the change.
        const auto other = Application::Attach();
        ASSERT_TRUE(other);
        const auto view = Must(Must(Must(other->ActiveDocument()).AsDrawing()->Sheets().Item(1)).Views().Item(2));
        EXPECT_EQ(Must(view.Texts().Count()), 0) << "the previous state";
    }
    // The fault applies to one call, so this flush goes through. The failed one must have kept the
    // change as pending, or there would be nothing left to write here.
    ASSERT_TRUE(session.application->Flush());
    const QStringList after = QDir(Session::Folder() + "/docs").entryList(QDir::Files);
    EXPECT_EQ(after.size(), 1) << qPrintable(after.join(' '));
    // One file is left, under another name than before. The changed copy is thus written beside
    // the old one, which keeps the earlier manifest usable until the new one is in place.
    EXPECT_NE(after, before);
}

TEST_F(ModelTest, AddGivesNumberedDrawingsAndRefusesOtherTypes)
{
    ASSERT_TRUE(session.Running());
    const auto docs = Must(session.application->Documents());
    EXPECT_EQ(Must(session.application->Caption()), "CATIA V5");
    EXPECT_EQ(Must(Must(docs.Add(QStringLiteral("Drawing"))).Name()), "Drawing1");
    const DrawingDocument second = Must(docs.Add(QStringLiteral("Drawing")));
    EXPECT_EQ(Must(second.Name()), "Drawing2");
    // A drawing that was never saved has no path, so its full name is just its name.
    EXPECT_EQ(Must(second.FullName()), "Drawing2");
    EXPECT_EQ(Must(session.application->Caption()), "CATIA V5 - [Drawing2]");
    const Sheet sheet = Must(second.Sheets().Item(1));
    EXPECT_EQ(Must(sheet.Name()), "Sheet.1");
    // Paper code 6 at orientation 0 is 210 x 297 mm upright.
    EXPECT_EQ(Must(sheet.PaperSize()), 6);
    EXPECT_EQ(Must(sheet.Orientation()), 0);
    EXPECT_EQ(Must(Must(sheet.Views().ActiveView()).Name()), "Main View");
    EXPECT_FALSE(docs.Add(QStringLiteral("Part")).Ok());
    session.faults->Fail(QStringLiteral("Documents.Add"), QStringLiteral("no licence"));
    EXPECT_EQ(docs.Add(QStringLiteral("Drawing")).Description(), "no licence");

    // An added sheet takes the last one's paper and becomes active.
    ASSERT_TRUE(sheet.PaperSize(5));
    const Sheet added = Must(second.Sheets().Add());
    EXPECT_EQ(Must(added.Name()), "Sheet.2");
    EXPECT_EQ(Must(added.PaperSize()), 5);
    EXPECT_TRUE(Must(second.Sheets().ActiveSheet()) == added);
    // The removed sheet was the active one, so the activation has to pass to the sheet that
    // remains.
    ASSERT_TRUE(second.Sheets().Remove(2));
    EXPECT_TRUE(Must(second.Sheets().ActiveSheet()) == sheet);
    EXPECT_FALSE(second.Sheets().Remove(1).Ok()) << "the only sheet stays";

    // Closing gives the activation back to the one before.
    ASSERT_TRUE(second.Close());
    EXPECT_EQ(Must(Must(session.application->ActiveDocument()).Name()), "Drawing1");
}

TEST(NotRunning, AttachGivesNone)
{
    // Used in place of the fixture, since the first two checks need a state in which no session
    // has been started yet.
    registry::TempPlatformRoot root;
    EXPECT_FALSE(Application::Attach()) << "no manifest";
    EXPECT_FALSE(com::GetObject(QString::fromLatin1(kProgId))) << "no entry";
    ASSERT_TRUE(Session::Start(true));
    // A manifest whose host is gone.
    QFile manifest(Session::Folder() + "/session.json");
    ASSERT_TRUE(manifest.open(QIODevice::ReadWrite));
    QByteArray text = manifest.readAll();
    // The manifest names this test's own process as host, so its id is the text to look for when
    // another is put in.
    text.replace(QByteArray("\"hostPid\":") + QByteArray::number(QCoreApplication::applicationPid()),
                 "\"hostPid\":999999999");
    // Emptied before the write, which would otherwise add the changed text after the old one
    // instead of replacing it.
    manifest.resize(0);
    manifest.write(text);
    manifest.close();
    EXPECT_FALSE(Application::Attach());
    // With the folder gone too, Attach must still answer with none rather than fail in some other
    // way.
    QDir(Session::Folder()).removeRecursively();
    EXPECT_FALSE(Application::Attach()) << "missing folder";
}

} // namespace
} // namespace catia
