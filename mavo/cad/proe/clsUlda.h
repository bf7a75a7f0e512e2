#pragma once
// The only object through which the program talks to Pro/ENGINEER: the
// connection to the running session and its recovery, the tests of the
// session's current drawing, assembly and part every tool makes first, model
// files, the helpers the drawing-text members share, and the specification
// of a product read from its assemblies and written back. The windows reach it
// through goUlda; the options dialog and the specification side through
// their interfaces, which it answers in the Pro/ENGINEER mode.
//
// It keeps only the current connection, session, drawing, assembly and part:
// a new connection or a new test replaces the old object, so a long session
// holds as much as a short one.
#include "mavo/cad/proe/IUldaOptions.h"
#include "mavo/specification/ISpecCad.h"
#include "platform/basic/BasicError.h"
#include "platform/proe/BaseSession.h"
#include "platform/proe/Connector.h"
#include "platform/proe/Drawing.h"
#include "platform/proe/Note.h"
#include "platform/proe/Solid.h"
#include "platform/proe/Symbol.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace forms { class Panel; }
class clsOccu;
class ITitleBlockEditor;

class clsUlda final : public IUldaOptions, public ISpecCad {
public:
    // The thread table and the paper-format table; no connection is made.
    clsUlda();
    ~clsUlda() override;

    // Row 0 the nominal thread diameters, row 1 their hole diameters (mm),
    // one column per size; a copy.
    using ThreadTable = std::array<std::array<double, 48>, 2>;
    ThreadTable ArrayThreads() const { return dArrThreads; }

    // A new connection to the running session (it never starts one), with
    // the session's folder options read afresh. Without a session:
    // "Нет доступа к Pro/ENGINEER" in the panel, or in a message box when
    // there is none.
    bool IsPEOpen(forms::Panel* pnStatus = nullptr);
    // Closes the current connection after refreshing and repainting the
    // current window; the next member connects again.
    void IsDisconnect(forms::Panel* pnStatus = nullptr);

    // Whether the session's current model is a drawing; it becomes the
    // current drawing. ffn gets its full file name without version, the
    // counts its number of sheets and its current sheet (from 1); outputs
    // stay as they came when it is no drawing. Connects when not connected
    // or when the connection was lost.
    bool IsDrawDoc(forms::Panel* pnStatus = nullptr);
    bool IsDrawDoc(QString& ffn) override;
    bool IsDrawDoc(QString& ffn, qint32& nSheetsCount, qint32& nCurrentSheet, forms::Panel* pnStatus = nullptr);
    bool IsDrawDoc(QString& ffn, qint32& nSheetsCount, qint32& nCurrentSheet, forms::Panel* pnStatus,
                   std::optional<proe::Drawing>& oDrawing);
    // Whether the current model is an assembly (IsPartDoc: a part). ffn is
    // an output and must come in empty (else False at once); it gets the
    // current model's full file name, whatever its kind.
    using ISpecCad::IsAsseDoc; // without the file name
    bool IsAsseDoc(QString& ffn) override;
    bool IsAsseDoc(QString& ffn, forms::Panel* pnStatus);
    bool IsPartDoc();
    bool IsPartDoc(QString& ffn, forms::Panel* pnStatus = nullptr);
    // eModelType 0 an assembly, 1 a part.
    bool IsProeModel(qint32 eModelType, QString& ffn, forms::Panel* pnStatus = nullptr);

    // Whether the name, its version cut, is a model file of the session by
    // its extension (formats and drawings included). No session call.
    bool IsProeSolid(QString& ffn) override;
    // Shows the model of the file in a new window of the session, the model
    // in session when there is one, else retrieved.
    bool OpenProeFile(const QString& ffn) override;

    // The standard colours 0..17: cell 0 the name, cell 1 the session's RGB
    // as decimal text (red in the low byte); empty cells without a session.
    basic::StrArray2 ArrayStdColor();
    void FillingProeColor(forms::ImageCombo& icColor, forms::Label& lblColor, basic::StrArray2& arrStdColor,
                          const QString& sCurrColor) override;
    bool ParameterNameIsValid(const QString& sParamName, bool bEditParamName = false) override;

    // The name without its version suffix (the text after the last "." when
    // the name ends with a digit); the version goes to `version`, which
    // stays as it was for a name without one.
    static QString CutVersionNumber(const QString& fileName, QString& version);
    // The model's file name with folder as the session records it, without
    // version; "" for no model.
    static QString ModelFileName(const std::optional<proe::Model>& model);

    bool TitleBlockIsExist(QString& sTitBlkName) override
    {
        sTitBlkName.clear();
        return false;
    }

    // The model of the current drawing's first view; none without.
    std::optional<proe::Model> ComponentFromDraw();
    // The scale text of the current drawing's first view, else of its sheet
    // 1; "" when the current model is no drawing. Failures reach the caller.
    QString GetFirstDrawViewScale();
    // Whether sheet 1 of the current drawing is an A4.
    bool TT_IsFirstSheetSizeA4();

    // The kinds of title-block tables a drawing format carries (main title
    // block, following sheets, margin, the one-cell boxes, ...).
    static constexpr int kFormatTableKinds = 10;
    using FormatTableFlags = std::array<bool, kFormatTableKinds>;

    // --- Texts of drawings: find and replace, the search-path file, a sketch

    // Kinds of drawing text that find and replace searches, in this order.
    static constexpr int kFindKinds = 5; // format-table cells, other cells, notes, symbols, dimensions
    using FindCounts = std::array<std::array<int, kFindKinds>, 2>; // [0] found, [1] replaced
    // Counts (and with bReplace replaces) sFind in the texts of the current
    // drawing: over the sheets bArrSheets marks (element 0: the current
    // sheet only) or, with bOnlySelected, over the objects selected in the
    // session. Adds to arrFindReplace and nNullCount, which the caller
    // zeroes; in the sheets mode the session's selection ends as the
    // objects with hits.
    void FT_FindReplace(bool bReplace, const QString& sFind, const QString& sReplace, qint32 nCompareMetod,
                        bool bWholeWord, bool bFindByMask, bool bOnlySelected, const QList<bool>& bArrSheets,
                        std::array<bool, kFindKinds>& bArrFindIn, FindCounts& arrFindReplace, bool bSelDim,
                        forms::Panel* pnStatus, qint32& nNullCount);

    // The current assembly's component folders that the search-path file
    // does not list yet, appended to it, with the file names found there;
    // starts the rebuild of the library catalogue when library parts are
    // used. True when the first new folder is in the file afterwards.
    bool SaveComponentsPaths(QStringList& arrCompDirs, QStringList& arrFileNames, forms::Panel* pnStatus);

    // A sketch on the plane "FRONT" of the current part: a closed triangle.
    // Failures of the session reach the caller.
    void EditScketch();

    // Identifier lists of a drawing's text-bearing objects, record 0 always
    // present (all 0 when empty). Notes: 0 free note, 1 cell note of a
    // format table, 2 cell note of another table, 3 its table, 4 note of a
    // symbol definition, 5 sheet.
    using NotesIdList = QList<std::array<qint64, 6>>;
    // Symbols and dimensions: 0 the id, 1 the sheet.
    using ItemsIdList = QList<std::array<qint64, 2>>;
    NotesIdList ArrayNotesID(forms::Panel* pnStatus);
    ItemsIdList ArraySymbolsID(forms::Panel* pnStatus);
    ItemsIdList ArrayDimsID(forms::Panel* pnStatus);

    // --- Renaming of views, cross sections, datums and letter notes

