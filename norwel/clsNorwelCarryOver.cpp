// Section headings that must begin a printed page: the variable data and
// the installation headings of a specification are moved to the top of the
// next page of the edit sheet, and the document an installation heading
// names gets a reference to the sheet the heading now stands on.
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/SpecRows.h"
#include "norwel/clsNorwel.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/excel/Excel.h"

namespace {

const QString kInstallation = QStringLiteral("Устанавливают п");
const QString kInstalledBy = QStringLiteral("Устанавливают по ");
const QString kInstalledWiring = QStringLiteral("Устанавливают при электромонтаже");
// Any designation that ends in a blank or a digit and the code of an
// electrical circuit diagram.
const QString kWiringPattern = QStringLiteral("*[ 0-9]Э3");
const QString kSeeSheet = QStringLiteral("См. лист ");
constexpr double kCarriedRowHeight = 26; // points, the height of edit rows
constexpr qint32 kInvalidCall = 5;

// The pattern of the document an installation heading names; a heading of
// neither form leaves the pattern as it was.
void HeadingPattern(const QString& heading, QString& pattern)
{
    if (heading.contains(kInstalledBy))
        pattern = basic::Trim(QString(heading).remove(kInstalledBy));
    else if (heading.contains(kInstalledWiring))
        pattern = kWiringPattern;
}

// Whether a designation is the named document. A designation that is no
// valid pattern (an unclosed "[") is compared as it is written.
bool IsNamedDocument(const QString& designation, const QString& pattern)
{
    if (pattern.isEmpty())
        return false;
    const QString upper = pattern.toUpper();
    try {
        return basic::Like(designation.toUpper(), upper);
    } catch (const basic::BasicError&) {
        return basic::Like(designation.toUpper(), basic::LikeLiteral(upper));
    }
}

bool IsSheetReference(const QString& note)
{
    return basic::InStr(1, note, kSeeSheet, basic::CompareMethod::Text) == 1;
}

// The first installation heading after the cell (or from the sheet's top
// when none is given): in the designation column, else anywhere on the sheet.
excel::Range NextInstallationHeading(const excel::Worksheet& ws, const excel::Range& column,
                                     const excel::Range& after)
{
    excel::Range found;
    if (after.IsNothing() || after.Column() == column.Column())
        found = column.Find(kInstallation, after, std::nullopt, excel::xlPart);
    if (found.IsNothing())
        found = ws.Cells().Find(kInstallation, after, std::nullopt, excel::xlPart);
    return found;
}


// The last row of the page that holds row r.
qint32 PageEndOf(qint32 r, qint32 rows1, qint32 rows2)
{
    return r <= rows1 ? rows1 : rows1 + (r - rows1 + rows2 - 1) / rows2 * rows2;
}

void MakeEditRows(const excel::Worksheet& ws, qint32 first, qint32 count)
{
    const excel::Range rows = ws.Rows(QStringLiteral("%1:%2").arg(first).arg(first + count - 1));
    rows.setRowHeight(kCarriedRowHeight);
    rows.setOrientation(0);
}

// A heading never ends a page: when the text of a page ends in section
// headings (with the empty rows between them) and their records begin on the
// next page, the headings go to the first row of that page, above their
// records; the empty row above the first of them stays behind. A page that
// holds nothing but headings keeps them. Returns the rows put in.
qint32 HeadingsToTheirRecords(const excel::Worksheet& ws, const norwel::SpecRows& rows, qint32 pageStart,
                              qint32 pageEnd, qint32 rMin)
{
    qint32 top = 0;
    for (qint32 q = pageEnd; q >= pageStart; --q) {
        if (rows.Empty(q))
            continue;
        if (!rows.SectionHeading(q, rMin)) {
            if (top == 0)
                return 0; // the page ends in a record
            const qint32 inserted = pageEnd + 1 - top;
            ws.Rows(QStringLiteral("%1:%2").arg(top).arg(top + inserted - 1)).Insert();
            MakeEditRows(ws, top, inserted);
            return inserted;
        }
        top = q;
    }
    return 0;
}

} // namespace

qint32 clsNorwel::CarryOverOnNewPage(excel::Worksheet& oWorksheet, qint32& r, qint32 ContentRows1,
                                     qint32 ContentRows2, qint32 rMin)
{
    return desktop::Guarded(desktop::OnError::Kept(), qint32(0), [&]() -> qint32 {
        if (ContentRows1 < 1 || ContentRows2 < 1)
            throw basic::BasicError(kInvalidCall, QStringLiteral("Недопустимые размеры страниц"));
        const excel::Worksheet ws = oWorksheet;
        excel::Application app = ws.Application();
        norwel::AppFlagScope updating(app, norwel::AppFlagScope::ScreenUpdating, false);

        // The nearest row above the heading that shows text, or the first
        // movable row; the empty rows between go.
        const qint32 heading = r;
        qint32 last = heading - 1;
        while (last > rMin && !norwel::RowsShowText(ws, last, 1))
            --last;
        if (last + 1 < heading)
            ws.Rows(QStringLiteral("%1:%2").arg(last + 1).arg(heading - 1)).Delete();
        const qint32 first = last + 1;

        // The last row of the page that holds that row.
        qint32 pageEnd = ContentRows1;
        if (last > ContentRows1)
            pageEnd = ContentRows1 + (last - ContentRows1 + ContentRows2 - 1) / ContentRows2 * ContentRows2;

        qint32 inserted = 0;
        if (pageEnd == last) {
            r = first; // already the first row of a page
        } else if (first == rMin + 1) {
            inserted = 1; // only the column titles above: one empty row
            r = first + 1;
        } else {
            inserted = pageEnd - first + 2; // the second row of the next page
            r = pageEnd + 2;
        }
        if (inserted > 0) {
            ws.Rows(QStringLiteral("%1:%2").arg(first).arg(first + inserted - 1)).Insert();
            MakeEditRows(ws, first, inserted);
        }
        // The page of the heading's row, from 1 for the first page.
        return r <= ContentRows1 ? 1 : (r - ContentRows1 - 1) / ContentRows2 + 2;
    });
}

