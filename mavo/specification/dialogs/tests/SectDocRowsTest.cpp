// The documentation rows without the window: checking and unchecking a
// type, the merge of rows that every execution holds, the approval-sheet
// row and the status text.
#include "mavo/specification/dialogs/SectDocRows.h"

#include "platform/basic/tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using sect::Row;
using sect::Rows;

// A type of the database: id, code, name, order value, weight.
Row DocType(const char* id, const char* code, const char* name, const char* order, const char* format = "A1")
{
    Row t(sect::DocCells);
    t[sect::Id] = id;
    t[sect::Base] = "АБВГ.301121.001";
    t[sect::Code] = code;
    t[sect::Name] = name;
    t[sect::NameBr] = name;
    t[sect::Format] = format;
    t[sect::Group] = "1";
    t[sect::Order] = order;
    t[sect::Weight] = QStringLiteral("1,") + order;
    return t;
}

const Row SB = DocType("1", "СБ", "Сборочный чертеж", "001");
const Row GCh = DocType("2", "ГЧ", "Габаритный чертеж", "002");
const Row E3 = DocType("3", "Э3", "Схема электрическая принципиальная", "003");

Row Of(const Row& t, const char* var, const char* suffix = "00")
{
    Row r = t;
    r[sect::Var] = var;
    r[sect::Suffix] = suffix;
    return r;
}

Row Lu(const Row& doc)
{
    return sect::ApprovalRow(doc, doc[sect::Var], "Размножать по особому указанию");
}

// "code/execution/suffix" per row.
QString Shape(const Rows& rows)
{
    QStringList parts;
    for (const Row& r : rows)
        parts << r[sect::Code] + "/" + r[sect::Var] + "/" + r[sect::Suffix];
    return parts.join(' ');
}

const Rows Empty{Row(sect::DocCells)};

