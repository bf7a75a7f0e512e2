// The electronic duplicate: the look-up in the project's "ДУБЛИКАТЫ" folder
// (the bracketed file first, the base designation, literal texts, only the
// folder's own regular PDF files), and the viewer: the page box and page
// buttons, the zoom of upright portrait pages, and the desktop opener.
#include "mavo/specification/builder/DuplicateLookup.h"
#include "mavo/specification/builder/tests/GridEventsTestSupport.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/tests/PdfTestFiles.h"
#include "platform/fs/tests/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using grid_events_test::SpecGridTestWindow;

class DuplicateLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        project = temp.filePath("Проекты/Кронштейн");
        folder = project + "/ДУБЛИКАТЫ";
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char* name : {"АБВГ.301001.000 Плита.pdf", "АБВГ.301001.000(изм. 2) Плита.pdf",
                                 "АБВГ.301002 Корпус.pdf", "АБВГ.301003 Пли*.pdf", "АБВГ Шильд.PDF",
                                 "АБВГ.301006 Вал.txt", "АБВГ.301009(а) Винт (М4).pdf"})
            Touch(folder + "/" + QString::fromUtf8(name));
        ASSERT_TRUE(QDir().mkpath(folder + "/АБВГ.301004 Крышка.pdf"));
        Touch(project + "/АБВГ.301007 Втулка.pdf");
        Touch(temp.filePath("АБВГ.301005 Ось.pdf"));
        ASSERT_TRUE(QFile::link(temp.filePath("АБВГ.301005 Ось.pdf"), folder + "/АБВГ.301005 Ось.pdf"));
    }
    QTemporaryDir temp;
    QString project, folder;
};

TEST_F(DuplicateLookupTest, TheFolderIsJoinedWithOneSeparator)
{
    EXPECT_EQ(DuplicateFolder("/p/Кронштейн"), "/p/Кронштейн/ДУБЛИКАТЫ");
    EXPECT_EQ(DuplicateFolder("/p/Кронштейн/"), "/p/Кронштейн/ДУБЛИКАТЫ");
    EXPECT_EQ(DuplicateFolder("/p/Кронштейн//"), "/p/Кронштейн/ДУБЛИКАТЫ");
    EXPECT_EQ(DuplicateFolder("/"), "/ДУБЛИКАТЫ");
    EXPECT_EQ(DuplicateFolder(""), "");
}

TEST_F(DuplicateLookupTest, ARecordFindsTheDuplicateOfItsBaseDesignation)
{
    struct Case {
        QString pozi, oboz, naim;
        QString file; // in the folder; "" for none
    };
    const Case cases[] = {
        // The bracketed file before the plain one; the execution suffix cut off.
        {"1", "АБВГ.301001.000", "Плита", "АБВГ.301001.000(изм. 2) Плита.pdf"},
        {"1", "АБВГ.301001.000-01", "Плита", "АБВГ.301001.000(изм. 2) Плита.pdf"},
        {"1", "АБВГ.301002-01", "Корпус", "АБВГ.301002 Корпус.pdf"},
        {"1", "АБВГ.301002—01", "Корпус", "АБВГ.301002 Корпус.pdf"},
        {"1", "АБВГ.301002", "корпус", "АБВГ.301002 Корпус.pdf"},
        // A hyphen elsewhere cuts as well.
        {"1", "АБВГ-301008", "Шильд", "АБВГ Шильд.PDF"},
        // Brackets inside the name.
        {"1", "АБВГ.301009", "Винт (М4)", "АБВГ.301009(а) Винт (М4).pdf"},
        // Without a position any name will do.
        {"", "АБВГ.301002", "Что угодно", "АБВГ.301002 Корпус.pdf"},
        {"", "АБВГ.301001.000", "", "АБВГ.301001.000(изм. 2) Плита.pdf"},
        // No designation, another name, or only part of it.
        {"1", "", "Плита", ""},
        {"", "", "Плита", ""},
        {"1", "АБВГ.301002", "Корп", ""},
        {"1", "АБВГ.301002", "Корпус плоский", ""},
        // Not a PDF, a folder, a link out of the folder, a file beside it.
        {"1", "АБВГ.301006", "Вал", ""},
        {"1", "АБВГ.301004", "Крышка", ""},
        {"1", "АБВГ.301005", "Ось", ""},
        {"1", "АБВГ.301007", "Втулка", ""},
    };
    for (const QString& dir : {project, project + "/"})
        for (const Case& c : cases)
            EXPECT_EQ(DuplicateLookup(dir, c.pozi, c.oboz, c.naim), c.file.isEmpty() ? "" : folder + "/" + c.file)
                << dir.toStdString() << " " << c.oboz.toStdString() << " " << c.naim.toStdString();
}

