// The main road on a drawing of a stand-in CATIA session: the editor reads
// the title block through the adapter, and Input writes what was typed into
// the title block of every sheet.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/cad/catia/clsMavo.h"
#include "mavo/cad/catia/tests/CatiaAdapterTest.h"
#include "mavo/common/modGlobals.h"
#include "mavo/titleblock/frmTitle1.h"
#include "mavo/titleblock/tests/EditorDatabase.h"
#include "mavo/titleblock/tests/EditorShown.h"
#include "platform/catia/tests/CatiaTestSession.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsQuorvanet.h"

#include <QProcess>

namespace {

// Two A3 sheets: the first-sheet texts on sheet 1, the change block's and
// the designation's on sheet 2.
catia::DocumentData TwoSheets()
{
    // The texts go into views[1] of each sheet, which has to be the view that Text() below finds
    // under the name "Background View"; put in another view, no check would see them.
    catia::DocumentData data = catia::DrawingOf(2);
    // Sheet 2 has only OBOZ and PAGE, so a check of DESI or NAIM there would fail as a missing
    // text. OBOZ is on both sheets, which lets the tests prove that Input reaches every sheet.
    const QList<QStringList> forms = {{"OBOZ", "NAIM", "DESI", "PAGE", "PAGS", "MASS", "SCAL"}, {"OBOZ", "PAGE"}};
    for (int s = 0; s < 2; ++s) {
        data.drawing.sheets[s].paperSize = catia::kPaperA3;
        data.drawing.sheets[s].orientation = 1;
        catia::ViewData& view = data.drawing.sheets[s].views[1];
        for (const QString& name : forms[s]) {
            catia::TextData text;
            // Ids come from the drawing and not from the sheet, so both sheets draw on one
            // numbering.
            text.id = data.drawing.NewId();
            text.name = name;
            // The height is taken before the append, so the texts stack 5 apart: the first at 10,
            // the second at 15, the seventh of sheet 1 at 40. The text itself stays empty, which
            // is why the editor later turns to the file name.
            text.at = {300, 10.0 + view.texts.size() * 5};
            view.texts.append(text);
        }
    }
    return data;
}

} // namespace

// The adapter's own set-up over the test's database.
class OnADrawing : protected EditorDatabase, public CatiaAdapterTest {
protected:
    void SetUp() override
    {
        // The database is opened first, so the adapter's set-up already runs with it in place.
        DatabaseOpen();
        CatiaAdapterTest::SetUp();
    }
    void TearDown() override
    {
        DatabaseClose();
        // The hosted session outlives the fixture: the next test starts without this document.
        if (const auto active = session.application->ActiveDocument())
            static_cast<void>(active.Value().Close());
        CatiaAdapterTest::TearDown();
    }
    // Reads the session's own document and not the editor's fields, so a check shows what Input
    // really wrote. Sheets count from 1. The active document must be a drawing, because the
    // results are unwrapped untested. A missing name adds a failure and returns an empty string,
    // so the test goes on.
    QString Text(int sheet, const QString& name)
    {
        const auto drawing = session.application->ActiveDocument().Value().AsDrawing();
        const auto view = drawing->Sheets().Item(sheet).Value().Views().Item(QStringLiteral("Background View")).Value();
        for (const catia::TextData& text : view.Data().Value().texts)
            if (text.name == name)
                return text.text;
        ADD_FAILURE() << "no text " << name.toStdString();
        return {};
    }

    // The DOCUS row of a designation, read back through the database library.
    std::unique_ptr<clsAttDoc> Stored(const QString& oboz)
    {
        // One object serves as both the key and the result: designation, project and file are set,
        // then the lookup fills in the rest. A count other than 1 fails the test, but the object
        // is still returned, so callers may dereference it.
        auto stored = std::make_unique<clsAttDoc>();
        stored->aOboz(oboz);
        // Project and file come from the global record, so Stored() has to be called while
        // goAttDoc still describes the document just entered.
        stored->aProj(goAttDoc->aProj());
        stored->aFileAI(goAttDoc->aFileAI());
        EXPECT_EQ(goQuorvanet->AttribsFromDOCUS(*stored, QStringLiteral("FileAI")), 1) << "one DOCUS row";
        return stored;
    }
};

