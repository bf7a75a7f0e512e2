#include "platform/forms/PdfViewer.h"

#include "platform/basic/BasicError.h"
#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include "platform/forms/PdfPages.h"
#include "platform/fs/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <dlfcn.h>

namespace forms {
namespace {

// Screen pixels per point at 100 per cent: 96 pixels (1440 twips) an inch.
constexpr double PixelsPerPoint = 1440.0 / TwipsPerPixelX / 72.0;

// The entry of the reader module, loaded at the first file opened; null,
// with the loader's reason, when the module cannot be loaded. dlopen is
// called here rather than through QLibrary: called from this library it
// searches this library's own run path, the program folder, where the
// module lies beside it.
OpenPdfPagesFn PagesReader(QString& reason)
{
    static QString failure;
    static const OpenPdfPagesFn open = []() -> OpenPdfPagesFn {
        void* module = dlopen(kPdfPagesModule, RTLD_NOW | RTLD_LOCAL);
        if (module) {
            if (auto entry = reinterpret_cast<OpenPdfPagesFn>(dlsym(module, kOpenPdfPages)))
                return entry;
        }
        failure = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }();
    reason = failure;
    return open;
}

} // namespace

PdfViewer::PdfViewer(QWidget* container, const QString& name)
    : QFrame(ContainerOf(container)), ControlBase(*this, name)
{
    setFrameStyle(QFrame::NoFrame);
}

PdfViewer::~PdfViewer() = default;

void PdfViewer::LoadFile(const QString& path)
{
    const QString text = QStringLiteral("Не удаётся открыть файл PDF «%1»").arg(QFileInfo(path).fileName());
    QString reason;
    const OpenPdfPagesFn open = PagesReader(reason);
    if (!open)
        throw basic::BasicError(1004, text + QStringLiteral(": ") + reason);
    // The reader opens the file itself: only a regular file goes to it, so a
    // pipe is never waited on.
    if (QFile file(path); !fs::OpenForReading(file, &reason))
        throw basic::BasicError(1004, text + QStringLiteral(": ") + reason);
    std::unique_ptr<PdfPages> pages(open(path.toUtf8().constData()));
    if (!pages)
        throw basic::BasicError(1004, text);
    m_pages = std::move(pages);
    m_page = 0;
    ShowPage(1);
}

void PdfViewer::Close()
{
    m_pages.reset();
    m_page = 0;
    m_image = QImage();
    m_dirty = false;
    update();
}

void PdfViewer::Picture(const QPixmap& picture)
{
    m_startPicture = picture;
    update();
}

int PdfViewer::NumPages() const { return m_pages ? m_pages->Count() : 0; }

void PdfViewer::NextPage()
{
    if (m_page >= 1 && m_page < NumPages())
        ShowPage(m_page + 1);
}

void PdfViewer::PrevPage()
{
    if (m_page > 1)
        ShowPage(m_page - 1);
}

void PdfViewer::CheckPage(int page) const
{
    if (page < 1 || page > NumPages())
        throw basic::BasicError(basic::errSubscript);
}

QSizeF PdfViewer::ShownSize(int page) const
{
    CheckPage(page);
    return m_pages->Size(page - 1);
}

int PdfViewer::PageRotation(int page) const
{
    CheckPage(page);
    return m_pages->Rotation(page - 1);
}

double PdfViewer::PageWidth(int page) const
{
    const QSizeF shown = ShownSize(page);
    return PageRotation(page) % 180 == 0 ? shown.width() : shown.height();
}

double PdfViewer::PageHeight(int page) const
{
    const QSizeF shown = ShownSize(page);
    return PageRotation(page) % 180 == 0 ? shown.height() : shown.width();
}

void PdfViewer::Zoom(double zoom)
{
    if (zoom != zoomFitPage && !(zoom > 0))
        throw basic::BasicError(basic::errInvalidCall);
    m_zoom = zoom;
    Render();
}

double PdfViewer::ZoomPercent() const
{
    if (m_zoom != zoomFitPage)
        return m_zoom;
    if (m_page < 1)
        return 100;
    const QSizeF shown = ShownSize(m_page);
    const QRect box = contentsRect();
    // Without a box to fit into the page keeps its own size.
    if (shown.isEmpty() || box.isEmpty())
        return 100;
    return 100 * std::min(box.width() / (shown.width() * PixelsPerPoint), box.height() / (shown.height() * PixelsPerPoint));
}

void PdfViewer::SuspendRedraw(bool on)
{
    m_suspended = on;
    if (!on && m_dirty)
        Render();
}

void PdfViewer::ShowPage(int page)
{
    m_page = page;
    Render();
    Raise(*this, "PageShown", PageShown);
}

void PdfViewer::Render()
{
    if (m_suspended) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    if (m_page < 1) {
        m_image = QImage();
    } else {
        const double dpi = 72.0 * PixelsPerPoint * ZoomPercent() / 100.0;
        m_image = m_pages->Render(m_page - 1, dpi);
    }
    update();
}

void PdfViewer::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    if (m_zoom == zoomFitPage && m_page >= 1)
        Render();
}

void PdfViewer::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (m_suspended)
        return;
    QPainter p(this);
    const QRect box = contentsRect();
    p.fillRect(box, QColor(0x80, 0x80, 0x80));
    const QImage* image = nullptr;
    QImage start;
    if (!m_image.isNull()) {
        image = &m_image;
    } else if (!m_startPicture.isNull()) {
        start = m_startPicture.toImage();
        image = &start;
    }
    if (image) {
        // Centred; a page larger than the box shows its middle.
        const QPoint at(box.x() + (box.width() - image->width()) / 2, box.y() + (box.height() - image->height()) / 2);
        p.drawImage(at, *image);
    }
}

void PdfViewer::mouseReleaseEvent(QMouseEvent* e)
{
    QFrame::mouseReleaseEvent(e);
    if (!rect().contains(e->position().toPoint()))
        return;
    Raise(*this, "MouseClick", MouseClick, VbButton(e->button()), VbShift(e->modifiers()),
          PixelsToTwipsX(int(e->position().x())), PixelsToTwipsY(int(e->position().y())));
}

void PdfViewer::UserClick(int button)
{
    const QPoint centre = rect().center();
    Raise(*this, "MouseClick", MouseClick, button, 0, PixelsToTwipsX(centre.x()), PixelsToTwipsY(centre.y()));
}

} // namespace forms