TEST_F(DuplicateLookupTest, DesignationsAndNamesAreLiteralTextsInsideTheFolder)
{
    struct Case {
        QString oboz, naim;
        QString file;
    };
    const Case cases[] = {
        {"АБВГ.301003", "Пли*", "АБВГ.301003 Пли*.pdf"},
        {"АБВГ.301001.000", "Пли*", ""},
        {"АБВГ.301001.000", "Плит?", ""},
        {"АБВГ.301001.000", "[П]лита", ""},
        {"АБВГ.301001.00?", "Плита", ""},
        {"*", "Плита", ""},
        {"АБВГ.301001.000", "*", ""},
        {"АБВГ.301001.000", "../Плита", ""},
        {"АБВГ.301001.000", "..", ""},
        {"../Кронштейн/АБВГ.301007", "Втулка", ""},
        {"..\\АБВГ.301007", "Втулка", ""},
        {"/АБВГ.301007", "Втулка", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DuplicateLookup(project, "1", c.oboz, c.naim), c.file.isEmpty() ? "" : folder + "/" + c.file)
            << c.oboz.toStdString() << " " << c.naim.toStdString();
    EXPECT_EQ(DuplicateLookup(project, "", "../Кронштейн/АБВГ.301007", ""), "");
    EXPECT_EQ(DuplicateLookup("", "1", "АБВГ.301002", "Корпус"), "") << "no project folder, no look-up";
}

class DuplicateViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        DuplicateViewerHook(viewer);
        ShowPDF(viewer, QString());
    }
    QString Pdf(const char* name, int pages, QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        return pdf_test_files::WriteTestPdf(temp.filePath(QString::fromUtf8(name)), pages, orientation);
    }

    QTemporaryDir temp;
    SpecGridTestWindow w;
    DuplicateViewer viewer = w.Viewer();
};

TEST_F(DuplicateViewerTest, ThePageBoxReadsPageOfPagesAndTheButtonsShowForMoreThanOnePage)
{
    for (int pages : {1, 2, 5}) {
        const QString path = Pdf("Плита.pdf", pages);
        ShowPDF(viewer, path);
        EXPECT_EQ(w.txtNumPg->Text(), QStringLiteral("1/%1").arg(pages));
        EXPECT_EQ(w.XpdfViewer1->ToolTipText(), path);
        EXPECT_EQ(w.txtDoub->Text(), "Плита.pdf");
        EXPECT_EQ(w.cmdPage0->Visible(), pages > 1) << pages;
        EXPECT_EQ(w.cmdPage1->Visible(), pages > 1) << pages;
        // The box fits its text.
        EXPECT_GT(w.txtNumPg->Width(), w.form.TextWidth(w.txtNumPg->Text()));
        EXPECT_LT(w.txtNumPg->Width(), w.form.TextWidth(w.txtNumPg->Text()) + 200);
    }
    // Stepping through five pages, and past either end.
    w.cmdPage1->click();
    EXPECT_EQ(w.txtNumPg->Text(), "2/5");
    forms::SaveScreenshot(*w.picDoub, "frmSpec_duplicate");
    for (int k = 0; k < 5; ++k)
        w.cmdPage1->click();
    EXPECT_EQ(w.txtNumPg->Text(), "5/5");
    w.cmdPage0->click();
    EXPECT_EQ(w.txtNumPg->Text(), "4/5");
    // Emptied: nothing shown, nothing to step through.
    ShowPDF(viewer, QString());
    EXPECT_EQ(w.XpdfViewer1->CurrentPage(), 0);
    EXPECT_EQ(w.XpdfViewer1->ToolTipText(), "");
    EXPECT_EQ(w.txtDoub->Text(), "");
    EXPECT_EQ(w.txtNumPg->Text(), "");
    EXPECT_FALSE(w.cmdPage0->Visible());
    w.cmdPage1->click();
    EXPECT_EQ(w.txtNumPg->Text(), "0/0");
}

