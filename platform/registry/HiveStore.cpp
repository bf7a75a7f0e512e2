#include "platform/registry/HiveStore.h"

#include "platform/fs/FileLock.h"
#include "platform/registry/Registry.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstring>

#include <map>
#include <optional>
#include <memory>

#include <sys/stat.h>

namespace registry {
namespace {

// What tells one version of a file from another without reading it.
struct Stamp {
    qint64 size = -1; // -1: no file
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const QString& path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {qint64(st.st_size), quint64(st.st_ino), qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

qint64 NowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1'000'000;
}

// A file read less than a tick of the file system's clock after its last
// change may change again within that tick and keep its size: its parse is
// not trusted, it is read again. A file system that stamps to the second or
// coarser (2 s on some) gives stamps of whole seconds; the others stamp with
// the kernel's clock, whose tick is 10 ms at most.
constexpr qint64 kSecond = 1'000'000'000;
constexpr qint64 kUnsureCoarseNs = 3 * kSecond;
constexpr qint64 kUnsureFineNs = 100'000'000;

qint64 UnsureNs(const Stamp& stamp)
{
    return stamp.modifiedNs % kSecond == 0 ? kUnsureCoarseNs : kUnsureFineNs;
}

struct Parsed {
    Stamp stamp;
    qint64 readAtNs = 0;
    bool ok = false;
    QString error;
    HiveFile hive;
    std::optional<QByteArray> bytes; // what was parsed; none for an absent file
};

// A hive held by the running batch: its lock file stays taken until the
// batch writes it.
struct Held {
    std::unique_ptr<fs::FileLock> lock;
    HiveFile hive;
    bool changed = false;
    std::optional<QByteArray> bytes; // as read under the lock
};

QMutex g_mutex;
QHash<QString, Parsed> g_parsed;
std::map<QString, Held> g_held;
int g_batches = 0;
QList<HiveWritten> g_lastWrites;
int g_parses = 0;
int g_reads = 0;

constexpr int kLockWaitMs = 10000;

// The hive's lock between processes (the program and the registration
// tool), held while a change reads, changes and writes the hive.
std::unique_ptr<fs::FileLock> LockHive(const QString& path, QString* reason)
{
    fs::FileLock::Outcome outcome = fs::FileLock::Outcome::Taken;
    errno = 0;
    auto lock = fs::FileLock::Take(path + QLatin1String(".lock"), kLockWaitMs, &outcome);
    if (lock)
        return lock;
    // A lock file that cannot be made (a folder of that name left behind,
    // no rights, a full disk) is no other program's: it says its own reason.
    const int error = errno;
    *reason = outcome == fs::FileLock::Outcome::HeldElsewhere
                  ? QStringLiteral("%1 is locked by another program").arg(path)
                  : QStringLiteral("%1.lock cannot be made: %2")
                        .arg(path, error ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("refused"));
    return nullptr;
}

// The calling thread's ReadAsOne scopes, and the hives looked at in them.
thread_local int t_readsAsOne = 0;
thread_local QSet<QString> t_lookedAt;

// The parse of the file as it is now; g_mutex is held. A file whose stamp
// changed, or that is too new to trust its stamp, is read again, but parsed
// again only when its bytes differ from those parsed last (a library
// unregistered and registered again leaves the hive as it was).
const Parsed& CurrentOnDisk(const QString& path)
{
    const Stamp stamp = StampOf(path);
    const auto it = g_parsed.find(path);
    if (it != g_parsed.end() && it->stamp == stamp
        && (stamp.size < 0 || it->readAtNs - stamp.modifiedNs > UnsureNs(stamp)))
        return *it;
    ++g_reads;
    Parsed parsed;
    parsed.stamp = stamp;
    parsed.readAtNs = NowNs();
    parsed.ok = HiveFile::ReadFileBytes(path, parsed.bytes, &parsed.error);
    if (parsed.ok && it != g_parsed.end() && it->ok && it->bytes == parsed.bytes) {
        it->stamp = parsed.stamp;
        it->readAtNs = parsed.readAtNs;
        return *it;
    }
    if (parsed.ok)
        parsed.ok = parsed.hive.FromBytes(parsed.bytes, &parsed.error);
    ++g_parses;
    return *g_parsed.insert(path, std::move(parsed));
}

// That parse, or inside a ReadAsOne the one its file gave when first looked
// at. Changes never take it: they read, change and write the file as it is.
const Parsed& Current(const QString& path)
{
    if (t_readsAsOne == 0)
        return CurrentOnDisk(path);
    if (t_lookedAt.contains(path)) {
        if (const auto it = g_parsed.constFind(path); it != g_parsed.cend())
            return *it;
    }
    const Parsed& parsed = CurrentOnDisk(path);
    t_lookedAt.insert(path);
    return parsed;
}

bool Write(const QString& path, const HiveFile& hive, QString* error)
{
    QByteArray bytes = hive.ToBytes();
    if (!HiveFile::SaveFileBytes(path, bytes, error))
        return false;
    Parsed parsed;
    parsed.stamp = StampOf(path);
    parsed.readAtNs = NowNs();
    parsed.ok = true;
    parsed.hive = hive;
    parsed.bytes = std::move(bytes);
    g_parsed.insert(path, std::move(parsed));
    return true;
}

} // namespace

QList<HiveWritten> LastBatchWrites()
{
    QMutexLocker locker(&g_mutex);
    return g_lastWrites;
}

int HiveParseCount()
{
    QMutexLocker locker(&g_mutex);
    return g_parses;
}

int HiveFileReadCount()
{
    QMutexLocker locker(&g_mutex);
    return g_reads;
}

bool ReadHive(const QString& path, HiveFile& hive, QString* error)
{
    QMutexLocker locker(&g_mutex);
    if (const auto held = g_held.find(path); held != g_held.end()) {
        hive = held->second.hive;
        return true;
    }
    const Parsed& parsed = Current(path);
    if (!parsed.ok && error)
        *error = parsed.error;
    hive = parsed.hive;
    return parsed.ok;
}

bool ChangeHive(const QString& path, const std::function<bool(HiveFile&)>& change, QString* error)
{
    // The reason of a hive that cannot be locked or read.
    const auto refused = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QString lockFailure;
    const auto locked = [&] { return refused(lockFailure); };
    QMutexLocker locker(&g_mutex);
    // A change that finds the hive holding it already (a library registered
    // again from where it is, a value set as it stands) neither takes the
    // lock nor writes.
    if (!g_held.contains(path)) {
        if (const Parsed& parsed = CurrentOnDisk(path); parsed.ok) {
            HiveFile unchanged = parsed.hive;
            if (!change(unchanged))
                return true;
        }
    }
    if (g_batches > 0) {
        auto held = g_held.find(path);
        if (held == g_held.end()) {
            std::unique_ptr<fs::FileLock> lock = LockHive(path, &lockFailure);
            if (!lock)
                return locked();
            const Parsed& parsed = CurrentOnDisk(path);
            if (!parsed.ok)
                return refused(parsed.error);
            held = g_held.emplace(path, Held{std::move(lock), parsed.hive, false, parsed.bytes}).first;
        }
        if (change(held->second.hive))
            held->second.changed = true;
        return true;
    }
    // Read, change and write back under the lock file, so that two processes
    // (the program and the registration tool) do not lose a change.
    const std::unique_ptr<fs::FileLock> lock = LockHive(path, &lockFailure);
    if (!lock)
        return locked();
    const Parsed& parsed = CurrentOnDisk(path);
    if (!parsed.ok)
        return refused(parsed.error);
    HiveFile hive = parsed.hive;
    if (!change(hive))
        return true;
    return Write(path, hive, error);
}

ReadAsOne::ReadAsOne() { ++t_readsAsOne; }

ReadAsOne::~ReadAsOne()
{
    if (--t_readsAsOne == 0)
        t_lookedAt.clear();
}

WriteBatch::WriteBatch()
{
    QMutexLocker locker(&g_mutex);
    ++g_batches;
}

WriteBatch::~WriteBatch()
{
    if (!m_ended)
        static_cast<void>(End());
}

bool WriteBatch::End(QString* error)
{
    if (m_ended)
        return m_written;
    m_ended = true;
    QMutexLocker locker(&g_mutex);
    if (--g_batches > 0)
        return m_written = true; // the outer batch writes
    g_lastWrites.clear();
    for (auto& [path, held] : g_held) {
        if (!held.changed)
            continue;
        if (Write(path, held.hive, error))
            g_lastWrites.append({path, held.bytes, *g_parsed.constFind(path)->bytes});
        else
            m_written = false;
    }
    g_held.clear(); // gives the lock files back
    return m_written;
}

} // namespace registry
