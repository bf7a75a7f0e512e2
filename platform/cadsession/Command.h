#pragma once
// What the stand-ins' commands (catia, inventor, …) share: the exit codes,
// the output records, the argument parser, the session host's run and the
// stop that waits for it.
#include "platform/cadsession/Result.h"
#include "platform/com/ComObject.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace cadsession {

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;
constexpr int kNoSession = 3;

QTextStream& Out();
QTextStream& Err();

// A number in the C locale with at most 6 decimals, no trailing zeros.
QString Number(double value);
// A field of a record with \\ \t \n \r escaped.
QString Field(QString text);
// One TAB-separated record on the standard output.
void Print(const QStringList& fields);

// `status --json` of a running session on one line: "mavo-<tool>-status",
// version 1, `session` as running, and the stand-in's other keys (`top`).
int PrintStatusJson(const QString& tool, QJsonObject session, QJsonObject top);

// The sheets of a loaded document's drawing, each as `entry(drawing, sheet,
// number)` gives it; none for another kind, or when its content cannot be
// read.
template <class Open, class Entry>
QJsonArray DrawingSheetsJson(const Result<Open*>& loaded, Entry entry)
{
    QJsonArray sheets;
    if (!loaded || loaded.Value()->kind != decltype(loaded.Value()->kind)::Drawing)
        return sheets;
    const auto& drawing = loaded.Value()->data.drawing;
    for (qsizetype s = 0; s < drawing.sheets.size(); ++s)
        sheets.append(entry(drawing, drawing.sheets[s], int(s + 1)));
    return sheets;
}

// "tool: reason" on the standard error; kRefused.
int Refuse(const QString& tool, const QString& reason);

// The usage of a stand-in's command: `session` with its options, the
// subcommands every command has (`stop`, `status`), then its own, one a line.
QString UsageText(const QString& tool, const QString& session, const QStringList& subcommands);

// A stand-in's command as its subcommands end: "tool: reason" on the
// standard error (kRefused), or the usage (kUsage).
struct Tool {
    // The command `name` whose `session` takes the options `session` and
    // whose own subcommands (beside `stop` and `status`) are `subcommands`.
    Tool(QString name, const QString& session, const QStringList& subcommands)
        : name(std::move(name)), usage(UsageText(this->name, session, subcommands))
    {
    }

    QString name;  // "catia"
    QString usage; // the whole usage text

    int Refuse(const QString& reason) const { return cadsession::Refuse(name, reason); }
    int Usage() const;
    // kDone when `status` holds, else refused with its description.
    int Done(const Status& status) const { return status ? kDone : Refuse(status.Description()); }
};

// What a subcommand looked up from its arguments, or the exit code it ends
// with instead (the usage, a refusal).
template <class T>
struct Lookup {
    std::optional<T> value;
    int code = kDone;

    static Lookup Ended(int code) { return {std::nullopt, code}; }
    explicit operator bool() const { return value.has_value(); }
    const T* operator->() const { return &*value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    T& operator*() { return *value; }
};

// The arguments after the subcommand: positionals and options with values.
struct CommandArgs {
    QStringList positional;
    QHash<QString, QString> options;
    QSet<QString> flags;