    // Gives letter names from the name at index nFirstName on: bRename(0)
    // the views, (1) the datums the user selected, (2) the letter notes and
    // symbols with leaders; then the drawing's texts cite the new names.
    // bOnlyNotes writes view-name notes alone, the earlier ones kept. The
    // objects renamed end selected; one message box reports it all.
    void RE_Rename(QList<bool>& bRename, qint32 nFirstName, bool bOnlyNotes, qint32 nStdColor, QString sAlign,
                   bool bUnderline, forms::Panel* pnStatus);
    // Deletes the view-name notes (the notes of the layer "HOLMAR_VN");
    // True when the layer held some and is gone. bOnlyDelete reports an
    // unreachable or empty layer.
    bool RE_NotesDelete(forms::Panel* pnStatus, bool bOnlyDelete = true);
    // The section views of the current drawing, parallel to arrXSecNames,
    // which receives their section names; one empty element for none.
    QList<std::optional<proe::View>> RE_ViewXSections(QStringList& arrXSecNames, NotesIdList& arrNotesID,
                                                      forms::Panel* pnStatus);
    // The cross section sOldName of the view's model is named
    // sOldName_sNewName until RE_DeleteUnderline cuts every section name
    // to the part after its last "_", so that names may swap.
    bool RE_SetXSecName(proe::View& oView, const QString& sNewName, const QString& sOldName);
    bool RE_DeleteUnderline(forms::Panel* pnStatus);

    // Old name, new name; the last run's pairs stay until the next.
    using RenamePair = std::array<QString, 2>;
    const QList<RenamePair>& RenamePairs() const { return arrRenamePairs; }

    // The session's folder options as the last connection read them.
    const QString& FormatDir() const { return sFormatDir; }
    const QString& LibraryDir() const { return sLibraryDir; }
    const QString& SymbolDir() const { return sSymbolDir; }
    const QString& SearchPathFile() const { return sSearchPathFile; }

    // Symbol definitions, and symbols and notes made and attached on the
    // current drawing.
    //
    // A leader from the selected geometry to the point with a shelf of the
    // length ("" = "0") on the side ("L", "R" or ""): its selection, or with
    // bByContourEmpty the selection of the around-the-contour circle placed
    // first, on which the leader then hangs. None after a message.
    std::optional<proe::Selection> SYM_HolmarLeaderAdd(const proe::Selection& oSel, proe::Point& oPt,
                                                       const std::optional<proe::Layer>& oLayer,
                                                       const QString& sElbowLen, const QString& sLeaderSide,
                                                       qint32 nElbowColor, bool bByContourEmpty = false);
    // --- Executions, model files and the specification of an assembly ---
    //
    // Model files carry a version ("name.ext.N"); the drawings of a model
    // are found by the conventions of their file names.

    // Fills the last execution of arrVar from the assembly ffn: base
    // designation, code, number, mass, designation, name and the file. The
    // model's execution code and litera come back in sCode and sLite.
    void AddAssemblyData(basic::StrArray2& arrVar, const QString& ffn, const QString& sVarNumb = {},
                         const QString& sCode = {}, const QString& sLite = {}) override;
    void AddAssemblyData(basic::StrArray2& arrVar, const QString& ffn, const QString& sVarNumb, QString& sCode,
                         QString& sLite);
    // The session's file-open dialog; the choice without version, "" when
    // cancelled or not an assembly or part file.
    QString GetProEngineerFile(bool bAsse, bool bPart, const QString& sLabel) override;
    // The assembly drawing of the assembly ffnAsse in its folder: the last
    // matching drawing whose number is not below the one before it.
    QString SP_FullFileNameVarDrawSB(const QString& sBase, const QString& sVar, const QString& ffnAsse,
                                     QString& sBaseVar);
    // The session's files of the folder matching the mask, with or without
    // version; one empty entry when there are none.
    QStringList ListProeFiles(const QString& fdn, const QString& sFilter, bool bWithNumber = false);

    // The format of the drawing's sheets ("A4", "*)" for mixed formats with
    // the list in sDrawPrim, "X" for a size of no format) and its
    // designation from the main title block.
    QString SP_DrawingSheetsSize(const QString& ffnDraw, QString& sDrawPrim, QString* sDrawOboz = nullptr);

    // The six specification parameters a component carries in its assembly.
    // A missing one (in their order) puts "—" into sSymNoSp and leaves the
    // later outputs as they came. Always False.
    bool SP_ComponentParamsRead(const proe::Feature& oCComp, QString& sSymNoSp, QString& sSect, QString& sPrim,
                                QString& sObozForWiring, QString& sPoziAsPrev, QString& sSubstitutePath,
                                QString& sAdaptedAsse);
    bool SP_ComponentParamRead(const proe::Feature& oCComp, const QString& sParamName, QString& sParamValue);
    // True when none of the six is left on the component.
    bool SP_ComponentParamsDel(const proe::Feature& oCComp);
    bool SP_ComponentParamDel(const proe::Feature& oCComp, const QString& sParamName);

    // Rebuilds goArrOccu from the assembly of every execution of arrVar;
    // cells 9 to 14 get the assembly's and its drawing's data. False when
    // the current model is neither an assembly nor a drawing.
    bool SP_OccurrencesQuery(IclsFunc* oFunc, basic::StrArray2& arrVar, basic::StrArray2& arrDoku,
                             QString& ffnAsseDoc, int& vv, const std::array<QString, 5>& arrAttrNames,
                             bool bFindPartDraw, const QString& sZagotNaimFrom, const QString& sTitleItem,
                             forms::StatusBar* sbOccu, qint32& appVer, forms::Timer* oTimer) override;
    // One record per listed component of the assembly, phantom assemblies
    // (and wire assemblies of the first level) opened up into the level.
    void SP_OccurrencesQuery2(const std::optional<proe::Model>& oParentModel, const QString& sDirProjects,
                              const QString& sDirAsseDoc, IclsFunc* oFunc, QString& sParentName, qint32 i,
                              qint16& OccuPosition, qint32& oc, const std::array<QString, 5>& arrAttrNames,
                              basic::StrArray2& arrDoku, const QString& sProjIsp, const QString& sCode,
                              const QString& sVar, const QString& sLite, basic::StrArray2& arrSyzeAndFile,
                              bool bFindDraw, const QString& sZagotNaimFrom, qint32& lLevel,
                              forms::StatusBar* sbOccu, bool bWireParent = false,
                              QString* sWireUnitQuantity = nullptr, QString* sWirePartNumber = nullptr);
    // Fills record i from the component's file; a repeated component of the
    // execution copies its first record. True for a first occurrence.
    bool SP_OccurrencesQuery3(const QString& ffnOccu, QString fnOccu, const QString& dirAsseDoc, QString sOccuLine,
                              const QString& sParentName, qint32& i, qint16& OccuPosition, qint32& oc,
                              bool bVirtComp, const std::array<QString, 5>& arrAttrNames, QString sPnum,
                              QString sSnum, QString sDesc, const QString& sProjIsp, QString sCode,
                              const QString& sVar, const QString& sLite, basic::StrArray2& arrSyzeAndFile,
                              bool bFindDraw, const QString& sZagotNaimFrom, qint32& lLevel,
                              forms::StatusBar* sbOccu);
    // The component's drawing into record i, measured once per reading.
    void SP_ReadDrawingSize(const QString& dirAsseDoc, qint32& i, basic::StrArray2& arrSyzeAndFile,
                            const QString& fnComp, const QString& ffnComp, forms::StatusBar* sbOccu);
    // Length, width, height, area and volume of record i from the first
    // model parameter of each list that the model has.
    void SP_OccuProperties(const std::optional<proe::Model>& oModel, qint32& i,
                           const std::array<QString, 5>& arrAttrNames);
    static bool IsDouble(const QString& sStr, double* dDouble = nullptr);
    static bool IsLong(const QString& sStr, qint32* nLong = nullptr);
    // Appends the substitute's record; from the menu, marks the records of
    // the replaced file in execution sVarN and counts them.
    void SP_SubstituteAdd(QString& ffnSubstitute, const QString& ffnDetachable,
                          const std::array<QString, 5>& gsArrAttrNames, const QString& sCode, const QString& sVarN,
                          const QString& sLite, bool bFindDraw, const QString& sZagotNaimFrom,
                          forms::StatusBar* sbOccu, qint32 appVer, bool bAddFromMenu = false) override;

