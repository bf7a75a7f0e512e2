#include "platform/catia/DocumentReader.h"

#include "platform/cadsession/Files.h"

#include <tuple>

namespace catia {
namespace {

using In = cadsession::JsonIn;
using Ids = cadsession::IdSet;
using Refusal = cadsession::JsonRefusal;

Point At(const In& in, const char* key)
{
    const auto pair = in.Pair(key);
    return {pair[0], pair[1]};
}

LineData ReadLine(const In& in, Ids& ids)
{
    in.Keys({"id", "name", "from", "to", "thickness"});
    LineData line;
    line.id = ids.Take(in);
    line.name = in.Text("name");
    line.from = At(in, "from");
    line.to = At(in, "to");
    line.thickness = in.Number("thickness", 0.35);
    return line;
}

TextData ReadText(const In& in, Ids& ids)
{
    in.Keys({"id", "name", "text", "at", "angle", "anchor", "display", "wrappingWidth", "properties", "runs"});
    TextData text;
    text.id = ids.Take(in);
    text.name = in.Text("name");
    text.text = in.Text("text", QString());
    text.at = At(in, "at");
    text.angle = in.Number("angle", 0.0);
    text.anchor = in.Integer("anchor", 1);
    if (text.anchor < 1 || text.anchor > 9)
        throw Refusal{in.Place("anchor"), QStringLiteral("not 1 to 9")};
    text.display = in.Integer("display", 1);
    text.wrappingWidth = in.NotNegative("wrappingWidth", 0.0);
    if (in.Has("properties")) {
        const In properties = in.Child("properties");
        properties.Keys({"fontSize", "display"});
        text.fontSize = properties.Number("fontSize", 3.5);
        text.propertiesDisplay = properties.Integer("display", 1);
    }
    for (const In& run : in.Items("runs")) {
        run.Keys({"property", "first", "length", "value"});
        text.runs.append({run.Integer("property"), run.Integer("first"), run.Integer("length"), run.Integer("value")});
    }
    return text;
}

PictureData ReadPicture(const In& in, Ids& ids)
{
    in.Keys({"id", "name", "at", "width", "height", "media", "data"});
    PictureData picture;
    picture.id = ids.Take(in);
    picture.name = in.Text("name");
    picture.at = At(in, "at");
    picture.width = in.Number("width");
    picture.height = in.Number("height");
    std::tie(picture.media, picture.data) = cadsession::ReadPicture(in, "media", "data");
    return picture;
}

DimensionData ReadDimension(const In& in, Ids& ids)
{
    in.Keys({"id", "name", "filter", "from", "to", "value", "texts"});
    DimensionData dimension;
    dimension.id = ids.Take(in);
    dimension.name = in.Text("name");
    dimension.filter = in.Integer("filter", 0);
    dimension.from = At(in, "from");
    dimension.to = At(in, "to");
    dimension.value = in.Number("value");
    for (const In& text : in.Items("texts")) {
        text.Keys({"before", "after"});
        dimension.texts.append({text.Text("before", QString()), text.Text("after", QString())});
    }
    return dimension;
}

template <class T, class Read>
void ReadElements(const In& in, const char* key, Ids& ids, QList<T>& into, Read read)
{
    for (const In& item : in.Items(key))
        into.append(read(item, ids));
}

ViewData ReadView(const In& in, Ids& ids)
{
    in.Keys({"id", "name", "kind", "origin", "scale", "outline", "link", "lines", "texts", "pictures",
             "dimensions"});
    ViewData view;
    view.id = ids.Take(in);
    view.name = in.Text("name");
    view.kind = in.Integer("kind");
    if (view.kind < 0 || view.kind > 14)
        throw Refusal{in.Place("kind"), QStringLiteral("unknown view kind")};
    if (in.Has("origin"))
        view.origin = At(in, "origin");
    view.scale = in.Number("scale", 1.0);
    if (in.Has("outline"))
        view.outline = At(in, "outline");
    if (in.Has("link"))
        view.link = in.Text("link");
    ReadElements(in, "lines", ids, view.lines, ReadLine);
    ReadElements(in, "texts", ids, view.texts, ReadText);
    ReadElements(in, "pictures", ids, view.pictures, ReadPicture);
    ReadElements(in, "dimensions", ids, view.dimensions, ReadDimension);
    return view;
}

SheetData ReadSheet(const In& in, Ids& ids)
{
    in.Keys({"id", "name", "paperSize", "orientation", "width", "height", "scale", "activeView", "views"});
    SheetData sheet;
    sheet.id = ids.Take(in);
    sheet.name = in.Text("name");
    sheet.paperSize = in.Integer("paperSize");
    sheet.orientation = in.Integer("orientation", 0);
    if (in.Has("width"))
        sheet.width = in.Number("width");
    if (in.Has("height"))
        sheet.height = in.Number("height");
    sheet.scale = in.Number("scale", 1.0);
    if (sheet.scale <= 0)
        throw Refusal{in.Place("scale"), QStringLiteral("not a positive scale")};
    const QList<In> views = in.Items("views");
    for (const In& view : views)
        sheet.views.append(ReadView(view, ids));
    if (sheet.views.size() < 2 || sheet.views[0].kind != kMainViewKind || sheet.views[1].kind != kBackgroundViewKind)
        throw Refusal{in.Place("views"), QStringLiteral("the Main View and the Background View must come first")};
    for (qsizetype i = 2; i < sheet.views.size(); ++i) {
        if (sheet.views[i].kind == kMainViewKind || sheet.views[i].kind == kBackgroundViewKind)
            throw Refusal{views[i].Place("kind"), QStringLiteral("a sheet has one Main View and one Background View")};
    }
    sheet.activeView = in.Id("activeView");
    bool found = false;
    for (const ViewData& view : sheet.views)
        found = found || view.id == sheet.activeView;
    if (!found)
        throw Refusal{in.Place("activeView"), QStringLiteral("no such view")};
    return sheet;
}

void ReadDrawing(const In& in, DrawingData& drawing)
{
    in.Keys({"format", "version", "nextId", "activeSheet", "sheets"});
    Ids ids;
    for (const In& sheet : in.Items("sheets"))
        drawing.sheets.append(ReadSheet(sheet, ids));
    if (drawing.sheets.isEmpty())
        throw Refusal{in.Place("sheets"), QStringLiteral("no sheet")};
    drawing.activeSheet = in.Id("activeSheet");
    if (!drawing.FindSheet(drawing.activeSheet))
        throw Refusal{in.Place("activeSheet"), QStringLiteral("no such sheet")};
    drawing.nextId = in.Id("nextId");
    if (drawing.nextId <= ids.Highest())
        throw Refusal{in.Place("nextId"), QStringLiteral("not above every id")};
}

void ReadPart(const In& in, PartData& part)
{
    in.Keys({"format", "version", "volume", "material"});
    part.volume = in.Number("volume");
    if (in.Has("material")) {
        const In material = in.Child("material");
        material.Keys({"name", "density"});
        part.material = MaterialData{material.Text("name"), material.Number("density")};
    }
}

void ReadProduct(const In& in, ProductData& product)
{
    in.Keys({"format", "version", "components"});
    for (const In& component : in.Items("components")) {
        component.Keys({"document", "count"});
        product.components.append({component.Text("document"), component.Integer("count", 1)});
    }
}

} // namespace

Result<DocumentData> ReadDocument(const QByteArray& bytes, Kind kind, const QString& file)
{
    try {
        const In top(cadsession::ReadTop(bytes, KindFormat(kind)), QString());
        DocumentData document;
        document.kind = kind;
        switch (kind) {
        case Kind::Drawing: ReadDrawing(top, document.drawing); break;
        case Kind::Part: ReadPart(top, document.part); break;
        case Kind::Product: ReadProduct(top, document.product); break;
        case Kind::None: throw Refusal{QString(), QStringLiteral("not a CATIA document")};
        }
        return document;
    } catch (const Refusal& refusal) {
        return cadsession::JsonRefused(file, refusal);
    }
}

Result<DocumentData> ReadDocumentFile(const QString& path)
{
    const Kind kind = KindOfPath(path);
    if (kind == Kind::None)
        return Failure(path + QStringLiteral(": not a CATIA document"));
    const auto bytes = cadsession::ReadDocumentBytes(path);
    if (!bytes)
        return bytes.Error();
    return ReadDocument(bytes.Value(), kind, path);
}

Result<ClipboardData> ReadClipboard(const QByteArray& bytes, const QString& file)
{
    try {
        const In top(cadsession::ReadTop(bytes, QStringLiteral("mavo-catia-clipboard")), QString());
        top.Keys({"format", "version", "lines", "texts", "pictures", "dimensions"});
        ClipboardData clipboard;
        Ids ids;
        ReadElements(top, "lines", ids, clipboard.lines, ReadLine);
        ReadElements(top, "texts", ids, clipboard.texts, ReadText);
        ReadElements(top, "pictures", ids, clipboard.pictures, ReadPicture);
        ReadElements(top, "dimensions", ids, clipboard.dimensions, ReadDimension);
        return clipboard;
    } catch (const Refusal& refusal) {
        return cadsession::JsonRefused(file, refusal);
    }
}

} // namespace catia
