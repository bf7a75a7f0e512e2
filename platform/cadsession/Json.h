#pragma once
// The JSON conventions of the stand-ins' files. Reading: input is hostile,
// so sizes are bounded, every number must be finite, ids unique, unknown
// keys refused, and a refusal is one message naming the file and the place
// ("sheets[2].views[1].texts[5].at"). Writing: keys sorted, elements in
// collection order, numbers in their shortest exact form, compact, one
// final LF, so that reading and writing again gives the same bytes.
#include "platform/cadsession/Result.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>

namespace cadsession {

constexpr int kFormatVersion = 1;
constexpr qint64 kMaxDocumentBytes = 64ll << 20;
constexpr qint64 kMaxPictureBytes = 16ll << 20;

// Thrown inside a reader only; JsonRefused turns it into the error.
struct JsonRefusal {
    QString place;
    QString reason;
};

// One JSON object being read, with its place in the file for messages.
// Every getter throws a JsonRefusal on a value it cannot take. The place
// ("sheets[2].views[1]") is spelt only when a refusal or a caller asks for
// it: a document is read far more often than it is refused.
class JsonIn {
public:
    JsonIn(const QJsonValue& value, QString place);

    // Refuses every key but these.
    void Keys(std::initializer_list<const char*> allowed) const;

    // Present and not null.
    bool Has(const char* key) const { return !Present(key).isUndefined(); }
    QJsonValue Raw(const char* key) const { return m_object.value(QLatin1String(key)); }
    QString Place(const QString& key) const;
    QString Place(const char* key) const { return Place(QString::fromLatin1(key)); }
    QString Where() const;
    const QJsonObject& Object() const { return m_object; }

    // Without a fallback, a missing key is refused.
    double Number(const char* key, std::optional<double> fallback = std::nullopt) const;
    // A number above 0, else refused "not a positive number".
    double Positive(const char* key, std::optional<double> fallback = std::nullopt) const;
    // A number of at least 0, else refused "negative".
    double NotNegative(const char* key, std::optional<double> fallback = std::nullopt) const;
    int Integer(const char* key, std::optional<int> fallback = std::nullopt) const;
    qint64 Id(const char* key) const;
    QString Text(const char* key, std::optional<QString> fallback = std::nullopt) const;
    bool Boolean(const char* key, std::optional<bool> fallback = std::nullopt) const;
    // Two or three finite numbers; `what` names the value in the refusal.
    std::array<double, 2> Pair(const char* key, const char* what = "not a point") const;
    std::array<double, 3> Triple(const char* key, const char* what = "not a point") const;
    // The object under the key.
    JsonIn Child(const char* key) const;
    // The items of an array; a missing key is an empty collection.
    QList<JsonIn> Items(const char* key) const;
    // The raw values of an array; a missing key is an empty collection.
    QJsonArray Array(const char* key) const;

    static double Finite(const QJsonValue& value, const QString& place);

private:
    // The key an object was read under, and where that key stands.
    struct Under;
    JsonIn(const QJsonValue& value, std::shared_ptr<const Under> under, qsizetype item);
    // The value of a key that is there and not null; undefined otherwise.
    QJsonValue Present(const char* key) const;
    template <size_t N>
    std::array<double, N> Numbers(const char* key, const char* what) const;
    // Finite for a value under the key: its place is spelt only to refuse it.
    double FiniteUnder(const QJsonValue& value, const char* key) const;

    QJsonObject m_object;
    QString m_place;                     // the place when given whole
    std::shared_ptr<const Under> m_under; // else the key it was read under
    qsizetype m_item = 0;                // and its 1-based number in that list, 0 when no item
};

// The media type of picture bytes by their first bytes: "image/png",
// "image/jpeg", "image/bmp", "image/gif"; empty for anything else.
QString PictureMedia(const QByteArray& bytes);
// An embedded picture of a file: its media type (one of the four) and its
// base64 data (at most 16 MiB), under the two keys.
std::pair<QString, QByteArray> ReadPicture(const JsonIn& in, const char* mediaKey, const char* dataKey);

// Every id of one document, to refuse duplicates and check nextId.
class IdSet {
public:
    // Takes the object's "id".
    qint64 Take(const JsonIn& in);
    bool Contains(qint64 id) const { return m_seen.contains(id); }
    qint64 Highest() const { return m_highest; }

private:
    QSet<qint64> m_seen;
    qint64 m_highest = 0;
};

// The names of one list of a file's elements, to refuse an empty name and
// one used twice.
class NameSet {
public:
    // Takes an element's name as its list compares names (exactly,
    // case-folded, upper-cased); refused at the element's "name" when empty
    // or taken.
    void Take(const JsonIn& in, const QString& compared);
    bool Contains(const QString& compared) const { return m_taken.contains(compared); }

private:
    QSet<QString> m_taken;
};

// Parses a file's top object and checks its size, format id and version
// (up to `newest`); throws a JsonRefusal.
QJsonObject ReadTop(const QByteArray& bytes, const QString& format, int newest = kFormatVersion);
// The refusal as the automation failure: "file: place: reason".
basic::ErrObject JsonRefused(const QString& file, const JsonRefusal& refusal);

QJsonObject JsonHeader(const QString& format, int version = kFormatVersion);
QByteArray JsonBytes(const QJsonObject& object);

// Puts the written items under the key; an empty list is left out.
template <class T, class Write>
void PutList(QJsonObject& out, const char* key, const QList<T>& items, Write write)
{
    QJsonArray array;
    for (const T& item : items)
        array.append(write(item));
    if (!array.isEmpty())
        out.insert(QLatin1String(key), array);
}

} // namespace cadsession
