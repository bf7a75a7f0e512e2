#include "platform/basic/Locale.h"

namespace basic {

Locale Locale::Russian()
{
    return {u',', QChar(0x00A0), u'.', u':', QStringLiteral("dd.MM.yyyy"), QStringLiteral("H:mm:ss"),
            QLocale::Russian};
}

Locale Locale::English()
{
    return {u'.', u',', u'/', u':', QStringLiteral("M/d/yyyy"), QStringLiteral("h:mm:ss AP"), QLocale::English};
}

namespace {

Locale& Current()
{
    static Locale locale = Locale::Russian();
    return locale;
}

} // namespace

const Locale& CurrentLocale()
{
    return Current();
}

void SetLocale(const Locale& locale)
{
    Current() = locale;
}

} // namespace basic
