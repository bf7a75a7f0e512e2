// The executions of a product read from its group assembly drawing, and
// an execution's column completed from its assembly model, through the
// adapter on a stand-in session.
#include "mavo/cad/inventor/tests/KespDrawingTest.h"

#include "mavo/specification/engine/ExecutionsTable.h"
#include "platform/forms/Label.h"

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

constexpr const char* kBaseAsse = "Проекты/Кронштейн/АБВГ.301000.000 Кронштейн.iam";
constexpr const char* kFirstAsse = "Проекты/Кронштейн/АБВГ.301000.000-01 Кронштейн.iam";

class KespVarsTest : public KespDrawingTest {
protected:
    void SetUp() override
    {
        KespDrawingTest::SetUp();
        host.Write("Проекты/Кронштейн/Кронштейн.ipj",
                   R"({"format":"mavo-inventor-project","version":1,"name":"Кронштейн"})");
        host.WriteDocument("Проекты/Кронштейн/Плита.ipt", FixtureMaker::Part(300, "Сталь 3"));
        DocumentData base = FixtureMaker::Assembly(" АБВГ.301000.000 ", " Кронштейн ");
        FixtureMaker::AddOccurrence(base, "Плита:1", "Плита.ipt");
        host.WriteDocument(kBaseAsse, base);
        host.WriteDocument(kFirstAsse, FixtureMaker::Assembly("АБВГ.301000.000-01", "Кронштейн"));
        ArrVarReset(arrVar);
    }

    // A view of the model (relative to the project folder) on sheet s
    // (0-based), with a sketch of these texts.
    static void View(DocumentData& drawing, qsizetype s, const QString& name, const QString& model,
                     const QStringList& texts = {}, int viewType = 10501)
    {
        FixtureMaker::AddView(drawing, s, name, model, {14, 18}, {18, 12}, 0.5);
        inventor::ViewData& view = drawing.drawing.sheets[s].views.last();
        view.viewType = viewType;
        if (texts.isEmpty())
            return;
        inventor::SketchData sketch;
        sketch.id = drawing.NewId();
        sketch.name = QStringLiteral("Sketch1");
        for (const QString& text : texts)
            FixtureMaker::AddTextBox(drawing, sketch, text, {-2, -7});
        view.sketches.append(sketch);
    }

    // Opens the drawing in the project folder and reads it into arrVar.
    QStringList Read(const QString& name, const DocumentData& drawing, int v1 = 0)
    {
        Open(QStringLiteral("Проекты/Кронштейн/") + name, drawing);
        desktop::MsgBoxRecorder boxes;
        kesp.SP_VarDataFromAsseDraw(sProjDir, arrVar, &label, v1);
        return boxes.Prompts();
    }

    QString Path(const char* name) const { return host.Path(QString::fromUtf8(name)); }

    basic::StrArray2 arrVar;
    QString sProjDir;
    forms::Label& label = *new forms::Label(&form, "lblVarCount");
};

TEST_F(KespVarsTest, EachStandardViewOfAnAssemblyIsOneExecution)
{
    DocumentData drawing = FixtureMaker::Drawing(2);
    View(drawing, 0, "А[Исп.=00][Лит.=О]", "АБВГ.301000.000 Кронштейн.iam", {"Рис. 1"});
    View(drawing, 0, "Проекция", "АБВГ.301000.000-01 Кронштейн.iam", {"Рис. 5"}, 10502);
    View(drawing, 1, "Деталь", "Плита.ipt");
    View(drawing, 1, "Исполнение 2 [Исп.=01] [Лит.=О1]", "АБВГ.301000.000-01 Кронштейн.iam",
         {"Рис. 2 (остальное см. рис. 1)"});
    EXPECT_EQ(Read("СБ.idw", drawing), QStringList());

    EXPECT_EQ(sProjDir, host.Path("Проекты/Кронштейн"));
    ASSERT_EQ(ArrVarCount(arrVar), 2);
    const QStringList base{"1", "1", "1", "Кронштейн", "АБВГ.301000.000", "А", "00", "О", "2,4",
                           "АБВГ.301000.000", "Кронштейн", "", "", "", "", Path(kBaseAsse)};
    const QStringList first{"2", "2", "2", "Кронштейн", "АБВГ.301000.000", "Исполнение 2", "01", "О1", "?",
                            "АБВГ.301000.000-01", "Кронштейн", "", "", "", "", Path(kFirstAsse)};
    for (int cell = 0; cell <= arrvar::LastCell; ++cell) {
        EXPECT_EQ(arrVar(cell, 0), base[cell]) << "cell " << cell;
        EXPECT_EQ(arrVar(cell, 1), first[cell]) << "cell " << cell;
    }
    EXPECT_EQ(label.Caption(), "1") << "the column last filled";
}

