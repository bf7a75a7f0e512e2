#pragma once
// What writing a specification workbook takes of the program's globals:
// the build's program folder (where "norwel.xltx" is), the drafting font of
// the sheets, the Excel library, the attribute record of the specified
// assembly and its one base execution. Shared by the specification side's
// tests and benches.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "norwel/clsNorwel.h"
#include "quorvanet/clsAttDoc.h"

#include <memory>

inline void UseSpecWorkbookGlobals()
{
    const QString assembly = QStringLiteral("АБВГ.301121.001");
    gsAppPath = QStringLiteral(MAVO_PROGRAM_DIR);
    gsExcelFontName = QStringLiteral("ISOCPEUR");
    goNorwel = std::make_shared<clsNorwel>();
    goAttDoc = std::make_shared<clsAttDoc>();
    goAttDoc->aOboz(assembly);
    gsArrVar.ReDim(15, 0);
    gsArrVar(4, 0) = assembly;
    gsArrVar(6, 0) = QStringLiteral("00");
}
