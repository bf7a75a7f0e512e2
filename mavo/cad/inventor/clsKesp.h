#pragma once
// The only object through which the program talks to Autodesk Inventor: the
// running application, the document tests every tool makes first, a new
// drawing, the add-in restart of the options dialog, the projects folder
// and the technical requirements of a drawing. The windows reach it through
// goKesp; the options dialog and the specification side through their
// interfaces, which it answers in the Inventor mode.
#include "mavo/cad/inventor/IKespOptions.h"
#include "mavo/cad/inventor/KespTextObject.h"
#include "mavo/specification/SpecCadWithoutAssemblies.h"
#include "platform/inventor/IInventorApplication.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorComponents.h"
#include "platform/inventor/InventorDrawing.h"
#include "platform/inventor/InventorPartsLists.h"
#include "platform/inventor/InventorTables.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class IclsAttDoc;
class IclsFunc;
class ITitleBlockEditor;
class clsOccu;
namespace forms { class Panel; class StatusBar; class Timer; }
namespace inventor { class ComponentDefinition; class Occurrence; class PartsList; class WorkPoints; }

class clsKesp final : public IKespOptions, public SpecCadWithoutAssemblies {
public:
    // Builds the paper-format table and the tags of formatted text.
    clsKesp();

    // The application, attaching anew (a failure shows its message box);
    // null when Inventor cannot be reached.
    std::shared_ptr<inventor::IInventorApplication> AipApp();
    void AipApp(std::shared_ptr<inventor::IInventorApplication> newAip);

    // Attaches to the running Inventor (it never starts one) and shows its
    // window. With a panel the progress and the failure go into it; without
    // one a missing Inventor is reported in a message box. False, without a
    // message, when the user asked to stop meanwhile.
    bool IsAIOpen(forms::Panel* pnStatus = nullptr);
    // Whether the active document is a drawing: its full file name (the
    // document name while it was never saved), the host's major version,
    // its number of sheets and the 1-based number of its active sheet.
    // Attaches first when the adapter is not attached.
    bool IsDrawDoc(forms::Panel* pnStatus = nullptr);
    bool IsDrawDoc(QString& ffnDrawDoc) override;
    bool IsDrawDoc(QString& ffnDrawDoc, forms::Panel* pnStatus);
    bool IsDrawDoc(QString& ffnDrawDoc, qint32& appVer, qint32& nSheetsCount, qint32& nActiveSheetNumber,
                   forms::Panel* pnStatus = nullptr);
    // Whether the active document is an assembly (IsPartDoc: a part), with
    // its full file name and the host's major version; never attaches.
    using ISpecCad::IsAsseDoc; // without the file name
    bool IsAsseDoc(QString& sAssePath) override;
    bool IsAsseDoc(QString& sAssePath, qint32& appVer);
    bool IsPartDoc();
    bool IsPartDoc(QString& sPartPath);
    bool IsPartDoc(QString& sPartPath, qint32& appVer);
    // Switches the add-in "Kesp" off and on again (on and off when it is
    // off), so that it reads its toolbar style afresh.
    void AddInsActivateDeactivate() override;
    // A new drawing on the host's default template.
    bool AddDrawDoc();
    // The projects folder of the host's design-project manager without its
    // trailing separator, "" when it has none; sFldProjects gets the last
    // folder's name (and stays as it was for none).
    QString RES_DirProjects();
    QString RES_DirProjects(QString& sFldProjects);

    // The format ("A4", "A4x3") of the sheet from its width and height; of
    // the active drawing's active sheet when none is given (oSheet then
    // gets it). "" for no sheet.
    QString CurrentSheetSize();
    QString CurrentSheetSize(std::optional<inventor::Sheet>& oSheet);

    // --- Frames (clsKespFrame.cpp): a frame is a border and a title block
    // whose definition comes from the template drawing "PAMKA.idw" (or its
    // split copy in the folder "PAMKA"), named by its template name.
    // The frame on the active sheet: its definition's name, the sheet's
    // format ("A0".."A4", else "A3") and orientation ("h", "v").
    bool TitleBlockIsExist(QString& sTitBlkName) override;
    bool TitleBlockIsExist(QString& sTitBlkName, QString& sSheetSize, QString& sOrientation, qint32& nSheetsCount,
                           forms::Panel* pnStatus);
    // Puts the frame on the sheet of the frame tool's index (after adding
    // one with bSheetAdd) and writes the record into it; every sheet whose
    // frame is of that definition gets the fresh one.
    void TitleBlockInsert(IclsAttDoc& oAD, const QString& sPathPAMKA, const QString& sTitBlkName, qint32 nSheetIndex,
                          bool bSheetAdd, const QString& ffnLogo, forms::Panel* pnStatus);
    // Deletes the sheet of the frame tool's index; how many sheets went.
    bool FR_SheetIsDelete(qint32 nSheetIndex);
    // Splits "PAMKA.idw" into one drawing per template name found in it.
    void SplitRAMKA() override;

