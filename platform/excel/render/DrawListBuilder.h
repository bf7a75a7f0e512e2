#pragma once
// Turns a sheet's page plan into the draw list of its printed pages.
#include "platform/excel/Worksheet.h"
#include "platform/excel/render/DrawList.h"

namespace excel::render {

// Raises basic::BasicError as the handle does (91 for Nothing, 424 gone).
DrawList BuildDrawList(const excel::Worksheet& sheet);

} // namespace excel::render
