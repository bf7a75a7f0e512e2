// Input: the dates renewed as asked, the fields into the record, the record
// into every title block through the adapter; "Ввод и Выход" and
// "&Загрузить".
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/titleblock/frmTitle1.h"
#include "mavo/titleblock/tests/EditorShown.h"
#include "mavo/titleblock/tests/TitleStandIn.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Menu.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsFunc.h"

#include <QDate>

namespace {

// Stands for the CATIA adapter: reads a fixed title block and records what
// is written into the drawing.
class RecordingCatia : public TitleStandIn {
public:
    // Both document questions and ComponentCA answer from this one flag. A test clears it before
    // the window opens, so that the opening and the input see the same kind of document.
    bool drawing = true;
    int reads = 0;
    // One record per write, in call order, so the size also tells how often the input reached the
    // drawing.
    QList<QMap<QString, QString>> written;
    QString logo;

    bool IsPartDoc() override { return !drawing; }
    bool IsDrawDoc() override { return drawing; }
    void ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse) override
    {
        bDrawDocPart = drawing;
        bDrawDocAsse = false;
    }
    QString ComponentName() override { return "Корпус"; }
    void AttribsToTitleBlocks(IclsAttDoc& oAD, const QString& ffnLogo) override
    {
        // The properties are copied out by name at the moment of the write, so later changes to
        // the record cannot alter what a test compares.
        QMap<QString, QString> record;
        for (const char* name : {"aOboz", "aNaim", "aDesi", "aDesd", "aMass", "aScal", "aForm", "aFile", "aFileAI"})
            record.insert(name, oAD.Property(name));
        written.append(record);
        logo = ffnLogo;
    }
    // Plays the reading of a drawing: it puts the caption on the window and fills the shared
    // record, which must therefore exist before the window opens. It gives no developer and no
    // name, so those fields hold only what a test types.
    void TitleForCat(ITitleBlockEditor& frmTitle, const QString&, const QString&, QString&, basic::StrArray2&,
                     basic::StrArray2&, forms::Panel*) override
    {
        ++reads;
        // The text in the brackets is the file name that the first test expects back in aFile.
        frmTitle.Caption("Маво 1.01 CATIA V5 - [АБВГ.123456.001 Корпус.CATDrawing]");
        goAttDoc->aObozFirst("АБВГ.123456.001");
        // The mass carries its unit here, while the field and the written record are expected to
        // hold only "2,75".
        goAttDoc->TrueMass("2,75 кг");
        goAttDoc->TrueScal("1:2");
        // The first test expects "A4" in aForm from this name, without the "x3v2" that follows.
        gsTitBlkName = "ESKD_A4x3v2";
    }
};

} // namespace

class Input : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        gbCatiaMode = true;
        gbLogoAdd = false;
        // The path is filled although the logo is off, so an empty logo in the write is due to the
        // setting and not to a missing path.
        gsLogoPath = "/p/logo.png";
        gsRenewDesiDate = "1";
        goAttDoc = std::make_shared<clsAttDoc>();
    }
    void TearDown() override
    {
        // The window is unloaded first, while the record it was opened on still exists.
        UnloadEditor();
        goAttDoc.reset();
        gbCatiaMode = false;
        gsRenewDesiDate = "0";
        FormsTest::TearDown();
    }
    frmTitle1& Open()
    {
        return ShowEditor(&catia);
    }
    RecordingCatia catia;
};

