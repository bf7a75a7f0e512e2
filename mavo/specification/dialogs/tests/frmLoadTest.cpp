// The executions loader: what the adapter of each mode fills it with, the
// rules of its boxes, when Load is allowed, what Load hands the specification
// window, the one-shot executions table on the drawing and the settings
// boxes.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/tests/StoredSettings.h"
#include "mavo/specification/dialogs/frmLoad.h"
#include "mavo/specification/dialogs/tests/SpecFormFake.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "mavo/specification/tests/SpecCadFake.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/BusyCursor.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Font.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/tests/ComboItems.h"
#include "platform/registry/Settings.h"
#include "quorvanet/clsAttDoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace {

// VB colours keep red in the low byte, so 0x0000FF is red and not blue.
const QColor kLoadRed = forms::VbColor(0x0000FF);

// One execution as the adapter reads it from the drawing.
struct DrawnExec {
    const char* base;
    const char* var;
    const char* code;
    const char* lite;
    const char* file; // inside the project folder; "" for none
    // The default equals the name of the folder that File() builds paths in, so an execution's
    // file lies inside its own project. A case that passes another name gets a project without
    // that file.
    const char* proj = "Кронштейн";
};

// Each test drives a real frmLoad between two fakes: cad stands for the CAD adapter that fills the
// list, spec for the specification window that Load calls. SetUp fixes the globals that the dialog
// reads, Open or OpenOnDrawing shows it, and the checks read its list, its boxes and the call logs
// of the fakes. The globals outlive a test, so whatever a test depends on has to be set here or in
// the test itself.
class FrmLoadTest : public FormsTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body but still runs TearDown, which copes with
        // this because Close accepts a null dialog.
        ASSERT_TRUE(m_projects.isValid());
        m_folder = m_projects.path() + "/Кронштейн";
        ASSERT_TRUE(QDir().mkpath(m_folder));
        // Opening for writing is enough to create the project file. It stays empty, and QFile
        // closes it when SetUp returns.
        QFile ipj(m_folder + "/Кронштейн.ipj");
        ASSERT_TRUE(ipj.open(QIODevice::WriteOnly));

        gsAppEXEName = QStringLiteral("mavo");
        gsProjIndexName = QStringLiteral("Код");
        gsPartsListTitleForItem = QStringLiteral("ITEM");
        gsPartsListTitleForPartNumber = QStringLiteral("PART NUMBER");
        gsPartsListTitleForDescription = QStringLiteral("DESCRIPTION");
        gbInventorMode = true;
        gbCatiaMode = gbProEMode = false;
        gbViewCodes = gbDovrelDocSystem = gbFindPartDraw = false;
        gbShowMessage = true;
        // Starts each test with an empty executions table, which is what lets the Cancel test tell
        // that nothing was written to it.
        gsArrVar = basic::StrArray2();
        goAttDoc = std::make_shared<clsAttDoc>();
        // This is a bare pointer to a member of the fixture, so TearDown has to reset it before
        // the fixture is destroyed.
        gpSpecCad = &cad;
        cad.drawFile = File("АБВГ.301000.000 СБ Кронштейн.idw");
        cad.asseFile = File("АБВГ.301000.000.iam");
        // The callback reads the drawing member at the time of the call, not a copy taken here, so
        // a test may change the executions before it opens the window or presses Update.
        cad.varDataFromDrawing = [this](QString& sProjDir, basic::StrArray2& arrVar) {
            sProjDir = m_folder;
            for (const DrawnExec& e : drawing) {
                // A table with no base in row 0 counts as blank, so the first execution goes into
                // row 0 and later ones are appended: three executions get rows 0, 1 and 2. This
                // needs a base in every DrawnExec, otherwise the next execution would overwrite
                // row 0.
                const int v = arrVar(arrvar::Base, 0).isEmpty() ? 0 : ArrVarAppend(arrVar);
                arrVar(arrvar::Sheet, v) = "1";
                // The view number records the order of reading, 1 for the first execution. It
                // shows later where a row came from once the list has been sorted.
                arrVar(arrvar::View, v) = QString::number(v + 1);
                arrVar(arrvar::Proj, v) = QString::fromUtf8(e.proj);
                arrVar(arrvar::Base, v) = QString::fromUtf8(e.base);
                arrVar(arrvar::Var, v) = QString::fromUtf8(e.var);
                arrVar(arrvar::Code, v) = QString::fromUtf8(e.code);
                arrVar(arrvar::Lite, v) = QString::fromUtf8(e.lite);
                arrVar(arrvar::Mass, v) = "1.5";
                arrVar(arrvar::Pnum, v) = QString::fromUtf8(e.base) + " Кронштейн";
                arrVar(arrvar::Desc, v) = "Кронштейн";
                // Marker texts for the two drawing cells. The table that Load builds is compared
                // cell by cell up to File, and neither marker is expected there.
                arrVar(arrvar::DrawFile, v) = "stale drawing";
                arrVar(arrvar::DrawOboz, v) = "stale";
                // Tests the first character, so "" gives an empty path and not the bare folder
                // that File("") would return.
                arrVar(arrvar::File, v) = *e.file ? File(QString::fromUtf8(e.file)) : QString();
            }
        };
        // The model's file name gives base and number, as the Inventor adapter does.
        cad.assemblyData = [](basic::StrArray2& arrVar, const QString& ffn, const QString&) {
            // Fills the last row, so the caller must have made room for the new execution before
            // the call.
            const int v = arrVar.UBound(2);
            QString number;
            // The call also sets number through its second argument, so it has to come before the
            // line that stores it. For example, "АБВГ.301000.000-02.iam" gives the base
            // "АБВГ.301000.000" and the number "02".
            arrVar(arrvar::Base, v) = ArrVarBaseFromFileName(ffn, number);
            arrVar(arrvar::Var, v) = number;
            arrVar(arrvar::Mass, v) = "?";
            arrVar(arrvar::File, v) = ffn;
        };
    }
    void TearDown() override
    {
        // The window is unloaded and deleted first, while the adapter and the specification fake
        // that it was given are still in place.
        Close();
        gpSpecCad = nullptr;
        gbInventorMode = gbCatiaMode = gbProEMode = false;
        gbIsDrawDoc = gbIsAsseDoc = false;
        FormsTest::TearDown();
    }

    QString File(const QString& name) const { return m_folder + "/" + name; }

    frmLoad& Open()
    {
        // The pointer is stored before Load runs, so adapter callbacks can already use dialog
        // during opening. Any earlier pointer is overwritten, so a test that opens the window more
        // than once has to call Close in between.
        dialog = new frmLoad;
        dialog->SpecForm = &spec;
        dialog->Load();
        return *dialog;
    }
    // A drawing of these executions is active.
    frmLoad& OpenOnDrawing(std::initializer_list<DrawnExec> executions)
    {
        // Executions and document kind are set before Open, because the drawing is already read
        // while the window loads.
        drawing.assign(executions);
        cad.drawDoc = true;
        return Open();
    }
    void Close()
    {
        // After Load or Cancel the form is unloaded but the object still exists, so tests can ask
        // it IsLoaded. The object is freed here, and references returned by Open are invalid from
        // then on.
        if (dialog) {
            dialog->Unload();
            delete dialog;
            dialog = nullptr;
        }
    }

    // The list, a row a line: number, code, base, litera.
    QStringList Rows() const
    {
        // List rows count from 1. A blank cell leaves nothing between its bars, so an execution
        // with just a base reads "||АБВГ.301000.000|".
        QStringList rows;
        for (int r = 1; r <= dialog->lvVars->Count(); ++r)
            rows << QStringList{dialog->lvVars->SubItem(r, 2), dialog->lvVars->SubItem(r, 3),
                                dialog->lvVars->SubItem(r, 1), dialog->lvVars->SubItem(r, 5)}
                        .join("|");
        return rows;
    }
    void Click(int row) { dialog->lvVars->UserItemClick(row); }
    // Replaces the whole text in one step, so typing "01" does not pass through "0", which the
    // number rule would judge separately.
    void Type(forms::ComboBox* box, const QString& text) { box->setEditText(text); }
    static QColor TextColour(forms::ComboBox* box) { return box->palette().color(QPalette::Text); }
    bool LoadAllowed() const { return dialog->cmdLoad->Enabled(); }

    QTemporaryDir m_projects;
    QString m_folder;
    SpecCadFake cad;
    SpecFormFake spec;
    std::vector<DrawnExec> drawing;
    desktop::MsgBoxRecorder boxes;
    // Owned by the fixture and null while no window is open.
    frmLoad* dialog = nullptr;
};

