#pragma once
// How a member that shows no message of its own hands a failure to its
// caller: as the process's error value basic::Err(), never as an exception
// across the library's boundary.
#include "platform/basic/BasicError.h"

#include <exception>

namespace quorvanet {

// The number kept for a failure that is not one of the runtime's own.
constexpr qint32 kErrAutomation = 440;

// Keeps the exception being handled in the error value. Only inside a catch.
inline void KeepCurrentError()
{
    basic::ErrObject& err = basic::Err();
    try {
        throw;
    } catch (const basic::BasicError& e) {
        err = e;
    } catch (const std::exception& e) {
        err.Number = kErrAutomation;
        err.Description = QString::fromUtf8(e.what());
    } catch (...) {
        err.Number = kErrAutomation;
        err.Description = QStringLiteral("Automation error");
    }
}

// Runs the body of such a member: the error value is cleared first; a
// failure is kept in it and the member answers `failure`.
template <class R, class Body>
R Reported(const R& failure, Body&& body)
{
    basic::Err().Clear();
    try {
        return body();
    } catch (...) {
        KeepCurrentError();
    }
    return failure;
}

template <class Body>
void Reported(Body&& body)
{
    basic::Err().Clear();
    try {
        body();
    } catch (...) {
        KeepCurrentError();
    }
}

// The answer of such a member called from inside the library: its failure
// is raised again, so that the calling member handles it as its own.
template <class R>
R Raised(R value)
{
    const basic::ErrObject& err = basic::Err();
    if (err.Number != 0)
        throw basic::BasicError(err.Number, err.Description);
    return value;
}

} // namespace quorvanet
