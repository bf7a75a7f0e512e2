// The PDF page viewer on files made here: page stepping with PageShown,
// page sizes and rotations, the fitting zoom, a file that cannot be read,
// and the start picture.
#include "FormsTestSupport.h"
#include "PdfTestFiles.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/tests/ErrorNumber.h"
#include "platform/forms/Form.h"
#include "platform/forms/PdfViewer.h"
#include "platform/forms/Screenshot.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <link.h>
#include <sys/stat.h>

using namespace forms;
using pdf_test_files::WriteTestPdf;
using pdf_test_files::WriteTurnedTestPdf;

namespace {

class PdfViewerTest : public FormsTest {
protected:
    // The viewer of the specification window: 2115 × 2460 twips.
    PdfViewerTest() : form("frmPdf"), viewer(new PdfViewer(&form, "XpdfViewer1"))
    {
        viewer->Move(0, 0, 2115, 2460);
        viewer->PageShown = [this] { shown << viewer->CurrentPage(); };
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    Form form;
    PdfViewer* viewer;
    QList<int> shown;
};

// Whether poppler is loaded into this process.
bool PopplerLoaded()
{
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void*) {
                   return info->dlpi_name && std::strstr(info->dlpi_name, "libpoppler") ? 1 : 0;
               },
               nullptr)
        != 0;
}

// Before any test ran: what the process loaded with the libraries it links.
const bool kPopplerLoadedAtStart = PopplerLoaded();

} // namespace

TEST_F(PdfViewerTest, PopplerIsLoadedAtTheFirstFileOpenedNotWithTheViewer)
{
    EXPECT_FALSE(kPopplerLoadedAtStart) << "a program that links the viewer loads poppler at every start";
    viewer->LoadFile(WriteTestPdf(Path("Плита.pdf"), 1, QPageLayout::Portrait));
    EXPECT_TRUE(PopplerLoaded());
    EXPECT_EQ(viewer->NumPages(), 1);
}

TEST_F(PdfViewerTest, OpeningShowsPageOneAndEveryPageChangeIsShown)
{
    viewer->LoadFile(WriteTestPdf(Path("Плита.pdf"), 3, QPageLayout::Portrait));
    EXPECT_EQ(viewer->NumPages(), 3);
    EXPECT_EQ(viewer->CurrentPage(), 1);
    EXPECT_EQ(shown, QList<int>{1});

    viewer->NextPage();
    viewer->NextPage();
    viewer->NextPage(); // at the end: nothing
    viewer->PrevPage();
    EXPECT_EQ(shown, (QList<int>{1, 2, 3, 2}));
    viewer->PrevPage();
    viewer->PrevPage(); // at the start: nothing
    EXPECT_EQ(shown, (QList<int>{1, 2, 3, 2, 1}));

    // Opening another file starts again at its first page.
    shown.clear();
    viewer->NextPage();
    viewer->LoadFile(WriteTestPdf(Path("СБ.pdf"), 1, QPageLayout::Landscape));
    EXPECT_EQ(shown, (QList<int>{2, 1}));
    EXPECT_EQ(viewer->NumPages(), 1);
}

TEST_F(PdfViewerTest, PageSizesAreOfTheUnturnedPageWithItsRotationApart)
{
    struct Case {
        const char* what;
        QString path;
        double width, height;
        int rotation;
        bool shownWide;
    };
    const Case cases[] = {
        {"portrait A4", WriteTestPdf(Path("portrait.pdf"), 1, QPageLayout::Portrait), 595.3, 841.9, 0, false},
        {"landscape A4", WriteTestPdf(Path("landscape.pdf"), 1, QPageLayout::Landscape), 841.9, 595.3, 0, true},
        {"portrait turned by /Rotate 90", WriteTurnedTestPdf(Path("rotated.pdf")), 200, 400, 90, true},
    };
    for (const Case& c : cases) {
        viewer->LoadFile(c.path);
        EXPECT_NEAR(viewer->PageWidth(1), c.width, 1) << c.what;
        EXPECT_NEAR(viewer->PageHeight(1), c.height, 1) << c.what;
        EXPECT_EQ(viewer->PageRotation(1), c.rotation) << c.what;
        const QImage page = viewer->RenderedImage();
        EXPECT_EQ(page.width() > page.height(), c.shownWide) << c.what;
    }
    EXPECT_EQ(ErrorNumberOf([&] { (void)viewer->PageWidth(2); }), basic::errSubscript);
}