    // Writes the records back into every execution's assembly: the
    // specification parameters into the components, designation and name
    // into the component models of the project, saved as the Execute
    // options say.
    void SP_OccurrencesUpdate(basic::StrArray2& arrVar, QString& ffnAsseDoc, int& v, bool bPartNumbChange,
                              bool bInSequence, forms::StatusBar* sbOccu, qint32 appVer,
                              forms::Timer* oTimer) override;
    // The components of one assembly, phantom assemblies walked into.
    // Always False.
    bool SP_OccurrencesUpdate2(const std::optional<proe::Model>& oParentModel, const QString& sPjDir,
                               qint32& curCount, qint32& occuCount, const QString& sCode, qint32& lLevel,
                               forms::StatusBar* sbOccu);
    // One execution per assembly model a view of the current drawing
    // shows, in the first free column from v1.
    void SP_VarDataFromAsseDraw(QString& sProjDir, basic::StrArray2& arrVar, forms::Label* lblVarCount,
                                int v1 = 0) override;
    // Finds every execution's assembly drawing (each once, cell 11 its
    // file) and, with bItemsUpdate, rewrites its position numbers;
    // afterwards the records' numbers count as shown.
    void SP_DrawingUpdate(basic::StrArray2& arrVar, const QString& sIndexName, bool bItemsUpdate,
                          bool bTableProdsUpdate, const QString& sTitleItem, const QString& sTitlePnum,
                          const QString& sTitleDesc, forms::StatusBar* sbOccu, qint32& appVer) override;

    // Position numbers on assembly drawings: a record's number now stands
    // on the drawing (the first record of exactly that instance name).
    // Always 0.
    qint32 PoziNewToOld(QString sInstName);
    // A leader at the point of the view on the picked geometry of a
    // component, with the text symbol on it showing the position text.
    void SP_PoziPlaceParam(proe::View oView, proe::Selection oSelSurf, proe::Point oPoziPt, QString sPozi);
    // Position numbers placed by pointing at components until the designer
    // cancels: nPoziType 0 and 2 a leader with the number, 3 with the
    // elbows of the mounted components too, 4 an elbow under a picked
    // shelf, 1 the view check only; nSelType 0 surfaces, 1 edges. Always 0.
    qint32 SP_PoziAdd(qint32 nPoziType, qint32 nSelType, qint32 nElbowColor, forms::Panel* pnStatus);
    // A leader on the component with the number beside it, on the side the
    // component was picked; the leader's selection, none when it failed.
    std::optional<proe::Selection> SP_PoziPlaceLeader(std::optional<proe::View> oView, proe::Selection oSelSurf,
                                                      proe::Point oPoziPt, proe::Point optSel, QString sPozi,
                                                      qint32 nElbowColor);

    // ---- Position references in drawing texts ----
    // The references "поз." with numbers in the current drawing's free
    // notes, symbol texts and cells of the tables that are not the format's,
    // each kind when its Execute option asks, rewritten from the numbers
    // the records had on the drawing (PoziOld) to their new ones (Pozi).
    void SP_PoziRenumberInToDrawingTexts(forms::Panel* pnStatus);

private:
    friend struct clsUldaTestAccess;

    // The outline of a drawing view in drawing units: its corners, size,
    // centre and the middles of its four edges.
    struct ViewBox {
        double width = 0, height = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0, xc = 0, yc = 0;
        double xTop = 0, yTop = 0, xLeft = 0, yLeft = 0, xBottom = 0, yBottom = 0, xRight = 0, yRight = 0;
    };
    // A sheet in drawing units: scale, origin, paper size, the far corner
    // and the drawing's text height.
    struct SheetBox {
        double scale = 1, xOrigin = 0, yOrigin = 0, width = 0, height = 0, textHeight = 0;
        proe::Point corner{0, 0};
    };

    // The current session as reached by IsDrawDoc and IsProeModel: connects
    // when there is none or when its connection no longer runs.
    bool SessionReach(forms::Panel* pnStatus);

    // Whether the error is the lost connection (0x800706BE or 462).
    static bool IsConnectionLost(const basic::ErrObject& error);
    // Connects anew and finds the current drawing again; False for another
    // error or when either fails.
    bool ReconnectAfterError(basic::ErrObject& error, forms::Panel* pnStatus);
    // Runs a member that talks to the session: `body` skips its failing
    // steps and calls LostCheck after the calls that first touch the session.
    // A lost connection (or any failure that reaches here) shows
    // "<member>: <description>"; after a reconnection the body runs again
    // from its beginning, else the member answers `failure`.
    template <class R, class Body>
    R Reconnecting(const QString& member, forms::Panel* pnStatus, const R& failure, Body&& body)
    {
        return Reconnecting(member, pnStatus, failure, kFailureWarning, std::forward<Body>(body));
    }
    // The same with the failure box's buttons and icon given (0: the OK
    // button alone, no icon).
    template <class R, class Body>
    R Reconnecting(const QString& member, forms::Panel* pnStatus, const R& failure, int nFailureBox, Body&& body);
    static constexpr int kRestarts = 4;
    static constexpr int kFailureWarning = 48; // the warning icon
    static void ShowMemberFailure(const QString& member, const basic::ErrObject& error, int nFailureBox = kFailureWarning);
    static void StatusClear(forms::Panel* pnStatus);
    // Runs one step of a member; a failure skips it and stays pending for
    // LostCheck.
    template <class Step>
    void Skip(Step&& step);
    // Raises the pending failure when it is the lost connection.
    void LostCheck();

    // Failures reach the caller.
    static void ViewOutline(const proe::View& view, ViewBox& box);
    static bool IsSameViewOutline(const std::optional<proe::View>& view1, const std::optional<proe::View>& view2);
    // Sheet 0: the current sheet. The paper size is that of the sheet asked.
    static void SheetGeometry(const proe::Drawing& drawing, SheetBox& box, qint32 nSheet);
    // The current drawing's layer of that name, made when it has none; none
    // with "Не доступен слой <name>".
    std::optional<proe::Layer> LayerGetOrCreate(const QString& name);
    // One line per element from the first index, each of one text.
    static QList<proe::NoteTextLine> NoteTextLinesCreate(const QStringList& arrText, int first);

    // The first view of the current drawing; none without.
    std::optional<proe::View> FirstDrawView();
    // The centre and the two corners of a view's outline. Failures reach the
    // caller.
    static void ViewOutlineCentre(const proe::View& view, float& xc, float& yc, float& x1, float& y1, float& x2,
                                  float& y2);

    // Sets the one flag of the table's kind (all clear for none) from the
    // height of its first row, the width of its first column and its counts;
    // whether it is a title-block table.
    static bool FormatTableKind(FormatTableFlags& flags, double rowHeight, double columnWidth, qint16 rows,
                                qint16 columns);
    // The attribute code of a cell (from 1) of the table whose kind the flags
    // hold; "" for a cell without one or without a kind.
    static QString FormatCellAttrCode(const FormatTableFlags& flags, qint16 row, qint16 column);
    // The cell's non-empty lines joined by CR-LF; "" for none or a failure.
    static QString TableCellText(const proe::Table& table, qint16 row, qint16 column);

    // The model of the file (folder, name, extension, optional version)
    // retrieved into the session; none after its message.
    std::optional<proe::Model> RetrieveModel(const QString& ffn);

    // The current drawing's solid's model note of that name: read (the lines
    // into arrText, joined by CR-LF as the result), or write (arrText
    // replaces its lines, creating it; none or no elements deletes it).
    QString TextSolidModelNote(const QString& name, std::optional<QStringList>& arrText, bool bWrite);
    // Writes the lines into that model note and gives its text as read back
    // afterwards, so that a caller sees whether the session took the write.
    QString ModelNoteRewrite(const QString& name, const QStringList& lines);
    // A note's texts: read (every text into arrText, the lines joined by
    // CR-LF; reading ends after a text that refers to a parameter or a
    // note, "&" and a name) or write (the texts take the elements in order).
    static QString NoteTextLines(proe::NoteInstructions* instrs, QStringList& arrText, bool bWrite);
    // A symbol's variable texts, read or written in order.
    static QString SymbolTextValues(proe::SymbolInstructions* instrs, QStringList& arrText, bool bWrite);
    // The trimmed text before its first "-", else "—", else "(".
    static QString NameBeforeDash(const QString& text);

