#pragma once
// The shape that every edit layout shares: its columns from left to right,
// each with its width, the formats of the whole column and its heading
// cell or cells. The kinds differ only in their tables and a few steps of
// their own.
#include "platform/excel/Range.h"
#include "platform/excel/Worksheet.h"

#include <QString>
#include <vector>

namespace norwel {

// A font size for "ISOCPEUR" and one for "Arial" (points); 0: not set.
struct SizePair {
    constexpr SizePair() = default;
    constexpr SizePair(double isocpeur, double arial) : isocpeur(isocpeur), arial(arial) {}
    double isocpeur = 0;
    double arial = 0;
};

struct LayoutColumn {
    const char* columns = nullptr; // "A", "G:J"; none for a heading over columns laid before
    double width = 0;              // characters of the standard font; 0 leaves it
    bool clear = false;            // contents of the whole column cleared
    const char* numberFormat = nullptr;
    bool italic = false; // the whole column takes the blank's italic flag
    SizePair font{};
    int hAlign = 0;         // xlLeft, xlCenter; 0 leaves it
    bool hAlignNew = false; // the alignment only on a fresh blank, not on a rolled-back sheet
    int vAlign = 0;
    int shrink = -1; // ShrinkToFit: 1 on, 0 off, -1 leaves it

    const char* head = nullptr; // "A1", "A1:A2"
    bool merge = false;
    SizePair headFont{};
    int headOrientation = 0; // degrees
    int headHAlign = 0;
    int headVAlign = 0;
    bool headNew = false; // orientation and horizontal alignment of the heading only on a fresh blank
    bool headWrap = false;
    const char* text = nullptr; // LF between the lines of the heading
};

using LayoutTable = std::vector<LayoutColumn>;

// Lays the columns in order. With writeTexts false the heading texts are
// left for one assignment by the caller (HeadingTexts).
void LayColumns(const excel::Worksheet& ws, const LayoutTable& table, const QString& sFontName, bool bEdit,
                bool bFontItalic, bool writeTexts = true);

// The heading texts of the table that have a text, in order.
QStringList HeadingTexts(const LayoutTable& table);

// Writes texts into the cells of one row in one assignment.
void WriteRow(const excel::Worksheet& ws, const QString& range, const QStringList& texts);

// The link from a document sheet back to cell A1 of the register sheet,
// in the cell or merged cells right of a layout's last column.
void LinkToRegister(const excel::Range& oRange, const QString& sFontName);

// The size of a pair for the font; see clsNorwel::FontSizeByName.
double SizeFor(const QString& sFontName, const SizePair& size);

} // namespace norwel
