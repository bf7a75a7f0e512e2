#pragma once
// The attribute record of one design document as its callers see it: the
// program creates it by the ProgID "quorvanet.clsAttDoc" and every reader
// and writer takes it by reference. Every attribute is a text; an unset one
// is the empty text.
//
// Members (the names come from AttDocMembers.h):
// - text fields and plain properties, e.g. `QString TitYes() const;`
//   `void TitYes(const QString& v);`. `aPartDens` reads its text only when it
//   is a number under the current locale, else the empty text.
// - triples, e.g. `aOboz`, `aObozFirst` (read and write) and
//   `bool aObozIsModify() const`. Writing XFirst writes X with all its rules
//   and then takes the value X holds as the first-read value. IsModify
//   compares value and first-read value exactly (case and blanks count);
//   `aScal` ignores blanks. Writing `aProj` keeps the text before its first
//   "_" when that stands at position 2 or later.
// - multi-line attributes, e.g. `aNaim`, `aNaimFirst`, `aNaimIsModify`,
//   `aNaim1`..`aNaim3` (read and write), `aNaimDB` and `NaimCrLf` (read).
//   The value keeps CR-LF line breaks (a text broken by LF alone gets CR-LF
//   for its first two breaks); its lines are split from it at every write of
//   the value; aNaimDB is the one-line form and NaimCrLf the 1-based
//   positions of the first two breaks ("3", "3,7" or empty).
// - key constants, e.g. `QString A_OBOZ() const` reads "OBOZ".
// - array views `Stamp`, `Post`, `Postf`, `Postd`: six texts, index 0 to 5.
#include "platform/com/ComObject.h"
#include "quorvanet/AttDocMembers.h"

#include <QString>
#include <QStringList>

class IclsAttDoc : public com::IObject {
public:
#define QUORVANET_DECLARE_TEXT(n)                                                                              \
    virtual QString n() const = 0;                                                                            \
    virtual void n(const QString& v) = 0;
#define QUORVANET_DECLARE_TRIPLE(n)                                                                            \
    virtual QString n() const = 0;                                                                            \
    virtual void n(const QString& v) = 0;                                                                     \
    virtual QString n##First() const = 0;                                                                     \
    virtual void n##First(const QString& v) = 0;                                                              \
    virtual bool n##IsModify() const = 0;
#define QUORVANET_DECLARE_MULTILINE(n)                                                                         \
    QUORVANET_DECLARE_TRIPLE(a##n)                                                                            \
    virtual QString a##n##1() const = 0;                                                                      \
    virtual void a##n##1(const QString& v) = 0;                                                               \
    virtual QString a##n##2() const = 0;                                                                      \
    virtual void a##n##2(const QString& v) = 0;                                                               \
    virtual QString a##n##3() const = 0;                                                                      \
    virtual void a##n##3(const QString& v) = 0;                                                               \
    virtual QString a##n##DB() const = 0;                                                                     \
    virtual QString n##CrLf() const = 0;
#define QUORVANET_DECLARE_CODE(c) virtual QString A_##c() const = 0;
#define QUORVANET_DECLARE_ARRAY(n)                                                                             \
    virtual QStringList n() const = 0;                                                                        \
    /* Copies elements 0 to 5 into the six fields; later ones are ignored. */                                 \
    /* An array without all of the indices 0 to 5 is refused: false, */                                       \
    /* nothing changed. */                                                                                    \
    [[nodiscard]] virtual bool n(const QStringList& v) = 0;

    QUORVANET_ATTDOC_TEXTS(QUORVANET_DECLARE_TEXT)
    QUORVANET_ATTDOC_TRIPLES(QUORVANET_DECLARE_TRIPLE)
    QUORVANET_ATTDOC_MULTILINES(QUORVANET_DECLARE_MULTILINE)
    QUORVANET_ATTDOC_CODES(QUORVANET_DECLARE_CODE)
    QUORVANET_ATTDOC_ARRAYS(QUORVANET_DECLARE_ARRAY)

#undef QUORVANET_DECLARE_TEXT
#undef QUORVANET_DECLARE_TRIPLE
#undef QUORVANET_DECLARE_MULTILINE
#undef QUORVANET_DECLARE_CODE
#undef QUORVANET_DECLARE_ARRAY

    // Empties the record as Clear does (it also runs when a record is made).
    virtual void Class_Initialize() = 0;
    // Empties every attribute, value and first-read value, the plain
    // properties and the title-page fields; keeps TrueMass, TrueScal and
    // aLitePos. Afterwards every IsModify reads false.
    virtual void Clear() = 0;

    // Text functions for multi-line texts (blank = character 32 only):
    // the trimmed non-empty lines joined by CR-LF.
    virtual QString CorrectionAttribute(const QString& sLine1, const QString& sLine2,
                                        const QString& sLine3) const = 0;
    // A copy with every CR-LF made a blank, then OneSpace.
    virtual QString SingleLine(const QString& sMultiLine) const = 0;
    // In place: runs of blanks become one, blanks beside CR-LF go, trimmed.
    virtual void OneSpace(QString& str) const = 0;

    // Access by property name, as automation callers name the members (the
    // name compared without regard to case). Readable: every text member
    // above, the first-read values, lines, one-line forms, CrLf readers and
    // key constants; an unknown name reads empty. Writable: the members with
    // a write, through that write's own rules; false for an unknown or
    // read-only name, and nothing changes.
    virtual bool HasProperty(const QString& name) const = 0;
    virtual QString Property(const QString& name) const = 0;
    [[nodiscard]] virtual bool SetProperty(const QString& name, const QString& value) = 0;
};
