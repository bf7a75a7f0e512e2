// A formed sheet back to the edit sheet of its kind: the form goes (logo,
// frames, merges, margin strip, form rows, grid columns), the records stay,
// and the kind's layout is laid again.
#include "norwel/EditKinds.h"
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/basic/Compare.h"

#include <cmath>

namespace {

constexpr double kRecordRowHeight = 26; // points
constexpr double kHeightTolerance = 0.4; // points
constexpr int kA3Zoom = 75;
constexpr int kWhite = 2;

bool ShowsText(const excel::Range& cell) { return !cell.Text().toString().isEmpty(); }

excel::Range FindWhole(const excel::Range& where, const QString& what)
{
    return where.Find(what, excel::Range(), excel::xlValues, excel::xlWhole);
}

excel::Range FindPart(const excel::Range& where, const QString& what)
{
    return where.Find(what, excel::Range(), excel::xlValues, excel::xlPart);
}

void DeleteLogos(const excel::Worksheet& ws)
{
    const excel::Shapes shapes = ws.Shapes();
    for (int i = shapes.Count(); i >= 1; --i)
        if (basic::TextEquals(shapes(i).Name(), QStringLiteral("LOGO")))
            shapes(i).Delete();
}

// The formed group specification: its margin rows and spare column go, its
// heading is copied up, its ten execution columns are kept by white
// placeholders, and the index column goes.
void UnformGroupSpecification(const excel::Worksheet& ws)
{
    bool spareColumn = true;
    for (int r = 1; r <= 27 && spareColumn; ++r)
        spareColumn = !ShowsText(ws.Cells(r, 1));
    if (spareColumn)
        ws.Columns(1).Delete();
    ws.Rows(QStringLiteral("1:2")).Delete();
    ws.Rows(QStringLiteral("3:4")).Insert();
    ws.Rows(QStringLiteral("15:16")).Copy(ws.Rows(QStringLiteral("3:4")));
    const excel::Range numbers = FindWhole(ws.Rows(1), QStringLiteral("Кол. на исполн.")).Offset(1, 0);
    static const int kOffsets[] = {0, 1, 2, 4, 5, 6, 7, 8, 10, 12};
    static const char* const kPlaceholders[] = {"-", "01", "02", "03", "04", "05", "06", "07", "08", "09"};
    for (int k = 0; k < 10; ++k) {
        const excel::Range cell = numbers.Offset(0, kOffsets[k]);
        if (!ShowsText(cell)) {
            cell.setValue(QString::fromLatin1(kPlaceholders[k]));
            cell.Font().setColorIndex(kWhite);
        }
    }
    excel::Range index = FindWhole(ws.Rows(4), QStringLiteral("Код"));
    if (index.IsNothing())
        index = FindWhole(ws.Rows(4), QStringLiteral("Шифр"));
    index.EntireColumn().Delete();
}

void DeleteGridColumns(const excel::Worksheet& ws)
{
    const int lastRow = norwel::LastUsedRow(ws);
    for (int n = norwel::LastUsedColumn(ws); n >= 1; --n) {
        bool empty = true;
        for (int r = 1; r <= lastRow && empty; ++r)
            empty = !ShowsText(ws.Cells(r, n));
        if (empty)
            ws.Columns(n).Delete();
    }
}

void MergeNameSpan(const excel::Range& span)
{
    span.Font().setUnderline(excel::xlUnderlineStyleSingle);
    span.setHorizontalAlignment(excel::xlCenter);
    span.Merge();
}

// The rows of a specification whose text spans the designation and name
// columns: the variable data, the installation notes and the notes.
void MergeSpecificationSpans(const excel::Worksheet& ws, qint32 sod)
{
    const excel::Range columnD = ws.Columns(4);
    const auto span = [&](int r) { return ws.Range(ws.Cells(r, 4), ws.Cells(r, 5)); };
    if (sod == 1) {
        const excel::Range variable = FindPart(columnD, QStringLiteral("Переменные данные"));
        if (!variable.IsNothing()) {
            const int r = variable.Row();
            span(r).ClearContents();
            span(r).Merge();
            span(r).Cells(1, 1).setValue(QStringLiteral("Переменные данные для исполнений"));
            span(r).setHorizontalAlignment(excel::xlCenter);
            span(r).Font().setUnderline(excel::xlUnderlineStyleSingle);
        }
    }
    const excel::Range first = FindPart(columnD, QStringLiteral("Устанавливают п"));
    if (!first.IsNothing()) {
        const QString firstAddress = first.Address();
        excel::Range found = first;
        do {
            MergeNameSpan(span(found.Row()));
            found = columnD.FindNext(found);
        } while (!found.IsNothing() && found.Address() != firstAddress);
    }
    const excel::Range notes = FindPart(columnD, QStringLiteral("Примечани"));
    if (!notes.IsNothing()) {
        const int last = ws.UsedRange().Rows().Count();
        for (int r = notes.Row(); r <= last; ++r)
            if (!ws.Cells(r, 4).Value().IsEmpty())
                span(r).Merge();
    }
}

} // namespace

