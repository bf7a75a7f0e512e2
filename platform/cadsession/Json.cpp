/*
 * Reads a JSON document strictly and writes one back as bytes. ReadTop checks the raw bytes, the
 * format name and the version before it hands out the top object; JsonIn then wraps one object at
 * a time and gives its values by key, checked for type and range. What does not fit is thrown as a
 * JsonRefusal holding a place and a reason, which JsonRefused turns into an ordinary failure
 * naming the file. Child and Items link each nested reader to the key it was read under, so its
 * place is spelled out only when asked for.
 */
#include "platform/cadsession/Json.h"

#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace cadsession {
namespace {

bool IsFinite(const QJsonValue& value) { return value.isDouble() && std::isfinite(value.toDouble()); }

// What `read` takes of a key that is there; else the fallback, or
// "missing" without one.
template <class T, class Read>
T ValueOr(const JsonIn& in, const QJsonValue& value, const char* key, const std::optional<T>& fallback, Read read)
{
    // The fallback is returned without going through `read`, so only a value that is present gets
    // the type check.
    if (value.isUndefined()) {
        if (fallback)
            return *fallback;
        throw JsonRefusal{in.Place(key), QStringLiteral("missing")};
    }
    return read(value);
}

} // namespace

// Keys are the readers' own literals, so a pointer to one outlives every
// object read under it.
struct JsonIn::Under {
    // Used only when `under` is null. For item 2 of the top object's "views", Item(2) gives
    // "views[2]", and the key "scale" read there has the place "views[2].scale".
    QString place; // of the object the key is in, when given whole
    std::shared_ptr<const Under> under; // else the key that object was read under
    // Counted from 1; 0 stands for a key that holds a single object and puts no brackets in the
    // place.
    qsizetype item = 0;
    const char* key = nullptr;

    QString Owner() const { return under ? under->Item(item) : place; }
    QString Key() const
    {
        const QString owner = Owner();
        return owner.isEmpty() ? QString::fromLatin1(key) : owner + QLatin1Char('.') + QLatin1String(key);
    }
    QString Item(qsizetype number) const
    {
        return number == 0 ? Key() : Key() + QLatin1Char('[') + QString::number(number) + QLatin1Char(']');
    }
};

JsonIn::JsonIn(const QJsonValue& value, QString place) : m_place(std::move(place))
{
    if (!value.isObject())
        throw JsonRefusal{m_place, QStringLiteral("not an object")};
    m_object = value.toObject();
}

// The link and the item number are set before the check, since Where() needs both to name a value
// that is not an object.
JsonIn::JsonIn(const QJsonValue& value, std::shared_ptr<const Under> under, qsizetype item)
    : m_under(std::move(under)), m_item(item)
{
    if (!value.isObject())
        throw JsonRefusal{Where(), QStringLiteral("not an object")};
    m_object = value.toObject();
}

QString JsonIn::Where() const { return m_under ? m_under->Item(m_item) : m_place; }

QString JsonIn::Place(const QString& key) const
{
    const QString where = Where();
    return where.isEmpty() ? key : where + QLatin1Char('.') + key;
}

// A null is turned into undefined, so readers built on this treat "key": null like a key that is
// absent: fallback, empty list or "missing".
QJsonValue JsonIn::Present(const char* key) const
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

void JsonIn::Keys(std::initializer_list<const char*> allowed) const
{
    // When as many distinct allowed keys are there as the object has keys,
    // it has no other: found without spelling each key of the object.
    qsizetype found = 0;
    for (auto key = allowed.begin(); key != allowed.end(); ++key) {
        // An allowed key listed twice must count once. With "a" given twice and an object of "a"
        // and "x", counting both would reach the object's size of 2 and "x" would pass unnoticed.
        if (m_object.contains(QLatin1String(*key))
            && std::none_of(allowed.begin(), key, [&](const char* before) { return std::strcmp(before, *key) == 0; }))
            ++found;
    }
    if (found == m_object.size())
        return;
    // Reached only when the counts differ; walks the object to find the key to name. A key whose
    // value is null counts here as well.
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        bool known = false;
        for (const char* key : allowed)
            known = known || it.key() == QLatin1String(key);
        if (!known)
            throw JsonRefusal{Place(it.key()), QStringLiteral("unknown key")};
    }
}

double JsonIn::Finite(const QJsonValue& value, const QString& place)
{
    if (!IsFinite(value))
        throw JsonRefusal{place, QStringLiteral("not a finite number")};
    return value.toDouble();
}

