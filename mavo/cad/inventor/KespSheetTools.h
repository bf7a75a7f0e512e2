#pragma once
// Small tools of the Inventor adapter's drawing members: the update lock of
// the host window and the sketches of a sheet tagged by an attribute set.
#include "mavo/cad/catia/clsMavoTake.h"
#include "platform/desktop/Windows.h"
#include "platform/inventor/IInventorApplication.h"
#include "platform/inventor/InventorDrawing.h"

// What a call on an object never set (an application never attached, a
// document that could not be had) raises.
[[noreturn]] void ObjectNotSet();

// Releases the host window from the update lock on every way out.
class KespRedrawLock {
public:
    explicit KespRedrawLock(inventor::IInventorApplication& application)
    {
        Try([&] { desktop::LockWindowUpdate(Take(application.MainFrameHWND())); });
    }
    ~KespRedrawLock() { desktop::LockWindowUpdate(0); }
    KespRedrawLock(const KespRedrawLock&) = delete;
    KespRedrawLock& operator=(const KespRedrawLock&) = delete;
};

// The sketches of the sheet that carry an attribute set of that name.
QList<inventor::DrawingSketch> SketchesWithAttribSet(const inventor::Sheet& oSheet, const QString& sAttribSetName);
// Deletes them.
void SketchesWithAttribSetDelete(const inventor::Sheet& oSheet, const QString& sAttribSetName);