    // Symbol definitions built here from computed geometry, in the current
    // drawing's units (sheet millimetres over the current sheet's m00).
    // Their errors reach the caller, except where a member says otherwise.
    std::optional<proe::SymbolDefinition> SymbolLeaderDefCreate(const QString& name, qint32 nColor);
    std::optional<proe::SymbolDefinition> SymbolLeaderDefCreate2(const QString& name, qint32 nColor);
    // These three show their failure and give what was made before it.
    std::optional<proe::SymbolDefinition> SymbolNoteDefCreate(const QString& name);
    std::optional<proe::SymbolDefinition> SymbolMarkDefCreate(const QString& name);
    std::optional<proe::SymbolDefinition> SymbolHoleEdgeDefCreate(const QString& name);
    // 1 / m00 of the current sheet's transform, sign kept.
    double SymbolDefScale();
    proe::SymbolDefinition SymbolDefCreate(const QString& name, const QList<proe::DefinitionAttachment>& attachments,
                                           std::optional<bool> secondOption);
    static proe::Entity SymbolDefAddLine(const proe::SymbolDefinition& def, const proe::Point& start,
                                         const proe::Point& end, std::optional<int> color);
    // None after its message.
    static std::optional<proe::Entity> SymbolDefAddCircle(const proe::SymbolDefinition& def,
                                                          const proe::Point& centre, double radius,
                                                          std::optional<int> color);
    static proe::Entity SymbolDefAddArc(const proe::SymbolDefinition& def, const proe::Point& centre, double a,
                                        double b, double c, std::optional<int> color);
    static proe::Note SymbolDefAddNote(const proe::SymbolDefinition& def, const proe::Point& point,
                                       int justification);

    // A definition by name: the drawing's (case-free), else built here,
    // else retrieved by the session, else retrieved after the program's
    // own symbol file was copied into the session's symbol folder.
    std::optional<proe::SymbolDefinition> SymbolDefGetOrLoad(const QString& name, qint32 nColor);
    // The drawing's own only.
    std::optional<proe::SymbolDefinition> SymbolDefByName(const QString& name);
    // A copy of "HOLMAR_ITEM_ELBOW" under the name (in capitals), or the
    // drawing's definition of that name.
    std::optional<proe::SymbolDefinition> ElbowDefCopy(const QString& name);
    // Exact names.
    static std::optional<proe::SymbolGroup> SymbolGroupByName(const QList<proe::SymbolGroup>* groups,
                                                              const QString& name);
    // "" for no groups, the name of a single group, else row 0 the parents
    // and row 1 the names of the groups that have no sub-groups.
    using GroupNames = std::variant<QString, std::array<QStringList, 2>>;
    static void SymbolGroupNames(const QList<proe::SymbolGroup>* groups, GroupNames& result);
    // How long a shelf the text needs, an even whole number of mm as text.
    static QString PoziElbowLength(const QString& text);
    // Chooses the groups the instance shows by the pairs (a text replaces
    // group 1 by its elbow length); whether a group was chosen.
    static bool SymbolGroupsSelect(proe::SymbolInstructions* instrs, const QString& text, QString group1,
                                   const QString& sub1, const QString& group2, const QString& sub2,
                                   const QString& group3, const QString& sub3);

    // A symbol instance of the definition at the point, attached by its
    // name and the selection; height gets the definition's height.
    std::optional<proe::SymbolInstance> SYM_SymbolCreate(const std::optional<proe::Selection>& oSel,
                                                         const QString& name, const proe::Point& oPt,
                                                         const QString& sLeader, const QString& sGroup1,
                                                         const QString& sSubGroup1, const QString& sGroup2,
                                                         const QString& sSubGroup2, const QString& sGroup3,
                                                         const QString& sSubGroup3, double& height);
    // The instance moved onto the attachment, its groups kept; a failure
    // shows "<member>: <description>".
    void SymbolAttach(const QString& member, const proe::SymbolInstance& symbol, const proe::Attachment& attachment);
    void SymbolParametricAttach(const proe::Selection& oSel, const proe::SymbolInstance& symbol);
    void SymbolOffsetAttach(const proe::Selection& oSel, const proe::SymbolInstance& symbol, const proe::Point& oPt);
    void NoteOffsetAttach(const proe::Selection& oSel, const proe::Note& note, int justification);
    void NoteParametricAttach(const proe::Selection& oSel, const proe::Note& note, int justification);
    // Notes of CR-LF separated lines; width and height come back in sheet
    // measures (drawing units over the scale factor). With height 0 on
    // entry the offset note is raised by its text height.
    std::optional<proe::Note> SYM_NoteOffsetCreate(const proe::Selection& oSel, const proe::Point& oPt,
                                                   const QString& text, double scale, double& width,
                                                   double& height, int justification);
    std::optional<proe::Note> SYM_NoteFreeCreate(const proe::Point& oPt, const QString& text, double scale,
                                                 double& width, double& height, int justification);
    std::optional<proe::Note> SYM_NoteParamCreate(const proe::Selection& oSel, const QString& text, double scale,
                                                  double& width, double& height, int justification);
    // Shared by the note creators: the note on the drawing with the
    // placement, its lines written, measured in sheet measures.
    std::optional<proe::Note> NoteCreate(const QString& member, const proe::Drawing& drawing,
                                         proe::PlacementRecord placement, const QString& text, double scale,
                                         double& width, double* raiseHeight, double& height, int justification);
    // An instance's instructions, as names, else resolved; none when both
    // fail, the failure dropped (the creators do not watch the connection).
    static std::optional<proe::SymbolInstructions> InstanceInstructions(const proe::SymbolInstance& symbol);
    // The widest line and the sum of the line heights, drawing units.
    static void NoteExtents(const std::optional<proe::Note>& note, double& width, double& height);
    // Whether the attachment hangs on an instance of that definition (case-free).
    static bool IsAttachedToDef(const std::optional<proe::Attachment>& attachment, const QString& name);
    // A point 8 sheet mm outside the side of the view nearest to the pick,
    // and the angle text of that side.
    proe::Point ViewSidePosition(const proe::View& view, const proe::Point& picked, QString& angle);
    // A length as an even whole number ("0" for no number).
    static QString EvenNumberText(const QString& text);

    // Position numbers on assembly drawings: the leader symbols with their
    // position-text or elbow symbols on every sheet of the drawing, tied to
    // the components they point at. Reading sets the records' PoziOld from
    // the drawing; updating writes the records' numbers into the symbols
    // and stacks the elbows of one leader in number order.
    void SP_ArrayPoziFromDraw(proe::Drawing& oDraw, basic::StrArray2& arrVar, forms::Panel* pnStatus, bool bUpdate);
    // The full file name (no version) of the first-level component under
    // the selection, or of the record whose file is named after the
    // selected symbol's definition; "" for none.
    QString SelectionComponentFile(const std::optional<proe::Selection>& oSel, QString& sInstName);
    std::optional<proe::Feature> SelectionComponentFeature(const std::optional<proe::Selection>& oSel);
    // The number in the text (beginning it, or after "поз."), with the
    // texts before and after it; "" for none.
    static QString PoziFromText(const QString& sText, QString& sBefore, QString& sAfter);
    // How many children and parents of the selected component carry the
    // number.
    qint32 SP_PoziElbowCount(const std::optional<proe::Selection>& oSel, const QString& sPozi);
    // The component features of the list whose records carry the number
    // (any number when it is empty: their instance names go into arrNames).
    static qint32 FeatureListPoziCount(const std::optional<proe::Sequence<proe::Feature>>& oList,
                                       QStringList& arrNames, const QString& sPozi);
    // A text symbol at an offset from the selected item, on the drawing
    // that holds it; none when it could not be made.
    std::optional<proe::SymbolInstance> SP_PoziAddText(const proe::Selection& oSel, const proe::Point& oPt,
                                                       const QString& sText);
    // A symbol of the definition with the placement on the drawing, its
    // variable texts written in order (created gets it as soon as it is
    // made); failures reach the caller.
    proe::SymbolInstance PoziTextSymbolCreate(const proe::Drawing& drawing, const proe::SymbolDefinition& def,
                                              const proe::PlacementRecord& placement, QStringList arrText,
                                              std::optional<proe::SymbolInstance>& created);
    // The session's current window refreshed and repainted, failures passed over.
    void CurrentWindowRepaint();
    // Elbows: the chain's leader symbol and its side (the end of its
    // definition's name); the point one step below the selected symbol.
    std::optional<proe::Selection> PoziLeaderSymbolFind(const proe::Selection& oSel, QString& sSide);
    std::optional<proe::Point> PoziElbowPoint(const std::optional<proe::Selection>& oSel);
    // The text a new elbow shows: the number, with the count of the
    // leader's component's neighbours of that number when the settings ask.
    QString PoziElbowText(const QString& sPozi, const std::optional<proe::Selection>& oLeader);
    // One elbow for the component under the chain of the selected symbol;
    // the new elbow's selection, none after its message.
    std::optional<proe::Selection> SP_PoziPlace(const proe::Selection& oSel, const QString& sInstName);
    // The elbows of the components mounted on the picked one, in number order.
    void SP_PoziPlaceElbows(const proe::Selection& oLeaderSel, const proe::Selection& oSelSurf);
    // The number of the first numbered record of the file (case-free).
    static QString FirstPoziByFullFileName(const QString& ffn);

