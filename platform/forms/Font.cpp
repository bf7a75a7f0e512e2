#include "platform/forms/Font.h"

#include <QStringList>

namespace forms {

QFont MakeFont(const QString& family, double points, bool bold, bool underline)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont DefaultFont()
{
    return MakeFont(QStringLiteral("MS Sans Serif"), 8.25);
}

QColor VbColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace forms
