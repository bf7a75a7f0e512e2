// The small pictures of the model, the drawing and the specified assembly:
// asked of the thumbnail viewer's class, one new object a request, and not
// asked again for the file a box already shows.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/common/modGlobals.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/Guarded.h"
#include "platform/forms/PictureBox.h"
#include "platform/thumbnail/IThumbnailViewer.h"

namespace {

void Clear(forms::PictureBox& oPic)
{
    oPic.Picture(QPixmap());
    oPic.ToolTipText(QString());
    oPic.Tag(QString());
}

// A picture larger than the box is shrunk to fit it.
QPixmap Fitted(const QImage& image, const forms::PictureBox& oPic)
{
    const QSize box = oPic.contentsRect().size();
    QPixmap pixmap = QPixmap::fromImage(image);
    if (box.isValid() && (pixmap.width() > box.width() || pixmap.height() > box.height()))
        pixmap = pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

} // namespace

void frmSpec::ViewThumbnail(const QString& ffn, forms::PictureBox& oPic)
{
    if (gbInventorMode || gbCatiaMode) {
        ViewThumbnailAI(ffn, oPic);
    } else if (gbProEMode) {
        // No pictures there: the box keeps the path, so that a click opens it.
        oPic.ToolTipText(ffn);
        oPic.Tag(ffn);
    }
}

void frmSpec::ViewThumbnailAI(const QString& ffn, forms::PictureBox& oPic)
{
    if (gbProEMode)
        return;
    if (ffn.isEmpty()) {
        Clear(oPic);
        return;
    }
    if (ffn == oPic.ToolTipText())
        return;
    desktop::OnError how(QStringLiteral("ViewThumbnail"), desktop::vbOKOnly);
    how.separator = QStringLiteral(" : ");
    desktop::Guarded(how, [&] {
        QString error;
        const com::ObjectPtr object = CreateViewer(QLatin1String(kThumbnailViewerProgId), &error);
        const auto viewer = com::As<IThumbnailViewer>(object);
        if (!viewer)
            throw basic::BasicError(basic::errCannotCreateObject, object ? QString() : error);
        const QImage image = viewer->Thumbnail(ffn);
        if (image.isNull()) {
            Clear(oPic);
            return;
        }
        oPic.Picture(Fitted(image, oPic));
        oPic.ToolTipText(ffn);
        oPic.Tag(ffn);
    });
}
