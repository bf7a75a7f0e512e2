// Names and notes written as lines from the stored breaks, grouped names,
// the form-B readers and the notes block texts.
#include "mavo/common/modGlobals.h"
#include "mavo/specification/engine/SpecArrayText.h"
#include "mavo/specification/engine/SpecLineFit.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "platform/basic/tests/TestTexts.h"
#include "quorvanet/IclsQuorvanet.h"

#include <gtest/gtest.h>

namespace {

using engine_test::Dump;
using engine_test::EngineTest;

class ArrayText : public EngineTest {
protected:
    SpecArray arr{20, 15};
    int row = 5;
    int lastNameRow = -1;
};

TEST_F(ArrayText, ALengthInTheLastNameLineGetsARowOfItsOwnAndItsBreaksAreStoredAgain)
{
    StoreBreaks("Лист Б-ПН-1,5" + CrLf + "ГОСТ 19903-74" + CrLf + "Ст3 L=1250");
    const QString name = "Лист Б-ПН-1,5 ГОСТ 19903-74 Ст3 L=1250";
    NaimToArrayByLines(name, "", row, arr, kNoteColumnB, lastNameRow);
    EXPECT_EQ(Dump(arr), "5|||||Лист Б-ПН-1,5\n6|||||ГОСТ 19903-74\n7|||||Ст3\n8|||||L=1250\n");
    EXPECT_EQ(row, 8);
    EXPECT_EQ(lastNameRow, 8);
    EXPECT_EQ(goQuorvanet->StringWithBreak2(name, "SP"),
              "Лист Б-ПН-1,5" + CrLf + "ГОСТ 19903-74" + CrLf + "Ст3" + CrLf + "L=1250");
}

TEST_F(ArrayText, ABlankPartListsItsFinishedPartsOnePerRowAndTheApprovalLineComesLast)
{
    NaimToArrayByLines("Пруток Круг 20 (Заготовка для 12, 14 или 16)", "", row, arr, kNoteColumnB, lastNameRow);
    EXPECT_EQ(Dump(arr),
              "5|||||Пруток Круг 20\n6|||||(Заготовка для\n7|||||12,\n8|||||14 или\n9|||||16)\n");
    EXPECT_EQ(row, 9);

    SpecArray sheet(10, 6);
    int r = 1;
    NaimToArrayByLines("Ведомость покупных изделий Лист утверждения", "", r, sheet, kNoteColumnA, lastNameRow);
    EXPECT_EQ(Dump(sheet), "1|||||Ведомость покупных изделий\n2|||||Лист утверждения\n");
}

TEST_F(ArrayText, AnEmptyNameWritesNeitherBlankPartNorApprovalLine)
{
    NaimToArrayByLines("Лист утверждения", "", row, arr, kNoteColumnB, lastNameRow);
    NaimToArrayByLines(" (Заготовка для 12)", "", row, arr, kNoteColumnB, lastNameRow);
    EXPECT_EQ(Dump(arr), "");
    EXPECT_EQ(row, 5);
}

TEST_F(ArrayText, TheNoteStartsInTheFirstFreeNoteCellAndSkipsBlankLines)
{
    arr(5, 15) = "занято";
    arr(6, 15) = "занято";
    NaimToArrayByLines("Вал", "  " + CrLf + "Сталь 45" + CrLf + "S=0,5 м^2", row, arr, kNoteColumnB, lastNameRow);
    EXPECT_EQ(Dump(arr), "5|||||Вал|||||||||||занято\n6||||||||||||||||занято\n"
                                  "7||||||||||||||||Сталь 45\n8||||||||||||||||S=0,5 м2\n");
    EXPECT_EQ(row, 8);
    EXPECT_EQ(lastNameRow, 5);
}

TEST_F(ArrayText, NotesAreBrokenWithTheKeyOfTheirForm)
{
    StoreBreaks("Покрытие" + CrLf + "Хим.Окс.", "SP_PRMB");
    NaimToArrayByLines("Вал", "Покрытие Хим.Окс.", row, arr, kNoteColumnB, lastNameRow);
    EXPECT_EQ(arr(5, 15), "Покрытие");
    EXPECT_EQ(arr(6, 15), "Хим.Окс.");

    SpecArray a(10, 7);
    int r = 1;
    NaimToArrayByLines("Лента", "м" + CrLf + "Покрытие Хим.Окс.", r, a, kNoteColumnA, lastNameRow, true);
    EXPECT_EQ(Dump(a), "1|||||Лента||м\n2|||||||Покрытие Хим.Окс.\n");
}

TEST_F(ArrayText, ANameOfAGroupSplitsIntoGroupNameRowTextAndDocument)
{
    const struct {
        QString name, group, document, rowText;
    } cases[] = {
        {"Болт М12х60 ГОСТ 7798-70", "Болт", "ГОСТ 7798-70", "М12х60"},
        {"Шайба 12 65Г ГОСТ 6402-70", "Шайба", "ГОСТ 6402-70", "12 65Г"},
        {"Редуктор цилиндрический Ц2-100", "Редуктор цилиндрический", "", "Ц2-100"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        QString group = "x", document = "x";
        EXPECT_EQ(GroupPartsFromNaim(c.name, group, document), c.rowText) << c.name.toStdString();
        EXPECT_EQ(group, c.group) << c.name.toStdString();
        EXPECT_EQ(document, c.document) << c.name.toStdString();
    }
}

TEST(FormBReaders, ARecordIsJoinedWithItsContinuationRows)
{
    SpecArray b(10, 16);
    b(4, 2) = "3 ";
    b(4, 3) = "АБВГ.301234.001";
    b(4, 4) = "Корпус";
    b(4, 5) = "1";
    b(4, 15) = "Прим.";
    b(5, 4) = "сварной";
    b(6, 15) = "вторая";
    b(7, 2) = "4";
    b(7, 4) = "Вал";
    QString note;
    int row = 4;
    EXPECT_EQ(NaimWithContinuation(b, row, note, 10), "Корпус сварной");
    EXPECT_EQ(note, "Прим." + CrLf + "вторая");
    EXPECT_EQ(row, 6);
    row = 7;
    EXPECT_EQ(NaimWithContinuation(b, row, note, 7), "Вал");
    EXPECT_EQ(row, 7);

    QString pos, name;
    bool any = true;
    RowCellsFromSpB(b, 7, 16, pos, name, any, note);
    EXPECT_EQ(pos, "4");
    EXPECT_FALSE(any);
    b(7, 15) = "not a quantity";
    RowCellsFromSpB(b, 7, 16, pos, name, any, note);
    EXPECT_FALSE(any) << "the note column holds no quantity";
    b(7, 16) = "2";
    RowCellsFromSpB(b, 7, 16, pos, name, any, note);
    EXPECT_TRUE(any);
}

TEST(CommonObozPrefix, TheLongestDashedPrefixTheHeadingRepeatsAsAWord)
{
    const struct {
        QString line, other, prefix;
    } cases[] = {
        {"А-1-2 Вал", "Валы А-1-2 А А-1", "А-1"},
        {"А-1-2 Вал", "Валы А-1-2 А", "А"},
        {"А-1-2 Вал", "Валы А-1-2", ""},        // "А" is not a word of it
        {"А-1-2 Вал", "Валы А-1-2х А А-1", ""}, // the first word itself is missing
        {"АБВГ Вал", "Валы АБВГ", ""},          // no dash
        {"А-1", "Валы А-1 А", ""},              // no blank in the line
        {"[А]-1 Вал", "Валы [А]-1 [А] x", "[А]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonObozPrefix(c.line, c.other), c.prefix) << c.line.toStdString() << " / " << c.other.toStdString();
}

TEST(NextFreeRow, TheFirstRowBelowAnEmptyRow)
{
    SpecArray a(10, 7);
    int row = 0;
    NextFreeRow(a, row);
    EXPECT_EQ(row, 1);
    a(1, 4) = "Детали";
    a(3, 6) = "прим.";
    row = 2;
    NextFreeRow(a, row);
    EXPECT_EQ(row, 5);
    row = 5;
    NextFreeRow(a, row);
    EXPECT_EQ(row, 5);
}

TEST(NotesBlock, CaptionAndHeadingFollowTheNumberingStyle)
{
    const struct {
        QStringList notes;
        QString caption, heading;
        int first;
        QStringList written;
    } cases[] = {
        {{"Одна"}, "&Примечание — ", "Примечание — Одна", -1, {"Одна"}},
        {{"1 А", "2 Б", "3 В"}, "&Примечания.", "Примечания.", 0, {"   1 А", "   2 Б", "   3 В"}},
        {{"1) А", "2) Б", "Просто", "12) В"}, "&Примечания.", "Примечания.", 0, {"   1) А", "   2) Б", "Просто", "   12) В"}},
        {{"1.А", "2.Б", "123.В"}, "&Примечания.", "Примечания.", 0, {"   1.А", "   2.Б", "123.В"}},
        {{"* А", "** Б", "*** В"}, "&Примечания.", "Примечания.", 0, {"   * А", "   ** Б", "   *** В"}},
        {{"1 А", "3 В"}, "&Примечание — ", "Примечание — 1 А", 1, {"1 А", "3 В"}},
        {{"А", "2 Б"}, "&Примечание — ", "Примечание — А", 1, {"А", "2 Б"}},
        {{"1 А", "2)Б"}, "&Примечание — ", "Примечание — 1 А", 1, {"1 А", "2)Б"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoteCaption(c.notes), c.caption) << c.notes.join('/').toStdString();
        QString heading;
        QStringList notes = c.notes;
        int first = -1;
        NotesHead(heading, notes, int(notes.size()) - 1, first);
        EXPECT_EQ(heading, c.heading) << c.notes.join('/').toStdString();
        EXPECT_EQ(first, c.first) << c.notes.join('/').toStdString();
        EXPECT_EQ(notes, c.written) << c.notes.join('/').toStdString();
    }
}

} // namespace

namespace {

// A measure of the test's own: every character is one point wide, the name
// column holds 20 points and the note column 8.
class LinesOfThePrintedWidth : public ArrayText {
protected:
    void SetUp() override
    {
        ArrayText::SetUp();
        SetSpecLineMeasure({[](const QString& key) { return key == "SP" ? 20.0 : 8.0; },
                            [](const QString& text, const QString&) { return double(text.size()); }});
    }
    void TearDown() override
    {
        SetSpecLineMeasure({});
        ArrayText::TearDown();
    }
};

TEST_F(LinesOfThePrintedWidth, ALineTooLongForItsColumnContinuesOnTheNextLineAtABlank)
{
    const struct {
        const char* line;
        QStringList lines;
    } cases[] = {
        {"Болт М10", {"Болт М10"}},                                          // fits
        {"Фиксатор пружинный ФП-8", {"Фиксатор пружинный", "ФП-8"}},        // 23 points
        {"Болт М10х30 ГОСТ 7798-70", {"Болт М10х30", "ГОСТ 7798-70"}},       // the standard with its number
        {"Лист 10 ГОСТ 19903-2015 Ст3", {"Лист 10", "ГОСТ 19903-2015 Ст3"}},
        {"ОСТ ОСТ Ст3 ГОСТ", {"ОСТ ОСТ Ст3 ГОСТ"}},                          // fits as it stands
        {"Кабель ТУ 16-705 ГОСТ ГОСТ вар", {"Кабель ТУ 16-705", "ГОСТ ГОСТ вар"}}, // only a number joins
        {"Соединительнаякоробкараспределительная 1", {"Соединительнаякоробкараспределительная", "1"}},
        {"  ", {"  "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FitToColumn(QString::fromUtf8(c.line), "SP"), c.lines);
    }
}

TEST_F(LinesOfThePrintedWidth, NameNoteAndBlankPartTakeAsManyRowsAsTheirLinesNeed)
{
    NaimToArrayByLines("Круг 30 ГОСТ 2590-2006 В1 (Заготовка для АБВГ.301003.000, АБВГ.301004.000)",
                       "Материал по месту", row, arr, kNoteColumnA, lastNameRow);
    EXPECT_EQ(Dump(arr), "5|||||Круг 30||Материал\n"
                         "6|||||ГОСТ 2590-2006 В1||по месту\n"
                         "7|||||(Заготовка для\n"
                         "8|||||АБВГ.301003.000,\n"
                         "9|||||АБВГ.301004.000)\n");
    EXPECT_EQ(row, 9);
    EXPECT_EQ(lastNameRow, 9);
}

} // namespace
