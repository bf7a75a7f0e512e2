#include "mavo/specification/builder/frmSpecDuplicate.h"

#include "mavo/specification/builder/DuplicateLookup.h"
#include "platform/desktop/Programs.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/InputEvents.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PdfViewer.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Twips.h"

#include <QFileInfo>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Of the page's zoom that fits it whole, an upright portrait page takes this
// much, so that the box shows it with a margin.
constexpr double kPortraitZoom = 0.84;

// What a one-line box takes beside its text: frame, margins and the
// edit's own inner margin of 2 pixels a side, twips.
double BoxChrome(const QLineEdit& box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect text = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    return forms::PixelsToTwipsX(box.width() - text.width() + margins.left() + margins.right() + 4);
}

QString PageText(const forms::PdfViewer& viewer)
{
    return QString::number(viewer.CurrentPage()) + u'/' + QString::number(viewer.NumPages());
}

} // namespace

void DuplicateViewerHook(const DuplicateViewer& v)
{
    v.XpdfViewer1.PageShown = [&viewer = v.XpdfViewer1] { XpdfViewer1_PageShown(viewer); };
    v.XpdfViewer1.MouseClick = [v](int Button, int, double, double) { XpdfViewer1_MouseClick(v, Button); };
    for (forms::CommandButton* button : v.cmdPage.Items())
        button->Click = [v, index = button->Index()] { cmdPage_Click(v, index); };
    v.txtNumPg.Change = [v] { txtNumPg_Change(v); };
    v.mnuDoubOpenDir.Click = [v] { mnuDoubOpenDir_Click(v); };
}

void ShowPDF(const DuplicateViewer& v, const QString& sFullNamePDF)
{
    v.txtNumPg.Text(QString());
    int n = 0;
    if (!sFullNamePDF.isEmpty()) {
        v.XpdfViewer1.LoadFile(sFullNamePDF);
        n = v.XpdfViewer1.NumPages();
        v.txtNumPg.Text(QStringLiteral("1/") + QString::number(n));
        v.XpdfViewer1.ToolTipText(sFullNamePDF);
        v.txtDoub.Text(QFileInfo(sFullNamePDF).fileName());
    } else {
        v.XpdfViewer1.Close();
        v.XpdfViewer1.ToolTipText(QString());
        v.txtDoub.Text(QString());
    }
    for (forms::CommandButton* button : v.cmdPage.Items())
        button->Visible(n > 1);
    // Without a file the page box has nothing to count.
    v.txtNumPg.Visible(n > 0);
}

void DuplicateShow(const DuplicateViewer& v, const QString& sDirPj, const QString& sPozi, const QString& sOboz,
                   const QString& sNaim)
{
    ShowPDF(v, DuplicateLookup(sDirPj, sPozi, sOboz, sNaim));
}

void chkDoub_Click(const DuplicateViewer& v, int value)
{
    if (value == forms::vbUnchecked)
        ShowPDF(v, QString());
}

void XpdfViewer1_PageShown(forms::PdfViewer& XpdfViewer1)
{
    const int p = XpdfViewer1.CurrentPage();
    if (p < 1)
        return;
    XpdfViewer1.SuspendRedraw(true);
    const double W = XpdfViewer1.PageWidth(p);
    const double H = XpdfViewer1.PageHeight(p);
    const int rotation = XpdfViewer1.PageRotation(p);
    XpdfViewer1.Zoom(forms::PdfViewer::zoomFitPage);
    if (H > W && (rotation == 0 || rotation == 180))
        XpdfViewer1.Zoom(kPortraitZoom * XpdfViewer1.ZoomPercent());
    XpdfViewer1.SuspendRedraw(false);
}

void cmdPage_Click(const DuplicateViewer& v, int Index)
{
    try {
        if (Index == 0)
            v.XpdfViewer1.PrevPage();
        else if (Index == 1)
            v.XpdfViewer1.NextPage();
        v.txtNumPg.Text(PageText(v.XpdfViewer1));
    } catch (...) {
        // Stepping without a file, or past a page the viewer cannot show,
        // leaves the viewer as it is.
    }
    (void)v.picDoub.SetFocus();
}

void txtNumPg_Change(const DuplicateViewer& v)
{
    v.txtNumPg.Width(v.form.TextWidth(v.txtNumPg.Text()) + BoxChrome(v.txtNumPg));
}

void XpdfViewer1_MouseClick(const DuplicateViewer& v, int Button)
{
    if (Button == forms::vbLeftButton) {
        const QString path = v.XpdfViewer1.ToolTipText();
        const QFileInfo file(path);
        // Still the regular file that was shown, not a link put in its place.
        if (!path.isEmpty() && file.isFile() && !file.isSymLink())
            desktop::ShellOpen(path);
    } else if (Button == forms::vbRightButton) {
        v.mnuDoub.Popup(&v.mnuDoubOpenDir);
    }
}

void mnuDoubOpenDir_Click(const DuplicateViewer& v)
{
    const QString path = v.XpdfViewer1.ToolTipText();
    if (path.isEmpty())
        return;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.isDir())
        desktop::ShellOpen(folder.filePath());
}