void clsNorwel::MovingSectionsOnNewPage(excel::Worksheet& oWorksheet, const QString& sColOboz, const QString& sPeda,
                                        qint32 ContentRows1, qint32 ContentRows2, qint32 rMin,
                                        const QString& sUsta, const QString& sColPrim)
{
    desktop::Guarded(norwel::Box(QStringLiteral("MovingSectionsOnNewPage")), [&] {
        excel::Worksheet ws = oWorksheet;
        const auto carry = [&](qint32& row) {
            qint32 page = 0;
            norwel::RaisingKept([&] { page = CarryOverOnNewPage(ws, row, ContentRows1, ContentRows2, rMin); });
            return page;
        };

        // Without installation headings only the variable data moves, and
        // its heading is underlined and centred.
        if (sUsta.isEmpty()) {
            if (sPeda.isEmpty())
                return;
            const excel::Range found = ws.Cells().Find(sPeda, excel::Range(), std::nullopt, excel::xlPart);
            if (found.IsNothing())
                return;
            found.Font().setUnderline(excel::xlUnderlineStyleSingle);
            found.setHorizontalAlignment(excel::xlCenter);
            qint32 row = found.Row();
            carry(row);
            return;
        }

        const excel::Range column = ws.Columns(sColOboz);
        const int obozColumn = column.Column();
        const int primColumn = sColPrim.isEmpty() ? 0 : ws.Columns(sColPrim).Column();
        excel::Range heading = NextInstallationHeading(ws, column, excel::Range());
        QString pattern;
        if (!heading.IsNothing())
            HeadingPattern(heading.Value().toString(), pattern);
        qint32 referenceRow = 0;
        const norwel::SpecRows rows(ws, primColumn > 0 ? primColumn : obozColumn + 3);
        qint32 checkedEnd = 0; // the pages up to this row keep their headings

        for (qint32 r = 2; r <= norwel::LastUsedRow(ws); ++r) {
            // The first row with text after a page end: the page above is
            // done, and a heading at its foot joins the records it heads,
            // unless a heading that begins a page of its own follows.
            for (;;) {
                const qint32 endAbove = r > ContentRows1 ? PageEndOf(r, ContentRows1, ContentRows2) - ContentRows2 : 0;
                if (endAbove <= checkedEnd || rows.Empty(r))
                    break;
                checkedEnd = endAbove;
                const QString next = ws.Cells(r, obozColumn).Value().toString();
                if (next.contains(kInstallation) || (!sPeda.isEmpty() && next.contains(sPeda)))
                    break;
                const qint32 pageStart = endAbove == ContentRows1 ? rMin + 1 : endAbove - ContentRows2 + 1;
                r += HeadingsToTheirRecords(ws, rows, pageStart, endAbove, rMin);
            }
            const QString value = ws.Cells(r, obozColumn).Value().toString();
            if (value.isEmpty()) {
                r = norwel::PastRowsWithoutText(ws, r, norwel::LastUsedRow(ws));
                continue;
            }
            if (IsNamedDocument(value, pattern)) {
                referenceRow = r; // the lowest row of the named document counts
            } else if (!sPeda.isEmpty() && value.contains(sPeda)) {
                carry(r);
            } else if (value.contains(kInstallation)) {
                const excel::Range pair = ws.Range(ws.Cells(r, obozColumn), ws.Cells(r, obozColumn + 1));
                pair.Font().setUnderline(excel::xlUnderlineStyleSingle);
                pair.Font().setColorIndex(excel::xlColorIndexAutomatic);
                pair.setHorizontalAlignment(excel::xlCenter);
                pair.Merge();

                // The note that takes the reference: the named document's own,
                // an earlier reference, or a new row below the document.
                qint32 noteRow = 0;
                if (referenceRow > 0 && primColumn > 0) {
                    noteRow = referenceRow;
                    QString note;
                    for (;; ++noteRow) {
                        note = basic::Trim(ws.Cells(noteRow, primColumn).Text().toString());
                        if (note.isEmpty() || IsSheetReference(note))
                            break;
                    }
                    if (note.isEmpty() && noteRow > referenceRow) {
                        ws.Rows(noteRow).Insert();
                        ++r;
                        // The new row shows its reference at once, so that the
                        // carry-over keeps it with the document above.
                        ws.Cells(noteRow, primColumn).setValue(kSeeSheet);
                    }
                }
                const qint32 page = carry(r);
                if (noteRow > 0)
                    ws.Cells(noteRow, primColumn).setValue(kSeeSheet + basic::CStr(double(page + mnSheetShift)));
                referenceRow = 0;

                const excel::Range next = NextInstallationHeading(ws, column, heading);
                if (!next.IsNothing()) {
                    heading = next;
                    HeadingPattern(heading.Value().toString(), pattern);
                }
            }
        }
    });
}
