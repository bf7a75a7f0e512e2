#pragma once
// Text helpers that both specification arrays share: names and notes
// written as lines of the printed column width (line breaks from the break
// positions the database keeps per text and column), item names split into
// group name, row text and normative document, the readers of a form-B
// array and the texts of the notes block.
#include "mavo/specification/engine/SpecArray.h"

#include <QString>
#include <QStringList>

#include <functional>

// A number that came from a model or a user, with "," or "." as its decimal
// separator whatever the locale; an empty text counts as 0.
double ModelNumber(const QString& text);

// Note columns of the two forms.
inline constexpr int kNoteColumnA = 6;
inline constexpr int kNoteColumnB = 15;

// Writes the name into column 4 and the note into noteColumn from row on;
// row becomes the last row used, lastNameRow the last row of the name.
void NaimToArrayByLines(QString name, QString note, int& row, SpecArray& arr, int noteColumn, int& lastNameRow,
                        bool twoPartNote = false);

// The row text of a grouped item name; groupName and document receive the
// other two parts (all empty when the name has no known group name).
QString GroupPartsFromNaim(const QString& name, QString& groupName, QString& document);

// Where a record of a group of standard items or materials goes, in
// either form. A record of the open group (sameGroup) follows on the next
// row. Any other comes after the blank rows between records (emptyRows) and
// opens a group of its own when the next record of another name belongs to
// the same group and document (nextShares()): the group name, in the plural
// unless these are materials, and the document are written into column 4 as
// the group's heading, below a blank row where a name stands just above.
// row ends on the record's first row; groupOpen says whether the record
// stands in a group.
void GroupRowPlace(SpecArray& arr, int& row, int noteColumn, bool& groupOpen, bool sameGroup, int emptyRows,
                   const QString& groupName, const QString& document, bool materials,
                   const std::function<bool()>& nextShares);

// The last state of the grouped-row writer of form A: the name, group name,
// row text and document of the row written last, and whether a group is open.
struct GroupRowState {
    bool groupOpen = false;
    QString name;
    QString groupName;
    QString rowText;
    QString document;
};

// Writes the intermediate record sourceRow (fields 2 position, 3
// designation, 4 name, 5 quantity, 6 note, 7 execution number) into the
// form-A array at a new row, with a group heading when a group starts.
void GroupHeadAndRowA(SpecArray& arrA, int& rowA, const SpecArray& source, int sourceRow, int sourceLast,
                      int emptyRows, GroupRowState& state, bool materials);

// The whole name of the form-B record at row, joined with its continuation
// rows (the note's with line breaks); row ends on the record's last row.
QString NaimWithContinuation(const SpecArray& arrB, int& row, QString& note, int lastRow);

// The position, name and note of a form-B row, and whether any execution
// column (5 to lastColumn, the note column aside) holds a quantity.
void RowCellsFromSpB(const SpecArray& arrB, int row, int lastColumn, QString& pos, QString& name, bool& anyQuantity,
                     QString& note);

// The leading part (up to the first or second "-") of the designation line
// that a group heading repeats as a word; empty when there is none.
QString CommonObozPrefix(const QString& designationLine, const QString& other);

// Moves row to the first row of the form-A array below an empty row.
void NextFreeRow(const SpecArray& arrA, int& row);

// The caption of the notes box of the sections dialog.
QString NoteCaption(const QStringList& notes);
// The heading of the notes block and the index of the first note to list;
// notes receive the indentation of a numbered list (pass a copy).
void NotesHead(QString& heading, QStringList& notes, int lastIndex, int& firstIndex);
