#pragma once
// The rules of the component list that need no window: the icon key of a
// record, its check mark, the width of the item-number column, the record
// kind read back from an icon key, which section buttons a record may use,
// the standard items the name picker offers, and the row under the mouse.
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>
#include <array>

class clsOccu;
class IclsFunc;

// The icon key of a record by its section and files, without the lock
// suffix: "vc", "ln" or "nocomp" + section key for virtual components,
// leader notes and records without a file, the section key for a file in
// the project folder sDirPj (ignoring case; an empty folder holds every
// file), else the section key + "_adop".
QString IconKeyBySect(const QString& sSect, const QString& sFileName, const QString& sFullFileName,
                      const QString& sDirPj);
// The key the list shows: a blank or substitute that is no virtual
// component gets "_lock" appended.
QString OccuIconKey(const clsOccu& rec, const QString& sDirPj);

// The record goes into the specification: not left out ("—") and not in
// section "9"; while a wiring document is chosen it must also be listed
// under one.
bool OccuCheckState(const clsOccu& rec, bool bForWiring);

// The width of the item-number column (twips) once a number of that text
// is listed: 550 for three or four characters, 700 for five and more; it
// never narrows.
double PoziColumnWidth(double width, const QString& text);

// Nothing but blanks and CR-LF pairs.
bool TextIsEmpty(const QString& text);

// The record kind as the icon key tells it.
struct OccuKind {
    bool sb = false, de = false, st = false, pr = false, ma = false, ot = false;
    bool vc = false, ln = false, lock = false;
};
OccuKind OccuKindOfKey(const QString& key);

// The six section buttons, in the order optSbor, optDeta, optStan,
// optPrch, optMate, optOthe: whether each is on and whether it is enabled.
struct SectionButton {
    bool value = false;
    bool enabled = false;
};
// S: the name is a standard product; R: designation recognition is on;
// Z, U: the record is a blank, a substitute; nameHasEqual: the name holds "=".
std::array<SectionButton, 6> SectionButtons(const OccuKind& k, bool S, bool R, bool Z, bool U, bool nameHasEqual);
// A section menu item's caption, in upper case for the record's section
// ("&СБОРОЧНЫЕ ЕДИНИЦЫ") and as a title otherwise ("С&тандартные изделия").
QString SectionCaption(const QString& caption, bool on);

// The thread size a standard item's file name gives: "M" and the first
// number after the one Latin "M" of the name ("Bolt M6x20" gives "M6");
// empty for a name with no "M", with more than one, or no number after it.
QString ThreadSizeOfFileName(const QString& sFileName, IclsFunc& func);
// The entries (cell 2) of the standard-item dictionary arrStan, in its
// order, that hold the standard with its number and, when given, the
// thread size; empty entries never.
QStringList StanPickerEntries(const basic::StrArray2& arrStan, const QString& sStanWithNumb,
                              const QString& sThread);

// The 1-based row under the mouse: the top visible row (1-based) and the
// whole rows the pointer lies below it, kept to the rows there are.
int RowUnderPointer(int topIndex, int yPixels, int rowHeightPixels, int count);
// The row that the rebuild after a check mark scrolls into view: a few rows
// above the bottom of the list's window, at most the last row; 0 when no
// row is visible.
int LastIndexAfterCheck(int topIndex, double listHeight, double rowHeight, int count);
