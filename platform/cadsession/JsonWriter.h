#pragma once
// A fast writer of the deterministic JSON form for large documents: keys
// sorted, collections in order, numbers in their shortest exact form,
// compact. Values are rendered to bytes as they are added, so nesting
// costs a copy of bytes, not of a tree.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace cadsession {

class JsonText {
public:
    static QByteArray String(const QString& text);
    static QByteArray Number(double value);
    static QByteArray Integer(qint64 value) { return QByteArray::number(value); }
    static QByteArray Boolean(bool value) { return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"); }
    static QByteArray Null() { return QByteArrayLiteral("null"); }
};

// An array being written.
class JsonArrayOut {
public:
    JsonArrayOut& Add(const QByteArray& rendered)
    {
        if (m_count++)
            m_bytes += ',';
        m_bytes += rendered;
        return *this;
    }
    JsonArrayOut& Add(double value) { return Add(JsonText::Number(value)); }
    JsonArrayOut& Add(const QString& text) { return Add(JsonText::String(text)); }
    bool IsEmpty() const { return m_count == 0; }
    QByteArray Bytes() const { return '[' + m_bytes + ']'; }

    static QByteArray Strings(const QStringList& texts);
    static QByteArray Numbers(const QList<double>& values);

private:
    QByteArray m_bytes;
    int m_count = 0;
};

// An object being written; its keys are sorted when it is closed.
class JsonObjectOut {
public:
    JsonObjectOut& Add(const char* key, const QByteArray& rendered)
    {
        m_members.append({QByteArray(key), rendered});
        return *this;
    }
    JsonObjectOut& Add(const char* key, const QString& text) { return Add(key, JsonText::String(text)); }
    JsonObjectOut& Add(const char* key, double value) { return Add(key, JsonText::Number(value)); }
    JsonObjectOut& Add(const char* key, int value) { return Add(key, JsonText::Integer(value)); }
    JsonObjectOut& Add(const char* key, qint64 value) { return Add(key, JsonText::Integer(value)); }
    JsonObjectOut& Add(const char* key, bool value) { return Add(key, JsonText::Boolean(value)); }
    JsonObjectOut& Add(const char* key, const JsonArrayOut& array) { return Add(key, array.Bytes()); }
    JsonObjectOut& Add(const char* key, const JsonObjectOut& object) { return Add(key, object.Bytes()); }
    // Leaves an empty array out.
    JsonObjectOut& AddList(const char* key, const JsonArrayOut& array)
    {
        return array.IsEmpty() ? *this : Add(key, array.Bytes());
    }
    QByteArray Bytes() const;

private:
    QList<std::pair<QByteArray, QByteArray>> m_members;
};

} // namespace cadsession
