// Record classification: the type prefixes by the recognition setting, the
// section of a name line, the exclusion dash, the counts of a block and
// what a finished or detachable record hands to its blank and substitute.
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "mavo/specification/window/SpecWindowState.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Application.h"
#include "platform/forms/StatusBar.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

basic::StrArray2 ClassificationDictionary(const QStringList& names)
{
    basic::StrArray2 dict(4, int(names.size()) - 1);
    for (int row = 0; row < names.size(); ++row)
        dict(2, row) = names[row];
    return dict;
}

class Classification : public engine_test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        st.arrMate = ClassificationDictionary({"Лист Б-ПН-2 ГОСТ 19903-74", "Смазка ЦИАТИМ-201 ГОСТ 6267-74"});
        st.arrPrch = ClassificationDictionary(
            {"Смазка ЦИАТИМ-201 ГОСТ 6267-74", "Болт М8х30 ГОСТ 7798-70", "Электродвигатель АИР80А4"});
    }
    static QString Line(int i) { return goArrOccu[size_t(i)]->LineNew; }

    SpecWindowState st;
};

TEST_F(Classification, TypePrefixesFollowTheRecognitionSetting)
{
    const struct {
        bool recognition;
        QString line, sect, lineOut, sectOut;
    } cases[] = {
        // Designations recognised: the prefix goes, with the character in
        // front of it.
        {true, "СБ АБВГ.301122.001 Корпус", "2", "АБВГ.301122.001 Корпус", "2"},
        {true, "—СБ АБВГ.301122.001 Корпус", "2", "АБВГ.301122.001 Корпус", "2"},
        {true, "ДЕ АБВГ.711141.001 Вал", "3", "АБВГ.711141.001 Вал", "3"},
        {true, "СБ ДЕ АБВГ.711141.001 Вал", "9", "АБВГ.711141.001 Вал", "3"},
        {true, "АБВГ.711141.001 Вал", "2", "АБВГ.711141.001 Вал", "3"},
        // Too short to hold a prefix and a name: kept, and in no section.
        {true, "СБ", "2", "—СБ", "9"},
        {true, "СБ А", "2", "—СБ А", "9"},
        {true, "—СБ А", "2", "—СБ А", "9"},
        // Not recognised: the prefix marks the type.
        {false, "АБВГ.301122.001 Корпус", "2", "СБ АБВГ.301122.001 Корпус", "2"},
        {false, "СБ АБВГ.301122.001 Корпус", "2", "СБ АБВГ.301122.001 Корпус", "2"},
        {false, "Вал", "3", "ДЕ Вал", "3"},
        {false, "—Вал", "3", "ДЕ —Вал", "3"},
        {false, "АБВГ.711141.001 Вал", "9", "—АБВГ.711141.001 Вал", "9"},
        {false, "Болт М8х30 ГОСТ 7798-70", "4", "Болт М8х30 ГОСТ 7798-70", "4"},
        // A standard in braces after the name keeps the item in the list.
        {false, "Болт М8-6gx30.58 {ГОСТ 7798-70}:12", "9", "Болт М8-6gx30.58 {ГОСТ 7798-70}:12", "4"},
        {false, "ДЕ Вал", "2", "СБ ДЕ Вал", "2"},
    };
    for (const auto& c : cases) {
        goArrOccu.resize(1);
        gbObozRecognition = c.recognition;
        AddOccu(c.line, c.sect);
        RecordProcessing(st, nullptr);
        const std::string what = c.line.toStdString() + (c.recognition ? " on" : " off");
        EXPECT_EQ(Line(1), c.lineOut) << what;
        EXPECT_EQ(goArrOccu[1]->Sect, c.sectOut) << what;
    }
}

