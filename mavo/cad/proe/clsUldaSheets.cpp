// The outline of a drawing view, the test whether two views stand at one
// place, a sheet's geometry, a layer found or made by name, and the lines
// of a new note.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"

#include <cmath>

void clsUlda::ViewOutline(const proe::View& view, ViewBox& box)
{
    const std::array<proe::Point, 2> outline = Take(view.Outline());
    box.x0 = outline[0][0];
    box.y0 = outline[0][1];
    box.x1 = outline[1][0];
    box.y1 = outline[1][1];
    box.width = box.x1 - box.x0;
    box.height = box.y1 - box.y0;
    box.xc = (box.x0 + box.x1) / 2;
    box.yc = (box.y0 + box.y1) / 2;
    box.xTop = box.xc;
    box.yTop = box.y1;
    box.xLeft = box.x0;
    box.yLeft = box.yc;
    box.xBottom = box.xc;
    box.yBottom = box.y0;
    box.xRight = box.x1;
    box.yRight = box.yc;
}

bool clsUlda::IsSameViewOutline(const std::optional<proe::View>& view1, const std::optional<proe::View>& view2)
{
    if (!view1 || !view2)
        return false;
    bool sameSheet = false;
    Try([&] { sameSheet = Take(view1->Sheet()) == Take(view2->Sheet()); });
    if (!sameSheet)
        return false;
    // A failed outline leaves its box at 0, so it counts as centred at the
    // origin.
    ViewBox box1, box2;
    Try([&] { ViewOutline(*view1, box1); });
    Try([&] { ViewOutline(*view2, box2); });
    return box1.xc == box2.xc && box1.yc == box2.yc;
}

void clsUlda::SheetGeometry(const proe::Drawing& drawing, SheetBox& box, qint32 nSheet)
{
    if (nSheet == 0)
        nSheet = Take(drawing.CurrentSheetNumber());
    const proe::SheetTransform transform = Take(drawing.GetSheetTransform(nSheet));
    box.scale = 1 / std::abs(transform.m00);
    box.xOrigin = transform.Origin[0];
    box.yOrigin = transform.Origin[1];
    // The paper of the sheet asked, so that a drawing whose sheets differ
    // in format gets the corner of that sheet.
    const proe::SheetInfo data = Take(drawing.GetSheetData(nSheet));
    box.width = data.Width;
    box.height = data.Height;
    box.corner = {(box.width - box.xOrigin) * box.scale, (box.height - box.yOrigin) * box.scale};
    box.textHeight = Take(drawing.TextHeight());
}

std::optional<proe::Layer> clsUlda::LayerGetOrCreate(const QString& name)
{
    std::optional<proe::Layer> layer;
    const auto find = [&] {
        Try([&] {
            if (const std::optional<proe::Item> item = Take(oDrawing.value().GetItemByName(proe::kItemLayer, name)))
                layer = proe::Layer(*item);
        });
    };
    find();
    if (!layer) {
        Try([&] { layer = Take(oDrawing.value().CreateLayer(name)); });
        if (!layer)
            find();
    }
    if (!layer)
        desktop::MsgBox(QStringLiteral("Не доступен слой ") + name, desktop::vbExclamation, gsProductTitle);
    return layer;
}

QList<proe::NoteTextLine> clsUlda::NoteTextLinesCreate(const QStringList& arrText, int first)
{
    QList<proe::NoteTextLine> lines;
    // A line goes in at its element's index: from an index above 0 there is
    // no place to put it, and the list stays empty.
    if (first > 0)
        return lines;
    for (qsizetype i = first; i < arrText.size(); ++i)
        lines.append(proe::NoteTextLine{proe::NoteText{arrText[i]}});
    return lines;
}