TEST(SectDocRows, CheckingBuildsTheNewList)
{
    struct Case {
        const char* name;
        Rows rows;
        Row type;
        const char* e;
        int countVar;
        const char* expected;
        bool madeOwn, madeCommon, removed, merged;
    } cases[] = {
        {"an empty list gets one row", Empty, GCh, "01", 2, "ГЧ/01/00", false, false, false, false},
        {"after the rows of other executions, before the higher types",
         {Of(SB, "01"), Of(GCh, "01"), Of(E3, "01")}, GCh, "02", 3, "СБ/01/00 ГЧ/01/00 ГЧ/02/00 Э3/01/00",
         false, false, false, false},
        {"the execution's own row takes the suffix", {Of(GCh, "01", "03")}, GCh, "01", 2, "ГЧ/01/00", false, false,
         false, false},
        {"a common row is given to the execution with its approval sheet", {Of(SB, ""), Lu(Of(SB, "")), Of(E3, "")},
         SB, "02", 2, "СБ/02/00 СБ-ЛУ/02/00 Э3//00", true, false, false, false},
        {"in the common part the first execution's row stays, the others go with their approval sheets",
         {Of(SB, "01"), Lu(Of(SB, "01")), Of(SB, "02"), Lu(Of(SB, "02")), Of(E3, "02")}, SB, "", 3,
         "СБ//00 СБ-ЛУ//00 Э3/02/00", false, true, true, false},
        {"one execution never merges", {Of(GCh, "")}, SB, "", 1, "СБ//00 ГЧ//00", false, false, false, false},
        {"the third execution's missing row makes one common row",
         {Of(SB, "01"), Of(SB, "02"), Of(E3, "01")}, SB, "03", 3, "СБ//00 Э3/01/00", false, false, false, true},
        {"another suffix does not merge", {Of(SB, "01", "01"), Of(SB, "02", "01")}, SB, "03", 3,
         "СБ/01/01 СБ/02/01 СБ/03/00",
         false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row fresh = c.type;
        const sect::CheckResult res = sect::DocumentChecked(c.rows, c.type, c.e, "00", c.countVar);
        EXPECT_EQ(Shape(res.rows), c.expected);
        EXPECT_EQ(res.madeOwn, c.madeOwn);
        EXPECT_EQ(res.madeCommon, c.madeCommon);
        EXPECT_EQ(res.removed, c.removed);
        EXPECT_EQ(res.merged, c.merged);
    }
}

TEST(SectDocRows, ACommonRowGivenAwayShowsItsApprovalSheet)
{
    const Rows rows{Of(SB, ""), Lu(Of(SB, ""))};
    const sect::CheckResult res = sect::DocumentChecked(rows, SB, "02", "00", 2);
    EXPECT_EQ(res.statusRow, 1);
    EXPECT_EQ(sect::DocObozNaim(res.rows, res.statusRow),
              "АБВГ.301121.001 СБ-ЛУ Сборочный чертеж Лист утверждения");
}

TEST(SectDocRows, UncheckingRemovesTheRowAndItsApprovalSheetOnly)
{
    struct Case {
        const char* name;
        Rows rows;
        const char* e;
        const char* expected;
        bool removed;
    } cases[] = {
        {"with its approval sheet", {Of(SB, "01"), Lu(Of(SB, "01")), Of(SB, "02"), Of(E3, "01")}, "01",
         "СБ/02/00 Э3/01/00", true},
        {"another execution's row stays", {Of(SB, "02")}, "01", "СБ/02/00", false},
        {"the last row leaves the empty list", {Of(SB, "01")}, "01", "//", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sect::CheckResult res = sect::DocumentUnchecked(c.rows, SB, c.e);
        EXPECT_EQ(Shape(res.rows), c.expected);
        EXPECT_EQ(res.removed, c.removed);
    }
}

TEST(SectDocRows, FindConstDataMergesRunsOfEveryExecution)
{
    struct Case {
        const char* name;
        int countVar;
        Rows rows;
        bool merged;
        const char* expected;
    } cases[] = {
        {"one execution", 1, {Of(SB, "01")}, false, "СБ/01/00"},
        {"two of three", 3, {Of(SB, "01"), Of(SB, "02"), Of(E3, "01")}, false, "СБ/01/00 СБ/02/00 Э3/01/00"},
        {"three of three", 3, {Of(GCh, "01"), Of(SB, "01"), Of(SB, "02"), Of(SB, "03")}, true, "ГЧ/01/00 СБ//00"},
        {"approval sheets are stepped over", 2, {Of(SB, "01"), Lu(Of(SB, "01")), Of(SB, "02")}, true, "СБ//00"},
        {"suffixes differ", 2, {Of(SB, "01", "01"), Of(SB, "02", "02")}, false, "СБ/01/01 СБ/02/02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows = c.rows;
        EXPECT_EQ(sect::FindConstData(c.countVar, rows), c.merged);
        EXPECT_EQ(Shape(rows), c.expected);
    }
}

TEST(SectDocRows, ApprovalRowAndStatusText)
{
    Row doc = Of(DocType("7", "СБ", "Сборочный чертеж", "004", "A2"), "01", "01");
    const Row lu = sect::ApprovalRow(doc, "01", "Размножать по особому указанию");
    EXPECT_EQ(lu, (Row{"7", "01", "АБВГ.301121.001", "01", "СБ-ЛУ", "Сборочный чертеж Лист утверждения",
                       "Сборочный чертеж Лист утверждения", "А4", "Размножать по особому указанию", "1", "004",
                       "1,004"}));
    const Rows rows{doc, lu};
    EXPECT_EQ(sect::ApprovalRowOf(rows, 0), 1);
    EXPECT_EQ(sect::ApprovalRowOf(rows, 1), -1);

    struct Case {
        const char* suffix;
        const char* expected;
    } cases[] = {
        {"00", "АБВГ.301121.001 СБ Сборочный чертеж"},
        {"000", "АБВГ.301121.001 СБ Сборочный чертеж"},
        {"00.00", "АБВГ.301121.001 СБ Сборочный чертеж"},
        {"", "АБВГ.301121.001 СБ Сборочный чертеж"},
        {"01", "АБВГ.301121.001-01 СБ Сборочный чертеж"},
    };
    for (const Case& c : cases) {
        doc[sect::Suffix] = c.suffix;
        EXPECT_EQ(sect::DocObozNaim({doc}, 0), c.expected) << c.suffix;
    }
    EXPECT_EQ(sect::DocObozNaim({doc}, 1), "");
}

} // namespace
