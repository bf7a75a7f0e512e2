// The fields that depend on the model: the guard on a blank's material, the
// material looked up for the model, the model-material list, and the mass
// and scale against the model's values.
#include "mavo/titleblock/tests/EditorOnDb.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"
#include "platform/forms/StatusBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

class ModelFields : public EditorOnDb {
protected:
    // A Cyrillic letter typed, as the keyboard sends it.
    static void Type(QWidget* widget, const QString& letter)
    {
        const int key = letter.toUpper().at(0).unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, letter);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, letter);
        QApplication::sendEvent(widget, &release);
    }
    // The model's materials and densities in the list beside the material,
    // density first, as a reader of another CAD system lists them.
    static void ModelMaterials(frmTitle1& editor, const QStringList& names, const QStringList& densities)
    {
        editor.sArrMateCA.ReDim(1, int(names.size()) - 1);
        editor.sArrDensCA.ReDim(1, int(names.size()) - 1);
        for (int i = 0; i < names.size(); ++i) {
            editor.sArrMateCA(0, i) = editor.sArrDensCA(0, i) = names[i];
            editor.sArrMateCA(1, i) = editor.sArrDensCA(1, i) = densities[i];
        }
        editor.MatesComboFill(editor.sArrMateCA, editor.sArrDensCA, QString(), true);
    }
};

TEST_F(ModelFields, ABlanksMaterialOnlyHasItsLineBreaksMoved)
{
    frmTitle1& editor = Shown();
    forms::TextBoxBase* txtMate = editor.Field("txtMate");
    const QString material = "Заготовка Круг\r\nСталь 45";
    struct Row {
        const char* what;
        Qt::Key key;
        QString typed; // for a character key
        int caret, selection;
        QString text;
        int caretAfter;
    };
    const std::vector<Row> rows = {
        {"Enter after a blank", Qt::Key_Return, "", 10, 0, "Заготовка\r\nКруг\r\nСталь 45", 11},
        {"Enter before a blank", Qt::Key_Return, "", 9, 0, "Заготовка\r\nКруг\r\nСталь 45", 11},
        {"Enter beside no blank", Qt::Key_Return, "", 3, 0, material, 3},
        {"Backspace at the start of line two", Qt::Key_Backspace, "", 16, 0, "Заготовка Круг Сталь 45", 15},
        {"Backspace inside a line", Qt::Key_Backspace, "", 12, 0, material, 12},
        {"Delete at the end of line one", Qt::Key_Delete, "", 14, 0, "Заготовка Круг Сталь 45", 14},
        {"a letter", Qt::Key_unknown, "ж", 3, 0, material, 3},
        // The blank before the break goes with the selection; the words stay apart.
        {"a letter over a selection", Qt::Key_unknown, "ж", 10, 4, "Заготовка\r\nСталь 45", -1},
        {"a letter over a selection in a line", Qt::Key_unknown, "ж", 11, 2, "Заготовка Кг\r\nСталь 45", 11},
        {"Delete over a selection away from a break", Qt::Key_Delete, "", 12, 1, material, 12},
        {"an arrow keeps the selection", Qt::Key_Left, "", 10, 4, material, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        goAttDoc->aMate(material);
        txtMate->Text(material);
        ASSERT_EQ(txtMate->Text(), material);
        ASSERT_TRUE(txtMate->SetFocus());
        txtMate->SelStart(row.caret);
        txtMate->SelLength(row.selection);
        if (row.typed.isEmpty())
            QTest::keyClick(&txtMate->Widget(), row.key);
        else
            Type(&txtMate->Widget(), row.typed);
        EXPECT_EQ(txtMate->Text(), row.text);
        EXPECT_EQ(goAttDoc->aMate(), row.text);
        if (row.caretAfter >= 0) {
            EXPECT_EQ(txtMate->SelStart(), row.caretAfter);
        }
    }

    // Outside the CAD modes the same material is free text.
    gbCatiaMode = false;
    goAttDoc->aMate(material);
    txtMate->SelStart(3);
    Type(&txtMate->Widget(), "ж");
    EXPECT_EQ(txtMate->Text(), "Загжотовка Круг\r\nСталь 45");
}

TEST_F(ModelFields, TheMassAndTheScaleAreRedWhileTheyDifferFromTheModel)
{
    frmTitle1 editor;
    goAttDoc->TrueMass("12,5 кг");
    goAttDoc->TrueScal("1 : 2");
    forms::TextBoxBase* txtMass = editor.Field("txtMass");
    forms::TextBoxBase* txtScal = editor.Field("txtScal");
    struct Row {
        forms::TextBoxBase* field;
        QString text;
        bool same;
    };
    const std::vector<Row> rows = {
        {txtMass, "12,5*", true}, {txtMass, "12,5 КГ", true}, {txtMass, "13", false}, {txtMass, "12,5**", false},
        {txtScal, "1:2", true},   {txtScal, "1:2*", true},    {txtScal, "1 : 1", false}, {txtScal, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        row.field->Text("x");
        row.field->Text(row.text);
        EXPECT_EQ(Ink(row.field), row.same ? QColor(Qt::black) : QColor(Qt::red));
    }
    EXPECT_EQ(txtMass->ToolTipText(), "Масса изделия для первого базового вида — 12,5 кг");
    EXPECT_EQ(editor.Control<forms::Label>("lblMass2")->ToolTipText(), txtMass->ToolTipText());
    EXPECT_EQ(txtScal->ToolTipText(), "Масштаб базового (первого) вида  1 : 2");

    // Outside the CAD modes they are plain text.
    gbCatiaMode = false;
    txtMass->Text("99");
    txtScal->Text("7:1");
    EXPECT_EQ(Ink(txtMass), QColor(Qt::red)) << "unchanged since the last colouring";
    txtMass->ForeColor(0);
    txtMass->Text("98");
    EXPECT_EQ(Ink(txtMass), QColor(Qt::black));
}

TEST_F(ModelFields, ADoubleClickReadsTheMassAgainAndShowsTheScaleReadWithTheDocument)
{
    frmTitle1& editor = Shown();
    goAttDoc->TrueMass("1 кг");
    goAttDoc->TrueScal("1 : 2");
    editor.sbTitle1->Panels(1)->Text("готово");
    forms::TextBoxBase* txtMass = editor.Field("txtMass");
    txtMass->Text("7*");
    txtMass->DblClick();
    EXPECT_EQ(catia.massReads, QList<bool>({true})) << "the model may be loaded for it";
    EXPECT_EQ(txtMass->Text(), "3,2");
    EXPECT_EQ(goAttDoc->TrueMass(), "3,2 кг");
    EXPECT_EQ(Ink(txtMass), QColor(Qt::black));
    EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), "готово");
    // A model that gives no mass keeps the field and the last mass.
    catia.mass.clear();
    txtMass->Text("7*");
    editor.Control<forms::Label>("lblMass2")->DblClick();
    EXPECT_EQ(txtMass->Text(), "7*");
    EXPECT_EQ(goAttDoc->TrueMass(), "3,2 кг");

    forms::TextBoxBase* txtScal = editor.Field("txtScal");
    txtScal->Text("1 : 5*");
    txtScal->DblClick();
    EXPECT_EQ(txtScal->Text(), "1 : 2");
    EXPECT_EQ(Ink(txtScal), QColor(Qt::black));
}