TEST_F(KespVarsTest, VersionTenReadsTheFileNames)
{
    ASSERT_TRUE(host.application->SoftwareVersionMajor(10));
    DocumentData drawing = FixtureMaker::Drawing(1);
    View(drawing, 0, "А", "АБВГ.301000.000 Кронштейн.iam");
    Read("СБ10.idw", drawing);
    EXPECT_EQ(sProjDir, host.Path("Проекты/Кронштейн"));
    EXPECT_EQ(arrVar(arrvar::File, 0), Path(kBaseAsse));
    EXPECT_EQ(arrVar(arrvar::Proj, 0), "Кронштейн");
}

TEST_F(KespVarsTest, ViewNameTagsGiveCodeNumberAndLitera)
{
    struct Case {
        const char* name;
        const char* code;
        const char* number; // "" falls back to the file name's "01"
        const char* lite;
    };
    const Case cases[] = {
        {"Исполнение 2 [Исп.=01] [Лит.=О1]", "Исполнение 2", "01", "О1"},
        {"Б [Лит.=А] [Исп.=002]", "Б", "002", "А"},
        {"В[Исп.=02.01]", "В", "02.01", ""},
        {"Г [Исп.=1]", "Г", "01", ""},
        {"Д [Исп.=0A]", "Д", "01", ""},
        {"Е [Исп.=03", "Е", "01", ""},
        {"Ж [Лит.= О ]", "Ж", "01", "О"},
        {"  Без тегов  ", "  Без тегов  ", "01", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentData drawing = FixtureMaker::Drawing(1);
        View(drawing, 0, QString::fromUtf8(c.name), "АБВГ.301000.000-01 Кронштейн.iam");
        ArrVarReset(arrVar);
        Read(QStringLiteral("Имя%1.idw").arg(++n), drawing);
        ASSERT_EQ(ArrVarCount(arrVar), 1);
        EXPECT_EQ(arrVar(arrvar::Code, 0), QString::fromUtf8(c.code));
        EXPECT_EQ(arrVar(arrvar::Var, 0), QString::fromUtf8(c.number));
        EXPECT_EQ(arrVar(arrvar::Lite, 0), QString::fromUtf8(c.lite));
    }
}

TEST_F(KespVarsTest, FigureNumbersFromTheViewsTexts)
{
    struct Case {
        const char* what;
        QStringList texts; // in the order met
        const char* figure;
    };
    const Case cases[] = {
        {"the rest shown on an earlier figure", {"Рис. 1", "Рис. 2 (остальное см. рис. 1)"}, "2"},
        {"the same the other way round", {"Рис. 2 (остальное см. рис. 1)", "Рис. 1"}, "2"},
        {"no reference: the first met", {"Рис. 1", "Рис. 3"}, "1"},
        {"a reference to another figure", {"Рис. 3", "Рис. 2 (остальное см. рис. 1)"}, "3"},
        {"text before the number", {"Рис. А3"}, ""},
        {"a small р is no figure", {"рис. 3"}, ""},
        {"nothing after the mark", {"Рис.", "Вид А"}, ""},
        {"a number after other words", {"Исполнение, Рис. 4"}, "4"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentData drawing = FixtureMaker::Drawing(1);
        View(drawing, 0, "А", "АБВГ.301000.000 Кронштейн.iam", c.texts);
        ArrVarReset(arrVar);
        Read(QStringLiteral("Рис%1.idw").arg(++n), drawing);
        EXPECT_EQ(arrVar(arrvar::Pict, 0), QString::fromUtf8(c.figure));
    }

    // Figures on two views of one assembly, one a sheet.
    DocumentData drawing = FixtureMaker::Drawing(2);
    View(drawing, 0, "А", "АБВГ.301000.000 Кронштейн.iam", {"Рис. 2 (остальное см. рис. 1)"});
    View(drawing, 1, "А", "АБВГ.301000.000 Кронштейн.iam", {"Рис. 1"});
    ArrVarReset(arrVar);
    Read("Два вида.idw", drawing);
    EXPECT_EQ(arrVar(arrvar::Pict, 0), "2");
}

TEST_F(KespVarsTest, TwoViewsOfOneAssemblyAreOneExecution)
{
    // While it is the only column, the later view takes its place.
    DocumentData drawing = FixtureMaker::Drawing(2);
    View(drawing, 0, "А[Лит.=О]", "АБВГ.301000.000 Кронштейн.iam");
    View(drawing, 1, "Б[Лит.=О1]", "АБВГ.301000.000 Кронштейн.iam");
    Read("Повтор.idw", drawing);
    ASSERT_EQ(ArrVarCount(arrVar), 1);
    EXPECT_EQ(arrVar(arrvar::Sheet, 0), "2");
    EXPECT_EQ(arrVar(arrvar::Code, 0), "Б");
    EXPECT_EQ(arrVar(arrvar::Lite, 0), "О1");

    // With another column after it, the later view is passed over.
    DocumentData three = FixtureMaker::Drawing(2);
    View(three, 0, "А", "АБВГ.301000.000 Кронштейн.iam");
    View(three, 0, "Б", "АБВГ.301000.000-01 Кронштейн.iam");
    View(three, 1, "В", "АБВГ.301000.000 Кронштейн.iam");
    ArrVarReset(arrVar);
    Read("Три вида.idw", three);
    ASSERT_EQ(ArrVarCount(arrVar), 2);
    EXPECT_EQ(arrVar(arrvar::Code, 0), "А");
    EXPECT_EQ(arrVar(arrvar::Sheet, 0), "1");
    EXPECT_EQ(arrVar(arrvar::Code, 1), "Б");

    // The columns before v1 are the loader's own: an assembly listed there
    // is added again after them.
    DocumentData one = FixtureMaker::Drawing(1);
    View(one, 0, "А", "АБВГ.301000.000 Кронштейн.iam");
    ArrVarReset(arrVar);
    arrVar(arrvar::File, 0) = Path(kBaseAsse);
    arrVar(arrvar::Code, 0) = QStringLiteral("прежнее");
    Read("Начало.idw", one, 1);
    ASSERT_EQ(ArrVarCount(arrVar), 2);
    EXPECT_EQ(arrVar(arrvar::Code, 0), "прежнее");
    EXPECT_EQ(arrVar(arrvar::Code, 1), "А");
}

TEST_F(KespVarsTest, ExecutionsOfTheTableAreAddedWhenTheirFilesExist)
{
    host.WriteDocument("Проекты/Кронштейн/АБВГ.301000.000-02 Кронштейн.iam",
                       FixtureMaker::Assembly("АБВГ.301000.000-02", "Кронштейн"));
    DocumentData drawing = FixtureMaker::Drawing(1);
    View(drawing, 0, "А", "АБВГ.301000.000 Кронштейн.iam", {"Рис. 1"});
    inventor::TableData table;
    table.id = drawing.NewId();
    table.title = QStringLiteral("Таблица исполнений");
    table.columns = {{"Обозначение", inventor::kCenterJustify, 5}};
    table.rows = {{0.7, {"АБВГ.301000.000"}}};
    const auto text = [](const char* name, const char* value) {
        return inventor::AttributeData{QString::fromUtf8(name), inventor::kStringType, 0, QString::fromUtf8(value)};
    };
    table.attributeSets = {{"KespTableProds",
                            {text("BaseOboz", "АБВГ.301000.000"),
                             text("Path00", "/Кронштейн/АБВГ.301000.000 Кронштейн.iam"), text("Code00", "А"),
                             text("Path02", "/Кронштейн/АБВГ.301000.000-02 Кронштейн.iam"), text("Code02", "В"),
                             text("Lite02", "О1"), text("PicN02", "3"),
                             text("Path03", "/Кронштейн/АБВГ.301000.000-03 Кронштейн.iam"), text("Code03", "Г"),
                             text("Path04", "/../../АБВГ.301000.000-02 Кронштейн.iam"), text("Code04", "Д")}}};
    drawing.drawing.sheets[0].tables.append(table);
    Read("Таблица.idw", drawing);

    ASSERT_EQ(ArrVarCount(arrVar), 2) << "00 is shown, 03 is missing, 04 leads out of the projects folder";
    EXPECT_EQ(arrVar(arrvar::Code, 0), "А");
    EXPECT_EQ(arrVar(arrvar::Pict, 0), "1");
    const QStringList added{"", "", "3", "Кронштейн", "АБВГ.301000.000", "В", "02", "О1", "?",
                            "АБВГ.301000.000-02", "Кронштейн", "", "", "", "",
                            host.Path("Проекты/Кронштейн/АБВГ.301000.000-02 Кронштейн.iam")};
    for (int cell = 0; cell <= arrvar::LastCell; ++cell)
        EXPECT_EQ(arrVar(cell, 1), added[cell]) << "cell " << cell;
    EXPECT_EQ(label.Caption(), "1");
    EXPECT_FALSE(label.font().bold()) << "the bold flash is over";
}

TEST_F(KespVarsTest, APartMadeFromAnAssemblyIsAnExecutionOfItsOwn)
{
    DocumentData welded = FixtureMaker::Part(10, "Сталь 3", "АБВГ.302000.000", "Рама");
    welded.part.derived = {{"assembly", "АБВГ.301000.000 Кронштейн.iam", true, false}};
    host.WriteDocument("Проекты/Кронштейн/АБВГ.302000.000 Рама.ipt", welded);
    DocumentData drawing = FixtureMaker::Drawing(1);
    View(drawing, 0, "Рама", "АБВГ.302000.000 Рама.ipt");
    View(drawing, 0, "Плита", "Плита.ipt");
    Read("Рама.idw", drawing);
    ASSERT_EQ(ArrVarCount(arrVar), 1) << "a plain part is no execution";
    EXPECT_EQ(arrVar(arrvar::File, 0), host.Path("Проекты/Кронштейн/АБВГ.302000.000 Рама.ipt"));
    EXPECT_EQ(arrVar(arrvar::Base, 0), "АБВГ.302000.000");
    EXPECT_EQ(arrVar(arrvar::Code, 0), "Рама");
}

TEST_F(KespVarsTest, OnlyAnAssemblyDrawingIsRead)
{
    Open(QStringLiteral("Проекты/Кронштейн/Плита.ipt"), FixtureMaker::Part(300, "Сталь 3"));
    arrVar(arrvar::Code, 0) = QStringLiteral("прежнее");
    {
        desktop::MsgBoxRecorder boxes;
        kesp.SP_VarDataFromAsseDraw(sProjDir, arrVar, &label);
        EXPECT_EQ(boxes.Prompts(), QStringList{"Должен быть активным сборочный чертеж"});
        EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbExclamation);
    }
    EXPECT_EQ(ArrVarCount(arrVar), 1);
    EXPECT_EQ(arrVar(arrvar::Code, 0), "прежнее");

    // An adapter that never attached finds no active document.
    clsKesp fresh;
    desktop::MsgBoxRecorder boxes;
    fresh.SP_VarDataFromAsseDraw(sProjDir, arrVar, nullptr);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Должен быть активным сборочный чертеж"});
}

TEST_F(KespVarsTest, AssemblyDataFromTheModelAndItsFileName)
{
    NewDrawing();
    const int before = host.application->Documents().Value().Count().Value();
    arrVar(arrvar::Code, 0) = QStringLiteral("А");
    kesp.AddAssemblyData(arrVar, Path(kBaseAsse));
    EXPECT_EQ(arrVar(arrvar::Base, 0), "АБВГ.301000.000");
    EXPECT_EQ(arrVar(arrvar::Var, 0), "00");
    EXPECT_EQ(arrVar(arrvar::Mass, 0), "2,4") << "kilograms without the unit";
    EXPECT_EQ(arrVar(arrvar::Pnum, 0), "АБВГ.301000.000") << "trimmed";
    EXPECT_EQ(arrVar(arrvar::Desc, 0), "Кронштейн");
    EXPECT_EQ(arrVar(arrvar::File, 0), Path(kBaseAsse));
    EXPECT_EQ(arrVar(arrvar::Code, 0), "А") << "the code is the caller's";
    EXPECT_EQ(host.application->Documents().Value().Count().Value(), before) << "opened for reading, closed again";

    // The last column is filled; a number given wins over the file name's,
    // and a model without mass gets "?".
    ArrVarAppend(arrVar);
    kesp.AddAssemblyData(arrVar, Path(kFirstAsse), QStringLiteral("05"));
    EXPECT_EQ(arrVar(arrvar::Base, 1), "АБВГ.301000.000");
    EXPECT_EQ(arrVar(arrvar::Var, 1), "05");
    EXPECT_EQ(arrVar(arrvar::Mass, 1), "?");
    EXPECT_EQ(arrVar(arrvar::Base, 0), "АБВГ.301000.000");

    // An assembly the user has open stays open.
    Open(kFirstAsse, FixtureMaker::Assembly("АБВГ.301000.000-01", "Кронштейн"));
    const int open = host.application->Documents().Value().Count().Value();
    kesp.AddAssemblyData(arrVar, Path(kFirstAsse));
    EXPECT_EQ(arrVar(arrvar::Var, 1), "01");
    EXPECT_EQ(host.application->Documents().Value().Count().Value(), open);
    EXPECT_TRUE(host.application->Documents().Value().ItemByName(Path(kFirstAsse)));

    // A file that cannot be opened is reported and writes no cell.
    desktop::MsgBoxRecorder boxes;
    kesp.AddAssemblyData(arrVar, host.Path("Нет.iam"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("AddAssemblyData: ")) << boxes.Boxes()[0].prompt.toStdString();
    EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbOKOnly);
    EXPECT_EQ(arrVar(arrvar::File, 1), Path(kFirstAsse));
}

} // namespace
