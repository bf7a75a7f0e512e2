#pragma once
// The documentation rows of the sections dialog without its window: what a
// check or an uncheck of a document type makes of the list, the merge of
// rows that every execution holds alike, the approval-sheet row and the
// status text of a row. A row has the twelve cells of the documentation
// list (0 type id, 1 execution, 2 base designation, 3 execution suffix,
// 4 code, 5 name, 6 name with breaks, 7 format, 8 note, 9 group, 10 order
// value, 11 weight); the empty list is one row of empty cells.
#include "platform/basic/StrArray2.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sect {

using Row = QStringList;
using Rows = QList<Row>;

enum DocCell : int {
    Id = 0, Var = 1, Base = 2, Suffix = 3, Code = 4, Name = 5, NameBr = 6, Format = 7, Note = 8, Group = 9,
    Order = 10, Weight = 11,
};
constexpr int DocCells = 12;
extern const QString LuSuffix; // "-ЛУ"

// The list's rows in order, and back (no rows: the empty list of `cells` cells).
Rows ToRows(const basic::StrArray2& arr);
basic::StrArray2 FromRows(const Rows& rows, int cells = DocCells);
// The list has documents: cell 4 of its first row is not empty.
bool HasDocuments(const Rows& rows);
bool IsApprovalRow(const Row& row);
// The index of the approval-sheet row that follows row r, -1 when none.
int ApprovalRowOf(const Rows& rows, int r);
// The approval-sheet row of a document row, for execution e.
Row ApprovalRow(const Row& doc, const QString& e, const QString& approvalNote);
// The designation of a row: the base designation with its suffix.
QString RowDesignation(const Row& row);
// The status text of row d ("" beyond the last row).
QString DocObozNaim(const Rows& rows, int d);

// What checking or unchecking type t for execution e did.
struct CheckResult {
    Rows rows;
    bool madeOwn = false;    // a common row was given to e
    bool madeCommon = false; // an execution's row became common, the others went
    bool removed = false;    // rows were removed
    bool merged = false;     // the rows of every execution became one common row
    int statusRow = -1;      // the row whose status text is to show, -1 none
};
// Entry checked: t is the type's row, s the execution suffix. countVar is
// the number of executions, for the merge.
CheckResult DocumentChecked(const Rows& rows, const Row& t, const QString& e, const QString& s, int countVar);
// Entry unchecked: the first row of t and e goes with its approval sheet.
CheckResult DocumentUnchecked(const Rows& rows, const Row& t, const QString& e);

// Merges rows held alike by all countVar executions into one common row;
// true when it did (the list then left without the cleared rows).
bool FindConstData(int countVar, Rows& rows);

} // namespace sect
