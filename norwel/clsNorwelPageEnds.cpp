// Page ends of an edit sheet: a green dash-dot line under the last row of
// every printed page, and the carry of a record that a page end would cut.
#include "norwel/NorwelErrors.h"
#include "norwel/SpecRows.h"
#include "norwel/clsNorwel.h"

#include <algorithm>

namespace {

using norwel::SpecRows;

constexpr int kMarkColour = 10; // green

struct PageGeometry {
    int first; // the row of the first page end
    int rows;  // rows of each following page
};

// The library's own geometry by edit state; none for the other states.
const PageGeometry* GeometryOf(qint32 sod)
{
    static const PageGeometry kA4{24, 29}, kSpb{12, 17}, kVpa{25, 28};
    switch (sod) {
    case 1:
    case 7:
    case 8:
    case 14:
    case 16:
    case 18:
    case 20:
        return &kA4;
    case 3:
        return &kSpb;
    case 10:
        return &kVpa;
    default:
        return nullptr;
    }
}
constexpr PageGeometry kShipGeometry{33, 25};

int LastUsedRow(const excel::Worksheet& ws)
{
    const excel::Range used = ws.UsedRange();
    return used.Row() + used.Rows().Count() - 1;
}

bool IsMark(const excel::Border& edge)
{
    const auto is = [](const basic::Variant& v, int value) { return v.IsNumber() && v.toDouble() == value; };
    return is(edge.LineStyle(), excel::xlDashDot) && is(edge.Weight(), excel::xlMedium)
           && is(edge.ColorIndex(), kMarkColour);
}

// Whether a designation may show in rows first..last: one read of them all
// tells the empty rows of a page apart, which then need no look one by one.
// Rows that run past the sheet's end are looked at one by one.
bool ShowsDesignation(const excel::Worksheet& ws, int first, int last)
{
    if (last > ws.Rows().Count())
        return true;
    const basic::Variant text = ws.Range(ws.Cells(first, 4), ws.Cells(last, 4)).Text();
    return !text.IsText() || !text.toString().isEmpty();
}

// Whether no row of first..last can end with a mark: the lines under them
// read as one style, and not the mark's.
bool NoMarkUnder(const excel::Worksheet& ws, int first, int last)
{
    const excel::Range block = ws.Rows(QStringLiteral("%1:%2").arg(first).arg(last));
    const auto plain = [](const basic::Variant& v) { return v.IsNumber() && v.toDouble() != excel::xlDashDot; };
    return plain(block.Borders(excel::xlEdgeBottom).LineStyle())
           && plain(block.Borders(excel::xlInsideHorizontal).LineStyle());
}

// Takes the marks off rows first..last, top to bottom. Blocks of rows whose
// lines are all alike and no mark are passed over at once, so that the
// empty rows down to a value far below cost a few looks, not one each: a
// block twice as long as the one before, shorter after one that holds a
// mark, and after a mark first the rows up to where the next one would be
// at the same distance.
void TakeOffMarks(const excel::Worksheet& ws, int first, int last)
{
    int r = first, span = 1, lastMark = 0;
    bool guessed = false;
    while (r <= last) {
        const int end = std::min(last, r + span - 1);
        if (end == r) {
            const excel::Border edge = ws.Rows(r).Borders(excel::xlEdgeBottom);
            if (IsMark(edge)) {
                edge.setLineStyle(excel::xlNone);
                span = lastMark ? std::max(1, r - lastMark - 1) : 2;
                guessed = lastMark != 0;
                lastMark = r;
            } else {
                span = 2;
                guessed = false;
            }
            ++r;
        } else if (NoMarkUnder(ws, r, end)) {
            r = end + 1;
            span = guessed ? 1 : span * 2;
            guessed = false;
        } else {
            span = std::max(1, span / 2);
            guessed = false;
        }
    }
}

// Moves the record at page end i to the next page when the page end would
// cut it, with the heading block above it.
void Carry(const excel::Worksheet& ws, const SpecRows& rows, int i, bool& gbNoWorkSheetChange)
{
    const int n = i + 1;
    const bool move = rows.Continuation(i)
                      || (rows.Start(i) && rows.Name(i) && (rows.Continuation(n) || (!rows.Note(i) && !rows.Empty(n))));
    if (!move)
        return;
    int s = i;
    if (rows.Continuation(i))
        while (s > 1 && rows.Continuation(s))
            --s;
    int v = s - 1;
    if (i - v > 3)
        return;
    while (v > 2 && rows.Empty(v) && rows.Heading(v - 1) && rows.Empty(v - 2))
        v -= 2;
    gbNoWorkSheetChange = true;
    ws.Rows(QStringLiteral("%1:%2").arg(v + 1).arg(i)).Insert();
    gbNoWorkSheetChange = false;
}

} // namespace

void clsNorwel::PageSpliterUpdate(excel::Worksheet& oWorksheet, const com::ObjectPtr& oShip,
                                  bool& gbNoWorkSheetChange, bool bCarryRec)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        if (gbNoWorkSheetChange)
            return;
        qint32 rowHead = 0, colFrmt = 0, colPrim = 0;
        qint32 sod = StateOfDocument(&oWorksheet, &rowHead, &colFrmt, &colPrim);
        const PageGeometry* own = GeometryOf(sod);
        PageGeometry geometry = own ? *own : kShipGeometry;
        if (!own) {
            const auto ship = com::As<IShipDocuments>(oShip);
            if (!ship)
                return;
            ship->DocumIsForm(oWorksheet, sod);
            if (sod != 1 && sod != 3)
                return;
        }
        const bool carry = bCarryRec && own;
        const excel::Worksheet ws = oWorksheet;
        ws.Rows().Borders().setLineStyle(excel::xlNone);
        const SpecRows rows(ws, colPrim);
        for (int i = geometry.first; i <= LastUsedRow(ws); i += geometry.rows) {
            if (carry) {
                if (sod == 1 || sod == 3)
                    Carry(ws, rows, i, gbNoWorkSheetChange);
                if (ShowsDesignation(ws, i + 1, i + geometry.rows)) {
                    for (int r = i + 1; r <= i + geometry.rows; ++r)
                        if (!ws.Cells(r, 4).Text().toString().isEmpty()) {
                            ws.Cells(r, 4).Font().setColorIndex(0);
                            break;
                        }
                }
            }
            const excel::Border edge = ws.Rows(i).Borders(excel::xlEdgeBottom);
            edge.setLineStyle(excel::xlDashDot);
            edge.setWeight(excel::xlMedium);
            edge.setColorIndex(kMarkColour);
        }
        ws.Application().setScreenUpdating(true);
    });
}

void clsNorwel::PageSpliterDelete(excel::Worksheet* oWorksheet)
{
    desktop::Guarded(norwel::Box(QStringLiteral("PageSpliterDelete")), [&] {
        if (!oWorksheet || oWorksheet->IsNothing())
            return;
        const excel::Worksheet ws = *oWorksheet;
        norwel::AppFlagScope updating(ws.Application(), norwel::AppFlagScope::ScreenUpdating, false);
        TakeOffMarks(ws, 1, LastUsedRow(ws));
        updating.Leave(true);
    });
}