TEST_F(Classification, SectionsComeFromTheDesignationThenMaterialsStandardsAndOtherItems)
{
    const struct {
        bool recognition;
        QString line, sect;
    } cases[] = {
        {true, "", "9"},
        {true, "——АБВГ.301122.001 Корпус", "2"},
        {true, "АБВГ.711141.001 Вал [покрытие]:3", "3"},
        {true, "АБВГ.301122.001", "9"}, // no blank: no designation is looked at
        {true, "Корпус сварной", "9"},
        // Materials before standard items before other items.
        {true, "Смазка ЦИАТИМ-201 ГОСТ 6267-74", "6"},
        {true, "Болт М8х30 ГОСТ 7798-70", "4"},
        {true, "электродвигатель аир80а4", "5"},
        {true, "—Лист Б-ПН-2 ГОСТ 19903-74:1", "6"},
        {true, "Шайба 12 ГОСТ 6402-70", "4"},
        {true, "Шайба 12 ОСТ 6402-70", "9"},
        // The standard as a designation in braces after the name.
        {true, "Болт М8-6gx30.58 {ГОСТ 7798-70}:12", "4"},
        {true, "—Шайба 8 65Г {ГОСТ 6402-70} [оцинк.]:7", "4"},
        {false, "Шайба 8 65Г {ГОСТ 6402-70}", "4"},
        {true, "Электродвигатель АИР80А4 {ТУ 16-525.564-84}:3", "5"},
        {true, "Кронштейн {АБВГ.301122.001}", "9"},
        {true, "Кронштейн {ГОСТ}", "9"}, // a standard without a number
        {false, "АБВГ.301122.001 Корпус", "9"},
        {false, "Кронштейн сварной СБ", "9"},
        {false, "Кронштейн СБ сварной", "2"},
        {false, "Вал ДЕ ось", "3"},
        {false, "—ДЕ Вал", "3"},
        {false, "ДЕ СБ Вал", "2"},
    };
    for (const auto& c : cases) {
        gbObozRecognition = c.recognition;
        EXPECT_EQ(SectByNaim(st, c.line), c.sect) << c.line.toStdString() << (c.recognition ? " on" : " off");
    }
    st.arrMate = basic::StrArray2();
    st.arrPrch = basic::StrArray2();
    EXPECT_EQ(SectByNaim(st, "Смазка ЦИАТИМ-201 ГОСТ 6267-74"), "4") << "without dictionaries";
}