// The place is built only for a value that fails, which spares a good number the walk up the chain
// of keys; Finite then repeats the test and throws.
double JsonIn::FiniteUnder(const QJsonValue& value, const char* key) const
{
    return IsFinite(value) ? value.toDouble() : Finite(value, Place(key));
}

double JsonIn::Number(const char* key, std::optional<double> fallback) const
{
    return ValueOr(*this, Present(key), key, fallback,
                   [&](const QJsonValue& value) { return FiniteUnder(value, key); });
}

double JsonIn::Positive(const char* key, std::optional<double> fallback) const
{
    // The range test also covers the fallback, so a fallback of 0 is refused when the key is
    // missing.
    const double value = Number(key, fallback);
    if (value <= 0)
        throw JsonRefusal{Place(key), QStringLiteral("not a positive number")};
    return value;
}

double JsonIn::NotNegative(const char* key, std::optional<double> fallback) const
{
    const double value = Number(key, fallback);
    if (value < 0)
        throw JsonRefusal{Place(key), QStringLiteral("negative")};
    return value;
}

int JsonIn::Integer(const char* key, std::optional<int> fallback) const
{
    const double value = Number(key, fallback ? std::optional<double>(*fallback) : std::nullopt);
    // The limit is the same on both sides, so -2147483648 is refused too. Testing before the cast
    // matters: converting a double outside the range of int is undefined.
    if (value != std::floor(value) || std::abs(value) > 2147483647.0)
        throw JsonRefusal{Place(key), QStringLiteral("not a whole number")};
    return static_cast<int>(value);
}

qint64 JsonIn::Id(const char* key) const
{
    const double value = Number(key);
    // Ids run from 1 to 2^53, the range in which a double holds each whole number exactly.
    if (value != std::floor(value) || value < 1 || value > 9007199254740992.0)
        throw JsonRefusal{Place(key), QStringLiteral("not an id")};
    return static_cast<qint64>(value);
}

QString JsonIn::Text(const char* key, std::optional<QString> fallback) const
{
    return ValueOr(*this, Present(key), key, fallback, [&](const QJsonValue& value) {
        if (!value.isString())
            throw JsonRefusal{Place(key), QStringLiteral("not a text")};
        return value.toString();
    });
}

bool JsonIn::Boolean(const char* key, std::optional<bool> fallback) const
{
    return ValueOr(*this, Present(key), key, fallback, [&](const QJsonValue& value) {
        if (!value.isBool())
            throw JsonRefusal{Place(key), QStringLiteral("not true or false")};
        return value.toBool();
    });
}

template <size_t N>
std::array<double, N> JsonIn::Numbers(const char* key, const char* what) const
{
    const QJsonValue value = Raw(key);
    const QJsonArray array = value.toArray();
    // toArray gives an empty array for a value of another type; the wrong type and the wrong
    // length share the caller's message.
    if (!value.isArray() || array.size() != qsizetype(N))
        throw JsonRefusal{Place(key), QString::fromLatin1(what)};
    std::array<double, N> numbers;
    // A bad element is reported under the key of the list, without its index.
    for (size_t i = 0; i < N; ++i)
        numbers[i] = FiniteUnder(array.at(qsizetype(i)), key);
    return numbers;
}

std::array<double, 2> JsonIn::Pair(const char* key, const char* what) const { return Numbers<2>(key, what); }

std::array<double, 3> JsonIn::Triple(const char* key, const char* what) const { return Numbers<3>(key, what); }

JsonIn JsonIn::Child(const char* key) const
{
    // The new link copies this reader's place and shares its parent link, so the child stays
    // usable after this reader is gone.
    return JsonIn(Raw(key), std::make_shared<const Under>(Under{m_place, m_under, m_item, key}), 0);
}

QList<JsonIn> JsonIn::Items(const char* key) const
{
    QList<JsonIn> items;
    const QJsonValue value = Present(key);
    if (value.isUndefined())
        return items;
    if (!value.isArray())
        throw JsonRefusal{Place(key), QStringLiteral("not a list")};
    const QJsonArray array = value.toArray();
    // One link serves all the items; only the number differs, and i + 1 makes the first one "[1]".
    // An element that is not an object is refused by the constructor.
    const auto under = std::make_shared<const Under>(Under{m_place, m_under, m_item, key});
    items.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i)
        items.append(JsonIn(array.at(i), under, i + 1));
    return items;
}

// Unlike Items, the elements are handed over unchecked and may be of any type.
QJsonArray JsonIn::Array(const char* key) const
{
    const QJsonValue value = Present(key);
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        throw JsonRefusal{Place(key), QStringLiteral("not a list")};
    return value.toArray();
}

