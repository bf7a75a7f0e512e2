#pragma once
// What the sections dialog reads and sets of the specification window,
// beside its lists: the chosen component's name, the notes button's
// picture and which grid shows.
#include <QString>

class frmSpec;

QString SectSelectedOccuName(frmSpec& w);
void SectNotesPicture(frmSpec& w, bool bHasNotes);
bool SectGridVisible(frmSpec& w, int index);