TEST_F(FrmLoadTest, OpeningOnADrawingListsItsExecutions)
{
    frmLoad& d = OpenOnDrawing({{"АБВГ.301000.000", "00", "К1", "О", "АБВГ.301000.000.iam"},
                                {"АБВГ.301000.000", "01", "К2", "О", "АБВГ.301000.000-01.iam"}});
    EXPECT_TRUE(gbIsDrawDoc);
    EXPECT_FALSE(gbIsAsseDoc);
    // The exact log shows that the executions are read once on opening, and that the assembly
    // question is not asked when a drawing has already answered.
    EXPECT_EQ(cad.calls, QStringList({"IsDrawDoc", "IsDrawDoc", "SP_VarDataFromAsseDraw |0"}));
    EXPECT_EQ(Rows(), QStringList({"00|К1|АБВГ.301000.000|О", "01|К2|АБВГ.301000.000|О"}));
    EXPECT_EQ(d.lblVarCount->Caption(), "2");
    EXPECT_EQ(d.lvVars->SelectedItem(), 1);
    EXPECT_EQ(d.lvVars->SubItem(1, 7), "АБВГ.301000.000.iam");
    // The tag keeps the full path, while the column shows the file name and the label a path
    // shortened to its last folder.
    EXPECT_EQ(d.lvVars->ItemTag(1), File("АБВГ.301000.000.iam"));
    EXPECT_EQ(d.lblFilePath->Caption(), ".../Кронштейн/АБВГ.301000.000.iam");
    EXPECT_EQ(d.cboVar(0)->Text(), "К1");
    EXPECT_EQ(d.cboVar(2)->Text(), "00");
    EXPECT_EQ(d.ProjectFolder(), m_folder);
    EXPECT_TRUE(d.cmdUpd->Visible());
    EXPECT_TRUE(LoadAllowed());
    EXPECT_TRUE(d.cmdLoad->font().bold());
    EXPECT_TRUE(d.chkTableProdsUpdate->Enabled());
    EXPECT_EQ(d.lvVars->ColumnHeaderText(3), "Код");
    EXPECT_EQ(d.lblIsp(0)->Caption(), "&Код:");
    EXPECT_EQ(d.chkCodeView->Caption(), "Показывать коды");
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join("\n").toStdString();
}

