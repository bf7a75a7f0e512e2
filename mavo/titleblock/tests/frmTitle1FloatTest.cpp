// The value picker: the list each field offers, Esc, the write-back rules
// of the fields that reshape the text or take the stored line breaks, the
// switch between frequent and rare materials, and the parking that writes
// nothing a second time.
#include "mavo/titleblock/tests/EditorOnDb.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/tests/ComboItems.h"

#include <QAbstractItemView>
#include <QTest>

// One combo box serves all fields of the editor, moved over whichever field opens it. A test opens
// it with Open(), ends it with Enter() or Esc, and checks with ExpectParked() that it is back at
// rest, since a box left open would affect the next field.
class Picker_ : public EditorOnDb {
protected:
    // Opens the picker as the field's own event does.
    forms::ComboBox* Open(frmTitle1& editor, const QString& name)
    {
        // Fields open the picker on different events: txtTdoc on a mouse press, five others on a
        // double click, the rest on getting the focus. A field moved to another group in the
        // editor has to be moved here too.
        forms::TextBoxBase* field = editor.Field(name);
        if (name == "txtTdoc")
            field->MouseDown(forms::vbLeftButton, 0, 0, 0);
        else if (QStringList{"txtOboz", "txtNaim", "txtFirm", "txtLite", "txtMate"}.contains(name))
            field->DblClick();
        else
            FocusFromElsewhere(editor, field);
        // The same box is returned for every field, so a pointer kept from an earlier call stays
        // usable after the next Open().
        return Picker(editor);
    }
    static void FocusFromElsewhere(frmTitle1& editor, forms::TextBoxBase* field)
    {
        // The focus goes to the Input button first. A field that already had it would get no focus
        // event, and the picker would stay closed.
        EXPECT_TRUE(editor.Control<forms::CommandButton>("cmdInput")->SetFocus());
        EXPECT_TRUE(field->SetFocus());
    }
    // Types the text into the picker's edit part and presses Enter.
    static void Enter(forms::ComboBox* box, const QString& text)
    {
        // Setting the text alone commits nothing; the Return key makes the editor write it to the
        // field.
        box->Text(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static void ExpectParked(frmTitle1& editor)
    {
        // Parked means more than hidden: the list is empty, the box is locked and lies over
        // lblProj, and the focus is on Input. Esc and a finished choice must both end in this
        // state.
        forms::ComboBox* box = Picker(editor);
        EXPECT_FALSE(box->Visible());
        EXPECT_EQ(box->ListCount(), 0);
        EXPECT_TRUE(box->Locked());
        const auto* lblProj = editor.Control<forms::ControlBase>("lblProj");
        EXPECT_EQ(box->Left(), lblProj->Left());
        EXPECT_EQ(box->Top(), lblProj->Top());
        EXPECT_TRUE(editor.Control<forms::CommandButton>("cmdInput")->Widget().hasFocus());
    }
};

TEST_F(Picker_, EachFieldOpensItsOwnListOverItself)
{
    frmTitle1& editor = Shown();
    // The designation decides what txtPerv offers: with the code "СБ" at its end the list holds
    // the same designation without the code.
    editor.Field("txtOboz")->Text("АБВГ.123456.001 СБ");
    struct Row {
        const char* field;
        QStringList items;
    };
    // Each list starts with an empty item, so a field can be cleared from the picker. Where there
    // is nothing to offer, the empty item stands alone.
    const std::vector<Row> rows = {
        {"txtProj", {"", "НС-40", "РЦ-100"}},
        {"txtPerv", {"", "АБВГ.123456.001"}},
        {"txtDesi", {"", "Иванов", "Кузнецов", "Петров", "Сидорова"}},
        {"txtAddb", {"", "Вед. инж.", "Гл. констр.", "Нач. отд."}},
        {"txtNdoc", {""}}, // no change-notice tables
        {"txtSpra", {""}},
        {"txtNaim", {"", "Болт", "Вал", "Гайка", "Корпус", "Крышка", "Подшипник", "Редуктор цилиндрический", "Шайба"}},
        {"txtFirm", {"", "АО \"Конструкторское бюро машиностроения\"", "ООО \"Техпроект\""}},
        {"txtLite", {"", "А", "Б", "О", "О1"}},
        {"txtMate",
         {"", "Редко используемые материалы...", "АМг6 ГОСТ 4784-2019", "Ст3 ГОСТ 380-2005", "Сталь 45 ГОСТ 1050-2013"}},
        {"txtTdoc", {"", "Чертеж детали", "Сборочный чертеж", "Габаритный чертеж", "Монтажный чертеж"}}, // CAD types
    };
    // One editor is used for all rows, so each row closes the picker with Esc and checks the
    // parked state before the next field opens it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        forms::TextBoxBase* field = editor.Field(row.field);
        forms::ComboBox* box = Open(editor, row.field);
        EXPECT_TRUE(box->Visible());
        EXPECT_TRUE(box->Widget().hasFocus());
        EXPECT_FALSE(box->Locked());
        EXPECT_EQ(box->Left(), field->Left());
        EXPECT_EQ(box->Top(), field->Top());
        // The box is 10 units narrower than the field it covers, while its left and top edges
        // match exactly.
        EXPECT_EQ(box->Width(), field->Width() - 10);
        EXPECT_EQ(box->ToolTipText(), field->ToolTipText());
        EXPECT_EQ(ComboItems(*box), row.items);
        QTest::keyClick(box, Qt::Key_Escape);
        ExpectParked(editor);
    }
    // The construction documents' caption turns the literas into stages.
    editor.Control<forms::Label>("lblLite")->Caption("Стадия");
    // The list depends on the caption of lblLite at the moment of opening: the same field offered
    // "А", "Б", "О", "О1" in the table above.
    EXPECT_EQ(ComboItems(*Open(editor, "txtLite")), QStringList({"", "П", "Р", "Т", "Э"}));
}

TEST_F(Picker_, TheDesignationListOffersTheRegisterAndTheFirstUseItsAssemblies)
{
    // The row is inserted before the editor is shown. The item is built from its columns: "АБВГ",
    // "123456" and "001" joined by dots, then three blanks and the name.
    db.Exec("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES ('РЦ', 'АБВГ', '123456', '001', "
            "'Редуктор цилиндрический')");
    frmTitle1& editor = Shown();
    forms::ComboBox* box = Open(editor, "txtOboz");
    ASSERT_TRUE(ComboItems(*box).contains("АБВГ.123456.001   Редуктор цилиндрический"))
        << ComboItems(*box).join("|").toStdString();
    forms::SaveScreenshot(editor, "frmTitle1-picker-designation");
    QTest::keyClick(box, Qt::Key_Escape);
    // Without a mode the designation has no list.
    gbCatiaMode = false;
    // Here the list is really empty, without even the blank item that the other lists start with.
    EXPECT_EQ(ComboItems(*Open(editor, "txtOboz")), QStringList());
    QTest::keyClick(Picker(editor), Qt::Key_Escape);
    gbCatiaMode = true;
    // A designation without its code: the first use comes from the assemblies.
    editor.Field("txtOboz")->Text("АБВГ.123456.002");
    box = Open(editor, "txtPerv");
    // The first-use list puts one blank between designation and name, where the designation list
    // has three.
    EXPECT_TRUE(ComboItems(*box).contains("АБВГ.123456.001 Редуктор цилиндрический"))
        << ComboItems(*box).join("|").toStdString();
    QTest::keyClick(box, Qt::Key_Escape);
    // With no designation there is nothing to look up, and only the blank item remains.
    editor.Field("txtOboz")->Text("");
    EXPECT_EQ(ComboItems(*Open(editor, "txtPerv")), QStringList({""}));
}

TEST_F(Picker_, EscAndAnItemCalledCancelLeaveTheFieldAndResetTheMaterialSwitch)
{
    frmTitle1& editor = Shown();
    forms::TextBoxBase* txtDesi = editor.Field("txtDesi");
    txtDesi->Text("Петров");
    forms::ComboBox* box = Open(editor, "txtDesi");
    EXPECT_EQ(box->Text(), "Петров");
    // Typed but not entered, so Esc has to drop it and leave "Петров" in the field.
    box->Text("Иванов");
    // Set to the opposite of the expected value, so that true after Esc can only come from the
    // reset. The second half of the test does the same.
    editor.bFrequentMates = false;
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(txtDesi->Text(), "Петров");
    EXPECT_TRUE(editor.bFrequentMates);
    ExpectParked(editor);

    editor.bFrequentMates = false;
    // The word is entered like any other text, yet it must act as Esc does and not be written as a
    // person's name.
    Enter(Open(editor, "txtDesi"), "Отмена");
    EXPECT_EQ(txtDesi->Text(), "Петров");
    EXPECT_TRUE(editor.bFrequentMates);
    ExpectParked(editor);
}

TEST_F(Picker_, AChoiceIsWrittenOnceAndTheFocusGoesToInput)
{
    frmTitle1& editor = Shown();
    forms::TextBoxBase* txtDesi = editor.Field("txtDesi");
    int writes = 0;
    // The field's handler is wrapped in order to count writes, and the original is still called,
    // so the editor reacts as usual.
    const auto inner = txtDesi->Change;
    txtDesi->Change = [&] {
        ++writes;
        inner();
    };
    forms::ComboBox* box = Open(editor, "txtDesi");
    // Selecting an item by index is enough to write it; no Return key follows.
    box->ListIndex(ComboItems(*box).indexOf("Сидорова")); // a click on an item
    EXPECT_EQ(txtDesi->Text(), "Сидорова");
    // Parking empties the box and moves the focus, and neither may write the field again, hence
    // exactly one change.
    EXPECT_EQ(writes, 1);
    ExpectParked(editor);

    // Leaving the open picker for another field writes its text first, then
    // the other field opens it.
    Open(editor, "txtChec");
    box->Text("Кузнецов");
    // Order matters here: the picker's text must reach txtChec before the box moves to txtAppr,
    // otherwise "Кузнецов" would be lost or land in the wrong field.
    ASSERT_TRUE(editor.Field("txtAppr")->SetFocus());
    EXPECT_EQ(editor.Field("txtChec")->Text(), "Кузнецов");
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(box->Top(), editor.Field("txtAppr")->Top());
    EXPECT_EQ(txtDesi->Text(), "Сидорова");
    // The wrapper refers to local variables of this test, so the original handler is put back
    // before they go out of scope.
    txtDesi->Change = inner;
}

TEST_F(Picker_, FieldsReshapeTheChosenTextAndTakeTheStoredLineBreaks)
{
    frmTitle1& editor = Shown();
    gsIzmlRecord = "Зам.";
    struct Row {
        const char* field;
        QString typed;
        QString field1, text1; // what the field (and a neighbour) then hold
        QString field2 = {}, text2 = {};
    };
    // The picker shows one line, and the field gets the parts it needs. "ВЕЛД.123   2" is split at
    // the three blanks: "123" goes to txtNdoc without its prefix and "2" to txtIzme. Names and
    // firms found in the stored lists get their line breaks back; "Новое имя" is not among them
    // and stays as typed.
    const std::vector<Row> rows = {
        {"txtNdoc", "ВЕЛД.123   2", "txtNdoc", "123", "txtIzme", "2"},
        {"txtNdoc", "ИИ-7", "txtNdoc", "ИИ-7"},
        {"txtPerv", "АБВГ.123456.001 Редуктор", "txtPerv", "АБВГ.123456.001"},
        {"txtOboz", "АБВГ.123456.001   Редуктор цилиндрический", "txtOboz", "АБВГ.123456.001", "txtNaim",
         "Редуктор\r\nцилиндрический"},
        {"txtOboz", "АБВГ.123456.009", "txtOboz", "АБВГ.123456.009"},
        {"txtNaim", "Редуктор цилиндрический", "txtNaim", "Редуктор\r\nцилиндрический"},
        {"txtNaim", "Новое имя", "txtNaim", "Новое имя"},
        {"txtFirm", "АО \"Конструкторское бюро машиностроения\"", "txtFirm",
         "АО \"Конструкторское\r\nбюро машиностроения\""},
        {"txtLite", "cм. 12", "txtLite", "См.\r\n12"}, // Latin c, Cyrillic м
        {"txtLite", "О1", "txtLite", "О1"},
        {"txtTdoc", "Сборочный чертеж", "txtTdoc", "Сборочный чертеж"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((QString(row.field) + " " + row.typed).toStdString());
        Enter(Open(editor, row.field), row.typed);
        EXPECT_EQ(editor.Field(row.field1)->Text(), row.text1);
        // Only two rows fill a neighbouring field. The others leave field2 empty, and nothing is
        // claimed about the neighbours.
        if (!row.field2.isEmpty()) {
            EXPECT_EQ(editor.Field(row.field2)->Text(), row.text2);
        }
        ExpectParked(editor);
    }
}

TEST_F(Picker_, AFieldsLineBreaksShowAsBlanksInThePicker)
{
    frmTitle1& editor = Shown();
    // The line break becomes a blank and the trailing blank is dropped, so the picker opens with
    // "Корпус редуктора".
    editor.Field("txtNaim")->Text("Корпус\r\nредуктора ");
    EXPECT_EQ(Open(editor, "txtNaim")->Text(), "Корпус редуктора");
    QTest::keyClick(Picker(editor), Qt::Key_Return);
    EXPECT_EQ(editor.Field("txtNaim")->Text(), "Корпус редуктора") << "no stored breaks: one line";
}

TEST_F(Picker_, TheRareMaterialsItemReopensTheListAndAnyChoiceGoesBackToTheFrequentOnes)
{
    frmTitle1& editor = Shown();
    editor.bFrequentMates = true;
    forms::TextBoxBase* txtMate = editor.Field("txtMate");
    // The field is emptied so that a write made by the switch item would be noticed.
    txtMate->Text("");
    forms::ComboBox* box = Open(editor, "txtMate");
    // Index 0 is the blank item, and index 1 is the switch between the two lists. Choosing it
    // flips bFrequentMates and refills the open box instead of closing it.
    box->ListIndex(1); // "Редко используемые материалы..."
    EXPECT_FALSE(editor.bFrequentMates);
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(box->Top(), txtMate->Top());
    EXPECT_EQ(ComboItems(*box), QStringList({"", "Часто используемые материалы...", "12Х18Н10Т ГОСТ 5632-2014",
                                             "Клей БФ-2 ГОСТ 12172-74", "Латунь ЛС59-1 ГОСТ 15527-2004", "Резина 7-В-14 ТУ 38-005-1166-2015"}));
    EXPECT_EQ(txtMate->Text(), "") << "the switch writes nothing";
    forms::SaveScreenshot(editor, "frmTitle1-picker-materials");
    box->ListIndex(1);
    EXPECT_TRUE(editor.bFrequentMates);
    EXPECT_EQ(ComboItems(*box).value(1), "Редко используемые материалы...");
    // The frequent list was just shown again, so the switch is used once more: the brass chosen on
    // the next line is only in the rare list.
    box->ListIndex(1);
    box->ListIndex(ComboItems(*box).indexOf("Латунь ЛС59-1 ГОСТ 15527-2004"));
    // The one-line item gets its stored line break back, with the standard on the second line.
    EXPECT_EQ(txtMate->Text(), "Латунь ЛС59-1\r\nГОСТ 15527-2004");
    EXPECT_TRUE(editor.bFrequentMates) << "the next opening shows the frequent materials";
    ExpectParked(editor);

    // A blank's material opens no list.
    txtMate->Text("Заготовка Круг 20");
    txtMate->DblClick();
    EXPECT_FALSE(box->Visible());
}

TEST_F(Picker_, TheScaleStartsAtOneToOneAndTheDefaultTextModeOpensNothing)
{
    // The mode is changed before the editor is shown, so the whole test runs in the AutoCAD mode.
    gbCatiaMode = false;
    gbAutoCadMode = true;
    frmTitle1& editor = Shown();
    forms::TextBoxBase* txtScal = editor.Field("txtScal");
    txtScal->Text("");
    forms::ComboBox* box = Open(editor, "txtScal");
    // Opening the picker already writes "1 : 1" into the empty field, before anything is chosen,
    // and the box starts with the same text.
    EXPECT_EQ(txtScal->Text(), "1 : 1");
    EXPECT_EQ(box->Text(), "1 : 1");
    EXPECT_EQ(ComboItems(*box), QStringList({"", "1 : 10", "1 : 5", "1 : 4", "1 : 2,5", "1 : 2", "1 : 1", "2 : 1",
                                             "2,5 : 1", "4 : 1", "5 : 1", "10 : 1", "-"}));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(txtScal->Text(), "1 : 1");

    editor.MenuItem("mnuSettDefu")->Checked(true);
    // In the other tests this focus opens the picker; with the default-text mode checked it has to
    // stay closed.
    ASSERT_TRUE(editor.Field("txtDesi")->SetFocus());
    EXPECT_FALSE(box->Visible());
    editor.MenuItem("mnuSettDefu")->Checked(false);
}

TEST_F(Picker_, TheOpenListIsWidenedToItsLongestItemWithinTheWindow)
{
    frmTitle1& editor = Shown();
    forms::ComboBox* box = Open(editor, "txtFirm");
    // The width is checked with the list dropped down, since only the list is widened and the box
    // keeps its width.
    box->showPopup();
    EXPECT_GT(box->DroppedWidth(), box->width());
    // The form measures its width in twips and the list in pixels, so the form's width is
    // converted before comparing.
    EXPECT_LE(box->DroppedWidth(), forms::TwipsToPixelsX(editor.Width()));
    QTest::qWait(60);
    box->hidePopup();
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->Visible());
    // Dropping the list down and closing it chooses nothing, so the field has to be empty still.
    EXPECT_EQ(editor.Field("txtFirm")->Text(), "");
}

// The picker greys the labels as every field's focus does: the labels of
// the field that takes the focus next are black, all others the one grey.
TEST_F(Picker_, LabelsKeepTheFocusColoursAfterThePicker)
{
    frmTitle1& editor = Shown();
    const QColor grey(0x80, 0x80, 0x80);
    // The colour is read anew at each call, so the same function serves before and after the focus
    // moves.
    const auto ink = [&editor](const char* label) {
        return editor.Control<forms::Label>(label)->palette().color(QPalette::WindowText);
    };
    // Esc sends the focus to Input, which is no text field, so none of the labels checked may stay
    // black.
    QTest::keyClick(Open(editor, "txtDesi"), Qt::Key_Escape);
    for (const char* label : {"lblJob1", "lblJob2", "lblDate", "lblProj"})
        EXPECT_EQ(ink(label), grey) << label << " with the focus on Input";

    forms::ComboBox* box = Open(editor, "txtChec");
    box->Text("Кузнецов");
    // A real mouse click is used here and not SetFocus(), so the order is the one a user causes:
    // the picker loses the focus, writes "Кузнецов", and then txtAppr opens it again.
    QTest::mouseClick(&editor.Field("txtAppr")->Widget(), Qt::LeftButton);
    EXPECT_EQ(editor.Field("txtChec")->Text(), "Кузнецов");
    EXPECT_EQ(box->Top(), editor.Field("txtAppr")->Top()) << "the clicked field opens the picker";
    EXPECT_EQ(ink("lblJob6"), QColor(Qt::black)) << "the label of the field now edited";
    EXPECT_EQ(ink("lblJob2"), grey);
    QTest::keyClick(box, Qt::Key_Escape);
}
