// Field editing in the title block editor: change marks by mode, date
// colours, the date boxes' settings, the spinner's change-row cascade,
// label highlighting, and the dictionary test of the organisation.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/titleblock/frmTitle1.h"
#include "mavo/titleblock/tests/EditorShown.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/registry/Settings.h"
#include "quorvanet/clsAttDoc.h"

#include <QDate>
#include <QTest>

namespace {

// The colour is read from the widget's palette, so a check sees what is displayed and not a flag
// inside the editor. Base is the background role of a text box; Ink below reads WindowText, for
// fields and labels alike.
QColor Back(forms::TextBoxBase* field) { return field->Widget().palette().color(QPalette::Base); }
QColor Ink(forms::ControlBase* control) { return control->Widget().palette().color(QPalette::WindowText); }

// The background of a field that differs from the document. Colours are compared exactly, so
// another shade of green in the editor fails these tests.
const QColor Changed(0xC0, 0xFF, 0xC0);
const QColor White(Qt::white);

} // namespace

class FieldEditing : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // The modes are globals that outlive a test. All six are switched off here, so each test
        // turns on only the one it needs.
        gbAutoCadMode = gbInventorMode = gbCatiaMode = gbProEMode = gbExcelMode = gbWordMode = false;
        gbFromSpecForm = false;
        // The spinner test expects this text in txtIzml once a change number is set.
        gsIzmlRecord = "Зам.";
        // The settings are read back under the same name, "mavo", in the date box test.
        gsAppEXEName = "mavo";
        goAttDoc = std::make_shared<clsAttDoc>();
    }
    void TearDown() override
    {
        // The editor goes before the record is released, so it is not left open with goAttDoc
        // empty.
        UnloadEditor();
        goAttDoc.reset();
        gbCatiaMode = gbAutoCadMode = gbExcelMode = gbFromSpecForm = false;
        FormsTest::TearDown();
    }
};