// The window is up while the adapter reads the drawing: a box a person
// ticks meanwhile is a choice kept, not a setting shown.
TEST_F(FrmLoadTest, BoxTickedWhileTheDrawingIsReadIsKept)
{
    // Keeps the fixture's callback, so that the replacement can tick the box and then still
    // deliver the executions.
    const auto read = cad.varDataFromDrawing;
    cad.varDataFromDrawing = [&](QString& sProjDir, basic::StrArray2& arrVar) {
        dialog->chkBrD->Value(forms::vbChecked);
        read(sProjDir, arrVar);
    };
    OpenOnDrawing({{"АБВГ.301000.000", "00", "К1", "О", "АБВГ.301000.000.iam"}});
    // SetUp cleared this flag, so true means the tick was taken over although the window had not
    // finished loading.
    EXPECT_TRUE(gbDovrelDocSystem);
}

TEST_F(FrmLoadTest, OpeningOnAnAssemblyMakesItsOneExecution)
{
    cad.asseDoc = true;
    frmLoad& d = Open();
    EXPECT_TRUE(gbIsAsseDoc);
    // The bar is followed by the adapter's last argument, which is empty here.
    EXPECT_EQ(cad.calls, QStringList({"IsDrawDoc", "IsAsseDoc", "AddAssemblyData " + cad.asseFile + "|"}));
    // The project names the execution; the number comes from the file name.
    EXPECT_EQ(Rows(), QStringList({"00|Кронштейн|АБВГ.301000.000|"}));
    // The adapter fake sets no project for an assembly, so this name has to come from outside the
    // table.
    EXPECT_EQ(d.lvVars->SubItem(1, 0), "Кронштейн");
    EXPECT_FALSE(d.cmdUpd->Visible());
    EXPECT_TRUE(LoadAllowed());
    EXPECT_FALSE(d.chkTableProdsUpdate->Enabled()); // one execution has no table of executions
}

