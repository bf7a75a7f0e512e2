#pragma once
// The error of the database engine: what the statement or the file refused,
// as a runtime error, so that it is described, kept and shown as every
// other failure is (basic::DescriptionOf, basic::CurrentError).
#include "platform/basic/BasicError.h"

namespace jet {

// The number of an engine failure, as the platform's database provider
// reports one (E_FAIL).
constexpr qint32 errEngine = qint32(0x80004005);

class JetError : public basic::BasicError {
public:
    explicit JetError(const QString& description, int code = 0)
        : basic::BasicError(errEngine, description), Code(code) {}

    // Another program held the file past the wait, or the file is damaged
    // (the engine's SQLITE_BUSY and SQLITE_CORRUPT, of any extended code).
    bool IsBusy() const { return (Code & 0xFF) == 5; }
    bool IsCorrupt() const { return (Code & 0xFF) == 11; }

    int Code; // the engine's result code, 0 when the error is ours
};

} // namespace jet
