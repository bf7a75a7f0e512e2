#pragma once
// Program-wide state of Mavo: the global objects, the mode and presence
// flags, the identity texts and the run-time state that every window reaches.
// The settings variables (one per key) are declared in modSettings.h.
#include "platform/basic/StrArray2.h"
#include "platform/excel/Application.h"
#include "platform/excel/Worksheet.h"

#include <QString>
#include <memory>

class IclsAttDoc;
class IclsQuorvanet;
class IclsFunc;
class IclsNorwel;
namespace forms {
class Form;
}

// The product title: it titles some warning boxes, names the manual and
// heads the About box.
inline const QString gsProductTitle = QStringLiteral("Маво 1.01");

// Global objects, created by the start-up and kept until the program ends.
extern std::shared_ptr<IclsAttDoc> goAttDoc;
extern std::shared_ptr<IclsQuorvanet> goQuorvanet;
extern std::shared_ptr<IclsFunc> goFunc;
extern std::shared_ptr<IclsNorwel> goNorwel;

// Mode flags: one per CAD system or output mode.
extern bool gbAutoCadMode;
extern bool gbInventorMode;
extern bool gbCatiaMode;
extern bool gbProEMode;
extern bool gbSolidWorksMode;
extern bool gbExcelMode;
extern bool gbWordMode;
// One of the three 3D CAD systems is the mode in force: the modes with a
// model, its drawings and their sheets.
bool CadMode();

// Presence flags.
extern bool gbKordevinExists;
extern bool gbSpisLibExists;

// Identity texts.
extern QString gsAppVer;
extern QString gsAppTitle;
extern QString gsAppEXEName;
extern QString gsAppPath;
extern QString gsDecimalSep;
extern QString gsCmpu;
extern QString gsUser;
extern QString gsNaimDB;
extern QString gsFullFileNameDB;

// Run-time state.
extern bool gbStop;
extern bool gbDialogClosed;
extern bool gbFromSpecForm;
extern bool gbNoWorkSheetChange;
extern bool gbIsPartDoc;
extern bool gbIsAsseDoc;
extern bool gbIsDrawDoc;
// For a drawing: whether it shows a part or an assembly.
extern bool gbDrawDocPart;
extern bool gbDrawDocAsse;
// Whether the designation field asks the register whether its designation
// is registered (nothing sets it on this platform).
extern bool gbObozRegCheck;
// The document is approved by an approval sheet (the editor's "ЛУ" box).
extern bool gbApprovedLU;
// Word-document mode: whether the template has the reference-number field.
extern bool gbSpraField;
// Excel-document mode: the running Excel whose workbook the editor edits,
// and whether the active sheet is a document just made (by the program or
// by the customer add-in).
extern excel::Application goHostApp;
extern bool gbExcelDocIsNew;
extern bool gbShipDocIsNew;
// Excel-document mode: the document sheet a command works on (Nothing after
// a forming or a rollback until the next command takes the active sheet).
extern excel::Worksheet goWorksheet;
// Word-document mode: the name of the document's template, what the Word
// library reports of the document it read, and the approval text it prints.
extern QString gsWordTemplate;
extern bool gbWordLibFlag;
extern QString gsApprovedLUText;
extern QString gsSectName;
extern QString gsTitBlkName;
extern QString gsDocFileName;

// The executions table, texts indexed (cell 0-15, execution), execution 0
// the base one: cell 3 project, 4 designation, 5 execution code,
// 6 execution number, 7 litera.
extern basic::StrArray2 gsArrVar;

// The tool windows of other editions (symbols of the Inventor and the
// Pro/ENGINEER modes, labels, search, miscellany, frame settings). This
// build has none of them: the slots stay empty, and a menu item that would
// show one leaves its window as it is.
extern forms::Form* goFrmSymsKesp;
extern forms::Form* goFrmSymsUlda;
extern forms::Form* goFrmRen;
extern forms::Form* goFrmFind;
extern forms::Form* goFrmMisc;
extern forms::Form* goFrmSettFrame;
// The progress window of the Inventor mode's reference walk, a window with
// a label lblState. This build has none: the walk then shows no progress.
extern forms::Form* goFrmState;
