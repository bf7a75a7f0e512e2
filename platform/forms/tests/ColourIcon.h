#pragma once
// A picture of one colour, for telling the icons of lists, trees and image
// lists apart in the window tests.
#include <QColor>
#include <QIcon>
#include <QPixmap>

inline QIcon ColourIcon(const QColor& color)
{
    QPixmap picture(16, 16);
    picture.fill(color);
    return QIcon(picture);
}