QString PictureMedia(const QByteArray& bytes)
{
    // Goes by the leading bytes alone; an unknown or empty input gives an empty text, which
    // ReadPictureFile takes as a refusal.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("image/png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QStringLiteral("image/jpeg");
    if (bytes.startsWith("BM"))
        return QStringLiteral("image/bmp");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("image/gif");
    return QString();
}

std::pair<QString, QByteArray> ReadPicture(const JsonIn& in, const char* mediaKey, const char* dataKey)
{
    const QString media = in.Text(mediaKey);
    static const QStringList kMedia{QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                    QStringLiteral("image/bmp"), QStringLiteral("image/gif")};
    if (!kMedia.contains(media))
        throw JsonRefusal{in.Place(mediaKey), QStringLiteral("unknown media type")};
    const QString data = in.Text(dataKey);
    // Four base64 characters carry three bytes, so 400 characters count as 300. Measuring the text
    // first avoids decoding one that is too large.
    if (data.size() / 4 * 3 > kMaxPictureBytes)
        throw JsonRefusal{in.Place(dataKey), QStringLiteral("picture larger than 16 MiB")};
    // Without the abort option the decoder skips characters that are not base64 and returns
    // altered bytes.
    const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw JsonRefusal{in.Place(dataKey), QStringLiteral("not base64")};
    return {media, *decoded};
}

qint64 IdSet::Take(const JsonIn& in)
{
    const qint64 id = in.Id("id");
    // Tested before anything is stored, so a refused id changes neither the set nor the highest
    // id.
    if (m_seen.contains(id))
        throw JsonRefusal{in.Place("id"), QStringLiteral("duplicate id %1").arg(id)};
    m_seen.insert(id);
    m_highest = std::max(m_highest, id);
    return id;
}

void NameSet::Take(const JsonIn& in, const QString& compared)
{
    // Uniqueness is judged on `compared`, the form the caller chooses, while the refusal points at
    // the "name" key of `in`.
    if (compared.isEmpty() || m_taken.contains(compared))
        throw JsonRefusal{in.Place("name"), QStringLiteral("empty or used twice")};
    m_taken.insert(compared);
}

QJsonObject ReadTop(const QByteArray& bytes, const QString& format, int newest)
{
    if (bytes.size() > kMaxDocumentBytes)
        throw JsonRefusal{QString(), QStringLiteral("larger than 64 MiB")};
    // JSON writes every control character inside a string escaped, and
    // outside one allows only TAB, LF and CR; the parser would take a raw
    // one (a NUL too) into the text.
    const auto raw = std::find_if(bytes.begin(), bytes.end(), [](char c) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative: 0xC3 would
        // be -61 and count as a control character without the cast.
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    if (raw != bytes.end())
        throw JsonRefusal{QStringLiteral("offset %1").arg(raw - bytes.begin()),
                          QStringLiteral("a control character not written as an escape")};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonRefusal{QStringLiteral("offset %1").arg(error.offset), error.errorString()};
    if (!document.isObject())
        throw JsonRefusal{QString(), QStringLiteral("not an object")};
    const JsonIn top(document.object(), QString());
    // The format is checked before the version, because a version number means something only
    // within its own format.
    if (top.Text("format") != format)
        throw JsonRefusal{QStringLiteral("format"), QStringLiteral("not a %1 file").arg(format)};
    const int version = top.Integer("version");
    if (version > newest)
        throw JsonRefusal{QStringLiteral("version"),
                          QStringLiteral("made by a newer version (%1); this one reads up to %2").arg(version).arg(newest)};
    // With `newest` at 3, version 4 is refused above as newer and version 0 here as unknown; 1 to
    // 3 pass.
    if (version < 1)
        throw JsonRefusal{QStringLiteral("version"), QStringLiteral("unknown version %1").arg(version)};
    return document.object();
}

basic::ErrObject JsonRefused(const QString& file, const JsonRefusal& refusal)
{
    // Gives "file: place: reason", or "file: reason" when the refusal concerns the document as a
    // whole and has no place.
    return Failure(refusal.place.isEmpty() ? file + QStringLiteral(": ") + refusal.reason
                                           : file + QStringLiteral(": ") + refusal.place + QStringLiteral(": ")
                                                 + refusal.reason);
}

// Starts an object with the two keys ReadTop demands; the caller adds the content.
QJsonObject JsonHeader(const QString& format, int version) { return {{"format", format}, {"version", version}}; }

// QJsonObject keeps its keys sorted, so equal objects give equal bytes whatever the order of
// insertion.
QByteArray JsonBytes(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n'; }

} // namespace cadsession
