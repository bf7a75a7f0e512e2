#pragma once
// Caller's values inside LIKE patterns of the database's statements.
#include <QString>

namespace quorvanet {

// A pattern that matches `text` as it is: the wildcard characters of the
// engine's LIKE ('%', '_' and '[') stand alone in brackets, where they mean
// themselves.
inline QString LikeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'[')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return out;
}

} // namespace quorvanet
