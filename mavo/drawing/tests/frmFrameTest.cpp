// The frame tool's commands on drawings of a CATIA stand-in session, through
// the real adapter and a small template drawing in the program folder.
#include "mavo/drawing/frmFrame.h"

#include "mavo/cad/catia/clsMavo.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "mavo/drawing/tests/FrameChoice.h"
#include "platform/catia/tests/CatiaTestSession.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/tests/ComboItems.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "quorvanet/clsAttDoc.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace {

// Codes of a first-sheet and of a following-sheet title block.
const QStringList kForm1{"OBOZ", "NAIM", "DESI", "PAGE", "PAGS"};
const QStringList kForm2{"OBOZ", "IZME", "PAGE"};

// A template drawing: per name a sheet of its paper with a border and the
// texts of its form in the Main View.
catia::DocumentData Templates()
{
    catia::DocumentData data;
    data.kind = catia::Kind::Drawing;
    const struct {
        const char* name;
        int paper, orientation;
        double width, height; // mm
    } sheets[] = {{"ESKD_A3h1", catia::kPaperA3, 1, 420, 297},
                  {"ESKD_A3h2", catia::kPaperA3, 1, 420, 297},
                  {"ESKD_A2v1", catia::kPaperA2, 0, 420, 594},
                  {"ESKD_A4v1", catia::kPaperA4, 0, 210, 297}};
    for (const auto& s : sheets) {
        catia::DrawingData& drawing = data.drawing;
        catia::SheetData sheet = drawing.NewSheet(QString::fromLatin1(s.name), s.paper, s.orientation);
        catia::ViewData& main = sheet.views[0];
        const catia::Point corners[] = {{20, 5}, {s.width - 5, 5}, {s.width - 5, s.height - 5}, {20, s.height - 5}};
        for (int i = 0; i < 4; ++i)
            main.lines.append({drawing.NewId(), QStringLiteral("Line.%1").arg(i + 1), corners[i], corners[(i + 1) % 4], 0.7});
        for (const QString& code : QString::fromLatin1(s.name).endsWith('1') ? kForm1 : kForm2) {
            catia::TextData text;
            text.id = drawing.NewId();
            text.name = code;
            text.at = {s.width - 100, 10.0 + main.texts.size() * 5};
            main.texts.append(text);
        }
        drawing.sheets.append(sheet);
    }
    data.drawing.activeSheet = data.drawing.sheets[0].id;
    return data;
}

class FrameTool : public FormsTest {
protected:
    void SetUp() override
    {
        savedAppPath = gsAppPath;
        goAttDoc = std::make_shared<clsAttDoc>();
        for (int row = 0; row < kAttrToModelRows; ++row)
            gtArrAttrToModel(kAttrToModelFlag, row) = QStringLiteral("1");
        gbCatiaMode = true;
        gsTitBlkName.clear();
        goMavo = std::make_unique<clsMavo>();
        ASSERT_TRUE(goMavo->IsCAOpen());
        gsAppPath = session.Path("prog");
        session.Write("prog/PAMKA.CATDrawing", Templates());
    }
    void TearDown() override
    {
        if (frm)
            frm->Unload();
        goMavo.reset();
        goAttDoc.reset();
        gbCatiaMode = false;
        gsAppPath = savedAppPath;
        FormsTest::TearDown();
    }

    void Open()
    {
        frm = &frmFrame::Default();
        frm->Show();
    }

    // Two A3 landscape sheets, the first with a first-sheet frame, the
    // second (the active one) with a following-sheet frame, as the demo
    // drawing has them.
    void DemoDrawing(int sheets = 2)
    {
        const QString path = session.Write("Корпус.CATDrawing", catia::DrawingOf(sheets));
        ASSERT_TRUE(session.application->Documents().Value().Open(path).Ok());
        const QString templ = session.Path("prog/PAMKA.CATDrawing");
        for (int s = 1; s <= sheets; ++s)
            goMavo->TitleBlockInsert(*goAttDoc, templ, s == 1 ? "ESKD_A3h1" : "ESKD_A3h2", s + 2, false, QString(),
                                     nullptr);
    }

