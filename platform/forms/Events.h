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

template <class Handler, class... Args>
void Raise(const Handler& handler, Args&&... args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        ReportEscapedError(e.what());
    } catch (...) {
        ReportEscapedError("unknown error");
    }
}

// Lets the user interface process pending events (the original's DoEvents).
void DoEvents();

} // namespace forms
