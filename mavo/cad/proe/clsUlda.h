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
#include "mavo/options/IUldaOptions.h"
#include "mavo/spec/ISpecCad.h"
#include "platform/basic/BasicError.h"
#include "platform/proe/Connector.h"
#include "platform/proe/Drawing.h"
#include "platform/proe/Note.h"
#include "platform/proe/Solid.h"
#include "platform/proe/Symbol.h"

#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace forms { class Panel; }
class clsOccu;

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
    bool IsAsseDoc();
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

    // The session's folder options as the last connection read them.
    const QString& FormatDir() const { return sFormatDir; }
    const QString& LibraryDir() const { return sLibraryDir; }
    const QString& SymbolDir() const { return sSymbolDir; }
    const QString& SearchPathFile() const { return sSearchPathFile; }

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
    // file); afterwards the records' numbers count as shown.
    void SP_DrawingUpdate(basic::StrArray2& arrVar, const QString& sIndexName, bool bItemsUpdate,
                          bool bTableProdsUpdate, const QString& sTitleItem, const QString& sTitlePnum,
                          const QString& sTitleDesc, forms::StatusBar* sbOccu, qint32 appVer) override;

    // The model's name line (designation and name, the name first for a
    // designation in braces) and its designation parameters.
    QString ObozNaimFromModel(const std::optional<proe::Model>& oCModel, QString& sOboz, QString& sNaim,
                              QString& sCode, QString& sLite, bool& bPhantomAsse);
    // The mass text of the model (kilograms with bOnlyKg), its density,
    // volume and material; "" without a model or mass.
    QString GetComponentMass(bool bOnlyKg, std::optional<proe::Model>& oCModel, double& dDensity,
                             double& dVolume, QString& sMateName);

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
    R Reconnecting(const QString& member, forms::Panel* pnStatus, const R& failure, Body&& body);
    static constexpr int kRestarts = 4;
    static void ShowMemberFailure(const QString& member, const basic::ErrObject& error);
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
    // A note's texts: read (every text into arrText, the lines joined by
    // CR-LF; reading ends after a text that refers to a parameter or a
    // note, "&" and a name) or write (the texts take the elements in order).
    static QString NoteTextLines(proe::NoteInstructions* instrs, QStringList& arrText, bool bWrite);
    // A symbol's variable texts, read or written in order.
    static QString SymbolTextValues(proe::SymbolInstructions* instrs, QStringList& arrText, bool bWrite);
    // The trimmed text before its first "-", else "—", else "(".
    static QString NameBeforeDash(const QString& text);

    void ArrayThreadsFill();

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
    void ObozNaimToModel(const std::optional<proe::Model>& model, const QString& sOboz, const QString& sNaim,
                         const QString& sCode, const QString& sLite);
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
R clsUlda::Reconnecting(const QString& member, forms::Panel* pnStatus, const R& failure, Body&& body)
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
        ShowMemberFailure(member, error);
        StatusClear(pnStatus);
        if (!ReconnectAfterError(error, pnStatus))
            return failure;
    }
    return failure;
}

extern std::unique_ptr<clsUlda> goUlda;
