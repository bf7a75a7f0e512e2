// The title block editor: its inventory as designed, the layouts of the
// modes, the views, the activation that reads the document, and the colours
// of changed fields.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/titleblock/TitleFields.h"
#include "mavo/titleblock/frmTitle1.h"
#include "mavo/titleblock/tests/EditorShown.h"
#include "mavo/titleblock/tests/TitleStandIn.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "quorvanet/clsAttDoc.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTimer>

namespace {

// Stands for the CATIA adapter: a drawing of a part whose title block it
// reads into goAttDoc.
class CatiaStandIn : public TitleStandIn {
public:
    bool part = false;
    bool drawing = true;
    // Counts the reads of the title block, which lets a test tell an activation that read the
    // drawing from one that did not.
    int reads = 0;
    bool IsPartDoc() override { return part; }
    bool IsDrawDoc() override { return drawing; }
    // Reports a part whenever the document is a drawing, and never an assembly, so the default
    // settings give the drawing of a part.
    void ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse) override
    {
        bDrawDocPart = drawing;
        bDrawDocAsse = false;
    }
    QString ComponentName() override { return "Корпус.CATPart"; }
    // Plays the reading of a drawing: it sets the caption, fills the shared record and names the
    // title block and the file. The values ending in First are those the drawing holds; the editor
    // compares its fields with them to choose the colours.
    void TitleForCat(ITitleBlockEditor& frmTitle, const QString&, const QString&, QString&, basic::StrArray2&,
                     basic::StrArray2&, forms::Panel*) override
    {
        ++reads;
        frmTitle.Caption("Маво 1.01 CATIA V5 - [Корпус.CATDrawing]");
        IclsAttDoc& ad = *goAttDoc;
        ad.aOboz("АБВГ.123456.001");
        ad.aObozFirst("АБВГ.123456.001");
        ad.aNaimFirst("Корпус\r\nредуктора");
        ad.aDesiFirst("Иванов");
        ad.aDesi("Петров"); // differs from the drawing: shown as changed
        // The outer blanks matter: the editor shows this mass as "1,5*".
        ad.aMass(" 1,5 ");
        // Written without blanks, so the editor shows the model's scale below, 1:1, in its place.
        ad.aScal("1:2");
        ad.TrueScal("1:1");
        ad.aPage("1");
        ad.aPags("3");
        gsTitBlkName = "ESKD_A3h1";
        gsDocFileName = "Корпус.CATDrawing";
    }
};

// Brings the modes and settings to one known state. They are globals that outlive a test, so the
// fixture calls this before and after each one, and a table test calls it between its rows.
void ResetGlobals()
{
    gbAutoCadMode = gbInventorMode = gbCatiaMode = gbProEMode = gbExcelMode = gbWordMode = false;
    gbFromSpecForm = gbDialogClosed = false;
    gbDrawDocPart = gbDrawDocAsse = false;
    gbAccountFields = gbCustomFields = true;
    gbLogoAdd = false;
    gsLogoPath.clear();
    gsIzmlRecord = "Зам.";
    for (QString* setting : {&gsRenewIzmeDate, &gsRenewDesiDate, &gsRenewChecDate, &gsRenewTconDate,
                             &gsRenewAddfDate, &gsRenewNconDate, &gsRenewApprDate})
        *setting = "0";
    // The only date setting switched on, so after a load exactly this one's box should be ticked
    // and the others not.
    gsRenewDesiDate = "1";
    for (int row = 0; row < kAttrToModelRows; ++row) {
        // Even rows get a parameter name such as P0 or P2 and odd rows none, which gives both a
        // shown and a hidden marker to check.
        gtArrAttrToModel(kAttrToModelParam, row) = row % 2 ? "" : QStringLiteral("P%1").arg(row);
        gtArrAttrToModel(kAttrToModelValue, row).clear();
    }
}

// The comparison is exact, without a tolerance, so a layout has to produce the very numbers
// expected.
struct Geometry {
    double left, top, width, height;
    bool operator==(const Geometry&) const = default;
};

