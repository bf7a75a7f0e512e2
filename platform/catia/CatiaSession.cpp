#include "platform/catia/CatiaSession.h"

#include "platform/registry/PlatformRoot.h"

#include <QSettings>

namespace catia {

QString SessionFile()
{
    return registry::PlatformPath(QStringLiteral("catia/session.ini"), true);
}

bool SessionVisible()
{
    return QSettings(SessionFile(), QSettings::IniFormat).value(QStringLiteral("Visible"), true).toBool();
}

void SetSessionVisible(bool visible)
{
    QSettings(SessionFile(), QSettings::IniFormat).setValue(QStringLiteral("Visible"), visible);
}

} // namespace catia
