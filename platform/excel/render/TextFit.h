#pragma once
// Whether the texts of a printed page show whole: a text is cut where a
// line of it runs past where it may show (its cell or merged area, or the
// empty neighbours it runs over), or where a line of a wrapped text falls
// below its box.
#include "platform/excel/render/DrawList.h"

#include <vector>

namespace excel::render {

struct CutText {
    QString text;
    double width = 0; // points the widest line takes
    double room = 0;  // points it may take
};

// The visible texts of the page that do not print whole.
std::vector<CutText> CutTexts(const DrawPage& page);

} // namespace excel::render
