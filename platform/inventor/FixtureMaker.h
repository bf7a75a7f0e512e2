#pragma once
// Builds documents in memory for the demo, the frame generator and tests:
// each element gets the next id of its document.
#include "platform/inventor/InventorModel.h"

namespace inventor {

class FixtureMaker {
public:
    // A part of `volume` cm³ of `material`, with part number and description
    // (set 3, positions 2 and 14) when given.
    static DocumentData Part(double volume, const QString& material = QStringLiteral("Default"),
                             const QString& partNumber = QString(), const QString& description = QString());
    // An assembly without occurrences.
    static DocumentData Assembly(const QString& partNumber = QString(), const QString& description = QString());
    // An occurrence of a file (relative to the assembly's folder); its id.
    static qint64 AddOccurrence(DocumentData& assembly, const QString& name, const QString& file,
                                std::optional<int> bomStructure = std::nullopt);
    // A drawing of `sheets` bare sheets "Лист" (A3 landscape), the first active.
    static DocumentData Drawing(int sheets);
    // A sheet appended to the drawing; its id.
    static qint64 AddSheet(DocumentData& drawing, int size = 9996, int orientation = kLandscapeOrientation);
    // A title block definition with an empty sketch; its id.
    static qint64 AddDefinition(DocumentData& drawing, const QString& name);
    // A text box in a sketch; its id.
    static qint64 AddTextBox(DocumentData& document, SketchData& sketch, const QString& formatted, Point2 at,
                             double font = 0.35);
    // A line in a sketch; its id.
    static qint64 AddLine(DocumentData& document, SketchData& sketch, Point2 from, Point2 to, double weight = 0.035);
    // A standard view of `model` (relative to the drawing's folder, or none)
    // on sheet `sheet` (0-based), its label the view's name; its id.
    static qint64 AddView(DocumentData& drawing, qsizetype sheet, const QString& name, const QString& model,
                          Point2 centre, Point2 size, double scale = 1);
};

} // namespace inventor
