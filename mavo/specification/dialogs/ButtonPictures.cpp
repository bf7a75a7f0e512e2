#include "mavo/specification/dialogs/ButtonPictures.h"

#include <QPainter>
#include <QPixmap>

QIcon ArrowPicture(bool up)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    const QPolygonF arrow = up ? QPolygonF({QPointF(8, 3), QPointF(14, 11), QPointF(2, 11)})
                               : QPolygonF({QPointF(2, 5), QPointF(14, 5), QPointF(8, 13)});
    p.drawPolygon(arrow);
    return QIcon(pm);
}

QIcon DatabasePicture(int index)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(index == 2 ? QColor(170, 0, 0) : QColor(0, 90, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    switch (index) {
    case 0: // a pen stroke
        p.drawLine(QPointF(3, 13), QPointF(13, 3));
        p.drawLine(QPointF(3, 13), QPointF(6, 13));
        break;
    case 1: // a plus
        p.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
        p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
        break;
    default: // a cross
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    }
    return QIcon(pm);
}