// Takes a snapshot of every control's place, keyed by name and index so that members of a control
// array stay apart. The markers are not read through the control table and are added by row.
QMap<QString, Geometry> GeometryOf(const frmTitle1& editor)
{
    QMap<QString, Geometry> all;
    for (const forms::ControlSpec& row : frmTitle1::Controls()) {
        const auto* c = editor.Control<forms::ControlBase>(QString::fromUtf8(row.name), row.index);
        all.insert(QStringLiteral("%1(%2)").arg(row.name).arg(row.index), {c->Left(), c->Top(), c->Width(), c->Height()});
    }
    for (int row = 0; row < kAttrToModelRows; ++row) {
        const auto* m = editor.picToParam(row);
        all.insert(QStringLiteral("picToParam(%1)").arg(row), {m->Left(), m->Top(), m->Width(), m->Height()});
    }
    return all;
}

} // namespace

class TitleEditor : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        ResetGlobals();
        goAttDoc = std::make_shared<clsAttDoc>();
        // With no connection object the editor has to work without a database, which the reading
        // test relies on.
        goQuorvanet.reset();
        gsTitBlkName.clear();
        gsDocFileName.clear();
    }
    void TearDown() override
    {
        // The window is closed first, while the record and the modes it works with still exist.
        UnloadEditor();
        goAttDoc.reset();
        ResetGlobals();
        FormsTest::TearDown();
    }
    // Shows the editor with the given adapter, or with none. Modes and settings must be set before
    // the call, because the load chooses its layout from them.
    frmTitle1& Open(CatiaStandIn* catia = nullptr)
    {
        return ShowEditor(catia);
    }
};

TEST_F(TitleEditor, EveryControlOfTheInventoryStandsAsItsTableSays)
{
    // Only constructed, not loaded: loading moves controls for the mode, and the places would no
    // longer be those of the table.
    frmTitle1 editor;
    for (const forms::ControlSpec& row : frmTitle1::Controls()) {
        SCOPED_TRACE(testing::Message() << row.name << "(" << row.index << ")");
        const auto* c = editor.Control<forms::ControlBase>(QString::fromUtf8(row.name), row.index);
        EXPECT_EQ((Geometry{c->Left(), c->Top(), c->Width(), c->Height()}),
                  (Geometry{row.left, row.top, row.width, row.height}));
        EXPECT_EQ(c->Tag(), QString::fromUtf8(row.tag));
        EXPECT_EQ(c->ToolTipText(), QString::fromUtf8(row.toolTip));
    }
    // The field table: each row's field, with the Tag that decides its part
    // in the computer's default texts.
    const QStringList ownTags = {"PROJ", "DESI", "CHEC", "TCON", "ADDB", "ADDF", "NCON", "APPR",
                                 "OBOZ", "NAIM", "MATE", "LITE", "FIRM", "ICUS", "ALIT", "ADOC"};
    ASSERT_EQ(TitleFields().size(), 38u);
    for (const TitleField& f : TitleFields()) {
        SCOPED_TRACE(f.field);
        // The address difference is the entry's position in the table. It must equal the row,
        // because that number also serves as the index of the field's marker.
        EXPECT_EQ(&f - TitleFields().data(), f.row);
        const forms::TextBoxBase* field = editor.Field(QString::fromUtf8(f.field));
        const QString code = QString::fromUtf8(f.code);
        // Three cases: the type's field has no Tag, a code from the list above is its own Tag,
        // such as "OBOZ", and every other field gets "NODEF".
        EXPECT_EQ(field->Tag(), code == "TDOC" ? "" : ownTags.contains(code) ? code : "NODEF");
        // An empty name means that the row has no date box, and then there is no control to look
        // up.
        if (*f.dateBox) {
            EXPECT_EQ(editor.Control<forms::CheckBox>(QString::fromUtf8(f.dateBox))->ToolTipText(),
                      "Обновлять дату по нажатию на кнопку \"Ввод\"");
        }
        EXPECT_EQ(editor.picToParam(f.row)->ToolTipText(), "Значение будет вставленов параметр модели");
    }
    for (const char* name : {"txtNaim", "txtMate", "txtLite", "txtMass", "txtFirm"})
        EXPECT_TRUE(editor.Field(name)->MultiLine()) << name;
    EXPECT_TRUE(editor.Field("txtIzme")->Locked());
    EXPECT_EQ(editor.Field("txtOboz")->Widget().font().pointSizeF(), 18);
    EXPECT_EQ(editor.Field("txtNaim")->Widget().font().pointSizeF(), 13.5);
}

