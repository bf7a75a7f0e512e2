#pragma once
// The forming of A4 documents and of A3 ledgers walks the same steps: the
// margin columns, the edit columns widened into the grid, the first page,
// the following pages as long as content follows, the closing pages, the
// sheet numbers and the print set-up. What differs is written down once
// per page kind (clsNorwel::PageWalk) and per edit kind (WidenedKind), and
// one walk, clsNorwel::FormingPages, reads both.
#include "norwel/FormingSteps.h"
#include "norwel/clsNorwel.h"

namespace norwel {

// How the edit columns of an edit kind widen into the grid, and the steps
// that only the kind takes.
struct WidenedKind {
    qint32 sod;
    const char* title;      // the first page's document-type line; nullptr: none
    const char* inserted;   // the columns inserted after the margin columns, in order
    const char* headMerges; // the heading's merges on the first page
    const char* groups;     // the groups of grid columns merged on every content row
    bool lineNumbers;       // column C numbers the lines of each page
    bool mergeHeadRow;      // the following pages merge their heading row again
    // The kind's own steps after the first page's rules, after each
    // following page's rules and at the very end; nullptr: none.
    void (*firstPage)(const excel::Worksheet& ws) = nullptr;
    void (*followingPage)(const excel::Range& page) = nullptr;
    void (*formed)(const excel::Worksheet& ws) = nullptr;
};

} // namespace norwel

struct clsNorwel::PageWalk {
    const norwel::FormedPageKind& page; // frames, sheet numbers, print set-up
    int headRow;                        // the last heading row, kept in view while forming
    bool plainMarginFont;               // the margin columns' bold and underline cleared too
    void (clsNorwel::*widths)();
    void (clsNorwel::*firstPage)(IclsAttDoc& oAD, bool bAccoFields, const QString& sFontName,
                                 const QString& sLogoPath);
    // The first page's content rows, merged by the kind's groups, and the
    // first of them that column C numbers.
    int firstContentRow;
    int lastFirstContentRow;
    int firstNumberedRow;
    // The first content row of a following page's range (the heading row
    // above it too, where the kind merges that again); the last is the one
    // above the title block.
    int nextContentRow;
    bool numbersAsText;      // the line numbers written as texts
    const char* titleCells;  // where the kind's document-type line goes; nullptr: nowhere
    // The first page's inner rules and the customer's fields, after its frame.
    void (*firstPageRules)(const excel::Worksheet& ws, bool bCustFields, qint32 inner);
    // Whether content follows the last row of the pages so far.
    bool (*contentFollows)(const excel::Worksheet& ws, int lastRow);
    void (clsNorwel::*followingPage)(qint32 pageNumber, excel::Range& oRange, IclsAttDoc& oAD,
                                     const QString& sFontName);
    bool followsInWindow;   // the window scrolled to each page and repainted
    bool joinsRolledMetal;  // the rolled-metal entries read as one cell
    int windowZoom;         // at the end
};