    catia::DrawingDocument Active() { return *session.application->ActiveDocument().Value().AsDrawing(); }
    int SheetCount() { return Active().Sheets().Count().ValueOr(-1); }
    catia::Sheet Sheet(int n) { return Active().Sheets().Item(n).Value(); }
    catia::ViewData Background(int n)
    {
        return Active().Sheets().Item(n).Value().Views().Item("Background View").Value().Data().Value();
    }
    QString TextOf(int sheet, const QString& name)
    {
        for (const catia::TextData& text : Background(sheet).texts) {
            if (text.name == name)
                return text.text;
        }
        return QStringLiteral("<none>");
    }

    catia::TestSession session;
    QString savedAppPath;
    QPointer<frmFrame> frm;
};

TEST_F(FrameTool, ActivationShowsTheCurrentSheetsFrameAndItsSheets)
{
    DemoDrawing();
    Open();
    EXPECT_EQ(frm->lblOrient->Caption(), "Альбом  A3");
    EXPECT_EQ(frm->lblTitle->Caption(), "Лист 2");
    EXPECT_EQ(frm->TitleBlockNameFromForm(), "ESKD_A3h2");
    EXPECT_EQ(gsTitBlkName, "A3h2") << "the shared name keeps the part after ESKD_";
    const QStringList sheets{"Текущий", "Первый", "Последний", "1", "2"};
    EXPECT_EQ(ComboItems(*frm->cboDel), sheets);
    EXPECT_EQ(ComboItems(*frm->cboInsert), sheets);
    EXPECT_EQ(ComboItems(*frm->cboAdd), sheets + QStringList{"3"});
    EXPECT_EQ(frm->cboDel->ListIndex(), 0);
    EXPECT_EQ(frm->cboAdd->ListIndex(), 2);
    EXPECT_FALSE(frm->cboAdd->isEnabled()) << "in CATIA a sheet is added after the last";
}

TEST_F(FrameTool, TheToolsMenuFollowsTheCatiaModeAndSwitchesToTheTitleBlockEditor)
{
    Open();
    EXPECT_EQ(frm->MenuItem("mnuMCAD")->Caption(), "&Маво");
    for (const char* item : {"mnuSpec", "mnuSyms", "mnuRen", "mnuFind"})
        EXPECT_FALSE(frm->MenuItem(item)->Enabled()) << item;
    EXPECT_FALSE(frm->MenuItem("mnuMisc")->Visible());
    EXPECT_TRUE(frm->cmdDel->Visible() && frm->cmdAdd->Visible());

    QPointer<forms::Form> editor = new forms::Form(QStringLiteral("frmTitle1"));
    editor->DeleteOnUnload(true);
    frmFrame::TitleEditor = [&] { return editor.data(); };
    frm->MenuItem("mnuTitle")->Trigger();
    frmFrame::TitleEditor = nullptr;
    EXPECT_TRUE(editor->isVisible());
    FlushDeletes();
    EXPECT_FALSE(frm) << "the frame tool is unloaded, and the program goes on";
    editor->Unload();
}

TEST_F(FrameTool, WithoutADrawingInsertOpensANewOneAndFramesItsSheet)
{
    desktop::MsgBoxRecorder boxes;
    Open();
    EXPECT_EQ(frm->TitleBlockNameFromForm(), "ESKD_A3h1");
    EXPECT_EQ(ComboItems(*frm->cboInsert), QStringList({"Текущий", "Первый", "Последний"}));
    EXPECT_EQ(ComboItems(*frm->cboAdd), QStringList({"Текущий", "Первый", "Последний", "1"}));
    frm->cmdDel_Click();
    EXPECT_EQ(session.application->Documents().Value().Count().ValueOr(-1), 0) << "Delete does nothing";

    frm->cmdInsert_Click();
    ASSERT_EQ(SheetCount(), 1);
    EXPECT_EQ(Sheet(1).PaperSize().ValueOr(0), catia::kPaperA3);
    EXPECT_EQ(Sheet(1).Orientation().ValueOr(-1), 1);
    EXPECT_EQ(Background(1).lines.size(), 4);
    EXPECT_EQ(frm->TitleBlockNameFromForm(), "ESKD_A3h1") << "the activation reads the new frame";
    EXPECT_EQ(ComboItems(*frm->cboDel).size(), 4);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
}

