#include "mavo/specification/window/NaimForList.h"

namespace {

constexpr qsizetype kField = 512;

QString Padded(QString text)
{
    text.truncate(kField);
    return text.leftJustified(kField, u' ');
}

} // namespace

QString NaimForList(const QString& line, QString* field)
{
    if (line.isEmpty()) {
        if (field)
            field->clear();
        return {};
    }
    QString s = Padded(line);

    // The tail from the last ":" waits aside.
    QString tail;
    if (const qsizetype colon = s.lastIndexOf(u':'); colon >= 0) {
        tail = s.mid(colon);
        s = Padded(s.left(colon));
    }
    // Exclusion markers, then the type prefix.
    qsizetype markers = 0;
    while (markers < s.size() && s.at(markers) == QChar(0x2014))
        ++markers;
    s = Padded(s.mid(markers));
    if (s.startsWith(QStringLiteral("СБ ")) || s.startsWith(QStringLiteral("ДЕ ")))
        s = Padded(s.mid(3));
    // The note in square brackets; a "[" left open cuts the rest.
    if (const qsizetype open = s.lastIndexOf(u'['); open >= 0) {
        const qsizetype close = s.indexOf(u']', open + 1);
        if (close >= 0 && close < s.size() - 1)
            s = Padded(s.left(open).trimmed() + u' ' + s.mid(close + 1));
        else
            s = Padded(s.left(open));
    }
    // The tail back right behind the text.
    if (!tail.isEmpty()) {
        if (const qsizetype gap = s.indexOf(QString(10, u' ')); gap >= 0)
            s = Padded(s.left(gap) + tail);
    }
    if (field)
        *field = s;
    return s.trimmed();
}
