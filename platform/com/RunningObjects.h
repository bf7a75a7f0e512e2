#pragma once
// The table of running objects: how a program attaches to an application
// that is already running (a CAD session, the spreadsheet program).
//
// In this process, RegisterActiveObject keeps the object itself. Every
// registration is also announced as a file under the platform root
// (running/<ProgID>@<pid>) so that other processes see that the application
// runs; their GetObject then asks the ProgID's registered library for an
// object, which reaches the running application through its session files.
// An entry whose process has ended counts as absent and is cleared.
#include "platform/com/ComObject.h"

#include <QString>

#include <functional>

namespace com {

// A cookie for RevokeActiveObject; 0 when the entry could not be written.
int RegisterActiveObject(const QString& progId, const ObjectPtr& object);
void RevokeActiveObject(int cookie);

// True when a live process has announced the ProgID (this one included).
bool IsRunning(const QString& progId);

// The running object: this process's own, else (when another live process
// runs it) a new object of the ProgID's library; nullptr with the reason
// when nothing runs.
ObjectPtr GetObject(const QString& progId, QString* error = nullptr);

// Attaching takes a while (the application's library loaded, its session
// read): a program that waits for something else meanwhile gets the object
// now, and the next GetObject of that ProgID in this process gives it
// (once) instead of getting one itself, calling whenTaken first: there the
// caller says what the getting had to say. When none runs nothing is kept,
// and that GetObject looks again and says why. From the thread that shows
// windows, as GetObject.
void GetObjectAhead(const QString& progId, std::function<void()> whenTaken = {});
// Lets go of objects got ahead that no GetObject took.
void DropObjectsAhead();

} // namespace com
