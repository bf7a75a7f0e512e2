// The section buttons on a loaded project and the seeded test database:
// which records change, the PRCHS and MATES dictionaries kept in step, the
// quantity prompts of records without a model, designation recognition,
// the dictionary display, the reselected name and the button pictures.
#include "mavo/specification/builder/tests/SpecWindowWorkSupport.h"

#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/InputBox.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <utility>

using namespace spec_work_test;

namespace {

class SectionAssignmentTest : public SpecWindowWorkTest {
protected:
    void SetUp() override
    {
        SpecWindowWorkTest::SetUp();
        work.forwardRun = true;
        noThumbnails = true;
        gbObozRecognition = false;
    }
    void TearDown() override
    {
        gbObozRecognition = false;
        SpecWindowWorkTest::TearDown();
    }
    // Two executions, each with the named records of that section and no model.
    frmSpec& WithRecords(const std::vector<std::pair<QString, QString>>& records)
    {
        return LoadedWith(2, [records](int vv) {
            for (const auto& [line, sect] : records)
                AddOccu(line, sect, gsArrVar(6, vv));
        });
    }
    static int Row(frmSpec& w, const QString& listName)
    {
        auto* lvOccu = C<forms::ListView>(w, "lvOccu");
        for (int row = 1; row <= lvOccu->Count(); ++row)
            if (lvOccu->SubItem(row, 2) == listName)
                return row;
        ADD_FAILURE() << "no row " << listName.toStdString();
        return 0;
    }
    static clsOccu& Select(frmSpec& w, const QString& listName)
    {
        auto* lvOccu = C<forms::ListView>(w, "lvOccu");
        const int row = Row(w, listName);
        lvOccu->UserItemClick(row);
        return *goArrOccu.at(size_t(lvOccu->ItemToolTipText(row).toInt()));
    }
    static void Press(frmSpec& w, const char* button)
    {
        auto* option = C<forms::OptionButton>(w, button);
        if (option->Value())
            option->Value(false);
        option->Value(true);
    }
    // The records of that bare name, in array order.
    static std::vector<clsOccu*> Records(const QString& naim)
    {
        std::vector<clsOccu*> found;
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            if (NaimFromNaimLine(goArrOccu[i]->LineNew) == naim)
                found.push_back(goArrOccu[i].get());
        return found;
    }
    static QStringList Sects(const QString& naim)
    {
        QStringList sects;
        for (const clsOccu* rec : Records(naim))
            sects << rec->Sect;
        return sects;
    }
    static int Stored(const char* table, const QString& naim)
    {
        const QString t = QLatin1String(table);
        return goQuorvanet->RecordIsExist(t, t.chopped(1), naim);
    }
    static void Store(const QString& prch, const QString& mate)
    {
        ASSERT_GT(goQuorvanet->PrchMateToDB({prch}, {mate}), 0);
    }
    static bool Holds(const basic::StrArray2& dictionary, const QString& naim)
    {
        return goFunc->FindTwoDimArray(dictionary, naim, 2) >= 0;
    }
    QStringList Rebuilds() const { return Journal(QStringLiteral("FillingSpecAndOccu")); }
};

TEST_F(SectionAssignmentTest, OtherItemsTakeEveryRecordOfTheNameAndMoveTheNameFromMatesToPrchs)
{
    const QString naim = QStringLiteral("Шайба пружинная 10");
    Store(QString(), naim);
    frmSpec& w = WithRecords({{naim, "9"}, {QStringLiteral("Кронштейн литой"), "9"}});
    clsOccu& rec = Select(w, naim);
    desktop::InputBoxRecorder input({QStringLiteral("3 шт")});
    journal.clear();
    Press(w, "optPrch");

    EXPECT_EQ(Sects(naim), (QStringList{"5", "5"})) << "both executions";
    EXPECT_EQ(rec.Quantity(), "3") << "the number alone";
    ASSERT_EQ(input.Boxes().size(), 1u);
    EXPECT_EQ(input.Boxes()[0].title, "Изменеие количества");
    EXPECT_EQ(input.Boxes()[0].prompt, "Пожалуйста, введите новое значение количества");
    EXPECT_EQ(Stored("PRCHS", naim), 1);
    EXPECT_EQ(Stored("MATES", naim), 0);
    EXPECT_TRUE(Holds(w.st.arrPrch, naim));
    EXPECT_FALSE(Holds(w.st.arrMate, naim));
    // The record left "no section": its neighbour is shown afterwards.
    EXPECT_EQ(Rebuilds(), QStringList{"FillingSpecAndOccu 1|Кронштейн литой|1"});
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SectionAssignmentTest, MaterialsTakeAQuantityWithItsUnitAndMoveTheNameFromPrchsToMates)
{
    const QString naim = QStringLiteral("Лента стальная 0,5");
    Store(naim, QString());
    frmSpec& w = WithRecords({{naim, "9"}});
    clsOccu& rec = Select(w, naim);
    desktop::InputBoxRecorder input({QStringLiteral("5"), QStringLiteral("5 КГ")});
    boxes.Answer(desktop::vbRetry);
    journal.clear();
    Press(w, "optMate");

    ASSERT_EQ(boxes.Prompts(), QStringList{"Пожалуйста, укажите единицу измерения материала"});
    EXPECT_EQ(boxes.Boxes()[0].Buttons(), (QList<int>{desktop::vbRetry, desktop::vbCancel}));
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "information");
    ASSERT_EQ(input.Boxes().size(), 2u);
    EXPECT_EQ(input.Boxes()[0].title, "Изменение количества");
    EXPECT_EQ(input.Boxes()[1].defaultText, "5") << "the number alone is offered again";
    EXPECT_EQ(rec.Quantity(), "5 кг");
    EXPECT_EQ(Sects(naim), (QStringList{"6", "6"}));
    EXPECT_EQ(Stored("MATES", naim), 1);
    EXPECT_EQ(Stored("PRCHS", naim), 0);
    EXPECT_TRUE(Holds(w.st.arrMate, naim));
    EXPECT_EQ(Rebuilds(), QStringList{"FillingSpecAndOccu 1|" + naim + "|1"}) << "the only row shows itself again";
}