TEST_F(OnADrawing, TheEditorReadsTheFileNameAndInputWritesEverySheet)
{
    ASSERT_TRUE(session.application->Documents().Value().Open(
        session.Write("АБВГ.123456.001 Корпус.CATDrawing", TwoSheets())));
    // The test owns the adapter and the editor gets only a raw pointer, so the adapter has to live
    // as long as the editor is used here.
    const std::unique_ptr<ICatiaTitle> catia = TitleOf(mavo);
    frmTitle1& editor = ShowEditor(catia.get());
    EXPECT_TRUE(gbIsDrawDoc);
    EXPECT_EQ(editor.Field("txtOboz")->Text(), "АБВГ.123456.001") << "an empty designation from the file name";
    // The file name is split at the blank: "АБВГ.123456.001" goes to the designation, and
    // "Корпус", without the extension, to the name.
    EXPECT_EQ(editor.Field("txtNaim")->Text(), "Корпус");

    editor.Field("txtDesi")->Text("Петров");
    editor.Field("txtMass")->Text("1,5*");
    editor.cmdInput_Click();
    EXPECT_EQ(Text(1, "DESI"), "Петров");
    EXPECT_EQ(Text(1, "OBOZ"), "АБВГ.123456.001");
    EXPECT_EQ(Text(2, "OBOZ"), "АБВГ.123456.001");
    EXPECT_EQ(Text(1, "NAIM"), "Корпус");
    // The star typed after the mass does not reach the sheet: "1,5*" becomes "1,5". The comparison
    // trims because blanks around the number do not matter here.
    EXPECT_EQ(Text(1, "MASS").trimmed(), "1,5");
}

TEST_F(OnADrawing, InputStoresTheRowAndLoadReadsTheDocumentAgain)
{
    const auto opened = session.application->Documents().Value().Open(
        session.Write("АБВГ.123456.002 Крышка.CATDrawing", TwoSheets()));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened.Value().Activate());
    // Text() reads whichever document is active, so the test stops here if another one is in
    // front.
    ASSERT_EQ(session.application->ActiveDocument().Value().Name().Value(), "АБВГ.123456.002 Крышка.CATDrawing");
    const std::unique_ptr<ICatiaTitle> catia = TitleOf(mavo);
    frmTitle1& editor = ShowEditor(catia.get());
    // Counted after the editor is shown, so the one additional row expected below can only come
    // from Input.
    const qint32 before = DocuRows();

    // Quotes and an apostrophe reach the database as values, not as statement text.
    const QString naim = QStringLiteral("Крышка \"малая\" д'Арк");
    // Designation and name are typed here as well, so this test does not depend on how the file
    // name is split.
    editor.Field("txtOboz")->Text("АБВГ.123456.002");
    editor.Field("txtNaim")->Text(naim);
    editor.Field("txtDesi")->Text("Петров");
    editor.Field("txtMass")->Text("2,5*");
    editor.cmdInput_Click();

    EXPECT_EQ(DocuRows(), before + 1);
    const auto stored = Stored("АБВГ.123456.002");
    EXPECT_EQ(stored->aNaimDB(), naim);
    EXPECT_EQ(stored->aDesi(), "Петров");
    EXPECT_EQ(stored->aMass().trimmed(), "2,5");
    EXPECT_EQ(Text(1, "NAIM"), naim);
    EXPECT_EQ(Text(1, "DESI"), "Петров");
    EXPECT_EQ(Text(2, "OBOZ"), "АБВГ.123456.002");

    // A field typed over and not entered goes; the document is read again.
    editor.Field("txtDesi")->Text("Сидоров");
    // "Сидоров" was typed but never entered. Loading must bring back "Петров", which Input had
    // written to the document, and must keep the name with its quotes.
    editor.mnuFileLoad_Click();
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "Петров");
    EXPECT_EQ(editor.Field("txtNaim")->Text(), naim);
}

TEST_F(OnADrawing, WithAPartActiveNothingIsStored)
{
    ASSERT_TRUE(session.application->Documents().Value().Open(
        session.Write("АБВГ.123456.003 Вал.CATPart", catia::PartOf(1000, std::nullopt))));
    const std::unique_ptr<ICatiaTitle> catia = TitleOf(mavo);
    frmTitle1& editor = ShowEditor(catia.get());
    EXPECT_FALSE(gbIsDrawDoc);
    // With a part active gbIsDrawDoc is false. The count is taken before Input and compared after
    // it, so a row added for the part would show.
    const qint32 before = DocuRows();
    editor.Field("txtOboz")->Text("АБВГ.123456.003");
    editor.Field("txtDesi")->Text("Петров");
    editor.cmdInput_Click();
    EXPECT_EQ(DocuRows(), before);
}

