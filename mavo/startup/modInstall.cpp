#include "mavo/startup/modInstall.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/startup/modPrimary.h"
#include "platform/com/ComLibrary.h"
#include "platform/com/RegistrationTool.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Programs.h"
#include "platform/fs/Files.h"

#include <QDir>

#include <deque>
#include <list>
#include <memory>

namespace {

constexpr qint32 kErrPathAccess = 75; // the runtime's "Path/File access error"

// The platform's form of a library file name: "quorvanet.dll" ships as
// "libquorvanet.so", "mscomctl.ocx" as "libmscomctl.so".
QString LibraryFile(const QString& baseName)
{
    return QStringLiteral("lib") + baseName + QStringLiteral(".so");
}

void Warn(const QString& text) { desktop::MsgBox(text, desktop::vbExclamation); }

// The box of InstallOCX has a blank before its colon.
desktop::OnError InstallerError(const QString& member)
{
    desktop::OnError how(member);
    how.separator = QStringLiteral(" : ");
    return how;
}

// Copies a shipped file into a folder of the platform; a refusal ends the
// installer in its error message.
void CopyInto(const QString& source, const QString& folder, const QString& target)
{
    QDir().mkpath(folder);
    if (!fs::CopyFile(source, target))
        throw basic::BasicError(kErrPathAccess, QStringLiteral("Нет доступа к папке ") + folder);
}

// The registration tool runs as a process of its own. Outside a
// RegistrationsBeside each run is waited for, so that an unregistering has
// ended before the registering starts and both before any object is
// created; inside one, the runs go on beside the start and are waited for
// where that order needs it. True when it could start.
// A registering the tool refused is remembered with its reason (the tool's
// standard error), which the start's message about the object that could
// not be created then gives.
QString& LastRegistrationFailure()
{
    static QString failure;
    return failure;
}

struct RegistrationRun {
    bool unregister = false;
    std::unique_ptr<desktop::ProgramBeside> program;
};

struct BesideState {
    int scopes = 0;
    std::list<RegistrationRun> running;
    std::deque<std::function<void()>> work;
};

BesideState& Beside()
{
    static BesideState state;
    return state;
}

// Takes the outcome of a run that has ended.
void Outcome(RegistrationRun& run)
{
    const desktop::ProgramRun& outcome = run.program->Wait();
    if (outcome.finished && outcome.exitCode != 0 && !run.unregister)
        LastRegistrationFailure() = outcome.errorOutput.trimmed();
}

// Waits for the runs that match, doing the work given meanwhile while one
// is still going.
void WaitFor(const std::function<bool(const RegistrationRun&)>& which)
{
    BesideState& beside = Beside();
    for (auto it = beside.running.begin(); it != beside.running.end();) {
        if (!which(*it)) {
            ++it;
            continue;
        }
        while (!beside.work.empty() && !it->program->Ended()) {
            const std::function<void()> work = std::move(beside.work.front());
            beside.work.pop_front();
            work();
        }
        Outcome(*it);
        it = beside.running.erase(it);
    }
}

bool RunRegistration(const QStringList& arguments)
{
    RegistrationRun run;
    run.unregister = arguments.contains(QStringLiteral("/u"));
    if (!run.unregister)
        WaitFor([](const RegistrationRun& going) { return going.unregister; });
    // A registering whose outcome the hive holds already, as the tool's own
    // note of its last run says, would write nothing: no run is needed.
    if (!run.unregister && com::RegistrationStands(arguments.last(), false))
        return true;
    run.program = std::make_unique<desktop::ProgramBeside>(RegistrationToolPath(), arguments);
    const bool started = run.program->Started();
    if (Beside().scopes > 0 && started)
        Beside().running.push_back(std::move(run));
    else
        Outcome(run);
    return started;
}

bool Register(const QString& file) { return RunRegistration({QStringLiteral("/s"), file}); }
bool Unregister(const QString& file) { return RunRegistration({QStringLiteral("/s"), QStringLiteral("/u"), file}); }

struct LibraryRow {
    QString file;
    QString progId;
};

QList<LibraryRow> LibraryList()
{
    QList<LibraryRow> rows;
    // This program (title "Mavo") registers the database library only; the
    // spreadsheet library is created later without being registered here.
    if (!goQuorvanet)
        rows.append({LibraryFile(QStringLiteral("quorvanet")), QStringLiteral("quorvanet.clsQuorvanet")});
    return rows;
}

} // namespace

QString RegistrationFailure() { return LastRegistrationFailure(); }

RegistrationsBeside::RegistrationsBeside()
{
    ++Beside().scopes;
}

RegistrationsBeside::~RegistrationsBeside()
{
    // Work not done yet is dropped: the start it was for has ended.
    Beside().work.clear();
    WaitFor([](const RegistrationRun&) { return true; });
    --Beside().scopes;
}

void RegistrationsBeside::WaitForRuns()
{
    WaitFor([](const RegistrationRun&) { return true; });
}

void RegistrationsBeside::WaitAll()
{
    WaitForRuns();
    BesideState& beside = Beside();
    while (!beside.work.empty()) {
        const std::function<void()> work = std::move(beside.work.front());
        beside.work.pop_front();
        work();
    }
}

void WhileRegistering(std::function<void()> work)
{
    Beside().work.push_back(std::move(work));
}

QString RegistrationToolPath()
{
    return PathCombine(com::SystemToolsFolder(), QStringLiteral("regsvr32"));
}

