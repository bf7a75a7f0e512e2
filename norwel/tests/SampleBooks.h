#pragma once
// The workbooks that the file test and the sample writer share: the blank
// of each edit kind, and a project workbook as the library makes it (the
// register and document sheets of three kinds, each with its row of
// attributes, multi-line ones included, and two cells that refer to its
// designation and name in the register).
#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"
#include "quorvanet/clsAttDoc.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace norwel::tests {

struct EditBlank {
    const char* name; // of its sample file
    qint32 sod;
};

// The twelve edit kinds.
extern const EditBlank kEditBlanks[12];

struct ProjectDocument {
    QString sheet; // also its designation
    qint32 sod;    // the edit kind laid on it
};

// The document sheets of the project workbook, in tab order after the register.
QList<ProjectDocument> ProjectDocuments();

// Every attribute the register keeps, with line breaks, quotes and the
// approval-sheet designation among them; false if the record refused a
// property's name.
[[nodiscard]] bool FillRecord(clsAttDoc& r, const QString& sOboz = QStringLiteral("АБВГ.123456.001"));

// The properties that the register gives back as they were written: all
// but the file, the sheet and the name (that one comes back on one line).
QStringList KeptProperties();

// The cells of a document sheet that hold the references to its
// designation and its name.
inline const char* const kObozRefCell = "B40";
inline const char* const kNaimRefCell = "D40";

// The texts of a sheet's used range by cell address ("E2"), empty cells
// left out.
QMap<QString, QString> CellTexts(const excel::Worksheet& ws);

// Builds the workbook in the application: the register, then one sheet
// per document with its blank and its attributes.
excel::Workbook MakeProjectWorkbook(excel::Application& app, clsNorwel& norwel);

// Fills a document sheet of the project workbook with records (column E of
// a specification from row 2 to 80, column B of a ledger from row 3 to 70,
// column C of the others to row 20, every third row), its references in
// row 40 cleared, and forms it for printing: the specification with its
// title page, the specification and the ledgers with the registration
// sheet.
void FormProjectDocument(clsNorwel& norwel, excel::Worksheet& ws, const ProjectDocument& doc);

// A formed specification as the forming leaves it, on the first sheet of a
// new workbook: heading rows of 40 points, record rows of 26 ("запись 1" …
// in column K from row 2), a title block of three 15-point rows, frames
// and a merge.
inline constexpr int kFormedRecords = 10;
excel::Workbook MakeFormedSpecification(excel::Application& app);
// The records of a sheet rolled back from it: column E from row 2, down to
// the first empty cell.
QStringList RolledBackRecords(const excel::Worksheet& ws);

// A group specification's edit sheet of the executions on the first sheet
// of a new workbook: execution numbers, literas and codes in rows 2 to 4,
// then a section title and `records` records of two rows each, their
// quantities differing from execution to execution.
// `before` runs on the sheet before it is blanked, as the sheet was left.
excel::Worksheet MakeGroupSpecification(excel::Application& app, clsNorwel& norwel, int executions, int records,
                                        const std::function<void(excel::Worksheet&)>& before = {});

} // namespace norwel::tests
