// The designation and what follows from it: the type from the code and the
// code from the type for every type of the database, the first use, the
// approval sheet, the file-name buttons, the paste on a right click and the
// name's colour.
#include "mavo/titleblock/tests/EditorOnDb.h"

#include "norwel/clsNorwel.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"

#include <QTest>

namespace {

// Counts the designation's change runs and stops a loop of the rules.
struct ChangeCounter {
    // Takes over the field's Change handler and keeps the former one in inner. Every later change
    // of the text passes through the wrapper first, which counts it and then runs the real rules.
    explicit ChangeCounter(forms::TextBoxBase* field) : field(field), inner(field->Change)
    {
        // The handler holds this object's address, so the counter has to outlive every change made
        // to the field while it is installed.
        field->Change = [this] {
            ++runs;
            // The eleventh run returns without calling inner, which cuts the recursion. An endless
            // exchange between the two fields then ends as a reported failure and not as a stack
            // overflow that would take the whole test program down.
            if (runs > 10) {
                ADD_FAILURE() << "the designation and type rules call each other without end";
                return;
            }
            inner();
        };
    }
    // Puts the former handler back, so the next counter on the same field wraps the real rules and
    // not a lambda whose object is gone.
    ~ChangeCounter() { field->Change = inner; }
    forms::TextBoxBase* field;
    std::function<void()> inner;
    int runs = 0;
};

} // namespace

class Designation : public EditorOnDb {
protected:
    void SetUp() override
    {
        EditorOnDb::SetUp();
        // A name that two types share: its list entries carry their codes.
        db.Exec("INSERT INTO TDOCS (TDOC, CDOC, NUMB, WDOC, SPDS) VALUES ('Ведомость', 'В1', '020', '1,5', 0)");
        // Same TDOC, other CDOC: the name alone can no longer tell which of the two rows is meant.
        db.Exec("INSERT INTO TDOCS (TDOC, CDOC, NUMB, WDOC, SPDS) VALUES ('Ведомость', 'В2', '021', '1,6', 0)");
    }
    struct Type {
        QString name, code;
    };
    // Reads the pairs from the table itself, so the rows added in SetUp and the types without a
    // code are covered too. A NULL code arrives as an empty string, which the test takes as "no
    // code".
    std::vector<Type> Types()
    {
        std::vector<Type> types;
        jet::Recordset rs = db.Db().Query("SELECT TDOC, CDOC FROM TDOCS ORDER BY TDOC_ID");
        for (; !rs.AtEnd(); rs.MoveNext())
            types.push_back({rs.Value(0).toString(), rs.Value(1).toString()});
        return types;
    }
};

TEST_F(Designation, EveryTypeAndItsCodeFollowEachOtherWithoutALoop)
{
    frmTitle1 editor;
    forms::TextBoxBase* txtOboz = editor.Field("txtOboz");
    forms::TextBoxBase* txtTdoc = editor.Field("txtTdoc");
    const QString base = "АБВГ.123456.001";
    const std::vector<Type> types = Types();
    // Without a lower bound an empty or shortened table would let the loop below pass with little
    // or nothing checked.
    ASSERT_GE(types.size(), 15u);
    for (const Type& type : types) {
        SCOPED_TRACE((type.name + " / " + type.code).toStdString());
        const bool shared = type.name == "Ведомость";
        // The code typed after a blank names the type.
        txtOboz->Text("");
        // Both fields are emptied first, so a type found afterwards must come from the code just
        // typed and cannot be left over from the previous row.
        txtTdoc->Text("");
        {
            // The inner block ends the counter's life before the loop below installs its own on
            // the same field.
            ChangeCounter counter(txtOboz);
            txtOboz->Text(base + " " + type.code);
            // Two runs leave room for the assignment itself and one write back from the type's
            // rule; a third would mean the rules answer each other again.
            EXPECT_LE(counter.runs, 2);
        }
        if (!type.code.isEmpty()) {
            EXPECT_EQ(txtTdoc->Text(), type.name);
        }
        // For a type without a code the text ends in a bare blank, and that blank has to survive:
        // "АБВГ.123456.001 " stays as typed.
        EXPECT_EQ(txtOboz->Text(), type.code.isEmpty() ? base + " " : base + " " + type.code)
            << "the designation keeps its own code";

        // The type chosen writes its code after the first blank: over another
        // code and onto a designation without one.
        for (const QString& start : {base + " ПЗ", base}) {
            // Set before the counter exists, so that only the runs caused by choosing the type are
            // counted.
            txtOboz->Text(start);
            ChangeCounter counter(txtOboz);
            // A shared name is given as its list entry, the name, three blanks and the code, as in
            // "Ведомость   В1". That is what lets the rule write В1 and not В2.
            txtTdoc->Text(shared ? type.name + "   " + type.code : type.name);
            EXPECT_LE(counter.runs, 2);
            // A type without a code has nothing to write, so the start text stays whole:
            // "АБВГ.123456.001 ПЗ" even keeps its ПЗ. A type with the code СБ turns both starts
            // into "АБВГ.123456.001 СБ".
            const QString expected = type.code.isEmpty() ? start : base + " " + type.code;
            EXPECT_EQ(txtOboz->Text(), expected) << start.toStdString();
        }
    }
}

