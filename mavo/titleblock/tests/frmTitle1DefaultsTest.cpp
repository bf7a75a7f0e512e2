// The computer's default texts edited in the editor's own fields: entering
// the mode shows this computer's SETTS row, leaving it stores the fields
// there and brings the document back; Input waits meanwhile.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/titleblock/frmTitle1.h"
#include "mavo/titleblock/tests/DrawingReaderStandIn.h"
#include "mavo/titleblock/tests/EditorShown.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Font.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/registry/ClassRegistry.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <dlfcn.h>

namespace {

// The background expected for a field whose text differs from what the drawing held: txtDesi shows
// "Петров" while aDesiFirst is "Иванов".
const QColor ChangedBack(0xC0, 0xFF, 0xC0);

// The library file that holds the attribute record's class.
QString RecordLibrary()
{
    // dladdr finds the loaded library an address lies in, so the path follows wherever the build
    // put it. It returns 0 when it finds none, and the name can be null too; both give an empty
    // string here.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&clsAttDoc::Create), &info) || !info.dli_fname)
        return QString();
    // The name comes in the file system's encoding and may be relative to the working directory,
    // so it is decoded and made absolute before it is registered.
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

// The fields without a default, emptied and disabled in the mode.
const char* const NoDefaultFields[] = {"txtPerv", "txtMass", "txtScal", "txtIzme", "txtNdoc", "txtDesd",
                                       "txtObozLU", "txtInpo", "txtSpra", "txtDat7", "txtIzmk"};
// Input, Input and exit, and the reload of the document.
const char* const InputItems[] = {"mnuFileInput", "mnuFileInputExit", "mnuFileLoad"};

} // namespace

class DefaultTexts : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        gbCatiaMode = true;
        gbFromSpecForm = gbDialogClosed = false;
        // The table is global; its value column is emptied so that one test's values do not reach
        // the next.
        for (int row = 0; row < kAttrToModelRows; ++row)
            gtArrAttrToModel(kAttrToModelValue, row).clear();
        goAttDoc = std::make_shared<clsAttDoc>();
        goQuorvanet = std::shared_ptr<clsQuorvanet>(db.NewQuorvanet());
        // Must equal the CMPU of the row inserted below, since the editor finds its defaults by
        // this name and Stored asks for the same one.
        gsCmpu = "PC1";
        // Done for each test, because one of them unregisters the class. A failure here ends
        // SetUp, and the test body is then not run.
        ASSERT_TRUE(registry::RegisterClass(clsAttDoc::ProgID, clsAttDoc::ClassID, RecordLibrary()));
        // The row sets no TCON, FIRM or other default; the tests rely on those fields being shown
        // empty in the mode.
        db.Exec("INSERT INTO SETTS (CMPU, PROJ, DESI, CHEC, NAIM) VALUES ('PC1', 'РЦ-100', 'Сидоров', 'Орлова', 'Вал');");
        // The drawing's designer, name and mass are filled, its checker is empty.
        drawing.Read = [](IclsAttDoc& ad) {
            ad.aObozFirst("АБВГ.123456.001");
            ad.aNaimFirst("Корпус");
            ad.aDesiFirst("Иванов");
            ad.aDesi("Петров"); // typed since the drawing was saved
            ad.aPervFirst("АБВГ.100000.001");
            // The field shows this as "1,5*": the surrounding blanks go and a star is added.
            ad.aMassFirst(" 1,5 ");
        };
    }
    void TearDown() override
    {
        // Comes first, while the record and the database object the editor works with still exist.
        UnloadEditor();
        goAttDoc.reset();
        goQuorvanet.reset();
        gsCmpu.clear();
        gbCatiaMode = false;
        FormsTest::TearDown();
    }
    frmTitle1& Open()
    {
        return ShowEditor(&drawing);
    }
    QString Stored(const QString& column, const QString& cmpu = "PC1")
    {
        // A column name cannot be a bound parameter, so it is joined into the text and must be a
        // plain literal from the test; the computer's name is bound.
        return db.Scalar("SELECT " + column + " FROM SETTS WHERE CMPU = ?;", {cmpu});
    }
    static QString Text(const frmTitle1& editor, const char* name) { return editor.Field(name)->Text(); }

    quorvanet_test::TestDb db;
    DrawingReaderStandIn drawing;
};

