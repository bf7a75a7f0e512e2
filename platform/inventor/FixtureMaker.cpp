#include "platform/inventor/FixtureMaker.h"

namespace inventor {

DocumentData FixtureMaker::Part(double volume, const QString& material, const QString& partNumber,
                                const QString& description)
{
    DocumentData data;
    data.kind = Kind::Part;
    data.part.volume = volume;
    data.part.material = material;
    if (!partNumber.isEmpty())
        data.properties.designTracking.insert(2, partNumber);
    if (!description.isEmpty())
        data.properties.designTracking.insert(14, description);
    return data;
}

DocumentData FixtureMaker::Assembly(const QString& partNumber, const QString& description)
{
    DocumentData data = Part(0, QString(), partNumber, description);
    data.kind = Kind::Assembly;
    data.part = PartData();
    return data;
}

qint64 FixtureMaker::AddOccurrence(DocumentData& assembly, const QString& name, const QString& file,
                                   std::optional<int> bomStructure)
{
    OccurrenceData occurrence;
    occurrence.name = name;
    occurrence.file = file;
    occurrence.bomStructure = bomStructure;
    return assembly.Append(assembly.assembly.occurrences, occurrence);
}

DocumentData FixtureMaker::Drawing(int sheets)
{
    DocumentData data;
    data.kind = Kind::Drawing;
    for (int i = 0; i < sheets; ++i)
        AddSheet(data);
    if (!data.drawing.sheets.isEmpty())
        data.drawing.activeSheet = data.drawing.sheets.first().id;
    return data;
}

qint64 FixtureMaker::AddSheet(DocumentData& drawing, int size, int orientation)
{
    SheetData sheet;
    sheet.size = size;
    sheet.orientation = orientation;
    return drawing.Append(drawing.drawing.sheets, sheet);
}

qint64 FixtureMaker::AddDefinition(DocumentData& drawing, const QString& name) { return drawing.AddDefinition(name); }

qint64 FixtureMaker::AddTextBox(DocumentData& document, SketchData& sketch, const QString& formatted, Point2 at,
                                double font)
{
    TextBoxData box;
    box.text = formatted;
    box.at = at;
    box.font = font;
    return document.Append(sketch.textBoxes, box);
}

qint64 FixtureMaker::AddLine(DocumentData& document, SketchData& sketch, Point2 from, Point2 to, double weight)
{
    LineData line;
    line.from = from;
    line.to = to;
    line.weight = weight;
    return document.Append(sketch.lines, line);
}

qint64 FixtureMaker::AddView(DocumentData& drawing, qsizetype sheet, const QString& name, const QString& model,
                             Point2 centre, Point2 size, double scale)
{
    ViewData view;
    view.name = name;
    view.model = model;
    view.centre = centre;
    view.size = size;
    view.scale = scale;
    return drawing.Append(drawing.drawing.sheets[sheet].views, view);
}

} // namespace inventor