TEST_F(Designation, AnUnknownCodeEmptiesTheTypeAndAnEmptyTypeLeavesTheDesignation)
{
    frmTitle1 editor;
    forms::TextBoxBase* txtOboz = editor.Field("txtOboz");
    forms::TextBoxBase* txtTdoc = editor.Field("txtTdoc");
    forms::TextBoxBase* txtMate = editor.Field("txtMate");
    // Filled beforehand, so that the later check for an empty text proves the type cleared the
    // material and did not merely find it empty.
    txtMate->Text("Сталь 45");
    txtOboz->Text("АБВГ.123456.001 СБ");
    EXPECT_EQ(txtTdoc->Text(), "Сборочный чертеж");
    EXPECT_FALSE(txtMate->Enabled()) << "a document with a type has no material";
    EXPECT_EQ(txtMate->Text(), "");
    txtOboz->Text("АБВГ.123456.001 ЖЖ");
    EXPECT_EQ(txtTdoc->Text(), "");
    EXPECT_TRUE(txtMate->Enabled()) << "the type cleared gives the material back";
    // This name is not in the table, so no code is found and the ЖЖ already standing in the
    // designation is not overwritten.
    txtTdoc->Text("Нет такого вида");
    EXPECT_EQ(txtOboz->Text(), "АБВГ.123456.001 ЖЖ") << "a type without a code leaves the designation";
}

TEST_F(Designation, QuotesInTheDesignationAndTheTypeReachTheDatabaseAsValues)
{
    // Collects the message boxes raised from here on, so that the test can require at the end that
    // none of the odd texts led to one.
    desktop::MsgBoxRecorder boxes;
    frmTitle1 editor;
    // Everything after the first blank is looked up as one code, quotes included. No row has such
    // a code, so the type stays empty.
    editor.Field("txtOboz")->Text("АБВГ.123' OR '1'='1 \"СБ\"");
    EXPECT_EQ(editor.Field("txtTdoc")->Text(), "");
    editor.Field("txtTdoc")->Text("Сборочный' чертеж");
    editor.Field("txtOboz")->Text("АБВГ.123 СБ'; DROP TABLE TDOCS; --");
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("\n").toStdString();
    // The thirteen rows of the prepared table and the two added in SetUp are all still there.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM TDOCS"), "15");
}