TEST_F(PdfViewerTest, TheFittingZoomShowsTheWholePageInTheBox)
{
    const int boxWidth = viewer->width();
    const int boxHeight = viewer->height();
    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        viewer->Zoom(PdfViewer::zoomFitPage);
        viewer->LoadFile(WriteTestPdf(Path("fit.pdf"), 1, orientation));
        EXPECT_EQ(viewer->Zoom(), PdfViewer::zoomFitPage);
        const QImage fit = viewer->RenderedImage();
        EXPECT_LE(fit.width(), boxWidth);
        EXPECT_LE(fit.height(), boxHeight);
        // One side of the page touches the box.
        EXPECT_TRUE(std::abs(fit.width() - boxWidth) <= 1 || std::abs(fit.height() - boxHeight) <= 1)
            << fit.width() << "x" << fit.height();
        // 100 per cent is the page's own size on the screen: 96 pixels an inch.
        const double percent = viewer->ZoomPercent();
        EXPECT_NEAR(fit.width(), viewer->PageWidth(1) * 96 / 72 * percent / 100, 1);

        // 84 per cent of the fitting zoom, as one redraw after the suspension.
        viewer->SuspendRedraw(true);
        viewer->Zoom(PdfViewer::zoomFitPage);
        viewer->Zoom(0.84 * percent);
        EXPECT_EQ(viewer->RenderedImage(), fit);
        viewer->SuspendRedraw(false);
        EXPECT_DOUBLE_EQ(viewer->ZoomPercent(), 0.84 * percent);
        EXPECT_NEAR(viewer->RenderedImage().width(), 0.84 * fit.width(), 1);

        // The page stands in the middle of the box, the box's grey around it.
        form.show();
        const QImage box = viewer->grab().toImage();
        EXPECT_EQ(box.pixelColor(2, 2), QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(box.pixelColor(box.width() / 2, box.height() / 2 - 25), QColor(Qt::white));
        SaveScreenshot(*viewer, orientation == QPageLayout::Portrait ? "PdfViewer_portrait" : "PdfViewer_landscape");
    }
    EXPECT_EQ(ErrorNumberOf([&] { viewer->Zoom(0); }), basic::errInvalidCall);
}

TEST_F(PdfViewerTest, AFileThatCannotBeReadIsError1004AndKeepsTheShownFile)
{
    viewer->LoadFile(WriteTestPdf(Path("good.pdf"), 2, QPageLayout::Portrait));
    viewer->NextPage();
    shown.clear();

    QFile broken(Path("broken.pdf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("%PDF-1.4\nthis is no PDF at all\n");
    broken.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.pdf")).constData(), 0600), 0); // never waited on
    for (const QString& path : {Path("broken.pdf"), Path("missing.pdf"), dir.path(), Path("pipe.pdf")}) {
        try {
            viewer->LoadFile(path);
            ADD_FAILURE() << "opened " << qPrintable(path);
        } catch (const basic::BasicError& e) {
            EXPECT_EQ(e.Number, 1004);
            EXPECT_TRUE(e.Description.contains(QFileInfo(path).fileName())) << qPrintable(e.Description);
        }
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(viewer->NumPages(), 2);
    EXPECT_EQ(viewer->CurrentPage(), 2);
}

TEST_F(PdfViewerTest, WithoutAFileTheStartPictureShowsAndClicksStillCome)
{
    QPixmap start(40, 40);
    start.fill(QColor(0, 128, 0));
    viewer->Picture(start);
    form.show();
    const QPoint middle = viewer->rect().center();
    EXPECT_EQ(viewer->grab().toImage().pixelColor(middle), QColor(0, 128, 0));

    viewer->LoadFile(WriteTestPdf(Path("page.pdf"), 1, QPageLayout::Portrait));
    EXPECT_NE(viewer->grab().toImage().pixelColor(middle), QColor(0, 128, 0));

    viewer->Close();
    EXPECT_EQ(viewer->NumPages(), 0);
    EXPECT_EQ(viewer->CurrentPage(), 0);
    EXPECT_TRUE(viewer->RenderedImage().isNull());
    EXPECT_EQ(viewer->grab().toImage().pixelColor(middle), QColor(0, 128, 0));
    viewer->NextPage(); // nothing to step through
    EXPECT_EQ(shown, QList<int>{1});

    QList<int> buttons;
    viewer->MouseClick = [&](int button, int, double, double) { buttons << button; };
    viewer->UserClick(vbRightButton);
    viewer->UserClick();
    EXPECT_EQ(buttons, (QList<int>{vbRightButton, vbLeftButton}));
}
