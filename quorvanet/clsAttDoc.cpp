#include "quorvanet/clsAttDoc.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Text.h"

#include <QHash>
#include <functional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Blank means the character 32 alone throughout.
void OneSpaceInPlace(QString& str)
{
    while (str.contains(QStringLiteral("  ")))
        str.replace(QStringLiteral("  "), QStringLiteral(" "));
    str.replace(QStringLiteral("\r\n "), kCrLf);
    str.replace(QStringLiteral(" \r\n"), kCrLf);
    str = basic::Trim(str);
}

QString SingleLineOf(const QString& multiLine)
{
    QString s = multiLine;
    s.replace(kCrLf, QStringLiteral(" ")); // a lone CR or LF stays
    OneSpaceInPlace(s);
    return s;
}

// At most three parts: the third holds the whole rest, breaks included.
QStringList SplitAtMostThree(const QString& text, const QString& separator)
{
    return basic::Split(text, separator, 3);
}

// Splits `text` into the three lines. A text broken by LF alone gets CR-LF
// for its first two breaks; further lines join line 3 with single blanks.
void SplitThreeLines(QString& text, std::array<QString, 3>& lines)
{
    lines = {};
    if (text.isEmpty())
        return;
    QStringList parts;
    if (text.contains(kCrLf) || !text.contains(u'\n')) {
        parts = SplitAtMostThree(text, kCrLf);
    } else {
        parts = SplitAtMostThree(text, QStringLiteral("\n"));
        text = parts.join(kCrLf);
    }
    lines[0] = parts.value(0);
    OneSpaceInPlace(lines[0]);
    if (parts.size() > 1) {
        lines[1] = parts.at(1);
        OneSpaceInPlace(lines[1]);
    }
    if (parts.size() > 2)
        lines[2] = SingleLineOf(parts.at(2));
}

QString JoinThreeLines(const std::array<QString, 3>& lines)
{
    return lines[0] + kCrLf + lines[1] + kCrLf + lines[2];
}

// 1-based positions of the CRs of the first two CR-LFs: "", "3" or "3,7".
QString CrLfPositions(const QString& text)
{
    const int first = basic::InStr(text, kCrLf);
    if (first == 0)
        return QString();
    const int second = basic::InStr(first + 1, text, kCrLf);
    if (second == 0)
        return QString::number(first);
    return QStringLiteral("%1,%2").arg(first).arg(second);
}

} // namespace

com::IObject* clsAttDoc::Create()
{
    return new clsAttDoc();
}

clsAttDoc::clsAttDoc()
{
    Class_Initialize();
}

void clsAttDoc::Class_Initialize()
{
    Clear();
}

// ---- text fields and plain properties -------------------------------------

QString clsAttDoc::TextRead(Text t) const
{
    const QString& stored = m_texts[size_t(t)];
    // The density is handed on only when it is a number in the user's locale.
    if (t == Text::aPartDens && !basic::IsNumeric(stored))
        return QString();
    return stored;
}

#define QUORVANET_DEFINE_TEXT(n)                                                                               \
    QString clsAttDoc::n() const { return TextRead(Text::n); }                                               \
    void clsAttDoc::n(const QString& v) { m_texts[size_t(Text::n)] = v; }
QUORVANET_ATTDOC_TEXTS(QUORVANET_DEFINE_TEXT)
#undef QUORVANET_DEFINE_TEXT

// ---- triples ----------------------------------------------------------------

void clsAttDoc::TripleWrite(Triple t, const QString& v)
{
    QString stored = v;
    if (t == Triple::aProj) {
        // The project's distinguishing index ends at its first "_"; a leading
        // "_" is part of the text.
        const int p = basic::InStr(v, QStringLiteral("_"));
        if (p >= 2)
            stored = basic::Left(v, p - 1);
    }
    m_triples[size_t(t)].value = stored;
}

void clsAttDoc::TripleWriteFirst(Triple t, const QString& v)
{
    TripleWrite(t, v);
    TripleValue& triple = m_triples[size_t(t)];
    triple.first = triple.value;
}

bool clsAttDoc::TripleIsModify(Triple t) const
{
    const TripleValue& triple = m_triples[size_t(t)];
    if (t == Triple::aScal) {
        // "1 : 2" is the same scale as "1:2".
        QString value = triple.value, first = triple.first;
        return value.remove(u' ') != first.remove(u' ');
    }
    return triple.value != triple.first;
}

