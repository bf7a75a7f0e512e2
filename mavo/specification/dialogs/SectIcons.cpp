#include "mavo/specification/dialogs/SectIcons.h"

#include "platform/forms/ImageList.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A key's look: a sheet (documents), a box (items and kits) or a tag, its
// colour and the letter on it.
enum class Shape { Sheet, Box, Tag };
struct Look {
    const char* key;
    Shape shape;
    QRgb colour;
    const char* letter;
};
const Look Looks[] = {
    {"const", Shape::Tag, 0x606060, "П"},   {"pere", Shape::Tag, 0x2060C0, "И"},
    {"doku", Shape::Sheet, 0x3070B0, "Д"},  {"dokudwg", Shape::Sheet, 0x3070B0, "Ч"},
    {"dokusch", Shape::Sheet, 0x208040, "С"}, {"dokutxt", Shape::Sheet, 0x806020, "Т"},
    {"dokuman", Shape::Sheet, 0x806020, "П"}, {"dokuexp", Shape::Sheet, 0x806020, "Э"},
    {"dokurep", Shape::Sheet, 0x806020, "Р"}, {"lu", Shape::Sheet, 0xC02020, "Л"},
    {"koms", Shape::Box, 0x7030A0, "К"},    {"sbor", Shape::Box, 0x3060C0, "С"},
    {"deta", Shape::Box, 0x40A040, "Д"},    {"stan", Shape::Box, 0xA06000, "С"},
    {"bolt", Shape::Box, 0xA06000, "Б"},    {"vint", Shape::Box, 0xA06000, "В"},
    {"shaft", Shape::Box, 0xA06000, "В"},   {"nut", Shape::Box, 0xA06000, "Г"},
    {"rivet", Shape::Box, 0xA06000, "З"},   {"ring", Shape::Box, 0xA06000, "К"},
    {"bearing", Shape::Box, 0xA06000, "П"}, {"washer", Shape::Box, 0xA06000, "Ш"},
    {"sbolt", Shape::Box, 0xA06000, "Ш"},   {"pin", Shape::Box, 0xA06000, "Ш"},
    {"other", Shape::Box, 0xA06000, "…"},   {"prch", Shape::Box, 0x008080, "П"},
    {"mate", Shape::Box, 0x806040, "М"},    {"mateother", Shape::Box, 0x806040, "…"},
    {"komt", Shape::Box, 0xC04080, "К"},    {"tools", Shape::Box, 0xC04080, "И"},
    {"mounting", Shape::Box, 0xC04080, "М"}, {"komtother", Shape::Box, 0xC04080, "…"},
    {"package", Shape::Box, 0xC04080, "У"}, {"note", Shape::Tag, 0xD0A000, "*"},
    {"nonote", Shape::Tag, 0xB0B0B0, "*"},
};

QIcon Paint(const Look& look)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgb(look.colour);
    p.setPen(colour.darker(140));
    switch (look.shape) {
    case Shape::Sheet:
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(10.5, 0.5), QPointF(13.5, 3.5), QPointF(13.5, 15.5),
                                 QPointF(2.5, 15.5)}));
        break;
    case Shape::Box:
        p.setBrush(colour.lighter(170));
        p.drawRoundedRect(QRectF(0.5, 1.5, 15, 13), 2, 2);
        break;
    case Shape::Tag:
        p.setBrush(colour.lighter(150));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        break;
    }
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour.darker(120));
    p.drawText(QRectF(0, 1, 16, 15), Qt::AlignCenter, QString::fromUtf8(look.letter));
    return QIcon(pm);
}

} // namespace

QStringList SectImageKeys()
{
    QStringList keys;
    for (const Look& look : Looks)
        keys.append(QString::fromLatin1(look.key));
    return keys;
}

QIcon SectImage(const QString& key)
{
    for (const Look& look : Looks) {
        if (key == QLatin1String(look.key))
            return Paint(look);
    }
    return QIcon();
}

void SectImagesFill(forms::ImageList& ilSect)
{
    for (const Look& look : Looks)
        ilSect.Add(QString::fromLatin1(look.key), Paint(look));
}