    // --- Title-block texts (clsKespTitle.cpp).
    // Reads the first-sheet title block of the active drawing into the
    // record, with the approval-sheet mark, the model's mass and scale, and
    // designation and name from the drawn model when the block has none.
    // The specification window's call: no blank name, the template name given.
    void AttribsFromDrawDoc(IclsAttDoc& oAD, const QString& nameTitle) override;
    void AttribsFromDrawDoc(IclsAttDoc& oAD, const QString& sZagotNaimFrom, QString& sheetName, QString& nameTitle,
                            QString& sObozNaimFrom, bool bOnlyKg = false);
    // Writes the record into the title block of every sheet (the logo into
    // first-sheet definitions when a file is given) and renews the mark.
    void AttribsToTitleBlocks(IclsAttDoc& oAD, const QString& sLogoPath = QString());
    // The approval-sheet mark of sheet 1: "Утвержден" and the designation
    // of the approval sheet, in a sketch tagged "OBOZ_LU".
    void LU_Insert(const inventor::Sheet& oSheet, const QString& sObozLU);
    QString LU_Read(const inventor::Sheet& oSheet);
    // The prompt list of a title block of that definition for the record:
    // 46 texts for a first-sheet form, 11 for a following-sheet form.
    QStringList TitleBlockPromptStrings(IclsAttDoc& oAD, const QString& sDefinitionName);
    // Underlines the second material line for rolled stock.
    void FormatSortament(IclsAttDoc& oAD);
    // The scale of the active sheet's first base view ("1 : 2"); "" for none.
    QString ViewScale();

    // --- The component behind the active document (clsKespComponent.cpp).
    // The active part or assembly, or the model of the active drawing's
    // first base view, with its names and part number.
    std::optional<inventor::Document> ComponentAI();
    std::optional<inventor::Document> ComponentAI(QString& sDiplayName);
    std::optional<inventor::Document> ComponentAI(QString& sDiplayName, bool& bDrawDocPart, bool& bDrawDocAsse);
    std::optional<inventor::Document> ComponentAI(QString& sDiplayName, bool& bDrawDocPart, bool& bDrawDocAsse,
                                                  QString& ffn, QString& sPnum, QString& sDesc, QString& ffnZagot,
                                                  QString& sZagotPnum, QString& sZagotDesc);
    // The component's mass with its unit; "" for none.
    QString GetComponentMass(bool bOnlyKg);
    // Puts a work point "Центр масс:n" at the model's centre of mass, after
    // offering the old marks for deletion.
    void CenterOfMass();
    void CenterOfMassOld(const inventor::WorkPoints& oWorkPoints);
    // The part's library: name and density text a row (rows from 0);
    // arrPartDens gets the same sorted.
    basic::StrArray2 PartMateList(basic::StrArray2& arrPartDens);
    QString DensityByMaterial(const QString& sPartMate);
    QString MaterialByDensity(const QString& sPartDens);
    bool MaterialIsCreate(const QString& sMaterAI, const QString& sDensity);
    bool PartMaterialUpdate(const QString& sPartMate);
    void PartNumberUpdate(const std::optional<inventor::Document>& oComponentAI, const QString& sPartNumber);
    QString PartNumberRead(const std::optional<inventor::Document>& oComponentAI);

    // --- The title block editor's reading in the Inventor mode
    // (clsKespTitleForm.cpp): fills goAttDoc, gsTitBlkName, sPnum and the
    // part's material tables; sbTitle is the first panel of the window's
    // status bar.
    void TitleForAip(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                     basic::StrArray2& sArrPartMate, basic::StrArray2& sArrPartDens, forms::Panel* sbTitle);

