#include "platform/cadsession/Command.h"

#include "platform/cadsession/Files.h"

#include "platform/com/ComLibrary.h"
#include "platform/com/RunningObjects.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <csignal>

namespace cadsession {
namespace {

void Quit(int) { QCoreApplication::quit(); }

} // namespace

QTextStream& Out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& Err()
{
    static QTextStream stream(stderr);
    return stream;
}

QString Number(double value)
{
    QString text = QString::number(value, 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString Field(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return text;
}

void Print(const QStringList& fields)
{
    QStringList escaped;
    for (const QString& field : fields)
        escaped << Field(field);
    Out() << escaped.join(QLatin1Char('\t')) << '\n';
}

int PrintStatusJson(const QString& tool, QJsonObject session, QJsonObject top)
{
    session.insert(QStringLiteral("state"), QStringLiteral("running"));
    top.insert(QStringLiteral("format"), QStringLiteral("mavo-%1-status").arg(tool));
    top.insert(QStringLiteral("version"), 1);
    top.insert(QStringLiteral("session"), session);
    Out() << QString::fromUtf8(QJsonDocument(top).toJson(QJsonDocument::Compact)) << '\n';
    return kDone;
}

int Refuse(const QString& tool, const QString& reason)
{
    Err() << tool << ": " << reason << '\n';
    return kRefused;
}

QString UsageText(const QString& tool, const QString& session, const QStringList& subcommands)
{
    QString text = QStringLiteral("usage: %1 session %2\n").arg(tool, session);
    for (const QString& subcommand : QStringList{QStringLiteral("stop [--discard]"), QStringLiteral("status [--json]")} + subcommands)
        text += QStringLiteral("       %1 %2\n").arg(tool, subcommand);
    return text;
}

int Tool::Usage() const
{
    Err() << usage;
    return kUsage;
}

std::optional<CommandArgs> CommandArgs::Parse(const QStringList& args, const QStringList& withValue,
                                              const QStringList& flags)
{
    CommandArgs parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (withValue.contains(arg)) {
            if (i + 1 >= args.size())
                return std::nullopt;
            parsed.options.insert(arg, args[++i]);
        } else if (flags.contains(arg)) {
            parsed.flags.insert(arg);
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return std::nullopt;
        } else {
            parsed.positional.append(arg);
        }
    }
    return parsed;
}

bool Alive(qint64 pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

bool RegisterLibrary(const QString& fileName)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    com::ComLibrary library;
    return library.Load(path) == com::ComLibrary::LoadResult::Loaded && library.Register(path) == 0;
}

bool RunsWithDamagedManifest(const QString& progId, const Status& manifest)
{
    return !manifest && com::IsRunning(progId);
}

int NoSession(const QString& tool, const QString& progId, const Status& manifest, bool status, bool json,
              const QString& statusFormat)
{
    const bool damaged = RunsWithDamagedManifest(progId, manifest);
    const QString state = damaged ? QStringLiteral("damaged") : QStringLiteral("none");
    if (status)
        Out() << (json ? QStringLiteral("{\"format\":\"%1\",\"session\":{\"state\":\"%2\"},\"version\":1}\n")
                             .arg(statusFormat, state)
                       : QStringLiteral("session\t%1\n").arg(state));
    if (damaged) {
        Err() << tool << ": the session's manifest is damaged: " << manifest.Description() << '\n';
        return kRefused;
    }
    Err() << tool << ": no running session\n";
    return kNoSession;
}

int RunHost(const HostSpec& host, QCoreApplication& app)
{
    if (host.running())
        return Refuse(host.tool, QStringLiteral("a session is already running"));
    if (host.manifest) {
        if (const Status manifest = host.manifest(); RunsWithDamagedManifest(host.progId, manifest))
            return Refuse(host.tool,
                          QStringLiteral("a session is already running, its manifest damaged: ") + manifest.Description());
    }
    if (!RegisterLibrary(host.library))
        return Refuse(host.tool, QStringLiteral("cannot register the session library"));
    if (const Status started = host.start(); !started)
        return Refuse(host.tool, started.Description());
    com::ObjectPtr application = host.attach();
    const int cookie = application ? com::RegisterActiveObject(host.progId, application) : 0;
    if (!cookie)
        return Refuse(host.tool, QStringLiteral("cannot announce the session"));
    std::signal(SIGTERM, Quit);
    std::signal(SIGINT, Quit);
    Out() << "ready" << Qt::endl;
    const int code = app.exec();
    (void)host.end();
    com::RevokeActiveObject(cookie);
    return code;
}

int WriteDrawing(const QString& tool, const QByteArray& svg, const CommandArgs& args, bool fromSession)
{
    if (args.options.contains(QStringLiteral("-o"))) {
        if (const Status saved = SaveBytes(args.options.value(QStringLiteral("-o")), svg); !saved)
            return Refuse(tool, saved.Description());
    } else {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(svg) != svg.size())
            return Refuse(tool, QStringLiteral("cannot write the drawing"));
    }
    Err() << tool << (fromSession ? ": drawn from the session\n" : ": drawn from the file\n");
    return kDone;
}

QHash<QString, std::pair<QStringList, QStringList>> CommonOptions()
{
    return {{QStringLiteral("stop"), {{}, {QStringLiteral("--discard")}}},
            {QStringLiteral("status"), {{}, {QStringLiteral("--json")}}}};
}

int RunCommand(const CommandTable& table, const QStringList& arguments)
{
    const QString command = arguments.value(0);
    const auto usage = [&table] {
        Err() << table.usage;
        return kUsage;
    };
    if (!table.options.contains(command))
        return usage();
    const auto& [withValue, flags] = table.options[command];
    const auto args = CommandArgs::Parse(arguments.mid(1), withValue, flags);
    if (!args)
        return usage();
    if (command == QLatin1String("session"))
        return table.session(*args);
    if (table.withoutConnect.contains(command))
        return table.run(command, *args);
    const bool connected = table.connect();
    if (table.withoutSession.contains(command))
        return table.run(command, *args);
    if (!connected)
        return NoSession(table.tool, table.progId, table.manifest ? table.manifest() : Success(),
                         command == QLatin1String("status"), args->flags.contains(QStringLiteral("--json")),
                         table.statusFormat);
    const int code = table.run(command, *args);
    if (table.withoutFlush.contains(command))
        return code;
    if (const Status flushed = table.flush(); !flushed && code == kDone)
        return Refuse(table.tool, flushed.Description());
    return code;
}

int Main(int argc, char* argv[], int (*run)(QCoreApplication& app))
{
    QCoreApplication app(argc, argv);
    return run(app);
}

Status StopHost(qint64 host, const std::function<Status()>& end)
{
    if (const Status ended = end(); !ended)
        return ended;
    ::kill(static_cast<pid_t>(host), SIGTERM);
    QDeadlineTimer deadline(10000);
    while (Alive(host)) {
        if (deadline.hasExpired())
            return Failure(QStringLiteral("the session did not end"));
        QThread::msleep(20);
    }
    return Success();
}

} // namespace cadsession
