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
constexpr double kNextHeadRow = 43.8;     // a following A4 page's column titles, 15 mm
// A following A4 page's 29 content rows give the 15 mm of its column titles
// a tenth of a point each: 8.86 mm printed (the standard asks 8 mm or more),
// so that the titles, the rows and the 15 mm title block fill the 287 mm
// frame. The rows come back to the edit sheet's 26 points when the pages
// are taken back.
constexpr double kNextContentRow = 25.9;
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

// The group specification's registration sheet: a portrait form read
// turned, its rows printing across the sheet at the zoom of 98 %. Rows 1
// and 2 the margin strip (the frame then 20 mm from the paper's edge, the
// strip's inner column 7 mm), rows 3 to 39 the frame's 185 mm: the title
// block of form 2a at its columns (7, 10, 23, 15, 10, 110, 10 mm) and the
// change register's columns at 10, 20, 20 mm from the frame's edge, then as
// near to 20, 20, 20, 25, 25, 15 and 10 mm as the title block's columns
// across the same rows let them (new 13.5, annulled 26.5, signed 12 and
// date 13 mm).
constexpr double kSpbReviRowHeights[39] = {
    23.15, 20.25,                             // margin strip
    10.1,  10.1,  8.7,   20.25, 18.8,  18.8,  // 7 | 10 | 17 | 30 mm
    10.1,  8.7,   10.1,  28.9,  7.25,  7.25,  // 40 | 50 | 55 mm
    24.6,  4.35,  36.15, 36.15,               // 63.5 | 65 | 90 mm
    14.45, 14.45, 14.45, 14.45,               // 110 mm
    18.1,  18.1,  18.1,  18.1,                // 135 mm
    12.05, 12.05, 12.05, 12.05, 12.05, 12.05, // 160 mm
    11.55, 11.55, 11.55, 4.35,  4.35,         // 172 | 175 mm
    14.45, 14.45,                             // 185 mm
};

} // namespace norwel::page
