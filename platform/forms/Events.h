#pragma once
// How the controls raise their events: the handler runs at once, on the
// caller's stack, whether the user or code changed the value, so handlers
// nest exactly as the original's did. No exception may cross the event loop:
// one that escapes a handler is shown through the message service as
// "<handler>: <description>" (critical icon), and the program goes on.
#include "platform/desktop/Guarded.h"

#include <QString>
#include <utility>

class QObject;

namespace forms {

// The exception being handled, shown as escaped from that handler. Only inside a catch.
void ReportEscapedError(const QString& handler);

// The name of a control's handler of an event: "<control>_<event>" (cmdOK_Click).
QString HandlerName(const QObject& control, const char* event);

// Runs the handler f; an exception it ends with is shown and goes no further.
template <class F>
void Guard(const QString& handler, F&& f)
{
    desktop::Guarded(desktop::OnError(handler, desktop::vbCritical), std::forward<F>(f));
}

// Raises the control's event: runs its handler when one is set.
template <class Handler, class... Args>
void Raise(const QObject& control, const char* event, const Handler& handler, Args&&... args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        ReportEscapedError(HandlerName(control, event));
    }
}

// Lets the user interface process pending events (the original's DoEvents).
void DoEvents();

} // namespace forms
