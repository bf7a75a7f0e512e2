#pragma once
// The lock between processes of FileLock.h in plain C++, for the programs
// that link no Qt: the system's lock on a file that its holder removes when
// it gives the lock back.
#include <string>

namespace fs {

enum class PlainLockOutcome { Taken, HeldElsewhere, NoFile };

// The open file that holds the lock on path, waiting up to waitMs while
// another holder has it; -1 when it was not taken (outcome tells why, errno
// the system's reason).
int TakePlainLock(const std::string& path, int waitMs, PlainLockOutcome* outcome = nullptr);
// Removes the file while the lock is still held, then gives it back.
void GivePlainLockBack(int fd, const std::string& path);

} // namespace fs
