// The model behind the current drawing: its first view, the centre of a
// view, the scale of the first view, and whether sheet 1 is an A4.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/cad/catia/clsMavoTake.h"

std::optional<proe::Model> clsUlda::ComponentFromDraw()
{
    std::optional<proe::Model> model;
    Try([&] {
        if (const std::optional<proe::View> view = FirstDrawView())
            model = Take(view->Model());
    });
    return model;
}

std::optional<proe::View> clsUlda::FirstDrawView()
{
    std::optional<proe::View> view;
    if (!oDrawing)
        return view;
    Try([&] {
        const proe::Sequence<proe::View> views = Take(oDrawing->List2DViews());
        if (Take(views.Count()) > 0)
            view = Take(views.Item(0));
    });
    return view;
}

void clsUlda::ViewOutlineCentre(const proe::View& view, float& xc, float& yc, float& x1, float& y1, float& x2,
                                float& y2)
{
    const std::array<proe::Point, 2> outline = Take(view.Outline());
    x1 = float(outline[0][0]);
    y1 = float(outline[0][1]);
    x2 = float(outline[1][0]);
    y2 = float(outline[1][1]);
    xc = float((outline[0][0] + outline[1][0]) / 2);
    yc = float((outline[0][1] + outline[1][1]) / 2);
}

QString clsUlda::GetFirstDrawViewScale()
{
    if (!IsDrawDoc())
        return QString();
    double scale = Take(oDrawing->GetSheetScale(1, QVariant()));
    if (const std::optional<proe::View> view = FirstDrawView())
        scale = Take(view->Scale());
    return ScaleText(scale);
}

bool clsUlda::TT_IsFirstSheetSizeA4()
{
    bool result = false;
    Try([&] {
        if (IsDrawDoc())
            result = Take(oDrawing->GetSheetData(1)).SheetSize == proe::kPaperA4;
    });
    return result;
}
