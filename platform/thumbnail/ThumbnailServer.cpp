// The thumbnail viewer that the program ships and registers: a component
// with one class; the component list of the specification window asks it
// for the thumbnails of models and drawings. The CAD stand-ins keep a
// document's preview inside the document: a JSON document of theirs
// ("format" beginning with "mavo-") may carry "preview", a picture file
// (PNG, JPEG, BMP or GIF) in base64. Any other file has no picture.
#include "platform/com/ComClassTable.h"
#include "platform/fs/SafeFile.h"
#include "platform/thumbnail/IThumbnailViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The stand-ins' documents are small; a larger file is no document of theirs.
constexpr qint64 kLargestDocument = 64 * 1024 * 1024;

class DispThumbnailViewer final : public IThumbnailViewer {
public:
    QImage Thumbnail(const QString& ffn) override
    {
        const QFileInfo info(ffn);
        if (!info.isFile() || info.size() > kLargestDocument)
            return {};
        QFile file(ffn);
        if (!fs::OpenForReading(file))
            return {};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        if (!document.isObject())
            return {};
        const QJsonObject top = document.object();
        if (!top.value(QLatin1String("format")).toString().startsWith(QLatin1String("mavo-")))
            return {};
        const QByteArray picture =
            QByteArray::fromBase64(top.value(QLatin1String("preview")).toString().toLatin1());
        return picture.isEmpty() ? QImage() : QImage::fromData(picture);
    }
};

com::IObject* NewViewer() { return new DispThumbnailViewer; }

const com::ClassInfo kClasses[] = {
    {kThumbnailViewerProgId, "{3C8E2F61-0D4B-4A7E-B5C2-91F6A0D7E348}", &NewViewer},
};

} // namespace

MAVO_CLASS_TABLE_ENTRIES(kClasses)
