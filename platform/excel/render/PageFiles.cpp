#include "platform/excel/render/PageFiles.h"

#include "platform/excel/render/PagePainter.h"
#include "platform/fs/SafeFile.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace excel::render {
namespace {

// The page's paper: a standard size where it is one (the viewer names it
// "A4"), turned for landscape.
QPageLayout LayoutOf(const DrawPage& page)
{
    const bool landscape = page.width > page.height;
    const QSizeF portrait = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    return QPageLayout(QPageSize(portrait, QPageSize::Point), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

} // namespace

QString WritePdf(const std::vector<DrawPage>& pages, const QString& fileName, const QString& title)
{
    if (pages.empty())
        return QStringLiteral("нет страниц для печати");
    fs::SaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("excel"));
        // 72 dpi: one device unit is one point, fonts are embedded as subsets.
        writer.setResolution(72);
        writer.setPageLayout(LayoutOf(pages.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("не удалось начать PDF %1").arg(fileName);
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(LayoutOf(pages[i]));
                writer.newPage();
            }
            PaintPage(painter, pages[i]);
        }
        painter.end();
    }
    QString reason;
    if (!file.commit(&reason))
        return reason;
    return {};
}

QString WritePngs(const std::vector<DrawPage>& pages, const QString& fileBase, int dpi, QStringList* written)
{
    for (size_t i = 0; i < pages.size(); ++i) {
        const QImage image = PagePicture(pages[i], dpi);
        const QString fileName = QStringLiteral("%1-%2.png").arg(fileBase).arg(i + 1);
        fs::SaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return file.errorString();
        if (!image.save(&file, "PNG")) {
            const QString refused = file.writeFailure();
            file.cancel();
            return refused.isEmpty() ? fs::WriteFailure(fileName, QStringLiteral("изображение страницы не построено"))
                                     : refused;
        }
        QString reason;
        if (!file.commit(&reason))
            return reason;
        if (written)
            *written << fileName;
    }
    return {};
}

} // namespace excel::render
