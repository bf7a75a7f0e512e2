#include "mavo/cad/inventor/KespProjectPath.h"

#include "mavo/common/modCommon.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Stored paths come from Windows: either separator splits them.
const QRegularExpression kSeparators(QStringLiteral(R"([\\/])"));

QString Clean(const QString& path) { return QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))); }

} // namespace

QString ProjectPathCombine(const QString& DirProjects, const QString& sStoredPath, QString* sRefusal)
{
    if (sRefusal)
        sRefusal->clear();
    const QString stored = sStoredPath.trimmed();
    if (stored.isEmpty())
        return QString();
    const auto refuse = [&] {
        if (sRefusal)
            *sRefusal = QStringLiteral("Пропущен путь вне папки проектов: ") + stored;
        return QString();
    };
    // One leading separator is how the paths are written (the projects
    // folder cut off the front); a drive, a share or a step up is not.
    static const QRegularExpression drive(QStringLiteral(R"(^[A-Za-z]:)"));
    static const QRegularExpression share(QStringLiteral(R"(^[\\/]{2})"));
    if (drive.match(stored).hasMatch() || share.match(stored).hasMatch()
        || stored.split(kSeparators).contains(QStringLiteral("..")))
        return refuse();
    const QString root = Clean(DirProjects);
    const QString joined = PathCombine(DirProjects, stored);
    if (root.isEmpty() || joined.isEmpty())
        return refuse();
    const QString clean = Clean(joined);
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!clean.startsWith(prefix) || clean.size() == prefix.size())
        return refuse();
    return QDir::toNativeSeparators(clean);
}
