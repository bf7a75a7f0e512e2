// The title-block tables of drawing formats: kinds by shape, cell codes and
// cell texts.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

int KindOf(double height, double width, qint16 rows, qint16 columns, clsUlda::FormatTableFlags& flags)
{
    flags.fill(true);
    const bool known = Access::FormatTableKind(flags, height, width, rows, columns);
    const int set = int(std::count(flags.begin(), flags.end(), true));
    EXPECT_EQ(set, known ? 1 : 0) << "one flag for a kind, none without";
    return known ? int(std::find(flags.begin(), flags.end(), true) - flags.begin()) : -1;
}

TEST(UldaFormatTables, KindsByShape)
{
    const struct {
        double height, width;
        qint16 rows, columns;
        int kind;
    } cases[] = {
        {5, 7, 11, 16, 0},  {5, 7, 11, 13, 0},  {5, 7, 11, 14, 0},  {5, 7, 11, 15, -1}, {5, 7, 4, 7, 1},
        {5, 12, 5, 2, 2},   {10, 10, 1, 1, 3},  {5, 70, 1, 1, 4},   {14, 70, 1, 1, 5},  {70, 14, 1, 1, 6},
        {21, 70, 1, 1, -1}, {5, 0, 1, 1, -1},   {5, 10, 2, 3, 7},   {5, 10, 3, 2, 8},   {5, 10, 2, 2, 9},
        {5, 10, 3, 3, -1},  {0, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3/%4").arg(c.rows).arg(c.columns).arg(c.height).arg(c.width).toStdString());
        clsUlda::FormatTableFlags flags;
        EXPECT_EQ(KindOf(c.height, c.width, c.rows, c.columns, flags), c.kind);
    }
}

TEST(UldaFormatTables, CellCodesOfTheKindFound)
{
    clsUlda::FormatTableFlags flags;
    ASSERT_EQ(KindOf(5, 7, 11, 16, flags), 0);
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 1, 6), "OBOZ");
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 8, 10), "PAGE");
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 5, 11), "");
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 5, 7), "L1");
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 11, 5), "APPD");
    ASSERT_EQ(KindOf(5, 7, 4, 7, flags), 1);
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 2, 4), "");
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 2, 5), "IZMD");
    ASSERT_EQ(KindOf(5, 12, 5, 2, flags), 2);
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 5, 2), "INPO");
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 5, 1), "");
    ASSERT_EQ(KindOf(10, 10, 1, 1, flags), 3);
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 1, 1), "APLU");
    ASSERT_EQ(KindOf(5, 10, 3, 2, flags), 8);
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 3, 2), "ALIT");
    ASSERT_EQ(KindOf(5, 10, 2, 2, flags), 9);
    EXPECT_EQ(Access::FormatCellAttrCode(flags, 2, 2), "SPRA");
    // After a table of no kind no cell has a code.
    ASSERT_EQ(KindOf(21, 70, 1, 1, flags), -1);
    for (qint16 row = 1; row <= 11; ++row) {
        for (qint16 column = 1; column <= 16; ++column)
            EXPECT_EQ(Access::FormatCellAttrCode(flags, row, column), "");
    }
}

// Every coded cell of every kind, and no other cell of a table of that
// shape: a code in the wrong cell writes a title-block value into the wrong
// place of every drawing.
TEST(UldaFormatTables, TheWholeCellMap)
{
    const struct {
        double height, width;
        qint16 rows, columns;
        QStringList cells; // "row,column=CODE"
    } kinds[] = {
        {5, 7, 11, 16,
         {"1,6=OBOZ", "4,1=IZME", "4,2=IZML", "4,3=NDOC", "4,5=IZMD", "4,6=NAIM", "5,7=L1",    "5,8=L2",
          "5,9=L3",   "5,10=MASS", "5,12=SCAL", "6,3=DESI", "6,5=DESD", "7,3=CHEC", "7,5=CHED", "8,3=TCON",
          "8,5=TCOD", "8,6=TDOC", "8,10=PAGE", "9,1=ADDB", "9,3=ADDF", "9,5=ADDD", "9,6=MATE", "9,7=FIRM",
          "10,3=NCON", "10,5=NCOD", "11,3=APPR", "11,5=APPD"}},
        {5, 7, 4, 7, {"1,6=OBOZ", "2,1=IZME", "2,2=IZML", "2,3=NDOC", "2,5=IZMD"}},
        {5, 12, 5, 2, {"1,2=INDD", "2,2=INDU", "3,2=INVZ", "4,2=INPD", "5,2=INPO"}},
        {10, 10, 1, 1, {"1,1=APLU"}},
        {5, 70, 1, 1, {"1,1=ICUS"}},
        {14, 70, 1, 1, {"1,1=OBOZ"}},
        {70, 14, 1, 1, {"1,1=OBOZ"}},
        {5, 10, 2, 3, {"1,1=OBOZ", "1,3=ALIT", "2,3=ADOC"}},
        {5, 10, 3, 2, {"1,1=OBOZ", "3,1=ADOC", "3,2=ALIT"}},
        {5, 10, 2, 2, {"1,2=PERV", "2,2=SPRA"}},
    };
    for (int kind = 0; kind < clsUlda::kFormatTableKinds; ++kind) {
        SCOPED_TRACE(kind);
        const auto& k = kinds[kind];
        clsUlda::FormatTableFlags flags;
        ASSERT_EQ(KindOf(k.height, k.width, k.rows, k.columns, flags), kind);
        QStringList found;
        for (qint16 row = 1; row <= k.rows; ++row) {
            for (qint16 column = 1; column <= k.columns; ++column) {
                const QString code = Access::FormatCellAttrCode(flags, row, column);
                if (!code.isEmpty())
                    found.append(QStringLiteral("%1,%2=%3").arg(row).arg(column).arg(code));
            }
        }
        EXPECT_EQ(found, k.cells);
    }
}

class UldaCellTexts : public UldaTest {};

TEST_F(UldaCellTexts, NonEmptyLinesJoined)
{
    proe::ModelData data = KorpusDrawing();
    data.notes[0].lines = {{{QStringLiteral("Разраб."), 5}}, {{QString(), 5}}, {{QStringLiteral(" Иванов"), 5}}};
    host.WriteModelFile(QStringLiteral("korpus.drw.4"), data);
    const proe::Drawing drawing = OpenDrawing();
    const proe::Table table = drawing.ListTables().Value().Items().value(0);
    EXPECT_EQ(Access::TableCellText(table, 1, 2), "Разраб.\r\n Иванов") << "lines as they are";
    EXPECT_EQ(Access::TableCellText(table, 2, 2), "") << "a cell without text";
    EXPECT_EQ(Access::TableCellText(table, 9, 9), "") << "a cell outside the table";
    EXPECT_EQ(Access::TableCellText(proe::Table(), 1, 2), "") << "a table that is not there";
}

} // namespace
