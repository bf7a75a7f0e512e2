#pragma once
// Message boxes asked for on a thread that must not show them (work moved
// off the user-interface thread): while a relay is set for the thread, each
// box it asks for goes to the relay, which has it shown where boxes are
// shown and returns the answer as MsgBox would.
#include <QString>

#include <functional>

namespace desktop {

using MsgBoxRelay = std::function<int(const QString& prompt, int buttons, const QString& title)>;

// From now on the calling thread's boxes go to relay; an empty relay ends
// that, and its boxes are shown as usual again. Returns the relay that was
// set before, for the caller to set again when it is done.
MsgBoxRelay RelayMsgBoxesOfThisThread(MsgBoxRelay relay);

} // namespace desktop
