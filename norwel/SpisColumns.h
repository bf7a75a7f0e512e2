#pragma once
// The columns of the register sheet "список": the index of each title
// among the register titles, the other titles that name the same column,
// and the attribute each column carries.
#include <QString>

namespace norwel {

enum SpisTitle : int {
    kSpisFile = 0,
    kSpisSheet = 1,
    kSpisOboz = 2,
    kSpisNaim = 3,
    kSpisProj = 4,
    kSpisObozLU = 32,
    kSpisTitYes = 34,
    kSpisTitYear = 38,
    kSpisPost0 = 45,
    kSpisCount = 63,
};

// A written and a read attribute of a column.
struct SpisAttribute {
    int title;
    const char* written; // the record's property written into the cell
    const char* read;    // the record's property read back from it
};

// The columns written at their known numbers, in the order they are written
// and read.
extern const SpisAttribute kSpisDirect[30];

// The title-page columns after "ОбозначениеЛУ", appended when missing:
// their record property by title index ("TitYes" ... "Postd5").
QString TitlePageProperty(int title);

// The title of another form that names the column title (or -1).
int SpisTitleOfVariant(const QString& text);

// The link to cell A1 of a sheet: its name quoted, an apostrophe inside
// doubled, as sheet references write it.
QString SheetLink(const QString& name);

} // namespace norwel
