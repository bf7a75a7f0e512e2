#pragma once
// A two-dimensional array of texts indexed (column, row), zero-based, as the
// database library hands records across: one column per field, one row per
// record. "No elements" (never dimensioned) differs from one row of empty
// texts (ReDim(ubCol, 0)).
#include <QString>
#include <vector>

namespace basic {

class StrArray2 {
public:
    StrArray2() = default; // no elements
    StrArray2(int ubCol, int ubRow) { ReDim(ubCol, ubRow); }

    // New bounds, every cell empty. Negative bounds throw BasicError(9).
    void ReDim(int ubCol, int ubRow);
    // New bounds keeping the cells that stay; as in the original only the
    // last dimension (rows) may change once the array has elements,
    // otherwise BasicError(9).
    void ReDimPreserve(int ubCol, int ubRow);
    // Back to no elements.
    void Erase();

    bool IsEmpty() const { return m_cols == 0; }
    // dim 1 = columns, 2 = rows; -1 when empty. Another dim throws
    // BasicError(9).
    int UBound(int dim) const;

    // Throws BasicError(9, "Subscript out of range") outside the bounds.
    QString& operator()(int col, int row);
    const QString& operator()(int col, int row) const;

    bool operator==(const StrArray2& other) const = default;

private:
    size_t Index(int col, int row) const;

    int m_cols = 0;
    int m_rows = 0;
    std::vector<QString> m_cells; // row-major: m_cells[row * m_cols + col]
};

} // namespace basic