    void ArrayThreadsFill();

    // Find and replace: one search of a selection, and of one kind of text.
    void FT_FindReplaceInSelected(const QList<std::optional<proe::Item>>& arrItems, qint32 nCurrentSheet,
                                  bool bReplace, const QString& sFind, const QString& sReplace,
                                  std::array<bool, kFindKinds>& bArrFindIn, FindCounts& arrFindReplace, bool bSelDim,
                                  qint32 nCompareMetod, bool bWholeWord, bool bFindByMask, forms::Panel* pnStatus,
                                  qint32& nNullCount);
    // nField: the list field searched (0 free notes, 1 format-table cells,
    // 2 other cells); nTableID, nNoteID: -1 or the one table or note;
    // bItemsMode: position numbers renumbered instead of the text search.
    void FT_FindReplaceNoteText(const NotesIdList& arrNotes, qint32 nSheet, int nField, bool bReplace,
                                const QString& sFind, const QString& sReplace, const QString& sFindStatus,
                                const QString& sReplaceStatus, int& nFound, int& nReplaced, qint32 nCompareMetod,
                                bool bWholeWord, bool bFindByMask, forms::Panel* pnStatus,
                                const std::optional<proe::SelectionBuffer>& oSelBuffer, qint64 nTableID,
                                qint64 nNoteID, bool bItemsMode);
    void FT_FindReplaceSymbolText(qint32 nSheet, bool bReplace, const QString& sFind, const QString& sReplace,
                                  const QString& sFindStatus, const QString& sReplaceStatus, int& nFound,
                                  int& nReplaced, qint32 nCompareMetod, bool bWholeWord, bool bFindByMask,
                                  forms::Panel* pnStatus, const std::optional<proe::SelectionBuffer>& oSelBuffer,
                                  qint64 nSymbolID, bool bItemsMode);
    void FT_FindReplaceDimText(qint32 nSheet, bool bSelDim, bool bReplace, const QString& sFind,
                               const QString& sReplace, const QString& sFindStatus, const QString& sReplaceStatus,
                               int& nFound, int& nReplaced, qint32 nCompareMetod, bool bWholeWord, bool bFindByMask,
                               forms::Panel* pnStatus, const std::optional<proe::SelectionBuffer>& oSelBuffer,
                               qint64 nDimID);
    // The instructions of a note or a symbol instance, asked with names
    // kept, else resolved; none when both fail (the failure stays pending).
    std::optional<proe::NoteInstructions> DetailItemInstructions(const proe::Note& note);
    std::optional<proe::SymbolInstructions> DetailItemInstructions(const proe::SymbolInstance& symbol);
    // The drawing's sheet count and its tables, as one skipped step: after a
    // failure what was not read stays 0 or none.
    void DrawingTablesList(int& nSheets, std::optional<proe::Sequence<proe::Table>>& tables, int& count);
    // Runs one step as Skip does; true when it lost the connection.
    template <class Step>
    bool LostIn(Step&& step)
    {
        mErrPending.Clear();
        Skip(std::forward<Step>(step));
        return IsConnectionLost(mErrPending);
    }

    // The search-path file and its helpers.
    // Every component of the assembly, sub-assemblies walked in; a status
    // panel, when given, counts the top level's components down.
    void ComponentsPathsCollect(const proe::Model& oAsse, const QStringList& arrPaths, QStringList& arrCompDirs,
                                QStringList& arrFileNames, bool& bLibraryUsed, bool bFileExists,
                                forms::Panel* pnStatus = nullptr);
    void ComponentPathAdd(const QString& ffn, const QStringList& arrPaths, QStringList& arrCompDirs,
                          QStringList& arrFileNames, bool& bLibraryUsed, bool bFileExists);
    static void TextArrayAddUnique(QStringList& arrText, const QString& sText);
    static QStringList SearchPathsRead(const QString& ffnSearchPath);
    static bool SearchPathsAppend(const QString& ffnSearchPath, const QStringList& arrCompDirs);

    // Renaming. A position row: the section index (-1 none), the index in
    // the view list, the X key (sheets side by side), the Y key.
    using ViewPosTable = QList<std::array<float, 4>>;
    // The 45 patterns of one name: nine forms, each with five delimiters.
    static constexpr int kNamePatterns = 45;
    using RenamePatterns = QList<std::array<QString, kNamePatterns>>;
    using SelectionList = QList<proe::Selection>;

    void RE_PairAdd(const QString& sOld, const QString& sNew);
    static void RE_SelectObject(const proe::Item& item, const std::optional<proe::SelectionBuffer>& oSelBuffer);
    static QString RE_CountPhrase(const QString& sCount, const QString& sSingular, const QString& sPlural,
                                  const QString& sList);

    // arrSelected: what the user had selected when the command began.
    qint32 RE_RenameViews(const QStringList& arrNames, qint32& nName, NotesIdList& arrNotesID, bool bOnlyNotes,
                          qint32 nStdColor, const QString& sAlign, bool bUnderline,
                          std::optional<proe::SelectionBuffer>& oSelBuffer, const SelectionList& arrSelected,
                          QString& sReport, forms::Panel* pnStatus);
    // After a reconnection the selection buffer of the new connection
    // stands for the one taken before (whose connection is gone).
    void RE_SelBufferRenew(std::optional<proe::SelectionBuffer>& oSelBuffer);
    bool RE_SetViewName(const proe::Layer& oLayer, const proe::View& oView, const QString& sName, qint32 nStdColor,
                        const QString& sAlign, bool bUnderline, const std::optional<proe::SelectionBuffer>& oSelBuffer);

    ViewPosTable RE_ViewPosForRename(QStringList& arrXSecNames, NotesIdList& arrNotesID,
                                     const SelectionList& arrSelected, forms::Panel* pnStatus);
    static bool RE_SelectedViews(const SelectionList& arrSelected, ViewPosTable& arrCentres);
    static void RE_ViewPosSort(ViewPosTable& arrPos, int lo, int hi);
    static int RE_ViewPosCompare(float x1, float y1, float x2, float y2);

    qint32 RE_RenameDatums(const QStringList& arrNames, qint32& nName,
                           const std::optional<proe::SelectionBuffer>& oSelBuffer, const SelectionList& arrSelected,
                           QString& sReport, forms::Panel* pnStatus);
    // Whether the note lies in one of the drawing's tables.
    static bool RE_NoteInTable(const NotesIdList& arrNotesID, qint64 id);
    static bool RE_SelectedDatums(const SelectionList& arrSelected, SelectionList& arrDatums);

