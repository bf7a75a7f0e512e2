#include "platform/fs/PlainFileLock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs {

int TakePlainLock(const std::string& path, int waitMs, PlainLockOutcome* outcome)
{
    const auto answer = [&](PlainLockOutcome why, int fd) {
        if (outcome)
            *outcome = why;
        return fd;
    };
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return answer(PlainLockOutcome::NoFile, -1);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat held {};
            struct stat named {};
            if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino
                && held.st_dev == named.st_dev)
                return answer(PlainLockOutcome::Taken, fd);
            ::close(fd); // its holder removed the file meanwhile
            continue;
        }
        const int reason = errno;
        ::close(fd);
        errno = reason;
        if (reason != EWOULDBLOCK)
            return answer(PlainLockOutcome::NoFile, -1);
        if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(waitMs))
            return answer(PlainLockOutcome::HeldElsewhere, -1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void GivePlainLockBack(int fd, const std::string& path)
{
    ::unlink(path.c_str());
    ::close(fd);
}

} // namespace fs
