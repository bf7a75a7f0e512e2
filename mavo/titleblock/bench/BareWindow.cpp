// The yardstick of the program's start: a bare Qt window, a label of the
// size of the program's window, shown and pictured the way the program
// pictures its windows, then gone.
//   frmTitle1BareWindow [WIDTH HEIGHT [NAME]]
// WIDTH and HEIGHT give the size of the picture to match (the program's
// window with its title bar); without them the title block editor's. NAME
// is the picture's name (by default "bare"): given the measured window's,
// the yardstick writes the very file the program writes.
#include "platform/forms/Screenshot.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Mavo"));
    window.setWindowTitle(QStringLiteral("Mavo"));
    QSize size(784, 586); // pixels: 11760 x 8790 twips
    if (argc >= 3) {
        // The picture adds a frame of a pixel and a title bar as high as
        // the font's line and 8 pixels.
        const int bar = QFontMetrics(window.font()).height() + 8;
        size = QSize(atoi(argv[1]) - 2, atoi(argv[2]) - bar - 1).expandedTo(QSize(1, 1));
    }
    window.resize(size);
    window.show();
    QApplication::processEvents();
    forms::SaveScreenshot(window, argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("bare"));
    return 0;
}
