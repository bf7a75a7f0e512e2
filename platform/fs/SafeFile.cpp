#include "platform/fs/SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs {
namespace {

// What the disk's refusals are called in messages; 0 where nothing says why.
struct ReasonRow {
    int error;
    const char* text;
};
const ReasonRow kReasons[] = {
    {ENOSPC, "диск заполнен"},
    {EDQUOT, "исчерпана квота диска"},
    {EROFS, "диск доступен только для чтения"},
    {EACCES, "нет доступа"},
    {EPERM, "нет доступа"},
    {ENOENT, "файл не найден"},
    {ENOTDIR, "в пути есть имя, которое не является папкой"},
    {EISDIR, "это папка, а не файл"},
    {ELOOP, "ссылки в пути ведут по кругу"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {EIO, "ошибка ввода-вывода на диске"},
    {EFBIG, "файл слишком велик"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "открыто слишком много файлов"},
    {EBUSY, "файл занят"},
    {ETXTBSY, "файл занят"},
    {0, "причина неизвестна"},
};

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// What a name that is not a regular file stands for; empty for a regular one.
QString KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("это папка, а не файл");
    if (S_ISFIFO(mode))
        return QStringLiteral("это именованный канал, а не обычный файл");
    if (S_ISSOCK(mode))
        return QStringLiteral("это сокет, а не обычный файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("это устройство, а не обычный файл");
    return QStringLiteral("это не обычный файл");
}

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// The reason of a failure to create or rename a file in folder: the folder
// itself is named where it refuses.
QString FolderReason(int error, const QString& folder)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("папка %1 закрыта для записи").arg(QDir::toNativeSeparators(folder));
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("нет папки %1").arg(QDir::toNativeSeparators(folder));
    default:
        return SystemReason(error);
    }
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The temporaries of writers that were killed: this file's temporaries that
// nobody has written for a minute and whose lock nobody holds (a writer holds
// the lock on its temporary as long as it lives, so a slow writer's is never
// touched; the minute covers writers on other computers, whose locks a
// shared disk may not show).
void RemoveStaleOf(const QString& final)
{
    const QFileInfo info(final);
    const QString prefix = info.fileName() + QLatin1String(kTemporaryMark);
    const QDir folder = info.absoluteDir();
    // Listed whole and compared by name: the file's name may hold what a
    // name filter would read as a pattern ("[1]").
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : names) {
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        const QByteArray path = Native(folder.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        bool stale = false;
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
            && opened.st_mtime < QDateTime::currentSecsSinceEpoch() - 60)
            stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (stale && ::lstat(path.constData(), &named) == 0 && SameFile(opened, named))
            ::unlink(path.constData());
        ::close(fd);
    }
}

QString RandomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return suffix;
}

} // namespace

void RemoveStaleTemporaries(const QString& path) { RemoveStaleOf(path); }

