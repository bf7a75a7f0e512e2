#include "platform/registry/Settings.h"

#include "platform/registry/Registry.h"

namespace registry {

QString SettingsKey(const QString& appName, const QString& section)
{
    QString key = QLatin1String("Software\\") + appName;
    if (!section.isEmpty())
        key += QLatin1Char('\\') + section;
    return key;
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    // An empty key name would read the section's default value: no setting.
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty())
        return defaultValue;
    return ReadText(HKEY_CURRENT_USER, SettingsKey(appName, section), key, defaultValue);
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value, QString* error)
{
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty()) {
        if (error)
            *error = QStringLiteral("a setting needs an application, a section and a key");
        return false;
    }
    return WriteText(HKEY_CURRENT_USER, SettingsKey(appName, section), key, value, error);
}

bool DeleteSetting(const QString& appName, const QString& section, const QString& key, QString* error)
{
    if (appName.isEmpty()) {
        if (error)
            *error = QStringLiteral("a setting needs an application");
        return false;
    }
    if (section.isEmpty())
        return DeleteKey(HKEY_CURRENT_USER, SettingsKey(appName), error);
    if (key.isEmpty())
        return DeleteKey(HKEY_CURRENT_USER, SettingsKey(appName, section), error);
    return DeleteValue(HKEY_CURRENT_USER, SettingsKey(appName, section), key, error);
}

} // namespace registry
