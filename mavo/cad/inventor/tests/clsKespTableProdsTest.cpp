// The executions table of an assembly drawing, created and brought up to
// date, its record in the attribute set "KespTableProds", and the title
// block's references to it, through the adapter on a stand-in session.
#include "mavo/cad/inventor/tests/KespDrawingTest.h"

#include "mavo/specification/engine/ExecutionsTable.h"
#include "platform/basic/Text.h"

#include <algorithm>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

const QString kTableBase = QStringLiteral("АБВГ.301000.000");
// The rows after the first show the number indented past the base.
const QString kPad = basic::Space(int(kTableBase.size()) + 2);

struct Exec {
    const char* number;
    const char* code = "";
    const char* pict = "";
    const char* lite = "";
    const char* mass = "";
};

using Rows = QList<QStringList>;

class KespTableProdsTest : public KespDrawingTest {
protected:
    void SetUp() override
    {
        KespDrawingTest::SetUp();
        gbStop = false;
    }

    // The executions, their files in the project "Изделие".
    basic::StrArray2 Vars(const QList<Exec>& execs) const
    {
        basic::StrArray2 arrVar;
        for (const Exec& e : execs) {
            const int v = ArrVarAppend(arrVar);
            arrVar(arrvar::Proj, v) = QStringLiteral("Изделие");
            arrVar(arrvar::Base, v) = kTableBase;
            arrVar(arrvar::Var, v) = QString::fromUtf8(e.number);
            arrVar(arrvar::Code, v) = QString::fromUtf8(e.code);
            arrVar(arrvar::Pict, v) = QString::fromUtf8(e.pict);
            arrVar(arrvar::Lite, v) = QString::fromUtf8(e.lite);
            arrVar(arrvar::Mass, v) = QString::fromUtf8(e.mass);
            arrVar(arrvar::File, v) = host.Path(QStringLiteral("Проекты/Изделие/Сб/%1-%2.iam").arg(kTableBase, e.number));
        }
        return arrVar;
    }

    // A drawing of one A3 landscape sheet whose title block (of that
    // definition) prompts the literas and the mass; with the table, when
    // given, marked as the executions table.
    static DocumentData Drawing(const QString& definitionName, const std::optional<inventor::TableData>& table = {})
    {
        DocumentData data = FixtureMaker::Drawing(1);
        const qint64 id = FixtureMaker::AddDefinition(data, definitionName);
        inventor::TitleBlockDefinitionData& definition = data.drawing.titleBlockDefinitions.last();
        inventor::TitleBlockData block{id, {}};
        const QList<std::pair<const char*, const char*>> prompts{
            {"LITE", "О"}, {"L2", ""}, {"L3", ""}, {"MASS", "2,5"}, {"OBOZ", "АБВГ.301000.000 СБ"}};
        for (const auto& [code, result] : prompts) {
            const qint64 box = FixtureMaker::AddTextBox(
                data, definition.sketch, QStringLiteral("<Prompt>%1</Prompt>").arg(QString::fromUtf8(code)), {-5, 1});
            block.prompts.insert(box, QString::fromUtf8(result));
        }
        data.drawing.sheets[0].titleBlock = block;
        if (table) {
            inventor::TableData marked = *table;
            marked.id = data.NewId();
            marked.attributeSets = {{"KespTableProds", {{"BaseOboz", inventor::kStringType, 0, kTableBase}}}};
            data.drawing.sheets[0].tables.append(marked);
        }
        return data;
    }

    static inventor::TableData Table(const QStringList& titles, const Rows& rows)
    {
        inventor::TableData table;
        table.title = QStringLiteral("Таблица исполнений");
        for (const QString& title : titles)
            table.columns.append({title, inventor::kLeftJustify, 3});
        for (const QStringList& cells : rows)
            table.rows.append({0.7, cells});
        return table;
    }