// Follows one round trip: texts typed into the document, the mode entered, Input tried in vain,
// the defaults edited, the mode left. The same menu item enters and leaves, and its check mark
// tells which state holds.
TEST_F(DefaultTexts, EnteringShowsTheDefaultsAndLeavingStoresThemAndBringsTheDocumentBack)
{
    frmTitle1& editor = Open();
    ASSERT_EQ(Text(editor, "txtChec"), "Орлова") << "the reading fills an empty field from the defaults";
    ASSERT_EQ(Text(editor, "txtMass"), "1,5*");
    editor.Field("txtOboz")->Text("АБВГ.123456.002"); // typed, not yet put in
    editor.Field("txtTdoc")->Text("Сборочный чертеж");
    // Setting the document type just above must not have altered the typed designation, which is
    // looked for again after the mode.
    ASSERT_EQ(Text(editor, "txtOboz"), "АБВГ.123456.002");

    editor.MenuItem("mnuSettDefu")->Trigger();
    EXPECT_TRUE(editor.MenuItem("mnuSettDefu")->Checked());
    EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), "Введите текст и повторите команду Настройки > По умолчанию");
    // The defaults even where the document had a text; none where the row has none.
    const std::pair<const char*, QString> shown[] = {{"txtDesi", "Сидоров"}, {"txtProj", "РЦ-100"},
                                                     {"txtNaim", "Вал"},      {"txtChec", "Орлова"},
                                                     {"txtOboz", ""},         {"txtTcon", ""}};
    // The row's "Сидоров" and "Вал" replace the document's "Петров" and "Корпус"; txtOboz loses
    // the designation typed a moment ago.
    for (const auto& [name, text] : shown) {
        EXPECT_EQ(Text(editor, name), text) << name;
        EXPECT_TRUE(editor.Field(name)->Enabled()) << name;
    }
    for (const char* name : NoDefaultFields) {
        EXPECT_EQ(Text(editor, name), "") << name;
        EXPECT_FALSE(editor.Field(name)->Enabled()) << name;
    }
    EXPECT_FALSE(editor.Control<forms::ControlBase>("icMates")->Enabled());
    EXPECT_EQ(Text(editor, "txtTdoc"), "Сборочный чертеж") << "a field without a Tag is left alone";
    EXPECT_TRUE(editor.Field("txtTdoc")->Enabled());
    EXPECT_TRUE(editor.Control<forms::ControlBase>("chkDesd")->Enabled());
    // Entering moved the typed designation from the field into the record. Without that step it
    // would be lost, as the field has just been emptied.
    EXPECT_EQ(goAttDoc->aOboz(), "АБВГ.123456.002") << "the document's texts are kept in the record";
    forms::SaveScreenshot(editor, "frmTitle1_defaults");

    // The fields hold defaults now: Input must not put them into the drawing.
    EXPECT_FALSE(editor.Control<forms::ControlBase>("cmdExit")->Enabled());
    for (const char* name : InputItems)
        EXPECT_FALSE(editor.MenuItem(name)->Enabled()) << name;
    // Setting Value to true presses the button. The press and the two menu commands are tried
    // although disabled, to show that none of them reaches the drawing.
    editor.Control<forms::CommandButton>("cmdInput")->Value(true);
    editor.MenuItem("mnuFileInput")->Trigger();
    editor.MenuItem("mnuFileLoad")->Trigger();
    EXPECT_EQ(drawing.writes, 0);
    EXPECT_EQ(Text(editor, "txtDesi"), "Сидоров") << "nothing read the document over the defaults";

    // Three kinds of edit: a default replaced, one emptied, and one given where the row had none.
    editor.Field("txtDesi")->Text("Кузнецов");
    editor.Field("txtNaim")->Text("");
    editor.Field("txtTcon")->Text("Орлов");
    editor.MenuItem("mnuSettDefu")->Trigger();

    EXPECT_FALSE(editor.MenuItem("mnuSettDefu")->Checked());
    EXPECT_EQ(Stored("DESI"), "Кузнецов");
    EXPECT_EQ(Stored("NAIM"), "") << "an emptied default is stored empty";
    EXPECT_EQ(Stored("TCON"), "Орлов");
    EXPECT_EQ(Stored("CHEC"), "Орлова");
    EXPECT_EQ(Stored("PROJ"), "РЦ-100");
    // Leaving updates the computer's row and adds no second one.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM SETTS;"), "1");
    // The document's own texts come back; only a field it leaves empty takes the new default.
    const std::pair<const char*, QString> back[] = {
        {"txtDesi", "Петров"}, {"txtNaim", "Корпус"},          {"txtOboz", "АБВГ.123456.002"},
        {"txtTcon", "Орлов"},  {"txtPerv", "АБВГ.100000.001"}, {"txtMass", "1,5*"}};
    // txtNaim is "Корпус" although its default was just emptied; txtTcon, empty in the document,
    // takes the "Орлов" stored a moment ago.
    for (const auto& [name, text] : back)
        EXPECT_EQ(Text(editor, name), text) << name;
    for (const char* name : NoDefaultFields)
        EXPECT_TRUE(editor.Field(name)->Enabled()) << name;
    EXPECT_EQ(editor.Field("txtDesi")->Widget().palette().color(QPalette::Base), ChangedBack)
        << "the fields are coloured against the document again";
    EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), "");
    EXPECT_EQ(editor.MousePointer(), forms::vbDefault);

    for (const char* name : InputItems)
        EXPECT_TRUE(editor.MenuItem(name)->Enabled()) << name;
    // The same press now writes once, so the zero above came from the mode and not from a press
    // without effect.
    editor.Control<forms::CommandButton>("cmdInput")->Value(true);
    EXPECT_EQ(drawing.writes, 1);
}

