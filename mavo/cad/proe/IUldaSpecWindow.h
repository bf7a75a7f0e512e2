#pragma once
// What the Pro/ENGINEER adapter marks in the specification window while it
// reads the executions' assemblies. The window registers itself here when it
// is made and clears the pointer when it goes; without a window the marks
// are skipped.
class IUldaSpecWindow {
public:
    virtual ~IUldaSpecWindow() = default;
    // The selected execution's tab shows that the execution has wiring
    // records (once; the tab of the base execution carries no mark).
    virtual void MarkWiringTab() = 0;
};

extern IUldaSpecWindow* gpUldaSpecWindow;
