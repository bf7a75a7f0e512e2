#pragma once
// The program's own settings as a test stores and reads them itself, under
// the program's name and settings section; a key not stored reads as the
// given text.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/registry/Settings.h"

#include <QString>
#include <gtest/gtest.h>

inline const QString kSettingAbsent = QStringLiteral("<absent>");

inline QString StoredSetting(const QString& key, const QString& absent = kSettingAbsent)
{
    return registry::GetSetting(gsAppEXEName, gsSettingsSection, key, absent);
}

inline void StoreSetting(const QString& key, const QString& value)
{
    ASSERT_TRUE(registry::SaveSetting(gsAppEXEName, gsSettingsSection, key, value));
}
