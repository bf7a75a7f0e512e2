#include "platform/basic/StrArray2.h"

#include "platform/basic/BasicError.h"

namespace basic {

void StrArray2::ReDim(int ubCol, int ubRow)
{
    if (ubCol < 0 || ubRow < 0)
        throw BasicError(errSubscript);
    m_cols = ubCol + 1;
    m_rows = ubRow + 1;
    m_cells.assign(size_t(m_cols) * size_t(m_rows), QString());
}

void StrArray2::ReDimPreserve(int ubCol, int ubRow)
{
    if (IsEmpty()) {
        ReDim(ubCol, ubRow);
        return;
    }
    if (ubCol != m_cols - 1 || ubRow < 0)
        throw BasicError(errSubscript);
    // Rows are the last dimension, so cells of kept rows stay in place.
    m_rows = ubRow + 1;
    m_cells.resize(size_t(m_cols) * size_t(m_rows));
}

void StrArray2::Erase()
{
    m_cols = m_rows = 0;
    m_cells.clear();
}

int StrArray2::UBound(int dim) const
{
    if (dim != 1 && dim != 2)
        throw BasicError(errSubscript);
    if (IsEmpty())
        return -1;
    return dim == 1 ? m_cols - 1 : m_rows - 1;
}

size_t StrArray2::Index(int col, int row) const
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows)
        throw BasicError(errSubscript);
    return size_t(row) * size_t(m_cols) + size_t(col);
}

QString& StrArray2::operator()(int col, int row)
{
    return m_cells[Index(col, row)];
}

const QString& StrArray2::operator()(int col, int row) const
{
    return m_cells[Index(col, row)];
}

} // namespace basic
