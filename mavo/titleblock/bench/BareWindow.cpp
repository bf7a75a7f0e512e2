// The yardstick of the editor's start: a bare Qt window of the editor's size,
// shown and pictured the way the program pictures its windows, then gone.
#include <QApplication>
#include <QDir>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(784, 586); // pixels: 11760 x 8790 twips
    window.show();
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("MAVO_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        window.grab().save(QDir(folder).filePath(QStringLiteral("bare.png")), "PNG");
    return 0;
}
