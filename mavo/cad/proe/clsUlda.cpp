/*
 * Connects to Pro/ENGINEER and finds the current drawing, assembly or part for the adapter. The
 * document checks first go through SessionReach, which opens a new connection only when there is
 * no session or the connection no longer runs. What they find is kept in members such as oSession,
 * oDrawing, oAssembly and oPart. Calls to the application mostly run inside Try, and success is
 * then judged by whether the wanted object is there. The status panel may be null, since the
 * overloads without one pass nullptr down.
 */
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/CommonMCADProgram.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/com/ComCreate.h"
#include "platform/desktop/MsgBox.h"

std::unique_ptr<clsUlda> goUlda;

namespace {

const QString kNoProE = QStringLiteral("Нет доступа к Pro/ENGINEER");

} // namespace

// Fills only the fixed tables and texts. No connection is made here; the first document check
// opens it.
clsUlda::clsUlda()
{
    sWorkText = QString(512, QLatin1Char(' '));
    FormatsTableInit();
    ArrayThreadsFill();
    sArrAbbr = {QStringLiteral("плоск."), QStringLiteral("поверхн."), QStringLiteral("сеч.")};
}

// Each global pointer is cleared only while it still points to this object, so another adapter
// registered in the meantime keeps its place and no pointer to a destroyed object remains.
clsUlda::~clsUlda()
{
    if (gpUldaOptions == this)
        gpUldaOptions = nullptr;
    if (gpSpecCad == this)
        gpSpecCad = nullptr;
}

void clsUlda::ArrayThreadsFill()
{
    // Two parallel rows matched by column: 8 goes with 6.8, 10 with 8.5 and 12 with 10.2. An entry
    // must be added or removed at the same place in both.
    dArrThreads = {{
        {1,  1.1, 1.2, 1.4, 1.6, 1.7, 1.8, 2,  2.2, 2.3, 2.5, 2.6, 3,  3.5, 4,  4.5,
         5,  5.5, 6,   7,   8,   9,   10,  11, 12,  13,  14,  16,  18, 20,  22, 24,
         25, 26,  27,  28,  30,  33,  36,  39, 42,  45,  48,  52,  56, 60,  64, 68},
        {0.75, 0.85, 0.95, 1.1, 1.25, 1.3, 1.45, 1.6, 1.75, 1.9, 2.05, 2.1, 2.5, 2.9, 3.3, 3.7,
         4.5,  4.6,  5,    6,   6.8,  7.8, 8.5,  9.5, 10.2, 12,  12,   14,  15.5, 17.5, 19.5, 21,
         1.1,  1.1,  1.1,  1.1, 1.1,  1.1, 1.1,  1.1, 1.1,  1.1, 1.1,  1.1, 1.1, 1.1, 1.1, 1.1},
    }};
}

void clsUlda::ShowMemberFailure(const QString& member, const basic::ErrObject& error, int nFailureBox)
{
    // nFailureBox goes to MsgBox unchanged, so the adapter's constant must keep the same value as
    // the message box style.
    static_assert(kFailureWarning == desktop::vbExclamation);
    desktop::MsgBox(member + QStringLiteral(": ") + error.Description, nFailureBox, gsProductTitle);
}

void clsUlda::StatusClear(forms::Panel* pnStatus) { StatusTextSet(pnStatus, QString()); }