    qint32 RE_RenameOther(const QStringList& arrNames, qint32& nName, NotesIdList& arrNotesID,
                          ItemsIdList& arrSymbolsID, std::optional<proe::SelectionBuffer>& oSelBuffer,
                          QString& sReport, forms::Panel* pnStatus);

    // The old and the new patterns, a column per rename pair.
    void RE_PatternTables(RenamePatterns& arrOld, RenamePatterns& arrNew) const;
    void RE_ReplaceInTexts(NotesIdList& arrNotesID, ItemsIdList& arrSymbolsID, QString& sReport,
                           forms::Panel* pnStatus);
    void RE_ReplaceInNotes(const NotesIdList& arrNotesID, const RenamePatterns& arrOld, const RenamePatterns& arrNew,
                           QString& sReplaced, forms::Panel* pnStatus);
    void RE_ReplaceInSymbols(const ItemsIdList& arrSymbolsID, const RenamePatterns& arrOld,
                             const RenamePatterns& arrNew, QString& sReplaced, forms::Panel* pnStatus);
    bool RE_ReplaceInLines(QStringList& arrLines, const RenamePatterns& arrOld, const RenamePatterns& arrNew,
                           QString& sReplaced) const;
    // --- Executions, model files and the specification of an assembly ---
    // The file of the highest version on disk (the name with or without
    // version): only "name.ext." followed by digits counts as a version.
    static QString LatestVersionFile(const QString& fileName, bool bUnused, QString& version);
    // Whether the drawing (its model name) belongs to the assembly; the
    // drawing's number after "__" goes to nDrawNumber.
    static bool DrawNameMatch(const QString& sDrawName, const QString& sAsseName, qint32& nDrawNumber);
    static QString FileBaseName(const QString& fileName);
    // The session's model of the file, else the one retrieved from it;
    // bInSession tells which, so that a caller erases only what it brought.
    std::optional<proe::Model> ModelGetOrRetrieve(const QString& ffn, bool& bInSession);
    // The same for a drawing's file: nullopt when the model is none or not a drawing.
    std::optional<proe::Drawing> DrawingGetOrRetrieve(const QString& ffn, bool& bInSession);
    QString ComponentModelFileName(const proe::Feature& feature);
    // The last matching drawing of the folder whose number is not below the
    // previous match's (bParent: only a higher number counts).
    QString DrawingOfModel(const QString& folder, const QString& modelName, bool bParent);
    QString ModelDrawingFind(const QString& ffn);
    static QString SheetFormatName(const proe::Drawing& drawing, int sheet);
    static QString DrawingDesignation(const proe::Drawing& drawing);
    bool ComponentParamsWrite(const proe::Feature& component, const clsOccu& record);
    bool ComponentParamSet(const proe::Feature& component, const QString& name, const QString& value);
    void SP_ComponentItemRead(const proe::Model& assembly, const proe::Feature& component, QString& sSymNoSp,
                              QString& sSect, QString& sPrim, QString& sObozForWiring, QString& sPoziAsPrev,
                              QString& sSubstitutePath, QString& sAdaptedAsse);
    bool SP_ComponentItemDel(const proe::Model& assembly, const proe::Feature& component);
    QString ComponentNameLine(const proe::Model& model, const proe::Feature& feature, const QString& ffn,
                              QString& sObozForWiring, QString& sPoziAsPrev, QString& sSubstitutePath,
                              QString& sAdaptedAsse, bool& bPhantomAsse, QString& sQualifier,
                              QString& sInstanceName);
    // The text of the status bar's panel of that key, when there is one.
    static void PanelText(forms::StatusBar* sbOccu, const QString& key, const QString& text);
    // The pieces laid one after another up to the first empty one.
    static QString Packed(const QStringList& pieces);
    // Saves the model when asked (the session writes the next version) and
    // then deletes the version it had, when asked.
    void ModelSave(const std::optional<proe::Model>& model, bool bSave, bool bPrevVerDelete);
    void OccurrenceUpdate(clsOccu& record, const proe::Feature& feature, const std::optional<proe::Model>& model,
                          const QString& origin, const QString& sPjDir, qint32& curCount, qint32& occuCount,
                          const QString& sCode, forms::StatusBar* sbOccu);
    // Whether the file lies in the session's library folder.
    bool InLibrary(const QString& ffn) const;
    // ---- Technical requirements, model parameters and mass, and the title
    // block kept in the tables of the drawing formats ----
public:
    // The technical requirements of the current drawing: block 1 above the
    // title block and block 2 left of it, each a note or a one-cell table on
    // the layer "HOLMAR_TT" of sheet 1, whose text may live in the model note
    // "HOLMAR_TT1" or "HOLMAR_TT2". Offsets in sheet mm from each block's
    // anchor; rows as the editor counts them ("<Br/>"). True when an item was
    // read.
    bool TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                 double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2, forms::Panel* pnStatus);
    // Writes the items as the two blocks, notes or tables by the setting
    // "ObjectTT" ("0", "1"; another value writes nothing). bIndentedLine is
    // taken from the setting inside the layout, not from here. True when a
    // block was written.
    bool TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1,
                   double dXoffset2, double dYoffset2, bool bIndentedLine, double dLineSpacing, bool bModelTT,
                   forms::Panel* pnStatus);
    // The anchor points of the blocks, indexes 1 and 2, drawing units.
    using TTPoints = std::array<proe::Point, 3>;
    bool TT_InsertTables(const proe::Layer& oLayerTT, const QString& sTT1, const QString& sTT2, TTPoints& oPt,
                         double dLineSpacing, bool bModelTT, forms::Panel* pnStatus);
    bool TT_InsertNotes(const proe::Layer& oLayerTT, const QString& sTT1, const QString& sTT2, TTPoints& oPt,
                        bool bModelTT, forms::Panel* pnStatus);
    // The point numbers that the drawing's texts refer to with "п." or
    // "пп.", ascending; {0} for none. Title-block cells, the notes of symbol
    // definitions and hidden notes and symbols are left out.
    QList<qint16> TT_FindReferences(forms::Panel* pnStatus);

    // The mass text (unit by size, or kilograms with bOnlyKg) of the model,
    // by default the model of the current drawing's first view (which then
    // comes back in oCModel); "" for none or a mass of 0, while density
    // (g/cm³), volume (mm³) and a part's material still come back.
    QString GetComponentMass(bool bOnlyKg);
    QString GetComponentMass(bool bOnlyKg, std::optional<proe::Model>& oCModel, double& dDensity, double& dVolume,
                             QString& sMateName);
    // Reads the parameter of every row of the title-block field table into
    // the row's model value; the designation and name rows come back.
    // sKoli always comes back empty.
    void ParametersFromModel(const std::optional<proe::Model>& oCModel, QString& sOboz, QString& sNaim,
                             QString& sKoli);
    void ParametersFromComponent(const std::optional<proe::Model>& oCModel, QString& sOboz, QString& sNaim,
                                 QString& sKoli);
    // The model's designation, name, execution code and litera, and whether
    // it is a phantom assembly; the result is its name line (the name first
    // for a designation in braces).
    QString ObozNaimFromModel(const std::optional<proe::Model>& oCModel, QString& sOboz, QString& sNaim,
                              QString& sCode, QString& sLite, bool& bPhantomAsse);

    // Fills the record from the title-block tables that the formats of the
    // current drawing carry; an empty designation is taken from the model.
    // The two naming settings have no effect in this mode.
    void AttribsFromFormat(IclsAttDoc& oAD, forms::Panel* pnStatus) override;
    void AttribsFromFormat(IclsAttDoc& oAD, forms::Panel* pnStatus, const QString& sZagotNaimFrom,
                           const QString& sObozNaimFrom, bool bOnlyKg, bool bOnlyPage);
    // Writes goAttDoc into the title-block tables of the formats (every
    // marked cell with bInsertFormat, else the changed ones) and then the
    // field table into the model's parameters.
    void AttribsToFormats(forms::Panel* pnStatus, bool bInsertFormat = false);

