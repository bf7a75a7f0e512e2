#include "platform/catia/CatiaModel.h"

#include "platform/cadsession/FindById.h"
#include "platform/cadsession/SessionState.h"

#include <QFileInfo>
#include <utility>

namespace catia {
namespace {

// The document kinds: the manifest's and the command's name, the file
// extension and the file format.
struct KindRow {
    Kind kind;
    const char* name;
    const char* extension;
    const char* format;
};
const KindRow kKinds[] = {
    {Kind::Drawing, "drawing", ".CATDrawing", "mavo-catia-drawing"},
    {Kind::Part, "part", ".CATPart", "mavo-catia-part"},
    {Kind::Product, "product", ".CATProduct", "mavo-catia-product"},
};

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

SheetData* DrawingData::FindSheet(qint64 id) { return cadsession::FindById(sheets, id); }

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
    return cadsession::KindWhere(kKinds, &KindRow::extension, QLatin1Char('.') + QFileInfo(path).suffix(), Qt::CaseInsensitive)
        .value_or(Kind::None);
}

QString KindExtension(Kind kind) { return cadsession::KindWord(kKinds, kind, &KindRow::extension); }
QString KindFormat(Kind kind) { return cadsession::KindWord(kKinds, kind, &KindRow::format); }
QString KindName(Kind kind) { return cadsession::KindWord(kKinds, kind, &KindRow::name); }
std::optional<Kind> KindNamed(const QString& name) { return cadsession::KindWhere(kKinds, &KindRow::name, name); }

} // namespace catia