TEST_F(FrmLoadTest, AnAssemblyDrawingWithoutExecutionsLeavesItsBaseDesignation)
{
    frmLoad& d = OpenOnDrawing({});
    EXPECT_EQ(d.lvVars->Count(), 0);
    EXPECT_EQ(d.lblVarCount->Caption(), "0");
    // The adapter returned no rows, so this text cannot come from the table. The active drawing's
    // file name begins with the same designation.
    EXPECT_EQ(d.cboVar(1)->Text(), "АБВГ.301000.000");
    EXPECT_FALSE(LoadAllowed());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FrmLoadTest, ModesWithoutExecutions)
{
    struct Case {
        const char* what;
        bool catia;
        // The log is cleared before Open and compared after Update, so the expected calls cover
        // both steps together.
        QStringList calls;
        bool warning;
    };
    const Case cases[] = {
        // CATIA answers the document questions only: nothing fills executions.
        {"CATIA", true, {"IsDrawDoc"}, false},
        // No CAD mode: Update finds no document path.
        {"none", false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gbInventorMode = false;
        gbCatiaMode = c.catia;
        // A drawing is active in both cases. Without a CAD mode the adapter is not even asked
        // about it, hence the empty log and the warning about the path.
        cad.drawDoc = true;
        cad.calls.clear();
        boxes.Clear();
        frmLoad& d = Open();
        EXPECT_EQ(d.lvVars->Count(), 0);
        d.cmdUpd->Value(true);
        EXPECT_EQ(cad.calls, c.calls);
        EXPECT_EQ(d.lvVars->Count(), 0);
        if (c.warning)
            EXPECT_EQ(boxes.Prompts(), QStringList({"Путь текущего документа не определен.\r\n"
                                                    "Возможно документ ни разу не сохранен."}));
        else
            EXPECT_TRUE(boxes.Boxes().empty());
        // Add lists nothing: CATIA has no execution data, no mode offers no dialog.
        desktop::FileDialogRecorder files({cad.asseFile});
        d.cmdAdd->Value(true);
        EXPECT_EQ(files.Dialogs().size(), c.catia ? 1u : 0u);
        EXPECT_EQ(d.lvVars->Count(), 0);
        Close();
    }
}

TEST_F(FrmLoadTest, UpdateWithoutADocumentPathWarnsAndEmptiesTheList)
{
    frmLoad& d = OpenOnDrawing({{"АБВГ.301000.000", "00", "К1", "", "АБВГ.301000.000.iam"}});
    ASSERT_EQ(d.lvVars->Count(), 1);
    // The assembly flag was not set either, so Update finds no document of any kind. The old row
    // and the choices in the base box must go as well, or the window would show executions of a
    // document that is no longer there.
    cad.drawDoc = false;
    drawing.clear();
    d.cmdUpd->Value(true);
    EXPECT_EQ(boxes.Prompts(), QStringList({"Путь текущего документа не определен.\r\n"
                                            "Возможно документ ни разу не сохранен."}));
    EXPECT_EQ(boxes.Boxes().front().IconName(), "warning");
    EXPECT_FALSE(gbIsDrawDoc);
    EXPECT_EQ(d.lvVars->Count(), 0);
    EXPECT_EQ(d.cboVar(1)->Text(), "");
    EXPECT_EQ(d.cboVar(1)->ListCount(), 0);
    EXPECT_FALSE(LoadAllowed());
}

TEST_F(FrmLoadTest, AdapterErrorsEndUpdateAndAddWithTheirMessage)
{
    // Opened with no document active, so the throwing callbacks set below are reached from the
    // buttons and not during opening.
    frmLoad& d = Open();
    cad.drawDoc = true;
    cad.varDataFromDrawing = [](QString&, basic::StrArray2&) { throw basic::BasicError(5, "Чертеж закрыт"); };
    cad.assemblyData = [](basic::StrArray2&, const QString&, const QString&) {
        throw basic::BasicError(5, "Сборка не открыта");
    };
    d.cmdUpd->Value(true);
    desktop::FileDialogRecorder files({cad.asseFile});
    d.cmdAdd->Value(true);
    EXPECT_EQ(boxes.Prompts(), QStringList({"cmdUpd: Чертеж закрыт", "cmdAdd: Сборка не открыта"}));
    for (const auto& box : boxes.Boxes())
        EXPECT_EQ(box.buttons, desktop::vbOKOnly);
    // The exception leaves the adapter call early, so the busy cursor has to be released on that
    // path too, not just after a successful read.
    EXPECT_FALSE(desktop::BusyCursor::Active());
    EXPECT_EQ(d.lvVars->Count(), 0);
}

struct LoadEnableCase {
    const char* what;
    std::vector<DrawnExec> executions;
    // Whether Load is enabled and bold. The flag for the executions table is kept separately
    // because the two can differ: a single execution may be loaded but has no table.
    bool load;
    bool table;
};

TEST_F(FrmLoadTest, LoadIsAllowedByTheList)
{
    // With two rows, each needs a code and a number that differ from the other's, and both must
    // share one project. Codes are compared exactly, so "к1" and "К1" are two codes while "К1"
    // twice is refused.
    const LoadEnableCase cases[] = {
        {"two executions", {{"Б", "00", "К1", "", "a.iam"}, {"Б", "01", "К2", "", "b.iam"}}, true, true},
        {"codes differing in case", {{"Б", "00", "к1", "", "a.iam"}, {"Б", "01", "К1", "", "b.iam"}}, true, true},
        {"same code", {{"Б", "00", "К1", "", "a.iam"}, {"Б", "01", "К1", "", "b.iam"}}, false, false},
        {"same number", {{"Б", "01", "К1", "", "a.iam"}, {"Б", "01", "К2", "", "b.iam"}}, false, false},
        {"no code", {{"Б", "00", "К1", "", "a.iam"}, {"Б", "01", "", "", "b.iam"}}, false, false},
        {"two projects",
         {{"Б", "00", "К1", "", "a.iam"}, {"Б", "01", "К2", "", "b.iam", "Кронштейн2"}},
         false,
         false},
        {"empty codes and numbers", {{"Б", "", "", "", "a.iam"}, {"Б", "", "", "", "b.iam"}}, false, false},
    };
    for (const LoadEnableCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Set directly because OpenOnDrawing takes an initializer list and the case holds a
        // vector.
        drawing = c.executions;
        cad.drawDoc = true;
        frmLoad& d = Open();
        // Rows that break the rules are still listed. They block Load but are not dropped.
        ASSERT_EQ(d.lvVars->Count(), 2);
        // The boxes show the first row, and its values pass their rules or not
        // as the list does; Load is judged on the list.
        EXPECT_EQ(LoadAllowed(), c.load);
        EXPECT_EQ(d.cmdLoad->font().bold(), c.load);
        EXPECT_EQ(d.chkTableProdsUpdate->Enabled(), c.table);
        Close();
    }
}

TEST_F(FrmLoadTest, OneExecutionLoadsWithoutCodeOrNumber)
{
    // Added from a file, not opened on a drawing: no "00" is put in.
    cad.assemblyData = [](basic::StrArray2& arrVar, const QString& ffn, const QString&) {
        // The number is left blank on purpose, whereas the fixture's callback would take one from
        // the file name.
        arrVar(arrvar::Base, 0) = "АБВГ.301000.000";
        arrVar(arrvar::File, 0) = ffn;
    };
    frmLoad& d = Open();
    desktop::FileDialogRecorder files({File("a.iam"), File("b.iam")});
    d.cmdAdd->Value(true);
    ASSERT_EQ(Rows(), QStringList({"||АБВГ.301000.000|"}));
    EXPECT_TRUE(LoadAllowed());
    // The second row is as blank as the first. What one execution may lack, two may not, since
    // nothing would tell them apart.
    d.cmdAdd->Value(true);
    ASSERT_EQ(d.lvVars->Count(), 2);
    EXPECT_FALSE(LoadAllowed());
    ASSERT_EQ(files.Dialogs().size(), 2u);
    EXPECT_EQ(files.Dialogs()[0].title, "Выбор файла исполнения");
    EXPECT_EQ(files.Dialogs()[0].filter, "Autodesk Inventor Assemblies (*.iam)|*.iam");
    EXPECT_EQ(files.Dialogs()[0].initDir, QDir::currentPath()); // no document is active
}

TEST_F(FrmLoadTest, NumberBoxRule)
{
    // The first row has no number yet, so nothing has sorted the list.
    frmLoad& d = OpenOnDrawing({{"Б", "", "К0", "", "c.iam"}, {"Б", "02", "К2", "", "b.iam"}, {"Б", "01", "К1", "", "a.iam"}});
    ASSERT_EQ(Rows(), QStringList({"|К0|Б|", "02|К2|Б|", "01|К1|Б|"}));
    // Not two or three digits: red, not taken, Load off, yet the list is sorted.
    Type(d.cboVar(2), "1");
    EXPECT_EQ(TextColour(d.cboVar(2)), kLoadRed);
    EXPECT_FALSE(LoadAllowed());
    EXPECT_FALSE(d.chkTableProdsUpdate->Enabled());
    // The blank number sorts before "01" and "02". The rejected "1" is not in the row.
    EXPECT_EQ(Rows(), QStringList({"|К0|Б|", "01|К1|Б|", "02|К2|Б|"}));
    EXPECT_EQ(d.lvVars->SelectedItem(), 1);
    // Another row's number within the base: red.
    Type(d.cboVar(2), "01");
    EXPECT_EQ(TextColour(d.cboVar(2)), kLoadRed);
    EXPECT_EQ(d.lvVars->SubItem(1, 2), "");
    // Taken, and the list re-sorted with the chosen row moving along.
    Type(d.cboVar(2), "03");
    EXPECT_NE(TextColour(d.cboVar(2)), kLoadRed);
    // Row 1 took "03" and so moved behind "01" and "02". The selection must follow it to row 3,
    // otherwise the next text typed would change another execution.
    EXPECT_EQ(Rows(), QStringList({"01|К1|Б|", "02|К2|Б|", "03|К0|Б|"}));
    EXPECT_EQ(d.lvVars->SelectedItem(), 3);
    EXPECT_TRUE(d.lvVars->ItemSelected(3)); // still shown chosen
    EXPECT_TRUE(LoadAllowed());
    // Accepted forms are two or three digits, also with a dot and two more digits. "001" passes
    // although another row holds "01", so numbers are compared as text and not by value.
    for (const char* number : {"001", "10.05", "99"}) {
        Type(d.cboVar(2), number);
        EXPECT_NE(TextColour(d.cboVar(2)), kLoadRed) << number;
    }
    // In turn: four digits, one digit before the dot, a letter, one digit after the dot, and
    // Arabic-Indic digits. The last are digits to QChar::isDigit, so a check built on it would let
    // them through.
    for (const char* number : {"0001", "1.01", "0a", "01.1", "٠١"}) {
        Type(d.cboVar(2), number);
        EXPECT_EQ(TextColour(d.cboVar(2)), kLoadRed) << number;
    }
}

TEST_F(FrmLoadTest, RowsAddedLaterKeepTheNumberOrder)
{
    cad.asseDoc = true;
    // Row "02" is listed first, so the "01" added below has to be placed before it and not at the
    // end.
    cad.asseFile = File("АБВГ.301000.000-02.iam");
    frmLoad& d = Open();
    ASSERT_EQ(Rows(), QStringList({"02|Кронштейн|АБВГ.301000.000|"}));
    desktop::FileDialogRecorder files({File("АБВГ.301000.000-01.iam")});
    d.cmdAdd->Value(true);
    EXPECT_EQ(d.lvVars->SubItem(1, 2), "01");
    EXPECT_EQ(d.lvVars->SubItem(2, 2), "02");
    // The chosen row is found by its file, since sorting has moved the added row to the top.
    EXPECT_EQ(d.lvVars->ItemTag(d.lvVars->SelectedItem()), File("АБВГ.301000.000-01.iam"));
}

TEST_F(FrmLoadTest, CodeAndBaseBoxRules)
{
    frmLoad& d = OpenOnDrawing({{"Б", "00", "К1", "", "a.iam"}, {"Б2", "01", "К2", "", "b.iam"}});
    // Showing the first row gave every row its base designation.
    EXPECT_EQ(Rows(), QStringList({"00|К1|Б|", "01|К2|Б|"}));
    Click(2);
    // "К1" belongs to row 1. The box turns red and row 2 keeps its last accepted code.
    Type(d.cboVar(0), "К1");
    EXPECT_EQ(TextColour(d.cboVar(0)), kLoadRed);
    EXPECT_EQ(d.lvVars->SubItem(2, 3), "К2");
    EXPECT_FALSE(LoadAllowed());
    Type(d.cboVar(0), "к1"); // exact comparison: another code
    EXPECT_NE(TextColour(d.cboVar(0)), kLoadRed);
    EXPECT_EQ(d.lvVars->SubItem(2, 3), "к1");
    EXPECT_TRUE(LoadAllowed());
    // A code of spaces counts as no code.
    Type(d.cboVar(0), "  ");
    EXPECT_EQ(TextColour(d.cboVar(0)), kLoadRed);
    EXPECT_FALSE(LoadAllowed());

    Type(d.cboVar(1), "");
    EXPECT_EQ(TextColour(d.cboVar(1)), kLoadRed);
    // The empty base was refused, so both rows still have "Б". Row 2 also still has "к1", because
    // the spaces typed before did not reach it.
    EXPECT_EQ(Rows(), QStringList({"00|К1|Б|", "01|к1|Б|"}));
    // The base is trimmed and written to every row, not just the chosen one, since the listed
    // executions share one base designation.
    Type(d.cboVar(1), " АБВГ.301000.000 ");
    EXPECT_EQ(Rows(), QStringList({"00|К1|АБВГ.301000.000|", "01|к1|АБВГ.301000.000|"}));
    // The figure number is always taken.
    Type(d.cboVar(3), "7");
    EXPECT_EQ(d.lvVars->SubItem(2, 4), "7");
    // The list itself holds valid codes, numbers and a base, so Load is allowed again after the
    // earlier refusals.
    EXPECT_TRUE(LoadAllowed());
    // Both bases and the model designations' bases are offered.
    EXPECT_EQ(ComboItems(*d.cboVar(1)), QStringList({"Б", "Б2"}));
}

TEST_F(FrmLoadTest, LiteraFromTheListAndOnLoad)
{
    struct Case {
        // Both rows are drawn with first, then row 2 gets second from the list. Equal literas are
        // passed on as they are, "О" and "А" together become a dash, and two blanks stay blank.
        const char* first;
        const char* second;
        const char* aLite;
    };
    const Case cases[] = {{"О", "О", "О"}, {"О", "А", "—"}, {"", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aLite);
        spec.calls.clear();
        // Without this marker the blank case could pass even if Load wrote nothing.
        goAttDoc->aLite("stale");
        frmLoad& d = OpenOnDrawing({{"Б", "00", "К1", c.first, "a.iam"}, {"Б", "01", "К2", c.first, "b.iam"}});
        // Choosing from the list sets the chosen row's litera; typing does not.
        Click(2);
        d.cboLite->setEditText("Э");
        EXPECT_EQ(d.lvVars->SubItem(2, 5), c.first);
        d.cboLite->ListIndex(d.cboLite->findText(QString::fromUtf8(c.second)));
        EXPECT_EQ(d.lvVars->SubItem(2, 5), c.second);

        d.cmdLoad->Value(true);
        EXPECT_EQ(goAttDoc->aLite(), c.aLite);
        // Project name and folder reach the window before LoadData, and the window is shown last.
        EXPECT_EQ(spec.calls, QStringList({"PROJ Кронштейн", "ProjDir " + m_folder, "LoadData 0", "Show"}));
        EXPECT_FALSE(d.IsLoaded());
        Close();
    }
}

TEST_F(FrmLoadTest, TheLoaderStaysWhileTheWindowLoadsFromItsButton)
{
    frmLoad& d = OpenOnDrawing({{"Б", "01", "К2", "О", "b.iam"}, {"Б", "00", "К1", "О", "a.iam"}});
    Click(2);
    Type(d.cboVar(3), "3");
    // Stays empty if the callback does not run, so the check below tells a refused close from a
    // close that was not tried.
    std::optional<bool> closed;
    // Asks the loader to close while the specification window is busy with the load that the
    // loader's own button started. Unload must answer false, as the button's handler is still
    // running in that form.
    spec.whileBusy = [&] { closed = d.Unload(forms::vbAppTaskManager); };
    d.cmdLoad->Value(true);
    EXPECT_EQ(closed, false);
    EXPECT_TRUE(spec.calls.contains("LoadData 0"));
    EXPECT_FALSE(d.IsLoaded());
}

TEST_F(FrmLoadTest, LoadBuildsTheExecutionsTableFromTheList)
{
    // "К2" is drawn first and gets view 1, but sorts second by its number "01". Row 0 of the
    // result is therefore "К1" with view 2.
    frmLoad& d = OpenOnDrawing({{"Б", "01", "К2", "О", "b.iam"}, {"Б", "00", "К1", "О", "a.iam"}});
    // Row 2 of the sorted list is "К2", so the figure number "3" is expected in the second row of
    // the table.
    Click(2);
    Type(d.cboVar(3), "3");
    d.cmdLoad->Value(true);
    ASSERT_EQ(ArrVarCount(gsArrVar), 2);
    // List order: sorted by number.
    const char* const expected[2][16] = {
        {"1", "2", "", "Кронштейн", "Б", "К1", "00", "О", "1.5", "Б Кронштейн", "Кронштейн", "", "", "", "", ""},
        {"1", "1", "3", "Кронштейн", "Б", "К2", "01", "О", "1.5", "Б Кронштейн", "Кронштейн", "", "", "", "", ""},
    };
    for (int v = 0; v < 2; ++v) {
        // File is left out because its path depends on the temporary folder. The loop also needs
        // arrvar::File to be no larger than the 16 columns of expected.
        for (int cell = 0; cell < arrvar::File; ++cell)
            EXPECT_EQ(gsArrVar(cell, v), QString::fromUtf8(expected[v][cell])) << v << " " << cell;
    }
    EXPECT_EQ(gsArrVar(arrvar::File, 0), File("a.iam"));
    EXPECT_EQ(gsArrVar(arrvar::File, 1), File("b.iam"));
}

TEST_F(FrmLoadTest, ExecutionsTableOnTheDrawing)
{
    struct Case {
        bool viewCodes;
        // The first argument is the code column's title from gsProjIndexName, and is blank when
        // codes are not shown. The three titles further on are the parts list globals from SetUp.
        const char* call;
    };
    const Case cases[] = {
        {true, "SP_DrawingUpdate Код|False|True|ITEM|PART NUMBER|DESCRIPTION|0"},
        {false, "SP_DrawingUpdate |False|True|ITEM|PART NUMBER|DESCRIPTION|0"},
    };
    for (const Case& c : cases) {
        gbViewCodes = c.viewCodes;
        // Emptied for each pass, so the two rows found afterwards were written in this pass.
        gsArrVar = basic::StrArray2();
        spec.calls.clear();
        frmLoad& d = OpenOnDrawing({{"Б", "00", "К1", "", "a.iam"}, {"Б", "01", "К2", "", "b.iam"}});
        cad.calls.clear();
        int rowsSeen = 0;
        // Counts the rows during the call, which shows that the table was filled before the
        // adapter got it.
        cad.drawingUpdate = [&](basic::StrArray2& arrVar) { rowsSeen = ArrVarCount(arrVar); };
        // The box works like a button: ticking it runs the update at once, and it is clear again
        // afterwards. The loader stays open and the specification window is not called.
        d.chkTableProdsUpdate->Value(forms::vbChecked);
        EXPECT_EQ(cad.calls, QStringList({c.call}));
        EXPECT_EQ(rowsSeen, 2);
        EXPECT_EQ(ArrVarCount(gsArrVar), 2); // replaced even without Load
        EXPECT_EQ(d.chkTableProdsUpdate->Value(), forms::vbUnchecked);
        EXPECT_TRUE(d.IsLoaded());
        EXPECT_TRUE(spec.calls.isEmpty());
        Close();
    }
}

TEST_F(FrmLoadTest, SettingsBoxesSaveAtOnceButNotWhileOpening)
{
    gbViewCodes = true;
    gbFindPartDraw = true;
    frmLoad& d = Open();
    EXPECT_EQ(d.chkCodeView->Value(), forms::vbChecked);
    EXPECT_EQ(d.chkFindDraw->Value(), forms::vbChecked);
    EXPECT_EQ(d.chkShowMsg->Value(), forms::vbChecked);
    EXPECT_EQ(d.chkBrD->Value(), forms::vbUnchecked);
    // Opening sets the boxes from the globals. If that counted as a person's change, opening alone
    // would already store the settings.
    for (const char* key : {"ViewCodes", "ShowMessage", "DovrelDocSystem", "FindPartDraw"})
        EXPECT_EQ(StoredSetting(key), "<absent>") << key;
    EXPECT_TRUE(spec.calls.isEmpty());

    d.chkCodeView->Value(forms::vbUnchecked);
    d.chkShowMsg->Value(forms::vbUnchecked);
    d.chkBrD->Value(forms::vbChecked);
    d.chkFindDraw->Value(forms::vbUnchecked);
    EXPECT_EQ(StoredSetting("ViewCodes"), "0");
    EXPECT_EQ(StoredSetting("ShowMessage"), "0");
    EXPECT_EQ(StoredSetting("DovrelDocSystem"), "1");
    EXPECT_EQ(StoredSetting("FindPartDraw"), "0");
    EXPECT_FALSE(gbViewCodes || gbShowMessage || gbFindPartDraw);
    EXPECT_TRUE(gbDovrelDocSystem);
    // Of the four boxes, the code view is the one that the specification window is told about. The
    // other three change their flag and the stored value.
    EXPECT_EQ(spec.calls, QStringList({"CodeView 0"}));
}

TEST_F(FrmLoadTest, TheSameAssemblyTwice)
{
    cad.asseDoc = true;
    frmLoad& d = Open();
    desktop::FileDialogRecorder files({cad.asseFile});
    d.cmdAdd->Value(true);
    // The message informs but does not refuse: the row is added all the same, and Load stays off
    // until its code and number differ.
    ASSERT_EQ(boxes.Prompts(), QStringList({"Файл\r\n.../Кронштейн/АБВГ.301000.000.iam\r\nуже добавлен!"}));
    EXPECT_EQ(boxes.Boxes().front().IconName(), "information");
    ASSERT_EQ(d.lvVars->Count(), 2);
    EXPECT_EQ(d.lvVars->SelectedItem(), 2); // opened on an assembly: the new row is chosen
    EXPECT_FALSE(LoadAllowed());
    // The added row is the chosen one, so the typing changes row 2 and leaves the first execution
    // alone.
    Type(d.cboVar(0), "К2");
    EXPECT_FALSE(LoadAllowed()); // the numbers are the same yet
    Type(d.cboVar(2), "01");
    EXPECT_TRUE(LoadAllowed());

    // Without the setting the same file is listed silently.
    boxes.Clear();
    d.chkShowMsg->Value(forms::vbUnchecked);
    // The first answer was used by the earlier Add, so the recorder needs another one.
    files.Answer(cad.asseFile);
    d.cmdAdd->Value(true);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(d.lvVars->Count(), 3);
}

TEST_F(FrmLoadTest, ProEngineerAddsThroughItsOwnDialog)
{
    gbInventorMode = false;
    gbProEMode = true;
    cad.proeFile = File("abcd.301000.000-02.asm");
    frmLoad& d = Open();
    EXPECT_EQ(d.lvVars->ColumnHeaderText(8), "ОБОЗНАЧЕНИЕ");
    EXPECT_EQ(d.lvVars->ColumnHeaderText(9), "НАИМЕНОВАНИЕ");
    cad.calls.clear();
    d.cmdAdd->Value(true);
    // The file comes from the adapter's own dialog, and its path is passed on to AddAssemblyData
    // as in the other modes.
    EXPECT_EQ(cad.calls, QStringList({"GetProEngineerFile True|False|Выбор исполнения сборки",
                                      "AddAssemblyData " + cad.proeFile + "|"}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Rows(), QStringList({"02||abcd.301000.000|"}));
    // A cancelled dialog adds nothing.
    cad.proeFile.clear();
    d.cmdAdd->Value(true);
    EXPECT_EQ(d.lvVars->Count(), 1);
}

TEST_F(FrmLoadTest, MovingAndDeleting)
{
    frmLoad& d = OpenOnDrawing({{"Б", "00", "К1", "", "a.iam"},
                                {"Б", "01", "К2", "", "b.iam"},
                                {"Б", "02", "К3", "", "c.iam"}});
    // These buttons move the selection, not the rows. Index 0 goes up, index 1 goes down, and both
    // stop at the ends of the list.
    d.cmdUpDown(0)->Value(true); // nothing before the first row
    EXPECT_EQ(d.lvVars->SelectedItem(), 1);
    d.cmdUpDown(1)->Value(true);
    EXPECT_EQ(d.lvVars->SelectedItem(), 2);
    EXPECT_EQ(d.cboVar(0)->Text(), "К2");
    d.cmdUpDown(1)->Value(true);
    d.cmdUpDown(1)->Value(true); // nothing after the last
    EXPECT_EQ(d.lvVars->SelectedItem(), 3);

    d.cmdDel->Value(true); // the last goes: the new last row is chosen
    EXPECT_EQ(Rows(), QStringList({"00|К1|Б|", "01|К2|Б|"}));
    EXPECT_EQ(d.lvVars->SelectedItem(), 2);
    EXPECT_EQ(d.lblVarCount->Caption(), "2");
    Click(1);
    d.cmdDel->Value(true); // the first goes: the row now in its place is chosen
    EXPECT_EQ(Rows(), QStringList({"01|К2|Б|"}));
    EXPECT_EQ(d.cboVar(0)->Text(), "К2");
    // The remaining execution has number "01". A single row may be loaded whatever its number.
    EXPECT_TRUE(LoadAllowed());
    d.cmdDel->Value(true);
    EXPECT_EQ(d.lvVars->Count(), 0);
    // With no row left to show, the boxes, the path and the count must not keep the values of the
    // deleted execution.
    EXPECT_EQ(d.cboVar(0)->Text(), "");
    EXPECT_EQ(d.cboVar(1)->Text(), "");
    EXPECT_EQ(d.lblFilePath->Caption(), "");
    EXPECT_EQ(d.lblVarCount->Caption(), "0");
    EXPECT_FALSE(LoadAllowed());
}

TEST_F(FrmLoadTest, FilesOutsideTheProjectAndExecutionsWithoutFiles)
{
    // A file outside its project's folder is listed, with a warning.
    frmLoad& d = OpenOnDrawing({{"Б", "00", "К1", "", "a.iam", "Другой"}});
    EXPECT_EQ(d.lvVars->Count(), 1);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_EQ(boxes.Prompts().front(), "Файл:\r\n" + File("a.iam")
                                           + "\r\nв проекте \"Другой\" отсутствует.\r\n"
                                             "Возможно, надо заменить таблицу исполнений.");
    Close();

    // Executions without a file get no row; that the list stays empty is told.
    boxes.Clear();
    // Needs a new reference, because Close deleted the window that d refers to.
    frmLoad& e = OpenOnDrawing({{"Б", "00", "К1", "", ""}, {"Б", "01", "К2", "", ""}});
    EXPECT_EQ(e.lvVars->Count(), 0);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    // Just the prefix is compared, as the rest of the prompt is the error's own text.
    EXPECT_TRUE(boxes.Prompts().front().startsWith("AddListItem: "));
    EXPECT_FALSE(LoadAllowed());
}

TEST_F(FrmLoadTest, CancelShowsTheWindowAgain)
{
    frmLoad& d = OpenOnDrawing({{"Б", "00", "К1", "", "a.iam"}});
    d.cmdCancel->Value(true);
    EXPECT_FALSE(d.IsLoaded());
    // Show is the single call: no project, folder or data is passed on when the loader is
    // cancelled.
    EXPECT_EQ(spec.calls, QStringList({"Show"}));
    EXPECT_TRUE(gsArrVar.IsEmpty());
}

TEST_F(FrmLoadTest, Picture)
{
    frmLoad& d = OpenOnDrawing({{"АБВГ.301000.000", "00", "К1", "О", "АБВГ.301000.000.iam"},
                                {"АБВГ.301000.000", "01", "К2", "О", "АБВГ.301000.000-01.iam"},
                                {"АБВГ.301000.000", "02", "К3", "О", "АБВГ.301000.000-02.iam"}});
    // Choosing the middle row puts the selection and the filled boxes into the picture. The test
    // compares nothing itself.
    Click(2);
    forms::SaveScreenshot(d, QStringLiteral("frmLoad"));
}

} // namespace