TEST_F(DuplicateViewerTest, UprightPortraitPagesAreShownAtEightyFourPerCentOfTheFittingZoom)
{
    struct Case {
        QString path;
        bool reduced;
    };
    const Case cases[] = {
        {Pdf("portrait.pdf", 2, QPageLayout::Portrait), true},
        {Pdf("landscape.pdf", 2, QPageLayout::Landscape), false},
        // A portrait page that its /Rotate lays on its side.
        {pdf_test_files::WriteTurnedTestPdf(temp.filePath("turned.pdf")), false},
    };
    forms::PdfViewer& v = *w.XpdfViewer1;
    for (const Case& c : cases) {
        ShowPDF(viewer, c.path);
        const double shown = v.Zoom();
        v.Zoom(forms::PdfViewer::zoomFitPage);
        const double fitting = v.ZoomPercent();
        EXPECT_NEAR(shown, c.reduced ? 0.84 * fitting : forms::PdfViewer::zoomFitPage, 1e-9) << c.path.toStdString();
        EXPECT_FALSE(v.SuspendRedraw());
        // Every page shown again follows the rule.
        if (v.NumPages() > 1) {
            w.cmdPage1->click();
            EXPECT_NEAR(v.Zoom(), c.reduced ? 0.84 * fitting : forms::PdfViewer::zoomFitPage, 1e-9);
        }
    }
}

TEST_F(DuplicateViewerTest, ClearingTheBoxEmptiesTheViewerAndAnUnreadableFileIsReported)
{
    ShowPDF(viewer, Pdf("Плита.pdf", 2));
    chkDoub_Click(viewer, forms::vbChecked);
    EXPECT_EQ(w.XpdfViewer1->CurrentPage(), 1) << "checking shows nothing new";
    chkDoub_Click(viewer, forms::vbUnchecked);
    EXPECT_EQ(w.XpdfViewer1->CurrentPage(), 0);
    EXPECT_EQ(w.txtNumPg->Text(), "");
    EXPECT_EQ(w.txtDoub->Text(), "");

    QFile bad(temp.filePath("bad.pdf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a PDF");
    bad.close();
    EXPECT_ANY_THROW(ShowPDF(viewer, bad.fileName()));
}

TEST_F(DuplicateViewerTest, TheMouseOpensTheShownFileOrItsFolderThroughTheDesktop)
{
    desktop::DesktopFake desktop;
    // Nothing shown: a left click opens nothing, a right click still offers the folder.
    w.XpdfViewer1->UserClick(forms::vbLeftButton);
    w.XpdfViewer1->UserClick(forms::vbRightButton);
    ASSERT_NE(w.mnuDoub->Items(), nullptr);
    EXPECT_EQ(w.mnuDoub->Items()->defaultAction(), w.mnuDoubOpenDir->Action());
    w.mnuDoub->Items()->close();
    w.mnuDoubOpenDir->Trigger();
    EXPECT_TRUE(desktop.opened.isEmpty());

    // A name with blanks and a quote reaches the opener as it is.
    QDir().mkpath(temp.filePath("ДУБЛИКАТЫ"));
    const QString path = Pdf("ДУБЛИКАТЫ/АБВГ.301001.000 Плита \"1\".pdf", 1);
    ShowPDF(viewer, path);
    w.XpdfViewer1->UserClick(forms::vbLeftButton);
    w.mnuDoubOpenDir->Trigger();
    EXPECT_EQ(desktop.opened, QStringList({path, temp.filePath("ДУБЛИКАТЫ")}));

    // A link put in the file's place, then the file and its folder gone:
    // the clicks do nothing.
    desktop.opened.clear();
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(Pdf("elsewhere.pdf", 1), path));
    w.XpdfViewer1->UserClick(forms::vbLeftButton);
    QFile::remove(path);
    w.XpdfViewer1->UserClick(forms::vbLeftButton);
    QDir(temp.filePath("ДУБЛИКАТЫ")).removeRecursively();
    w.mnuDoubOpenDir->Trigger();
    EXPECT_TRUE(desktop.opened.isEmpty());
}

} // namespace