    // Technical requirements on the active sheet: one sketch "Технические
    // требования" tagged "TT", block 1 above the title block and block 2 to
    // its left; offsets in mm from the blocks' anchors.
    void TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1, double dXoffset2,
                   double dYoffset2, forms::Panel* pnStatus);
    bool TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                 double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2, forms::Panel* pnStatus);
    // The dimensions of the drawing that have a text, and of them those
    // marked with one to four stars before the closing brace.
    qint32 TT_DimensionsCount(const inventor::DrawingDocument& oDrawDoc, qint32& a1c, qint32& a2c, qint32& a3c,
                              qint32& a4c, forms::Panel* pnStatus);
    // The point numbers the texts of the drawing refer to with "п." and
    // "пп.", distinct and ascending; the single entry 0 when none.
    QList<qint16> TT_FindReferences(forms::Panel* pnStatus);
    // Removes every star from the dimension texts of the active drawing;
    // how many dimensions changed (0 when it is no drawing).
    qint32 TT_AllAsteriksRemove();

    // --- Component properties and the BOM quantity (clsKespProps.cpp).
    // The part number (design-tracking property 2) and, into sDesc, the
    // description (14) of a model file, read by a file server of its own;
    // both "" when the file cannot be read.
    QString GetPartNumber(const QString& ffn);
    QString GetPartNumber(const QString& ffn, QString& sDesc);
    // Part number, stock number and description of a component (its
    // document, or a virtual component's definition); record i of goArrOccu
    // gets its material and the size values of the custom properties named
    // in arrAttrNames (element k a comma list feeding length, width,
    // height, area, volume). An output that cannot be read keeps its value.
    void SP_OccuPropertySets(const inventor::Document& oObj, qint32& i, const std::array<QString, 5>& arrAttrNames,
                             QString& sPartNumber, QString& sStockNumber, QString& sDescription);
    void SP_OccuPropertySets(const inventor::ComponentDefinition& oObj, qint32& i,
                             const std::array<QString, 5>& arrAttrNames, QString& sPartNumber,
                             QString& sStockNumber, QString& sDescription);
    // The quantity of the structured BOM row of a virtual component (its
    // definition) in the assembly; with sQty not empty stores it there
    // instead and gives "". "" when no row is found.
    QString SP_ItemQuantityBOM(const inventor::Document& oAsseDoc, const inventor::ComponentDefinition& oCompOccu,
                               const QString& sQty = QString());

    // --- Sheet formats of drawings (clsKespFormats.cpp).
    // The combined format of a drawing file's sheets ("A4", "X", or "*)"
    // with sDrawPrim "*)A3,A4"), opened without a window; sDrawOboz gets
    // the designation from the file name. "" when it cannot be opened.
    QString SP_DrawingSheetsSize(const QString& ffn, QString& sDrawOboz, QString& sDrawPrim, qint32 appVer);
    // Looks for the drawing of component i beside its file (or of a
    // virtual component beside the assembly) and fills the record's drawing
    // fields; arrSyzeAndFile (0 To 3, 0 To n: path, format, designation,
    // note) keeps the drawings already opened during one reading.
    void SP_ReadDrawingSize(const QString& dirAsseDoc, qint32& i, basic::StrArray2& arrSyzeAndFile,
                            QString& sOccuFileName, QString& sRefDocFullName, forms::StatusBar* sbOccu,
                            qint32& appVer);

    // --- Blanks of derived parts (clsKespZagot.cpp).
    // The full file name of the model a part or assembly is derived from
    // (its linked, not suppressed, present source); "" for none, and for a
    // member or factory of a table-driven family.
    QString SP_FullFileNameZagot(const inventor::Document& oDoc);
    // The blank's name by the setting "ZagotNaimFrom" ("0" file name, "1"
    // part number, "2" both, "3" description); a part number of one blank
    // means: read part number and description from the file. Throws for a
    // file name without an extension.
    QString ZagotNaim(const QString& ffnZagot, const QString& sZagotNaimFrom, const QString& sPnum = QStringLiteral(" "),
                      const QString& sDesc = QStringLiteral(" "));
    // Appends the record of the blank of the finished part (record i, its
    // document oDoc) to goArrOccu at ++z and links the two; sProjIsp and
    // bFindDraw are not used.
    void SP_ZagotAdd(const inventor::Document& oDoc, const QString& sOccuName, qint32 i, qint16& OccuPosition,
                     qint32& z, const std::array<QString, 5>& arrAttrNames, const QString& sProjIsp,
                     const QString& sCode, const QString& sVar, const QString& sLite, bool bFindDraw,
                     const QString& sZagotNaimFrom, forms::StatusBar* sbOccu);

    // --- Writing the specification back into the models
    // (clsKespUpdate.cpp). For every execution of arrVar (cell 15 its
    // assembly, cell 5 its code) the records of goArrOccu give each
    // occurrence its attribute set "Kesp", its name and, with
    // bPartNumbChange, its part number; with bInSequence the browser follows.
    // Assemblies the run opened are saved and closed, those already open are
    // left changed and unsaved.
    void SP_OccurrencesUpdate(basic::StrArray2& arrVar, QString& ffnAsseDoc, int& v, bool bPartNumbChange,
                              bool bInSequence, forms::StatusBar* sbOccu, qint32 appVer,
                              forms::Timer* oTimer) override;
    // One level of an assembly, descending into phantom sub-assemblies;
    // always false. A stop leaves this level and the levels above it.
    // After a complete write-back, what the Execute options ask to keep:
    // the executions' assemblies and the models whose parameters were
    // written, each saved when it has unsaved changes.
    void SaveAfterUpdate(const basic::StrArray2& arrVar);
    bool SP_OccurrencesUpdate2(const inventor::ComponentDefinition& oParentCompDef, QString DirProjects,
                               qint32& curCount, qint32& occuCount, bool bPartNumbChange, QString sCode,
                               qint32& lLevel, forms::StatusBar* sbOccu, qint32 appVer);
    // The assembly's browser in the order of the records (those excluded
    // from the specification last, substitutes never moved) and, from
    // version 14, one folder per section (clsKespBrowser.cpp).
    void SP_OccurienceReorder(const inventor::ComponentDefinition& oAsseCompDef, QString sCode,
                              forms::StatusBar* sbOccu, qint32 appVer);

    // --- Item numbers on the assembly drawings (clsKespBalloons.cpp,
    // clsKespPartsListsUpdate.cpp, clsKespDrawUpdate.cpp).
    // Rewrites the item references after "поз." and "Поз." in the sheet's
    // notes, sketch text boxes and custom tables.
    void SP_ItemsRenumberInToDrawingTexts(const inventor::Sheet& oSheet);
    // The item numbers and shown texts of the sheet's balloon values; b
    // counts them on towards the total bc.
    void SP_BalloonUpdate(const inventor::Sheet& oSheet, qint32& b, qint32& bc, forms::StatusBar* sbOccu);
    // Every execution's view gets its label, and a temporary parts list of
    // it the new item numbers and the virtual components' designations.
    // v1 and v2, the caller's range, are not used: every execution counts.
    void SP_PartsListsUpdate(const inventor::DrawingDocument& oDrawDoc, basic::StrArray2& arrVar, qint32 v1,
                             qint32 v2, QString sTitleItem, QString sTitlePnum, QString sTitleDesc,
                             forms::StatusBar* sbOccu);
    // Opens each execution's assembly drawing once and brings its
    // executions table (bTableProdsUpdate), texts, leader notes, balloons
    // and parts lists (bItemsUpdate) up to date; a complete run makes the
    // new item numbers the old ones.
    void SP_DrawingUpdate(basic::StrArray2& arrVar, const QString& sIndexName, bool bItemsUpdate,
                          bool bTableProdsUpdate, const QString& sTitleItem, const QString& sTitlePnum,
                          const QString& sTitleDesc, forms::StatusBar* sbOccu, qint32& appVer) override;

    // --- The executions of the product from its assembly drawing
    // (clsKespVars.cpp), for the executions loader.
    // Appends an execution for every standard view of an assembly (or of a
    // part made from one) of the active drawing that the table does not
    // list from column v1 on, its code, number and litera from the view's
    // name, its figure number from the "Рис." texts of the view's sketches;
    // then the executions the first sheet's executions table records whose
    // files exist. sProjDir gets the drawing's project folder; lblVarCount
    // shows the column being filled.
    void SP_VarDataFromAsseDraw(QString& sProjDir, basic::StrArray2& arrVar, forms::Label* lblVarCount,
                                int v1 = 0) override;
    // Fills the last execution of arrVar from the assembly file ffn
    // (opened unseen and closed again when it was not open): designation
    // and number from the file name (sVarNumb when given), the mass in kg
    // ("?" for none), part number and description. sCode and sLite serve
    // other hosts.
    void AddAssemblyData(basic::StrArray2& arrVar, const QString& ffn, const QString& sVarNumb = {},
                         const QString& sCode = {}, const QString& sLite = {}) override;

    // --- The executions table "Таблица исполнений" of an assembly drawing
    // (clsKespTableProds.cpp): a row per execution from v1 to v2, with the
    // code, figure, litera and mass columns where the executions differ.
    // Creates the table on the sheet, or brings the existing one up to
    // date; progress goes to the panel "state" of sbOccu.
    void TableProdsAddUpdate(const inventor::Sheet& oSheet, basic::StrArray2& arrVar, qint32 v1, qint32 v2,
                             const QString& sIndexName, const QString& sProj, forms::StatusBar* sbOccu);
    // The new table; none when execution v1 has no designation or it fails.
    std::optional<inventor::CustomTable> TableProdsAdd(const inventor::Sheet& oSheet, basic::StrArray2& arrVar,
                                                       qint32 v1, qint32 v2, const QString& sIndexName);
    // Writes up to three prompted entries of the sheet's title block (only
    // of a first-sheet form, "*[hv]1"), each chosen by a mask.
    void TitleBlockTextBoxTextUpdate(const inventor::Sheet& oSheet, const QString& sMaskName1,
                                     const QString& sValue1, const QString& sMaskName2 = {},
                                     const QString& sValue2 = {}, const QString& sMaskName3 = {},
                                     const QString& sValue3 = {});

    // --- The record behind the executions table, its attribute set
    // "KespTableProds" (clsKespTableProdsAttribs.cpp).
    // The first custom table of the sheet that carries the set.
    bool TableProdsExist(const inventor::Sheet& oSheet, std::optional<inventor::CustomTable>& oCustomTable);
    // Replaces the set's attributes by those of executions v1 to v2; the
    // files are kept from the project folder sProj on when they lie in it.
    void TableProdsAttribsAdd(const inventor::CustomTable& oTableProds, const basic::StrArray2& arrVar, qint32 v1,
                              qint32 v2, const QString& sProj);
    // The executions the sheet's table records (one empty execution for
    // none), their files under the projects folder sProjDir.
    basic::StrArray2 TableProdsAttribsQuery(const inventor::Sheet& oSheet, const QString& sProjDir);

    // --- Virtual components (clsKespVirtual.cpp).
    // Adds a virtual occurrence named sNaimVC to the assembly ffnAsse;
    // sNaimVC gets the name Inventor gave it. An assembly opened for this
    // is saved and closed after the addition; one already open is left
    // open and unsaved.
    bool AddVirtualComponent(const QString& ffnAsse, QString& sNaimVC) override;

    // --- Reading the assemblies of the executions into goArrOccu
    // (clsKespQuery.cpp, clsKespWalk.cpp, clsKespOccu.cpp, clsKespSubst.cpp,
    // clsKespLeader.cpp). Each execution's assembly drawing completes its
    // column of arrVar; from an active assembly drawing its marked leader
    // notes come first and the parts lists' item numbers last. False when
    // the active document is neither an assembly nor a drawing.
    bool SP_OccurrencesQuery(IclsFunc* oFunc, basic::StrArray2& arrVar, basic::StrArray2& arrDoku, QString& ffnAsseDoc,
                             int& vv, const std::array<QString, 5>& arrAttrNames, bool bFindPartDraw,
                             const QString& sZagotNaimFrom, const QString& sTitleItem, forms::StatusBar* sbOccu,
                             qint32& appVer, forms::Timer* oTimer) override;
    // The assembly drawing of an execution in the assembly's folder: the
    // file named by the execution's "СБ" designation (sBaseVar gets the one
    // tried last); "" for none.
    QString SP_FullFileNameVarDrawSB(const QString& sBase, const QString& sVar, const QString& ffnAsse,
                                     QString& sBaseVar);
    // One level of an assembly: a record per occurrence in a block of slots
    // at the end of goArrOccu, phantom assemblies listed in their place,
    // the wires of a top-level wire or cable assembly totalled into its
    // record. With bWireParent the level only totals its wires.
    void SP_OccurrencesQuery2(const inventor::ComponentDefinition& oParentCompDef, const QString& DirProjects,
                              const QString& dirAsseDoc, IclsFunc* oFunc, QString& sParentName, qint32 i,
                              qint16& OccuPosition, qint32& oc, const std::array<QString, 5>& arrAttrNames,
                              const basic::StrArray2& arrDoku, const QString& sProjIsp, const QString& sCode,
                              const QString& sVar, const QString& sLite, basic::StrArray2& arrSyzeAndFile,
                              bool bFindDraw, const QString& sZagotNaimFrom, qint32& lLevel, forms::StatusBar* sbOccu,
                              qint32& appVer, bool bWireParent = false, QString* sWireUnitQuantity = nullptr,
                              QString* sWirePartNumber = nullptr);
    // Fills record i for one occurrence. The first record of a file in the
    // execution (and every virtual component) is read from the model: true.
    // A further record of the file copies the first one and raises the
    // piece counts of its substitute and blank: false, as after a stop.
    bool SP_OccurrencesQuery3(const QString& ffnOccu, const QString& fnOccu, const QString& dirAsseDoc,
                              const QString& sOccuName, const QString& sParentName, qint32& i, qint16& OccuPosition,
                              qint32& oc, bool bVirtComp, const std::array<QString, 5>& arrAttrNames,
                              const QString& sPnum, const QString& sSnum, const QString& sDesc,
                              const QString& sProjIsp, const QString& sCode, const QString& sVar, const QString& sLite,
                              basic::StrArray2& arrSyzeAndFile, bool bFindDraw, const QString& sZagotNaimFrom,
                              qint32& lLevel, forms::StatusBar* sbOccu, qint32& appVer);
    // Appends the substitute's record (and its blank's) linked with the
    // detachable component; from the menu every record of that component in
    // the execution is marked and the included ones are counted.
    void SP_SubstituteAdd(QString& ffnSubstitute, const QString& ffnDetachable,
                          const std::array<QString, 5>& gsArrAttrNames, const QString& sCode, const QString& sVarN,
                          const QString& sLite, bool bFindDraw, const QString& sZagotNaimFrom,
                          forms::StatusBar* sbOccu, qint32 appVer, bool bAddFromMenu = false) override;
    // Marks the selected leader notes of the active drawing as
    // specification items; how many were newly marked.
    qint32 SP_LeaderNoteToItem() override;
    // The item numbers the drawing's parts lists show, as PoziOld of the
    // matching records; a Cancel in its question sets gbStop.
    void SP_PartsListsQuery(const inventor::DrawingDocument& oDrawDoc, const basic::StrArray2& arrVar,
                            const QString& sTitleItem, forms::StatusBar* sbOccu);

    // The openings of the tags of formatted text, in the order the search
    // tries them.
    const std::array<QString, 22>& XMLTags() const { return sArrXMLTags; }

    // --- View labels (clsKespViewLabels.cpp).
    // Names the labelled views of the active drawing, sheet by sheet and on
    // each sheet column by column from the left and top down, with the
    // letters of an alphabet ("0" Cyrillic, "1" Latin; any other value is
    // an error raised before anything changes), and rewrites their labels:
    // the scale only where it differs from the reference ("0" the first
    // view's, "1" the parent view's), the parent's sheet number only where
    // that is another sheet. Views on the sheet's edge are named "??".
    void RenameDrawingViews(const QString& sShowScaleIf, const QString& sViewNameLang);
    // The label with the sheet number in brackets, an old one replaced.
    static QString ViewLabelWithSheetNumber(const QString& sFormatedText, qint32 nSheetNumber);
    // The label without a trailing sheet number "(1)" to "(9999)".
    static QString TextWithoutSheetNumber(const QString& sText);
    // The label with the scale tag added or removed as the compared scale
    // asks.
    static QString ViewLabelAndViewScale(const QString& sLabel, const QString& sShowScaleIf, double dBaseViewScale,
                                         double dParentViewScale, double dScale);

    // --- Find and replace in the texts of the active drawing
    // (clsKespFind.cpp: the walk; clsKespFindText.cpp: one object's text
    // and one table). Kinds of object, by index: 0 sheet names, 1 sheet
    // sketches, 2 view sketches, 3 view names, 4 view labels, 5 notes,
    // 6 sketched symbols, 7 balloon values, 8 dimensions, 9 title blocks,
    // 10 parts lists, 14 custom tables, 18 hole tables, 22 revision tables,
    // each table kind followed by its title, column titles and cells.
    static constexpr int kFindKinds = 26;
    using FindInKinds = std::array<bool, kFindKinds>;
    // Row 0 what was found, row 1 what was replaced, per kind; only added to.
    using FindReplaceCounts = std::array<std::array<qint32, kFindKinds>, 2>;

    // Searches the sheets chosen in bArrSheets (element 0: the active sheet
    // only, or with bOnlySelected the selected objects instead; element i:
    // sheet i) for the kinds chosen in bArrFindIn, counting and, with
    // bReplace, replacing outside the tags of formatted text. A dimension's
    // own text is marked with bSelDim, and a replacing run without it takes
    // that marking off. A stop request ends the run at once; what was
    // written stays.
    void FT_FindReplaceText(bool bReplace, const QString& sFind, const QString& sReplace, qint32 nCompareMetod,
                            bool bWholeWord, bool bFindByMask, bool bOnlySelected, const QList<bool>& bArrSheets,
                            FindInKinds& bArrFindIn, FindReplaceCounts& arrFindReplace, bool bSelDim,
                            forms::Panel* oPanel, qint32& nNullCount);
    // "1, 2, 3" for a drawing of three sheets, nActiveSheetNumber the active
    // one; "" when the active document is no drawing.
    QString FT_SheetsList(qint32& nActiveSheetNumber, forms::Panel* pnStatus);

    // One object's text: counted in its plain text, replaced in its
    // formatted text outside the tags; with a sketch the write happens in
    // the sketch's edit. A write that does not take is not counted.
    void FT_ObjectTextReplace(const KespTextObject& oObject, bool bReplace, const QString& sFind,
                              const QString& sReplace, const QString& sStatusFind, const QString& sStatusReplace,
                              qint32& findCount, qint32& replaceCount, qint32 nCompareMetod, bool bWholeWord,
                              bool bFindByMask, forms::Panel* oPanel,
                              const std::optional<inventor::DrawingSketch>& oDrawSketch = std::nullopt,
                              bool bSelDim = false);
    // Counts sFind in the plain text and replaces it in the formatted text
    // where no tag breaks into the occurrence; True when it replaced.
    bool FT_FormatedTextReplaced(bool bReplace, const QString& sText, QString& sFtext, const QString& sFind,
                                 const QString& sReplace, qint32& findCount, qint32& replaceCount,
                                 qint32 nCompareMetod, bool bWholeWord, bool bFinaByMask) const;
    // A drawing's table is a general table or a parts list: the search
    // walks both the same way, through their own column and row kinds.
    using AnyTable = std::variant<inventor::DrawingTable, inventor::PartsList>;
    using AnyTableColumn = std::variant<inventor::TableColumn, inventor::PartsListColumn>;
    using AnyTableCell = std::variant<inventor::TableCell, inventor::PartsListCell>;
    // A table's title (a default one "Parts List 2" when it has none), its
    // column titles and its cells, by the part indices of its kind.
    void FT_TableFindReplace(const QString& sSheetNameColon, const QString& sFind, const QString& sReplace,
                             bool bReplace, const AnyTable& oTable, qint32& nTablesCount,
                             const FindInKinds& bArrFindIn, FindReplaceCounts& arrFindReplace, qint32 nTableTitle,
                             qint32 nColumnTitle, qint32 nCells, qint32 nCompareMetod, bool bWholeWord,
                             bool bFindByMask, forms::Panel* oPanel);
    void FT_TableColumnTitleReplace(const AnyTableColumn& oTableColumn, bool bReplace, const QString& sFind,
                                    const QString& sReplace, const QString& sStatusFind,
                                    const QString& sStatusReplace, qint32& findCount, qint32& replaceCount,
                                    qint32 nCompareMetod, bool bWholeWord, bool bFindByMask, forms::Panel* oPanel);
    // A value cell is searched with its runs of blanks collapsed; every
    // failure in a cell passes it over.
    void FT_TableCellTextReplace(const AnyTableCell& oTableCell, bool bReplace, const QString& sFind,
                                 const QString& sReplace, const QString& sStatusFind, const QString& sStatusReplace,
                                 qint32& findCount, qint32& replaceCount, qint32 nCompareMetod, bool bWholeWord,
                                 bool bFindByMask, forms::Panel* oPanel);
    // The formatted text of a dimension with its own text marked (bSelDim)
    // or with that marking taken off; other formatting stays.
    static QString DimensionTextMarked(const QString& sFtext, bool bSelDim);

    // --- Referenced files (clsKespRefs.cpp), worked on through the
    // document access component, apart from the running session.
    // Walks the references of ffnParent down to maxLevel (negative: no
    // limit), counting them, and offers a replacement found through the
    // project folder map for each missing file; a file whose references
    // were repaired is saved once, unless the walk was stopped.
    void RES_ResolveOccurences(const QString& ffnParent, const QString& sDirProjects, qint32 level, qint32 maxLevel,
                               bool& bStop, qint32& refeCount, qint32& suppCount, qint32& missCount,
                               qint32& InPutCount);
    // Points ffnParent's reference to ffnRefOld at ffnRefNew after the
    // user's confirmation and saves the file; True only when the file was
    // saved with the new reference.
    bool MV_ModelReplacementForView(const QString& ffnParent, const QString& ffnRefOld, const QString& ffnRefNew);

