#pragma once
// What the tests of the grid searches and the grid handlers share: arrays
// written row by row, and the program-wide executions table and note marks
// set for a test and put back after it.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecArray.h"

#include <QStringList>

#include <initializer_list>
#include <vector>

namespace nav_test {

const QString kBase = QStringLiteral("АБВГ.301121.001");

// An array of columns 0 to ubCol, its rows as given (short rows end empty).
inline SpecArray RowsArray(std::initializer_list<std::vector<QString>> rows, int ubCol = 6)
{
    SpecArray arr(int(rows.size()) - 1, ubCol);
    int r = 0;
    for (const auto& row : rows) {
        for (int c = 0; c < int(row.size()); ++c)
            arr(r, c) = row[size_t(c)];
        ++r;
    }
    return arr;
}

// The executions table with one execution of kBase per number.
inline void Executions(const QStringList& numbers)
{
    gsArrVar.ReDim(15, int(numbers.size()) - 1);
    for (int e = 0; e < numbers.size(); ++e) {
        gsArrVar(4, e) = kBase;
        gsArrVar(6, e) = numbers[e];
    }
}

// While it lives: executions 00, 01 and 02, the borrowed-item mark "1" and
// the original mark "0" (the settings' defaults).
class NavigationGlobals {
public:
    NavigationGlobals()
        : m_var(gsArrVar), m_borrow(gsSymbolBorrow), m_original(gsSymbolOriginal)
    {
        gsSymbolBorrow = QStringLiteral("1");
        gsSymbolOriginal = QStringLiteral("0");
        Executions({"00", "01", "02"});
    }
    ~NavigationGlobals()
    {
        gsArrVar = m_var;
        gsSymbolBorrow = m_borrow;
        gsSymbolOriginal = m_original;
    }
    NavigationGlobals(const NavigationGlobals&) = delete;
    NavigationGlobals& operator=(const NavigationGlobals&) = delete;

private:
    basic::StrArray2 m_var;
    QString m_borrow, m_original;
};

} // namespace nav_test
