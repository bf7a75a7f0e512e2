#include "mavo/specification/builder/DuplicateLookup.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

const QString kFolder = QStringLiteral("ДУБЛИКАТЫ");
const QString kPdf = QStringLiteral(".pdf");

// A text that would reach outside the one folder if it went into a path.
bool LeavesFolder(const QString& text)
{
    return text.contains(u'/') || text.contains(u'\\') || text.contains(QStringLiteral(".."));
}

// The file name is B, "(" any text ")" when bracketed, a blank, the name
// (any text when there is none), ".pdf"; compared without regard to case,
// as the desktop's own file names are.
bool NameMatches(const QString& file, const QString& B, bool bracketed, const std::optional<QString>& N)
{
    const QString head = bracketed ? B + u'(' : B + u' ';
    if (!file.startsWith(head, Qt::CaseInsensitive) || !file.endsWith(kPdf, Qt::CaseInsensitive))
        return false;
    if (file.size() < head.size() + kPdf.size())
        return false;
    const QString middle = file.mid(head.size(), file.size() - head.size() - kPdf.size());
    if (!bracketed)
        return !N || middle.compare(*N, Qt::CaseInsensitive) == 0;
    // The bracket part ends at some ")" that is followed by a blank and the name.
    for (qsizetype close = middle.indexOf(u')'); close >= 0; close = middle.indexOf(u')', close + 1)) {
        if (close + 1 >= middle.size() || middle.at(close + 1) != u' ')
            continue;
        if (!N || middle.mid(close + 2).compare(*N, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString DuplicateFolder(const QString& sDirPj)
{
    QString dir = sDirPj;
    while (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')))
        dir.chop(1);
    if (dir.isEmpty())
        return QString();
    return dir == QStringLiteral("/") ? dir + kFolder : dir + u'/' + kFolder;
}

QString DuplicateLookup(const QString& sDirPj, const QString& sPozi, const QString& sOboz, const QString& sNaim)
{
    const QString D = sOboz;
    if (D.isEmpty())
        return QString();
    const std::optional<QString> N = sPozi.isEmpty() ? std::nullopt : std::optional<QString>(sNaim);
    qsizetype k = D.lastIndexOf(u'-');
    if (k < 0)
        k = D.lastIndexOf(u'—');
    const QString B = k >= 0 ? D.left(k) : D;
    const QString folder = DuplicateFolder(sDirPj);
    if (folder.isEmpty() || LeavesFolder(B) || (N && LeavesFolder(*N)))
        return QString();
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (bool bracketed : {true, false}) {
        for (const QFileInfo& entry : entries) {
            // A link could lead out of the folder: only the folder's own files.
            if (entry.isSymLink() || !entry.isFile())
                continue;
            if (NameMatches(entry.fileName(), B, bracketed, N))
                return entry.filePath();
        }
    }
    return QString();
}