    inventor::CustomTable Marked()
    {
        std::optional<inventor::CustomTable> table;
        EXPECT_TRUE(kesp.TableProdsExist(SheetAt(1), table));
        return *table;
    }
    static QStringList Titles(const inventor::CustomTable& table)
    {
        QStringList titles;
        for (int c = 1; c <= table.Columns().Count().Value(); ++c)
            titles << table.Columns().Item(c).Value().Title().Value();
        return titles;
    }
    static QList<double> Widths(const inventor::CustomTable& table)
    {
        QList<double> widths;
        for (int c = 1; c <= table.Columns().Count().Value(); ++c)
            widths << table.Columns().Item(c).Value().Width().Value();
        return widths;
    }
    static Rows Cells(const inventor::CustomTable& table)
    {
        Rows rows;
        const int columns = table.Columns().Count().Value();
        for (int r = 1; r <= table.Rows().Count().Value(); ++r) {
            QStringList cells;
            for (int c = 1; c <= columns; ++c)
                cells << table.Rows().Item(r).Value().Item(c).Value().Value().Value();
            rows << cells;
        }
        return rows;
    }
    // The sheet's title-block results of the literas and the mass.
    QStringList TitleTexts() { return {Shown(1, "LITE"), Shown(1, "L2"), Shown(1, "L3"), Shown(1, "MASS")}; }

    // Brings the table up to date (or creates it) for every execution.
    QStringList Update(basic::StrArray2& arrVar, const QString& sIndexName = QStringLiteral("Код"))
    {
        desktop::MsgBoxRecorder boxes;
        kesp.TableProdsAddUpdate(SheetAt(1), arrVar, 0, ArrVarCount(arrVar) - 1, sIndexName,
                                 QStringLiteral("Изделие"), bar);
        return boxes.Prompts();
    }

    forms::StatusBar* bar = new forms::StatusBar(&form, "sbOccu");
    forms::Panel* state = bar->AddPanel("state");
};

// --- The record -------------------------------------------------------------

// The executions as sorted texts of their recorded cells, so that the order
// they were read in does not count.
QStringList Recorded(const basic::StrArray2& arrVar)
{
    QStringList executions;
    for (int v = 0; v < ArrVarCount(arrVar); ++v) {
        QStringList cells;
        for (const int cell : {arrvar::Base, arrvar::Var, arrvar::Code, arrvar::Lite, arrvar::Pict, arrvar::File})
            cells << arrVar(cell, v);
        executions << cells.join(QLatin1Char('|'));
    }
    executions.sort();
    return executions;
}

