#pragma once
// The attribute record of one design document (see IclsAttDoc.h). It holds
// texts and derives a few values from them; it never touches the database
// and shows nothing.
#include "quorvanet/IclsAttDoc.h"

#include <array>

class clsAttDoc final : public IclsAttDoc {
public:
    static constexpr const char* ProgID = "quorvanet.clsAttDoc";
    static constexpr const char* ClassID = "{B5760B1C-F1ED-4BC4-90F0-FE54D54B10E3}";
    // A new record for the library's ProgID factory; the caller owns it.
    static com::IObject* Create();

    clsAttDoc();

#define QUORVANET_OVERRIDE_TEXT(n)                                                                             \
    QString n() const override;                                                                               \
    void n(const QString& v) override;
#define QUORVANET_OVERRIDE_TRIPLE(n)                                                                           \
    QString n() const override;                                                                               \
    void n(const QString& v) override;                                                                        \
    QString n##First() const override;                                                                        \
    void n##First(const QString& v) override;                                                                 \
    bool n##IsModify() const override;
#define QUORVANET_OVERRIDE_MULTILINE(n)                                                                        \
    QUORVANET_OVERRIDE_TRIPLE(a##n)                                                                           \
    QString a##n##1() const override;                                                                         \
    void a##n##1(const QString& v) override;                                                                  \
    QString a##n##2() const override;                                                                         \
    void a##n##2(const QString& v) override;                                                                  \
    QString a##n##3() const override;                                                                         \
    void a##n##3(const QString& v) override;                                                                  \
    QString a##n##DB() const override;                                                                        \
    QString n##CrLf() const override;
#define QUORVANET_OVERRIDE_CODE(c) QString A_##c() const override { return QStringLiteral(#c); }
#define QUORVANET_OVERRIDE_ARRAY(n)                                                                            \
    QStringList n() const override;                                                                           \
    [[nodiscard]] bool n(const QStringList& v) override;

    QUORVANET_ATTDOC_TEXTS(QUORVANET_OVERRIDE_TEXT)
    QUORVANET_ATTDOC_TRIPLES(QUORVANET_OVERRIDE_TRIPLE)
    QUORVANET_ATTDOC_MULTILINES(QUORVANET_OVERRIDE_MULTILINE)
    QUORVANET_ATTDOC_CODES(QUORVANET_OVERRIDE_CODE)
    QUORVANET_ATTDOC_ARRAYS(QUORVANET_OVERRIDE_ARRAY)

#undef QUORVANET_OVERRIDE_TEXT
#undef QUORVANET_OVERRIDE_TRIPLE
#undef QUORVANET_OVERRIDE_MULTILINE
#undef QUORVANET_OVERRIDE_CODE
#undef QUORVANET_OVERRIDE_ARRAY

    void Class_Initialize() override;
    void Clear() override;

    QString CorrectionAttribute(const QString& sLine1, const QString& sLine2, const QString& sLine3) const override;
    QString SingleLine(const QString& sMultiLine) const override;
    void OneSpace(QString& str) const override;

    bool HasProperty(const QString& name) const override;
    QString Property(const QString& name) const override;
    [[nodiscard]] bool SetProperty(const QString& name, const QString& value) override;

private:
#define QUORVANET_ENUM_ENTRY(n) n,
    enum class Text { QUORVANET_ATTDOC_TEXTS(QUORVANET_ENUM_ENTRY) Count };
    enum class Triple { QUORVANET_ATTDOC_TRIPLES(QUORVANET_ENUM_ENTRY) Count };
    enum class Multi { QUORVANET_ATTDOC_MULTILINES(QUORVANET_ENUM_ENTRY) Count };
#undef QUORVANET_ENUM_ENTRY

    struct TripleValue {
        QString value;
        QString first;
    };
    struct MultiValue {
        QString value; // as written, CR-LF breaks
        QString first; // as the caller passed it
        std::array<QString, 3> lines;
    };

    QString TextRead(Text t) const;
    void TripleWrite(Triple t, const QString& v);
    void TripleWriteFirst(Triple t, const QString& v);
    bool TripleIsModify(Triple t) const;
    QString MultiRead(Multi m) const;
    void MultiWrite(Multi m, const QString& v);
    void MultiWriteFirst(Multi m, const QString& v);
    QString MultiDB(Multi m) const;
    bool MultiIsModify(Multi m) const;
    QString MultiCrLf(Multi m) const;
    QStringList ArrayRead(Text first) const;
    bool ArrayWrite(Text first, const QStringList& v);

    std::array<QString, size_t(Text::Count)> m_texts;
    std::array<TripleValue, size_t(Triple::Count)> m_triples;
    std::array<MultiValue, size_t(Multi::Count)> m_multi;
};
