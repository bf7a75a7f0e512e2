#pragma once
// The only object through which the program talks to Pro/ENGINEER: the
// connection to the running session and its recovery, the tests of the
// session's current drawing, assembly and part every tool makes first, model
// files, and the helpers the drawing-text members share. The windows reach it
// through goUlda; the options dialog and the specification side through
// their interfaces, which it answers in the Pro/ENGINEER mode.
//
// It keeps only the current connection, session, drawing, assembly and part:
// a new connection or a new test replaces the old object, so a long session
// holds as much as a short one.
#include "mavo/options/IUldaOptions.h"
#include "mavo/spec/SpecCadWithoutAssemblies.h"
#include "platform/basic/BasicError.h"
#include "platform/proe/Connector.h"
#include "platform/proe/Drawing.h"
#include "platform/proe/Note.h"
#include "platform/proe/Symbol.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace forms { class Panel; }
class ITitleBlockEditor;

// Reading an assembly, the executions and writing back come with the
// specification members: until then they find nothing to do.
class clsUlda final : public IUldaOptions, public SpecCadWithoutAssemblies {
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
    // model's parameter of that row.
    void ParametersToModel(const std::optional<proe::Model>& oCModel);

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
