#include "platform/cadsession/JsonWriter.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace cadsession {

QByteArray JsonText::String(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '"';
    const auto append = [&out](QStringView run) {
        for (const char c : run.toUtf8()) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[(c >> 4) & 0xf];
                    out += hex[c & 0xf];
                } else {
                    out += c;
                }
            }
        }
    };
    // Half of a surrogate pair, which UTF-8 cannot carry, goes as its escape,
    // so the text reads back as it was instead of with a "?".
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const bool lone = ch.isHighSurrogate()  ? i + 1 >= text.size() || !text[i + 1].isLowSurrogate()
                          : ch.isLowSurrogate() ? i == 0 || !text[i - 1].isHighSurrogate()
                                                : false;
        if (!lone)
            continue;
        append(QStringView(text).mid(run, i - run));
        out += "\\u" + QByteArray::number(ch.unicode(), 16);
        run = i + 1;
    }
    append(QStringView(text).mid(run));
    out += '"';
    return out;
}

QByteArray JsonText::Number(double value)
{
    if (!std::isfinite(value))
        return Null();
    if (value == std::floor(value) && std::abs(value) < 9007199254740992.0)
        return QByteArray::number(static_cast<qint64>(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray JsonArrayOut::Strings(const QStringList& texts)
{
    JsonArrayOut array;
    for (const QString& text : texts)
        array.Add(text);
    return array.Bytes();
}

QByteArray JsonArrayOut::Numbers(const QList<double>& values)
{
    JsonArrayOut array;
    for (double value : values)
        array.Add(value);
    return array.Bytes();
}

QByteArray JsonObjectOut::Bytes() const
{
    QList<std::pair<QByteArray, QByteArray>> members = m_members;
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    qsizetype size = 2;
    for (const auto& [key, value] : members)
        size += key.size() + value.size() + 4;
    QByteArray out;
    out.reserve(size);
    out += '{';
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i)
            out += ',';
        out += '"';
        out += members[i].first;
        out += "\":";
        out += members[i].second;
    }
    out += '}';
    return out;
}

} // namespace cadsession