TEST_F(KespTableProdsTest, TheRecordReadsBackInAnyOrderOfItsAttributes)
{
    Open(QStringLiteral("Проекты/Изделие/СБ.idw"), Drawing("ESKD_A3h1", Table({"Обозначение"}, {{kTableBase}})));
    basic::StrArray2 arrVar = Vars({{"01", "А", "1", "О"}, {"02"}});
    kesp.TableProdsAttribsAdd(Marked(), arrVar, 0, 1, QStringLiteral("Изделие"));

    const inventor::AttributeSet set = Marked().AttributeSets().Item("KespTableProds").Value();
    QList<std::pair<QString, QString>> stored;
    for (int i = 1; i <= set.Count().Value(); ++i) {
        const inventor::Attribute a = set.Item(i).Value();
        EXPECT_EQ(a.ValueType().Value(), inventor::kStringType);
        stored.append({a.Name().Value(), a.Value().Value().toString()});
    }
    const QList<std::pair<QString, QString>> expected{
        {"BaseOboz", kTableBase},
        {"Path01", "/Изделие/Сб/АБВГ.301000.000-01.iam"},
        {"Code01", "А"},
        {"Lite01", "О"},
        {"PicN01", "1"},
        {"Path02", "/Изделие/Сб/АБВГ.301000.000-02.iam"},
        {"Code02", " "},
        {"Lite02", " "},
        {"PicN02", " "}};
    EXPECT_EQ(stored, expected) << "the path from the project folder on; empty cells as one blank";

    // Read back with the projects folder (its trailing separator too), in
    // the stored order and in others.
    const QString projects = host.Path("Проекты") + QLatin1Char('/');
    const QStringList want{
        kTableBase + "|01|А|О|1|" + host.Path("Проекты/Изделие/Сб/АБВГ.301000.000-01.iam"),
        kTableBase + "|02||||" + host.Path("Проекты/Изделие/Сб/АБВГ.301000.000-02.iam")};
    EXPECT_EQ(Recorded(kesp.TableProdsAttribsQuery(SheetAt(1), projects)), want);

    QList<std::pair<QString, QString>> order = expected;
    for (const auto& shuffle : {std::vector<int>{0, 5, 1, 7, 2, 8, 6, 3, 4}, std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0},
                                std::vector<int>{1, 2, 5, 6, 0, 3, 4, 7, 8}}) {
        while (set.Count().Value() > 0)
            ASSERT_TRUE(set.Item(1).Value().Delete());
        for (int i : shuffle)
            ASSERT_TRUE(set.Add(order[i].first, inventor::kStringType, order[i].second));
        EXPECT_EQ(Recorded(kesp.TableProdsAttribsQuery(SheetAt(1), projects)), want);
    }

    // Written twice, only the second writing stays.
    basic::StrArray2 single = Vars({{"03", "В"}});
    kesp.TableProdsAttribsAdd(Marked(), single, 0, 0, QString());
    QStringList names;
    for (int i = 1; i <= set.Count().Value(); ++i)
        names << set.Item(i).Value().Name().Value();
    EXPECT_EQ(names, QStringList({"BaseOboz", "Path03", "Code03", "Lite03", "PicN03"}));
    EXPECT_EQ(set.Item("Path03").Value().Value().Value().toString(), single(arrvar::File, 0))
        << "without a project name the whole path";

    // Two executions of one number: the writing stops at the second with
    // its message, and what it wrote stays.
    basic::StrArray2 twice = Vars({{"04"}, {"04"}});
    desktop::MsgBoxRecorder boxes;
    kesp.TableProdsAttribsAdd(Marked(), twice, 0, 1, QString());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("TableProdsAttribsAdd: ")) << boxes.Boxes()[0].prompt.toStdString();
    EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbOKOnly);
    EXPECT_EQ(set.Count().Value(), 5);
}

