// The PDF pages read by poppler: the module the PDF page viewer loads at the
// first file it opens.
#include "platform/forms/PdfPages.h"

#include <poppler-qt6.h>

#include <memory>

namespace {

// Poppler's complaints about a broken file are not for the user: the open
// fails with an error of its own.
void QuietPoppler(const QString&, const QVariant&) {}

class PopplerPages final : public forms::PdfPages {
public:
    explicit PopplerPages(std::unique_ptr<Poppler::Document> document) : m_document(std::move(document)) {}

    int Count() const override { return m_document->numPages(); }
    QSizeF Size(int index) const override { return m_document->page(index)->pageSizeF(); }
    int Rotation(int index) const override
    {
        switch (m_document->page(index)->orientation()) {
        case Poppler::Page::Landscape: return 90;
        case Poppler::Page::UpsideDown: return 180;
        case Poppler::Page::Seascape: return 270;
        case Poppler::Page::Portrait: break;
        }
        return 0;
    }
    QImage Render(int index, double dpi) const override { return m_document->page(index)->renderToImage(dpi, dpi); }

private:
    std::unique_ptr<Poppler::Document> m_document;
};

} // namespace

extern "C" Q_DECL_EXPORT forms::PdfPages* MavoOpenPdfPages(const char* utf8Path)
{
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction(QuietPoppler, QVariant());
        return true;
    }();
    (void)quiet;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(QString::fromUtf8(utf8Path));
    if (!document || document->isLocked() || document->numPages() < 1)
        return nullptr;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return new PopplerPages(std::move(document));
}
