#include "mavo/common/modCommon.h"

#include "mavo/common/modSettings.h"
#include "platform/basic/Basic.h"
#include "platform/basic/Text.h"
#include "platform/fs/Files.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool IsSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
#else
    return c == QLatin1Char('/');
#endif
}

// 0-based index of the last separator at or before `from`, -1 when none.
qsizetype LastSeparator(const QString& path, qsizetype from)
{
    for (qsizetype i = from; i >= 0; --i) {
        if (IsSeparator(path.at(i)))
            return i;
    }
    return -1;
}

void CollapseBlanks(QString& text)
{
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
}

} // namespace

QString SpacesNormalize(QString& text)
{
    CollapseBlanks(text);
    text.replace(kCrLf + QLatin1Char(' '), kCrLf);
    text.replace(QLatin1Char(' ') + kCrLf, kCrLf);
    text = basic::Trim(text);
    return text;
}

QString TextToSingleLine(const QString& text)
{
    QString copy = text;
    copy.replace(kCrLf, QLatin1String(" "));
    return SpacesNormalize(copy);
}

QString DoubleSpacesRemove(const QString& text)
{
    QString result = text;
    CollapseBlanks(result);
    return result;
}

QString TextToOneLine(const QString& text)
{
    // Once every break is a blank there is no blank beside a break left to
    // tidy, so the single-line clean-up is exactly: breaks to blanks, runs of
    // blanks collapsed, trimmed.
    return TextToSingleLine(text);
}

void TextJoinLines(QString& text)
{
    text.replace(kCrLf, QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    CollapseBlanks(text);
    text = basic::Trim(text);
    text.replace(QLatin1String("- "), QLatin1String("-"));
    text.replace(QLatin1String(" -"), QLatin1String("-"));
}

QString LineBreaksTidy(const QString& text, const QString& replacement)
{
    QString result = text;
    // Only the first kind of blank beside a break that the text holds is handled.
    const QString blankBefore = QLatin1Char(' ') + kCrLf;
    const QString blankAfter = kCrLf + QLatin1Char(' ');
    if (result.contains(blankBefore))
        result.replace(blankBefore, replacement);
    else if (result.contains(blankAfter))
        result.replace(blankAfter, replacement);
    const QString twoBreaks = kCrLf + kCrLf;
    while (result.contains(twoBreaks))
        result.replace(twoBreaks, kCrLf);
    if (result.startsWith(kCrLf))
        result.remove(0, 2);
    if (result.endsWith(kCrLf))
        result.chop(2);
    return result;
}

QString PrefixWithDash(const QString& text, const QString& suffix)
{
    if (text.isEmpty())
        return QString();
    // These three stand for the base execution, which has no number.
    if (!suffix.isEmpty() && suffix != QLatin1String("000") && suffix != QLatin1String("00")
        && suffix != QLatin1String("00.00"))
        return text + QLatin1Char('-') + suffix;
    return text;
}

QString ObozSplit(const QString& sObozIsp, QString& sBase, QString& sIsp, QString& sDocCode)
{
    sBase.clear();
    sIsp.clear();
    sDocCode.clear();
    if (sObozIsp.isEmpty())
        return QString();

    const int b = basic::InStr(sObozIsp, QStringLiteral(" "));
    static const QStringList withCode = {QStringLiteral("*#[-—]##.## *"), QStringLiteral("*#[-—]### *"),
                                         QStringLiteral("*#[-—]## *")};
    static const QStringList atEnd = {QStringLiteral("*#[-—]##.##"), QStringLiteral("*#[-—]###"),
                                      QStringLiteral("*#[-—]##")};
    bool hasIsp = false;
    for (const QStringList* patterns : {&withCode, &atEnd}) {
        for (const QString& pattern : *patterns)
            hasIsp = hasIsp || basic::Like(sObozIsp, pattern);
    }

    if (hasIsp) {
        // The mark must stand before the first blank; a blank in the first
        // place leaves nothing to search.
        int m = 0;
        const int searchEnd = b == 0 ? -1 : b - 1;
        if (searchEnd != 0) {
            m = basic::InStrRev(sObozIsp, QStringLiteral("-"), searchEnd);
            if (m == 0)
                m = basic::InStrRev(sObozIsp, QStringLiteral("—"), searchEnd);
        }
        if (m == 0) {
            if (b > 0) {
                sBase = basic::Left(sObozIsp, b - 1);
                sDocCode = basic::Trim(basic::Mid(sObozIsp, b));
            }
            return sObozIsp;
        }
        sBase = basic::Left(sObozIsp, m - 1);
        if (b == 0) {
            sIsp = basic::Mid(sObozIsp, m + 1);
            return sBase;
        }
        sDocCode = basic::Trim(basic::Mid(sObozIsp, b));
        sIsp = basic::Trim(basic::Mid(sObozIsp, m + 1, b - m - 1));
        return sBase + QLatin1Char(' ') + sDocCode;
    }

    if (b > 0) {
        sBase = basic::Left(sObozIsp, b - 1);
        sDocCode = basic::Trim(basic::Mid(sObozIsp, b));
        if (sDocCode.contains(QStringLiteral("-УД")))
            sDocCode = QStringLiteral("УД");
    } else {
        sBase = sObozIsp;
    }
    return sObozIsp;
}

QString PathCombine(const QString& folder, const QString& name)
{
    QString dir = folder;
    while (!dir.isEmpty() && IsSeparator(dir.back()))
        dir.chop(1);
    if (dir.isEmpty())
        return QString();
    QString file = name;
    while (!file.isEmpty() && IsSeparator(file.front()))
        file.remove(0, 1);
    if (file.isEmpty())
        return QString();
    return dir + QDir::separator() + file;
}

QString ParentFolderGet(const QString& path)
{
    const QString trimmed = basic::Trim(path);
    if (trimmed.isEmpty())
        return QString();
    qsizetype last = LastSeparator(trimmed, trimmed.size() - 1);
    if (last < 0)
        return trimmed;
    if (last == trimmed.size() - 1) {
        last = LastSeparator(trimmed, last - 1);
        if (last < 0)
            return trimmed;
    }
    return basic::Trim(trimmed.left(last));
}

QString FileNameFromPath(const QString& path)
{
    const qsizetype last = LastSeparator(path, path.size() - 1);
    return last < 0 ? path : path.mid(last + 1);
}

QString ProjectNameFromWorkbook(IWorkbookHost* host, QString& sPath)
{
    // Every step may fail; a failing step leaves its values as they were.
    try {
        if (host && host->HasActiveWorkbook())
            sPath = host->ActiveWorkbookPath();
    } catch (...) {
    }

    int pos = 0;
    for (const QString& word : {QStringLiteral("Чертежи"), QStringLiteral("Схемы"), QStringLiteral("Тексты")}) {
        pos = basic::InStr(1, sPath, word, basic::CompareMethod::Text);
        if (pos > 0)
            break;
    }
    if (pos == 0)
        return QStringLiteral("Проект");

    // Cut before the separator that precedes the word; when the word begins
    // the path there is nothing to cut and the path stays whole.
    if (pos >= 2)
        sPath = basic::Left(sPath, pos - 2);
    if (sPath.isEmpty())
        return QString();
    // A folder or a file, hidden ones not.
    const QFileInfo folder(sPath);
    if (!folder.exists() || fs::IsHiddenName(sPath))
        return QString();
    return folder.fileName();
}

bool IsPictureFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // A normal file only: folders and hidden files do not answer.
    if (!fs::NormalFileExists(path))
        return false;
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // A plain search of the text, as written (the comma after "*.dib" too).
    static const QString kPictures = QStringLiteral(
        "*.emf;*.wmf;*.jpg;*.jpeg;*.jfif;*.jpe;*.png;*.bmp;*.dib,*.rle;*.bmz;*.gif;*.gfa;*.emz;*.wmz;"
        "*.pcz;*.tif;*.tiff;*.cgm;*.epc;*.pct;*.pict;*.wpg");
    return kPictures.contains(name.mid(dot));
}

