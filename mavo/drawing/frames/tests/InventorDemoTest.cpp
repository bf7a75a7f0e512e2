// The Inventor demo product the build writes: its assembly drawing and
// assembly as the command shows them (against goldens a person has looked
// at as pictures), the previews of its documents and its duplicates.
#include "mavo/cad/catia/CommonMCADTT.h"
#include "platform/desktop/MsgBox.h"
#include "platform/inventor/DocumentReader.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kInvDemo = QStringLiteral(MAVO_DEMO_DIR "/inventor");
const QString kInvProject = kInvDemo + QStringLiteral("/Проекты/Кронштейн");

// What `inventor ARGS` prints, the demo's folder written "DEMO".
QByteArray InvDemoOutput(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(MAVO_PROGRAM_DIR "/inventor"), args);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    return process.readAllStandardOutput().replace(kInvDemo.toUtf8(), "DEMO");
}

void InvExpectGolden(const QByteArray& output, const QString& name)
{
    QFile golden(QStringLiteral(MAVO_FRAMES_TEST_DATA "/") + name);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_TRUE(output == golden.readAll()) << name.toStdString() << " differs from its golden:\n"
                                            << output.constData();
}

TEST(InventorDemo, TheAssemblyDrawingAndItsBomMatchTheirGoldens)
{
    const QString drawing = kInvProject + QStringLiteral("/АБВГ.301000.000 СБ Кронштейн.idw");
    InvExpectGolden(InvDemoOutput({"inspect", drawing}), "inventor-demo-drawing.txt");
    InvExpectGolden(
        InvDemoOutput({"inspect", kInvProject + QStringLiteral("/АБВГ.301000.000 Кронштейн.iam"), "--bom", "--browser"}),
        "inventor-demo-assembly.txt");
    InvExpectGolden(InvDemoOutput({"svg", drawing, "--sheet", "1"}), "inventor-demo-sheet1.svg");
    InvExpectGolden(InvDemoOutput({"svg", drawing, "--sheet", "2"}), "inventor-demo-sheet2.svg");
}

TEST(InventorDemo, EveryDocumentHasAPreviewAndTheDuplicatesTheirPages)
{
    int documents = 0;
    QDirIterator files(kInvProject, {"*.ipt", "*.iam", "*.idw"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const auto data = inventor::ReadDocumentFile(path);
        ASSERT_TRUE(data) << data.Description().toStdString();
        const QImage preview = QImage::fromData(data.Value().preview);
        EXPECT_FALSE(preview.isNull()) << path.toStdString();
        // A drawing's preview is black on white to its last pixel: nothing
        // of the picture's memory shows through where the sheet ends.
        if (path.endsWith(QLatin1String(".idw")))
            for (int y = 0; y < preview.height(); ++y)
                for (int x = 0; x < preview.width(); ++x) {
                    const QRgb pixel = preview.pixel(x, y);
                    ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel))
                        << path.toStdString() << " at " << x << "," << y;
                }
        ++documents;
    }
    EXPECT_EQ(documents, 15);

    // A page object a page, and the paper of the first.
    const auto pdf = [](const QString& name) {
        QFile file(kInvProject + QStringLiteral("/ДУБЛИКАТЫ/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromLatin1(file.readAll());
        const auto box = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(text);
        return std::tuple(text.count(QRegularExpression(QStringLiteral("/Type /Page\\b"))),
                          box.captured(1).toDouble() > box.captured(2).toDouble());
    };
    EXPECT_EQ(pdf(QStringLiteral("АБВГ.741234.001 Плита.pdf")), std::tuple(2, false));
    EXPECT_EQ(pdf(QStringLiteral("АБВГ.301000.000 СБ Сборочный чертеж.pdf")), std::tuple(1, true)) << "landscape";
}

// The requirements the demo drawing carries read back as the points they
// are, and their starred point finds its starred dimension.
TEST(InventorDemo, TheRequirementsReadAsTwoPointsWithoutAWarning)
{
    const auto data = inventor::ReadDocumentFile(kInvProject + QStringLiteral("/АБВГ.301000.000 СБ Кронштейн.idw"));
    ASSERT_TRUE(data) << data.Description().toStdString();
    QString text;
    for (const inventor::SketchData& sketch : data.Value().drawing.sheets[0].sketches)
        if (sketch.name == QStringLiteral("Технические требования"))
            text = sketch.textBoxes.value(0).text;
    ASSERT_FALSE(text.isEmpty());
    desktop::MsgBoxRecorder boxes;
    const QStringList points = TT_TextToItems(text, QString(), false, 1, 1, 0, 0, 0);
    EXPECT_EQ(points, (QStringList{"*Размеры для справок.", "Болты затянуть моментом 40 Н·м."}));
    EXPECT_EQ(TT_DimsCheckReport(points, 1, 0, 0, 0), "");
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
