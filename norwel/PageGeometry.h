#pragma once
// Printed sizes of the formed pages. A formed page prints its frame 20 mm
// from the left edge of the paper and 5 mm from the others, its title blocks
// and the specification's columns at the millimetres of the drafting
// standards. Columns and rows get the widths and heights that give those
// millimetres at the print zoom (the content rows keep the edit sheet's
// 26 points, 8.9 mm printed); every height is a whole number of twips, so
// that other programs keep it exactly.
namespace norwel::page {

// The print zoom of A4 documents and A3 ledgers: the one whole percent at
// which 29 content rows of 26 points and the 15 mm title block fill the
// 287 mm of a following page's frame.
constexpr int kPrintZoom = 97;

// Row heights in points at the print zoom.
constexpr double kTitleRow = 14.6;        // a 5 mm row of a title block
constexpr double kTitleSplitUpper = 5.85; // 2 mm: "Лист" above the number
constexpr double kTitleSplitLower = 8.75; // 3 mm: the number below
constexpr double kCopyRow = 13.7;         // "Копировал:" in the 5 mm below the frame
constexpr double kFirstGapRow = 12.4;     // the first page's gap above the additional fields
constexpr double kNextHeadRow = 40.9;     // a following A4 page's column titles
constexpr double kA3NextHeadRow = 42.9;   // a following A3 page's second heading row
constexpr double kA3FieldsRow = 21.9;     // the A3 first page's row 27 of additional fields

// Margins in millimetres: the margin strip begins 8 mm and the frame 20 mm
// from the left edge, the frame ends 5 mm from the others; the pages are
// centred within them, so the small rest of a page falls on both sides.
constexpr double kLeftMargin = 7.9;
constexpr double kRightMargin = 4.9;
constexpr double kTopMargin = 4.9;
constexpr double kBottomMargin = 0;

// The group specification's landscape sheet: its frame of 272 x 200 mm
// stands 20 mm from the left edge and 5 mm from the top; the column of the
// registration sheet, where there is one, stands left of the frame.
constexpr double kLandscapeFrameWidth = 272;
constexpr double kFrameLeft = 20;
constexpr double kFrameOther = 5;

// Its rows in points at its zoom of 98 %: the margin strip across the top
// 5 and 7 mm, the title block of form 2 eight rows of 5 mm, that of form 2a
// 15 mm; the heading rows and the index row take the rest of the frame's
// 200 mm (the content rows keep their 26 points).
constexpr double kSpbStripCaptionRow = 14.45;
constexpr double kSpbStripValueRow = 20.25;
constexpr double kSpbHeadUpperRow = 27.2;
constexpr double kSpbHeadLowerRow = 31.3;
constexpr double kSpbIndexRow = 53.75;
constexpr double kSpbTitleRow = 14.45;
constexpr double kSpbTitleSplitUpper = 5.8;
constexpr double kSpbTitleSplitLower = 8.65;
constexpr double kSpbCopyRow = 13.9; // "Копировал:" below the frame

} // namespace norwel::page