QString ApprovedTextGet(const QString& text)
{
    const QString trimmed = basic::Trim(text);
    if (trimmed.isEmpty())
        return QString();
    static const QString kWord = QStringLiteral("Утвержден");
    const qsizetype pos = trimmed.indexOf(kWord);
    if (pos < 0)
        return QString();
    QString rest = trimmed.mid(pos + kWord.size());
    rest.remove(kCrLf);
    rest = basic::Trim(rest);
    rest.remove(QLatin1Char('\n'));
    return basic::Trim(rest);
}

bool GostTextSplit(const QString& text, QString& s1, QString& s2, QString& s3)
{
    s1.clear();
    s2.clear();
    s3.clear();
    const QString trimmed = basic::Trim(text);
    if (trimmed.isEmpty())
        return false;
    // At most three parts: the third keeps any further line breaks.
    const QStringList parts = basic::Split(trimmed, kCrLf, 3);
    static const QString kGost = QStringLiteral("ГОСТ");
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[1].contains(kGost) || !parts[2].contains(kGost))
        return false;
    s1 = basic::Trim(parts[0]);
    s2 = basic::Trim(parts[1]);
    s3 = basic::Trim(parts[2]);
    return true;
}

void BufferPack(QString& buffer, const QString& s0, const QString& s1, const QString& s2,
                const QString& s3, const QString& s4, const QString& s5, const QString& s6,
                const QString& s7, const QString& s8, const QString& s9)
{
    const qsizetype blanks = std::min<qsizetype>(512, buffer.size());
    for (qsizetype i = 0; i < blanks; ++i)
        buffer[i] = QLatin1Char(' ');
    qsizetype pos = 0;
    for (const QString* text : {&s0, &s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9}) {
        if (text->isEmpty())
            break;
        for (qsizetype i = 0; i < text->size() && pos < buffer.size(); ++i, ++pos)
            buffer[pos] = text->at(i);
        if (pos >= buffer.size())
            break;
    }
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return fs::AnyFileExists(path);
}

bool NormalFileExists(const QString& path)
{
    return !path.isEmpty() && fs::NormalFileExists(path);
}

void ObozNaimSplit(QString& sOboz, QString& sNaim, const QString& sFileName, const QString& sPartNumber,
                   const QString& sDescription)
{
    if (gsObozNaimFrom == QLatin1String("0")) {
        QString name = sFileName.mid(sFileName.lastIndexOf(QDir::separator()) + 1);
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name = name.left(dot);
        const int blank = basic::InStr(name, QStringLiteral(" "));
        if (blank >= 2) {
            sOboz = basic::Left(name, blank - 1);
            sNaim = basic::Trim(basic::Mid(name, blank));
        } else {
            sOboz = basic::Trim(name);
            sNaim.clear();
        }
    } else if (gsObozNaimFrom == QLatin1String("1")) {
        const int blank = basic::InStr(sPartNumber, QStringLiteral(" "));
        if (blank > 0) {
            sOboz = basic::Left(sPartNumber, blank - 1);
            sNaim = basic::Trim(basic::Mid(sPartNumber, blank));
        } else {
            sOboz = sPartNumber;
            sNaim.clear();
        }
    } else if (gsObozNaimFrom == QLatin1String("2")) {
        sOboz = sPartNumber;
        sNaim = sDescription;
    }
}
