#pragma once
// What the form-A and the group grid fillings share: the colours, the
// section headings, the fit rule, and the cell rules that both grids apply
// in the same way (the format cell, headings, positions, names, notes).
#include <QString>

class SpecArray;
namespace forms {
class FlexGrid;
}

namespace spec_grid {

// Colours as the grid takes them, &H00BBGGRR.
constexpr quint32 Rgb(int r, int g, int b) { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); }
constexpr quint32 kWindowText = 0x80000008u;
constexpr quint32 kBlue = Rgb(0, 0, 255);
constexpr quint32 kRed = Rgb(255, 0, 0);
constexpr quint32 kSilver = Rgb(192, 192, 192);
constexpr quint32 kWhite = Rgb(255, 255, 255);
// The back colour of the header cells and caption pictures.
constexpr quint32 kHeaderBack = Rgb(240, 246, 248);

// Below this many twips to spare a text does not fit its cell.
constexpr double kFitMargin = 65;

// The working values of one filling, made afresh at every rebuild.
struct FillState {
    QString prevBase; // of the last designation whose format was written
    QString base;     // the base last taken from a designation
    bool sameBase = false;
    QString sect;     // the current section heading
    int emptyRows = 0;
};

// Rows written before a grid grows by inserted rows: a filling starts with
// this many rows below the title row and two spare ones.
constexpr int kLastPreparedRow = 31;
constexpr int kPreparedRows = 34;

// Cuts the grid back to its first keptRows rows and prepares the rows of a
// filling; bGridFill stays set while the grid changes. False, with bGridFill
// clear, when the array has no columns to fill; true with bGridFill set for
// the filling.
bool StartFilling(forms::FlexGrid& fg, int keptRows, const SpecArray& arr, bool& bGridFill);

// The end of a filling whose last array row went to grid row r: the notes
// below the rows, then the top and current rows back where the grid still
// has them.
void NotesAndPlace(forms::FlexGrid& fg, const SpecArray& arr, const FillState& s, int r, int top, int row);

// One of the eight section headings.
bool IsSectionHeading(const QString& name);
// The headings under which a repeated base is shown as blanks.
bool ShortensDesignations(const QString& sect);

// The cursor cell's width less the text's width in the grid's font leaves
// at least kFitMargin twips.
bool Fits(const forms::FlexGrid& fg, const QString& text);

// The format cell of grid row r for a row with a designation: written for a
// new base, blanked for a repeated one (which sets sameBase). The group grid
// moves the cursor there and keeps the format of a base with a blank.
void FormatCell(forms::FlexGrid& fg, int r, const QString& format, const QString& oboz, FillState& s, bool group);

// The cell (r, col) with the text, centred and underlined: the look of the
// headings in both grids.
void UnderlinedHeading(forms::FlexGrid& fg, int r, int col, const QString& text);
// A section heading into the name column, centred and underlined.
void SectionHeading(forms::FlexGrid& fg, int r, const QString& name, FillState& s);
// A centred, underlined text over the merged designation and name cells.
void MergedHeading(forms::FlexGrid& fg, int r, const QString& text);

// Blanks as wide as `part` in the grid's font (at least one per character of
// `base`), for every occurrence of `part` in the designation.
QString ShortenedDesignation(const forms::FlexGrid& fg, const QString& oboz, const QString& base, const QString& part);

// The name cell of a record row, "?" and the two-line standard-item heading
// included; with `sized`, a name that does not fit also goes to 9 points.
void NameCell(forms::FlexGrid& fg, int r, const QString& name, bool sized);
// The note cell in column `col`; with `formA`, "по указанию" is always
// marked and a text that does not fit goes to 9 points.
void NoteCell(forms::FlexGrid& fg, int r, int col, const QString& note, bool formA);
// The colour of a position by its marks: two blanks in a row (changed) red,
// one blank (new) silver.
quint32 PositionColor(const QString& untrimmed);

} // namespace spec_grid