TEST_F(DefaultTexts, TheFieldsWithoutADefaultShowTheWindowsColourSoTheyDoNotLookEditable)
{
    frmTitle1& editor = Open();
    editor.MenuItem("mnuSettDefu")->Trigger();
    ASSERT_TRUE(editor.MenuItem("mnuSettDefu")->Checked());
    // Lets the pending repaints and palette changes happen before the fields are grabbed.
    QApplication::processEvents();
    // In VB colours the high bit marks a system colour and 0x0F is the index of the button face.
    const QColor window = forms::VbColor(0x8000000F);
    for (const char* name : {"txtScal", "txtMass"}) {
        QWidget& field = editor.Field(name)->Widget();
        // Reads the painted pixel, not the palette. The fields are empty in the mode, so the point
        // halfway across and three rows down shows background and no letter.
        EXPECT_EQ(field.grab().toImage().pixelColor(field.width() / 2, 3), window) << name;
    }
}

TEST_F(DefaultTexts, AComputerWithoutARowGetsOneAndLeavingFillsIt)
{
    gsCmpu = "PC-NEW";
    frmTitle1& editor = Open();
    // Deleted only after the editor has opened, so the one row counted below can come from nothing
    // but the menu command.
    db.Exec("DELETE FROM SETTS WHERE CMPU = 'PC-NEW';"); // as on a computer seen for the first time
    editor.MenuItem("mnuSettDefu")->Trigger();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM SETTS WHERE CMPU = 'PC-NEW';"), "1");
    EXPECT_EQ(Text(editor, "txtDesi"), "") << "no default, though the document has a designer";
    EXPECT_EQ(Text(editor, "txtProj"), "");

    editor.Field("txtDesi")->Text("Кузнецов");
    // The quotation marks must reach the column and come back unchanged.
    editor.Field("txtFirm")->Text("АО \"КБМ\"");
    editor.MenuItem("mnuSettDefu")->Trigger();
    EXPECT_EQ(Stored("DESI", "PC-NEW"), "Кузнецов");
    EXPECT_EQ(Stored("FIRM", "PC-NEW"), "АО \"КБМ\"");
    EXPECT_EQ(Stored("DESI"), "Сидоров") << "another computer's row is not touched";
    EXPECT_EQ(Text(editor, "txtDesi"), "Петров");
    EXPECT_EQ(Text(editor, "txtFirm"), "АО \"КБМ\"") << "the document has no organisation (only its line breaks)";
}

TEST_F(DefaultTexts, WithoutAComputerNameNothingIsReadOrStored)
{
    // A row under the empty name must not be taken for this computer's.
    db.Exec("INSERT INTO SETTS (CMPU, DESI) VALUES ('', 'Чужой');");
    // Cleared before the editor opens, so the first reading of the document finds no computer name
    // either.
    gsCmpu.clear();
    frmTitle1& editor = Open();
    editor.MenuItem("mnuSettDefu")->Trigger();
    EXPECT_TRUE(editor.MenuItem("mnuSettDefu")->Checked());
    EXPECT_EQ(Text(editor, "txtDesi"), "");
    EXPECT_EQ(Text(editor, "txtChec"), "");
    editor.Field("txtDesi")->Text("Кузнецов");
    editor.MenuItem("mnuSettDefu")->Trigger();
    EXPECT_FALSE(editor.MenuItem("mnuSettDefu")->Checked());
    EXPECT_EQ(Stored("DESI", ""), "Чужой");
    // Counts over all rows: the edited text must not have landed in PC1's row or in a new one.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM SETTS WHERE DESI = 'Кузнецов';"), "0");
    EXPECT_EQ(Text(editor, "txtDesi"), "Петров");
    EXPECT_TRUE(editor.Control<forms::ControlBase>("cmdInput")->Enabled());
}

TEST_F(DefaultTexts, WithoutARecordForTheDefaultsTheModeIsNotEntered)
{
    // The editor still opens, since SetUp made the document's record directly; it is entering the
    // mode that fails without the registered class.
    ASSERT_TRUE(registry::UnregisterClass(clsAttDoc::ProgID));
    frmTitle1& editor = Open();
    desktop::MsgBoxRecorder boxes;
    editor.MenuItem("mnuSettDefu")->Trigger();
    // Fatal, because the next check takes the first prompt, which an empty list does not have.
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().first().startsWith("mnuSettDefu_Click: ")) << boxes.Prompts().first().toStdString();
    EXPECT_FALSE(editor.MenuItem("mnuSettDefu")->Checked());
    EXPECT_EQ(Text(editor, "txtDesi"), "Петров");
    // The failure leaves nothing half done: the fields without a default are still enabled and the
    // document's texts still shown.
    EXPECT_TRUE(editor.Field("txtPerv")->Enabled());
    EXPECT_TRUE(editor.Control<forms::ControlBase>("cmdInput")->Enabled());
}
