#pragma once
// Draws one sheet of an Inventor drawing as SVG at true size in mm: the
// paper plus the content plus 5 mm. In order: the border (its inner
// rectangle, 0.7 mm), the title block (its definition's lines and text
// boxes: prompted entries show this sheet's results, or with promptCodes
// their codes in grey; fields are computed), the sheet's sketches, then
// the views (a dashed box with the label and "→ model", or "→ missing",
// and their sketches), dimensions, notes with their leaders, balloons (a
// 10-mm circle with the value), tables and parts lists (their rows through
// `content`) as grids, and sketched symbols.
// Text boxes follow their justification, rotation, line spacing and
// StyleOverride; fonts are "osifont", then sans-serif. Every element
// carries data-name.
#include "platform/inventor/InventorComponents.h"

#include <QByteArray>

namespace inventor {

struct SheetSvgOptions {
    QString documentName;
    bool promptCodes = false; // the prompted entries' codes instead of their results
    bool names = false;       // each text box's name in small grey type beside it
    QString folder;           // the drawing's, against which view models resolve
    ContentOf content;        // the assemblies whose BOMs number the balloons; none: their own numbers
};

QByteArray SheetSvg(const DrawingData& drawing, const SheetData& sheet, const SheetSvgOptions& options);

// The paper of a template name ("ESKD_A4x3v1": 297 × 630 mm portrait) as a
// sheet in cm (size 9990 for a multiple); none for another name.
std::optional<SheetData> TemplatePaper(const QString& name);

// One definition on a scratch sheet of its paper with the default border.
QByteArray DefinitionSvg(const DrawingData& drawing, const TitleBlockDefinitionData& definition,
                         const SheetSvgOptions& options);

} // namespace inventor