bool clsUlda::IsPEOpen(forms::Panel* pnStatus)
{
    // Each attempt starts from nothing: the objects of an earlier
    // connection are let go, whatever became of it.
    oConnection.reset();
    oSession.reset();
    StatusTextSet(pnStatus, QStringLiteral("Подключение к Pro/ENGINEER..."));
    Try([&] {
        const auto connector = com::As<proe::Connector>(com::CreateObject(QString::fromLatin1(proe::kConnectorProgId)));
        if (!connector)
            return;
        // Held locally until both ways of connecting have been tried. The second runs only if the
        // first gave nothing, and a return or failure before the assignment leaves oConnection
        // empty.
        std::optional<proe::Connection> connection;
        Try([&] { connection = Take(connector->Connect({}, {}, {}, {})); });
        if (!connection)
            Try([&] { connection = Take(connector->ConnectWithArgs({}, {}, {}, {}, {})); });
        oConnection = std::move(connection);
    });
    if (oConnection)
        Try([&] { oSession = Take(oConnection->Session()); });
    // The session alone decides the result. Each option below is read in a Try of its own, so one
    // that fails keeps its former value and stops neither the others nor the connection.
    const bool result = oSession.has_value();
    if (result) {
        Try([&] { sFormatDir = Take(oSession->ConfigOption(QStringLiteral("pro_format_dir"))); });
        Try([&] { sLibraryDir = Take(oSession->ConfigOption(QStringLiteral("pro_library_dir"))); });
        Try([&] { sSymbolDir = Take(oSession->ConfigOption(QStringLiteral("pro_symbol_dir"))); });
        Try([&] { sSearchPathFile = Take(oSession->ConfigOption(QStringLiteral("search_path_file"))); });
    }
    // The panel is cleared before the report, as clearing it afterwards would wipe the message.
    StatusClear(pnStatus);
    if (!result)
        CadNoAccessReport(pnStatus, kNoProE);
    return result;
}

// Despite its name this asks nothing: it ends a running connection. One that no longer runs is
// left alone here, and SessionReach replaces it at the next check.
void clsUlda::IsDisconnect(forms::Panel* pnStatus)
{
    StatusTextSet(pnStatus, QStringLiteral("Отключение от Pro/ENGINEER..."));
    if (oConnection && oConnection->IsRunning()) {
        Try([&] {
            // The window is redrawn while the session is still held. Refresh and repaint fail
            // separately, and neither failure prevents the disconnect.
            if (const std::optional<proe::Window> window = Take(oSession->CurrentWindow())) {
                Try([&] { Take(window->Refresh()); });
                Try([&] { Take(window->Repaint()); });
            }
        });
        // The session is let go before the connection it came from. The disconnect has its own
        // Try, so the connection object is dropped even if that call fails.
        oSession.reset();
        Try([&] { Take(oConnection->Disconnect(QVariant())); });
        oConnection.reset();
    }
    StatusClear(pnStatus);
}

bool clsUlda::SessionReach(forms::Panel* pnStatus)
{
    if (!oSession)
        return IsPEOpen(pnStatus);
    if (!oConnection || !oConnection->IsRunning())
        return IsPEOpen(pnStatus);
    return true;
}

bool clsUlda::IsDrawDoc(forms::Panel* pnStatus)
{
    QString ffn;
    qint32 nSheetsCount = 0, nCurrentSheet = 0;
    return IsDrawDoc(ffn, nSheetsCount, nCurrentSheet, pnStatus);
}

bool clsUlda::IsDrawDoc(QString& ffn)
{
    qint32 nSheetsCount = 0, nCurrentSheet = 0;
    return IsDrawDoc(ffn, nSheetsCount, nCurrentSheet, nullptr);
}

bool clsUlda::IsDrawDoc(QString& ffn, qint32& nSheetsCount, qint32& nCurrentSheet, forms::Panel* pnStatus)
{
    std::optional<proe::Drawing> drawing;
    return IsDrawDoc(ffn, nSheetsCount, nCurrentSheet, pnStatus, drawing);
}