#define QUORVANET_DEFINE_TRIPLE(n)                                                                             \
    QString clsAttDoc::n() const { return m_triples[size_t(Triple::n)].value; }                              \
    void clsAttDoc::n(const QString& v) { TripleWrite(Triple::n, v); }                                       \
    QString clsAttDoc::n##First() const { return m_triples[size_t(Triple::n)].first; }                       \
    void clsAttDoc::n##First(const QString& v) { TripleWriteFirst(Triple::n, v); }                           \
    bool clsAttDoc::n##IsModify() const { return TripleIsModify(Triple::n); }
QUORVANET_ATTDOC_TRIPLES(QUORVANET_DEFINE_TRIPLE)
#undef QUORVANET_DEFINE_TRIPLE

// ---- multi-line attributes ----------------------------------------------------

QString clsAttDoc::MultiRead(Multi m) const
{
    const MultiValue& mv = m_multi[size_t(m)];
    // The document type never composes its lines; the others do when their
    // value is empty, so an emptied name reads as two CR-LF.
    if (m == Multi::Tdoc || !mv.value.isEmpty())
        return mv.value;
    return JoinThreeLines(mv.lines);
}

void clsAttDoc::MultiWrite(Multi m, const QString& v)
{
    MultiValue& mv = m_multi[size_t(m)];
    mv.value = v;
    SplitThreeLines(mv.value, mv.lines);
}

void clsAttDoc::MultiWriteFirst(Multi m, const QString& v)
{
    MultiWrite(m, v);
    m_multi[size_t(m)].first = v; // as passed, not as rewritten
}

QString clsAttDoc::MultiDB(Multi m) const
{
    const MultiValue& mv = m_multi[size_t(m)];
    QString s = basic::Trim(mv.lines[0]);
    s = basic::Trim(s + u' ' + mv.lines[1]);
    s = basic::Trim(s + u' ' + mv.lines[2]);
    return s;
}

bool clsAttDoc::MultiIsModify(Multi m) const
{
    return MultiDB(m) != SingleLineOf(m_multi[size_t(m)].first);
}

QString clsAttDoc::MultiCrLf(Multi m) const
{
    return CrLfPositions(m_multi[size_t(m)].value);
}

#define QUORVANET_DEFINE_LINE(n, i)                                                                            \
    QString clsAttDoc::a##n##i() const { return m_multi[size_t(Multi::n)].lines[i - 1]; }                    \
    void clsAttDoc::a##n##i(const QString& v) { m_multi[size_t(Multi::n)].lines[i - 1] = v; }
#define QUORVANET_DEFINE_MULTILINE(n)                                                                          \
    QString clsAttDoc::a##n() const { return MultiRead(Multi::n); }                                          \
    void clsAttDoc::a##n(const QString& v) { MultiWrite(Multi::n, v); }                                      \
    QString clsAttDoc::a##n##First() const { return m_multi[size_t(Multi::n)].first; }                       \
    void clsAttDoc::a##n##First(const QString& v) { MultiWriteFirst(Multi::n, v); }                          \
    bool clsAttDoc::a##n##IsModify() const { return MultiIsModify(Multi::n); }                               \
    QUORVANET_DEFINE_LINE(n, 1)                                                                               \
    QUORVANET_DEFINE_LINE(n, 2)                                                                               \
    QUORVANET_DEFINE_LINE(n, 3)                                                                               \
    QString clsAttDoc::a##n##DB() const { return MultiDB(Multi::n); }                                        \
    QString clsAttDoc::n##CrLf() const { return MultiCrLf(Multi::n); }
QUORVANET_ATTDOC_MULTILINES(QUORVANET_DEFINE_MULTILINE)
#undef QUORVANET_DEFINE_MULTILINE
#undef QUORVANET_DEFINE_LINE

// ---- array views ----------------------------------------------------------------

QStringList clsAttDoc::ArrayRead(Text first) const
{
    QStringList out;
    for (size_t i = 0; i < 6; ++i)
        out.append(m_texts[size_t(first) + i]);
    return out;
}

bool clsAttDoc::ArrayWrite(Text first, const QStringList& v)
{
    // Refused whole rather than copied in part.
    if (v.size() < 6)
        return false;
    for (size_t i = 0; i < 6; ++i)
        m_texts[size_t(first) + i] = v.at(qsizetype(i));
    return true;
}