// The designation and the name are written in the drafting font the program
// ships as "gost_a.ttf": a family name the file does not carry would draw
// them in the window's plain stand-in font.
TEST_F(TitleEditor, TheDesignationAndTheNameDrawInTheShippedDraftingFont)
{
    // Registered before the editor opens, so that the family can be found when the fields draw.
    // The call returns -1 for a file that cannot be loaded.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(MAVO_PROGRAM_DIR "/gost_a.ttf"));
    ASSERT_NE(id, -1);
    const QStringList shipped = QFontDatabase::applicationFontFamilies(id);
    ASSERT_FALSE(shipped.isEmpty());
    frmTitle1& editor = Open(nullptr);
    for (const char* name : {"txtOboz", "txtNaim"}) {
        SCOPED_TRACE(name);
        const QFont font = editor.Field(name)->Widget().font();
        EXPECT_EQ(font.family(), shipped.first());
        // QFont only repeats the family that was asked for. QFontInfo names the one Qt really
        // matched, so this line is what catches a silent substitute.
        EXPECT_EQ(QFontInfo(font).family(), shipped.first());
    }
    // Registration holds for the whole process, so it is undone to keep the font out of the tests
    // that follow.
    QFontDatabase::removeApplicationFont(id);
}

TEST_F(TitleEditor, TheCatiaModeLoadsTheDrawingLayoutWithItsMenusToolbarAndMarkers)
{
    gbCatiaMode = true;
    CatiaStandIn catia;
    frmTitle1& editor = Open(&catia);
    EXPECT_EQ(editor.Caption(), "Маво 1.01 CATIA V5 - [Корпус.CATDrawing]");
    EXPECT_TRUE(gbIsDrawDoc);
    EXPECT_FALSE(gbIsPartDoc);
    EXPECT_TRUE(editor.Control<forms::ControlBase>("icMates")->Visible()) << "a drawing of a part";
    EXPECT_EQ(editor.MenuItem("mnuMCAD")->Caption(), "&Маво");
    // These entries stay in the menu but are disabled, while the next group is hidden altogether.
    for (const char* item : {"mnuSpec", "mnuSyms", "mnuRen", "mnuFind", "mnuMisc"})
        EXPECT_FALSE(editor.MenuItem(item)->Enabled()) << item;
    for (const char* item : {"mnuDocu", "mnuViewPanel", "mnuShip", "mnuFilePrint", "mnuSettFrame", "mnuEco",
                             "mnuRegistrar"})
        EXPECT_FALSE(editor.MenuItem(item)->Visible()) << item;
    // Gathers the visible buttons in the order of the keys and leaves the separators out, so one
    // comparison catches both a missing button and a surplus one.
    QStringList shown;
    for (const char* key : {"new", "delete", "sepa1", "wtop", "print", "preview", "sepa2", "rollback", "forprint",
                            "forview", "sepa3", "sect", "renumber", "sepa4", "sett", "help"})
        if (editor.tbSp->Buttons(key)->Visible() && !QString(key).startsWith("sepa"))
            shown << key;
    EXPECT_EQ(shown, QStringList({"wtop", "sett", "help"}));
    for (const char* name : {"txtTcon", "txtMate", "txtMass", "txtScal", "lblIzme2"})
        EXPECT_TRUE(editor.Control<forms::ControlBase>(name)->Visible()) << name;
    EXPECT_EQ(editor.Field("txtDesi")->Top(), 1935) << "drawing layout";
    // Markers: where the row has a model parameter, at its field's corner.
    EXPECT_TRUE(editor.picToParam(0)->Visible());
    EXPECT_FALSE(editor.picToParam(1)->Visible());
    EXPECT_EQ(editor.picToParam(30)->Left(), 8415) << "the mass marker sits on its cell";
    EXPECT_EQ(editor.picToParam(30)->Top(), 1620);
    // Ticked from the setting "1", while the revision's box follows its "0".
    EXPECT_EQ(editor.Control<forms::CheckBox>("chkDesd")->Value(), 1);
    EXPECT_EQ(editor.Control<forms::CheckBox>("chkIzmd")->Value(), 0);
    // Ticking a box from code could run the same rule as a user's click and store the value back;
    // the setting has to come through the load unchanged.
    EXPECT_EQ(gsRenewDesiDate, "1") << "loading writes no setting";
    EXPECT_EQ(editor.cmdToObozNaim(0)->Top(), 360 + 660 - 255);
}