// The other overloads end here. The output values are meant to be read only after a true result.
bool clsUlda::IsDrawDoc(QString& ffn, qint32& nSheetsCount, qint32& nCurrentSheet, forms::Panel* pnStatus,
                        std::optional<proe::Drawing>& drawingOut)
{
    if (!SessionReach(pnStatus))
        return false;
    StatusTextSet(pnStatus, QStringLiteral("Подключение к чертежу..."));
    // Only the drawing found now is kept: the one before goes, found or not.
    oDrawing.reset();
    std::optional<proe::Model> current;
    Try([&] {
        // The current model is asked for only when the session holds at least one model.
        if (Take(Take(oSession->ListModels()).Count()) > 0)
            current = Take(oSession->CurrentModel());
    });
    if (current) {
        Try([&] {
            if (Take(current->Type()) == int(proe::Kind::Drawing)) {
                ffn = ModelFileName(current);
                oDrawing = Take(proe::Drawing::From(*current));
            }
        });
    }
    const bool result = oDrawing.has_value();
    drawingOut = oDrawing;
    if (result) {
        // A sheet number that cannot be read does not undo the result; the caller's value stays,
        // which is 0 in the overloads that pass their own variables.
        Try([&] { nSheetsCount = Take(oDrawing->NumberOfSheets()); });
        Try([&] { nCurrentSheet = Take(oDrawing->CurrentSheetNumber()); });
    }
    StatusClear(pnStatus);
    if (!result)
        StatusTextSet(pnStatus, QStringLiteral("Чертеж не доступен"));
    return result;
}

bool clsUlda::IsAsseDoc(QString& ffn) { return IsProeModel(0, ffn, nullptr); }
bool clsUlda::IsAsseDoc(QString& ffn, forms::Panel* pnStatus) { return IsProeModel(0, ffn, pnStatus); }

bool clsUlda::IsPartDoc()
{
    QString ffn;
    return IsProeModel(1, ffn, nullptr);
}

bool clsUlda::IsPartDoc(QString& ffn, forms::Panel* pnStatus) { return IsProeModel(1, ffn, pnStatus); }

// eModelType is 0 for an assembly and 1 for a part. ffn must come in empty, because a name already
// in it ends the check with false. It is filled with the current model's name even when the kind
// does not match: with a part open, IsAsseDoc returns false and ffn holds the part's name, so a
// second check needs an emptied string.
bool clsUlda::IsProeModel(qint32 eModelType, QString& ffn, forms::Panel* pnStatus)
{
    if (!SessionReach(pnStatus))
        return false;
    StatusTextSet(pnStatus, eModelType == 0 ? QStringLiteral("Подключение к сборке...")
                                            : QStringLiteral("Подключение к детали..."));
    bool result = false;
    Try([&] {
        if (Take(Take(oSession->ListModels()).Count()) == 0 || !ffn.isEmpty())
            return;
        const std::optional<proe::Model> current = Take(oSession->CurrentModel());
        ffn = ModelFileName(current);
        if (!current)
            return;
        const int kind = Take(current->Type());
        if (eModelType == 0 && kind == int(proe::Kind::Assembly)) {
            // Only a match replaces the kept model; unlike oDrawing, oAssembly and oPart are not
            // reset when the check fails.
            oAssembly = current;
            result = true;
        } else if (eModelType == 1 && kind == int(proe::Kind::Part)) {
            oPart = current;
            result = true;
        }
    });
    StatusClear(pnStatus);
    if (!result)
        StatusTextSet(pnStatus, eModelType == 0 ? QStringLiteral("Сборка не доступна")
                                                : QStringLiteral("Деталь не доступна"));
    return result;
}

bool clsUlda::IsConnectionLost(const basic::ErrObject& error)
{
    return error.Number == proe::kConnectionLost || error.Number == proe::kServerUnavailable;
}

// Raises the pending error again only if it means a lost connection; other errors stay pending
// without interrupting the caller.
void clsUlda::LostCheck()
{
    if (IsConnectionLost(mErrPending))
        mErrPending.Raise();
}

// An error number of 0 is let through like a lost connection, while any other error returns false
// with both error records untouched. True means that the session and a current drawing were both
// found again.
bool clsUlda::ReconnectAfterError(basic::ErrObject& error, forms::Panel* pnStatus)
{
    if (error.Number != 0 && !IsConnectionLost(error))
        return false;
    error.Clear();
    mErrPending.Clear();
    // IsPEOpen is called directly to force a new connection, where SessionReach could accept the
    // old one. IsDrawDoc then replaces the drawing that belonged to the former session.
    if (!IsPEOpen(pnStatus))
        return false;
    return IsDrawDoc(pnStatus);
}