TEST_F(ModelFields, AChosenMaterialIsLookedUpForThePartsModel)
{
    gbDrawDocPart = true;
    frmTitle1& editor = Shown();
    auto* icMates = editor.Control<forms::ImageCombo>("icMates");
    ModelMaterials(editor, {"Default", "Steel", "Brass"}, {"1", "7,85", "8,5"});
    ASSERT_EQ(icMates->Count(), 3);
    const auto selectedTag = [icMates] { return icMates->ItemTag(icMates->SelectedItem()); };
    forms::TextBoxBase* txtMate = editor.Field("txtMate");
    forms::TextBoxBase* txtMass = editor.Field("txtMass");
    const auto choose = [&](const QString& material) {
        txtMate->DblClick();
        forms::ComboBox* box = Picker(editor);
        box->Text(material);
        QTest::keyClick(box, Qt::Key_Return);
    };

    choose("сталь 45 гост 1050-2013"); // the stored spelling has line breaks
    EXPECT_EQ(txtMate->Text(), "Сталь 45\r\nГОСТ 1050-2013");
    EXPECT_EQ(selectedTag(), "Steel");
    EXPECT_EQ(catia.massReads, QList<bool>({false})) << "read again, no model loaded for it";
    EXPECT_EQ(txtMass->Text(), "3,2 кг");
    EXPECT_EQ(goAttDoc->aPartMate(), "Steel");
    EXPECT_EQ(goAttDoc->aPartDens(), "7,85");
    EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), "");

    // Stored without the model's material: the model's default one, no mass.
    db.Exec("INSERT INTO MATES (MATE, CAD, FREQUENT) VALUES ('Бронза БрА9 ГОСТ 18175-78', '11', 1)");
    choose("бронза бра9 гост 18175-78");
    EXPECT_EQ(selectedTag(), "Default");
    EXPECT_EQ(txtMass->Text(), "");
    EXPECT_EQ(goAttDoc->aPartMate(), "");

    // In MATES, but the model does not know its material.
    catia.massReads.clear();
    choose("12х18н10т гост 5632-2014");
    EXPECT_EQ(icMates->Text(), "");
    EXPECT_TRUE(catia.massReads.isEmpty());

    // A material chosen as stored needs no look-up.
    txtMass->Text("5");
    choose("Ст3 ГОСТ 380-2005");
    EXPECT_EQ(txtMass->Text(), "5");

    // On a drawing of an assembly nothing is looked up.
    gbDrawDocPart = false;
    choose("сталь 45 гост 1050-2013");
    EXPECT_EQ(txtMass->Text(), "5");
}

TEST_F(ModelFields, TheModelMaterialListChangesNeitherModelNorMassInTheCatiaMode)
{
    gbDrawDocPart = true;
    frmTitle1& editor = Shown();
    auto* icMates = editor.Control<forms::ImageCombo>("icMates");
    ModelMaterials(editor, {"Steel", "Brass"}, {"7,85", "8,5"});
    ASSERT_TRUE(icMates->ItemText(1).startsWith("7,85     Steel"));
    forms::TextBoxBase* txtMass = editor.Field("txtMass");
    txtMass->Text("3");
    icMates->SelectedItem(2);
    EXPECT_EQ(txtMass->Text(), "3");
    EXPECT_TRUE(catia.massReads.isEmpty());
    // An item without the five blanks between density and material names nothing.
    icMates->Text("Steel 7,85");
    icMates->Click();
    EXPECT_EQ(txtMass->Text(), "");

    // The button switches the layout and keeps the chosen material.
    icMates->SelectedItem(1);
    icMates->SelectedItem(2);
    const QString chosen = icMates->ItemTag(2);
    editor.Control<forms::CommandButton>("cmdMates")->Value(true);
    EXPECT_FALSE(icMates->ItemText(1).startsWith("7,85")) << "the material comes first now";
    EXPECT_EQ(icMates->ItemTag(icMates->SelectedItem()), chosen);
}
