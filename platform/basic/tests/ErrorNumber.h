#pragma once
// The number of the runtime error a call raises, 0 when it raises none.
#include "platform/basic/BasicError.h"

#include <functional>

inline int ErrorNumberOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const basic::BasicError& e) {
        return e.Number;
    }
    return 0;
}