void clsNorwel::Rollback(excel::Worksheet& oWorksheet, const QString& sFontName)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        // Only a formed sheet has a form to remove: any other sheet would
        // lose its first two columns.
        if (DocumIsForm(oWorksheet) != 1)
            return;
        moWorksheet = oWorksheet;
        const excel::Worksheet ws = oWorksheet;
        excel::Application app = ws.Application();
        norwel::AppFlagScope alerts(app, norwel::AppFlagScope::DisplayAlerts, false);
        norwel::AppFlagScope updating(app, norwel::AppFlagScope::ScreenUpdating, false);
        const excel::Window window = app.ActiveWindow();
        window.setView(excel::xlNormalView);
        window.setDisplayGridlines(true);
        window.setFreezePanes(false);
        ws.setDisplayAutomaticPageBreaks(false);
        DeleteLogos(ws);
        const qint32 formed = StateOfDocument(&oWorksheet);
        ws.Cells().Borders().setLineStyle(excel::xlNone);
        ws.Cells().setMergeCells(false);
        int firstRow = 2;
        if (formed == 4) {
            UnformGroupSpecification(ws);
            firstRow = 5;
        } else {
            ws.Columns(QStringLiteral("A:B")).Delete();
            if (formed == 6 || formed == 11 || formed == 13)
                firstRow = 3;
        }
        RowsOfFormDelete(firstRow);
        DeleteGridColumns(ws);
        const qint32 edit = StateOfDocument(&oWorksheet);
        if (const norwel::EditKind* kind = norwel::EditKindOf(edit)) {
            kind->layout(*this, sFontName, true, 0);
            if (kind->a3)
                app.ActiveWindow().setZoom(kA3Zoom);
        }
        if (edit == 1 || edit == 3)
            MergeSpecificationSpans(ws, edit);
        alerts.Leave(alerts.Before());
        window.setFreezePanes(false);
        updating.Leave(true);
        ws.Activate();
        ws.Rows(firstRow).Select();
        window.setFreezePanes(true);
        ws.Range(QStringLiteral("A1")).Select();
    });
    moWorksheet = excel::Worksheet();
}

void clsNorwel::RowsOfFormDelete(qint32 nFirstRow)
{
    norwel::AppFlagScope alerts(moWorksheet.Application(), norwel::AppFlagScope::DisplayAlerts, false);
    const auto lastRow = [&] { return moWorksheet.Cells().SpecialCells(excel::xlCellTypeLastCell).Row(); };
    int r = nFirstRow;
    int last = lastRow();
    while (r <= last) {
        const double height = moWorksheet.Rows(r).RowHeight().toDouble();
        if (std::abs(height - kRecordRowHeight) > kHeightTolerance && height != 0) {
            moWorksheet.Rows(r).Delete();
        } else {
            // A record row that a following page made room in gets its
            // edit height back.
            if (height != 0 && height != kRecordRowHeight)
                moWorksheet.Rows(r).setRowHeight(kRecordRowHeight);
            ++r;
        }
        last = lastRow();
    }
}
