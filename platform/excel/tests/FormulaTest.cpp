// Formulas as the forming and the register write them: evaluation with the
// empty-reference rule, references moved by the shift map, calculation.
#include "platform/excel/tests/ModelFixture.h"

using namespace excel;

namespace {

class FormulaTest : public RegisterTest {
protected:
    // The register row 5: designation C, date E, name F, change R, kind S.
    void FillRegister(const QString& kind)
    {
        spis.Range(QStringLiteral("C5")).setValue("АБВГ.001");
        spis.Range(QStringLiteral("E5")).setValue("01.02.24");
        spis.Range(QStringLiteral("F5")).setValue("Иванов");
        spis.Range(QStringLiteral("R5")).setValue("3");
        spis.Range(QStringLiteral("S5")).setValue(kind);
    }

    QString Shown(const QString& formulaR1C1)
    {
        const Range cell = sheet.Range(QStringLiteral("C12"));
        cell.setFormulaR1C1(formulaR1C1);
        return cell.Text().toString();
    }
};

TEST_F(FormulaTest, TheRegisterFormsOverEmptyAndFilledCells)
{
    struct Case {
        QString formula;
        QString empty;
        QString filled;
    } cases[] = {
        {QStringLiteral("=список!R5C3"), QString(), QStringLiteral("АБВГ.001")},
        {QStringLiteral("=список!R5C6 & \"     \" & список!R5C5"), QStringLiteral("     "),
         QStringLiteral("Иванов     01.02.24")},
        {QStringLiteral("=список!R5C3 & \"-\""), QStringLiteral("-"), QStringLiteral("АБВГ.001-")},
        {QStringLiteral("=IF(список!R5C19=\"Зам.\",список!R5C18,)"), QStringLiteral("0"), QStringLiteral("3")},
        {QStringLiteral("=UPPER(список!R5C6)"), QString(), QStringLiteral("ИВАНОВ")},
        {QStringLiteral("=UPPER(\"ёлка \"\"Ель\"\"\")"), QStringLiteral("ЁЛКА \"ЕЛЬ\""), QStringLiteral("ЁЛКА \"ЕЛЬ\"")},
        {QStringLiteral("=список!R5C3+1"), QStringLiteral("1"), QStringLiteral("#VALUE!")},
        {QStringLiteral("=LEN(TRIM(\"  а  б \"))"), QStringLiteral("3"), QStringLiteral("3")},
        {QStringLiteral("=CLEAN(SUBSTITUTE(список!R5C3 & \"\n\",\"001\",\"002\"))"), QString(), QStringLiteral("АБВГ.002")},
        {QStringLiteral("=SUBSTITUTE(\"аба\",\"\",\"в\")"), QStringLiteral("аба"), QStringLiteral("аба")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.formula), c.empty) << c.formula.toStdString();
    FillRegister(QStringLiteral("зам."));
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.formula), c.filled) << c.formula.toStdString() << " (\"зам.\" equals \"Зам.\")";

    spis.Range(QStringLiteral("S5")).setValue("Нов.");
    EXPECT_EQ(Shown(QStringLiteral("=IF(список!R5C19=\"Зам.\",список!R5C18,)")), QStringLiteral("0"));
    app.ActiveWindow().setDisplayZeros(false);
    EXPECT_EQ(sheet.Range(QStringLiteral("C12")).Text().toString(), QString()) << "the missing argument is a zero";
}