TEST_F(FieldEditing, AnEditIsMarkedAgainstTheDocumentOnlyInTheCadModesOutsideTheSpecificationWindow)
{
    struct Row {
        const char* mode;
        bool* flag;
        bool fromSpec;
        bool marks;
    };
    const std::vector<Row> rows = {
        {"CATIA", &gbCatiaMode, false, true},          {"Inventor", &gbInventorMode, false, true},
        {"CATIA from the specification", &gbCatiaMode, true, false},
        {"AutoCAD", &gbAutoCadMode, false, false},     {"Excel document", &gbExcelMode, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        *row.flag = true;
        // The third row has the CATIA mode on and still expects no mark: coming from the
        // specification window overrides the mode.
        gbFromSpecForm = row.fromSpec;
        // A new editor for each row, made after the flags are set, so no colour is carried over
        // from the row before.
        frmTitle1 editor;
        // This is the document's value that an edit is compared with. "Петров" differs from
        // "Иванов" and is marked; typing "Иванов" again removes the mark, so the comparison is
        // with the document and not with the previous text.
        goAttDoc->aDesiFirst("Иванов");
        forms::TextBoxBase* txtDesi = editor.Field("txtDesi");
        txtDesi->Text("Петров");
        EXPECT_EQ(Back(txtDesi), row.marks ? Changed : White);
        txtDesi->Text("Иванов");
        EXPECT_EQ(Back(txtDesi), White);
        // The litera marks its box too.
        goAttDoc->aLiteFirst("О");
        // For the litera the mark appears on lblLite2 and not on the field. In the unmarked modes
        // that label has the window's own colour, hence the different expected value.
        editor.Field("txtLite")->Text("О1");
        EXPECT_EQ(editor.Control<forms::ControlBase>("lblLite2")->Widget().palette().color(QPalette::Window),
                  row.marks ? Changed : editor.palette().color(QPalette::Window));
        *row.flag = false;
    }
}

TEST_F(FieldEditing, DateFieldsAreRedWhileTheyHoldNoDateAndADoubleClickGivesToday)
{
    frmTitle1 editor;
    forms::TextBoxBase* txtChed = editor.Field("txtChed");
    struct Row {
        QString text;
        bool date;
    };
    // "31.02.09" has the form of a date but names no day of the calendar, so it is red like plain
    // words. An empty field is red too.
    for (const Row& row : {Row{"28.02.09", true}, Row{"31.02.09", false}, Row{"", false}, Row{"вчера", false}}) {
        SCOPED_TRACE(row.text.toStdString());
        // The field first gets a different text, so that the assignment after it is a real change.
        // Without this the empty row could set an empty field to empty and test nothing.
        txtChed->Text(row.text.isEmpty() ? "x" : "");
        txtChed->Text(row.text);
        EXPECT_EQ(Ink(txtChed), row.date ? QColor(Qt::black) : QColor(Qt::red));
    }
    gbCatiaMode = true;
    // The document's date differs from today, so the double click must both fill in today's date
    // and mark the field as changed.
    goAttDoc->aChedFirst("01.01.09");
    // The mouse event is sent to the widget itself, so the window is shown first.
    editor.Show();
    QTest::mouseDClick(&txtChed->Widget(), Qt::LeftButton);
    EXPECT_EQ(txtChed->Text(), QDate::currentDate().toString("dd.MM.yy"));
    EXPECT_EQ(Back(txtChed), Changed);
    editor.Unload();
}

TEST_F(FieldEditing, ADateBoxWritesItsSettingExceptWhileTheWindowLoads)
{
    gsRenewApprDate = "1";
    gbCatiaMode = true;
    frmTitle1& editor = frmTitle1::Default();
    editor.Show();
    // "unset" is the default given to GetSetting, so getting it back proves that no value was
    // stored while the window loaded.
    EXPECT_EQ(registry::GetSetting("mavo", "Settings", "RenewApprDate", "unset"), "unset")
        << "the load set the box from the setting and wrote nothing";
    auto* chkAppd = editor.Control<forms::CheckBox>("chkAppd");
    EXPECT_EQ(chkAppd->Value(), 1);
    // A change after loading has two effects, checked separately: the global follows at once, and
    // the registry value is written.
    chkAppd->Value(0);
    EXPECT_EQ(gsRenewApprDate, "0");
    EXPECT_EQ(registry::GetSetting("mavo", "Settings", "RenewApprDate", "unset"), "0");
    chkAppd->Value(1);
    EXPECT_EQ(registry::GetSetting("mavo", "Settings", "RenewApprDate", "unset"), "1");
}

TEST_F(FieldEditing, TheSpinnerSetsTheChangeNumberAndTheChangeRowFollows)
{
    gbCatiaMode = true;
    frmTitle1& editor = frmTitle1::Default();
    editor.Show();
    forms::TextBoxBase* txtIzme = editor.Field("txtIzme");
    auto* scrNumb = editor.Control<forms::VScrollBar>("scrNumb");
    // This is a letter, not a number, so giving the field the focus empties it and the spinner
    // starts from 0.
    txtIzme->Text("А");
    editor.Field("txtNdoc")->Text("ИИ-12");
    ASSERT_TRUE(txtIzme->SetFocus());
    EXPECT_EQ(txtIzme->Text(), "") << "a change number that is no number is emptied on focus";
    EXPECT_TRUE(scrNumb->Visible());
    EXPECT_EQ(scrNumb->Value(), 0);
    // The spinner is centred on the right edge of the field. With a field at 1000, 600 wide, and a
    // spinner 240 wide, its left is 1000 + 600 - 120 = 1480.
    EXPECT_EQ(scrNumb->Left(), txtIzme->Left() + txtIzme->Width() - scrNumb->Width() / 2);

    // The upper arrow is the bar's "subtract" step, yet it raises the change number from 0 to 1.
    // The direction is reversed between the bar and the field.
    scrNumb->triggerAction(QAbstractSlider::SliderSingleStepSub); // the upper arrow
    EXPECT_EQ(txtIzme->Text(), "1");
    EXPECT_EQ(editor.Field("txtIzml")->Text(), "Зам.");
    // The rest of the change row is filled in, so that the step back to 0 has something to clear
    // in every one of the four fields.
    editor.Field("txtNdoc")->Text("ИИ-12");
    editor.Field("txtIzmd")->Text("01.02.09");
    scrNumb->triggerAction(QAbstractSlider::SliderSingleStepAdd); // back to 0
    for (const char* cleared : {"txtIzme", "txtIzml", "txtNdoc", "txtIzmd"})
        EXPECT_EQ(editor.Field(cleared)->Text(), "") << cleared;

    // The sheet count has a spinner in the AutoCAD mode only.
    ASSERT_TRUE(editor.Field("txtPags")->SetFocus());
    EXPECT_FALSE(scrNumb->Visible()) << "CATIA takes the sheet count from the drawing";
}

TEST_F(FieldEditing, InTheAutoCadModeTheSpinnerSetsTheSheetCountAndTheSheetNumber)
{
    gbAutoCadMode = true;
    frmTitle1& editor = frmTitle1::Default();
    editor.Show();
    auto* scrNumb = editor.Control<forms::VScrollBar>("scrNumb");
    editor.Field("txtPags")->Text("1");
    ASSERT_TRUE(editor.Field("txtPags")->SetFocus());
    ASSERT_TRUE(scrNumb->Visible());
    struct Row {
        QAbstractSlider::SliderAction step;
        QString pags, page;
    };
    // Starting from 1, the first step gives 2 sheets and sheet number 1. The next goes back to 1
    // sheet, and the sheet number is emptied. The last would give 0 and is held at 1.
    const std::vector<Row> rows = {
        {QAbstractSlider::SliderSingleStepSub, "2", "1"},
        {QAbstractSlider::SliderSingleStepAdd, "1", ""},
        {QAbstractSlider::SliderSingleStepAdd, "1", ""}, // 0 becomes 1
    };
    for (const Row& row : rows) {
        scrNumb->triggerAction(row.step);
        EXPECT_EQ(editor.Field("txtPags")->Text(), row.pags);
        EXPECT_EQ(editor.Field("txtPage")->Text(), row.page);
    }
    // The bar itself is put back to 1 as well, not just the text, so the next step counts from 1.
    EXPECT_EQ(scrNumb->Value(), 1);
}

TEST_F(FieldEditing, TheFocusedFieldsLabelsTurnBlackAndEveryOtherGrey)
{
    gbCatiaMode = true;
    frmTitle1& editor = frmTitle1::Default();
    editor.Show();
    auto* lblJob1 = editor.Control<forms::Label>("lblJob1");
    auto* lblJob2 = editor.Control<forms::Label>("lblJob2");
    auto* lblDate = editor.Control<forms::Label>("lblDate");
    ASSERT_TRUE(editor.Field("txtDesi")->SetFocus());
    EXPECT_EQ(Ink(lblJob1), QColor(Qt::black));
    EXPECT_EQ(Ink(lblJob2), QColor(0x80, 0x80, 0x80));
    // The second focus shows both halves of the rule: the labels of the new field turn black, and
    // the label blackened before goes back to grey. A date field has two labels, lblJob2 and
    // lblDate.
    ASSERT_TRUE(editor.Field("txtChed")->SetFocus());
    EXPECT_EQ(Ink(lblJob1), QColor(0x80, 0x80, 0x80)) << "black before, grey now";
    EXPECT_EQ(Ink(lblJob2), QColor(Qt::black));
    EXPECT_EQ(Ink(lblDate), QColor(Qt::black));
    EXPECT_EQ(Ink(editor.Field("txtChed")), QColor(Qt::black)) << "a date field blackens itself";

    // A click on the window itself greys every label.
    QTest::mouseClick(editor.Client(), Qt::LeftButton, {}, QPoint(740, 300));
    EXPECT_EQ(Ink(lblJob2), QColor(0x80, 0x80, 0x80));

    // A label click moves the focus to its field, whose focus opens the picker over it.
    QTest::mouseClick(editor.Control<forms::Label>("lblJob6"), Qt::LeftButton);
    auto* cboFloat = editor.Control<forms::ControlBase>("cboFloat");
    // The focus ends in the picker and not in txtAppr, because the field's focus event opens the
    // picker at once.
    EXPECT_TRUE(cboFloat->Widget().hasFocus());
    EXPECT_EQ(cboFloat->Top(), editor.Field("txtAppr")->Top());

    // The default-text mode leaves the colours alone and opens no picker.
    QTest::keyClick(&cboFloat->Widget(), Qt::Key_Escape);
    // Taken after Esc has closed the picker, so the comparison below shows only what focusing
    // txtDesi does in the default-text mode.
    const QColor before = Ink(lblJob1);
    editor.MenuItem("mnuSettDefu")->Checked(true);
    ASSERT_TRUE(editor.Field("txtDesi")->SetFocus());
    EXPECT_EQ(Ink(lblJob1), before);
    EXPECT_FALSE(cboFloat->Visible());
    editor.MenuItem("mnuSettDefu")->Checked(false);
}

TEST_F(FieldEditing, TheOrganisationIsBlueWhileItIsNotInItsList)
{
    frmTitle1 editor;
    // The list is set directly, so the outcome does not depend on any stored dictionary.
    editor.sArrFirms = {"Завод\r\nЦех 1", "КБ Маво"};
    forms::TextBoxBase* txtFirm = editor.Field("txtFirm");
    // The match ignores letter case, line breaks and repeated blanks: this text and "Завод\r\nЦех
    // 1" both read as "завод цех 1".
    txtFirm->Text("завод\r\nцех  1");
    EXPECT_EQ(Ink(txtFirm), QColor(Qt::black));
    txtFirm->Text("Завод 2");
    EXPECT_EQ(Ink(txtFirm), QColor(Qt::blue));

    struct Row {
        QStringList list;
        QString item;
        bool found;
    };
    // The whole entry has to match: "Завод" is not found in a list holding only "Завод Цех". An
    // empty item is not found either, and an empty list finds nothing.
    const std::vector<Row> rows = {
        {{"Завод\r\nЦех 1"}, "завод цех 1", true},
        {{"Завод\nЦех 1"}, "ЗАВОД ЦЕХ 1", true},
        {{"Завод"}, "", false},
        {{}, "Завод", false},
        {{"Завод Цех"}, "Завод", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(frmTitle1::ItemIsExist(row.list, row.item), row.found) << row.item.toStdString();
    // Line breaks and runs of blanks become one blank, and the ends are trimmed: the break and two
    // blanks between the words leave one, and the leading blank and the last "\r" go.
    EXPECT_EQ(frmTitle1::SingleLine(" Корпус\r\n  редуктора\r"), "Корпус редуктора");
    EXPECT_EQ(frmTitle1::SingleLine(""), "");
}
