// The title-block tables of drawing formats: a table's kind by its shape,
// the attribute code of each cell of a known kind, and a cell's text.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"

#include <cmath>

namespace {

struct CellCode {
    qint16 row;
    qint16 column;
    const char* code;
};

// The codes of the cells of each kind; a cell not listed carries none.
const QList<CellCode>& CellCodes(int kind)
{
    static const QList<CellCode> kCodes[clsUlda::kFormatTableKinds] = {
        {{1, 6, "OBOZ"},  {4, 1, "IZME"},  {4, 2, "IZML"},  {4, 3, "NDOC"},  {4, 5, "IZMD"},  {4, 6, "NAIM"},
         {5, 7, "L1"},    {5, 8, "L2"},    {5, 9, "L3"},    {5, 10, "MASS"}, {5, 12, "SCAL"}, {6, 3, "DESI"},
         {6, 5, "DESD"},  {7, 3, "CHEC"},  {7, 5, "CHED"},  {8, 3, "TCON"},  {8, 5, "TCOD"},  {8, 6, "TDOC"},
         {8, 10, "PAGE"}, {9, 1, "ADDB"},  {9, 3, "ADDF"},  {9, 5, "ADDD"},  {9, 6, "MATE"},  {9, 7, "FIRM"},
         {10, 3, "NCON"}, {10, 5, "NCOD"}, {11, 3, "APPR"}, {11, 5, "APPD"}},
        {{1, 6, "OBOZ"}, {2, 1, "IZME"}, {2, 2, "IZML"}, {2, 3, "NDOC"}, {2, 5, "IZMD"}},
        {{1, 2, "INDD"}, {2, 2, "INDU"}, {3, 2, "INVZ"}, {4, 2, "INPD"}, {5, 2, "INPO"}},
        {{1, 1, "APLU"}},
        {{1, 1, "ICUS"}},
        {{1, 1, "OBOZ"}},
        {{1, 1, "OBOZ"}},
        {{1, 1, "OBOZ"}, {1, 3, "ALIT"}, {2, 3, "ADOC"}},
        {{1, 1, "OBOZ"}, {3, 1, "ADOC"}, {3, 2, "ALIT"}},
        {{1, 2, "PERV"}, {2, 2, "SPRA"}},
    };
    return kCodes[kind];
}

// The kind of a table by its shape; -1 for none. A one-cell table goes by
// its height to width in hundredths, rounded half to even.
int KindOfShape(double rowHeight, double columnWidth, qint16 rows, qint16 columns)
{
    if (rows == 11 && (columns == 16 || columns == 13 || columns == 14))
        return 0;
    if (rows == 4 && columns == 7)
        return 1;
    if (rows == 1 && columns == 1) {
        if (columnWidth == 0)
            return -1;
        switch (qint64(std::nearbyint(rowHeight / columnWidth * 100))) {
        case 7: return 4;
        case 20: return 5;
        case 500: return 6;
        case 100: return 3;
        default: return -1;
        }
    }
    if (rows == 5 && columns == 2)
        return 2;
    if (rows == 2 && columns == 2)
        return 9;
    if (rows == 2 && columns == 3)
        return 7;
    if (rows == 3 && columns == 2)
        return 8;
    return -1;
}

} // namespace

bool clsUlda::FormatTableKind(FormatTableFlags& flags, double rowHeight, double columnWidth, qint16 rows,
                              qint16 columns)
{
    flags.fill(false);
    const int kind = KindOfShape(rowHeight, columnWidth, rows, columns);
    if (kind < 0)
        return false;
    flags[size_t(kind)] = true;
    return true;
}

QString clsUlda::FormatCellAttrCode(const FormatTableFlags& flags, qint16 row, qint16 column)
{
    for (int kind = 0; kind < kFormatTableKinds; ++kind) {
        if (!flags[size_t(kind)])
            continue;
        for (const CellCode& cell : CellCodes(kind)) {
            if (cell.row == row && cell.column == column)
                return QLatin1String(cell.code);
        }
        return QString();
    }
    return QString();
}

QString clsUlda::TableCellText(const proe::Table& table, qint16 row, qint16 column)
{
    QStringList lines;
    Try([&] {
        for (const QString& line : Take(table.GetText(proe::CellDescriptor::Create(row, column), 0))) {
            if (!line.isEmpty())
                lines.append(line);
        }
    });
    return lines.join(QStringLiteral("\r\n"));
}