// CATIA ends while the editor is open: Input says so and stores nothing,
// and neither "Ввод" nor "Ввод и Выход" takes the typed record away.
TEST_F(OnADrawing, InputAfterCatiaEndedSaysSoAndKeepsTheWindowWithItsFields)
{
    ASSERT_TRUE(session.application->Documents().Value().Open(
        session.Write("АБВГ.123456.004 Ось.CATDrawing", TwoSheets())));
    const std::unique_ptr<ICatiaTitle> catia = TitleOf(mavo);
    frmTitle1& editor = ShowEditor(catia.get());
    // The rows are counted while the session still runs; the same number at the end proves that
    // neither command stored anything.
    const qint32 before = DocuRows();
    editor.Field("txtDesi")->Text("Петров");
    editor.Field("txtNaim")->Text("Ось длинная");
    ASSERT_TRUE(catia::Session::End());

    // The recorder starts only after the editor is open and the session has ended, so its list
    // holds just the messages of the two commands below.
    desktop::MsgBoxRecorder boxes;
    // Setting the value to true presses the button through the control, where the tests above call
    // cmdInput_Click directly.
    editor.Control<forms::CommandButton>("cmdInput")->Value(true);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Нет доступа к CATIA"});
    editor.MenuItem("mnuFileInputExit")->Trigger();
    // The list accumulates: one prompt from the button and one from the menu item make two equal
    // entries.
    EXPECT_EQ(boxes.Prompts(), QStringList({"Нет доступа к CATIA", "Нет доступа к CATIA"}));
    // This has to be an ASSERT: had the window been unloaded, the editor reference used in the
    // next lines would no longer be valid.
    ASSERT_EQ(frmTitle1::Existing(), &editor) << "the window stays";
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "Петров");
    EXPECT_EQ(editor.Field("txtNaim")->Text(), "Ось длинная");
    EXPECT_EQ(DocuRows(), before);
}

// The same with the session as its own process, stopped as a person stops it.
class OnASessionProcess : public FormsTest, protected EditorDatabase {
protected:
    void SetUp() override
    {
        goAttDoc = std::make_shared<clsAttDoc>();
        gbCatiaMode = true;
        DatabaseOpen();
    }
    void TearDown() override
    {
        DatabaseClose();
        gbCatiaMode = false;
        // A test that gets to its own stop command leaves nothing to do here. One that broke off
        // earlier still has the process running, and it is ended now.
        if (host.state() != QProcess::NotRunning) {
            host.terminate();
            host.waitForFinished();
        }
        FormsTest::TearDown();
    }
    // Runs one catia command and waits up to 20 seconds. A command that does not start or finish
    // in time gives -1, so a comparison with 0 fails for it as for an error exit.
    static int Catia(const QStringList& arguments)
    {
        QProcess command;
        command.start(QStringLiteral(MAVO_PROGRAM_DIR "/catia"), arguments);
        return command.waitForFinished(20000) ? command.exitCode() : -1;
    }

    QProcess host;
};

TEST_F(OnASessionProcess, InputAfterTheSessionStoppedSaysSoAndKeepsTheFields)
{
    host.start(QStringLiteral(MAVO_PROGRAM_DIR "/catia"), {"session", "--hidden"});
    // The first output of the process is taken as the sign that the session is up; the open
    // command below needs it running.
    ASSERT_TRUE(host.waitForReadyRead(20000));
    const QString file = m_root.Path() + "/АБВГ.123456.005 Втулка.CATDrawing";
    // The session lives in another process, so the drawing gets to it as a file on disk and a
    // command, not through objects in memory.
    ASSERT_TRUE(catia::SaveBytes(file, catia::WriteDocument(TwoSheets())));
    ASSERT_EQ(Catia({"open", file}), 0);

    clsMavo mavo;
    ASSERT_TRUE(mavo.IsCAOpen());
    const std::unique_ptr<ICatiaTitle> catia = TitleOf(mavo);
    frmTitle1& editor = ShowEditor(catia.get());
    ASSERT_TRUE(gbIsDrawDoc);
    const qint32 before = DocuRows();
    editor.Field("txtDesi")->Text("Петров");
    ASSERT_EQ(Catia({"stop", "--discard"}), 0);
    // Waits for the process to be gone, so that the button below meets an ended session and not
    // one still closing.
    host.waitForFinished();

    desktop::MsgBoxRecorder boxes;
    // cmdExit is the harder case, as it would normally close the window as well. Without CATIA it
    // must give the same message and leave the window and its fields in place.
    editor.Control<forms::CommandButton>("cmdExit")->Value(true);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Нет доступа к CATIA"});
    ASSERT_EQ(frmTitle1::Existing(), &editor);
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "Петров");
    EXPECT_EQ(DocuRows(), before);
}