private:
    // A status text: the parts joined up to the first empty one in a copy
    // of the progress buffer, right-trimmed.
    QString BufferText(QStringList parts) const;
    // Shows the text in the status bar's panel of that key ("rec",
    // "state") and lets pending events run; nothing without the panel.
    static void PanelText(forms::StatusBar* sbOccu, const QString& key, const QString& text);
    // The loaded document of a full file name; none when it is not loaded.
    std::optional<inventor::Document> OpenDocumentNamed(const QString& ffn);
    // The write-back of one occurrence matched to record k; true when a
    // stop was requested meanwhile.
    bool OccurrenceWriteBack(const inventor::Occurrence& oOccu, int k,
                             const inventor::ComponentDefinition& oParentCompDef, const QString& DirProjects,
                             bool bPartNumbChange, bool bPhantom, qint32 lLevel, forms::StatusBar* sbOccu,
                             qint32 appVer);
    // A virtual component's BOM quantity or "Quantity" attribute and its
    // finished parts' paths.
    void VirtualComponentWriteBack(const inventor::ComponentDefinition& oDef, const clsOccu& rec,
                                   const inventor::ComponentDefinition& oParentCompDef, const QString& DirProjects);
    // The item number of the first record of that file that is no blank
    // and is not excluded from the specification; "" for none.
    QString PoziByFullFileName(QString ffn);
    // The shown text t around the new item number n.
    QString BalloonTextWithPozi(QString& t, QString& n);
    // The rows of a temporary parts list of execution sCode: item numbers
    // and virtual components' designations. False on a stop request.
    bool PartsListRowsUpdate(const inventor::PartsList& oList, int nItem, int nPnum, const QString& sCode,
                             bool bSeveral, forms::StatusBar* sbOccu);
    // The leader-note items of sheet nSheet: their name lines, positions,
    // quantities and texts; b counts them, bc gets the sheet's total with
    // its balloon values. A note whose record has no item number keeps its
    // text and is noted in m_unnumberedNotes. False on a stop request.
    bool LeaderNotesUpdate(const inventor::Sheet& oSheet, qint32 nSheet, qint32& b, qint32& bc,
                           const QString& sDrawOboz, forms::StatusBar* sbOccu);
    // The attached application; raises the runtime's error 91 when the
    // adapter never attached.
    inventor::IInventorApplication& Aip();
    // Turns the marked leader notes of every sheet into records 1 to k;
    // k, the number of records made.
    qint32 SP_LeaderNotesQuery(const inventor::DrawingDocument& oDrawDoc, IclsFunc* oFunc,
                               const basic::StrArray2& arrVar, forms::StatusBar* sbOccu, qint32 appVer);
    // The active document when it is of this type; the path gets its full
    // file name (or its document name).
    bool ActiveDocumentIs(int documentType, QString& path, qint32& appVer);
    void FillXMLTags();
    // The selected objects of the active drawing searched by their kinds.
    void FT_FindReplaceInSelected(const QList<std::optional<inventor::DrawingObject>>& oSelected, bool bReplace,
                                  const QString& sFind, const QString& sReplace, FindInKinds& bArrFindIn,
                                  FindReplaceCounts& arrFindReplace, bool bSelDim, qint32 nCompareMetod,
                                  bool bWholeWord, bool bFindByMask, forms::Panel* oPanel, qint32& nNullCount);
    // The active document when it is a drawing; none without one.
    std::optional<inventor::DrawingDocument> ActiveDrawing();
    // The texts of the drawing's dimensions, each closed by a brace.
    QStringList DimensionTexts(const inventor::DrawingDocument& oDrawDoc);
    // The logo in the organisation field of a first-sheet definition.
    void TitleBlockLogoInsert(const inventor::TitleBlockDefinition& oTitleBlockDef, const QString& ffnLogo);
    // The first view of the sheet that has no parent view; none for none.
    std::optional<inventor::DrawingView> BaseView(const inventor::Sheet& oSheet);
    // The first material of the part's library (ComponentAI) that matches;
    // a match lets the part go.
    std::optional<inventor::MaterialData> LibraryMaterial(const std::function<bool(const inventor::MaterialData&)>& match);
    // The material of the part (ComponentAI) and its density; "" and 0 for none.
    QString PartMaterialRead(double& dDensity);
    // The definition of the part behind the active document (ComponentAI),
    // held in oCurPartDoc; none, and oCurPartDoc let go, for another kind.
    std::optional<inventor::ComponentDefinition> CurrentPartDefinition();

    std::shared_ptr<inventor::IInventorApplication> oAipApp;
    std::optional<inventor::DrawingDocument> oCurDrawDoc;
    std::optional<inventor::Document> oCurCompDoc;
    std::optional<inventor::Document> oCurPartDoc;
    std::optional<inventor::Document> oCurAsseDoc;
    QStringList sArrPrompts;
    std::array<QString, 22> sArrXMLTags;
    // The texts of the leader notes of this drawing update whose records
    // carry no item number: they keep their text and are named at the end.
    QStringList m_unnumberedNotes;
};

// The non-empty texts, and a1c to a4c of them marked with one to four stars.
qint32 TT_StarredCount(const QStringList& dimensionTexts, qint32& a1c, qint32& a2c, qint32& a3c, qint32& a4c);

// A material's density as the part's materials list shows it: two decimals
// with the decimal separator in force, two blanks in front of a one-digit
// whole part ("  7,85", "11,30").
QString DensityText(double density);

extern std::unique_ptr<clsKesp> goKesp;
