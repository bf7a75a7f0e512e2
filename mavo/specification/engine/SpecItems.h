#pragma once
// Item numbers and the small shared services of the specification side:
// point references read out of texts into fixed number lists, sorted
// lists, the project of a model file, look-ups and copies between
// occurrence records, and the note texts of wiring documents.
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>

#include <array>
#include <span>

// 5001 slots; the numbers in use end at the first 0.
using ItemNumberList = std::array<qint16, 5001>;

// The numbers read from a list such as "3, 5-7, 9...11" (ranges counting up
// or down, "..." or any of the three dashes); after receives the text that
// follows the last number read, with the parts that hold no number kept in
// front of it. With restEndsEveryPart false only the first part's trailing
// text ends the reading. More than 5001 numbers throw BasicError(9).
struct ItemNumbersRead {
    QList<qint32> numbers;
    QString after;
};
ItemNumbersRead ItemNumbersFromList(const QString& list, bool restEndsEveryPart);

// The point numbers the text refers to after any of the prefixes (callers
// pass "п." and "пп.", in this order). A number above 32767 throws
// BasicError(6).
ItemNumberList ItemRangesParse(const QString& text, const QStringList& prefixes);
// Adds the source's numbers (up to its first 0) that the target lacks into
// the target's free slots; dropped when the target is full.
void ItemNumbersMerge(ItemNumberList& target, const ItemNumberList& source);

// Ascending sorts of the range first..last (the engine's quicksort).
void IntArraySort(std::span<qint16> list, int first, int last);
void StrArraySort(QStringList& list, int first, int last);

// The project of a model file: the first folder from the file's own upward
// that holds an "*.ipj" file, else an "*.xls" file.
QString SP_ProjectNameFromFullFileName(const QString& ffn, QString& sProjDir, QString& sDirProjects,
                                       QString* sRelPath = nullptr);
// While one lives (a load, which asks for every occurrence), each folder is
// listed for its project files once and its answer kept; the last to go
// forgets them.
class ProjectFoldersListedOnce {
public:
    ProjectFoldersListedOnce();
    ~ProjectFoldersListedOnce();
    ProjectFoldersListedOnce(const ProjectFoldersListedOnce&) = delete;
    ProjectFoldersListedOnce& operator=(const ProjectFoldersListedOnce&) = delete;
};

// The item number of the first record with that instance name; "???" for
// none or an empty number.
QString PoziByInstanceName(const QString& sInstanceName);
// Copies the fields read from the model from record nSource to nTarget.
void OccuDrawFieldsCopy(int nTarget, int nSource);

// A unit of length, area, volume or mass, in Cyrillic or Latin letters.
bool IsUnitText(const QString& text);
// The note of a component installed by a wiring document.
QString WiringNoteText(const QString& oboz);
// The documentation row (cells indexed (cell, row)) of the designation for
// the execution; -1 when there is none.
int ItemRowFind(const basic::StrArray2& arrDoku, const QString& sVarNumb, const QString& oboz);