TEST_F(TitleEditor, TextDocumentModesTakeTheTextDocumentLayoutTheSameOnEveryLoad)
{
    struct Row {
        const char* mode;
        std::function<void()> set;
    };
    // Two ways into one layout: all the numbers below must hold for both.
    const std::vector<Row> rows = {
        {"Excel document", [] { gbExcelMode = true; }},
        {"CATIA, opened from the specification window", [] { gbCatiaMode = true; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        // Switches the previous row's mode off; otherwise the Excel flag would still be set while
        // the CATIA row runs.
        ResetGlobals();
        row.set();
        std::unique_ptr<forms::Form> spec;
        if (gbCatiaMode) {
            // The flag for this case is not set by hand. An open window named frmSpec is there
            // before the editor opens, and the editor has to recognise it and set gbFromSpecForm
            // itself.
            spec = std::make_unique<forms::Form>("frmSpec");
            spec->Caption("Маво 1.01 Спецификация");
            spec->Show();
        }
        frmTitle1& editor = Open();
        if (gbCatiaMode) {
            EXPECT_TRUE(gbFromSpecForm);
        }
        const struct {
            const char* name;
            double top;
        } tops[] = {{"txtChec", 2580}, {"txtDesi", 2265}, {"lblIzme", 1950}, {"txtIzme", 1635},
                    {"lblIzme2", 1320}, {"txtPerv", 1335}, {"txtProj", 1020}, {"txtNaim", 2265},
                    {"txtTdoc", 3450}, {"lblOboz", 1325}, {"txtOboz", 1550}, {"lblLite", 2265},
                    {"txtPags", 2580}, {"txtFirm", 2895}, {"chkLU", 705},     {"chkChed", 2660},
                    {"chkDesd", 2345},  {"chkIzmd", 1715}};
        for (const auto& t : tops)
            EXPECT_EQ(editor.Control<forms::ControlBase>(t.name)->Top(), t.top) << t.name;
        const auto* txtPage = editor.Field("txtPage");
        EXPECT_EQ((Geometry{txtPage->Left(), txtPage->Top(), txtPage->Width(), txtPage->Height()}),
                  (Geometry{8415, 2580, 960, 315}));
        EXPECT_EQ(editor.Field("txtNaim")->Height(), 1565);
        EXPECT_EQ(editor.Field("txtFirm")->Height(), 935);
        for (const char* name : {"txtTcon", "txtMate", "txtMass", "txtScal", "lblLite2"})
            EXPECT_FALSE(editor.Control<forms::ControlBase>(name)->Visible()) << name;
        // Hidden in every row, even the even ones that have a parameter name.
        for (int marker = 0; marker < kAttrToModelRows; ++marker)
            EXPECT_FALSE(editor.picToParam(marker)->Visible());
        // The sum is 8415, the same left edge as txtPage has in this layout.
        EXPECT_EQ(editor.picToParam(32)->Left(), 7515 + 900) << "a marker follows its moved cell";

        // Kept for comparison after a second load and a reopening. A layout that shifted controls
        // from where they stand, and not to fixed places, would drift further with each load and
        // show up here.
        const QMap<QString, Geometry> first = GeometryOf(editor);
        editor.Load(); // as "&Загрузить" runs the load again
        editor.Unload();
        frmTitle1& again = Open();
        EXPECT_EQ(GeometryOf(again), first);
        again.Unload();
        // Carries out the pending deletions, so the next row starts with a new window and not with
        // this one.
        FlushDeletes();
    }
}

TEST_F(TitleEditor, ViewsSetTheFrameTheButtonTheMenuAndTheWindowHeight)
{
    gbCatiaMode = true;
    frmTitle1& editor = Open();
    auto* cmdAddFields = editor.Control<forms::CommandButton>("cmdAddFields");
    EXPECT_EQ(editor.Height(), 6580) << "compact after the load";
    struct Row {
        bool accountFields;
        int frame, window;
    };
    // Without the account fields both heights are 120 less. In either case the window is 2730
    // higher than its frame: 5420 gives 8150 and 5300 gives 8030.
    for (const Row& row : {Row{true, 5420, 8150}, Row{false, 5300, 8030}}) {
        gbAccountFields = row.accountFields;
        // Typed before the view opens, to show that the view empties this account field when such
        // fields are switched off and keeps it when they are on.
        editor.Field("txtInpo")->Text("123");
        cmdAddFields->Value(true);
        EXPECT_EQ(editor.Control<forms::ControlBase>("fraTitle1")->Height(), row.frame);
        EXPECT_EQ(editor.Height(), row.window);
        EXPECT_EQ(cmdAddFields->Caption(), "<<");
        EXPECT_EQ(cmdAddFields->ToolTipText(), "Скрыть дополнительные графы");
        EXPECT_TRUE(editor.MenuItem("mnuViewFields")->Checked());
        EXPECT_EQ(editor.Field("txtInpo")->Text(), row.accountFields ? "123" : "");
        EXPECT_TRUE(editor.Field("txtSpra")->Visible()) << "the CATIA mode keeps the reference number";
        // The button opened the view and the menu closes it, so each must keep the other's state
        // in step.
        editor.MenuItem("mnuViewFields")->Trigger();
        EXPECT_EQ(editor.Height(), 6580);
        EXPECT_EQ(cmdAddFields->Caption(), ">>");
        EXPECT_FALSE(editor.MenuItem("mnuViewFields")->Checked());
    }
    // View numbers outside the two used above leave the compact view as it is.
    for (int other : {0, 4}) {
        editor.ViewOfForm(other);
        EXPECT_EQ(cmdAddFields->Caption(), ">>");
        EXPECT_EQ(editor.Height(), 6580);
    }
}

TEST_F(TitleEditor, AlwaysOnTopTogglesTheMenuTheButtonAndTheWindow)
{
    gbCatiaMode = true;
    frmTitle1& editor = Open();
    // Switched on by the toolbar and off by the menu, so both paths are seen to update the other
    // control and the window itself.
    editor.tbSp->Buttons("wtop")->Trigger();
    EXPECT_TRUE(editor.MenuItem("mnuViewWtop")->Checked());
    EXPECT_EQ(editor.tbSp->Buttons("wtop")->Value(), forms::tbrPressed);
    EXPECT_TRUE(desktop::IsTopmost(editor.hWnd()));
    editor.MenuItem("mnuViewWtop")->Trigger();
    EXPECT_EQ(editor.tbSp->Buttons("wtop")->Value(), forms::tbrUnpressed);
    EXPECT_FALSE(desktop::IsTopmost(editor.hWnd()));
}

TEST_F(TitleEditor, TheControlPanelViewAndBack)
{
    gbExcelMode = true;
    frmTitle1& editor = Open();
    // A known left edge, from which the shifts below are reckoned.
    editor.Move(20000, 1000);
    editor.mnuViewPanel_Click();
    EXPECT_EQ(editor.Height(), 1300);
    EXPECT_EQ(editor.Width(), 7052.5);
    // The panel is 7052.5 wide, 0.65 of the full 10850, and moves right by that same amount.
    EXPECT_EQ(editor.Left(), 20000 + 7052.5);
    EXPECT_FALSE(editor.sbTitle1->Visible());
    EXPECT_EQ(editor.MenuItem("mnuViewPanel")->Caption(), "Осн. надпись");
    EXPECT_FALSE(editor.MenuItem("mnuViewFields")->Visible());
    EXPECT_FALSE(editor.MenuItem("mnuSettDefu")->Visible());
    editor.mnuViewPanel_Click();
    EXPECT_EQ(editor.Width(), 10850);
    // Going back moves the window left by 5425, half of the full width, so it ends at 21627.5 and
    // not at the 20000 it started from.
    EXPECT_EQ(editor.Left(), 20000 + 7052.5 - 5425);
    EXPECT_EQ(editor.Height(), 6580);
    EXPECT_TRUE(editor.sbTitle1->Visible());
    EXPECT_EQ(editor.MenuItem("mnuViewPanel")->Caption(), "Панель управления");
}

TEST_F(TitleEditor, TheLogoTakesTheOrganisationsPlaceOnlyWithAReadablePicture)
{
    const QString picture = m_root.Path() + "/logo.png";
    QPixmap logo(40, 20);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(picture));
    const QString broken = m_root.Path() + "/broken.png";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but holds no image, which separates the case of an unreadable picture from
    // that of a missing one.
    file.write("not a picture");
    file.close();
    struct Row {
        bool on;
        QString path;
        bool logoShown;
    };
    // Four ways to get no logo come first: switched off, no path, no such file, no image in it.
    // The good picture comes last, so an earlier success cannot hide a failure.
    const std::vector<Row> rows = {
        {false, picture, false}, {true, "", false}, {true, m_root.Path() + "/none.png", false},
        {true, broken, false},   {true, picture, true},
    };
    gbCatiaMode = true;
    frmTitle1& editor = Open();
    editor.Field("txtFirm")->Text("ООО Маво");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        gbLogoAdd = row.on;
        gsLogoPath = row.path;
        editor.LogoAddOrDelete();
        EXPECT_EQ(editor.Control<forms::ControlBase>("imgLogo")->Visible(), row.logoShown);
        EXPECT_EQ(editor.Field("txtFirm")->Visible(), !row.logoShown);
        // The organisation's field is only hidden behind the logo; its text must stay, because the
        // record is still written from the fields.
        EXPECT_EQ(editor.Field("txtFirm")->Text(), "ООО Маво");
    }
}

