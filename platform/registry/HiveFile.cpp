/*
 * Holds one hive as a flat list of keys in file order, with a hash from case-folded path to list
 * position for fast lookup. Loading runs from bytes through DecodeKeepingBytes to Parse, and
 * saving from Serialize through EncodeKeepingBytes back to bytes, so that bytes which are not
 * UTF-8 survive the round trip. List and index must change together: Create extends both, Remove
 * rebuilds the index, and Parse empties both before it fills them. There is no locking here;
 * callers that share a hive must see to that.
 */
#include "platform/registry/HiveFile.h"

#include "platform/fs/SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace registry {
namespace {

// The space at the end belongs to the mark; the version number follows it directly.
const QLatin1String kMagic("MAVO-HIVE ");

// The characters that a quoted text writes as a backslash and a letter.
struct Escape {
    char16_t plain;
    char16_t letter;
};
constexpr Escape kEscapes[] = {{u'\\', u'\\'}, {u'"', u'"'}, {u'\n', u'n'}, {u'\r', u'r'}, {u'\t', u't'}};

// The pointer to member picks the column to search, so one table serves both directions: Quote
// looks up by plain, Unquote by letter.
const Escape* FindEscape(char16_t Escape::*side, char16_t c)
{
    for (const Escape& e : kEscapes) {
        if (e.*side == c)
            return &e;
    }
    return nullptr;
}

// Line breaks must never leave here unescaped, since Parse splits the file into lines before it
// looks at any quotes.
QString Quote(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(QLatin1Char('"'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Half a surrogate pair has no UTF-8 form: it is written as its code
        // and read back as itself. The halves that stand for bytes that were
        // not UTF-8 (U+DC80 to U+DCFF) stay, to go back as those bytes.
        const bool lone = (c.isHighSurrogate() && (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()))
                          || (c.isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate())
                              && (c.unicode() < 0xDC80 || c.unicode() > 0xDCFF));
        // The table is asked first, so a tab becomes \t and not \x0009.
        if (const Escape* escape = FindEscape(&Escape::plain, c.unicode())) {
            out.append(QLatin1Char('\\'));
            out.append(QChar(escape->letter));
        } else if (lone || c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Padded to four digits because Unquote reads exactly four: U+0001 becomes \x0001, and
            // a digit that follows in the text is not taken for part of the code.
            out.append(QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
        } else {
            out.append(c);
        }
    }
    out.append(QLatin1Char('"'));
    return out;
}

// Reads a quoted text starting at line[pos] (the opening quote); pos ends
// after the closing quote. False on a malformed text.
bool Unquote(QStringView line, qsizetype& pos, QString& text)
{
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return false;
    ++pos;
    text.clear();
    while (pos < line.size()) {
        const QChar c = line[pos++];
        // Only an unescaped quote gets here; an escaped one is consumed together with its
        // backslash further down.
        if (c == QLatin1Char('"'))
            return true;
        if (c != QLatin1Char('\\')) {
            text.append(c);
            continue;
        }
        if (pos >= line.size())
            return false;
        const QChar e = line[pos++];
        if (e == QLatin1Char('x')) {
            bool ok = false;
            const ushort code = line.mid(pos, 4).toUShort(&ok, 16);
            // mid() gives fewer than four characters near the end of the line, and those might
            // still read as a number, so the length is checked as well.
            if (!ok || pos + 4 > line.size())
                return false;
            text.append(QChar(code));
            pos += 4;
            continue;
        }
        const Escape* escape = FindEscape(&Escape::letter, e.unicode());
        if (!escape)
            return false;
        text.append(QChar(escape->plain));
    }
    // The line ended before the closing quote.
    return false;
}

// A type without a word of its own keeps its number in the word, such as "type7", which TypeOfWord
// turns back into 7. Such values are stored as raw bytes.
QString TypeWord(quint32 type)
{
    switch (type) {
    case REG_SZ: return QStringLiteral("sz");
    case REG_EXPAND_SZ: return QStringLiteral("expand_sz");
    case REG_DWORD: return QStringLiteral("dword");
    case REG_BINARY: return QStringLiteral("binary");
    default: return QStringLiteral("type%1").arg(type);
    }
}

bool TypeOfWord(QStringView word, quint32& type)
{
    if (word == QLatin1String("sz")) type = REG_SZ;
    else if (word == QLatin1String("expand_sz")) type = REG_EXPAND_SZ;
    else if (word == QLatin1String("dword")) type = REG_DWORD;
    else if (word == QLatin1String("binary")) type = REG_BINARY;
    else if (word.startsWith(QLatin1String("type"))) {
        bool ok = false;
        type = word.mid(4).toUInt(&ok);
        return ok;
    } else
        return false;
    return true;
}

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Bytes that are not UTF-8 (a value written by another editor) are held as
// the lone surrogates U+DC80 to U+DCFF and written back as the same bytes,
// so that storing one value never changes another.
constexpr char16_t kKeptByte = 0xDC00;

// The look at the character before keeps real pairs whole: U+1F480 is stored as D83D DC80, and its
// second half must not be taken for a kept byte 80.
bool IsKeptByte(const QString& text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    return c >= kKeptByte + 0x80 && c <= kKeptByte + 0xFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

QString DecodeKeepingBytes(const QByteArray& bytes)
{
    // Text that is valid as a whole takes the quick way; the byte-by-byte loop is for the rest.
    if (QByteArrayView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const uchar lead = uchar(bytes[i]);
        // The length that the lead byte promises; 0 marks a byte that can only continue a
        // sequence. The guess is rough, and the validity check below decides.
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        const QByteArray sequence = bytes.mid(i, qMax(length, 1));
        // For the bytes 41 E9 42, E9 promises three bytes but two are left, so it alone becomes
        // U+DCE9 and reading goes on at 42. Stepping one byte after a failure keeps the valid
        // characters behind it.
        if (length > 0 && sequence.size() == length && QByteArrayView(sequence).isValidUtf8()) {
            text += QString::fromUtf8(sequence);
            i += length;
        } else {
            text += QChar(char16_t(kKeptByte + lead));
            ++i;
        }
    }
    return text;
}

// The reverse of DecodeKeepingBytes: the stretches between kept bytes are encoded as UTF-8 in one
// go, and each kept byte is put back as it was, U+DCE9 as E9.
QByteArray EncodeKeepingBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype run = 0; // start of the characters not yet encoded
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsKeptByte(text, i))
            continue;
        bytes += QStringView(text).mid(run, i - run).toUtf8();
        bytes += char(text[i].unicode() - kKeptByte);
        run = i + 1;
    }
    // The stretch after the last kept byte, or the whole text when there is none.
    bytes += QStringView(text).mid(run).toUtf8();
    return bytes;
}

} // namespace