TEST_F(FrameTool, InsertReplacesTheFrameOfTheChosenSheetAndKeepsItsTexts)
{
    DemoDrawing();
    const catia::Texts texts = Active().Sheets().Item(1).Value().Views().Item("Background View").Value().Texts();
    for (int i = 1; i <= texts.Count().ValueOr(0); ++i) {
        if (texts.Item(i).Value().Name().ValueOr(QString()) == QLatin1String("OBOZ")) {
            ASSERT_TRUE(texts.Item(i).Value().Content(QStringLiteral("АБВГ.123456.001")).Ok());
        }
    }
    Open();
    ChooseFrame(*frm, "A2", "v", "1");
    frm->cboInsert->ListIndex(3); // sheet 1
    desktop::MsgBoxRecorder boxes;
    frm->cmdInsert_Click();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
    ASSERT_EQ(SheetCount(), 2);
    EXPECT_EQ(Sheet(1).PaperSize().ValueOr(0), catia::kPaperA2);
    EXPECT_EQ(Sheet(1).Orientation().ValueOr(-1), 0);
    EXPECT_EQ(Background(1).lines.size(), 4) << "the old frame is gone";
    EXPECT_EQ(TextOf(1, "OBOZ"), "АБВГ.123456.001");
    EXPECT_EQ(Sheet(2).PaperSize().ValueOr(0), catia::kPaperA3) << "the other sheet is untouched";
    EXPECT_EQ(frm->TitleBlockNameFromForm(), "ESKD_A2v1");
}

// The close box or the end of the desktop session while Insert or Add
// writes: the writing goes on to its end, then the window closes.
TEST_F(FrameTool, AClosingAskedWhileTheFrameIsWrittenWaitsForTheWriting)
{
    for (const bool add : {false, true}) {
        SCOPED_TRACE(add ? "Add" : "Insert");
        DemoDrawing();
        Open();
        ChooseFrame(*frm, "A2", "v", "1");
        frm->cboInsert->ListIndex(3);
        frm->cboAdd->ListIndex(3);
        desktop::MsgBoxRecorder boxes;
        QPointer<frmFrame> tool(frm);
        // Runs inside the first event pump of the command, as a person's
        // click on the close box would.
        QTimer::singleShot(0, frm, [tool] {
            if (tool)
                tool->Unload(forms::vbAppTaskManager);
        });
        add ? frm->cmdAdd_Click() : frm->cmdInsert_Click();
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
        ASSERT_TRUE(tool) << "open until the writing is over";
        EXPECT_EQ(Sheet(1).PaperSize().ValueOr(0), add ? catia::kPaperA3 : catia::kPaperA2);
        EXPECT_EQ(SheetCount(), add ? 3 : 2);
        QCoreApplication::processEvents();
        FlushDeletes();
        EXPECT_FALSE(tool) << "closed afterwards";
        frm = nullptr;
        ASSERT_TRUE(session.application->ActiveDocument().Value().Close().Ok());
    }
}

// What the stand-in's own command tells of a sheet of a drawing file.
QString Inspect(const QString& file, int sheet)
{
    QProcess catia;
    catia.start(QStringLiteral(MAVO_PROGRAM_DIR "/catia"),
                {"inspect", file, "--sheet", QString::number(sheet), "--view", "Background View"});
    catia.waitForFinished();
    return QString::fromUtf8(catia.readAllStandardOutput() + catia.readAllStandardError());
}

TEST_F(FrameTool, InsertOnTheDemoDrawingPutsTheGeneratedFrameOnTheChosenSheet)
{
    const QString name = QStringLiteral("АБВГ.123456.001 Корпус.CATDrawing");
    const QString path = session.Path(name);
    ASSERT_TRUE(QFile::copy(QStringLiteral(MAVO_PROGRAM_DIR "/demo/") + name, path));
    ASSERT_TRUE(session.application->Documents().Value().Open(path).Ok());
    gsAppPath = QStringLiteral(MAVO_PROGRAM_DIR);
    const QString before = Inspect(path, 2);
    ASSERT_TRUE(before.contains("\tA3\tlandscape\t")) << before.toStdString();
    Open();
    ChooseFrame(*frm, "A4x3", "v", "2");
    frm->cboInsert->ListIndex(4); // sheet 2
    desktop::MsgBoxRecorder boxes;
    frm->cmdInsert_Click();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
    ASSERT_TRUE(Active().Save().Ok());
    const QString after = Inspect(path, 2);
    // A multiple gets its own paper, so the whole frame is printed.
    EXPECT_TRUE(after.contains("\tuser\tportrait\t297\t630\t")) << after.toStdString();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.contains("\tOBOZ\t"));
    EXPECT_FALSE(after.contains("\tNAIM\t")) << "a following-sheet frame";
    EXPECT_EQ(frm->TitleBlockNameFromForm(), "ESKD_A4x3v2") << "read back as itself";
    EXPECT_TRUE(Inspect(path, 1).contains("\tA3\tlandscape\t")) << "sheet 1 keeps its frame";
}

