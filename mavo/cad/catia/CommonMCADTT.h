#pragma once
// The technical requirements ("ТТ") as every CAD adapter exchanges them: the
// editor's list of points becomes one numbered text whose rows are joined by
// "<Br/>", which goes into the drawing as two blocks (block 1 above the
// title block, block 2 to its left) and comes back as the list.
//
// A point carries no number; "<Br/>" (or blank, pilcrow, blank, as the
// editor's list shows it) breaks its lines; an empty point is left out and
// takes no number. A starred point begins with one to four "*" followed by
// "Размер", directly or after one blank; its stars must match dimensions of
// the drawing marked with as many stars, counted by the adapter: nDimsCount
// dimensions in all, a1c to a4c of them with one to four stars.
#include <QList>
#include <QString>
#include <QStringList>

#include <span>

// 0 for an empty or blank text, else the number of its "<Br/>" rows.
int TT_RowsCount(const QString& sText);

// The numbered text of the points; "" when every point is empty. Reads the
// continuation-indent setting (gbTTIndentedLine) at each call.
QString TT_TextAssemble(const QStringList& arrTextTT, const QString& sBr);

// Checks each point against the star counts (the user may drop points,
// which become empty elements of arrTextTT), assembles the text and splits
// it after row iRowsCount1: block 1 the rows before, block 2 the rest. False,
// with neither block written, when the text is empty.
bool TT_TextBlocks(QStringList& arrTextTT, QString& sTT1, QString& sTT2, int nDimsCount, int a1c, int a2c,
                   int a3c, int a4c, int iRowsCount1);

// The list of points from the two block texts read from a drawing, numbers
// and indents removed; starred points are checked when bCheckDimAster is
// set, and stars without their point or points without their stars are
// reported.
QStringList TT_TextToItems(const QString& sTT1, const QString& sTT2, bool bCheckDimAster, int nDimsCount, int a1c,
                           int a2c, int a3c, int a4c);

// A starred point whose stars mark no dimension is offered for removal (""
// when the user drops it); otherwise the word after the stars takes the
// number of the dimensions it stands for.
QString TT_ItemCheck(const QString& sItem, int nDimsCount, int a1c, int a2c, int a3c, int a4c);

// Shows and returns the warning about star levels that have a point but no
// dimensions or dimensions but no point; "" when everything matches.
QString TT_DimsCheckReport(const QStringList& arrTextTT, int a1c, int a2c, int a3c, int a4c);

// The point numbers a drawing's texts refer to, as gathered into a number
// list (in use up to its first 0): ascending, or {0} when none was found.
// Sorts the list in place.
QList<qint16> TT_ReferencesSorted(std::span<qint16> numbers);

// The number of "*" at the start of the text.
int StarsCount(const QString& sText);

// The stars (1 to 4) that mark a dimension text closed by a brace: the "*"
// just before the "}", with some other character before them; 0 for none,
// for more, or for a text not closed by a brace.
int TT_DimensionStars(const QString& sText);

// The blocks' base points, paper mm: block 1 left of the sheet's right edge
// by the title block's width and a gap, above the graphs over the title
// block; block 2 one block width further left, above the frame's bottom
// line. A block's offsets are measured from its base point.
constexpr double kTTBlock1FromRight = 193;
constexpr double kTTBlock1Up = 75;
constexpr double kTTBlock2FromRight = 375;
constexpr double kTTBlock2Up = 10;

// Where a block of the technical requirements stands on a sheet W mm wide,
// in paper mm, with the offsets (dXoffset, dYoffset) a reading found: the
// lower-left corner of its text, and its fixed frame width. Block 1 (1)
// keeps inside the frame (20 mm binding margin, 5 mm elsewhere) with a gap
// to the frame line and to the graphs above the title block, so that on A4
// its point numbers leave the frame line; block 2 (2) stands left of the
// title block.
struct TTBlockPlace {
    double x = 0, y = 0;
    double width = 0;
};
TTBlockPlace TT_BlockPlace(int block, double W, double dXoffset, double dYoffset);

// The offsets of a block read at paper (x, y): how far it stands right of
// and above its base point; 0 when it stands left of or below it.
void TT_BlockOffsets(int block, double W, double x, double y, double& dXoffset, double& dYoffset);