TEST_F(TitleEditor, ActivationReadsTheDrawingOnFirstShowAndAfterAModalChildNotOnAnApplicationSwitch)
{
    gbCatiaMode = true;
    CatiaStandIn catia;
    frmTitle1& editor = Open(&catia);
    EXPECT_EQ(catia.reads, 1);

    // The user went to another program and came back.
    QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
    // The events go straight to the form, so it sees a loss and a return of activation with no
    // modal child in between.
    QApplication::sendEvent(&editor, &deactivate);
    QApplication::sendEvent(&editor, &activate);
    EXPECT_EQ(catia.reads, 1);

    // A modal child of the program closes: read again, unless it was a
    // dialog that says so.
    for (const bool dialogClosed : {false, true}) {
        // Queued before the child is shown, because the modal Show does not return until the child
        // closes. The timer fires inside that inner event loop and closes the child from there.
        QTimer::singleShot(0, [dialogClosed] {
            auto* child = qobject_cast<forms::Form*>(QApplication::activeModalWidget());
            ASSERT_NE(child, nullptr);
            gbDialogClosed = dialogClosed;
            child->Unload();
        });
        auto* child = new forms::Form("frmChild");
        // The child deletes itself once unloaded, so the test must not touch the pointer after
        // Show returns.
        child->DeleteOnUnload(true);
        child->Show(forms::vbModal, &editor);
        QApplication::processEvents();
        // The same number serves both passes: the first raises the count from 1 to 2, and the
        // second, with the flag set, must leave it at 2.
        EXPECT_EQ(catia.reads, 2) << "dialog closed: " << dialogClosed;
        // The flag is used up by one activation. If it stayed set, the next modal child would not
        // lead to a read.
        EXPECT_FALSE(gbDialogClosed);
    }
    EXPECT_EQ(desktop::LockedWindow(), 0) << "the redraw lock is released";
    EXPECT_EQ(editor.MousePointer(), forms::vbDefault);
}