TEST_F(SectionAssignmentTest, ARejectedOrCancelledQuantityLeavesTheRecordsAndTheDictionaries)
{
    const struct {
        const char* button;
        QStringList answers;     // input boxes, the last one cancelled ("")
        QStringList messages;    // each answered Retry
        QStringList defaults;    // what each input box offered
    } cases[] = {
        {"optStan", {"много", ""}, {"Пожалйста, задайте колчество натуральным числом"}, {"", "много"}},
        {"optPrch", {""}, {}, {""}},
        {"optMate", {"много", "2 штуки", ""},
         {"Пожалуйста, задайте количество вещественным числом", "Пожалуйста, укажите единицу измерения материала"},
         {"", "много", "2 штуки"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const QString naim = QStringLiteral("Прокладка %1").arg(QLatin1String(c.button));
        frmSpec& w = WithRecords({{naim, "9"}});
        clsOccu& rec = Select(w, naim);
        desktop::InputBoxRecorder input(c.answers);
        boxes.Clear();
        for (int m = 0; m < c.messages.size(); ++m)
            boxes.Answer(desktop::vbRetry);
        journal.clear();
        Press(w, c.button);

        EXPECT_EQ(boxes.Prompts(), c.messages);
        QStringList offered;
        for (const auto& box : input.Boxes())
            offered << box.defaultText;
        EXPECT_EQ(offered, c.defaults);
        EXPECT_EQ(Sects(naim), (QStringList{"9", "9"}));
        EXPECT_EQ(rec.Quantity(), "");
        EXPECT_EQ(Stored("PRCHS", naim), 0);
        EXPECT_EQ(Stored("MATES", naim), 0);
        EXPECT_TRUE(Rebuilds().isEmpty());
        w.Unload();
    }
}

TEST_F(SectionAssignmentTest, AStandardItemNamePrchsHoldsAlreadyCountsAsStored)
{
    const QString naim = QStringLiteral("Заклепка алюминиевая 4");
    Store(naim, QString());
    frmSpec& w = LoadedWith(2, [naim](int vv) {
        AddOccu(naim, QStringLiteral("9"), gsArrVar(6, vv)).FileName = QStringLiteral("Заклепка.ipt");
    });
    Select(w, naim);
    desktop::InputBoxRecorder input;
    Press(w, "optStan");
    EXPECT_TRUE(input.Boxes().empty()) << "a record with a model keeps its quantity";
    EXPECT_EQ(Sects(naim), (QStringList{"4", "4"}));
    EXPECT_EQ(Stored("PRCHS", naim), 1);
}

TEST_F(SectionAssignmentTest, NoSectionTakesTheNameOutOfItsDictionaryAndExcludesTheRecords)
{
    const QString naim = QStringLiteral("Хомут ленточный 20");
    Store(naim, QString());
    // The load finds the name among the other items.
    frmSpec& w = LoadedWith(2, [naim](int vv) {
        basic::StrArray2& arrPrch = frmSpec::Default().st.arrPrch;
        arrPrch = basic::StrArray2(4, 0);
        arrPrch(2, 0) = naim;
        AddOccu(naim, QStringLiteral("9"), gsArrVar(6, vv));
    });
    ASSERT_EQ(Sects(naim), (QStringList{"5", "5"}));
    Select(w, naim);
    journal.clear();
    Press(w, "optOthe");

    EXPECT_EQ(Sects(naim), (QStringList{"9", "9"}));
    for (const clsOccu* rec : Records(naim))
        EXPECT_TRUE(rec->LineNew.startsWith(QChar(0x2014))) << rec->LineNew.toStdString();
    EXPECT_EQ(Stored("PRCHS", naim), 0);
    EXPECT_FALSE(Holds(w.st.arrPrch, naim));
    EXPECT_EQ(Rebuilds(), QStringList{"FillingSpecAndOccu 1|" + naim + "|1"});
}

TEST_F(SectionAssignmentTest, AssemblyUnitsAndDetailsChangeTheMarkerUnlessDesignationsDecide)
{
    const QString naim = QStringLiteral("АБВГ.301005.000 Корпус");
    Store(naim, naim);
    frmSpec& w = WithRecords({{"ДЕ " + naim, "3"}});
    ASSERT_EQ(Sects(naim), (QStringList{"3", "3"}));

    // With recognition on the designation decides: nothing changes.
    gbObozRecognition = true;
    Select(w, naim);
    journal.clear();
    Press(w, "optSbor");
    EXPECT_EQ(Sects(naim), (QStringList{"3", "3"}));
    EXPECT_TRUE(Rebuilds().isEmpty());
    // Nor does leaving every section.
    Press(w, "optOthe");
    EXPECT_EQ(Sects(naim), (QStringList{"3", "3"}));
    EXPECT_TRUE(Rebuilds().isEmpty());

    gbObozRecognition = false;
    Select(w, naim);
    Press(w, "optSbor");
    EXPECT_EQ(Sects(naim), (QStringList{"2", "2"}));
    for (const clsOccu* rec : Records(naim))
        EXPECT_EQ(rec->LineNew, "СБ " + naim);
    EXPECT_EQ(Stored("PRCHS", naim), 0) << "an assembly unit is no item";
    EXPECT_EQ(Stored("MATES", naim), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SectionAssignmentTest, AOneWordNameIsOnlyWarnedAbout)
{
    frmSpec& w = WithRecords({{QStringLiteral("Втулка"), "9"}});
    Select(w, QStringLiteral("Втулка"));
    Press(w, "optDeta");
    EXPECT_EQ(boxes.Prompts(), QStringList{"Обозначение и наименование детали не могут состоять из одного слова."});
    EXPECT_EQ(Sects(QStringLiteral("Втулка")), (QStringList{"3", "3"}));
}

TEST_F(SectionAssignmentTest, ANameThatCannotBeStoredChangesNoRecordButKeepsTheQuantity)
{
    const QString naim = QStringLiteral("Кольцо уплотнительное 12");
    frmSpec& w = WithRecords({{naim, "9"}});
    clsOccu& rec = Select(w, naim);
    desktop::InputBoxRecorder input({QStringLiteral("4")});
    journal.clear();
    // No database to store the name in.
    const std::shared_ptr<IclsQuorvanet> database = std::exchange(goQuorvanet, nullptr);
    Press(w, "optPrch");
    goQuorvanet = database;

    EXPECT_EQ(rec.Quantity(), "4");
    EXPECT_EQ(Sects(naim), (QStringList{"9", "9"}));
    EXPECT_TRUE(Rebuilds().isEmpty());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SectionAssignmentTest, ASubstituteHandsTheCountOfItsComponentToItself)
{
    const QString plate = QStringLiteral("АБВГ.301001.000 Плита");
    const QString variant = QStringLiteral("АБВГ.301001.001 Плита");
    const QString variantFile = QStringLiteral("C:\\Проекты\\Плита-1.ipt");
    frmSpec& w = LoadedWith(1, [&](int vv) {
        const QString numb = gsArrVar(6, vv);
        clsOccu& main = AddOccu("ДЕ " + plate, QStringLiteral("3"), numb, QStringLiteral("2"));
        main.FullFileName = QStringLiteral("C:\\Проекты\\Плита.ipt");
        main.ThisDetachable = true;
        main.SubstitutePath = variantFile;
        clsOccu& substitute = AddOccu(QStringLiteral("—") + variant, QStringLiteral("9"), numb, QStringLiteral("0"));
        substitute.FullFileName = variantFile;
        substitute.ThisSubstitute = true;
        substitute.DetachablePath = main.FullFileName;
    });
    clsOccu& substitute = *Records(variant).front();
    ASSERT_EQ(substitute.Sect, "9");
    Select(w, variant);
    Press(w, "optDeta");

    EXPECT_EQ(substitute.Sect, "3");
    EXPECT_EQ(substitute.LineNew, "ДЕ " + variant) << "taken into the specification";
    EXPECT_EQ(substitute.Pieces, "1") << "the count of the component it may replace";
}

TEST_F(SectionAssignmentTest, InDictionaryEditingTheButtonsChooseTheDictionaryShown)
{
    frmSpec& w = WithRecords({{QStringLiteral("Втулка"), "9"}});
    w.st.bEditData = true;
    w.st.arrSbor = basic::StrArray2(3, 1);
    w.st.arrSbor(0, 0) = QStringLiteral("11");
    w.st.arrSbor(0, 1) = QStringLiteral("12");
    w.st.arrSbor(1, 0) = QStringLiteral("АБВГ.301000.000");
    w.st.arrSbor(2, 0) = QStringLiteral("Кронштейн");
    w.st.arrSbor(1, 1) = QStringLiteral("АБВГ.741001.000");
    w.st.arrSbor(2, 1) = QStringLiteral("Пластина");
    auto* lvOccu = C<forms::ListView>(w, "lvOccu");
    Press(w, "optSbor");
    EXPECT_EQ(lvOccu->ColumnHeaderText(0), "Сборочные единицы");
    EXPECT_EQ(lvOccu->ColumnHeaderIcon(0), "headsbor");
    ASSERT_EQ(lvOccu->Count(), 2);
    EXPECT_EQ(lvOccu->ItemText(1), "АБВГ.301000.000 Кронштейн");
    EXPECT_EQ(lvOccu->ItemSmallIcon(1), "sbor");
    EXPECT_EQ(lvOccu->ItemSmallIcon(2), "othe") << "a detail's designation";
    EXPECT_EQ(w.sbOccu->Panels(QStringLiteral("rec"))->Text(), "2");
    EXPECT_FALSE(C<forms::CommandButton>(w, "cmdDataAdd")->isEnabled());

    w.st.arrStan = basic::StrArray2(3, 0);
    w.st.arrStan(0, 0) = QStringLiteral("1");
    w.st.arrStan(2, 0) = QStringLiteral("Болт М6 ГОСТ 7798-70");
    Press(w, "optStan");
    EXPECT_EQ(lvOccu->ColumnHeaderText(0), "Стандартные изделия");
    EXPECT_EQ(lvOccu->ColumnHeaderIcon(0), "headstan");
    ASSERT_EQ(lvOccu->Count(), 1);
    EXPECT_EQ(lvOccu->ItemSmallIcon(1), "stan");
    EXPECT_TRUE(C<forms::CommandButton>(w, "cmdDataAdd")->isEnabled());
    EXPECT_TRUE(Rebuilds().isEmpty());
}

TEST_F(SectionAssignmentTest, NaimForSelGivesTheNeighbouringRunOfOneBareName)
{
    frmSpec& w = Loaded(1);
    auto* lvOccu = C<forms::ListView>(w, "lvOccu");
    const QStringList names = {"Болт М6", "Болт М6 [шт]", "Гайка М6", "Шайба 6", "Шайба 6"};
    const auto list = [&](const QStringList& rows) {
        lvOccu->Clear();
        for (const QString& name : rows)
            lvOccu->SubItem(lvOccu->AddItem(QString()), 2, name);
    };
    list(names);
    const struct {
        int selected;
        std::optional<QString> expected;
    } cases[] = {{1, "Гайка М6"}, {2, "Гайка М6"}, {3, "Шайба 6"}, {4, "Гайка М6"}, {5, "Гайка М6"}};
    for (const auto& c : cases) {
        lvOccu->SelectedItem(c.selected);
        EXPECT_EQ(w.NaimForSel(), c.expected) << c.selected;
    }
    list({"Болт М6", "Болт М6"});
    lvOccu->SelectedItem(2);
    EXPECT_EQ(w.NaimForSel(), std::nullopt) << "one run";
}

TEST_F(SectionAssignmentTest, ControlsColorPutsTheSectionsPicturesOnTheApplyAndMoveButtons)
{
    frmSpec& w = Loaded(1);
    const auto key = [](const forms::CommandButton* b) { return b->Picture().cacheKey(); };
    w.ControlsColor(QStringLiteral("vcprch"));
    forms::SaveScreenshot(w, QStringLiteral("frmSpec-sections"));
    EXPECT_EQ(key(C<forms::CommandButton>(w, "cmdApply", 0)), w.ilApply->Picture(QStringLiteral("oneprch")).cacheKey());
    EXPECT_EQ(key(C<forms::CommandButton>(w, "cmdApply", 2)), w.ilApply->Picture(QStringLiteral("ispprch")).cacheKey());
    EXPECT_EQ(key(C<forms::CommandButton>(w, "cmdMove", 1)), w.ilOccu->Picture(QStringLiteral("prchdown")).cacheKey());
    // A key without pictures keeps them.
    w.ControlsColor(QStringLiteral("sbor_adop"));
    EXPECT_EQ(key(C<forms::CommandButton>(w, "cmdApply", 1)), w.ilApply->Picture(QStringLiteral("curprch")).cacheKey());
    EXPECT_EQ(key(C<forms::CommandButton>(w, "cmdMove", 0)), w.ilOccu->Picture(QStringLiteral("prchup")).cacheKey());
}

} // namespace
