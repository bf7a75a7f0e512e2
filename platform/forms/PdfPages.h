#pragma once
// The pages of one PDF file, as the PDF page viewer reads them. The reader
// (poppler) lives in a module of its own, loaded at the first file opened,
// so that a program that links the viewer does not load poppler and its
// libraries at every start.
#include <QImage>
#include <QSizeF>
#include <QString>

namespace forms {

class PdfPages {
public:
    virtual ~PdfPages() = default;
    virtual int Count() const = 0;
    // 0-based; the size in points as the page is shown (turned).
    virtual QSizeF Size(int index) const = 0;
    // 0, 90, 180 or 270 (clockwise).
    virtual int Rotation(int index) const = 0;
    virtual QImage Render(int index, double dpi) const = 0;
};

// The module's one entry: the pages of the file, or null when it is not a
// readable, unlocked PDF file with at least one page.
using OpenPdfPagesFn = PdfPages* (*)(const char* utf8Path);
inline constexpr const char* kPdfPagesModule = "libplatform_forms_pdf_poppler.so";
inline constexpr const char* kOpenPdfPages = "MavoOpenPdfPages";

} // namespace forms