TEST_F(Input, TypedFieldsReachEveryTitleBlockWithTheHandEnteredValuesFramedByBlanks)
{
    // The mass and the scale are treated apart: "1,5*" ends in a star and is stored as " 1,5 ",
    // while "1:1" has none and gives way to the model's "1:2", in the record and in the field.
    frmTitle1& editor = Open();
    editor.Field("txtDesi")->Text("Петров");
    editor.Field("txtNaim")->Text("Корпус\r\nредуктора");
    editor.Field("txtMass")->Text("1,5*");
    editor.Field("txtScal")->Text("1:1");
    editor.Control<forms::CommandButton>("cmdInput")->Value(true);
    // Stops the test here when nothing was written, since first() on an empty list is not allowed.
    ASSERT_EQ(catia.written.size(), 1);
    const QMap<QString, QString>& w = catia.written.first();
    EXPECT_EQ(w["aOboz"], "АБВГ.123456.001");
    EXPECT_EQ(w["aDesi"], "Петров");
    EXPECT_EQ(w["aNaim"], "Корпус\r\nредуктора");
    EXPECT_EQ(w["aDesd"], QDate::currentDate().toString("dd.MM.yy")) << "the developer's date is renewed";
    EXPECT_EQ(w["aMass"], " 1,5 ");
    EXPECT_EQ(w["aScal"], "1:2") << "a scale without the star is the model's";
    EXPECT_EQ(editor.Field("txtScal")->Text(), "1:2");
    EXPECT_EQ(w["aForm"], "A4");
    EXPECT_EQ(w["aFile"], "АБВГ.123456.001 Корпус.CATDrawing");
    EXPECT_EQ(w["aFileAI"], "Корпус");
    EXPECT_EQ(catia.logo, "") << "the logo setting is off";
    EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), "") << "the status text comes back";
}

// The renewal is switched on by the fixture, yet a name of three blanks counts as none, so the
// typed 01.01.09 stays. The typed mass "3" has no star and becomes the model's 2,75.
TEST_F(Input, ATickedDateWithABlankNameIsNotRenewedAndAModelMassReplacesAnUnstarredOne)
{
    frmTitle1& editor = Open();
    editor.Field("txtDesi")->Text("   ");
    editor.Field("txtDesd")->Text("01.01.09");
    editor.Field("txtMass")->Text("3");
    editor.cmdInput_Click();
    ASSERT_EQ(catia.written.size(), 1);
    EXPECT_EQ(catia.written.first()["aDesd"], "01.01.09");
    EXPECT_EQ(catia.written.first()["aMass"], "2,75");
    EXPECT_EQ(editor.Field("txtMass")->Text(), "2,75");
}

TEST_F(Input, WithAPartActiveNothingIsWritten)
{
    // Must come before Open, because the window already asks for the document while it opens.
    catia.drawing = false;
    frmTitle1& editor = Open();
    editor.Field("txtDesi")->Text("Петров");
    editor.cmdInput_Click();
    EXPECT_TRUE(catia.written.isEmpty());
}

TEST_F(Input, InputAndExitClosesTheWindowAndLoadReadsTheDocumentAgain)
{
    frmTitle1& editor = Open();
    EXPECT_EQ(catia.reads, 1);
    editor.Field("txtDesi")->Text("Петров");
    editor.MenuItem("mnuFileLoad")->Trigger();
    EXPECT_EQ(catia.reads, 2);
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "") << "the record was cleared and read again";
    editor.MenuItem("mnuFileInputExit")->Trigger();
    EXPECT_EQ(catia.written.size(), 1);
    EXPECT_EQ(frmTitle1::Existing(), nullptr);
}

TEST_F(Input, AHandEnteredValueEndsInAStarAndIsStoredFramedByBlanks)
{
    struct Row {
        QString typed, stored;
    };
    // The blanks around the text go first, then a star must be the last character: " 1:2* " gives
    // " 1:2 ", but "1*5" gives an empty string. A lone star is an empty value in its frame, hence
    // two blanks.
    for (const Row& row : {Row{"1,5*", " 1,5 "}, Row{" 1:2* ", " 1:2 "}, Row{"1*5", ""}, Row{"   ", ""},
                           Row{"1,5", ""}, Row{"*", "  "}})
        EXPECT_EQ(frmTitle1::StarMarkTrim(row.typed), row.stored) << row.typed.toStdString();
}

