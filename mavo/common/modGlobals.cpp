#include "mavo/common/modGlobals.h"

std::shared_ptr<IclsAttDoc> goAttDoc;
std::shared_ptr<IclsQuorvanet> goQuorvanet;
std::shared_ptr<IclsFunc> goFunc;
std::shared_ptr<IclsNorwel> goNorwel;

bool gbAutoCadMode = false;
bool gbInventorMode = false;
bool gbCatiaMode = false;
bool gbProEMode = false;
bool gbSolidWorksMode = false;
bool gbExcelMode = false;
bool gbWordMode = false;

bool CadMode() { return gbInventorMode || gbCatiaMode || gbProEMode; }

bool gbKordevinExists = false;
bool gbSpisLibExists = false;

QString gsAppVer;
QString gsAppTitle;
QString gsAppEXEName;
QString gsAppPath;
QString gsDecimalSep;
QString gsCmpu;
QString gsUser;
QString gsNaimDB;
QString gsFullFileNameDB;

bool gbStop = false;
// Declared beside the interface of the specification side; the start-up
// sets it to the adapter of the mode in force.
class ISpecCad;
ISpecCad* gpSpecCad = nullptr;
// The options dialog's view of the adapters, which live in the modules of
// their modes.
class IKespOptions;
IKespOptions* gpKespOptions = nullptr;
class IUldaOptions;
IUldaOptions* gpUldaOptions = nullptr;
// The specification window as the Pro/ENGINEER adapter reaches it.
class IUldaSpecWindow;
IUldaSpecWindow* gpUldaSpecWindow = nullptr;
bool gbDialogClosed = false;
bool gbFromSpecForm = false;
bool gbNoWorkSheetChange = false;
bool gbIsPartDoc = false;
bool gbIsAsseDoc = false;
bool gbIsDrawDoc = false;
bool gbDrawDocPart = false;
bool gbDrawDocAsse = false;
bool gbObozRegCheck = false;
bool gbApprovedLU = false;
bool gbSpraField = false;
QString gsWordTemplate;
bool gbWordLibFlag = false;
QString gsApprovedLUText;
excel::Application goHostApp;
bool gbExcelDocIsNew = false;
bool gbShipDocIsNew = false;
excel::Worksheet goWorksheet;
QString gsSectName;
QString gsTitBlkName;
QString gsDocFileName;
basic::StrArray2 gsArrVar;

forms::Form* goFrmSymsKesp = nullptr;
forms::Form* goFrmSymsUlda = nullptr;
forms::Form* goFrmRen = nullptr;
forms::Form* goFrmFind = nullptr;
forms::Form* goFrmMisc = nullptr;
forms::Form* goFrmSettFrame = nullptr;
forms::Form* goFrmState = nullptr;