QString SystemReason(int error)
{
    for (const ReasonRow& row : kReasons) {
        if (row.error == error)
            return QString::fromUtf8(row.text);
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

QString WriteFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("Файл %1 не может быть записан: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString ReadFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("Файл %1 не может быть прочитан: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString WriteTarget(const QString& path, QString* error)
{
    const auto refuse = [&](const QString& reason) {
        if (error)
            *error = WriteFailure(path, reason);
        return QString();
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("имя файла не задано"));
    const QByteArray name = Native(path);
    struct stat own {};
    if (::lstat(name.constData(), &own) != 0) {
        if (errno != ENOENT)
            return refuse(SystemReason(errno));
        // A new file: its folder must be there.
        const QString folder = FolderOf(path);
        struct stat dir {};
        if (::stat(Native(folder).constData(), &dir) != 0 || !S_ISDIR(dir.st_mode))
            return refuse(FolderReason(ENOENT, folder));
        return QFileInfo(path).absoluteFilePath();
    }
    QString final = QFileInfo(path).absoluteFilePath();
    struct stat status = own;
    if (S_ISLNK(own.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(name.constData(), resolved) == nullptr) {
            if (errno == ENOENT)
                return refuse(QStringLiteral("это ссылка на несуществующий файл %1")
                                  .arg(QDir::toNativeSeparators(QFile::symLinkTarget(path))));
            return refuse(SystemReason(errno));
        }
        final = QFile::decodeName(resolved);
        if (::stat(resolved, &status) != 0)
            return refuse(SystemReason(errno));
        const QString kind = KindOf(status.st_mode);
        if (!kind.isEmpty())
            return refuse(QStringLiteral("это ссылка на %1, а там %2")
                              .arg(QDir::toNativeSeparators(final), kind.mid(4)));
    } else {
        const QString kind = KindOf(status.st_mode);
        if (!kind.isEmpty())
            return refuse(kind);
    }
    if (::access(Native(final).constData(), W_OK) != 0)
        return refuse(errno == EROFS ? SystemReason(EROFS) : QStringLiteral("файл защищён от записи"));
    return final;
}

SaveFile::SaveFile(const QString& path) : m_path(path) {}

SaveFile::~SaveFile() { cancel(); }

bool SaveFile::Refuse(const QString& message)
{
    setErrorString(message);
    return false;
}

bool SaveFile::open(OpenMode mode)
{
    if (isOpen())
        return Refuse(WriteFailure(m_path, QStringLiteral("файл уже открыт")));
    if (!(mode & WriteOnly) || (mode & (ReadOnly | Append)))
        return Refuse(WriteFailure(m_path, QStringLiteral("файл открывается только для записи целиком")));
    QString error;
    m_final = WriteTarget(m_path, &error);
    if (m_final.isEmpty())
        return Refuse(error);
    RemoveStaleOf(m_final);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temporary = m_final + QLatin1String(kTemporaryMark) + RandomSuffix();
        const QByteArray name = Native(temporary);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Refuse(WriteFailure(m_path, FolderReason(errno, FolderOf(m_final))));
        }
        // The lock tells the other writers of this file that the temporary
        // is alive; one that another writer's clean-up took meanwhile is
        // given up for a new one.
        struct stat opened {};
        struct stat named {};
        if ((::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) || ::fstat(fd, &opened) != 0
            || ::lstat(name.constData(), &named) != 0 || !SameFile(opened, named)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_temporary = temporary;
        m_writeError = 0;
        m_buffer.clear();
        QIODevice::open((mode & ~(Truncate | Text)) | Unbuffered);
        setErrorString(QString());
        return true;
    }
    return Refuse(WriteFailure(m_path, QStringLiteral("не удалось создать временный файл рядом с ним")));
}

qint64 SaveFile::readData(char*, qint64) { return -1; }

QString SaveFile::writeFailure() const
{
    return m_writeError != 0 ? WriteFailure(m_path, SystemReason(m_writeError)) : QString();
}

qint64 SaveFile::writeData(const char* data, qint64 length)
{
    if (m_fd < 0 || m_writeError != 0)
        return -1;
    constexpr qsizetype kChunk = 1 << 16;
    m_buffer.append(data, qsizetype(length));
    if (m_buffer.size() >= kChunk && !Drain())
        return -1;
    return length;
}

// Writes out what is buffered; the first refusal of the disk is kept for
// the commit to name.
bool SaveFile::Drain()
{
    qsizetype done = 0;
    while (done < m_buffer.size()) {
        const ssize_t n = ::write(m_fd, m_buffer.constData() + done, size_t(m_buffer.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_writeError = n < 0 ? errno : ENOSPC;
            m_buffer.clear();
            return false;
        }
        done += qsizetype(n);
    }
    m_buffer.clear();
    return true;
}

void SaveFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
}

bool SaveFile::commit(QString* error)
{
    const auto refuse = [&](const QString& reason) {
        const QString message = WriteFailure(m_path, reason);
        cancel();
        setErrorString(message);
        if (error)
            *error = message;
        return false;
    };
    if (!isOpen() || m_fd < 0)
        return refuse(QStringLiteral("файл не открыт"));
    // A write that the disk refused is not put in place.
    if (m_writeError == 0)
        (void)Drain();
    if (m_writeError == 0 && m_synced && ::fsync(m_fd) != 0)
        m_writeError = errno;
    if (m_writeError != 0)
        return refuse(SystemReason(m_writeError));
    struct stat old {};
    if (::stat(Native(m_final).constData(), &old) == 0)
        (void)::fchmod(m_fd, old.st_mode & 07777);
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0)
        return refuse(SystemReason(errno));
    if (::rename(Native(m_temporary).constData(), Native(m_final).constData()) != 0)
        return refuse(FolderReason(errno, FolderOf(m_final)));
    m_temporary.clear();
    Close();
    if (!m_synced)
        return true;
    // The rename itself reaches the disk with its folder.
    const int folder = ::open(Native(FolderOf(m_final)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

void SaveFile::cancel()
{
    Close();
    if (!m_temporary.isEmpty())
        ::unlink(Native(m_temporary).constData());
    m_temporary.clear();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    (void)file.write(bytes);
    return file.commit(error);
}

bool OpenForReading(QFile& file, QString* error)
{
    const QString path = file.fileName();
    const auto refuse = [&](const QString& reason) {
        const QString message = ReadFailure(path, reason);
        if (error)
            *error = message;
        return false;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("имя файла не задано"));
    const QByteArray name = Native(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return refuse(SystemReason(errno));
    if (!S_ISREG(status.st_mode))
        return refuse(KindOf(status.st_mode));
    // Non-blocking until it is known to be a regular file: a name that turned
    // into a pipe meanwhile is not waited on.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(SystemReason(errno));
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int reason = errno;
        ::close(fd);
        return refuse(S_ISREG(status.st_mode) ? SystemReason(reason) : KindOf(status.st_mode));
    }
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(file.errorString());
    }
    return true;
}

bool ReadFileBytes(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes)
{
    QFile file(path);
    if (!OpenForReading(file, error))
        return false;
    if (maxBytes >= 0 && file.size() > maxBytes) {
        if (error)
            *error = ReadFailure(path, QStringLiteral("файл больше %1 байт").arg(maxBytes));
        return false;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = ReadFailure(path, SystemReason(EIO));
        return false;
    }
    if (bytes)
        *bytes = std::move(data);
    return true;
}

} // namespace fs
