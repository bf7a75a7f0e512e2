#include "platform/catia/CatiaHandle.h"

#include "platform/catia/Session.h"

namespace catia {

Result<DrawingData*> Handle::Drawing() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    if (document.Value()->kind != Kind::Drawing)
        return Failure(cadsession::kDeleted);
    return &document.Value()->data.drawing;
}

Result<SheetData*> Handle::SheetOf(qint64 id) const
{
    auto drawing = Drawing();
    if (!drawing)
        return drawing.Error();
    SheetData* sheet = drawing.Value()->FindSheet(id);
    if (!sheet)
        return Failure(cadsession::kDeleted);
    return sheet;
}

Result<ViewData*> Handle::ViewOf(qint64 id, SheetData** sheet) const
{
    auto drawing = Drawing();
    if (!drawing)
        return drawing.Error();
    ViewData* view = drawing.Value()->FindView(id, sheet);
    if (!view)
        return Failure(cadsession::kDeleted);
    return view;
}

} // namespace catia