TEST_F(Classification, IncludingDropsEveryDashAndExcludingAddsOne)
{
    const struct {
        QString line;
        bool include;
        QString out;
    } cases[] = {
        {"——  Вал", true, "Вал"},
        {"— — Вал", true, "Вал"},
        {"—", true, ""},
        {"Вал —", true, "Вал —"},
        {" Вал", true, " Вал"},
        {"", false, "—"},
        {"Вал", false, "—Вал"},
        {"——Вал", false, "——Вал"},
        {" Вал", false, "— Вал"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncludeExclude(c.line, c.include), c.out) << c.line.toStdString() << " " << c.include;
}

TEST_F(Classification, TheBlockCountsFromAnyOfItsMembers)
{
    AddOccu("АБВГ.711141.001 Вал:1", "3", "00");
    AddOccu("АБВГ.711141.002 Ось:1", "3", "00");
    AddOccu("АБВГ.711141.002 Ось:2", "3", "00");
    AddOccu("—АБВГ.711141.002 Ось:3", "3", "00");
    AddOccu("АБВГ.711141.002 Ось:4", "3", "00");
    AddOccu("АБВГ.711141.002 Ось:1", "3", "01");
    AddOccu("АБВГ.711141.001 Вал:2", "3", "00");
    AddOccu("АБВГ.711141.002 Ось:5", "3", "00");
    // Records 2 to 5 are the block: the same execution and name; record 6
    // ends it by its execution, record 8 stands apart.
    for (int i = 2; i <= 5; ++i) {
        int size = -1;
        EXPECT_EQ(CountInToSpec(i, "00", "АБВГ.711141.002 Ось", &size), 3) << i;
        EXPECT_EQ(size, 4) << i;
    }
    int size = -1;
    EXPECT_EQ(CountInToSpec(8, "00", "АБВГ.711141.002 Ось", &size), 1);
    EXPECT_EQ(size, 1);
    EXPECT_EQ(CountInToSpec(6, "01", "АБВГ.711141.002 Ось", &size), 1);
    EXPECT_EQ(size, 1);
    EXPECT_EQ(CountInToSpec(2, "00", "Ось", &size), 0) << "names compare exactly";
    EXPECT_EQ(size, 0);
}

class ClassificationBlanks : public Classification {
protected:
    // A finished part (two occurrences in execution 00) made from a blank,
    // the blank of the same file in execution 01, and a detachable part
    // with its substitute, which has a blank of its own.
    void SetUp() override
    {
        Classification::SetUp();
        Finished("АБВГ.711141.001 Вал:1");
        Finished("АБВГ.711141.001 Вал:2");
        Blank("01");
        Blank("00");
        clsOccu& detachable = AddOccu("АБВГ.711141.005 Крышка:1", "3");
        detachable.SubstitutePath = "/p/Крышка-замена.ipt";
        detachable.ThisDetachable = true;
        clsOccu& substitute = AddOccu("—АБВГ.711141.006 Крышка:1", "3");
        substitute.FullFileName = "/p/Крышка-замена.ipt";
        substitute.ZagotPath = "/p/Лист-2.ipt";
        clsOccu& blank = AddOccu("—Лист Б-ПН-4 ГОСТ 19903-74", "6");
        blank.FullFileName = "/p/Лист-2.ipt";
    }
    static void Finished(const QString& line)
    {
        clsOccu& rec = AddOccu(line, "3");
        rec.ThisFinished = true;
        rec.ZagotPath = "/p/Лист.ipt";
    }
    static void Blank(const QString& varNumb)
    {
        clsOccu& rec = AddOccu("—Лист Б-ПН-2 ГОСТ 19903-74", "6", varNumb, "0");
        rec.FullFileName = "/p/Лист.ipt";
    }
};

TEST_F(ClassificationBlanks, TheBlankTakesTheCountAndIsIncludedForAnAssemblyUnitOrDetail)
{
    const struct {
        QString detachSect;
        bool secondExcluded;
        QString pieces, line;
    } cases[] = {
        {"3", false, "2", "Лист Б-ПН-2 ГОСТ 19903-74"},
        {"2", true, "1", "Лист Б-ПН-2 ГОСТ 19903-74"},
        {"4", false, "2", "—Лист Б-ПН-2 ГОСТ 19903-74"},
        {"9", false, "2", "—Лист Б-ПН-2 ГОСТ 19903-74"},
    };
    for (const auto& c : cases) {
        goArrOccu[2]->LineNew = (c.secondExcluded ? "—" : "") + QString("АБВГ.711141.001 Вал:2");
        int z = -1, s = -1, sz = -1;
        ZagotOrSubstituteChange(1, "00", c.detachSect, "АБВГ.711141.001 Вал", &z, &s, &sz);
        EXPECT_EQ(z, 4) << "the blank of the record's own execution";
        EXPECT_EQ(s, 0);
        EXPECT_EQ(sz, 0);
        EXPECT_EQ(goArrOccu[4]->Pieces, c.pieces) << c.detachSect.toStdString();
        EXPECT_EQ(Line(4), c.line) << c.detachSect.toStdString();
        EXPECT_EQ(goArrOccu[3]->Pieces, "0") << "the other execution's blank is left alone";
    }
    goArrOccu[1]->LineNew = "—АБВГ.711141.001 Вал:1";
    goArrOccu[2]->LineNew = "—АБВГ.711141.001 Вал:2";
    goArrOccu[4]->LineNew = "Лист Б-ПН-2 ГОСТ 19903-74";
    ZagotOrSubstituteChange(2, "00", "3", "АБВГ.711141.001 Вал");
    EXPECT_EQ(goArrOccu[4]->Pieces, "0");
    EXPECT_EQ(Line(4), "—Лист Б-ПН-2 ГОСТ 19903-74") << "no finished part left in the specification";
}

TEST_F(ClassificationBlanks, TheSubstituteAndItsBlankFollowTheDetachablePart)
{
    const struct {
        QString substituteSect, detachSect;
        bool included;
    } cases[] = {
        {"3", "3", true},
        {"2", "2", true},
        {"5", "2", false},
        {"3", "4", false},
    };
    for (const auto& c : cases) {
        goArrOccu[6]->Sect = c.substituteSect;
        int z = -1, s = -1, sz = -1;
        ZagotOrSubstituteChange(5, "00", c.detachSect, "АБВГ.711141.005 Крышка", &z, &s, &sz);
        const std::string what = c.substituteSect.toStdString() + "/" + c.detachSect.toStdString();
        EXPECT_EQ(z, 0) << what;
        EXPECT_EQ(s, 6) << what;
        EXPECT_EQ(sz, 7) << what;
        EXPECT_EQ(goArrOccu[6]->Pieces, "1") << what;
        EXPECT_EQ(goArrOccu[7]->Pieces, "1") << what;
        EXPECT_EQ(Line(6).startsWith("—"), !c.included) << what;
        EXPECT_EQ(Line(7).startsWith("—"), !c.included) << what;
    }
}

TEST_F(ClassificationBlanks, ARecordWithoutBlankOrSubstituteChangesNothing)
{
    clsOccu& plain = AddOccu("АБВГ.711141.009 Втулка", "3");
    plain.FullFileName = "/p/Лист.ipt";
    int z = -1, s = -1, sz = -1;
    ZagotOrSubstituteChange(8, "00", "3", "АБВГ.711141.009 Втулка", &z, &s, &sz);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(sz, 0);
    EXPECT_EQ(Line(4), "—Лист Б-ПН-2 ГОСТ 19903-74");
    EXPECT_EQ(goArrOccu[4]->Pieces, "0");
}

TEST_F(ClassificationBlanks, AFinishedPartLeftOutTakesItsOwnBlankOutWhereverTheArrayPutIt)
{
    // The blank is included and ZagotID names the record that stood there
    // before the array was reordered: the detachable part, which must stay.
    goArrOccu[4]->LineNew = "Лист Б-ПН-2 ГОСТ 19903-74";
    goArrOccu[4]->Sect = "6";
    goArrOccu[1]->LineNew = "Ящик сварной";
    goArrOccu[1]->Sect = "3";
    goArrOccu[1]->ZagotID = 5;
    RecordProcessing(st, nullptr);
    EXPECT_EQ(Line(1), "—Ящик сварной");
    EXPECT_EQ(goArrOccu[1]->Sect, "9");
    EXPECT_EQ(Line(4), "—Лист Б-ПН-2 ГОСТ 19903-74");
    EXPECT_EQ(Line(5), "АБВГ.711141.005 Крышка:1");
    EXPECT_EQ(Line(3), "—Лист Б-ПН-2 ГОСТ 19903-74") << "already out, and of another execution";
}

TEST_F(Classification, TheStatusPanelsAreEmptiedOnlyWhenRecordsAreLoaded)
{
    forms::EnsureApplication();
    QWidget window;
    forms::StatusBar bar(&window, "sbOccu");
    bar.AddPanel("state", "Загрузка");
    bar.AddPanel("rec", "3 / 5");
    RecordProcessing(st, &bar);
    EXPECT_EQ(bar.Panels("state")->Text(), "Загрузка");
    EXPECT_EQ(bar.Panels("rec")->Text(), "3 / 5");
    AddOccu("АБВГ.711141.001 Вал", "3");
    desktop::MsgBoxRecorder boxes;
    RecordProcessing(st, &bar);
    EXPECT_EQ(bar.Panels("state")->Text(), "");
    EXPECT_EQ(bar.Panels("rec")->Text(), "");
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
