#pragma once
// The per-user settings store: application name, section and key, each
// value a text. Kept in the current user's registry hive under
// "Software\<application>\<section>".
#include <QString>

namespace registry {

// The stored text, or defaultValue when the key or its section is absent.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Creates the section and the key as needed. False with the reason in
// *error when the value cannot be stored.
[[nodiscard]] bool SaveSetting(const QString& appName, const QString& section, const QString& key,
                               const QString& value, QString* error = nullptr);
// Removes one key, or the whole section when key is empty, or every section
// of the application when section is empty too.
[[nodiscard]] bool DeleteSetting(const QString& appName, const QString& section = QString(),
                                 const QString& key = QString(), QString* error = nullptr);

// The registry key of a section (for code that needs the raw key).
QString SettingsKey(const QString& appName, const QString& section = QString());

} // namespace registry
