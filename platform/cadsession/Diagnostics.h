#pragma once
// The counters a stand-in keeps in its manifest's "diagnostics": a table of
// keys and the members of the model's extras that hold them, read and
// written by one loop each.
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>

#include <cstddef>

namespace cadsession {

template <class Extra>
struct DiagnosticCounter {
    const char* key;
    qint64 Extra::*member;
};

// The counters from a manifest's diagnostics; a missing one is 0.
template <class Extra, std::size_t N>
void ReadCounters(const QJsonObject& diagnostics, const DiagnosticCounter<Extra> (&counters)[N], Extra& extra)
{
    for (const DiagnosticCounter<Extra>& counter : counters)
        extra.*counter.member = diagnostics.value(QLatin1String(counter.key)).toInteger();
}

// The diagnostics object with the counters; the caller adds the rest.
template <class Extra, std::size_t N>
QJsonObject CountersJson(const DiagnosticCounter<Extra> (&counters)[N], const Extra& extra)
{
    QJsonObject diagnostics;
    for (const DiagnosticCounter<Extra>& counter : counters)
        diagnostics.insert(QLatin1String(counter.key), QJsonValue(extra.*counter.member));
    return diagnostics;
}

} // namespace cadsession
