#pragma once
// A program-wide object for a call. A call on one that start-up never set
// fails as the original's does, with run-time error 91 (an object variable
// not set), which the caller's guard reports.
#include "platform/basic/BasicError.h"

#include <memory>

template <class T>
T& Required(const std::shared_ptr<T>& object)
{
    if (!object)
        throw basic::BasicError(91);
    return *object;
}