private:
    // The block objects found on the layer "HOLMAR_TT" (an output already set
    // stays) with their offsets; whether one was found.
    bool TT_ModelItems(std::optional<proe::Item>& oTT1, std::optional<proe::Item>& oTT2, double& dXoffset1,
                       double& dYoffset1, double& dXoffset2, double& dYoffset2, forms::Panel* pnStatus);
    // The blocks' anchors with their offsets, drawing units of sheet 1.
    void TT_Positions(proe::Point& pt1, proe::Point& pt2, double dXoffset1, double dYoffset1, double dXoffset2,
                      double dYoffset2);
    // The text of a block, or of the model note it refers to ("&" and the
    // note's name), its lines joined by the separator. A table's cell refers
    // to it as a note does, so that both kinds read back alike.
    QString ModelNoteText(const QString& sText, const QString& sSeparator);
    // Puts the present block objects at their anchors. Failures reach the
    // caller.
    void TT_ObjectsMove(const std::optional<proe::Item>& oTT1, const std::optional<proe::Item>& oTT2,
                        double dXoffset1, double dYoffset1, double dXoffset2, double dYoffset2);
    // The drawing's number of dimensions, and of those ending in one to four
    // asterisks before a closing brace.
    qint32 TT_DimensionCount(qint32& a1c, qint32& a2c, qint32& a3c, qint32& a4c, forms::Panel* pnStatus);
    // The block's table at its anchor with its text: the existing one when
    // its row height fits the spacing, else one from the template of the
    // spacing (oTable then comes back empty).
    std::optional<proe::Table> TT_Table(const QString& sText, const proe::Point& pt, double dLineSpacing,
                                        const QString& sNoteName, std::optional<proe::Table>& oTable);
    std::optional<proe::Note> TT_Note(const QString& sText, const proe::Point& pt, const QString& sNoteName,
                                      forms::Panel* pnStatus, std::optional<proe::Note>& oNote);
    // The block lines: the text's rows, or one blank; with a model-note name
    // the rows go into that note and the one line refers to it.
    QStringList TT_BlockLines(const QString& sText, const QString& sNoteName);
    static void TT_TableTextSet(const proe::Table& table, const QStringList& lines);
    // Each item of the layer with its kind (-1 when unknown), in order; a lost
    // connection while listing or taking an item reaches the caller.
    void TT_LayerItemsEach(const proe::Layer& oLayerTT, const std::function<void(const proe::Item&, int)>& each);
    // The spacing (1 to 2) that the first row height stands for; 0 for none.
    static double TT_LineSpacingFromTable(const proe::Table& table);
    // LostCheck whose message carries the step's number before the
    // description ("<member>: 3 <description>").
    void LostCheck(int nPoint);

    void ObozNaimToModel(const std::optional<proe::Model>& oCModel, const QString& sOboz, const QString& sNaim,
                         const QString& sCode, const QString& sLite);
    // Writes every row's model value (one blank for an empty one) into the
    // model's parameter of that row; the name row only with bWithName.
    void ParametersToModel(const std::optional<proe::Model>& oCModel, bool bWithName = true);

    // The bar material's three lines measured from the five lines of the
    // material cell's note just written.
    QStringList CorrectionMateWithBar(const proe::Note& note, const QString& sPrefix, const QString& sNumerator,
                                      const QString& sDenominator);
    static double EnvelopeWidth(const std::array<std::array<proe::Point, 2>, 2>& envelope);

    // ---- The material library and the model of the drawing ----
public:
    // The model shown in the current drawing with its file name (without
    // version), display name, designation and name parameters and kind;
    // none without (the display name then stays as it came).
    std::optional<proe::Model> ComponentPE(QString& sDiplayName, bool& bDrawDocPart, bool& bDrawDocAsse, QString& ffn,
                                           QString& sPnum, QString& sDesc);
    // The library materials (cells: name, density display text, folder) in
    // the order found, arrDensPE the same sorted. Given a name, its file and
    // folder are found instead; given a file name, its material's name; the
    // result is then empty.
    basic::StrArray2 MatePEList(basic::StrArray2& arrDensPE);
    basic::StrArray2 MatePEList(basic::StrArray2& arrDensPE, QString& sMatePE, QString& fnMatePE,
                                QString& fdnMatePE, forms::Panel* pnStatus = nullptr);
    // The density display text of a library material; "" when it is none.
    QString DensityByMaterial(const QString& sMatePE);
    // Makes the library material the current part's material and saves the
    // part; whether the part has it afterwards.
    bool AssignMaterial(const QString& sMatePE);

private:
    // The model of the drawing when it is a part.
    std::optional<proe::Model> PartOfDrawing();
    // The current part's material and its density in g/cm³ (0 without).
    QString PartMatePE(double& dDens);
    static void MatePEFromMat(const QString& ffn, QString& sName, QString& sDens);
    static void MatePEFromMtl(const QString& ffn, QString& sName, QString& sDens);
    static QString WordAfterKey(const QString& sLine, const QString& sKey);
    // The density in g/cm³ of "= number unit"; "" when it cannot be read.
    static QString DensityFromLine(const QString& sLine);
    static QString DensityToGCm3(const QString& sNumber, const QString& sUnit);
    // "  7,85" for 7.85 g/cm³: two decimals, a single integer digit led by
    // two blanks, as the material list aligns them.
    static QString DensityDisplayText(double dDensity);
    // Whether the saved file is a later version of the former one, same
    // folder and name: only then may the former file go.
    static bool IsLaterVersionOfSameFile(const QString& former, const QString& saved);

    // ---- Drawing formats and sheets ----
public:
    // The title block editor's reading: goAttDoc from the specification's
    // executions, or from the drawing's formats and its model, else from the
    // database; the caption, and for a part's drawing its material and the
    // library's.
    void TitleForPro(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                     basic::StrArray2& arrMatePE, basic::StrArray2& arrDensPE, forms::Panel* pnSataus);
    // Whether the current sheet carries a format (its name into
    // sFormatName); the sheet's size ("A4".."A0"), orientation ("v", "h")
    // and the number of sheets come back in any case.
    bool FR_FormatIsExist(QString& sFormatName, QString& sSheetSize, QString& sOrientation, qint32& nSheetsCount,
                          forms::Panel* pnStatus = nullptr);
    // Puts the template's format on the chosen sheet (or on a new sheet put
    // there) and writes the title block of every sheet; the technical
    // requirements keep their places on a new format of sheet 1.
    bool FR_FormatIsInsert(IclsAttDoc& oAD, const QString& ffnFormat, const QString& sFormatName, qint32 nSheetIndex,
                           bool bSheetAdd, forms::Panel* pnStatus);
    // Deletes the chosen sheet; the only sheet stays. Failures reach the
    // caller.
    bool FR_SheetIsDelete(qint32 nSheetIndex);

private:
    std::optional<proe::Model> FR_GetDrawingFormat(const QString& sFormatName);
    // Removes the tables made after nLastID, or with 0 those that the
    // sheet's format brought.
    void FR_FormatTablesDelete(qint32 nSheet, qint32 nLastID, forms::Panel* pnStatus);
    qint32 LastTableID();

    // ---- Hole symbols and the symbol definitions of a drawing ----