TEST_F(Designation, TheFirstUseIsTheDesignationWithoutItsCodeWhenTheSettingSaysSo)
{
    frmTitle1 editor;
    // Differs from both "typed" and every designation below, so the result shows which source the
    // first use was taken from.
    goAttDoc->aPerv("АБВГ.100000.000");
    forms::TextBoxBase* txtPerv = editor.Field("txtPerv");
    struct Row {
        bool setting;
        QString oboz, perv;
    };
    // With the setting on, "АБВГ.123456.001 СБ" loses its code and becomes the first use, and an
    // empty designation empties it. With the setting off the field is left alone, whatever code
    // the designation carries.
    const std::vector<Row> rows = {
        {true, "АБВГ.123456.001 СБ", "АБВГ.123456.001"},
        {true, "АБВГ.123456.002", "АБВГ.100000.000"}, // no code: the record's first use
        {true, "", ""},
        {false, "АБВГ.123456.003 СБ", "typed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.oboz.toStdString());
        gbPrimaryUsedFromObozDoc = row.setting;
        txtPerv->Text("typed");
        // The interim "x" makes the next assignment a real change. It has no code, so with the
        // setting on it also overwrites the first use, and "typed" therefore has to be put back
        // before the row's own designation is set.
        editor.Field("txtOboz")->Text("x");
        txtPerv->Text("typed");
        editor.Field("txtOboz")->Text(row.oboz);
        EXPECT_EQ(txtPerv->Text(), row.perv);
    }
}

TEST_F(Designation, TheApprovalSheetFollowsTheDesignationWhileItsBoxIsTicked)
{
    frmTitle1 editor;
    auto* chkLU = editor.Control<forms::CheckBox>("chkLU");
    forms::TextBoxBase* txtObozLU = editor.Field("txtObozLU");
    forms::TextBoxBase* txtOboz = editor.Field("txtOboz");
    chkLU->Enabled(true);
    txtOboz->Text("АБВГ.123456.001 СБ");
    EXPECT_EQ(txtObozLU->Text(), "") << "unticked: no approval sheet";
    // Ticking alone fills the sheet's designation from the text already present. After the code СБ
    // the suffix is joined by a hyphen, giving "СБ-ЛУ".
    chkLU->Value(1);
    EXPECT_TRUE(gbApprovedLU);
    EXPECT_TRUE(txtObozLU->Visible());
    EXPECT_EQ(txtObozLU->Text(), "АБВГ.123456.001 СБ-ЛУ");
    // The outer blanks are dropped before the code is looked for; otherwise the leading or
    // trailing blank could pass for the one that separates a code.
    txtOboz->Text(" АБВГ.123456.001 ");
    EXPECT_EQ(txtObozLU->Text(), "АБВГ.123456.001 ЛУ") << "without a code the sheet's code follows a blank";
    EXPECT_EQ(Ink(txtObozLU), QColor(Qt::black));
    // The colour comes from comparing the text with what the designation yields at each change, so
    // restoring the exact text below turns it black again.
    txtObozLU->Text("АБВГ.123456.001 ЛУ2");
    EXPECT_EQ(Ink(txtObozLU), QColor(Qt::red)) << "edited away from the rule";
    txtObozLU->Text("АБВГ.123456.001 ЛУ");
    EXPECT_EQ(Ink(txtObozLU), QColor(Qt::black));
    chkLU->Value(0);
    EXPECT_FALSE(gbApprovedLU);
    EXPECT_FALSE(txtObozLU->Visible());
    EXPECT_EQ(txtObozLU->Text(), "");
}

TEST_F(Designation, TheFileNameButtonsOfferWhatTheFieldsDoNotHold)
{
    frmTitle1 editor;
    forms::CommandButton* file = editor.cmdToObozNaim(0);
    forms::CommandButton* model = editor.cmdToObozNaim(1);
    struct Row {
        QString fileTitle, oboz, naim, izme;
        bool part, fromSpec;
        bool fileShown, modelShown;
    };
    // The first title matches its fields although the name differs in case, because the revision 2
    // is compared as "(2)" after the designation. A differing designation or a longer name shows
    // the file button. "(пусто)" counts as equal to two empty fields, but is offered once the
    // designation holds something. The model button appears only for a drawing of a part, and
    // opening from the specification hides both.
    const std::vector<Row> rows = {
        {"АБВГ.123456.001(2) корпус", "АБВГ.123456.001", "Корпус", "2", false, false, false, false},
        {"АБВГ.123456.001 Корпус", "АБВГ.123456.002", "Корпус", "", false, false, true, false},
        {"АБВГ.123456.001 Корпус", "АБВГ.123456.002", "Корпус", "", false, true, false, false},
        {"АБВГ.123456.001 Корпус", "АБВГ.123456.001", "Корпус\r\nредуктора", "", false, false, true, false},
        {"(пусто)", "", "", "", true, false, false, false},
        {"(пусто)", "АБВГ.123456.001", "", "", true, false, true, true},
        {"(пусто)", "АБВГ.123456.001", "", "", true, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((row.fileTitle + " | " + row.oboz).toStdString());
        editor.sDocFileTitle = row.fileTitle;
        gbDrawDocPart = row.part;
        gbFromSpecForm = row.fromSpec;
        editor.Field("txtIzme")->Text(row.izme);
        editor.Field("txtNaim")->Text(row.naim);
        // The designation is set last, when the title, flags, revision and name of the row are all
        // in place. Going through "x" makes it a change even where neighbouring rows share one
        // designation.
        editor.Field("txtOboz")->Text("x");
        editor.Field("txtOboz")->Text(row.oboz);
        EXPECT_EQ(file->Visible(), row.fileShown);
        EXPECT_EQ(file->ToolTipText(), row.fileTitle);
        EXPECT_EQ(model->Visible(), row.modelShown);
        if (row.part) {
            EXPECT_EQ(model->ToolTipText(), "(пусто)") << "CATIA gives no part number";
        }
    }
    // The last row leaves this global on, and it would hide the buttons in whatever test runs
    // next.
    gbFromSpecForm = false;
}

TEST_F(Designation, TheReadDocumentsFileNameIsOfferedOnceTheWindowIsFilled)
{
    // Has to be set before the window is shown, because the filling derives the title from it by
    // dropping the extension.
    gsDocFileName = "АБВГ.123456.009 Крышка.CATDrawing";
    frmTitle1& editor = Shown();
    EXPECT_EQ(editor.sDocFileTitle, "АБВГ.123456.009 Крышка");
    EXPECT_TRUE(editor.cmdToObozNaim(0)->Visible());
    EXPECT_EQ(editor.cmdToObozNaim(0)->ToolTipText(), "АБВГ.123456.009 Крышка");
    gsDocFileName.clear();
}

TEST_F(Designation, AFileNameButtonSplitsItsNameIntoDesignationAndName)
{
    frmTitle1 editor;
    struct Row {
        QString offered;
        bool part;
        QString oboz, naim;
    };
    // A code directly after the number stays with the designation, so "СБ" goes left and the rest
    // becomes the name. A title without a blank gives an empty name, and "(пусто)" empties both
    // fields.
    const std::vector<Row> rows = {
        {"АБВГ.123456.001 СБ Редуктор цилиндрический", false, "АБВГ.123456.001 СБ", "Редуктор цилиндрический"},
        {"АБВГ.123456.001 Вал ступенчатый", true, "АБВГ.123456.001", "Вал ступенчатый"},
        {"АБВГ.123456.001 Корпус", false, "АБВГ.123456.001", "Корпус"},
        {"АБВГ.123456.001", false, "АБВГ.123456.001", ""},
        {"(пусто)", true, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.offered.toStdString());
        gbDrawDocPart = row.part;
        editor.sDocFileTitle = row.offered;
        // Values that no row offers, so the button is shown before every press and each field must
        // really be replaced, even by an empty text.
        editor.Field("txtOboz")->Text("ГГГГ.000000.000");
        editor.Field("txtNaim")->Text("Старое");
        forms::CommandButton* file = editor.cmdToObozNaim(0);
        ASSERT_TRUE(file->Visible());
        // Setting the value presses the button, which runs its click rule as a user's press would.
        file->Value(true);
        EXPECT_EQ(editor.Field("txtOboz")->Text(), row.oboz);
        EXPECT_EQ(editor.Field("txtNaim")->Text(), row.naim);
        EXPECT_FALSE(file->Visible()) << "the fields now hold what it offered";
    }
}

TEST_F(Designation, ARightClickPastesADesignationAndANameApartByFiveBlanks)
{
    desktop::DesktopFake desktop;
    frmTitle1& editor = Shown();
    forms::TextBoxBase* txtOboz = editor.Field("txtOboz");
    forms::TextBoxBase* txtNaim = editor.Field("txtNaim");
    struct Row {
        QString clipboard;
        Qt::MouseButton button;
        QString oboz, naim;
    };
    // In the first row six blanks part the two texts; the sixth and the outer blanks are trimmed,
    // while the inner quotes stay. The last row has the five blanks needed, but a left click does
    // not paste.
    const std::vector<Row> rows = {
        {" АБВГ.123456.001      Корпус \"большой\" ", Qt::RightButton, "АБВГ.123456.001", "Корпус \"большой\""},
        {"     АБВГ.123456.002 Вал", Qt::RightButton, "старое", "Имя"}, // the only run starts the text
        {"АБВГ.123456.003    Вал", Qt::RightButton, "старое", "Имя"},   // four blanks separate nothing
        {"", Qt::RightButton, "старое", "Имя"},
        {"АБВГ.123456.004     Вал", Qt::LeftButton, "старое", "Имя"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clipboard.toStdString());
        // Refilled for each row, so a text that should not be pasted is seen to leave both fields
        // as they were.
        txtOboz->Text("старое");
        txtNaim->Text("Имя");
        desktop.clipboard = row.clipboard;
        QTest::mouseClick(&txtOboz->Widget(), row.button);
        EXPECT_EQ(txtOboz->Text(), row.oboz);
        EXPECT_EQ(txtNaim->Text(), row.naim);
    }
}

TEST_F(Designation, TheNameIsBlueWhileItIsNotInTheListOfNames)
{
    frmTitle1 editor;
    // The entry has a line break and a capital where the text typed below has two blanks and a
    // small letter. They still match, so neither case nor the kind of gap counts.
    editor.sArrNaims = {"Редуктор\r\nцилиндрический", "Вал"};
    forms::TextBoxBase* txtNaim = editor.Field("txtNaim");
    txtNaim->Text("редуктор  цилиндрический");
    EXPECT_EQ(Ink(txtNaim), QColor(Qt::black));
    // Only the beginning of an entry, which is not enough: the whole name has to match.
    txtNaim->Text("Редуктор");
    EXPECT_EQ(Ink(txtNaim), QColor(Qt::blue));
    // While the window is filled, the filling colours the name itself.
    editor.bFormActivating = true;
    // "Вал" is in the list and would turn black, so the blue that remains shows that the change
    // rule did not touch the colour.
    txtNaim->Text("Вал");
    EXPECT_EQ(Ink(txtNaim), QColor(Qt::blue));
    editor.bFormActivating = false;
}

// The Excel-document mode: the designation names the active sheet and lays
// out the blank of the document's type.
class ExcelDocument : public EditorOnDb {
protected:
    void SetUp() override
    {
        EditorOnDb::SetUp();
        gbCatiaMode = false;
        gbExcelMode = gbExcelDocIsNew = true;
        gbShipDocIsNew = false;
        goHostApp = excel::Application::Create();
        // The designation's rules and State() work on the active sheet, so a workbook must be open
        // before the first field is changed.
        book = goHostApp.Workbooks().Add();
        goNorwel = std::make_shared<clsNorwel>();
    }
    void TearDown() override
    {
        // Goes in the reverse order of SetUp: the object that works on the sheets is released
        // while Excel still runs, then Excel quits, then the global handle is replaced by an empty
        // one.
        goNorwel.reset();
        goHostApp.Quit();
        goHostApp = excel::Application();
        gbExcelMode = gbExcelDocIsNew = false;
        EditorOnDb::TearDown();
    }
    // Gives the layout that clsNorwel recognises on the active sheet, so the tests check the sheet
    // itself and not what the editor believes it has laid out.
    qint32 State()
    {
        excel::Worksheet sheet = goHostApp.ActiveSheet();
        return goNorwel->StateOfDocument(&sheet);
    }
    excel::Workbook book;
};

TEST_F(ExcelDocument, TheDesignationNamesTheSheetAndItsTypeLaysOutTheBlank)
{
    frmTitle1 editor;
    auto* chkSpB = editor.Control<forms::CheckBox>("chkSpB");
    auto* cboVarsCount = editor.Control<forms::ComboBox>("cboVarsCount");
    // The revision comes first because the sheet is named when the designation changes, and the
    // name carries it as "(2)".
    editor.Field("txtIzme")->Text("2");
    editor.Field("txtOboz")->Text("АБВГ.123456.001");
    EXPECT_EQ(goHostApp.ActiveSheet().Name(), "АБВГ.123456.001(2)");
    EXPECT_EQ(State(), goNorwel->SPA_EDIT()) << "no type: the specification";
    EXPECT_TRUE(chkSpB->Enabled());
    EXPECT_FALSE(cboVarsCount->Enabled());
    chkSpB->Value(1);
    EXPECT_EQ(State(), goNorwel->SPB_EDIT()) << "\"Вариант Б\" ticked";
    EXPECT_TRUE(cboVarsCount->Enabled());

    // The code turns the Variant B sheet into the list's blank. The tick is withdrawn along with
    // its enabling, since it belongs to the specification only.
    editor.Field("txtOboz")->Text("АБВГ.123456.001 ВП");
    EXPECT_EQ(editor.Field("txtTdoc")->Text(), "Ведомость покупных изделий");
    EXPECT_EQ(goHostApp.ActiveSheet().Name(), "АБВГ.123456.001 ВП(2)");
    EXPECT_EQ(State(), goNorwel->VPA_EDIT());
    EXPECT_FALSE(chkSpB->Enabled());
    EXPECT_EQ(chkSpB->Value(), 0);

    // A document that is not new keeps its sheet's layout.
    gbExcelDocIsNew = false;
    // Without a type this text laid out the specification earlier in the test; with the flag off
    // the sheet stays as the code ВП left it.
    editor.Field("txtOboz")->Text("АБВГ.123456.001");
    EXPECT_EQ(State(), goNorwel->VPA_EDIT());
}