TEST_F(FormulaTest, ConditionsTakeNumbersAndTheWordsTrueAndFalseAndPassErrorsOn)
{
    // The register's A1 holds the word "false"; a logical result shows in
    // the Russian program's words.
    spis.Range(QStringLiteral("A1")).setValue("false");
    const struct {
        const char* formula;
        const char* shown;
    } cases[] = {
        {"=IF(2,\"да\",\"нет\")", "да"},
        {"=IF(0,\"да\",\"нет\")", "нет"},
        {"=IF(\"True\",\"да\",\"нет\")", "да"},
        {"=IF(список!R1C1,\"да\",\"нет\")", "нет"},
        {"=IF(список!R2C1,\"да\",\"нет\")", "нет"}, // an empty cell is 0
        {"=IF(1)", "ИСТИНА"},
        {"=IF(0,1)", "ЛОЖЬ"},
        {"=IF(\"да\",1,2)", "#VALUE!"},
        {"=IF(1/0,1,2)", "#DIV/0!"},
        {"=IF(1,2,3,4)", "#VALUE!"},
        {"=AND(1,\"TRUE\",2)", "ИСТИНА"},
        {"=AND(1,0)", "ЛОЖЬ"},
        {"=AND(1,\"нет\")", "#VALUE!"},
        {"=AND(0,1/0)", "#DIV/0!"}, // every argument is looked at
        {"=OR(0,\"true\")", "ИСТИНА"},
        {"=OR(0,список!R1C1)", "ЛОЖЬ"},
        {"=OR(1,\"нет\")", "#VALUE!"},
        {"=OR(1/0,1)", "#DIV/0!"},
        {"=NOT(0)", "ИСТИНА"},
        {"=NOT(\"TRUE\")", "ЛОЖЬ"},
        {"=NOT(\"нет\")", "#VALUE!"},
        {"=NOT(1/0)", "#DIV/0!"},
        {"=NOT(1,0)", "#VALUE!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(QString::fromUtf8(c.formula)), QString::fromUtf8(c.shown)) << c.formula;
}

TEST_F(FormulaTest, AReferenceToAnEmptyCellIsEmptyForTheFormulasThatReadIt)
{
    sheet.Range(QStringLiteral("A7")).setFormulaR1C1(QStringLiteral("=список!R5C3"));
    sheet.Range(QStringLiteral("C7")).setFormulaR1C1(QStringLiteral("=IF(RC[-2]=\"\",\"\",\"-\")"));
    sheet.Range(QStringLiteral("D17")).setFormulaR1C1(QStringLiteral("=IF(R[-10]C[-3]=0,\"пусто\",\"Все\")"));
    EXPECT_EQ(sheet.Range(QStringLiteral("A7")).Value(), basic::Variant("")) << "cached as an empty text";
    EXPECT_EQ(sheet.Range(QStringLiteral("C7")).Text().toString(), QString());
    EXPECT_EQ(sheet.Range(QStringLiteral("D17")).Text().toString(), QStringLiteral("пусто")) << "and equal to 0";
    FillRegister(QStringLiteral("Зам."));
    EXPECT_EQ(sheet.Range(QStringLiteral("C7")).Text().toString(), QStringLiteral("-"));
    EXPECT_EQ(sheet.Range(QStringLiteral("D17")).Text().toString(), QStringLiteral("Все"));
    EXPECT_EQ(sheet.Range(QStringLiteral("C7")).Formula(), QStringLiteral("=IF(A7=\"\",\"\",\"-\")"));
    EXPECT_EQ(sheet.Range(QStringLiteral("A7")).Formula(), QStringLiteral("=список!$C$5"));

    sheet.Range(QStringLiteral("C7")).Copy(sheet.Range(QStringLiteral("C8")));
    EXPECT_EQ(sheet.Range(QStringLiteral("C8")).FormulaR1C1(), QStringLiteral("=IF(RC[-2]=\"\",\"\",\"-\")"));
    EXPECT_EQ(sheet.Range(QStringLiteral("C8")).Formula(), QStringLiteral("=IF(A8=\"\",\"\",\"-\")"));
}

// The change line of a revision page (row 5) and a registration sheet's
// entry column (E3 down): the change and document cells refer to the
// register, the marks beside them test those cells.
TEST_F(FormulaTest, ChangeMarksShowOnlyForARegisteredChange)
{
    sheet.Range(QStringLiteral("C5")).setFormulaR1C1(QStringLiteral("=список!R5C18"));
    sheet.Range(QStringLiteral("Q5")).setFormulaR1C1(QStringLiteral("=список!R5C20"));
    sheet.Range(QStringLiteral("E3")).setFormulaR1C1(QStringLiteral("=список!R5C18"));
    sheet.Range(QStringLiteral("E23")).setFormulaR1C1(QStringLiteral("=список!R5C20"));
    const struct {
        const char* cell;
        QString formula;
        QString withChange;
    } marks[] = {
        {"E5", QStringLiteral("=IF(RC[-2]=\"\",\"\",\"-\")"), QStringLiteral("-")},
        {"H5", QStringLiteral("=IF(RC[-5]=\"\",\"\",\"Все\")"), QStringLiteral("Все")},
        {"O5", QStringLiteral("=IF(RC[-7]=\"Все\",\"-\",\"\")"), QStringLiteral("-")},
        {"R5", QStringLiteral("=IF(RC[-1]=\"\",\"\",\"-\")"), QStringLiteral("-")},
        {"E6", QStringLiteral("=IF(R[-3]C=\"\",\"\",\"-\")"), QStringLiteral("-")},
        {"E13", QStringLiteral("=IF(R[-10]C=\"\",\"\",\"Все\")"), QStringLiteral("Все")},
        {"E27", QStringLiteral("=IF(R[-4]C=\"\",\"\",\"-\")"), QStringLiteral("-")},
        {"C5", QString(), QStringLiteral("3")},
        {"Q5", QString(), QStringLiteral("ИЗВ-12")},
    };
    for (const auto& m : marks) {
        if (!m.formula.isEmpty())
            sheet.Range(QString::fromUtf8(m.cell)).setFormulaR1C1(m.formula);
    }
    for (const auto& m : marks)
        EXPECT_EQ(sheet.Range(QString::fromUtf8(m.cell)).Text(), basic::Variant("")) << m.cell << " without a change";
    FillRegister(QStringLiteral("Зам."));
    spis.Range(QStringLiteral("T5")).setValue("ИЗВ-12");
    for (const auto& m : marks)
        EXPECT_EQ(sheet.Range(QString::fromUtf8(m.cell)).Text(), basic::Variant(m.withChange)) << m.cell;
}

TEST_F(FormulaTest, ReferencesFollowTheRegisterRowsAndADeletedOneIsRef)
{
    FillRegister(QStringLiteral("Зам."));
    sheet.Range(QStringLiteral("B2")).setFormulaR1C1(QStringLiteral("=список!R5C3"));
    spis.Rows(3).Delete(); // another register row: the reference follows
    EXPECT_EQ(sheet.Range(QStringLiteral("B2")).FormulaR1C1(), QStringLiteral("=список!R4C3"));
    EXPECT_EQ(sheet.Range(QStringLiteral("B2")).Text().toString(), QStringLiteral("АБВГ.001"));
    spis.Rows(4).Delete(); // the referenced row itself
    EXPECT_EQ(sheet.Range(QStringLiteral("B2")).FormulaR1C1(), QStringLiteral("=#REF!"));
    EXPECT_EQ(sheet.Range(QStringLiteral("B2")).Text().toString(), QStringLiteral("#REF!"));

    sheet.Range(QStringLiteral("A30")).setValue("строка");
    sheet.Range(QStringLiteral("B31")).setFormula(QStringLiteral("=A30"));
    sheet.Rows(30).Cut(sheet.Rows(40));
    EXPECT_EQ(sheet.Range(QStringLiteral("B31")).Formula(), QStringLiteral("=A40")) << "a cut takes references along";
    EXPECT_EQ(sheet.Range(QStringLiteral("B31")).Text().toString(), QStringLiteral("строка"));
}

// A formula follows every sheet it refers to, also one a cut has moved its
// cells to; and a move of references computes it again in manual mode too.
TEST_F(FormulaTest, ReferencesFollowInsertsOnEverySheetTheyPointInto)
{
    sheet.Range(QStringLiteral("A30")).setValue("здесь");
    spis.Range(QStringLiteral("C5")).setValue("там");
    sheet.Range(QStringLiteral("B2")).setFormula(QStringLiteral("=A30&список!C5"));
    sheet.Range(QStringLiteral("B3")).setFormula(QStringLiteral("=A30"));
    sheet.Rows(10).Insert();
    spis.Rows(2).Insert();
    EXPECT_EQ(sheet.Range(QStringLiteral("B2")).Formula(), QStringLiteral("=A31&список!C6"));
    EXPECT_EQ(sheet.Range(QStringLiteral("B2")).Text().toString(), QStringLiteral("здесьтам"));

    sheet.Range(QStringLiteral("A31")).Cut(spis.Range(QStringLiteral("D20")));
    EXPECT_EQ(sheet.Range(QStringLiteral("B3")).Formula(), QStringLiteral("=список!D20"));
    spis.Rows(1).Insert();
    EXPECT_EQ(sheet.Range(QStringLiteral("B2")).Formula(), QStringLiteral("=список!D21&список!C7"));
    EXPECT_EQ(sheet.Range(QStringLiteral("B3")).Formula(), QStringLiteral("=список!D21")) << "once, not twice";
    sheet.Rows(1).Insert();
    EXPECT_EQ(sheet.Range(QStringLiteral("B4")).Formula(), QStringLiteral("=список!D21"));
    EXPECT_EQ(sheet.Range(QStringLiteral("B4")).Text().toString(), QStringLiteral("здесь"));

    // Manual mode: the value stands until a move of references.
    app.setCalculation(xlCalculationManual);
    spis.Range(QStringLiteral("D21")).setValue("новое");
    EXPECT_EQ(sheet.Range(QStringLiteral("B4")).Text().toString(), QStringLiteral("здесь"));
    book.Sheets().Add(excel::Worksheet(), spis).Rows(3).Insert();
    EXPECT_EQ(sheet.Range(QStringLiteral("B4")).Text().toString(), QStringLiteral("новое"));
    app.setCalculation(xlCalculationAutomatic);
}

TEST_F(FormulaTest, CalculationModesCyclesAndWhatIsNotAFormula)
{
    spis.Range(QStringLiteral("C5")).setValue("старое");
    sheet.Range(QStringLiteral("A1")).setFormula(QStringLiteral("=список!C5"));
    app.setCalculation(xlCalculationManual);
    spis.Range(QStringLiteral("C5")).setValue("новое");
    EXPECT_EQ(sheet.Range(QStringLiteral("A1")).Text().toString(), QStringLiteral("старое")) << "cached until Calculate";
    app.Calculate();
    EXPECT_EQ(sheet.Range(QStringLiteral("A1")).Text().toString(), QStringLiteral("новое"));
    app.setCalculation(xlCalculationAutomatic);

    // Cycles end, and every cell on one shows 0 as in Excel; a formula
    // reading a cycle from outside computes on that 0.
    sheet.Range(QStringLiteral("D1")).setFormula(QStringLiteral("=E1+1"));
    sheet.Range(QStringLiteral("E1")).setFormula(QStringLiteral("=D1"));
    sheet.Range(QStringLiteral("J1")).setFormula(QStringLiteral("=K1+1"));
    sheet.Range(QStringLiteral("K1")).setFormula(QStringLiteral("=L1&\"x\""));
    sheet.Range(QStringLiteral("L1")).setFormula(QStringLiteral("=J1"));
    sheet.Range(QStringLiteral("M1")).setFormula(QStringLiteral("=D1+5"));
    EXPECT_EQ(sheet.Range(QStringLiteral("D1:E1")).Text(), basic::Variant("0"));
    EXPECT_EQ(sheet.Range(QStringLiteral("J1:L1")).Text(), basic::Variant("0"));
    EXPECT_EQ(sheet.Range(QStringLiteral("M1")).Text(), basic::Variant("5"));
    sheet.Range(QStringLiteral("E1")).setValue(7); // the cycle broken
    EXPECT_EQ(sheet.Range(QStringLiteral("D1")).Text(), basic::Variant("8"));

    sheet.Range(QStringLiteral("F1")).setValue("=5");
    EXPECT_EQ(sheet.Range(QStringLiteral("F1")).Value(), basic::Variant("=5")) << "a value is never a formula";
    sheet.Range(QStringLiteral("F2")).setFormula(QStringLiteral("=СУММ(1)"));
    EXPECT_EQ(sheet.Range(QStringLiteral("F2")).Text().toString(), QStringLiteral("#NAME?"));
    EXPECT_EQ(sheet.Range(QStringLiteral("F2")).Formula(), QStringLiteral("=СУММ(1)")) << "kept as written";
    for (const QString& bad : {QStringLiteral("=IF("), QStringLiteral("=нет!A1"), QStringLiteral("=\"a"),
                               QStringLiteral("=1+"), QStringLiteral("=A0")}) {
        EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("F3")).setFormula(bad); }), 1004) << bad.toStdString();
    }
    app.setReferenceStyle(xlR1C1);
    sheet.Range(QStringLiteral("G5")).setFormula(QStringLiteral("=R[-4]C[-6]&\"!\""));
    EXPECT_EQ(sheet.Range(QStringLiteral("G5")).Formula(), QStringLiteral("=R[-4]C[-6]&\"!\""));
    EXPECT_EQ(sheet.Range(QStringLiteral("G5")).Text().toString(), QStringLiteral("новое!"));
}

} // namespace

