#pragma once
// A small viewer of PDF pages: opens a file, shows one page at a time at a
// zoom (a percentage, or zoomFitPage for the whole page in the box), steps
// through the pages, and tells each page shown (PageShown) and each mouse
// click (MouseClick). Sizes of a page are of the page as drawn, before its
// own rotation turns it. Without a file the viewer shows its start picture.
// Pages come from poppler, which is loaded at the first file opened.
#include "platform/forms/Control.h"
#include "platform/forms/InputEvents.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <memory>

namespace forms {

class PdfPages;

class PdfViewer : public QFrame, public ControlBase {
    Q_OBJECT
public:
    // The zoom that fits the whole page into the box.
    static constexpr double zoomFitPage = -1;

    PdfViewer(QWidget* container, const QString& name);
    ~PdfViewer() override;

    // Shows page 1 and raises PageShown. A file that cannot be read raises
    // run-time error 1004 and leaves the shown file as it was.
    void LoadFile(const QString& path);
    // Back to the start picture.
    void Close();
    void Picture(const QPixmap& picture);

    int NumPages() const;
    // 1-based; 0 when no file is open.
    int CurrentPage() const { return m_page; }
    // Each page change raises PageShown; at either end nothing happens.
    void NextPage();
    void PrevPage();

    // Points, of the page before its rotation turns it.
    double PageWidth(int page) const;
    double PageHeight(int page) const;
    // 0, 90, 180 or 270 (clockwise).
    int PageRotation(int page) const;

    // A percentage (100 = the page's own size on the screen) or zoomFitPage.
    double Zoom() const { return m_zoom; }
    void Zoom(double zoom);
    // The percentage in effect (the fitting one under zoomFitPage).
    double ZoomPercent() const;

    // While suspended the viewer neither renders nor repaints; resuming
    // shows the latest page and zoom once.
    void SuspendRedraw(bool on);
    bool SuspendRedraw() const { return m_suspended; }

    // The page as rendered last; null when no file is open.
    QImage RenderedImage() const { return m_image; }

    // A person's click with the button in the middle of the viewer.
    void UserClick(int button = vbLeftButton);

    std::function<void()> PageShown;
    // Button, Shift, X, Y (twips inside the viewer).
    std::function<void(int, int, double, double)> MouseClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void CheckPage(int page) const;
    // The page's size as shown (turned), points.
    QSizeF ShownSize(int page) const;
    void ShowPage(int page);
    void Render();

    std::unique_ptr<PdfPages> m_pages;
    int m_page = 0;
    double m_zoom = zoomFitPage;
    bool m_suspended = false;
    bool m_dirty = false;
    QImage m_image;
    QPixmap m_startPicture;
};

} // namespace forms
