#pragma once
// What the specification rebuild needs of the window it rebuilds: the
// redraw lock, the two grid fillings and the component list refill. The
// specification window implements it; tests record the calls.
#include <QString>

class SpecArray;

class ISpecRebuildView {
public:
    virtual ~ISpecRebuildView() = default;

    // Locks the window's redrawing (true) or unlocks it (false).
    virtual void LockWindowUpdate(bool locked) = 0;
    // Writes the form-A array into fgSpec(0), then the group array into
    // fgSpec(1); a failure throws and ends the rebuild.
    virtual void FillGridA(const SpecArray& arrSpA) = 0;
    virtual void FillGridB(const SpecArray& arrSpB) = 0;
    // Refills the component list of the selected execution and selects the
    // record of that list name (the first when none); lastIndex > 0 scrolls
    // that 1-based item into view. Shows its own failures.
    virtual void FillingOccu(const QString& sNaimForSel, int lastIndex) = 0;
};
