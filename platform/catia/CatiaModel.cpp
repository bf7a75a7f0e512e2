#include "platform/catia/CatiaModel.h"

#include <QFileInfo>
#include <utility>

namespace catia {
namespace {

// ISO 216 short and long sides, mm; index by paper code.
std::pair<double, double> IsoSides(int code)
{
    switch (code) {
    case kPaperA0: return {841, 1189};
    case kPaperA1: return {594, 841};
    case kPaperA2: return {420, 594};
    case kPaperA3: return {297, 420};
    case kPaperA4: return {210, 297};
    default: return {0, 0};
    }
}

bool IsIso(int code) { return code >= kPaperA0 && code <= kPaperA4; }

} // namespace

double SheetData::PaperWidth() const
{
    if (!IsIso(paperSize))
        return width.value_or(0);
    const auto [shortSide, longSide] = IsoSides(paperSize);
    return orientation == 1 ? longSide : shortSide;
}

double SheetData::PaperHeight() const
{
    if (!IsIso(paperSize))
        return height.value_or(0);
    const auto [shortSide, longSide] = IsoSides(paperSize);
    return orientation == 1 ? shortSide : longSide;
}

QString SheetData::PaperName() const
{
    return IsoSides(paperSize).first ? QStringLiteral("A%1").arg(paperSize - kPaperA0) : QStringLiteral("user");
}

SheetData DrawingData::NewSheet(const QString& name, int paperSize, int orientation, double scale)
{
    SheetData sheet;
    sheet.id = NewId();
    sheet.name = name;
    sheet.paperSize = paperSize;
    sheet.orientation = orientation;
    sheet.scale = scale;
    ViewData main;
    main.id = NewId();
    main.name = QStringLiteral("Main View");
    main.kind = kMainViewKind;
    ViewData background;
    background.id = NewId();
    background.name = QStringLiteral("Background View");
    background.kind = kBackgroundViewKind;
    sheet.activeView = main.id;
    sheet.views = {main, background};
    return sheet;
}

SheetData* DrawingData::FindSheet(qint64 id)
{
    for (SheetData& sheet : sheets) {
        if (sheet.id == id)
            return &sheet;
    }
    return nullptr;
}

ViewData* DrawingData::FindView(qint64 id, SheetData** owner)
{
    for (SheetData& sheet : sheets) {
        for (ViewData& view : sheet.views) {
            if (view.id == id) {
                if (owner)
                    *owner = &sheet;
                return &view;
            }
        }
    }
    return nullptr;
}

Kind KindOfPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (Kind kind : {Kind::Drawing, Kind::Part, Kind::Product}) {
        if (suffix.compare(KindExtension(kind).mid(1), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return Kind::None;
}

QString KindExtension(Kind kind)
{
    switch (kind) {
    case Kind::Drawing: return QStringLiteral(".CATDrawing");
    case Kind::Part: return QStringLiteral(".CATPart");
    case Kind::Product: return QStringLiteral(".CATProduct");
    case Kind::None: break;
    }
    return QString();
}

QString KindFormat(Kind kind)
{
    switch (kind) {
    case Kind::Drawing: return QStringLiteral("mavo-catia-drawing");
    case Kind::Part: return QStringLiteral("mavo-catia-part");
    case Kind::Product: return QStringLiteral("mavo-catia-product");
    case Kind::None: break;
    }
    return QString();
}

} // namespace catia
