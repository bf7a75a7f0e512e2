#include "platform/desktop/Fonts.h"

#include "platform/desktop/DesktopFake.h"
#include "platform/fs/Files.h"
#include "platform/fs/SafeFile.h"
#include "platform/registry/PlatformRoot.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QProcess>
#include <QMap>
#include <QTimer>

#include <utility>

#include <cstring>

namespace desktop {
namespace {

FontLoader g_loader;

// The folders whose font cache is to be renewed once the event loop runs.
QStringList g_cachesToRenew;

// Renews the font cache of a folder (fc-cache, where present, not waited
// for). The fonts installed in one go share one run: two fc-cache runs on
// one folder at once can fail to write its cache.
void RenewFontCache(const QString& folder)
{
    const auto renew = [](const QString& f) {
        const QString cache = QStandardPaths::findExecutable(QStringLiteral("fc-cache"));
        if (!cache.isEmpty())
            QProcess::startDetached(cache, {f});
    };
    if (!QCoreApplication::instance()) {
        renew(folder);
        return;
    }
    if (g_cachesToRenew.contains(folder))
        return;
    if (g_cachesToRenew.isEmpty()) {
        QTimer::singleShot(0, QCoreApplication::instance(), [renew] {
            const QStringList folders = std::exchange(g_cachesToRenew, {});
            for (const QString& f : folders)
                renew(f);
        });
    }
    g_cachesToRenew.append(folder);
}
FontLister g_lister;
QStringList g_added;
QMap<int, std::function<void()>> g_listeners;
int g_nextListener = 1;

// Whether two regular files hold the same bytes, compared a piece at a
// time as they are read: a name that is no regular file (a pipe) is never
// waited on and never the same.
bool SameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!fs::OpenForReading(first) || !fs::OpenForReading(second) || first.size() != second.size())
        return false;
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray one(kPiece, Qt::Uninitialized);
    QByteArray other(kPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 read = first.read(one.data(), kPiece);
        if (read < 0 || second.read(other.data(), kPiece) != read)
            return false;
        if (read == 0)
            return true;
        if (std::memcmp(one.constData(), other.constData(), size_t(read)) != 0)
            return false;
    }
}

} // namespace

QString FontsFolder()
{
    return QDir::toNativeSeparators(registry::PlatformRoot() + QLatin1String("/Fonts"));
}

QStringList RegisteredFontFiles()
{
    QStringList files;
    const QString folder = FontsFolder();
    for (const QString& name : registry::ValueNames(registry::HKEY_LOCAL_MACHINE, kFontsKey)) {
        const QString data = registry::ReadText(registry::HKEY_LOCAL_MACHINE, kFontsKey, name);
        if (data.isEmpty())
            continue;
        // The key names the file as the platform does: without regard to case.
        const QString path = fs::FindNoCase(QFileInfo(data).isAbsolute() ? data : folder + QDir::separator() + data);
        if (!path.isEmpty() && QFileInfo(path).isFile() && !files.contains(path))
            files.append(path);
    }
    return files;
}

qint32 AddFontResource(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return 0;
    const qint32 added = g_loader ? g_loader(path) : 1;
    if (added > 0 && !g_added.contains(path))
        g_added.append(path);
    return added;
}

QString UserFontsFolder()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QLatin1String("/.local/share");
    return data + QLatin1String("/fonts");
}

bool PublishFontForUser(const QString& path)
{
    const QFileInfo source(path);
    if (!source.isFile())
        return false;
    const QString folder = UserFontsFolder();
    const QString target = folder + QLatin1Char('/') + source.fileName();
    // Read and written as regular files only: a pipe under the font's name
    // is neither waited on nor replaced.
    if (SameBytes(target, path))
        return true;
    if (!QDir().mkpath(folder) || !fs::CopyFile(path, target))
        return false;
    RenewFontCache(folder);
    return true;
}

QStringList AddedFontResources()
{
    return g_added;
}

int AddFontChangeListener(std::function<void()> listener)
{
    const int id = g_nextListener++;
    g_listeners.insert(id, std::move(listener));
    return id;
}

void RemoveFontChangeListener(int id)
{
    g_listeners.remove(id);
}

void BroadcastFontChange()
{
    const auto listeners = g_listeners; // a listener may remove itself
    for (const auto& listener : listeners)
        listener();
}

QStringList InstalledDisplayFonts()
{
    if (const DesktopFake* fake = DesktopFake::Current(); fake && fake->displayFonts)
        return *fake->displayFonts;
    if (g_lister)
        return g_lister();
    QStringList faces;
    for (const QString& name : registry::ValueNames(registry::HKEY_LOCAL_MACHINE, kFontsKey)) {
        QString face = name;
        face.remove(QStringLiteral(" (TrueType)"), Qt::CaseInsensitive);
        faces.append(face);
    }
    return faces;
}

void SetFontDatabaseHooks(FontLoader loader, FontLister lister)
{
    g_loader = std::move(loader);
    g_lister = std::move(lister);
}

} // namespace desktop
