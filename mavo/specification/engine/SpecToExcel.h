#pragma once
// The output end of the specification: the form-A or form-B array written
// into a worksheet through the spreadsheet-document library, formatted,
// carried over page ends and, when asked, formed into printed pages; in the
// document-filing mode the sheet lives in the project workbook beside the
// other documents of the project.
#include "mavo/specification/engine/SpecArray.h"
#include "platform/excel/Excel.h"

#include <QString>
#include <QStringList>

namespace forms {
class StatusBar;
}

// What the writer needs of the specification window, so that the engine
// holds no window of its own.
class ISpecOutputUi {
public:
    virtual ~ISpecOutputUi() = default;
    // The window's file dialog in open mode; "" when the user cancels.
    virtual QString ChooseWorkbook(const QString& title, const QString& filter, const QString& initDir) = 0;
    // Brings the window bearing the title to the front.
    virtual void ActivateByTitle(const QString& title) = 0;
    // The status bar with the panels "state" and "rec"; nullptr for none.
    virtual forms::StatusBar* StatusBar() = 0;
};

// The workbook files of this platform: the original's ".xls" and ".xlt".
extern const QString gsXlsExt;      // ".xlsx"
extern const QString gsXltExt;      // ".xltx"
extern const QString gsXlsFilter;   // "Microsoft Excel Files (*.xlsx)|*.xlsx"
// The template of a new specification workbook in the program folder.
QString SpecTemplatePath(); // gsAppPath + "norwel.xltx"

// Held for one run of SpecToExcel and released when it ends.
extern excel::Application goExcelApp;
extern excel::Workbook goWorkbook;
extern excel::Worksheet goSheetSpec;

// Writes the array (form A when its last column is 6, else form B) and
// returns true when a specification sheet was obtained and written. The
// workbook is left open, unsaved and shown.
bool SpecToExcel(const SpecArray& arr, qint32 nFirstPageNumber, bool bForPrint, bool bForming, const QString& sPj,
                 const QString& sDirPj, ISpecOutputUi* ui);
// The document-filing mode's choice of workbook and sheet; Nothing when the
// specification is not to be written.
excel::Worksheet SheetSpecForOutput(const QString& ffnPj, const QString& sDirPj, const QString& sPj, ISpecOutputUi* ui);
// The project file (when it exists), then the side files name + "_" + any
// text + ".xlsx" in the order the folder lists them; at most 1001 names.
QStringList ProjXlsFiles(const QString& sDir, const QString& sName);
// True when fullName is the project file or one of its side files. The
// folder is compared as a whole and the name's prefix and suffix as plain
// text, so that "[", "#", "?" or "*" in a name mean themselves.
bool IsProjXlsFile(const QString& sDir, const QString& sName, const QString& fullName);
// The text of the panel "state", repainted at once.
void StatusStateText(forms::StatusBar* sb, const QString& text);
// Alerts back on, the application quit and released.
void ExcelQuit();
// Writes and formats the array in goSheetSpec.
void ArraySpToSheet(const SpecArray& arr);
