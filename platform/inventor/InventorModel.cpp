/*
 * Turns the codes and ids in the document content into usable values: paper dimensions, file kinds
 * and elements found by id or name. A sheet's width and height both go through PaperSides and
 * differ in the side they pick. Unknown codes and names raise no error but give a fallback, such
 * as nullopt, nullptr, an empty string or 0.
 */
#include "platform/inventor/InventorModel.h"

#include "platform/cadsession/FindById.h"

#include <QFileInfo>

namespace inventor {

// The long side comes first in each pair, which Width and Height rely on.
std::optional<std::pair<double, double>> PaperSides(int size)
{
    switch (size) {
    case 9993: return std::pair{118.9, 84.1};
    case 9994: return std::pair{84.1, 59.4};
    case 9995: return std::pair{59.4, 42.0};
    case 9996: return std::pair{42.0, 29.7};
    case 9997: return std::pair{29.7, 21.0};
    default: return std::nullopt;
    }
}

QString PaperName(int size)
{
    // Relies on the codes from A0 to A4 being consecutive: 9995 - 9993 gives "A2".
    if (size >= kA0SheetSize && size <= kA4SheetSize)
        return QStringLiteral("A%1").arg(size - kA0SheetSize);
    return QStringLiteral("user");
}

// A size that PaperSides does not know keeps the stored width and ignores the orientation. Size
// 9996 is 42.0 wide, or 29.7 in portrait; any other orientation code, the default included, lies
// wide.
double SheetData::Width() const
{
    const auto sides = PaperSides(size);
    if (!sides)
        return width;
    return orientation == kPortraitOrientation ? sides->second : sides->first;
}

double SheetData::Height() const
{
    const auto sides = PaperSides(size);
    if (!sides)
        return height;
    return orientation == kPortraitOrientation ? sides->first : sides->second;
}

SheetData* DrawingData::FindSheet(qint64 id) { return cadsession::FindById(sheets, id); }

const SheetData* DrawingData::FindSheet(qint64 id) const { return const_cast<DrawingData*>(this)->FindSheet(id); }

// Takes two ids, the definition's before the sketch's: with nextId 7 the definition gets 7, its
// sketch 8, and nextId ends at 9.
qint64 DocumentData::AddDefinition(const QString& name)
{
    TitleBlockDefinitionData definition;
    definition.id = NewId();
    definition.name = name;
    definition.sketch.id = NewId();
    drawing.titleBlockDefinitions.append(definition);
    return definition.id;
}

TitleBlockDefinitionData* DrawingData::FindDefinition(qint64 id)
{
    return cadsession::FindById(titleBlockDefinitions, id);
}

const TitleBlockDefinitionData* DrawingData::FindDefinition(qint64 id) const
{
    return const_cast<DrawingData*>(this)->FindDefinition(id);
}

// Names compare exactly, case included, and the first of several equal ones wins.
const TitleBlockDefinitionData* DrawingData::FindDefinition(const QString& name) const
{
    for (const TitleBlockDefinitionData& definition : titleBlockDefinitions) {
        if (definition.name == name)
            return &definition;
    }
    return nullptr;
}

// The part after the last dot decides, so "a.ipt.bak" is Kind::None.
Kind KindOfPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ipt"))
        return Kind::Part;
    if (suffix == QLatin1String("iam"))
        return Kind::Assembly;
    if (suffix == QLatin1String("idw"))
        return Kind::Drawing;
    return Kind::None;
}

QString KindFormat(Kind kind)
{
    switch (kind) {
    case Kind::Part: return QStringLiteral("mavo-inventor-part");
    case Kind::Assembly: return QStringLiteral("mavo-inventor-assembly");
    case Kind::Drawing: return QStringLiteral("mavo-inventor-drawing");
    case Kind::None: break;
    }
    return QString();
}

QString KindExtension(Kind kind)
{
    switch (kind) {
    case Kind::Part: return QStringLiteral(".ipt");
    case Kind::Assembly: return QStringLiteral(".iam");
    case Kind::Drawing: return QStringLiteral(".idw");
    case Kind::None: break;
    }
    return QString();
}

int KindCode(Kind kind)
{
    switch (kind) {
    case Kind::Part: return kPartDocumentObject;
    case Kind::Assembly: return kAssemblyDocumentObject;
    case Kind::Drawing: return kDrawingDocumentObject;
    case Kind::None: break;
    }
    return 0;
}

} // namespace inventor
