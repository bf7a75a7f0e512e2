#include "platform/excel/render/FontMapping.h"

#include <QFontDatabase>

namespace excel::render {

QString MappedFamily(const QString& name, bool* substituted)
{
    *substituted = false;
    if (name.compare(QLatin1String("ISOCPEUR"), Qt::CaseInsensitive) == 0) {
        // The program's own drafting font where it is loaded (its letters
        // mended), else the free font it is made from.
        static const bool own = QFontDatabase::families().contains(QStringLiteral("ISOCPEUR"));
        return own ? QStringLiteral("ISOCPEUR") : QStringLiteral("osifont");
    }
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans"); // metric-compatible
    *substituted = true;
    return QStringLiteral("DejaVu Sans");
}

} // namespace excel::render