namespace {

// Bounds as spreadsheet programs keep them: 64 levels of parentheses, calls
// and signs, 8,192 characters. A long chain of one operator is no nesting:
// it evaluates and reads back as written.
TEST_F(FormulaTest, NestingAndLengthHaveBoundsAndLongChainsStayFlat)
{
    const auto nested = [](const QString& open, int levels, const QString& inner) {
        return QStringLiteral("=") + open.repeated(levels) + inner + QStringLiteral(")").repeated(levels);
    };
    QString sum = QStringLiteral("=1");
    int total = 1;
    for (int i = 2; i <= 4000; ++i) {
        sum += (i % 2 ? QStringLiteral("+") : QStringLiteral("-")) + QString::number(i % 10);
        total += i % 2 ? i % 10 : -(i % 10);
    }
    const struct {
        const char* what;
        QString formula;
        int error; // 0: taken
        QString shown;
        QString readBack; // empty: as written
    } cases[] = {
        {"64 parentheses", nested(QStringLiteral("("), 64, QStringLiteral("7")), 0, QStringLiteral("7"),
         QStringLiteral("=7")},
        {"65 parentheses", nested(QStringLiteral("("), 65, QStringLiteral("7")), 1004, {}, {}},
        {"64 calls", nested(QStringLiteral("UPPER("), 64, QStringLiteral("\"ё\"")), 0, QStringLiteral("Ё"), {}},
        {"65 calls", nested(QStringLiteral("UPPER("), 65, QStringLiteral("\"ё\"")), 1004, {}, {}},
        {"5,000 parentheses", nested(QStringLiteral("("), 5000, QStringLiteral("7")), 1004, {}, {}},
        {"65 signs", QStringLiteral("=") + QStringLiteral("-").repeated(65) + QStringLiteral("1"), 1004, {}, {}},
        {"8,192 characters", QStringLiteral("=\"") + QString(8189, u'я') + QStringLiteral("\""), 0, QString(8189, u'я'), {}},
        {"8,193 characters", QStringLiteral("=\"") + QString(8190, u'я') + QStringLiteral("\""), 1004, {}, {}},
        {"a chain of 4,000 terms", sum, 0, QString::number(total), {}},
        {"a chain of texts", QStringLiteral("=\"а\"&\"б\"&\"в\"&(\"г\"&\"д\")"), 0, QStringLiteral("абвгд"), {}},
    };
    const Range cell = sheet.Range(QStringLiteral("B2"));
    for (const auto& c : cases) {
        cell.ClearContents();
        EXPECT_EQ(ErrorOf([&] { cell.setFormula(c.formula); }), c.error) << c.what;
        if (c.error)
            continue;
        EXPECT_EQ(cell.Text().toString(), c.shown) << c.what;
        EXPECT_EQ(cell.Formula(), c.readBack.isEmpty() ? c.formula : c.readBack) << c.what;
    }
    // Grouping still shows where it changes the result.
    cell.setFormula(QStringLiteral("=10-(4-3)-2^(1+1)"));
    EXPECT_EQ(cell.Formula(), QStringLiteral("=10-(4-3)-2^(1+1)"));
    EXPECT_EQ(cell.Value().toDouble(), 5);
}

// A chain of cells each reading the next is as deep as the sheet is long:
// it is computed without running out of stack, and a ring of them ends.
TEST_F(FormulaTest, LongChainsAndRingsOfCellsAreComputed)
{
    const int n = 50000;
    for (int r = 1; r <= n; ++r)
        sheet.Cells(r, 1).setFormulaR1C1(QStringLiteral("=R[1]C+1"));
    EXPECT_EQ(sheet.Range(QStringLiteral("A1")).Value().toDouble(), n);
    EXPECT_EQ(sheet.Cells(n / 2, 1).Value().toDouble(), n / 2 + 1);
    sheet.Cells(n, 1).setFormulaR1C1(QStringLiteral("=R1C+1")); // closes the ring
    const basic::Variant v = sheet.Range(QStringLiteral("A1")).Value();
    EXPECT_TRUE(v.IsNumber()) << "a ring ends with numbers";
}

} // namespace