TEST_F(FrameTool, AddAppendsAFramedSheetAfterTheLast)
{
    DemoDrawing();
    Open();
    ChooseFrame(*frm, "A4", "v", "1");
    frm->cboAdd->ListIndex(3); // "1": the adapter still appends
    frm->cmdAdd_Click();
    ASSERT_EQ(SheetCount(), 3);
    EXPECT_EQ(Sheet(3).PaperSize().ValueOr(0), catia::kPaperA4);
    EXPECT_EQ(Background(3).lines.size(), 4);
    EXPECT_EQ(Sheet(1).PaperSize().ValueOr(0), catia::kPaperA3) << "no sheet is replaced by an add";
    EXPECT_EQ(TextOf(3, "PAGE"), "3");
    EXPECT_EQ(TextOf(1, "PAGS"), "3");
    EXPECT_EQ(ComboItems(*frm->cboDel).size(), 6) << "the selectors hold the new sheet";
}

TEST_F(FrameTool, DeleteAsksThenRemovesTheChosenSheetAndRenumbers)
{
    DemoDrawing(3);
    const QString third = Sheet(3).Name().ValueOr(QString());
    Open();
    frm->cboDel->ListIndex(4); // sheet 2
    {
        desktop::MsgBoxRecorder boxes({desktop::vbNo});
        frm->cmdDel_Click();
        ASSERT_EQ(boxes.Prompts(), QStringList{"Вы действительно хотите удалить выбранный лист?"});
        EXPECT_EQ(boxes.Boxes()[0].title, desktop::AppTitle()) << "the question names no title";
        EXPECT_EQ(SheetCount(), 3);
    }
    desktop::MsgBoxRecorder boxes({desktop::vbYes});
    frm->cboDel->ListIndex(4);
    frm->cmdDel_Click();
    ASSERT_EQ(SheetCount(), 2);
    EXPECT_EQ(Sheet(2).Name().ValueOr(QString()), third);
    EXPECT_EQ(TextOf(1, "PAGS"), "2");
    EXPECT_EQ(TextOf(2, "PAGE"), "2");
    EXPECT_EQ(ComboItems(*frm->cboDel).size(), 5);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(FrameTool, TheOnlySheetIsNotDeletedAndNothingIsAsked)
{
    DemoDrawing(1);
    Open();
    desktop::MsgBoxRecorder boxes;
    frm->cmdDel_Click();
    EXPECT_EQ(boxes.Prompts(), QStringList{"Единственный лист не может быть удален"});
    EXPECT_EQ(boxes.Boxes()[0].title, "Маво 1.01");
    EXPECT_EQ(SheetCount(), 1);
}

TEST_F(FrameTool, AMissingTemplateDrawingIsReportedAndNothingIsInserted)
{
    DemoDrawing(1);
    QFile::remove(session.Path("prog/PAMKA.CATDrawing"));
    Open();
    ChooseFrame(*frm, "A4", "v", "1");
    desktop::MsgBoxRecorder boxes;
    frm->cmdInsert_Click();
    frm->cmdAdd_Click();
    EXPECT_EQ(boxes.Prompts(), QStringList({"Не доступен Файл PAMKA.CATDrawing", "Не доступен Файл PAMKA.CATDrawing"}));
    EXPECT_EQ(SheetCount(), 1);
    EXPECT_EQ(Sheet(1).PaperSize().ValueOr(0), catia::kPaperA3);
}

} // namespace
