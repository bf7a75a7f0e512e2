#pragma once
// Draws one printed page of a draw list through QPainter, for a PDF, a PNG
// or a window. The device's logical dpi gives the points-to-device scale.
#include "platform/excel/render/DrawList.h"

class QPainter;

namespace excel::render {

// Draws the page with its top-left corner at the painter's origin.
void PaintPage(QPainter& painter, const DrawPage& page);

} // namespace excel::render
