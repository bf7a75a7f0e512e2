#pragma once
// Sets the process-wide locale for one test and restores Russian after it.
#include "platform/basic/Locale.h"

class LocaleScope {
public:
    explicit LocaleScope(const basic::Locale& locale) { basic::SetLocale(locale); }
    ~LocaleScope() { basic::SetLocale(basic::Locale::Russian()); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
};
