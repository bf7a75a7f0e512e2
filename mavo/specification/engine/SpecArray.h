#pragma once
// A specification array: texts indexed (row, column), both from 0, as the
// form-A and form-B builders fill them and the grids and the workbook writer
// read them. A write past the last row grows the array by the rows needed,
// so that a specification longer than its first estimate is never cut off;
// a read past the last row gives an empty text.
#include <QString>
#include <vector>

class SpecArray {
public:
    SpecArray() = default;
    SpecArray(int ubRow, int ubCol) { ReDim(ubRow, ubCol); }

    // New bounds, every cell empty; (-1, -1) gives no elements.
    void ReDim(int ubRow, int ubCol);
    bool IsEmpty() const { return m_cols == 0 || m_rows == 0; }
    int UBoundRow() const { return m_rows - 1; }
    int UBoundCol() const { return m_cols - 1; }

    // The cell to write; a column outside the bounds throws BasicError(9).
    QString& operator()(int row, int col);
    // The cell's text; empty past the last row; a column outside the bounds
    // throws BasicError(9).
    const QString& operator()(int row, int col) const;
    const QString& At(int row, int col) const { return (*this)(row, col); }

    bool operator==(const SpecArray& other) const = default;

private:
    int m_rows = 0;
    int m_cols = 0;
    std::vector<QString> m_cells; // row-major
};

// One line per non-empty row: the row index and every cell up to the row's
// last non-empty one, separated by "|"; line breaks inside a cell as "\n".
QString SpecArrayDump(const SpecArray& arr);
