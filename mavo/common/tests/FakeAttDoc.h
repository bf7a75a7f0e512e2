#pragma once
// An attribute record for tests of the program's own code: every member
// keeps the text it was given, without the record's rules.
#include "quorvanet/IclsAttDoc.h"

#include <QMap>

class FakeAttDoc : public IclsAttDoc {
public:
#define FAKE_TEXT(n)                                                                                           \
    QString n() const override { return m_values.value(QStringLiteral(#n)); }                                 \
    void n(const QString& v) override { m_values[QStringLiteral(#n)] = v; }
#define FAKE_TRIPLE(n)                                                                                         \
    FAKE_TEXT(n)                                                                                              \
    FAKE_TEXT(n##First)                                                                                       \
    bool n##IsModify() const override { return n() != n##First(); }
#define FAKE_MULTILINE(n)                                                                                      \
    FAKE_TRIPLE(a##n)                                                                                         \
    FAKE_TEXT(a##n##1)                                                                                        \
    FAKE_TEXT(a##n##2)                                                                                        \
    FAKE_TEXT(a##n##3)                                                                                        \
    QString a##n##DB() const override { return a##n(); }                                                      \
    QString n##CrLf() const override { return QString(); }
#define FAKE_CODE(c) QString A_##c() const override { return QStringLiteral(#c); }
#define FAKE_ARRAY(n)                                                                                          \
    QStringList n() const override { return {}; }                                                             \
    bool n(const QStringList&) override { return false; }

    QUORVANET_ATTDOC_TEXTS(FAKE_TEXT)
    QUORVANET_ATTDOC_TRIPLES(FAKE_TRIPLE)
    QUORVANET_ATTDOC_MULTILINES(FAKE_MULTILINE)
    QUORVANET_ATTDOC_CODES(FAKE_CODE)
    QUORVANET_ATTDOC_ARRAYS(FAKE_ARRAY)

#undef FAKE_TEXT
#undef FAKE_TRIPLE
#undef FAKE_MULTILINE
#undef FAKE_CODE
#undef FAKE_ARRAY

    void Class_Initialize() override { m_values.clear(); }
    void Clear() override { m_values.clear(); }
    QString CorrectionAttribute(const QString& a, const QString& b, const QString& c) const override
    {
        return a + b + c;
    }
    QString SingleLine(const QString& s) const override { return s; }
    void OneSpace(QString&) const override {}
    bool HasProperty(const QString& name) const override { return m_values.contains(name); }
    QString Property(const QString& name) const override { return m_values.value(name); }
    bool SetProperty(const QString& name, const QString& value) override
    {
        m_values[name] = value;
        return true;
    }

private:
    QMap<QString, QString> m_values;
};
