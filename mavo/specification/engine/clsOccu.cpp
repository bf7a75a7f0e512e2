#include "mavo/specification/engine/clsOccu.h"

#include "platform/basic/Compare.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"

using namespace basic;

std::vector<std::unique_ptr<clsOccu>> goArrOccu;

// A new record lists one finished part, with an empty path, so that callers
// can always read element 0 of the list.
clsOccu::clsOccu() : mFinishedPaths{QString()} {}

namespace {

bool HasBracketPart(const QString& line)
{
    return Like(line, QStringLiteral("*[[]*?*[]]*"));
}

// The text from after the first "[" up to the next "]".
QString BracketText(const QString& line)
{
    if (!HasBracketPart(line))
        return QString();
    const int open = InStr(line, QStringLiteral("["));
    const int close = InStr(open + 1, line, QStringLiteral("]"));
    return Mid(line, open + 1, close - open - 1);
}

QString PrefixKind(const QString& line)
{
    const QString head = Left(line, 3);
    if (head == QStringLiteral("СБ ") || head == QStringLiteral("ДЕ "))
        return Left(head, 2);
    return QString();
}

} // namespace

bool clsOccu::CompToUpdate() const
{
    const QString dash = QStringLiteral("—");
    if (InStr(LineOld, dash) != InStr(LineNew, dash))
        return true;
    if (HasBracketPart(LineOld) != HasBracketPart(LineNew))
        return true;
    if (BracketText(LineOld) != BracketText(LineNew))
        return true;
    if (PrefixKind(LineOld) != PrefixKind(LineNew))
        return true;
    if (mPoziAsPrevOld != PoziAsPrev)
        return true;
    if (mObozForWiringOld != ObozForWiring)
        return true;
    if (!TextEquals(mSubstitutePathOld, SubstitutePath))
        return true;
    return mThisAdaptedAsseOld != ThisAdaptedAsse;
}

QString clsOccu::QualifierForSort() const
{
    QString key = Space(10);
    const int colon = InStrRev(LineNew, QStringLiteral(":"));
    if (colon > 0 && colon < Len(LineNew)) {
        const QString tail = Mid(LineNew, colon + 1);
        key = tail.size() >= 10 ? Left(tail, 10) : Space(10 - tail.size()) + tail;
    }
    const QString numb = Left(VarNumb, 10);
    return numb + Mid(key, numb.size() + 1);
}

QString clsOccu::DimensionNormalize(const QString& text)
{
    if (text.isEmpty())
        return QString();
    QString number = text;
    QString unit;
    const int blank = InStrRev(text, QStringLiteral(" "));
    if (blank > 1 && blank < Len(text)) {
        // Units typed with Latin letters read as their Cyrillic twins.
        unit = Trim(Mid(text, blank + 1));
        unit.replace(u'm', u'м').replace(u'c', u'с').replace(u'd', u'д');
        number = Left(text, blank - 1);
    }
    auto hasSeparator = [&] { return number.contains(u'.') || number.contains(u','); };
    while (!number.isEmpty()
           && (number.endsWith(u'.') || number.endsWith(u',') || (hasSeparator() && number.endsWith(u'0'))))
        number.chop(1);
    if (number.isEmpty())
        return QString();
    return Trim(number + QStringLiteral(" ") + unit);
}