    // None when an option lacks its value or is unknown.
    static std::optional<CommandArgs> Parse(const QStringList& args, const QStringList& withValue,
                                            const QStringList& flags);
};

// A process that has ended but is not yet reaped by its parent (a zombie)
// counts as ended.
bool Alive(qint64 pid);

// Registers a library of the program folder with the class registry.
bool RegisterLibrary(const QString& fileName);

// What a session host is: its tool name for messages, the library that
// holds its registered classes, and how to start, attach and end it.
struct HostSpec {
    QString tool;     // "catia"
    QString library;  // "libcatia_standin.so"
    QString progId;   // "CATIA.Application"
    std::function<bool()> running;
    std::function<Status()> start;
    std::function<com::ObjectPtr()> attach;
    std::function<Status()> end;
    // Session::ManifestReadable; none: a damaged manifest is not looked for.
    std::function<Status()> manifest;
};

// True when a live process announces progId although the session's
// manifest cannot be read (`manifest` failed): a session runs whose state
// cannot be read.
bool RunsWithDamagedManifest(const QString& progId, const Status& manifest);

// What a command says when it found no session to attach to: "the
// session's manifest is damaged: …" (kRefused, `status` printing "session
// damaged") when one runs with a damaged manifest, so that nobody takes it
// for none and starts a second; else "no running session" (kNoSession,
// `status` printing "session none").
int NoSession(const QString& tool, const QString& progId, const Status& manifest, bool status, bool json,
              const QString& statusFormat);

// The host of a stand-in whose session is `SessionT`: whether one runs, its
// end and its manifest check are the session's; the caller adds `start` and
// `attach`.
template <class SessionT>
HostSpec SessionHost(const QString& tool, const QString& library, const char* progId)
{
    HostSpec host;
    host.tool = tool;
    host.library = library;
    host.progId = QString::fromLatin1(progId);
    host.running = [] { return SessionT::Attach() != nullptr; };
    host.end = [] { return SessionT::End(); };
    host.manifest = [] { return SessionT::ManifestReadable(); };
    return host;
}

// Refuses when a session runs, registers the library, starts the session,
// announces the application, prints "ready" and runs until SIGTERM or
// SIGINT; then ends the session.
int RunHost(const HostSpec& host, QCoreApplication& app);

// What a stand-in's command is made of, for the dispatch they share.
struct CommandTable {
    QString tool;         // "proe", in messages
    QString usage;        // printed on a usage error
    QString statusFormat; // "mavo-proe-status": `status --json` without a session
    // Subcommand -> its options that take a value, and its flags.
    QHash<QString, std::pair<QStringList, QStringList>> options;
    // `session`: runs the host.
    std::function<int(const CommandArgs&)> session;
    // Connects to the running session; false when none runs.
    std::function<bool()> connect;
    // Subcommands that also work without a session ("inspect", "svg"); they
    // write nothing to it.
    QStringList withoutSession;
    // Subcommands that read files only ("refs"): run before any connection.
    QStringList withoutConnect;
    // Runs a subcommand: connected, or one of `withoutSession`.
    std::function<int(const QString& command, const CommandArgs&)> run;
    // Writes the client's changes, after every other subcommand but these
    // ("stop").
    std::function<Status()> flush;
    QStringList withoutFlush;
    // The ProgID the host announces and Session::ManifestReadable, to tell
    // a damaged manifest from no session (none: not told apart).
    QString progId;
    std::function<Status()> manifest;
};

// The options of the subcommands every stand-in's command has: `stop
// [--discard]` and `status [--json]`.
QHash<QString, std::pair<QStringList, QStringList>> CommonOptions();

// The table of a stand-in whose session is `SessionT`: "mavo-<tool>-status"
// without a session, a damaged manifest told from none, `stop` and `status`
// among the options; the caller adds the rest.
template <class SessionT>
CommandTable SessionTable(const Tool& tool, const char* progId)
{
    CommandTable table;
    table.tool = tool.name;
    table.usage = tool.usage;
    table.statusFormat = QStringLiteral("mavo-%1-status").arg(tool.name);
    table.progId = QString::fromLatin1(progId);
    table.manifest = [] { return SessionT::ManifestReadable(); };
    table.options = CommonOptions();
    return table;
}

// `svg`: the drawing into the file of -o, else on the standard output, and
// "tool: drawn from the session|file" on the standard error.
int WriteDrawing(const QString& tool, const QByteArray& svg, const CommandArgs& args, bool fromSession);

// The arguments after the program name: the subcommand's options parsed,
// `session` run, "no running session" (exit 3, `status` printing "session
// none" first) where one is needed and none runs, and a failed flush after
// a done subcommand refused.
int RunCommand(const CommandTable& table, const QStringList& arguments);

// The subcommands of a stand-in whose commands work on its attached
// application object (`App::Attach`, `Flush`, `Visible`).
template <class App>
struct ApplicationCommands {
    ApplicationCommands(std::function<int(App&)> status, std::function<int(App&)> statusJson)
        : status(std::move(status)), statusJson(std::move(statusJson))
    {
    }

