#include "platform/basic/Compare.h"

namespace basic {

int StrComp(const QString& a, const QString& b, CompareMethod compare)
{
    const int r = QString::compare(a, b, compare == CompareMethod::Text ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool TextEquals(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace basic
