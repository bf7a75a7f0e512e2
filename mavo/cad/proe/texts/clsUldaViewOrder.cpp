// Which views get a letter name, and in which order: sheet by sheet, left
// to right, the upper first where views stand one above the other. The
// main view of sheet 1 and the views in projection with it carry no letter
// (ESKD names only the views out of line), section views always do; a
// user who selected views alone leaves out those instead.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"

#include <cmath>

namespace {


// Half to even, as the position keys and the pivot index are rounded.
float RoundEven(double value) { return float(std::nearbyint(value)); }

} // namespace

int clsUlda::RE_ViewPosCompare(float x1, float y1, float x2, float y2)
{
    if (x1 < x2 || (x1 == x2 && y1 > y2))
        return -1;
    if (x1 > x2)
        return 1;
    return 0;
}

void clsUlda::RE_ViewPosSort(ViewPosTable& arrPos, int lo, int hi)
{
    if (lo >= hi)
        return;
    int i = lo;
    int j = hi;
    const int pivotIndex = int(std::nearbyint((lo + hi) / 2.0));
    const float px = arrPos[pivotIndex][2];
    const float py = arrPos[pivotIndex][3];
    while (i <= j) {
        while (i < hi && RE_ViewPosCompare(arrPos[i][2], arrPos[i][3], px, py) == -1)
            ++i;
        while (j > lo && RE_ViewPosCompare(px, py, arrPos[j][2], arrPos[j][3]) == -1)
            --j;
        if (i <= j) {
            std::swap(arrPos[i], arrPos[j]);
            ++i;
            --j;
        }
    }
    if (lo < j)
        RE_ViewPosSort(arrPos, lo, j);
    if (i < hi)
        RE_ViewPosSort(arrPos, i, hi);
}

bool clsUlda::RE_SelectedViews(const SelectionList& arrSelected, ViewPosTable& arrCentres)
{
    arrCentres = ViewPosTable(qMax<qsizetype>(arrSelected.size(), 1), {0, 0, 0, 0});
    bool found = false;
    for (int k = 0; k < arrSelected.size(); ++k) {
        const proe::Selection& selection = arrSelected[k];
        if (selection.SelItem || !selection.SelView2D)
            continue;
        found = true;
        Try([&] {
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            ViewOutlineCentre(*selection.SelView2D, arrCentres[k][2], arrCentres[k][3], x1, y1, x2, y2);
        });
    }
    return found;
}

clsUlda::ViewPosTable clsUlda::RE_ViewPosForRename(QStringList& arrXSecNames, NotesIdList& arrNotesID,
                                                   const SelectionList& arrSelected, forms::Panel* pnStatus)
{
    ViewPosTable result{{0, 0, 0, 0}};
    qint32 nSheets = 0;
    try {
        nSheets = Take(oDrawing.value().NumberOfSheets());
    } catch (...) {
        basic::ErrObject error = basic::CurrentError();
        desktop::MsgBox(QStringLiteral("RE_ViewPosForRename: ") + error.Description, desktop::vbOKOnly);
        if (!ReconnectAfterError(error, pnStatus))
            return result;
        Try([&] { nSheets = Take(oDrawing.value().NumberOfSheets()); });
    }

    std::optional<proe::Sequence<proe::View>> views;
    Try([&] { views = Take(oDrawing.value().List2DViews()); });
    if (!views) {
        desktop::MsgBox(QStringLiteral("Виды не доступны"), desktop::vbExclamation, gsProductTitle);
        return result;
    }
    int count = 0;
    Try([&] { count = Take(views->Count()); });
    if (count <= 0) {
        desktop::MsgBox(QStringLiteral("Виды не найдены"), desktop::vbExclamation, gsProductTitle);
        return result;
    }

    ViewPosTable selected;
    const bool anySelected = RE_SelectedViews(arrSelected, selected);
    struct SectionRow {
        int sheet = 0;
        float x = 0, y = 0;
    };
    QList<SectionRow> sections;
    const QList<std::optional<proe::View>> sectionViews = RE_ViewXSections(arrXSecNames, arrNotesID, pnStatus);
    if (!sectionViews.isEmpty() && sectionViews[0]) {
        for (const std::optional<proe::View>& view : sectionViews) {
            SectionRow row;
            if (view) {
                Try([&] { row.sheet = Take(view->Sheet()); });
                Try([&] {
                    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                    ViewOutlineCentre(*view, row.x, row.y, x1, y1, x2, y2);
                });
            }
            sections.append(row);
        }
    }

    QList<float> widths(qMax(nSheets, 0) + 1, 0);
    for (int s = 1; s <= nSheets; ++s)
        Try([&] { widths[s] = RoundEven(Take(oDrawing.value().GetSheetData(s)).Width); });

    result = ViewPosTable(count, {0, 0, 0, 0});
    float x0 = 0;
    float y0 = 0;
    for (int i = 0; i < count; ++i) {
        std::optional<proe::View> view;
        Try([&] { view = Take(views->Item(i)); });
        if (!view)
            continue;
        int s = 0;
        float cx = 0;
        float cy = 0;
        Try([&] { s = Take(view->Sheet()); });
        Try([&] {
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            ViewOutlineCentre(*view, cx, cy, x1, y1, x2, y2);
        });

        bool named = true;
        if (anySelected) {
            for (const std::array<float, 4>& centre : selected)
                named = named && !(centre[2] == cx && centre[3] == cy);
        } else {
            if (i == 0 && s == 1) {
                x0 = cx;
                y0 = cy;
            }
            bool aligned = s == 1 && (cx == x0 || cy == y0);
            for (const SectionRow& section : sections)
                aligned = aligned && !(section.sheet == 1 && section.x == cx && section.y == cy);
            named = !aligned;
        }
        if (!named)
            continue;

        float x = cx;
        for (int k = 1; k < s && k < widths.size(); ++k)
            x += widths[k];
        int sectionRow = -1;
        for (int k = 0; k < sections.size(); ++k) {
            if (sections[k].x == cx && sections[k].y == cy) {
                sectionRow = k;
                // The section's row moves to the view's place across the
                // sheets.
                sections[k].x = x;
                sections[k].y = cy;
                break;
            }
        }
        result[i] = {float(sectionRow), float(i), RoundEven(x), RoundEven(cy)};
    }
    RE_ViewPosSort(result, 0, int(result.size()) - 1);
    return result;
}