    // On the attached application.
    QHash<QString, std::function<int(App&, const CommandArgs&)>> run;
    // Also without a session (the application is then null); those that the
    // table runs without connecting ("refs") are among them.
    QHash<QString, std::function<int(App*, const CommandArgs&)>> withoutSession;
    // `status` and `status --json`.
    std::function<int(App&)> status;
    std::function<int(App&)> statusJson;
};

// RunCommand over an attached application: `show` and `hide` make it visible
// or not, `status` prints it, every subcommand but `stop` ends with a flush.
template <class App>
int RunOnApplication(CommandTable table, ApplicationCommands<App> commands, const QStringList& arguments)
{
    std::shared_ptr<App> application;
    table.options.insert(QStringLiteral("show"), {});
    table.options.insert(QStringLiteral("hide"), {});
    commands.run.insert(QStringLiteral("show"), [](App& app, const CommandArgs&) { return app.Visible(true) ? kDone : kRefused; });
    commands.run.insert(QStringLiteral("hide"), [](App& app, const CommandArgs&) { return app.Visible(false) ? kDone : kRefused; });
    commands.run.insert(QStringLiteral("status"), [&commands](App& app, const CommandArgs& args) {
        return args.flags.contains(QStringLiteral("--json")) ? commands.statusJson(app) : commands.status(app);
    });
    table.connect = [&application] {
        application = App::Attach();
        return application != nullptr;
    };
    for (auto it = commands.withoutSession.cbegin(); it != commands.withoutSession.cend(); ++it) {
        if (!table.withoutConnect.contains(it.key()))
            table.withoutSession.append(it.key());
    }
    table.withoutFlush.append(QStringLiteral("stop"));
    table.flush = [&application] { return application->Flush(); };
    table.run = [&](const QString& command, const CommandArgs& args) {
        if (const auto found = commands.withoutSession.constFind(command); found != commands.withoutSession.cend())
            return (*found)(application.get(), args);
        return commands.run.value(command)(*application, args);
    };
    return RunCommand(table, arguments);
}

// A stand-in command's `main`: `run` on the application object, which
// holds the arguments.
int Main(int argc, char* argv[], int (*run)(QCoreApplication& app));

// The one optional argument of `save` and the like: what `named` gives for
// it, else what `unnamed` gives without; the usage with more arguments,
// `missing` refused when neither gives one.
template <class T, class Named, class Unnamed>
Lookup<T> OptionalArgument(const Tool& tool, const CommandArgs& args, Named named, Unnamed unnamed,
                           const QString& missing)
{
    if (args.positional.size() > 1)
        return Lookup<T>::Ended(tool.Usage());
    std::optional<T> found = args.positional.isEmpty() ? unnamed() : named(args.positional[0]);
    if (!found)
        return Lookup<T>::Ended(tool.Refuse(missing));
    return {std::move(found)};
}

// What the one argument names, as `find` finds it (an optional or a
// pointer); the usage with another count of arguments, `missing` refused
// (its %1 the argument) when `find` finds nothing.
template <class T, class Find>
Lookup<T> OneArgument(const Tool& tool, const CommandArgs& args, Find find, const QString& missing)
{
    if (args.positional.size() != 1)
        return Lookup<T>::Ended(tool.Usage());
    if (auto found = find(args.positional[0]))
        return {std::optional<T>(std::move(found))};
    return Lookup<T>::Ended(tool.Refuse(missing.arg(args.positional[0])));
}

// What `change` gives on the application's documents (a Result): its value,
// or the refusal of what failed, the documents or the change.
template <class App, class Change>
auto OnDocuments(const Tool& tool, App& application, Change change)
    -> Lookup<std::decay_t<decltype(change(application.Documents().Value()).Value())>>
{
    using Found = std::decay_t<decltype(change(application.Documents().Value()).Value())>;
    auto documents = application.Documents();
    if (!documents)
        return Lookup<Found>::Ended(tool.Refuse(documents.Description()));
    auto changed = change(documents.Value());
    if (!changed)
        return Lookup<Found>::Ended(tool.Refuse(changed.Description()));
    return {std::move(changed.Value())};
}

// Ends the session (by `end`), asks its host to leave and waits for it.
Status StopHost(qint64 host, const std::function<Status()>& end);

// `stop`: refused with "<what>: <names>" while documents are unsaved and
// --discard is not given; otherwise the session ends and its host leaves.
template <class Document>
int RunStop(const QString& tool, const QString& what, const QList<Document>& documents, qint64 host,
            const CommandArgs& args, const std::function<Status()>& end)
{
    QStringList unsaved;
    for (const Document& document : documents) {
        if (document.unsaved)
            unsaved.append(document.name);
    }
    if (!unsaved.isEmpty() && !args.flags.contains(QStringLiteral("--discard")))
        return Refuse(tool, what + QStringLiteral(": ") + unsaved.join(QStringLiteral(", ")));
    if (const Status stopped = StopHost(host, end); !stopped)
        return Refuse(tool, stopped.Description());
    return kDone;
}

// RunStop over the documents of a stand-in's session as it stands.
template <class SessionT>
int RunStop(const Tool& tool, const QString& what, SessionT& session, const CommandArgs& args)
{
    return RunStop(tool.name, what, session.State().documents, session.State().hostPid, args,
                   [] { return SessionT::End(); });
}

} // namespace cadsession
