// Section codes, the two name-line parsers side by side, the section of a
// designation and the blank part of a blank's name line.
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"

#include <gtest/gtest.h>

namespace {

using engine_test::EngineTest;

TEST(SectTitle, CodesAndTitlesGoBothWaysAndThereIsNoEight)
{
    EXPECT_EQ(SectTitle("0"), "Документация");
    EXPECT_EQ(SectTitle("7"), "Комплекты");
    EXPECT_EQ(SectTitle("8"), "");
    EXPECT_EQ(SectTitle("9"), "");
    EXPECT_EQ(SectByTitle("Стандартные изделия"), "4");
    EXPECT_EQ(SectByTitle("Прочее"), "");
}

// One table for both parsers: the name, brace part, bracket part and blank
// part each gives, and the tail of NaimFromNaimLine.
TEST(NaimLine, TheTwoParsersSideBySide)
{
    const struct {
        QString line;
        QString split, splitBrace, splitBracket, splitZagot;
        QString bare, bareBrace, bareBracket, bareZagot, tail;
    } cases[] = {
        {"——СБ АБВГ.301234.001 Корпус [Сварной]:2", "АБВГ.301234.001 Корпус", "", "Сварной", "",
         "АБВГ.301234.001 Корпус", "", "Сварной", "", ":2"},
        {":1", "", "", "", "", ":1", "", "", "", ""},
        {"Вал:", "Вал", "", "", "", "Вал", "", "", "", ":"},
        {"Пруток Круг 20 (Заготовка для АБВГ.711111.001) [Ст3]", "Пруток Круг 20(Заготовка для АБВГ.711111.001)", "",
         "Ст3", "(Заготовка для АБВГ.711111.001)", "Пруток Круг 20", "", "Ст3", "(Заготовка для АБВГ.711111.001)", ""},
        // Without ")" the blank part of the first parser runs to the end.
        {"Пруток Круг 20 (Заготовка для АБВГ.711111.001 [Ст3]", "Пруток Круг 20(Заготовка для АБВГ.711111.001 [Ст3]",
         "", "", "(Заготовка для АБВГ.711111.001 [Ст3]", "Пруток Круг 20", "", "Ст3", "(Заготовка для АБВГ.711111.001",
         ""},
        {"[]", "[]", "", "", "", "[]", "", "", "", ""},
        {"Вал []", "Вал", "", "", "", "Вал", "", "", "", ""},
        {"Шайба 6 {ГОСТ 11371}", "Шайба 6", "ГОСТ 11371", "", "", "Шайба 6", "{ГОСТ 11371}", "", "", ""},
        // First "[" against last "[".
        {"Вал [А] [Б]", "Вал", "", "А", "", "Вал [А]", "", "Б", "", ""},
        {"СЕ Вал", "Вал", "", "", "", "Вал", "", "", "", ""},
        {"ДБ Вал", "Вал", "", "", "", "Вал", "", "", "", ""},
        {"СБВал", "СБВал", "", "", "", "СБВал", "", "", "", ""},
        {"Вал — шлицевой:3", "Вал — шлицевой", "", "", "", "Вал — шлицевой", "", "", "", ":3"},
        // Only the second parser joins lines.
        {"Вал\r\nшлицевой - 2", "Вал\r\nшлицевой - 2", "", "", "", "Вал шлицевой-2", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        QString brace = "x", bracket = "x", zagot = "x";
        EXPECT_EQ(NaimLineSplit(c.line, brace, bracket, zagot), c.split) << c.line.toStdString();
        EXPECT_EQ(brace, c.splitBrace) << c.line.toStdString();
        EXPECT_EQ(bracket, c.splitBracket) << c.line.toStdString();
        EXPECT_EQ(zagot, c.splitZagot) << c.line.toStdString();

        QString bBrace = "x", bBracket = "x", bZagot, bTail;
        EXPECT_EQ(NaimFromNaimLine(c.line, bBrace, bBracket, bZagot, bTail), c.bare) << c.line.toStdString();
        EXPECT_EQ(bBrace, c.bareBrace) << c.line.toStdString();
        EXPECT_EQ(bBracket, c.bareBracket) << c.line.toStdString();
        EXPECT_EQ(bZagot, c.bareZagot) << c.line.toStdString();
        EXPECT_EQ(bTail, c.tail) << c.line.toStdString();
    }
}

TEST(NaimLine, TheSecondParserWritesBlankPartAndTailOnlyWhenTheLineHasThem)
{
    QString brace, bracket, zagot = "kept", tail = "kept";
    NaimFromNaimLine("Вал", brace, bracket, zagot, tail);
    EXPECT_EQ(zagot, "kept");
    EXPECT_EQ(tail, "kept");
}

class SectByObozTest : public EngineTest {};

TEST_F(SectByObozTest, ShapesOfDesignationsGiveTheirSections)
{
    const struct {
        QString oboz, on, off;
    } cases[] = {
        {"АБВГ.301234.001", "2", "2"},
        {"АБВГ.711234.001", "3", "3"},
        {"АБВГ.711234.001-01", "3", "9"},
        {"АБВГ.761234.001", "3", "3"},
        {"АБВГ.771234.001", "2", "2"},
        {"АБВГ.301234.001—02", "2", "9"}, // an em dash counts as well
        {"ЁБВГ.711234.001", "3", "3"},   // Ё lies outside А-Я: judged by the third test
        {"абвг.711234.001", "3", "3"},
        {"АБ3.123.456", "2", "2"},
        {"аб6.123.456", "2", "2"},
        {"АБ7.123.456", "3", "3"},
        {"12.000", "2", "2"},
        {"12.5", "3", "3"},
        {"12.5000", "3", "3"},
        {"12.50000", "9", "9"},
        {"СБ ", "2", "2"},
        {"ДЕ ", "3", "3"},
        {"Болт", "9", "9"},
        {"", "9", "9"},
    };
    for (const auto& c : cases) {
        gbObozRecognition = true;
        EXPECT_EQ(SectByOboz(c.oboz), c.on) << c.oboz.toStdString();
        gbObozRecognition = false;
        EXPECT_EQ(SectByOboz(c.oboz), c.off) << c.oboz.toStdString();
    }
}

class ZagotDlya : public EngineTest {};

TEST_F(ZagotDlya, TheBlankListsTheDesignationsOfItsFinishedPartsInItsExecution)
{
    clsOccu& blank = AddOccu("Лист 2 ГОСТ 19903-74", "6");
    blank.FinishedPaths({"/p/val.ipt", "/p/os.ipt"});
    AddOccu("АБВГ.711111.001 Вал:1", "3").FullFileName = "/p/val.ipt";
    AddOccu("АБВГ.711111.001 Вал:2", "3").FullFileName = "/p/val.ipt";
    AddOccu("АБВГ.711111.002 Ось:1", "3", "01").FullFileName = "/p/os.ipt"; // another execution
    AddOccu("—АБВГ.711111.003 Ось", "3").FullFileName = "/p/os.ipt";
    AddOccu("Ось", "3").FullFileName = "/P/OS.ipt"; // paths compare exactly

    QString list;
    EXPECT_EQ(ZagotDlyaFromFinishedPaths(1, list), "(Заготовка для АБВГ.711111.001, АБВГ.711111.003)");
    EXPECT_EQ(list, "АБВГ.711111.001, АБВГ.711111.003");
    EXPECT_TRUE(blank.ThisZagot);

    blank.FinishedPaths({"/p/none.ipt"});
    list = "kept";
    EXPECT_EQ(ZagotDlyaFromFinishedPaths(1, list), "");
    EXPECT_EQ(list, "kept");
    EXPECT_FALSE(blank.ThisZagot);

    blank.ThisZagot = true;
    blank.FinishedPaths({QString()});
    EXPECT_EQ(ZagotDlyaFromFinishedPaths(1, list), "");
    EXPECT_TRUE(blank.ThisZagot) << "an empty first path leaves the flag alone";
}

TEST(ZagotDlyaRebuild, ReplacesOneDesignationAndKeepsEachSeparator)
{
    const QString line = "Пруток (Заготовка для А.1, Б.2 или В.3) Ст3";
    const struct {
        QString line, sNew, sOld, sep, out;
    } cases[] = {
        {line, "Б.5", "Б.2", "", "Пруток (Заготовка для А.1, Б.5 или В.3) Ст3"},
        {line, "Б.5", "Г.1", "", line},
        {line, "Г.4", "", "", "Пруток (Заготовка для А.1, Б.2 или В.3 Г.4) Ст3"},
        {line, "Б.5", "Б.2", ";", "Пруток (Заготовка для А.1; Б.5; В.3) Ст3"},
        {"Пруток (Заготовка для А.1,, Б.2", "Б.5", "Б.2", "", "Пруток (Заготовка для А.1, Б.5)"},
        {"Пруток Ст3", "Б.5", "", "", "Пруток Ст3"},
        {"Пруток (Заготовка для Б.2)", "", "Б.2", "", "Пруток "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZagotDlyaRebuild(c.line, c.sNew, c.sOld, c.sep), c.out) << c.line.toStdString();

    basic::StrArray2 parts;
    ZagotDlyaRebuild(line, "Г.4", "", "", &parts);
    ASSERT_EQ(parts.UBound(2), 3);
    const QStringList seps{",", "или", "или", ""};
    const QStringList obozs{"А.1", "Б.2", "В.3", "Г.4"};
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(parts(0, i), seps[i]) << i;
        EXPECT_EQ(parts(1, i), obozs[i]) << i;
    }
}

} // namespace
