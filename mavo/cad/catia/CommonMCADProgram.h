#pragma once
// What the frame tool, the windows and the adapters ask of the shared CAD
// logic about the program around a drawing: the sheet a sheet index means,
// a file of the program folder, the caption of the tools menu and the
// answer when the CAD system cannot be reached.
#include <QString>

namespace forms { class Panel; }

// The sheet number (from 1) for the frame tool's sheet index: 0 the current
// sheet, 1 the first, 2 the last, n >= 3 the sheet n - 2. With bAdd an
// index past the last sheet means a new sheet after it; without, a missing
// sheet is reported and the answer is 0.
int SheetIndexChoose(int nCurrent, int nCount, int nIndex, bool bAdd);

// The full path of the file in the program folder; a missing file is
// reported and the answer is "".
QString AppFileGet(const QString& sFileName);

// The tools-menu caption of the active CAD mode ("&Маво" for CATIA).
QString CadMenuCaption();

// An adapter that cannot reach its CAD system says so in the caller's
// status panel, or in a warning box when the caller gave none.
void CadNoAccessReport(forms::Panel* pnStatus, const QString& sMessage);