TEST_F(TitleEditor, AReadOfTheDrawingFillsTheFieldsWithoutADatabaseAndColoursWhatDiffers)
{
    gbCatiaMode = true;
    CatiaStandIn catia;
    frmTitle1& editor = Open(&catia);
    ASSERT_EQ(goQuorvanet, nullptr) << "no database connection";
    EXPECT_EQ(editor.Field("txtOboz")->Text(), "АБВГ.123456.001");
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "Петров");
    // The record held " 1,5 ": the blanks are trimmed and the asterisk marks the value.
    EXPECT_EQ(editor.Field("txtMass")->Text(), "1,5*") << "a hand-entered mass";
    EXPECT_EQ(editor.Field("txtScal")->Text(), "1:1") << "a stored scale without blanks: the model's";
    EXPECT_EQ(editor.Field("txtPags")->Text(), "3");
    EXPECT_EQ(editor.Field("txtProj")->Text(), "Проект");
    EXPECT_EQ(editor.sbTitle1->Panels(2)->Text(), "ESKD_A3h1");
    EXPECT_EQ(editor.sDocFileTitle, "Корпус");
    // Reads the Base colour, the one a text box is filled with, from the field's own palette.
    const auto back = [&](const char* name) {
        return editor.Field(name)->Widget().palette().color(QPalette::Base);
    };
    // The record has "Петров" against "Иванов" in the drawing, hence the green. The designation is
    // equal in both and stays white.
    EXPECT_EQ(back("txtDesi"), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(back("txtOboz"), QColor(Qt::white));
    EXPECT_TRUE(editor.Control<forms::ControlBase>("chkTitPage")->Visible());
}