bool RegisterMyDLLs()
{
    bool result = false;
    return desktop::Guarded(desktop::OnError(QStringLiteral("RegisterMyDLLs")), result, [&] {
        for (const LibraryRow& row : LibraryList()) {
            const QString library = PathCombine(gsAppPath, row.file);
            if (!FileExists(library)) {
                Warn(QStringLiteral("Недоступен файл ") + library);
                return false;
            }
            const QString registered = ServerPathOfProgID(row.progId);
            result = registered.compare(library, Qt::CaseInsensitive) == 0;
            if (!FileExists(RegistrationToolPath())) {
                Warn(QStringLiteral("Недоступен файл ") + RegistrationToolPath());
                return result;
            }
            // Unregistered and registered again from the same file, the
            // library ends as it began when the tool's notes say so; then
            // neither run is needed.
            if (FileExists(registered) && !(registered == library && com::RegistrationStands(library, true)))
                Unregister(registered);
            result = Register(library);
            // A tool that is there but cannot be started (no program, no
            // rights) ends the start as a missing one does, not silently.
            if (!result) {
                Warn(QStringLiteral("Недоступен файл ") + RegistrationToolPath());
                return false;
            }
            // The library and what it links are loaded while it is being
            // registered; its objects are made once the registering ended.
            WhileRegistering([library] { com::ComLibrary().Load(library); });
        }
        return result;
    });
}

bool InstallDLL()
{
    return desktop::Guarded(desktop::OnError(QStringLiteral("InstallDLL")), false, [&] {
        if (!FileExists(RegistrationToolPath())) {
            Warn(QStringLiteral("Недоступен файл ") + RegistrationToolPath());
            return false;
        }
        QString registered = ServerPathOfProgID(QStringLiteral("ThumbnailViewer.DispThumbnailViewer"));
        if (!registered.isEmpty() && !NormalFileExists(registered))
            registered.clear();
        if (registered.isEmpty()) {
            const QString library = PathCombine(gsAppPath, LibraryFile(QStringLiteral("ThumbnailViewer")));
            if (!FileExists(library)) {
                Warn(QStringLiteral("Недоступен файл ") + library);
                return false;
            }
            Register(library);
        }
        return true;
    });
}

bool InstallOCX()
{
    return desktop::Guarded(InstallerError(QStringLiteral("InstallOCX")), false, [&] {
        if (!FileExists(RegistrationToolPath())) {
            Warn(QStringLiteral("Недоступен файл ") + RegistrationToolPath());
            return false;
        }
        QStringList controls{LibraryFile(QStringLiteral("mscomctl"))};
        // The grid and the document viewer belong to the specification
        // window of the other CAD products only.
        if (gsProductTitle.contains(QStringLiteral("Кесп")) || gsProductTitle.contains(QStringLiteral("Улда")))
            controls << LibraryFile(QStringLiteral("XpdfViewerCtrl")) << LibraryFile(QStringLiteral("Vsflex7L"));
        const QString systemFolder = com::SystemToolsFolder();
        for (const QString& file : controls) {
            const QString target = PathCombine(systemFolder, file);
            const QString source = PathCombine(gsAppPath, file);
            if (!FileExists(target)) {
                if (!FileExists(source)) {
                    Warn(QStringLiteral("Недоступен файл ") + source);
                    return false;
                }
                CopyInto(source, systemFolder, target);
            }
            Register(target);
        }
        return true;
    });
}

bool InstallFont()
{
    static const struct {
        const char* file;
        const char* valueName;
    } kFonts[] = {
        {"isocpeur.ttf", "ISOCPEUR (TrueType)"},
        {"gost_a.ttf", "GOST 2.304-81 type A (TrueType)"},
        {"gost_b.ttf", "GOST 2.304-81 type B (TrueType)"},
    };
    const QString fontsKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts");
    const QString fontsFolder = desktop::FontsFolder();
    bool result = false;
    return desktop::Guarded(desktop::OnError(QStringLiteral("InstallFont")), result, [&] {
        bool first = true;
        for (const auto& font : kFonts) {
            const QString file = QLatin1String(font.file);
            const QString valueName = QString::fromUtf8(font.valueName);
            const bool firstRow = first;
            first = false;
            result = false;
            const QString target = PathCombine(fontsFolder, file);
            if (FileExists(target)) {
                const QString data = GetRegValue(registry::HKEY_LOCAL_MACHINE, fontsKey, valueName, QString());
                if (data.compare(file, Qt::CaseInsensitive) == 0) {
                    result = true;
                    desktop::PublishFontForUser(target);
                    continue;
                }
            } else {
                const QString source = PathCombine(gsAppPath, file);
                if (!FileExists(source)) {
                    if (firstRow)
                        Warn(QStringLiteral("Не доступен файл ") + source);
                    continue;
                }
                CopyInto(source, fontsFolder, target);
            }
            result = SetRegValue(registry::HKEY_LOCAL_MACHINE, fontsKey, valueName, file);
            if (result) {
                FontResourceAdd(target);
                // The other programs of the user (the spreadsheet that
                // opens our workbooks) find it in the user's font folder.
                desktop::PublishFontForUser(target);
            }
            else
                Warn(QStringLiteral("Шрифт \"") + file + QStringLiteral("\" в реестре не зарегистрирован"));
        }
        return result;
    });
}
