#include "mavo/startup/modMain.h"

#include "mavo/cad/catia/SpecCadCatia.h"
#include "mavo/cad/catia/clsMavo.h"
#include "mavo/common/ExcelHost.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/drawing/frmFrame.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/startup/CadModeLoad.h"
#include "mavo/startup/modInstall.h"
#include "mavo/startup/modPrimary.h"
#include "norwel/IclsNorwel.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "platform/catia/CatiaApplication.h"
#include "platform/com/ComCreate.h"
#include "platform/com/RunningObjects.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/MsgBoxRelay.h"
#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/fs/AnsiText.h"
#include "platform/fs/Files.h"
#include "platform/inventor/InventorApplication.h"
#include "platform/proe/Connector.h"

#include <QDir>
#include <QHash>

namespace {

QString g_command;
ICadMode* g_cadMode = nullptr;

bool Has(const QString& commandLine, const char* switchText)
{
    return commandLine.contains(QLatin1String(switchText), Qt::CaseInsensitive);
}

// The date text goes into file names: characters that a file name cannot
// hold (on any platform the folder may be shared with) become "-", so that a
// backup is never lost to the user's short date format.
QString DateForFileName()
{
    QString date = basic::DateText();
    for (QChar& c : date) {
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('-');
    }
    return date;
}

// Copies source to the first free name of the row: base + date + extension,
// then base + date + "_n" + extension. Every name lies in the program folder.
void BackupCopy(const QString& fileName, const QString& base, const QString& extension, const QString& date)
{
    const QString source = PathCombine(gsAppPath, fileName);
    if (!NormalFileExists(source))
        return;
    QString target = PathCombine(gsAppPath, base + date + extension);
    for (int n = 1; NormalFileExists(target); ++n)
        target = PathCombine(gsAppPath, base + date + QLatin1Char('_') + QString::number(n) + extension);
    // A failed copy is skipped without a message; the next backup still runs.
    static_cast<void>(fs::CopyFile(source, target));
}

void Backups()
{
    const QString date = DateForFileName();
    BackupCopy(QStringLiteral("BAZA.mdb"), QStringLiteral("BACKUP_BAZA_"), QStringLiteral(".mdb"), date);
    BackupCopy(QStringLiteral("PAMKA.CATDrawing"), QStringLiteral("BACKUP_PAMKA_"), QStringLiteral(".CATDrawing"),
               date);
}

template <class Step>
void Skippable(Step step)
{
    try {
        step();
    } catch (...) {
    }
}

// The text after the switch up to the next switch, trimmed.
QString SwitchArgument(const QString& commandLine, const char* switchText)
{
    const qsizetype at = commandLine.indexOf(QLatin1String(switchText), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    QString rest = commandLine.mid(at + qsizetype(qstrlen(switchText)));
    const qsizetype next = rest.indexOf(QStringLiteral(" -"));
    if (next >= 0)
        rest.truncate(next);
    return rest.trimmed();
}

// The title block editor in its Excel-document mode on the visible
// workbook: the project workbook named after the switch, else the one the
// editor starts.
void ExcelDocumentModeStart(const QString& commandLine)
{
    goHostApp = ExcelHost::ExcelApplication();
    if (goHostApp.IsNothing()) {
        desktop::MsgBox(QStringLiteral("Нет доступа к MS Excel"), desktop::vbExclamation);
        return;
    }
    const QString file = SwitchArgument(commandLine, "-xl");
    if (!file.isEmpty()) {
        try {
            goHostApp.Workbooks().Open(QDir::fromNativeSeparators(file));
        } catch (const std::exception& e) {
            desktop::MsgBox(QStringLiteral("Книга не открыта: ") + QDir::toNativeSeparators(file) + QStringLiteral("\r\n")
                                + basic::DescriptionOf(e),
                            desktop::vbExclamation);
            goHostApp = excel::Application();
            return;
        }
    }
    gbExcelMode = true;
    goHostApp.setVisible(true);
    if (const StartFormShow show = StartFormGet(QStringLiteral("frmTitle1")))
        show();
}

// The first tool whose switch is present, in the order of the table, shown
// modeless; none without a switch.
void FirstToolShow(const QString& commandLine)
{
    static const struct {
        const char* switchText;
        const char* form;
    } kTools[] = {{"-ti", "frmTitle1"}, {"-fr", "frmFrame"}, {"-tt", "frmTT"}, {"-sp", "frmSpec"}};
    for (const auto& tool : kTools) {
        if (Has(commandLine, tool.switchText)) {
            if (const StartFormShow show = StartFormGet(QLatin1String(tool.form)))
                show();
            return;
        }
    }
}

// The mode of a module: its adapter answers the options dialog at once,
// then attaches to the running CAD system; a module that is not loaded or
// a failed attachment has shown its message and ends the run.
bool ModuleModeStart(const QString& module, const char* entry, bool& mode)
{
    Skippable([&] {
        g_cadMode = CadModeLoad(module, entry);
        if (g_cadMode)
            mode = g_cadMode->Attach();
    });
    if (!mode)
        return false;
    gpSpecCad = g_cadMode->SpecCad();
    return true;
}

// The Inventor mode: the frame tool reaches its drawing.
void InventorModeStart(const QString& commandLine)
{
    if (!ModuleModeStart(QStringLiteral("mavo_inventor"), "MavoInventorMode", gbInventorMode))
        return;
    frmFrame::InventorDrawing = g_cadMode->FrameDrawing();
    Skippable(SettingsReadAtStart);
    Skippable([&] { FirstToolShow(commandLine); });
}

// The Pro/ENGINEER mode: the adapter answers the options dialog's colour
// picker and its parameter names; it connects to the running session.
void ProEModeStart(const QString& commandLine)
{
    if (!ModuleModeStart(QStringLiteral("mavo_proe"), "MavoProEMode", gbProEMode))
        return;
    Skippable(SettingsReadAtStart);
    Skippable([&] { FirstToolShow(commandLine); });
}

// The boxes that work done ahead of its place in the start asks for on
// this thread while one lives: a box that only tells (its one button) is
// kept, answered now with that button, for Show to show where the work
// stands in the start; a box that asks cannot wait and is shown at once.
class BoxesHeld {
public:
    BoxesHeld()
        : m_previous(desktop::RelayMsgBoxesOfThisThread(
              [this](const QString& prompt, int buttons, const QString& title) { return Hold({prompt, buttons, title}); }))
    {
    }
    ~BoxesHeld() { desktop::RelayMsgBoxesOfThisThread(std::move(m_previous)); }
    BoxesHeld(const BoxesHeld&) = delete;
    BoxesHeld& operator=(const BoxesHeld&) = delete;

    // Shows the boxes kept (also those kept after it was made), in order.
    std::function<void()> Show() const
    {
        return [boxes = m_boxes] {
            for (const desktop::MsgBoxRequest& box : *boxes)
                desktop::MsgBox(box.prompt, box.buttons, box.title);
        };
    }

private:
    int Hold(const desktop::MsgBoxRequest& box)
    {
        if ((box.buttons & 0x7) == desktop::vbOKOnly) {
            m_boxes->append(box);
            return box.DefaultButton();
        }
        const desktop::MsgBoxRelay self = desktop::RelayMsgBoxesOfThisThread(std::move(m_previous));
        const int answer = desktop::MsgBox(box.prompt, box.buttons, box.title);
        m_previous = desktop::RelayMsgBoxesOfThisThread(self);
        return answer;
    }

    desktop::MsgBoxRelay m_previous;
    std::shared_ptr<QList<desktop::MsgBoxRequest>> m_boxes = std::make_shared<QList<desktop::MsgBoxRequest>>();
};

} // namespace

void CadObjectAhead()
{
    const QString commandLine = Command();
    try {
        // What the attach says on the way (a damaged document of the
        // session) is said when the attach takes the object, as it was.
        const BoxesHeld held;
        if (Has(commandLine, "-ca"))
            com::GetObjectAhead(QString::fromLatin1(catia::kProgId), held.Show());
        else if (Has(commandLine, "-ai"))
            com::GetObjectAhead(QString::fromLatin1(inventor::kProgId), held.Show());
        // Pro/ENGINEER is reached through its connector, whose connecting
        // is the attach's own: only its library is loaded ahead.
        else if (Has(commandLine, "-pe"))
            com::LoadServerAhead(QString::fromLatin1(proe::kConnectorProgId));
    } catch (...) {
        // The attach gets the object itself and meets the same failure.
    }
}

QString Command() { return g_command; }
ICadMode* LoadedCadMode() { return g_cadMode; }
void SetCommand(const QString& commandLine) { g_command = commandLine; }

void CATScriptsWrite()
{
    QString program = PathCombine(gsAppPath, QStringLiteral("mavo"));
    if (program.contains(QLatin1Char(' ')))
        program = QLatin1Char('\'') + program + QLatin1Char('\'');
    static const struct {
        const char* file;
        const char* switches;
    } kMacros[] = {
        {"Mavo_FR.CATScript", " -ca -fr"},
        {"Mavo_TI.CATScript", " -ca -ti"},
        {"Mavo_TT.CATScript", " -ca -tt"},
    };
    for (const auto& macro : kMacros) {
        const QStringList lines{
            QStringLiteral("Language = \"VBSCRIPT\""),
            QStringLiteral("Sub CATMain()"),
            QStringLiteral("CATIA.SystemService.ExecuteBackgroundProcessus \"") + program
                + QLatin1String(macro.switches) + QLatin1Char('"'),
            QStringLiteral("End Sub"),
        };
        if (!fs::WriteAnsiLines(PathCombine(gsAppPath, QLatin1String(macro.file)), lines))
            throw std::runtime_error("macro not written");
    }
}

void Main()
{
    const QString commandLine = Command();
    if (Has(commandLine, "/Uninstall")) {
        Skippable([] { AppIdentitySet(); });
        Skippable(Backups);
        return;
    }
    if (Has(commandLine, "/Install")) {
        Skippable([] { AppIdentitySet(); });
        Skippable(CATScriptsWrite);
        return;
    }
    // An object got ahead for the attach is not kept past the start.
    const struct AheadDropped {
        ~AheadDropped() { com::DropObjectsAhead(); }
    } aheadDropped;
    Skippable([] {
        goMavo = std::make_unique<clsMavo>();
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
    });
    // The database checked at the start serves the first window too.
    const DatabaseHeldForStart database;
    bool started = false;
    Skippable([&] { started = PrimarySub(); });
    if (!started)
        return;
    Skippable([] {
        goNorwel = com::As<IclsNorwel>(com::CreateObject(QStringLiteral("norwel.clsNorwel")));
        if (goNorwel)
            goNorwel->Func(goFunc);
    });
    if (!Has(commandLine, "-ca")) {
        if (Has(commandLine, "-ai"))
            InventorModeStart(commandLine);
        else if (Has(commandLine, "-pe"))
            ProEModeStart(commandLine);
        else if (Has(commandLine, "-xl"))
            Skippable([&] { ExcelDocumentModeStart(commandLine); });
        return;
    }
    Skippable([] { gbCatiaMode = goMavo && goMavo->IsCAOpen(nullptr); });
    if (!gbCatiaMode)
        return;
    static SpecCadCatia catiaSpecCad;
    gpSpecCad = &catiaSpecCad;
    Skippable(SettingsReadAtStart);
    Skippable([&] { FirstToolShow(commandLine); });
}