namespace {

// Stands for the specification window: records its rebuilds and caption.
class SpecWindowStandIn : public ISpecWindow {
public:
    int rebuilds = 0;
    QString caption;
    void FillingSpecAndOccu(bool bSort, const QString&, bool, bool bFillOccu, int) override
    {
        EXPECT_TRUE(bSort);
        EXPECT_FALSE(bFillOccu);
        ++rebuilds;
    }
    void Caption(const QString& sCaption) override { caption = sCaption; }
};

} // namespace

TEST_F(Input, TheSpecificationsOwnTitleDataAreCheckedAndNameTheSpecificationWindow)
{
    struct Row {
        QString oboz;
        QStringList loadedExecutions; // cell 6 of each execution
        QString message;              // "" for none
        QString smallestAfter;
        int rebuilds;
    };
    // The typed number is held against the smallest loaded one. With 03 and 01 loaded, -02 is
    // above 01 and is refused; with 05 and 03, -01 is accepted and 01 becomes the smallest; -03
    // against 03 is equal and passes. A refused row leaves the array and the window alone.
    const std::vector<Row> rows = {
        {"", {"01"}, "Отсутствует обозначение спецификации.\r\nПожалуйста, введите обозначение.", "01", 0},
        {"АБВГ.123456.001 СП", {"01"},
         "Обозначение спецификации не должно содержать пробелы.\r\nПожалуйста, введите обозначение без пробелов.",
         "01", 0},
        {"АБВГ.123456.001-02", {"03", "01"},
         "Номер исполнения не должен превышать минимальный из числа введенных при загрузке\r\n"
         "Пожалуйста, введите правильный номер исполнения",
         "01", 0},
        {"АБВГ.123456.001-01", {"05", "03"}, "", "01", 1},
        {"АБВГ.123456.001-03", {"03"}, "", "03", 1}, // a new base designation rebuilds too
    };
    goFunc = std::make_shared<clsFunc>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.oboz.toStdString());
        // ReDim takes upper bounds, not counts, so the second index runs from 0 to the number of
        // executions less one.
        gsArrVar.ReDim(15, int(row.loadedExecutions.size()) - 1);
        for (int i = 0; i < row.loadedExecutions.size(); ++i) {
            gsArrVar(6, i) = row.loadedExecutions[i];
            // A base designation that none of the rows types, which is why the last row rebuilds
            // although its number stays 03.
            gsArrVar(4, i) = "АБВГ.000000.000";
        }
        desktop::MsgBoxRecorder boxes;
        SpecWindowStandIn spec;
        frmTitle1 editor;
        editor.Load();
        gbFromSpecForm = true; // as the load finds the specification window
        editor.SpecWindow = &spec;
        editor.PROJ = "Редуктор";
        editor.Field("txtOboz")->Text(row.oboz);
        editor.Field("txtNaim")->Text("Редуктор");
        editor.cmdInput_Click();
        EXPECT_EQ(boxes.Prompts(), row.message.isEmpty() ? QStringList() : QStringList{row.message});
        EXPECT_EQ(spec.rebuilds, row.rebuilds);
        // Comparing as text finds the smallest number because the values are two digits wide with
        // a leading zero.
        QString smallest = gsArrVar(6, 0);
        for (int i = 1; i <= gsArrVar.UBound(2); ++i)
            smallest = std::min(smallest, gsArrVar(6, i));
        EXPECT_EQ(smallest, row.smallestAfter);
        if (row.message.isEmpty()) {
            EXPECT_EQ(spec.caption, "Маво 1.01 Спецификация   [Проект — Редуктор] [Спецификация — " + row.oboz
                                        + " Редуктор]");
        }
        // The input is refused, but the field is left with the blank already taken out.
        if (row.oboz.contains(' ')) {
            EXPECT_EQ(editor.Field("txtOboz")->Text(), "АБВГ.123456.001СП");
        }
        editor.Unload();
    }
    // These globals are put back here because the fixture's own TearDown does not name them.
    goFunc.reset();
    gbFromSpecForm = false;
}
