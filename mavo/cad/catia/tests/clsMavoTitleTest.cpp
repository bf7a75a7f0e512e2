// Title blocks and technical requirements written into and read from
// fixture drawings of a stand-in session.
#include "mavo/cad/catia/tests/CatiaAdapterTest.h"
#include "mavo/cad/catia/tests/TitleEditorRecorder.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/catia/tests/CatiaTestSession.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <gtest/gtest.h>

namespace {

using catia::DocumentData;

// The folder is given by a macro from the build; the logo picture is taken from it.
const QString kData = QStringLiteral(MAVO_CATIA_TEST_DATA);

// The texts of the first-sheet and the following-sheet form.
const QStringList kTitleForm1{"PERV", "SPRA", "INPO", "INPD", "INVZ", "INDU", "INDD", "IZME", "IZML", "NDOC",
                         "IZMD", "DESI", "CHEC", "NCON", "APPR", "DESD", "CHED", "NCOD", "APPD", "OBOZ",
                         "NAIM", "MATE", "L1",   "L2",   "L3",   "MASS", "SCAL", "PAGE", "PAGS", "FIRM"};
// PAGS is absent here, so the total number of sheets can be checked on sheet 1 alone. The order of
// both lists is also the order of the texts in the view.
const QStringList kTitleForm2{"INPO", "INPD", "INVZ", "INDU", "INDD", "IZME", "IZML", "NDOC", "IZMD", "OBOZ", "PAGE"};

// The sheet index counts from 0 here, while Background and Text below count from 1.
void AddTexts(DocumentData& data, int sheet, const QStringList& names, double angle = 0)
{
    // Entry 1 of the views is the Background View, where the title block texts live; entry 0 is
    // the Main View.
    catia::ViewData& view = data.drawing.sheets[sheet].views[1];
    for (const QString& name : names) {
        catia::TextData text;
        text.id = data.drawing.NewId();
        text.name = name;
        // The height grows with the number of texts already there, so no two share a place: the
        // first is at 10, the thirtieth at 155.
        text.at = {300, 10.0 + view.texts.size() * 5};
        text.angle = angle;
        view.texts.append(text);
    }
}

// A drawing of A3 landscape sheets with the first form on sheet 1 and the
// second on the others.
DocumentData Framed(int sheets)
{
    // Sheet 1 gets its texts in the order of kTitleForm1, and tests reach OBOZ as texts[19].
    // Adding a name before it in the list would shift that index.
    DocumentData data = catia::DrawingOf(sheets);
    for (int s = 0; s < sheets; ++s) {
        data.drawing.sheets[s].paperSize = catia::kPaperA3;
        data.drawing.sheets[s].orientation = 1;
        AddTexts(data, s, s == 0 ? kTitleForm1 : kTitleForm2);
    }
    return data;
}

// Session, adapter and Open come from CatiaAdapterTest; this class adds access to the texts as
// they stand in the drawing.
class TitleTest : public CatiaAdapterTest {
protected:
    catia::View Background(int sheet)
    {
        const auto drawing = session.application->ActiveDocument().Value().AsDrawing();
        return drawing->Sheets().Item(sheet).Value().Views().Item(QStringLiteral("Background View")).Value();
    }
    // The text of that name in the Background View of the sheet.
    catia::TextData Text(int sheet, const QString& name)
    {
        for (const catia::TextData& text : Background(sheet).Data().Value().texts) {
            if (text.name == name)
                return text;
        }
        // A missing name fails the test without stopping it, and the caller compares against an
        // empty text. Names match by exact case, so "naim" and "NAIM" are different texts.
        ADD_FAILURE() << "no text " << name.toStdString();
        return {};
    }
    // Looks up the global on each call, so after a test replaces goAttDoc the next ad() is the new
    // record.
    IclsAttDoc& ad() { return *goAttDoc; }
    // TitleForCat of the active document in project sProj: what the editor
    // was told.
    QStringList TitleForCat(const char* sProj)
    {
        // The title is read through TitleReadingCalls, which takes the member function as a
        // pointer and returns the editor's calls as strings in order.
        return TitleReadingCalls(mavo, &clsMavo::TitleForCat, sProj, nullptr);
    }
};

TEST_F(TitleTest, WrittenRecordReadsBack)
{
    // A single sheet is its own case: PAGE stays empty while PAGS becomes 1, unlike the
    // three-sheet drawing in the next test.
    Open(session.Write("one.CATDrawing", Framed(1)));
    ad().aOboz("АБВГ.123456.001");
    // The two name parts end up in the one text NAIM, separated by a line feed.
    ad().aNaim1("Корпус");
    ad().aNaim2("верхний");
    ad().aDesi("Иванов");
    ad().aDesd("01.02.26");
    // The blanks around 12 are deliberate: they must survive both the writing and the reading.
    ad().aMass(" 12 ");
    ad().aLite("О1");
    ad().aLitePos("0");
    ad().aIzme("1");
    mavo.AttribsToTitleBlocks(ad(), QString());

    EXPECT_EQ(Text(1, "OBOZ").text, "АБВГ.123456.001");
    EXPECT_EQ(Text(1, "NAIM").text, "Корпус\nверхний") << "LF in the drawing";
    EXPECT_EQ(Text(1, "PAGE").text, "");
    EXPECT_EQ(Text(1, "PAGS").text, "1");
    EXPECT_EQ(Text(1, "L1").text, "О1");
    EXPECT_EQ(Text(1, "L1").runs, (QList<catia::RunData>{{5, 2, 1, 1}}));
    EXPECT_EQ(Text(1, "L2").text, "");
    EXPECT_EQ(Text(1, "IZME").text, "1");
    // Writing clears the modified mark that setting the designation left, so the record counts as
    // equal to the drawing.
    EXPECT_FALSE(ad().aObozIsModify());

    // A fresh record makes sure that the values below were read from the drawing and are not left
    // over from writing.
    goAttDoc = std::make_shared<clsAttDoc>();
    mavo.AttribsFromTitleBlock(ad(), nullptr);
    EXPECT_EQ(ad().aOboz(), "АБВГ.123456.001");
    EXPECT_EQ(ad().aNaim(), "Корпус\r\nверхний") << "CR-LF in the record";
    EXPECT_EQ(ad().aDesi(), "Иванов");
    EXPECT_EQ(ad().aDesd(), "01.02.26");
    EXPECT_EQ(ad().aMass(), " 12 ") << "a hand-entered mass stays";
    EXPECT_EQ(ad().aLite(), "О1");
    EXPECT_EQ(ad().aIzme(), "1");
    EXPECT_EQ(ad().aPage(), "");
}

TEST_F(TitleTest, SheetsAreNumberedAndTheChangeBlockFollowsTheChangeKind)
{
    struct Case {
        const char* izml;
        const char* onLaterSheets;
    };
    // The two kinds behave differently: "Зам." is repeated on the sheets after the first, "Все"
    // stays on sheet 1.
    for (const Case& c : {Case{"Зам.", "Зам."}, Case{"Все", ""}}) {
        SCOPED_TRACE(c.izml);
        // Each kind gets its own file, three-1 or three-2, chosen by whether the expected later
        // text is empty.
        Open(session.Write(QStringLiteral("three-%1.CATDrawing").arg(c.onLaterSheets[0] ? 1 : 2), Framed(3)));
        // The second round starts with the record read back in the first, so the fields that
        // matter are set again and the others carry over.
        ad().aOboz("АБВГ.1");
        ad().aIzml(QString::fromUtf8(c.izml));
        ad().aInpo("123");
        mavo.AttribsToTitleBlocks(ad(), QString());
        // With more than one sheet the first is numbered too.
        EXPECT_EQ(Text(1, "PAGE").text, "1");
        EXPECT_EQ(Text(2, "PAGE").text, "2");
        EXPECT_EQ(Text(3, "PAGE").text, "3");
        EXPECT_EQ(Text(1, "PAGS").text, "3");
        EXPECT_EQ(Text(1, "IZML").text, QString::fromUtf8(c.izml));
        EXPECT_EQ(Text(2, "IZML").text, QString::fromUtf8(c.onLaterSheets));
        EXPECT_EQ(Text(3, "IZML").text, QString::fromUtf8(c.onLaterSheets));
        EXPECT_EQ(Text(3, "INPO").text, "123") << "the margin block on every sheet";
        EXPECT_EQ(Text(3, "OBOZ").text, "АБВГ.1");

        goAttDoc = std::make_shared<clsAttDoc>();
        mavo.AttribsFromTitleBlock(ad(), nullptr);
        EXPECT_EQ(ad().aOboz(), "АБВГ.1");
        // For "Все" the later sheets are empty, so a reading from any of them would lose the
        // value.
        EXPECT_EQ(ad().aIzml(), QString::fromUtf8(c.izml)) << "sheet 1 is read";
        EXPECT_EQ(ad().aInpo(), "123");
        EXPECT_EQ(ad().aPage(), "1");
        EXPECT_EQ(ad().aPags(), "3");
        // Numbers read from the drawing are not edits, so the page must not be marked as modified.
        EXPECT_FALSE(ad().aPageIsModify());
    }
}

TEST_F(TitleTest, LowerCaseNamesAreReadButNeverWrittenAndATurnedDesignationIsNotRead)
{
    DocumentData data = Framed(1);
    // The lower-case text is appended after the thirty of the form, so it is the last one in the
    // view and is reached by last() below.
    AddTexts(data, 0, {"naim"});
    data.drawing.sheets[0].views[1].texts[19].text = "АБВГ.2"; // OBOZ
    // The text itself is valid; the angle alone keeps it from being taken as the designation.
    data.drawing.sheets[0].views[1].texts[19].angle = 90;
    data.drawing.sheets[0].views[1].texts.last().text = "Крышка";
    Open(session.Write("lower.CATDrawing", data));
    mavo.AttribsFromTitleBlock(ad(), nullptr);
    EXPECT_EQ(ad().aOboz(), "") << "at 90° the designation is not read";
    EXPECT_EQ(ad().aNaim1() + ad().aNaim2(), "") << "an empty designation empties the name";

    // The name is set again because the reading left it empty; the writing must then pick the
    // upper-case text and leave "naim" with its old content.
    ad().aNaim1("Новое");
    mavo.AttribsToTitleBlocks(ad(), QString(), true);
    EXPECT_EQ(Text(1, "naim").text, "Крышка");
    EXPECT_EQ(Text(1, "NAIM").text, "Новое");
}

TEST_F(TitleTest, TheLogoIsReplacedAtItsPlaceOrRemoved)
{
    Open(session.Write("logo.CATDrawing", Framed(1)));
    // The logo is written twice on purpose: a second picture would show that the first was not
    // removed.
    mavo.AttribsToTitleBlocks(ad(), kData + "/logo.png");
    mavo.AttribsToTitleBlocks(ad(), kData + "/logo.png");
    const auto pictures = Background(1).Data().Value().pictures;
    ASSERT_EQ(pictures.size(), 1) << "the old logo is replaced";
    EXPECT_EQ(pictures[0].name, "LOGO");
    // The left edge is at 365.25 on the 420 wide sheet. With a width of 49.5 the right edge is at
    // 414.75, as far from the paper's edge as the bottom is, 5.25.
    EXPECT_EQ(pictures[0].at, (catia::Point{420 - 54.75, 5.25}));
    EXPECT_EQ(pictures[0].width, 49.5);
    EXPECT_EQ(pictures[0].height, 14.5);

    desktop::MsgBoxRecorder boxes;
    // A missing file gives the warning and still takes away the logo that was there.
    mavo.AttribsToTitleBlocks(ad(), session.Path("missing.png"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Файл логотипа не найден");
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    EXPECT_TRUE(Background(1).Data().Value().pictures.isEmpty());

    // The logo is put back first, so that the empty path in the next call has something to remove.
    mavo.AttribsToTitleBlocks(ad(), kData + "/logo.png");
    mavo.AttribsToTitleBlocks(ad(), QString());
    EXPECT_TRUE(Background(1).Data().Value().pictures.isEmpty()) << "an empty path only removes";
}

TEST_F(TitleTest, TheFormIsKnownByTheTextNames)
{
    DocumentData data = Framed(3);
    // Sheet 2 keeps just three names of its form and must still be recognised.
    data.drawing.sheets[1].views[1].texts.clear();
    AddTexts(data, 1, {"OBOZ", "PAGE", "IZME"});
    // Sheet 3 has no texts, so neither its size nor its orientation may make it count as a title
    // block.
    data.drawing.sheets[2].views[1].texts.clear();
    data.drawing.sheets[2].paperSize = catia::kPaperA4;
    data.drawing.sheets[2].orientation = 0;
    struct Case {
        int sheet;
        bool exists;
        const char* name;
    };
    // These sheet numbers count from 1, so the changed entries sheets[1] and sheets[2] above are
    // cases 2 and 3. The digit ending the name tells the first form from the following one.
    const Case cases[] = {{1, true, "ESKD_A3h1"}, {2, true, "ESKD_A3h2"}, {3, false, ""}};
    Open(session.Write("forms.CATDrawing", data));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        const auto drawing = session.application->ActiveDocument().Value().AsDrawing();
        // TitleBlockIsExist takes no sheet number and looks at the active sheet, so each case
        // activates its own.
        ASSERT_TRUE(drawing->Sheets().Item(c.sheet).Value().Activate());
        // The seed "old" shows that the name is emptied where no title block is found.
        QString name = "old", size, orientation;
        qint32 count = 0;
        EXPECT_EQ(mavo.TitleBlockIsExist(name, size, orientation, count), c.exists);
        EXPECT_EQ(name, c.name);
        // The count covers all sheets of the drawing, also when the active one has no title block.
        EXPECT_EQ(count, 3);
    }
}

TEST_F(TitleTest, TitleForCatReadsTheTitleBlockOrOnlyTheProjectOfAPart)
{
    DocumentData data = Framed(1);
    // The blank at the end must be gone from the designation that is read.
    data.drawing.sheets[0].views[1].texts[19].text = "АБВГ.3 "; // OBOZ
    Open(session.Write("titled.CATDrawing", data));
    // TitleForCat also sets the globals gsTitBlkName and gsDocFileName, and the file name goes
    // there without its folder.
    const QStringList calls = TitleForCat("ПР1");
    EXPECT_EQ(ad().aOboz(), "АБВГ.3");
    EXPECT_EQ(ad().aFile(), "titled.CATDrawing");
    EXPECT_EQ(gsTitBlkName, "ESKD_A3h1");
    EXPECT_EQ(gsDocFileName, "titled.CATDrawing");
    EXPECT_EQ(calls,
              (QStringList{"Caption Маво 1.01 CATIA V5 - [titled.CATDrawing]", "MassForeColor 0"}));

    // A new record, so that the empty file name checked below cannot be hidden by the drawing's
    // values.
    goAttDoc = std::make_shared<clsAttDoc>();
    Open(session.Write("m/p.CATPart", catia::PartOf(1e-6, std::nullopt)));
    const QStringList partCalls = TitleForCat("ПР2");
    // For a part just the project is taken over: the file name stays empty and the editor gets no
    // call at all.
    EXPECT_EQ(ad().aProj(), "ПР2");
    EXPECT_EQ(ad().aFile(), "");
    EXPECT_TRUE(partCalls.isEmpty());
}

TEST_F(TitleTest, TitleForCatOnADrawingWithoutTitleBlockOrModelLoadsNothing)
{
    Open(session.Write("bare.CATDrawing", catia::DrawingOf(1)));
    // The value "before" shows that TitleForCat itself empties the global when it finds no title
    // block.
    gsTitBlkName = QStringLiteral("before");
    desktop::MsgBoxRecorder boxes;
    const QStringList calls = TitleForCat("ПР1");
    EXPECT_EQ(gsTitBlkName, "") << "no title block";
    EXPECT_EQ(ad().aFileAI(), "");
    // Only the caption is set. The call for the mass colour, seen where a title block or a stored
    // record is read, is absent.
    EXPECT_EQ(calls, (QStringList{"Caption Маво 1.01 CATIA V5 - [bare.CATDrawing]"}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TitleTest, TitleForCatLoadsTheStoredRecordOfTheModelOfADrawingWithoutTitleBlock)
{
    // The database's folder has a platform root of its own; the session's
    // stays in force.
    const QByteArray sessionRoot = qgetenv("MAVO_PLATFORM_ROOT");
    // Creating the database changes MAVO_PLATFORM_ROOT, so the value is saved before this line and
    // put back after it.
    quorvanet_test::TestDb db;
    qputenv("MAVO_PLATFORM_ROOT", sessionRoot);
    // The row of this project and model, beside one of another project and
    // one of another model of the same project.
    db.Exec("INSERT INTO DOCUS (PROJ, FILEAI, OBOZ, NAIM, DESI) VALUES "
            "('ПР1', 'АБВГ.5 Ось.CATPart', 'АБВГ.5', 'Ось', 'Сидоров'), "
            "('ПР2', 'АБВГ.5 Ось.CATPart', 'АБВГ.5', 'Ось другого проекта', 'Петров'), "
            "('ПР1', 'АБВГ.6 Втулка.CATPart', 'АБВГ.6', 'Втулка', 'Иванов');");
    // The global is set once the rows are in place, because TitleForCat looks the record up
    // through it.
    goQuorvanet = std::shared_ptr<clsQuorvanet>(db.NewQuorvanet());

    // No title block texts are added, so the record cannot come from the drawing; the linked
    // model's file name and the project are the key to the row.
    DocumentData data = catia::DrawingOf(1);
    AddFrontView(data, QStringLiteral("m/АБВГ.5 Ось.CATPart")); // not loaded: the stub gives the name
    Open(session.Write("bare.CATDrawing", data));
    gsTitBlkName = QStringLiteral("before");
    desktop::MsgBoxRecorder boxes;
    const QStringList calls = TitleForCat("ПР1");
    // The global is released while db still exists, so no later test finds a connection to a
    // database that has gone.
    goQuorvanet.reset();

    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Boxes().empty() ? QString() : boxes.Boxes()[0].prompt);
    // The name is neither the old "before" nor empty, so a stored record is told apart from a
    // drawing that has nothing.
    EXPECT_EQ(gsTitBlkName, "ESKD");
    EXPECT_EQ(ad().aFileAI(), "АБВГ.5 Ось.CATPart");
    EXPECT_EQ(ad().aProj(), "ПР1");
    EXPECT_EQ(ad().aOboz(), "АБВГ.5");
    EXPECT_EQ(ad().aNaimDB(), "Ось");
    // Each of the three rows has a different designer, so this value alone shows that both the
    // project and the model were matched.
    EXPECT_EQ(ad().aDesi(), "Сидоров");
    EXPECT_TRUE(ad().aDesiIsModify()) << "what came from the database differs from the drawing";
    EXPECT_EQ(calls,
              (QStringList{"Caption Маво 1.01 CATIA V5 - [bare.CATDrawing]", "MassForeColor 0"}));
}

TEST_F(TitleTest, TitleForCatFillsAnEmptyDesignationFromTheModel)
{
    // Settings in globals steer where the designation and name come from, so the test sets them
    // itself and does not rely on what another test left.
    gsObozNaimFrom = QStringLiteral("0");
    session.Write("m/АБВГ.4 Вал.CATPart", catia::PartOf(2e-6, catia::MaterialData{"Сталь 45", 7850}));
    DocumentData data = Framed(1);
    AddFrontView(data, QStringLiteral("m/АБВГ.4 Вал.CATPart"));
    // The part is opened first so that it is loaded, and the drawing last so that it is the active
    // document when the title is read.
    Open(session.Path("m/АБВГ.4 Вал.CATPart"));
    Open(session.Write("shaft.CATDrawing", data));
    gbDrawDocPart = true;
    TitleForCat("ПР1");
    // The designation and the name are the two halves of the model's file name: "АБВГ.4 Вал" is
    // split at the blank.
    EXPECT_EQ(ad().aOboz(), "АБВГ.4");
    EXPECT_EQ(ad().aNaim1(), "Вал") << "the emptied name counts as empty";
    EXPECT_EQ(ad().aPartMate(), "Сталь 45");
    // The density 7850 becomes 7.85 and is stored as text with a decimal comma.
    EXPECT_EQ(ad().aPartDens(), "7,85");
}

// Technical requirements: the list goes into sheet 1 as one or two blocks.
// Block 1's base height: above the graphs over the title block (their top at
// 74 mm), with a gap.
constexpr double kTT1Base = 77;

// Reuses the framed drawings and the text lookup of TitleTest. Insert takes shifts from each
// block's base place, and rows1 is the number of points that go into block 1.
class TTTest : public TitleTest {
protected:
    // The list is taken by value because TT_Insert may rewrite its points; the caller's list stays
    // as it was.
    bool Insert(QStringList items, qint32 rows1, const char* view, double dx1 = 0, double dy1 = 0, double dx2 = 0,
                double dy2 = 0)
    {
        return mavo.TT_Insert(items, rows1, dx1, dy1, dx2, dy2, false, nullptr, QString::fromLatin1(view));
    }
    // Names of the TT texts per view of sheet 1.
    QStringList Where()
    {
        QStringList where;
        const auto sheet = session.application->ActiveDocument().Value().AsDrawing()->Sheets().Item(1).Value();
        // The Main View is listed first, which fixes the order of the expected strings.
        for (const char* view : {"Main View", "Background View"}) {
            for (const catia::TextData& text : sheet.Views().Item(view).Value().Data().Value().texts) {
                // The prefix leaves out the title block texts, which share the Background View
                // with the blocks.
                if (text.name.startsWith("HOLMAR"))
                    where << QString::fromLatin1(view) + ": " + text.name;
            }
        }
        return where;
    }
};

TEST_F(TTTest, InsertIntoEitherViewAndSwitchBetweenThem)
{
    Open(session.Write("tt.CATDrawing", Framed(1)));
    const QStringList items{"Первый пункт.", "Второй пункт.", "Третий пункт."};
    // Two of the three points go into block 1, so the third makes a block 2.
    EXPECT_TRUE(Insert(items, 2, "Background View"));
    EXPECT_EQ(Where(), (QStringList{"Background View: HOLMAR_TT1", "Background View: HOLMAR_TT2"}));
    // The id is kept to tell a text that is reused from one deleted and created again with the
    // same name.
    const qint64 reused = Text(1, "HOLMAR_TT1").id;
    const catia::TextData tt1 = Text(1, "HOLMAR_TT1");
    EXPECT_EQ(tt1.anchor, 3);
    EXPECT_EQ(tt1.display, 0);
    EXPECT_EQ(tt1.propertiesDisplay, 0);
    // The block starts at 420 - 193 = 227, and with its width of 185 it ends at 412, inside the
    // right frame line.
    EXPECT_EQ(tt1.at, (catia::Point{420 - 193, kTT1Base}));
    EXPECT_EQ(tt1.wrappingWidth, 185) << "a point without line breaks stays in the block's width";
    EXPECT_TRUE(tt1.text.contains('\n'));

    EXPECT_TRUE(Insert(items, 2, "Background View"));
    EXPECT_EQ(Text(1, "HOLMAR_TT1").id, reused) << "the text in the target view is reused";

    // Changing the view must also remove the blocks from the old one, otherwise Where would list
    // four texts.
    EXPECT_TRUE(Insert(items, 2, "Main View"));
    EXPECT_EQ(Where(), (QStringList{"Main View: HOLMAR_TT1", "Main View: HOLMAR_TT2"}));

    // Everything fits into block 1: block 2 goes.
    EXPECT_TRUE(Insert(items, 0 + 3, "Main View"));
    EXPECT_EQ(Where(), (QStringList{"Main View: HOLMAR_TT1"}));

    QStringList read;
    // The seeds of -1 make it visible which values TT_Read has written.
    qint32 rows1 = -1, rows2 = -1;
    double dx1 = -1, dy1 = -1, dx2 = -1, dy2 = -1;
    EXPECT_TRUE(mavo.TT_Read(read, false, rows1, rows2, dx1, dy1, dx2, dy2, nullptr));
    EXPECT_EQ(read, items);
    EXPECT_EQ(rows1, 3);
    EXPECT_EQ(rows2, -1) << "a missing block leaves the caller's value";
    EXPECT_EQ(dx2, -1);

    // A list with a single empty string counts as empty. The blocks in the drawing then stay, even
    // though the other view was asked for.
    QStringList empty{QString()};
    EXPECT_FALSE(Insert(empty, 2, "Background View")) << "an empty list writes nothing";
    EXPECT_EQ(Where(), (QStringList{"Main View: HOLMAR_TT1"}));
}

TEST_F(TTTest, ReadTakesEachBlockOnlyOnItsSideAndTheMainViewFirst)
{
    // The paper width of the framed A3 sheet, from which the places of both blocks are measured.
    const double W = 420;
    struct Put {
        int view; // 0 the Main View, 1 the Background View
        const char* name;
        double x, y;
        const char* text;
    };
    struct Case {
        const char* what;
        QList<Put> texts;
        QStringList items;
        double dx1, dy1, dx2, dy2; // -1: left as the caller had it
    };
    // In the first case block 1 at 232 and 82 lies 5 and 5 from its base of 227 and 77. In the
    // second, 226 is left of that base, so the Background View's block is read instead. Block 2 at
    // height 12 reads as 2, from a base of 10. The leading numbers are stripped from the points.
    const Case cases[] = {
        {"the Main View wins; block 2 right of block 1's base line is passed over",
         {{0, "HOLMAR_TT1", W - 193 + 5, kTT1Base + 5, "   1. Гл1\n   2. Гл2"},
          {1, "HOLMAR_TT1", W - 193, kTT1Base, "   1. Фон1\n   2. Фон2"},
          {1, "HOLMAR_TT2", W - 193, 10, "   3. Не2"}},
         {"Гл1", "Гл2"}, 5, 5, -1, -1},
        {"block 1 left of its base line is passed over; block 2 left of its base reads at 0",
         {{0, "HOLMAR_TT1", W - 194, kTT1Base, "   1. Гл1\n   2. Гл2"},
          {1, "HOLMAR_TT1", W - 193, kTT1Base, "   1. Фон1\n   2. Фон2"},
          {1, "HOLMAR_TT2", W - 380, 12, "   3. Два1\n   4. Два2"}},
         {"Фон1", "Фон2", "Два1", "Два2"}, 0, 0, 0, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentData data = Framed(1);
        for (const Put& put : c.texts) {
            catia::TextData text;
            text.id = data.drawing.NewId();
            text.name = QString::fromLatin1(put.name);
            text.at = {put.x, put.y};
            text.text = QString::fromUtf8(put.text);
            data.drawing.sheets[0].views[put.view].texts.append(text);
        }
        Open(session.Write(QStringLiteral("read%1.CATDrawing").arg(++n), data));
        QStringList read;
        qint32 rows1 = -1, rows2 = -1;
        double dx1 = -1, dy1 = -1, dx2 = -1, dy2 = -1;
        desktop::MsgBoxRecorder boxes;
        EXPECT_TRUE(mavo.TT_Read(read, false, rows1, rows2, dx1, dy1, dx2, dy2, nullptr));
        EXPECT_EQ(read, c.items);
        EXPECT_DOUBLE_EQ(dx1, c.dx1);
        EXPECT_DOUBLE_EQ(dy1, c.dy1);
        EXPECT_DOUBLE_EQ(dx2, c.dx2);
        EXPECT_DOUBLE_EQ(dy2, c.dy2);
        EXPECT_EQ(rows1, 2);
        // An expected dx2 of -1 marks a block 2 that was passed over, so its row count must be
        // untouched as well.
        EXPECT_EQ(rows2, c.dx2 < 0 ? -1 : 2);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST_F(TTTest, OffsetsRoundTripAtTheSheetScaleAndNeverReadNegative)
{
    DocumentData data = Framed(1);
    // Any scale other than 1 shows whether positions in the Main View are converted in both
    // directions.
    data.drawing.sheets[0].scale = 2;
    Open(session.Write("scaled.CATDrawing", data));
    const QStringList items{"Первый пункт.", "Второй пункт."};
    EXPECT_TRUE(Insert(items, 1, "Main View", 10, 20, 30, 4));
    const auto main = session.application->ActiveDocument().Value().AsDrawing()->Sheets().Item(1).Value()
                          .Views().Item("Main View").Value().Data().Value();
    // Fatal, because the next line indexes the first text.
    ASSERT_EQ(main.texts.size(), 2);
    // Paper positions are divided by the sheet scale: (227 + 10) / 2 = 118.5 and (77 + 20) / 2 =
    // 48.5.
    EXPECT_EQ(main.texts[0].at, (catia::Point{(420 - 193 + 10) / 2.0, (kTT1Base + 20) / 2.0}));

    QStringList read;
    qint32 rows1 = 0, rows2 = 0;
    double dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
    // Reading has to multiply by the same scale, otherwise the shifts would not return as 10 and
    // 20.
    EXPECT_TRUE(mavo.TT_Read(read, false, rows1, rows2, dx1, dy1, dx2, dy2, nullptr));
    EXPECT_DOUBLE_EQ(dx1, 10);
    EXPECT_DOUBLE_EQ(dy1, 20);
    EXPECT_DOUBLE_EQ(dx2, 30);
    EXPECT_DOUBLE_EQ(dy2, 4);

    // Negative shifts are accepted when inserting, but reading limits them to 0. The variables
    // still hold 30 and 4 from before, so a 0 was really written.
    EXPECT_TRUE(Insert(items, 1, "Main View", 0, 0, -5, -3));
    EXPECT_TRUE(mavo.TT_Read(read, false, rows1, rows2, dx1, dy1, dx2, dy2, nullptr));
    EXPECT_EQ(dx2, 0) << "block 2 at W - 380 reads back at offset 0";
    EXPECT_EQ(dy2, 0);
}

TEST_F(TTTest, BlockOneStaysInsideTheFrameAboveTheTitleBlockOnEveryFormat)
{
    struct Case {
        const char* what;
        int paper, orientation;
        double dx1; // the editor's first-insertion shift
        double x, width;
    };
    // On A4 the usual start 210 - 193 = 17 would lie in the binding margin, so the block begins at
    // 22 and narrows to 203 - 22 = 181. A shift of 20 gives 37 and a width of 166. The wider
    // sheets keep the full 185.
    const Case cases[] = {
        {"A4: off the binding margin, narrower", catia::kPaperA4, 0, 0, 22, 181},
        {"A4 with a shift", catia::kPaperA4, 0, 20, 210 - 193 + 20, 210 - 7 - (210 - 193 + 20)},
        {"A3 portrait", catia::kPaperA3, 0, 0, 297 - 193, 185},
        {"A3 landscape", catia::kPaperA3, 1, 0, 420 - 193, 185},
        {"A1 landscape", catia::kPaperA1, 1, 0, 841 - 193, 185},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentData data = Framed(1);
        // Replaces the A3 landscape set by Framed; the title block texts stay the same in every
        // case.
        data.drawing.sheets[0].paperSize = c.paper;
        data.drawing.sheets[0].orientation = c.orientation;
        Open(session.Write(QStringLiteral("place%1.CATDrawing").arg(++n), data));
        QStringList items{"Неуказанные предельные отклонения размеров: валов h14, отверстий H14, остальных ±IT14/2.",
                          "Острые кромки притупить.", "Покрытие Ц9.хр."};
        // Five rows for three points put the whole list into block 1, so no block 2 comes into
        // play.
        ASSERT_TRUE(Insert(items, 5, "Background View", c.dx1));
        const catia::TextData tt1 = Text(1, "HOLMAR_TT1");
        EXPECT_DOUBLE_EQ(tt1.at.x, c.x);
        EXPECT_DOUBLE_EQ(tt1.at.y, kTT1Base);
        EXPECT_DOUBLE_EQ(tt1.wrappingWidth, c.width);
        EXPECT_GE(tt1.at.x, 20 + 2) << "off the frame line";
        // The right limit is the paper width less 7, and the small tolerance allows for rounding
        // in the sum.
        EXPECT_LE(tt1.at.x + tt1.wrappingWidth, data.drawing.sheets[0].PaperWidth() - 5 - 2 + 1e-9);

        // Read back, the shift stays where it was put.
        QStringList read;
        qint32 rows1 = 0, rows2 = 0;
        double dx1 = -1, dy1 = -1, dx2 = 0, dy2 = 0;
        ASSERT_TRUE(mavo.TT_Read(read, false, rows1, rows2, dx1, dy1, dx2, dy2, nullptr));
        ASSERT_TRUE(Insert(items, 5, "Background View", dx1, dy1));
        // On plain A4 the block was moved from 17 to 22, so the shift that was read must lead back
        // to 22 and not push the block further.
        EXPECT_EQ(Text(1, "HOLMAR_TT1").at, tt1.at);
    }
}

TEST_F(TTTest, StarredDimensionsAreCountedUnlessFilteredAndSheetSizeIsKnown)
{
    DocumentData data = Framed(1);
    catia::ViewData& view = AddFrontView(data);
    // The first number is the filter flag and the text is what follows the value. Were the
    // filtered "*" counted, level one would have two dimensions and its point would keep the
    // plural.
    const struct {
        int filter;
        const char* after;
    } dims[] = {{0, "*"}, {0, "**A"}, {0, "*****"}, {0, ""}, {1, "*"}};
    for (const auto& d : dims)
        view.dimensions.append({data.drawing.NewId(), "Dimension", d.filter, {0, 0}, {10, 0}, 10, {{"", d.after}}});
    Open(session.Write("dims.CATDrawing", data));
    // One examined dimension carries one star and one two: each starred
    // point stands for a single dimension (the filtered one is not counted,
    // five stars count for no level).
    desktop::MsgBoxRecorder boxes;
    QStringList items{"*Размеры для справок.", "**Размеры монтажные.", "Обычный пункт."};
    // Called directly and not through Insert, whose copy of the list would hide the changed
    // wording.
    EXPECT_TRUE(mavo.TT_Insert(items, 5, 0, 0, 0, 0, false, nullptr, "Background View"));
    // One dimension per level turns "Размеры" into "Размер"; the rest of the point and the one
    // without stars stay.
    EXPECT_EQ(items, (QStringList{"*Размер для справок.", "**Размер монтажные.", "Обычный пункт."}));
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Boxes().empty() ? QString() : boxes.Boxes()[0].prompt);
    EXPECT_FALSE(mavo.TT_IsFirstSheetSizeA4(nullptr));
    // The plain fixture drawing has A4 sheets, unlike the framed A3 above, and needs no title
    // block for this answer.
    Open(session.Write("a4.CATDrawing", catia::DrawingOf(1)));
    EXPECT_TRUE(mavo.TT_IsFirstSheetSizeA4(nullptr));
    // With a part active there is no sheet to measure, and the answer is false.
    Open(session.Write("m/p.CATPart", catia::PartOf(1e-6, std::nullopt)));
    EXPECT_FALSE(mavo.TT_IsFirstSheetSizeA4(nullptr));
}

} // namespace
