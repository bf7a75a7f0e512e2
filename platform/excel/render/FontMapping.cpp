#include "platform/excel/render/FontMapping.h"

namespace excel::render {

QString MappedFamily(const QString& name, bool* substituted)
{
    *substituted = false;
    if (name.compare(QLatin1String("ISOCPEUR"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("osifont"); // the free font of the same drafting lettering
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans"); // metric-compatible
    *substituted = true;
    return QStringLiteral("DejaVu Sans");
}

} // namespace excel::render