TEST_F(KespTableProdsTest, AStoredPathStaysUnderTheProjectsFolder)
{
    const struct {
        const char* stored;
        const char* file; // under the projects folder; "" none
    } cases[] = {
        {"/Изделие/Сб/А.iam", "Изделие/Сб/А.iam"},
        {"\\Изделие\\Сб\\А.iam", "Изделие/Сб/А.iam"},
        {"/Изделие/./Сб//А.iam", "Изделие/Сб/А.iam"},
        {"/../Чужое/А.iam", ""},
        {"/Изделие/../../А.iam", ""},
        {"..\\..\\etc\\А.iam", ""},
        {"C:\\Проекты\\Изделие\\А.iam", ""},
        {"//server/share/А.iam", ""},
        {"\\\\server\\share\\А.iam", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        inventor::TableData table = Table({"Обозначение"}, {{kTableBase}});
        DocumentData data = Drawing("ESKD_A3h1", table);
        data.drawing.sheets[0].tables[0].attributeSets[0].attributes.append(
            {"Path01", inventor::kStringType, 0, QString::fromUtf8(c.stored)});
        Open(QStringLiteral("Путь%1.idw").arg(++n), data);
        const basic::StrArray2 read = kesp.TableProdsAttribsQuery(SheetAt(1), host.Path("Проекты"));
        ASSERT_EQ(ArrVarCount(read), 1);
        EXPECT_EQ(read(arrvar::Var, 0), "01");
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(read(arrvar::File, 0), file.isEmpty() ? QString() : host.Path("Проекты/" + file));
    }
}

TEST_F(KespTableProdsTest, WhatTheRecordMarks)
{
    // The first marked table of the sheet; "Var" names a path too.
    DocumentData data = Drawing("ESKD_A3h1", Table({"Обозначение"}, {{kTableBase}}));
    inventor::TableData second = data.drawing.sheets[0].tables[0];
    second.id = data.NewId();
    second.attributeSets[0].attributes = {{"BaseOboz", inventor::kStringType, 0, "ДРУГОЕ"}};
    data.drawing.sheets[0].tables[0].attributeSets[0].attributes.append(
        {"Var05", inventor::kStringType, 0, "/Изделие/А.iam"});
    inventor::TableData plain = Table({"Обозначение"}, {{"x"}});
    plain.id = data.NewId();
    data.drawing.sheets[0].tables.prepend(plain);
    data.drawing.sheets[0].tables.append(second);
    Open(QStringLiteral("Две.idw"), data);
    const basic::StrArray2 read = kesp.TableProdsAttribsQuery(SheetAt(1), host.Path("Проекты"));
    EXPECT_EQ(Recorded(read), QStringList{kTableBase + "|05||||" + host.Path("Проекты/Изделие/А.iam")});

    // Without a base designation, or without a marked table: one empty
    // execution.
    for (const char* base : std::initializer_list<const char*>{"", nullptr}) {
        DocumentData none = Drawing("ESKD_A3h1", Table({"Обозначение"}, {{kTableBase}}));
        auto& attributes = none.drawing.sheets[0].tables[0].attributeSets[0].attributes;
        if (base)
            attributes[0].text = QString::fromUtf8(base);
        else
            attributes.clear();
        attributes.append({"Path01", inventor::kStringType, 0, "/Изделие/А.iam"});
        Open(QStringLiteral("Без%1.idw").arg(base ? 1 : 2), none);
        EXPECT_EQ(Recorded(kesp.TableProdsAttribsQuery(SheetAt(1), host.Path("Проекты"))), QStringList{"|||||"});
    }
    Open(QStringLiteral("Пустой.idw"), Drawing("ESKD_A3h1"));
    EXPECT_EQ(Recorded(kesp.TableProdsAttribsQuery(SheetAt(1), host.Path("Проекты"))), QStringList{"|||||"});
    std::optional<inventor::CustomTable> table;
    EXPECT_FALSE(kesp.TableProdsExist(SheetAt(1), table));
}

// --- A new table -----------------------------------------------------------

TEST_F(KespTableProdsTest, ANewTableHasTheColumnsWhereTheExecutionsDiffer)
{
    struct Case {
        const char* what;
        QList<Exec> execs;
        const char* index;
        QStringList titles;
        QList<double> widths; // cm
        Rows rows;
    };
    const Case cases[] = {
        {"two executions alike but for the code",
         {{"00", "А", "1", "О", "2,5"}, {"01", "Б", "1", "О", "2,5"}},
         "Код",
         {"Обозначение", "Код", "<*>"},
         {5, 2.5, 2},
         {{kTableBase, "А", "<*>"}, {kPad + "-01", "Б", "<*>"}}},
        {"one execution", {{"00", "А", "1", "О", "2,5"}}, "Код", {"Обозначение", "<*>"}, {5, 2}, {{kTableBase, "<*>"}}},
        {"no index name", {{"00", "А"}, {"01", "Б"}}, "", {"Обозначение", "<*>"}, {5, 2},
         {{kTableBase, "<*>"}, {kPad + "-01", "<*>"}}},
        {"every column",
         {{"01", "А", "1", "О", "2,5"}, {"02", "Б", "", "", "2,5"}, {"03", "В", "2", "О1", "3"}},
         "Шифр",
         {"Обозначение", "Шифр", "Рис.", "<*>", "Лит.", "Масса, кг"},
         {5, 2.5, 1.5, 2, 1.5, 2.5},
         {{kTableBase + "-01", "А", "1", "<*>", "О", "2,5"},
          {kPad + "-02", "Б", "", "<*>", "—", "2,5"},
          {kPad + "-03", "В", "2", "<*>", "О1", "3"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(QStringLiteral("Проекты/Изделие/Новая%1.idw").arg(++n), Drawing("ESKD_A3h1"));
        basic::StrArray2 arrVar = Vars(c.execs);
        EXPECT_EQ(Update(arrVar, QString::fromUtf8(c.index)), QStringList());
        EXPECT_EQ(state->Text(), "Создание таблицы исполнений...");
        const inventor::CustomTable table = Marked();
        EXPECT_EQ(Titles(table), c.titles);
        EXPECT_EQ(Widths(table), c.widths);
        EXPECT_EQ(Cells(table), c.rows);
        EXPECT_EQ(table.Title().Value(), "Таблица исполнений");
        EXPECT_FALSE(table.ShowTitle().Value());
        const inventor::Point2 at = table.Position().Value();
        EXPECT_EQ(std::vector<double>(at.begin(), at.end()), std::vector<double>({42 - 18, 20}));
        for (int i = 1; i <= c.titles.size(); ++i) {
            EXPECT_EQ(table.Columns().Item(i).Value().ValueHorizontalJustification().Value(),
                      i == 1 ? inventor::kCenterJustify : inventor::kLeftJustify);
        }
        for (int r = 1; r <= table.Rows().Count().Value(); ++r)
            EXPECT_EQ(table.Rows().Item(r).Value().Height().Value(), 0.7);
        EXPECT_EQ(ArrVarCount(kesp.TableProdsAttribsQuery(SheetAt(1), host.Path("Проекты"))), ArrVarCount(arrVar))
            << "the record names every execution";
        EXPECT_EQ(TitleTexts(), QStringList({"О", "", "", "2,5"})) << "a new table leaves the title block";
    }

    // No base designation, no table.
    Open(QStringLiteral("Без обозначения.idw"), Drawing("ESKD_A3h1"));
    basic::StrArray2 arrVar = Vars({{"00"}, {"01"}});
    arrVar(arrvar::Base, 0).clear();
    EXPECT_FALSE(kesp.TableProdsAdd(SheetAt(1), arrVar, 0, 1, QStringLiteral("Код")));
    EXPECT_EQ(SheetAt(1).CustomTables().Count().Value(), 0);
}

// --- An existing table ------------------------------------------------------

TEST_F(KespTableProdsTest, ColumnsComeAndGoWithTheDifferences)
{
    Open(QStringLiteral("Проекты/Изделие/СБ.idw"),
         Drawing("ESKD_A3h1", Table({"Обозначение", "<*>"}, {{kTableBase, "красный"}, {kPad + "-01", "синий"}})));
    basic::StrArray2 differ = Vars({{"00", "А", "1", "О", "2,5"}, {"01", "Б", "2", "О1", "3,1"}});
    EXPECT_EQ(Update(differ), QStringList());
    EXPECT_EQ(state->Text(), "Обновление таблицы исполнений...");
    inventor::CustomTable table = Marked();
    EXPECT_EQ(Titles(table), QStringList({"Обозначение", "Код", "Рис.", "<*>", "Лит.", "Масса, кг"}));
    EXPECT_EQ(Widths(table), QList<double>({3, 2.5, 1.5, 3, 1.5, 2.5})) << "kept columns keep their widths";
    EXPECT_EQ(Cells(table), Rows({{kTableBase, "А", "1", "красный", "О", "2,5"}, {kPad + "-01", "Б", "2", "синий", "О1", "3,1"}}));
    EXPECT_EQ(TitleTexts(), QStringList({"См.", "та", "бл", "См. табл."}));

    // Alike again: the columns go, the title block keeps its references.
    basic::StrArray2 alike = Vars({{"00", "А", "1", "О", "2,5"}, {"01", "Б", "1", "О", "2,5"}});
    EXPECT_EQ(Update(alike), QStringList());
    EXPECT_EQ(Titles(table), QStringList({"Обозначение", "Код", "<*>"}));
    EXPECT_EQ(TitleTexts(), QStringList({"См.", "та", "бл", "См. табл."}));

    // A single execution keeps no column but the designation and "<*>".
    basic::StrArray2 single = Vars({{"00", "А", "1", "О", "2,5"}});
    EXPECT_EQ(Update(single), QStringList());
    EXPECT_EQ(Titles(table), QStringList({"Обозначение", "<*>"}));

    // A code column under another index name is kept, and the figure
    // column follows it.
    Open(QStringLiteral("Проекты/Изделие/Шифр.idw"),
         Drawing("ESKD_A3h1", Table({"Обозначение", "Шифр", "Масса, кг"}, {{kTableBase, "", ""}})));
    basic::StrArray2 figures = Vars({{"00", "А", "1", "", "2"}, {"01", "Б", "2", "О", "2"}});
    EXPECT_EQ(Update(figures, QStringLiteral("Код")), QStringList());
    table = Marked();
    EXPECT_EQ(Titles(table), QStringList({"Обозначение", "Шифр", "Рис.", "Лит."}));
    EXPECT_EQ(Cells(table)[0], QStringList({kTableBase, "А", "1", "—"}));
    EXPECT_EQ(TitleTexts(), QStringList({"См.", "та", "бл", "2,5"})) << "no mass column, no mass reference";
}

TEST_F(KespTableProdsTest, RowsFollowTheExecutions)
{
    // Rows out of order, a note of the user's, an execution without a row,
    // and empty rows at the end.
    Open(QStringLiteral("Проекты/Изделие/СБ.idw"),
         Drawing("ESKD_A3h1", Table({"Обозначение", "Рис.", "<*>"}, {{kPad + "-03", "", "чёрный"},
                                                                    {kTableBase, "", ""},
                                                                    {"Примечание", "", "см. ТУ"},
                                                                    {" -01 ", "", ""},
                                                                    {"", "", ""},
                                                                    {" ", "", " "}})));
    basic::StrArray2 arrVar = Vars({{"00", "", "1"}, {"01", "", "1"}, {"02", "", ""}, {"03", "", "2"}});
    EXPECT_EQ(Update(arrVar, QString()), QStringList());
    EXPECT_EQ(Cells(Marked()), Rows({{kTableBase, "1", ""},
                                     {kPad + "-01", "1", ""},
                                     {kPad + "-02", "?", "<*>"},
                                     {kPad + "-03", "2", "чёрный"},
                                     {"Примечание", "", "см. ТУ"}}));
    // The record follows the executions.
    EXPECT_EQ(ArrVarCount(kesp.TableProdsAttribsQuery(SheetAt(1), host.Path("Проекты"))), 4);

    // A row of the full designation is found too; a missing execution's
    // row is put at its place, before the note.
    Open(QStringLiteral("Проекты/Изделие/Полное.idw"),
         Drawing("ESKD_A3h1", Table({"Обозначение", "<*>"}, {{kTableBase + "-01", "x"}, {"Примечание", "y"}})));
    basic::StrArray2 numbered = Vars({{"01"}, {"02"}});
    EXPECT_EQ(Update(numbered, QString()), QStringList());
    EXPECT_EQ(Cells(Marked()), Rows({{kTableBase + "-01", "x"}, {kPad + "-02", "<*>"}, {"Примечание", "y"}}));
}

TEST_F(KespTableProdsTest, ATableItCannotReadIsLeftAsItIs)
{
    const struct {
        const char* what;
        inventor::TableData table;
        const char* prompt;
        QStringList titles; // after
    } cases[] = {
        {"no designation column", Table({"Код", "<*>"}, {{"А", ""}}),
         "В таблице исполнений не найдена графа \"Обозначение\"", {"Код", "<*>"}},
        {"no columns", Table({}, {}), "В таблице исполнений отсутствуют столбцы", {}},
        {"no rows: the columns are set first", Table({"Обозначение"}, {}), "В таблице исполнений отсутствуют строки",
         {"Обозначение", "Код"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(QStringLiteral("Проекты/Изделие/Плохая%1.idw").arg(++n), Drawing("ESKD_A3h1", c.table));
        const Rows cells = Cells(Marked());
        basic::StrArray2 arrVar = Vars({{"00", "А", "1", "О", "2,5"}, {"01", "Б", "1", "О", "2,5"}});
        desktop::MsgBoxRecorder boxes;
        kesp.TableProdsAddUpdate(SheetAt(1), arrVar, 0, 1, QStringLiteral("Код"), QStringLiteral("Изделие"), bar);
        EXPECT_EQ(boxes.Prompts(), QStringList{QString::fromUtf8(c.prompt)});
        EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbInformation);
        EXPECT_EQ(Titles(Marked()), c.titles);
        EXPECT_EQ(Cells(Marked()), cells);
        EXPECT_EQ(Marked().AttributeSets().Item("KespTableProds").Value().Count().Value(), 1)
            << "the record is not rewritten";
    }

    // A stop asked for before the table is touched.
    Open(QStringLiteral("Проекты/Изделие/Стоп.idw"), Drawing("ESKD_A3h1"));
    basic::StrArray2 arrVar = Vars({{"00"}, {"01"}});
    gbStop = true;
    EXPECT_EQ(Update(arrVar), QStringList());
    gbStop = false;
    EXPECT_EQ(SheetAt(1).CustomTables().Count().Value(), 0);
}

// --- The title block --------------------------------------------------------

TEST_F(KespTableProdsTest, OnlyAFirstSheetTitleBlockIsWritten)
{
    const struct {
        const char* definition;
        bool written;
    } cases[] = {{"ESKD_A3h1", true}, {"ESKD_A4v1", true}, {"ESKD_A3h2", false}, {"ESKD_A3x1", false},
                 {"ESKD_A3h11", false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        Open(QStringLiteral("Рамка%1.idw").arg(++n), Drawing(QString::fromUtf8(c.definition)));
        kesp.TitleBlockTextBoxTextUpdate(SheetAt(1), "*LITE*", "См.", "*L2*", "та", "*L3*", "бл");
        kesp.TitleBlockTextBoxTextUpdate(SheetAt(1), "*MASS*", "См. табл.");
        EXPECT_EQ(TitleTexts(), c.written ? QStringList({"См.", "та", "бл", "См. табл."})
                                          : QStringList({"О", "", "", "2,5"}));
        EXPECT_EQ(Shown(1, "OBOZ"), "АБВГ.301000.000 СБ");
    }

    // A mass the user set between blanks stays unless the table is referred to.
    DocumentData data = Drawing("ESKD_A3h1");
    data.drawing.sheets[0].titleBlock->prompts[data.drawing.titleBlockDefinitions[0].sketch.textBoxes[3].id] =
        QStringLiteral(" 2,5 ");
    Open(QStringLiteral("Масса.idw"), data);
    kesp.TitleBlockTextBoxTextUpdate(SheetAt(1), "*MASS*", "3");
    EXPECT_EQ(Shown(1, "MASS"), " 2,5 ");
    kesp.TitleBlockTextBoxTextUpdate(SheetAt(1), "*MASS*", "См. табл.");
    EXPECT_EQ(Shown(1, "MASS"), "См. табл.");
    kesp.TitleBlockTextBoxTextUpdate(SheetAt(1), "*MASS*", "3");
    EXPECT_EQ(Shown(1, "MASS"), "3");
}

} // namespace