TEST_F(TitleEditor, TheFileNameFillsAnEmptyDesignationAndName)
{
    struct Row {
        QString file, oboz, naim;
    };
    // The folder and the extension are dropped, and the first blank parts designation from name.
    // In " Корпус" that blank is the very first character, so nothing is split and the blank stays
    // in the designation.
    const std::vector<Row> rows = {
        {"C:\\Чертежи\\АБВГ.123456.001 Корпус.CATDrawing", "АБВГ.123456.001", "Корпус"},
        {"АБВГ.123456.001.CATDrawing", "АБВГ.123456.001", ""},
        {" Корпус.CATDrawing", " Корпус", ""},
        {"", "", ""},
    };
    frmTitle1 editor;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        // A new record for each row: its designation and name are empty, which is the condition
        // for the file name to be used at all.
        clsAttDoc ad;
        ad.aFile(row.file);
        editor.AttribsToForm(ad, "ESKD_A3h1");
        // The designation found is written into the record as well as into the field, so the two
        // agree afterwards.
        EXPECT_EQ(ad.aOboz(), row.oboz);
        EXPECT_EQ(editor.Field("txtOboz")->Text(), row.oboz);
        EXPECT_EQ(editor.Field("txtNaim")->Text().trimmed(), row.naim) << "an empty name reads as its line breaks";
    }
}

TEST_F(TitleEditor, OneFieldIsColouredByItsTextOnOneLine)
{
    gbCatiaMode = true;
    frmTitle1 editor;
    forms::TextBoxBase* txtNaim = editor.Field("txtNaim");
    auto* lbl = editor.Control<forms::ControlBase>("lblOboz");
    txtNaim->Text("Корпус\r\nредуктора");
    // The field's line break is turned into a single blank before the comparison, so a name merely
    // wrapped over two lines does not count as changed.
    EXPECT_EQ(editor.FieldModifyColor(txtNaim, "Корпус редуктора", lbl), 0xFFFFFFu);
    // Case does count here: one small letter is enough for the green, and the label passed along
    // is coloured with the field.
    EXPECT_EQ(editor.FieldModifyColor(txtNaim, "корпус редуктора", lbl), 0xC0FFC0u);
    EXPECT_EQ(lbl->Widget().palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    gbFromSpecForm = true;
    // The text differs, yet white comes back, because the specification flag switches the marking
    // off. A null label is accepted.
    EXPECT_EQ(editor.FieldModifyColor(txtNaim, "другое", nullptr), 0xFFFFFFu) << "nothing coloured";
}