#define QUORVANET_DEFINE_ARRAY(n)                                                                              \
    QStringList clsAttDoc::n() const { return ArrayRead(Text::n##0); }                                       \
    bool clsAttDoc::n(const QStringList& v) { return ArrayWrite(Text::n##0, v); }
QUORVANET_ATTDOC_ARRAYS(QUORVANET_DEFINE_ARRAY)
#undef QUORVANET_DEFINE_ARRAY

// ---- Clear ------------------------------------------------------------------------

void clsAttDoc::Clear()
{
    // The mass and scale the CAD side computed and the litera position carry
    // over from one document to the next.
    for (size_t i = 0; i < m_texts.size(); ++i) {
        const Text t = Text(i);
        if (t != Text::TrueMass && t != Text::TrueScal && t != Text::aLitePos)
            m_texts[i].clear();
    }
    for (size_t i = 0; i < m_triples.size(); ++i)
        TripleWriteFirst(Triple(i), QString());
    for (size_t i = 0; i < m_multi.size(); ++i)
        MultiWriteFirst(Multi(i), QString());
}

// ---- text functions ---------------------------------------------------------------

QString clsAttDoc::CorrectionAttribute(const QString& sLine1, const QString& sLine2, const QString& sLine3) const
{
    QStringList lines;
    for (const QString& line : {sLine1, sLine2, sLine3}) {
        const QString trimmed = basic::Trim(line);
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines.join(kCrLf);
}

QString clsAttDoc::SingleLine(const QString& sMultiLine) const
{
    return SingleLineOf(sMultiLine);
}

void clsAttDoc::OneSpace(QString& str) const
{
    OneSpaceInPlace(str);
}

// ---- access by property name ---------------------------------------------------------

namespace {

struct PropertyAccess {
    std::function<QString(const clsAttDoc&)> read;
    std::function<void(clsAttDoc&, const QString&)> write; // empty for read-only
};

const QHash<QString, PropertyAccess>& PropertyTable()
{
    static const QHash<QString, PropertyAccess> table = [] {
        QHash<QString, PropertyAccess> t;
        const auto add = [&t](const char* name, PropertyAccess access) {
            t.insert(QString::fromLatin1(name).toLower(), std::move(access));
        };
#define QUORVANET_READ_WRITE(n)                                                                                \
    add(#n, {[](const clsAttDoc& d) { return d.n(); }, [](clsAttDoc& d, const QString& v) { d.n(v); }});
#define QUORVANET_READ_ONLY(n) add(#n, {[](const clsAttDoc& d) { return d.n(); }, {}});
#define QUORVANET_TABLE_TRIPLE(n) QUORVANET_READ_WRITE(n) QUORVANET_READ_WRITE(n##First)
#define QUORVANET_TABLE_MULTILINE(n)                                                                           \
    QUORVANET_TABLE_TRIPLE(a##n)                                                                              \
    QUORVANET_READ_WRITE(a##n##1) QUORVANET_READ_WRITE(a##n##2) QUORVANET_READ_WRITE(a##n##3)                 \
    QUORVANET_READ_ONLY(a##n##DB) QUORVANET_READ_ONLY(n##CrLf)
#define QUORVANET_TABLE_CODE(c) QUORVANET_READ_ONLY(A_##c)
        QUORVANET_ATTDOC_TEXTS(QUORVANET_READ_WRITE)
        QUORVANET_ATTDOC_TRIPLES(QUORVANET_TABLE_TRIPLE)
        QUORVANET_ATTDOC_MULTILINES(QUORVANET_TABLE_MULTILINE)
        QUORVANET_ATTDOC_CODES(QUORVANET_TABLE_CODE)
#undef QUORVANET_READ_WRITE
#undef QUORVANET_READ_ONLY
#undef QUORVANET_TABLE_TRIPLE
#undef QUORVANET_TABLE_MULTILINE
#undef QUORVANET_TABLE_CODE
        return t;
    }();
    return table;
}

} // namespace

bool clsAttDoc::HasProperty(const QString& name) const
{
    return PropertyTable().contains(name.toLower());
}

QString clsAttDoc::Property(const QString& name) const
{
    const auto it = PropertyTable().constFind(name.toLower());
    return it == PropertyTable().constEnd() ? QString() : it->read(*this);
}

bool clsAttDoc::SetProperty(const QString& name, const QString& value)
{
    const auto it = PropertyTable().constFind(name.toLower());
    if (it == PropertyTable().constEnd() || !it->write)
        return false;
    it->write(*this, value);
    return true;
}
