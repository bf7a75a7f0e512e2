#pragma once
// The specification window's rebuild: what the window shows, made anew
// from the records of goArrOccu and the window's documentation, kit and
// note lists.
#include <QString>

struct SpecWindowState;
class ISpecRebuildView;

// Orders the records, builds st.arrSpB and st.arrSpA, fills both grids
// with the window's redrawing locked and, with bFillOccu, refills the
// component list. Nothing happens while no record is loaded. bSort false
// keeps the model's order where the sections allow; the caller's bSort
// reads true afterwards when that order could not be restored. bMove has
// no effect. A failure unlocks the window and shows
// "FillingSpecAndOccu: " and its description; the list is then not
// refilled.
void FillingSpecAndOccu(SpecWindowState& st, ISpecRebuildView& view, bool& bSort,
                        const QString& sNaimForSel = QString(), bool bMove = false, bool bFillOccu = true,
                        int lastIndex = 0);
