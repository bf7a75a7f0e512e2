#pragma once
// How the adapter works on the stand-in's results: Take gives the value or
// raises the failure as the runtime's error (number and description), so a
// member either lets it reach its caller, hands it to its error handler, or
// skips the failing step with Try, as the adapter's members that ignore
// errors do.
#include "platform/basic/BasicError.h"
#include "platform/catia/CatiaResult.h"

template <class T>
T Take(catia::Result<T> result)
{
    if (!result)
        throw basic::BasicError(result.Error().Number, result.Error().Description);
    return std::move(result.Value());
}

inline void Take(const catia::Status& status)
{
    if (!status)
        throw basic::BasicError(status.Error().Number, status.Error().Description);
}

// Runs one step; a failure skips it.
template <class Step>
void Try(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}
