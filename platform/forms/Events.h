#pragma once
// How the controls raise their events: the handler runs at once, on the
// caller's stack, whether the user or code changed the value, so handlers
// nest exactly as the original's did. No exception may cross the event loop:
// one that escapes a handler is logged and stops there.
#include <exception>
#include <functional>
#include <utility>

namespace forms {

void ReportEscapedError(const char* what);

// Runs f; an exception it ends with is logged and goes no further.
template <class F>
void Guard(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        ReportEscapedError(e.what());
    } catch (...) {
        ReportEscapedError("unknown error");
    }
}

template <class Handler, class... Args>
void Raise(const Handler& handler, Args&&... args)
{
    if (handler)
        Guard([&] { handler(std::forward<Args>(args)...); });
}

// Lets the user interface process pending events (the original's DoEvents).
void DoEvents();

} // namespace forms
