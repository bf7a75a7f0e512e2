#pragma once
// The printer behind PrintOut and PrintPreview in the program: "Adobe PDF"
// writes the sheet's printed pages into "<workbook base name>-<sheet
// name>.pdf" beside the workbook (an unsaved one: in DefaultFilePath).
#include "platform/excel/Host.h"
#include "platform/excel/render/DrawList.h"

#include <functional>

namespace excel::render {

// The name PrintOut takes; an empty name is the default printer, the same.
inline constexpr char kPdfPrinterName[] = "Adobe PDF";

// The PDF a sheet prints to.
QString PrintFileName(const excel::Worksheet& sheet);
// A host printer; preview, when given, receives PrintPreview's pages.
decltype(Host::printer) PdfPrinter(std::function<void(const excel::Worksheet&, const DrawList&)> preview = {});

} // namespace excel::render
