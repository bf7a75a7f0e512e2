#include "mavo/startup/modPrimary.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/startup/modInstall.h"
#include "mavo/startup/modMain.h"
#include "mavo/startup/WorkBeside.h"
#include "platform/basic/Format.h"
#include "platform/com/ComCreate.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Programs.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/registry/Registry.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString g_programFile;

// The start's hold on the database: whether one is asked for, and the
// object whose connection PrimarySub left open.
struct StartHold {
    int holders = 0;
    std::shared_ptr<IclsQuorvanet> held;
    bool bConn = false;
};

StartHold& Hold()
{
    static StartHold hold;
    return hold;
}

// Ends the connection that the start held, if any.
void EndHeld()
{
    StartHold& hold = Hold();
    if (hold.held)
        hold.held->ConnEnd(hold.bConn);
    hold.held.reset();
    hold.bConn = false;
}

template <class T>
std::shared_ptr<T> Create(const char* progId)
{
    QString error;
    auto object = com::As<T>(com::CreateObject(QString::fromLatin1(progId), &error));
    // A registering refused at this start is the likely cause: it is said with it.
    if (!object && !RegistrationFailure().isEmpty())
        error += QStringLiteral("; ") + RegistrationFailure();
    if (!object)
        throw basic::BasicError(basic::errCannotCreateObject, error);
    return object;
}

// A hive file that cannot be read counts as empty and is kept as it is: the
// user is told once, at the start, which file it is.
void ReportUnreadableHives()
{
    for (const registry::HKey root : {registry::HKEY_CURRENT_USER, registry::HKEY_LOCAL_MACHINE, registry::HKEY_CLASSES_ROOT}) {
        const QString problem = registry::HiveProblem(root);
        if (!problem.isEmpty())
            desktop::MsgBox(QStringLiteral("Не удалось прочитать файл реестра ") + registry::HiveFilePath(root)
                                + QStringLiteral(" (") + problem
                                + QStringLiteral("); его значения не используются, файл не изменяется."),
                            desktop::vbExclamation);
    }
}

} // namespace

void ProgramFileSet(const QString& programFile) { g_programFile = programFile; }

void SettingsReadAtStart()
{
    const registry::ReadAsOne once;
    GetSettingReg();
}

DatabaseHeldForStart::DatabaseHeldForStart() { ++Hold().holders; }

DatabaseHeldForStart::~DatabaseHeldForStart()
{
    if (--Hold().holders == 0)
        EndHeld();
}

void AppIdentitySet()
{
    const QFileInfo program(g_programFile.isEmpty() ? QCoreApplication::applicationFilePath() : g_programFile);
    gsAppVer = QStringLiteral("%1.%2").arg(PROJECT_VERSION_MAJOR).arg(PROJECT_VERSION_MINOR);
    gsAppTitle = QStringLiteral("Mavo");
    gsAppPath = program.absolutePath();
    gsAppEXEName = program.completeBaseName();
    desktop::SetAppTitle(gsAppTitle);
}

bool PrimarySub()
{
    // The locale's decimal separator: the second character of 1.1 as text.
    gsDecimalSep = basic::Format(1.1, QStringLiteral("General Number")).mid(1, 1);
    if (desktop::AnotherInstanceRuns(QStringLiteral("mavo"))) {
        desktop::MsgBox(QStringLiteral("Программа уже стартовала"), desktop::vbExclamation, gsProductTitle);
        return false;
    }
    AppIdentitySet();
    if (Command().trimmed().isEmpty())
        return false;
    ReportUnreadableHives();
    // The registration tool's runs go on beside the start up to the
    // creation of the library's objects; none outlives the sequence.
    RegistrationsBeside beside;
    return desktop::Guarded(desktop::OnError(QStringLiteral("PrimarySub")), false, [&] {
        for (const QString& product : {QStringLiteral("Кесп"), QStringLiteral("Маво"), QStringLiteral("Улда")}) {
            if (gsProductTitle.contains(product))
                InstallDLL();
        }
        InstallFont();
        gbKordevinExists = NormalFileExists(PathCombine(gsAppPath, QStringLiteral("libkordevin.so")));
        gbSpisLibExists = NormalFileExists(PathCombine(gsAppPath, QStringLiteral("libspislib.so")));
        if (!InstallOCX())
            return false;
        if (!RegisterMyDLLs())
            return false;
        beside.WaitForRuns();

        goAttDoc.reset();
        goQuorvanet.reset();
        goFunc.reset();
        goNorwel.reset();
        gbAutoCadMode = gbInventorMode = gbCatiaMode = gbProEMode = false;
        gbSolidWorksMode = gbExcelMode = gbWordMode = false;

        // The database library's objects are made, pointed at the program
        // folder (the DATA folder search and the look-up caches) and the
        // database opened on a thread of their own, while this one does the
        // work left from the registrations (the fonts, which the settings
        // check, and the first window), which needs none of them and shows
        // nothing. The outcome is taken here, where it always was: a box the
        // library asks for is shown now, in its order, and so is a failure.
        std::shared_ptr<IclsAttDoc> attDoc;
        std::shared_ptr<IclsQuorvanet> quorvanet;
        std::shared_ptr<IclsFunc> func;
        bool connected = false;
        bool bConn = false;
        QString naimDB;
        QString fullFileNameDB;
        WorkBeside database([&] {
            attDoc = Create<IclsAttDoc>("quorvanet.clsAttDoc");
            quorvanet = Create<IclsQuorvanet>("quorvanet.clsQuorvanet");
            func = Create<IclsFunc>("quorvanet.clsFunc");
            quorvanet->ThisAppPath(gsAppPath);
            connected = quorvanet->ConnIsExist(bConn, &naimDB, &fullFileNameDB);
        });
        // A failure of that work would have ended the start before it:
        // the database's outcome is said first.
        std::exception_ptr workLeftFailed;
        try {
            beside.WaitAll();
        } catch (...) {
            workLeftFailed = std::current_exception();
        }
        const auto take = [&] {
            goAttDoc = attDoc;
            goQuorvanet = quorvanet;
            goFunc = func;
            gsNaimDB = naimDB;
            gsFullFileNameDB = fullFileNameDB;
        };
        try {
            database.Join();
        } catch (...) {
            take();
            throw;
        }
        take();
        if (!connected) {
            desktop::MsgBox(QStringLiteral("Не удалось поключиться к базе данных"), desktop::vbExclamation);
            return false;
        }
        if (workLeftFailed)
            std::rethrow_exception(workLeftFailed);
        SettingsReadAtStart();
        // Opened once for the start: the first window's reading finds it
        // open instead of opening the file again.
        EndHeld();
        if (Hold().holders > 0) {
            Hold().held = goQuorvanet;
            Hold().bConn = bConn;
        } else {
            goQuorvanet->ConnEnd(bConn);
        }
        gsCmpu = ComputerAndUserName(gsUser);
        return true;
    });
}

