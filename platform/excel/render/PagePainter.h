#pragma once
// Draws one printed page of a draw list through QPainter, for a PDF, a PNG
// or a window. The device's logical dpi gives the points-to-device scale.
#include "platform/excel/render/DrawList.h"

class QImage;
class QPainter;

namespace excel::render {

// Draws the page with its top-left corner at the painter's origin.
void PaintPage(QPainter& painter, const DrawPage& page);

// The page drawn on white at dpi, as a PNG file or a preview shows it.
QImage PagePicture(const DrawPage& page, int dpi);

} // namespace excel::render
