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
#include <memory>
#include <optional>
#include <variant>

namespace forms { class Panel; }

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
    // An instance's instructions, as names, else resolved; none when both fail.
    static std::optional<proe::SymbolInstructions> DetailItemInstructions(const proe::SymbolInstance& symbol);
    // The widest line and the sum of the line heights, drawing units.
    static void NoteExtents(const std::optional<proe::Note>& note, double& width, double& height);
    // Whether the attachment hangs on an instance of that definition (case-free).
    static bool IsAttachedToDef(const std::optional<proe::Attachment>& attachment, const QString& name);
    // A point 8 sheet mm outside the side of the view nearest to the pick,
    // and the angle text of that side.
    proe::Point ViewSidePosition(const proe::View& view, const proe::Point& picked, QString& angle);
    // A length as an even whole number ("0" for no number).
    static QString EvenNumberText(const QString& text);

    void ArrayThreadsFill();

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