QString HiveFile::NormalizePath(const QString& path)
{
    // Most paths (every one of a file) are in the form already.
    if (!path.startsWith(QLatin1Char('\\')) && !path.endsWith(QLatin1Char('\\')) && !path.contains(QLatin1String("\\\\")))
        return path;
    // Dropping the empty parts removes backslashes at both ends and doubled ones: "\A\\B\" becomes
    // "A\B".
    QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

bool HiveFile::SamePath(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Both paths must be in normal form. A key is not below itself, and the backslash test keeps
// "SOFTWARE" from counting as below "SOFT". An empty ancestor is the root, above every path that
// is not empty.
bool HiveFile::IsBelow(const QString& path, const QString& ancestor)
{
    if (ancestor.isEmpty())
        return !path.isEmpty();
    return path.size() > ancestor.size() && path[ancestor.size()] == QLatin1Char('\\')
        && SamePath(path.left(ancestor.size()), ancestor);
}

// The pointer leads into the key list, so it holds only until a key is created or removed.
HiveKey* HiveFile::Find(const QString& path)
{
    // By an index: a large hive has hundreds of thousands of keys.
    const auto it = m_index.constFind(NormalizePath(path).toCaseFolded());
    return it == m_index.constEnd() ? nullptr : &m_keys[*it];
}

const HiveKey* HiveFile::Find(const QString& path) const
{
    // Without a copy of keys that other readers share.
    const auto it = m_index.constFind(NormalizePath(path).toCaseFolded());
    return it == m_index.constEnd() ? nullptr : &m_keys.at(*it);
}

// Needed whenever positions in the list shift; an index left as it was would lead to other keys or
// past the end.
void HiveFile::Reindex()
{
    m_index.clear();
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        m_index.insert(m_keys[i].path.toCaseFolded(), i);
}


// Returns the key that is there, whatever the case of its letters, or adds it. The reference holds
// only until the next key is created or removed, as the list may move.
HiveKey& HiveFile::Create(const QString& path)
{
    // A key that is there already has every key above it: a file lists the
    // keys above a key before it, so its parent is mostly found at once.
    const QString p = NormalizePath(path);
    QString folded = p.toCaseFolded();
    if (const auto it = m_index.constFind(folded); it != m_index.constEnd())
        return m_keys[*it];
    const int cut = p.lastIndexOf(QLatin1Char('\\'));
    // The parent goes first, so the list keeps every key after those above it: "A\B\C" in an empty
    // hive adds "A", "A\B" and "A\B\C". The recursion ends at a key that exists or at a top name.
    if (cut > 0)
        Create(p.left(cut));
    // The size before the append is the new key's position, so this must come after the parents
    // are added and before the key itself.
    m_index.insert(std::move(folded), m_keys.size());
    m_keys.append(HiveKey{p, {}});
    return m_keys.last();
}

// An empty path removes every key, since all of them lie below the root. A path that is not there
// removes nothing.
void HiveFile::Remove(const QString& path)
{
    const QString p = NormalizePath(path);
    m_keys.removeIf([&](const HiveKey& key) { return SamePath(key.path, p) || IsBelow(key.path, p); });
    Reindex();
}

// Goes through the whole list, as the index knows only full paths. For "A", the key "A\B" gives
// "B", while "A\B\C" leaves "B\C" and is passed over; its parent is listed on its own because
// Create made it. An absent key gives an empty list.
QStringList HiveFile::Children(const QString& path) const
{
    const QString p = NormalizePath(path);
    QStringList names;
    for (const HiveKey& key : m_keys) {
        if (!IsBelow(key.path, p))
            continue;
        const QString rest = p.isEmpty() ? key.path : key.path.mid(p.size() + 1);
        if (!rest.contains(QLatin1Char('\\')))
            names.append(rest);
    }
    return names;
}

QString HiveFile::Serialize() const
{
    QString out = kMagic + QString::number(kVersion) + QLatin1Char('\n');
    for (const HiveKey& key : m_keys) {
        out += QLatin1Char('[') + key.path + QLatin1String("]\n");
        for (const auto& [name, value] : key.values) {
            // The default value's @ stands without quotes, so a value that is really named "@" is
            // written in quotes and stays apart from it.
            out += name.isEmpty() ? QStringLiteral("@") : Quote(name);
            out += QLatin1Char('=') + TypeWord(value.type) + QLatin1Char(':');
            if (value.type == REG_SZ || value.type == REG_EXPAND_SZ)
                out += Quote(value.text);
            else if (value.type == REG_DWORD)
                out += QString::number(value.number);
            else
                out += QString::fromLatin1(value.bytes.toHex());
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// Replaces what the hive held. On any failure the hive ends up empty, never half filled.
bool HiveFile::Parse(const QString& text, QString* error)
{
    m_keys.clear();
    m_index.clear();
    // Line ends may be CR-LF (a file saved by an editor of another system).
    // Views of the text, not copies: a large hive has a million lines.
    QList<QStringView> lines;
    for (QStringView line : QStringView(text).tokenize(u'\n'))
        lines.append(line.endsWith(u'\r') ? line.chopped(1) : line);
    if (lines.isEmpty() || !lines.first().startsWith(kMagic)) {
        SetError(error, QStringLiteral("not a hive file"));
        return false;
    }
    bool versionOk = false;
    const int version = lines.first().mid(kMagic.size()).trimmed().toInt(&versionOk);
    // Older versions are let through; only a number above kVersion, or none at all, is refused.
    if (!versionOk || version > kVersion) {
        SetError(error, QStringLiteral("hive file of a newer version (%1)").arg(lines.first().toString()));
        return false;
    }
    HiveKey* current = nullptr;
    for (int n = 1; n < lines.size(); ++n) {
        const QStringView line = lines[n];
        if (line.isEmpty())
            continue;
        // Used for every malformed line. Lines are counted from 0 here, so one is added for the
        // number a person sees in an editor.
        const auto fail = [&] {
            SetError(error, QStringLiteral("malformed line %1").arg(n + 1));
            m_keys.clear();
            m_index.clear();
            return false;
        };
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                return fail();
            // Create may move the list, which would break the old pointer, but the pointer is
            // replaced in the same step and no other key is created before the next bracket line.
            current = &Create(line.mid(1, line.size() - 2).toString());
            continue;
        }
        // A value line before the first key has nowhere to go.
        if (!current)
            return fail();
        qsizetype pos = 0;
        QString name;
        if (line.startsWith(QLatin1Char('@')))
            pos = 1;
        else if (!Unquote(line, pos, name))
            return fail();
        if (pos >= line.size() || line[pos] != QLatin1Char('='))
            return fail();
        // Searched only from the equals sign on, so a colon within the value's name does no harm.
        const qsizetype colon = line.indexOf(u':', pos);
        Value value;
        if (colon < 0 || !TypeOfWord(line.mid(pos + 1, colon - pos - 1), value.type))
            return fail();
        pos = colon + 1;
        if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) {
            if (!Unquote(line, pos, value.text))
                return fail();
        } else if (value.type == REG_DWORD) {
            bool ok = false;
            // Refuses text that is no number and also one too large for 32 bits.
            value.number = line.mid(pos).toUInt(&ok);
            if (!ok)
                return fail();
        } else {
            value.bytes = QByteArray::fromHex(line.mid(pos).toLatin1());
        }
        current->values.append({name, value});
    }
    return true;
}

// A file that cannot be read leaves the hive as it was, because FromBytes is then not reached; a
// malformed one leaves it empty.
bool HiveFile::Load(const QString& path, QString* error)
{
    std::optional<QByteArray> bytes;
    return ReadFileBytes(path, bytes, error) && FromBytes(bytes, error);
}

bool HiveFile::Save(const QString& path, QString* error) const
{
    return SaveFileBytes(path, ToBytes(), error);
}

// Absent and failed both leave bytes without a value, so only the result tells them apart. A file
// of zero length counts as present, and Parse then refuses it for want of its first line.
bool HiveFile::ReadFileBytes(const QString& path, std::optional<QByteArray>& bytes, QString* error)
{
    bytes.reset();
    // A hive that is not there yet is an empty one; a link to nothing too.
    if (!QFileInfo::exists(path))
        return true;
    QByteArray read;
    QString reason;
    if (!fs::ReadFileBytes(path, &read, &reason)) {
        SetError(error, reason);
        return false;
    }
    bytes = std::move(read);
    return true;
}

bool HiveFile::SaveFileBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    // Collected in a local text because the caller's error may be null; on success the caller's
    // text is not touched.
    QString reason;
    if (!fs::WriteFileBytes(path, bytes, &reason)) {
        SetError(error, reason);
        return false;
    }
    return true;
}

bool HiveFile::FromBytes(const std::optional<QByteArray>& bytes, QString* error)
{
    if (!bytes) {
        // Both must go, or the index would point at keys that no longer exist.
        m_keys.clear();
        m_index.clear();
        return true;
    }
    return Parse(DecodeKeepingBytes(*bytes), error);
}

QByteArray HiveFile::ToBytes() const
{
    return EncodeKeepingBytes(Serialize());
}

} // namespace registry
