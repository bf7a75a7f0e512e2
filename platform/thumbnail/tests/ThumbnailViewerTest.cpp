// The shipped thumbnail viewer, registered as the program registers it: the
// preview a stand-in document keeps, and no picture for anything else.
#include "platform/com/ComCreate.h"
#include "platform/registry/TempPlatformRoot.h"
#include "platform/thumbnail/IThumbnailViewer.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// QBuffer writes straight into bytes, which is declared first and so outlives it.
QByteArray PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ThumbnailViewerTest : public ::testing::Test {
protected:
    // Registers the server library before each test through a separate process. The fixture's
    // members, root among them, are already constructed here. waitForFinished is also false when
    // the tool can't start or runs past 20 seconds; a failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        QProcess tool;
        tool.start(QStringLiteral(MAVO_REGSVR), {QStringLiteral("/s"), QStringLiteral(MAVO_THUMBNAIL_SERVER)});
        ASSERT_TRUE(tool.waitForFinished(20000));
        ASSERT_EQ(tool.exitCode(), 0);
    }

    // The local QFile closes when it goes out of scope, so the bytes are written out before the
    // caller uses the path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A null preview leaves the key out altogether, which is how the case without a stored preview
    // is made.
    static QByteArray Document(const char* format, const QByteArray& preview)
    {
        QJsonObject top{{QStringLiteral("format"), QLatin1String(format)}, {QStringLiteral("version"), 1}};
        if (!preview.isNull())
            top.insert(QStringLiteral("preview"), QString::fromLatin1(preview.toBase64()));
        return QJsonDocument(top).toJson();
    }

    registry::TempPlatformRoot root;
    QTemporaryDir dir;
};

TEST_F(ThumbnailViewerTest, AStandInDocumentGivesItsStoredPreviewAndEverythingElseNone)
{
    // QGuiApplication keeps references to argc and argv, so both must live as long as app.
    int argc = 1;
    char name[] = "thumbnail";
    char* argv[] = {name};
    QGuiApplication app(argc, argv);

    // PNG is lossless and RGB32 has no transparency, so the colour can be compared exactly after
    // the round trip.
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 200));
    // "not a picture" is valid base64 once stored, so that case gets as far as image decoding and
    // fails there; the plain text already fails as JSON.
    const struct {
        const char* file;
        QByteArray bytes;
        bool hasPicture;
    } cases[] = {
        {"Вал.ipt", Document("mavo-inventor-part", PngOf(picture)), true},
        {"Кронштейн.iam", Document("mavo-inventor-assembly", PngOf(picture)), true},
        {"Плита.ipt", Document("mavo-inventor-part", QByteArray()), false},        // no preview stored
        {"Чужой.ipt", Document("other-part", PngOf(picture)), false},               // not a stand-in's document
        {"Битый.ipt", Document("mavo-inventor-part", "not a picture"), false},
        {"Текст.ipt", "plain text, no JSON", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = Write(QString::fromUtf8(c.file), c.bytes);
        // A new object per request, as the program asks.
        const auto viewer = com::As<IThumbnailViewer>(com::CreateObject(QLatin1String(kThumbnailViewerProgId)));
        ASSERT_NE(viewer, nullptr);
        const QImage image = viewer->Thumbnail(path);
        EXPECT_EQ(!image.isNull(), c.hasPicture);
        if (c.hasPicture) {
            EXPECT_EQ(image.size(), picture.size());
            EXPECT_EQ(image.pixelColor(3, 3), QColor(10, 120, 200));
        }
    }
    const auto viewer = com::As<IThumbnailViewer>(com::CreateObject(QLatin1String(kThumbnailViewerProgId)));
    // Neither path is a regular file, so the viewer answers before it opens anything.
    EXPECT_TRUE(viewer->Thumbnail(dir.filePath(QStringLiteral("нет.ipt"))).isNull()) << "a missing file";
    EXPECT_TRUE(viewer->Thumbnail(dir.path()).isNull()) << "a folder";
}

} // namespace
