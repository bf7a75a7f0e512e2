#pragma once
// A drawing sheet as SVG at true size: the sheet transform applied, format
// tables thin grey underneath with their cell texts, notes line by line,
// symbols as their definition's entities with leaders, views as dashed
// outlines "name, 1:s, → model", one group per layer; with `ids` each
// item's kind:id in grey.
#include "platform/proe/ProeModel.h"

#include <QByteArray>

namespace proe {

// `format`: the sheet's format as read from its file, whose own lines are
// drawn thin grey under everything; null when it cannot be found.
QByteArray SheetSvg(const ModelData& drawing, int sheet, const QString& drawingName, bool ids,
                    const ModelData* format = nullptr);

// The text width of the deterministic metrics: height × Σ w(c), w 0.5
// blank, 1.0 "—", 0.6 digits and ".,:;()", 0.8 otherwise.
double TextWidth(const QString& text, double height);

} // namespace proe
