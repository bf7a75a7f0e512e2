#include "mavo/specification/engine/SpecArray.h"

#include "platform/basic/BasicError.h"

namespace {
const QString kEmpty;

[[noreturn]] void OutOfRange()
{
    throw basic::BasicError(9, QStringLiteral("Subscript out of range"));
}
} // namespace

void SpecArray::ReDim(int ubRow, int ubCol)
{
    if (ubRow < -1 || ubCol < -1)
        OutOfRange();
    m_rows = ubRow + 1;
    m_cols = ubCol + 1;
    m_cells.assign(size_t(m_rows) * size_t(m_cols), QString());
}

QString& SpecArray::operator()(int row, int col)
{
    if (row < 0 || col < 0 || col >= m_cols)
        OutOfRange();
    if (row >= m_rows) {
        m_rows = row + 1;
        m_cells.resize(size_t(m_rows) * size_t(m_cols));
    }
    return m_cells[size_t(row) * size_t(m_cols) + size_t(col)];
}

const QString& SpecArray::operator()(int row, int col) const
{
    if (row < 0 || col < 0 || col >= m_cols)
        OutOfRange();
    if (row >= m_rows)
        return kEmpty;
    return m_cells[size_t(row) * size_t(m_cols) + size_t(col)];
}

QString SpecArrayDump(const SpecArray& arr)
{
    QString out;
    for (int r = 0; r <= arr.UBoundRow(); ++r) {
        int last = -1;
        for (int c = 0; c <= arr.UBoundCol(); ++c)
            if (!arr(r, c).isEmpty())
                last = c;
        if (last < 0)
            continue;
        out += QString::number(r);
        for (int c = 0; c <= last; ++c) {
            QString cell = arr(r, c);
            cell.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n"));
            out += u'|' + cell;
        }
        out += u'\n';
    }
    return out;
}