public:
    // A column per hole group n (from 1): [n][0] its counter, negative when
    // the caller marks the group; [n][1..1000] the distinct diameters found
    // in update mode, 0 an empty cell (a thread edge's diameter is 10000
    // times its hole diameter).
    using HoleTable = QList<QList<double>>;
    // Walks the hole symbols of the current drawing: the number of those
    // whose group has a column; nSymCount those of marked groups, which are
    // selected (bSelect), deleted (bDelete, the counter lowered per symbol)
    // or else brought up to date from their edges (the counter lowered per
    // symbol, the diameters recorded).
    qint32 SYM_SymbolHoleData(HoleTable& arrHole, qint32& nSymCount, forms::Panel* pnStatus, bool bSelect = false,
                              bool bDelete = false);
    // The listing pass rebuilds the table: a row per definition, fields 0
    // and 1 the number of its symbols and of those shown, 5 its id and 6 its
    // name. The delete pass takes the table back and deletes the symbols of
    // the rows marked "1" in field 2, then the definitions marked "1" in
    // field 4 (which is emptied), counting the other rows' symbols again.
    void SYM_SymbolDefData(basic::StrArray2& arrSymDefs, forms::Panel* pnStatus, bool bDelete = false);
    // A hole symbol on the axis: the group sType with the edge's size on
    // paper as its sub-group, the edge's id as its text.
    void SYM_SymbolAddHole(const QString& sSymDefName, const QString& sType, const std::optional<proe::Edge>& oEdge,
                           const proe::Selection& oSelAxis);
    // A note on a leader from the object to the elbow (none without a
    // picked point optSel), left of the elbow when the pick lies right of
    // it; sContour "1" adds the around-the-contour circle at the elbow, "2"
    // has the leader service place it. sSymDefName is not used.
    void SYM_SymbolAddNote(const QString& sSymDefName, const QString& sContour, const QString& sText,
                           const proe::Selection& oSel, const std::optional<proe::Point>& optSel,
                           proe::Point oPtElbow, qint32 nElbowColor);
    // The sign at the point with a leader to the object (a stamp named
    // with the side its leader leaves from: "_U", "_L", "_R") and its text
    // beside it, on the layer "HOLMAR_MARK".
    void SYM_SymbolAddMark(const QString& sSymDefName, const QString& sText,
                           const std::optional<proe::Selection>& oSelObject = std::nullopt,
                           const std::optional<proe::Point>& optMark = std::nullopt,
                           const std::optional<proe::Point>& oPtLeader = std::nullopt);
    // The direction arrow beside the side of the view picked, keeping the
    // name note's id, with the child view's name (and its sheet in brackets
    // when that is another sheet) on the layer "HOLMAR_VN".
    void SYM_SymbolAddView(const QString& sSymDefName, const proe::Selection& oSelView,
                           const proe::Selection& oSelNote);
    // One symbol of the definition on the layer, showing the group; none
    // when the layer or the symbol cannot be made.
    std::optional<proe::SymbolInstance> SYM_SymbolAdd(const QString& sSymDefName, const QString& sLayerName,
                                                      const QString& sGroup = QString(),
                                                      const std::optional<proe::Selection>& oSelObject = std::nullopt,
                                                      const std::optional<proe::Point>& oPtSym = std::nullopt);

private:
    // Writes the value as the symbol's one variable text, its groups kept.
    void SymbolValueWrite(const proe::SymbolInstance& symbol, const QString& value);
    // The size sub-group of the hole's edge in the view ("" for none or a
    // straight edge); diameter gets the edge's, or 10000 times the thread
    // table's hole diameter for a thread edge.
    QString SYM_SymbolHoleSubGroupByEdge(const std::optional<proe::Edge>& edge, const std::optional<proe::View>& view,
                                         double& diameter);
    // The symbol's edge found again among the drawing's models, and its
    // size sub-group; "" when it is not found (diameter then stays).
    QString SYM_SymbolHoleNewSubGroup(proe::SymbolInstructions& instrs, const proe::Selection& oSel,
                                      double& diameter);
    // Twice the radius of a circle or an arc; other curves give 0 and the
    // warning, when there is one. Failures reach the caller.
    static bool EdgeDiameter(const std::optional<proe::Edge>& edge, const QString& sWarning, double& diameter);
    // The size on paper to whole or half units, doubled, at most 30.
    static QString HoleSizeText(double v);
    // The name of the instructions' definition; "" without one.
    static QString SymbolDefName(const proe::SymbolInstructions& instrs);

    // ---- Surface-roughness signs and the interactive placing of symbols ----
public:
    // A roughness sign of the definition on the layer of its name: the sign
    // (on the selection when given, else free at oPtSurf), with the
    // direction sign, the finish note above the shelf, the roughness text on
    // it and the other sign at offsets from it, the shelf as long as they
    // need (at most 50 mm), and with sLeader "1" a leader to the selection on
    // the side of the pick optSel. The corner definition sits in the upper
    // right corner of the sheet, or with oPtOld where the previous corner
    // sign stood, unless that lies more than 5 mm right of (or above) its
    // place. sDirec "" or "0" asks for no direction sign, *sOther "1" for
    // the other sign; they come back "0" when their sign could not be made.
    void SYM_SymbolAddSurf(const QString& sSymDefName, const QString& sType, const QString& sFinish,
                           const QString& sText, QString& sDirec, const QString& sLeader = QStringLiteral("0"),
                           const QString& sContour = QStringLiteral("0"), QString* sOther = nullptr,
                           const std::optional<proe::Selection>& oSelObject = std::nullopt,
                           const std::optional<proe::Point>& oPtSurf = std::nullopt,
                           const std::optional<proe::Point>& oPtOld = std::nullopt,
                           const std::optional<proe::Point>& optSel = std::nullopt, qint32 nElbowColor = -1);
    // The corner sign found on its layer: its type, finish, text, direction
    // and other sign read into the texts given (those not found keep their
    // values), or with bConerDel the sign deleted with everything attached
    // to it (and the layer, when that leaves it empty). Its position; (0, 0)
    // when there is none. Failing steps are passed over.
    proe::Point SYM_SymbolConerData(const QString& sSymDefName, QString* sType = nullptr, QString* sFinish = nullptr,
                                    QString* sText = nullptr, QString* sDirec = nullptr, QString* sOther = nullptr,
                                    bool bConerDel = false, forms::Panel* pnStatus = nullptr);
    // Places symbols of the definition as the user picks, until a pick is
    // ended: nSelType 0 one place on the sheet (one symbol), 1 an axis, 2 a
    // surface, 3 an edge, 4 a drawing line, 5 a symbol, 6 a view; sLeader "1"
    // asks for the insertion point after each selection. Holes ask for the
    // axis, view arrows for the child view's name note. The corner sign asks
    // for no pick: the sheet's one is replaced (bConerDel: only deleted).
    // No sDirec, sOther: "0".
    void SYM_SymbolsAdd(qint32 nSelType, const QString& sSymDefName, const QString& sType = QStringLiteral("0"),
                        const QString& sLeader = QStringLiteral("0"), const QString& sContour = QStringLiteral("0"),
                        const QString& sFinish = QString(), const QString& sText = QString(),
                        QString* sDirec = nullptr, QString* sOther = nullptr, bool bConerDel = false,
                        forms::Panel* pnStatus = nullptr, qint32 nElbowColor = -1);

private:
    std::optional<proe::Connection> oConnection;
    std::optional<proe::BaseSession> oSession;
    std::optional<proe::Drawing> oDrawing;
    std::optional<proe::Model> oAssembly;
    std::optional<proe::Model> oPart;
    basic::ErrObject mErrPending;
    FormatTableFlags bArrFormatTable{};

    ThreadTable dArrThreads{};
    std::array<QString, 3> sArrAbbr;
    QString sWorkText;
    QString sFormatDir;
    QString sLibraryDir;
    QString sSymbolDir;
    QString sSearchPathFile;
    QList<RenamePair> arrRenamePairs{RenamePair{}};
};

template <class Step>
void clsUlda::Skip(Step&& step)
{
    try {
        step();
    } catch (...) {
        mErrPending = basic::CurrentError();
    }
}

template <class R, class Body>
R clsUlda::Reconnecting(const QString& member, forms::Panel* pnStatus, const R& failure, int nFailureBox, Body&& body)
{
    // A session that keeps losing every new connection would restart the
    // member for ever: after a few restarts it gives up.
    for (int restart = 0; restart < kRestarts; ++restart) {
        mErrPending.Clear();
        basic::ErrObject error;
        try {
            return body();
        } catch (...) {
            error = basic::CurrentError();
        }
        ShowMemberFailure(member, error, nFailureBox);
        StatusClear(pnStatus);
        if (!ReconnectAfterError(error, pnStatus))
            return failure;
    }
    return failure;
}

extern std::unique_ptr<clsUlda> goUlda;
