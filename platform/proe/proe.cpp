// The Pro/ENGINEER stand-in's command: runs a session, and retrieves,
// opens, activates, erases and saves the models of the running one, sets
// its options and working directory, drops its connections; inspects and
// draws models of the session or files. Exit codes: 0 done, 1 refused or
// failed, 2 usage, 3 no running session.
#include "platform/cadsession/Subject.h"
#include "platform/proe/BaseSession.h"
#include "platform/proe/CommandOutput.h"
#include "platform/proe/Connector.h"
#include "platform/proe/MemberNames.h"
#include "platform/proe/ModelReader.h"
#include "platform/proe/ModelWriter.h"
#include "platform/proe/ProeSession.h"
#include "platform/proe/SheetSvg.h"
#include "platform/proe/VersionedName.h"
#include "platform/cadsession/Files.h"
#include "platform/registry/PlatformRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace proe {
namespace {

using cadsession::Err;
using cadsession::kDone;
using cadsession::Out;
using cadsession::Print;
using Arguments = cadsession::CommandArgs;
using cadsession::Lookup;

// The command: its name, the options of its `session`, then its own
// subcommands beside `stop` and `status`, as the usage lists them.
const cadsession::Tool kTool{QStringLiteral("proe"), QStringLiteral("[--config FILE] [--cd DIR] [--picks script|wait] [--pro-directory DIR]"),
                             {
                                 QStringLiteral("retrieve FILE | open FILE"),
                                 QStringLiteral("current MODEL"),
                                 QStringLiteral("erase MODEL [--discard]"),
                                 QStringLiteral("save [MODEL]"),
                                 QStringLiteral("config NAME [VALUE]"),
                                 QStringLiteral("cd [DIR]"),
                                 QStringLiteral("drop [--at MEMBER [--after N]] [--number 462]"),
                                 QStringLiteral("inspect MODEL|FILE [--sheet N] [--json]"),
                                 QStringLiteral("svg MODEL|FILE [--sheet N] [--ids] [-o OUT]"),
                                 QStringLiteral("answer select KIND:ID [--model MODEL] [--view ID] [--at X Y] [--path ROOT:ID,...]"),
                                 QStringLiteral("answer select --near X Y [--sheet N]"),
                                 QStringLiteral("answer pick X Y | move X Y | file PATH | cancel | --clear"),
                                 QStringLiteral("select KIND:ID ... [--model MODEL] [--view ID] | --clear"),
                                 QStringLiteral("log [--macros|--pen|--asks]"),
                             }};

// The command's own connection to the running session.
struct Client {
    Connection connection;
    BaseSession session;
    Session& State() const { return *connection.LinkOf()->SessionOf(); }
};

std::optional<Client> Connect()
{
    auto connection = Connector().Connect({}, {}, {}, {});
    if (!connection || !connection.Value())
        return std::nullopt;
    auto session = connection.Value()->Session();
    if (!session)
        return std::nullopt;
    return Client{*connection.Value(), session.Value()};
}

int RunSession(const Arguments& args, QCoreApplication& app)
{
    const QString picks = args.options.value(QStringLiteral("--picks"), QStringLiteral("script"));
    if (picks != QLatin1String("script") && picks != QLatin1String("wait"))
        return kTool.Usage();
    SessionStart start;
    start.configFile = args.options.value(QStringLiteral("--config"),
                                          registry::PlatformPath(QStringLiteral("proe/config.pro")));
    if (args.options.contains(QStringLiteral("--config")) && !QFileInfo(start.configFile).isFile())
        return kTool.Refuse(start.configFile + QStringLiteral(": no such file"));
    start.workingDirectory = args.options.value(QStringLiteral("--cd"));
    start.picks = picks;
    start.proDirectory = args.options.value(QStringLiteral("--pro-directory"), qEnvironmentVariable("PRO_DIRECTORY"));
    auto host = cadsession::SessionHost<Session>(QStringLiteral("proe"), QStringLiteral("libproe_standin.so"), kSessionProgId);
    host.start = [start] { return StartSession(start); };
    host.attach = []() -> com::ObjectPtr { return std::make_shared<Connector>(); };
    return cadsession::RunHost(host, app);
}

// The model in session that the one argument names.
Lookup<const OpenModel*> ModelArgument(Client& client, const Arguments& args)
{
    return cadsession::OneArgument<const OpenModel*>(
        kTool, args, [&client](const QString& name) { return FindModel(client.State().State(), name); },
        QStringLiteral("no model '%1' in session"));
}

int RunStop(Client& client, const Arguments& args)
{
    (void)client.State().Sync();
    return cadsession::RunStop(kTool, QStringLiteral("modified"), client.State(), args);
}

int RunRetrieve(Client& client, const Arguments& args, bool open)
{
    if (args.positional.size() != 1)
        return kTool.Usage();
    const QString path = CleanPath(args.positional[0]);
    auto descriptor = ModelDescriptor::CreateFromFileName(path);
    if (!descriptor)
        return kTool.Refuse(descriptor.Description());
    const QSet<QString> before = [&client] {
        QSet<QString> ids;
        for (const OpenModel& model : client.State().State().documents)
            ids.insert(model.id);
        return ids;
    }();
    auto model = client.session.Retrieve(descriptor.Value(), RetrieveModelOptions::Create());
    if (!model)
        return kTool.Refuse(model.Description());
    if (open) {
        auto window = client.session.CreateModelWindow(model.Value());
        if (!window)
            return kTool.Refuse(window.Description());
        if (const Status activated = window.Value().Activate(); !activated)
            return kTool.Refuse(activated.Description());
    }
    const SessionState& state = client.State().State();
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        if (!before.contains(state.documents[n].id) || state.documents[n].id == model.Value().ModelId())
            PrintModelRecord(state, n);
    }
    return kDone;
}

int RunCurrent(Client& client, const Arguments& args)
{
    const auto model = ModelArgument(client, args);
    if (!model)
        return model.code;
    const OpenModel* found = *model;
    auto window = client.session.CreateModelWindow(Model(client.connection.LinkOf(), found->id));
    if (!window)
        return kTool.Refuse(window.Description());
    return kTool.Done(window.Value().Activate());
}

int RunErase(Client& client, const Arguments& args)
{
    const auto model = ModelArgument(client, args);
    if (!model)
        return model.code;
    const OpenModel* found = *model;
    if (found->unsaved && !args.flags.contains(QStringLiteral("--discard")))
        return kTool.Refuse(QStringLiteral("modified: ") + found->name);
    return kTool.Done(Model(client.connection.LinkOf(), found->id).Erase());
}

int RunSave(Client& client, const Arguments& args)
{
    auto model = cadsession::OptionalArgument<Model>(
        kTool, args,
        [&client](const QString& name) {
            const OpenModel* found = FindModel(client.State().State(), name);
            return found ? std::optional<Model>(Model(client.connection.LinkOf(), found->id)) : std::nullopt;
        },
        [&client] {
            auto current = client.session.CurrentModel();
            return current ? current.Value() : std::nullopt;
        },
        QStringLiteral("no such model in session"));
    if (!model)
        return model.code;
    const QString before = model->Origin().ValueOr(QString());
    if (const Status saved = model->Save(); !saved)
        return kTool.Refuse(saved.Description());
    Print({QStringLiteral("saved"), before, model->Origin().ValueOr(QString())});
    return kDone;
}

int RunConfig(Client& client, const Arguments& args)
{
    if (args.positional.isEmpty() || args.positional.size() > 2)
        return kTool.Usage();
    if (args.positional.size() == 2) {
        if (const Status set = client.session.SetConfigOption(args.positional[0], args.positional[1]); !set)
            return kTool.Refuse(set.Description());
    }
    Print({QStringLiteral("config"), args.positional[0], client.session.ConfigOption(args.positional[0]).ValueOr(QString())});
    return kDone;
}

int RunCd(Client& client, const Arguments& args)
{
    if (args.positional.size() > 1)
        return kTool.Usage();
    if (args.positional.size() == 1) {
        if (const Status changed = client.session.ChangeDirectory(CleanPath(args.positional[0])); !changed)
            return kTool.Refuse(changed.Description());
    }
    Print({QStringLiteral("cd"), client.session.WorkingDirectory().ValueOr(QString())});
    return kDone;
}

int RunDrop(Client& client, const Arguments& args)
{
    if (!args.positional.isEmpty() || (args.options.contains(QStringLiteral("--after")) && !args.options.contains(QStringLiteral("--at"))))
        return kTool.Usage();
    qint32 number = kConnectionLost;
    if (args.options.contains(QStringLiteral("--number"))) {
        if (args.options.value(QStringLiteral("--number")) != QLatin1String("462"))
            return kTool.Refuse(QStringLiteral("the number is 462 or none"));
        number = kServerUnavailable;
    }
    if (!args.options.contains(QStringLiteral("--at"))) {
        Print({QStringLiteral("epoch"), QString::number(DropConnections(client.State(), number))});
        return kDone;
    }
    const QString member = args.options.value(QStringLiteral("--at"));
    if (!IsCountable(member))
        return kTool.Refuse(QStringLiteral("'%1' is no countable member").arg(member));
    bool ok = true;
    const int after = args.options.value(QStringLiteral("--after"), QStringLiteral("1")).toInt(&ok);
    if (!ok || after < 1)
        return kTool.Refuse(QStringLiteral("--after takes a positive number"));
    ArmDrop(client.State(), member, after, number);
    Print({QStringLiteral("armed"), member, QString::number(after)});
    return kDone;
}

// A number, or none.
std::optional<double> Number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// "KIND:ID" as `svg --ids` shows it: a kind number, or "view".
std::optional<std::pair<int, qint64>> KindAndId(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    bool kindOk = false, idOk = false;
    const int kind = parts[0] == QLatin1String("view") ? -2 : parts[0] == QLatin1String("entity") ? -6 : parts[0].toInt(&kindOk);
    const qint64 id = parts[1].toLongLong(&idOk);
    if ((!kindOk && kind >= 0) || !idOk || id < 1)
        return std::nullopt;
    return std::pair{kind, id};
}

// The pick of `answer select` and `select`: --model, --view, --path
// ROOT:ID,…; the point from `x` and `y` when given.
std::optional<PickData> PickOf(const Arguments& args, const QString& item, QString& error)
{
    PickData pick;
    const auto kindId = KindAndId(item);
    if (!kindId) {
        error = QStringLiteral("'%1' is no KIND:ID").arg(item);
        return std::nullopt;
    }
    pick.kind = kindId->first;
    pick.id = kindId->second;
    pick.model = args.options.value(QStringLiteral("--model"));
    if (args.options.contains(QStringLiteral("--view"))) {
        pick.view = args.options.value(QStringLiteral("--view")).toLongLong();
        if (pick.view < 1) {
            error = QStringLiteral("--view takes a view id");
            return std::nullopt;
        }
    }
    if (args.options.contains(QStringLiteral("--path"))) {
        const QString path = args.options.value(QStringLiteral("--path"));
        pick.root = path.section(QLatin1Char(':'), 0, -2);
        for (const QString& id : path.section(QLatin1Char(':'), -1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            pick.path.append(id.toLongLong(&ok));
            if (!ok) {
                error = QStringLiteral("--path takes ROOT:ID,…");
                return std::nullopt;
            }
        }
        if (pick.root.isEmpty()) {
            error = QStringLiteral("--path takes ROOT:ID,…");
            return std::nullopt;
        }
    }
    return pick;
}

// `answer`: one answer appended to the queue, or the queue cleared. An
// option with two numbers ("--at X Y", "--near X Y") leaves Y last among
// the positional arguments.
int RunAnswer(Client& client, const Arguments& args)
{
    Session& session = client.State();
    if (args.flags.contains(QStringLiteral("--clear"))) {
        if (!args.positional.isEmpty())
            return kTool.Usage();
        if (const Status cleared = ClearAnswers(session); !cleared)
            return kTool.Refuse(cleared.Description());
        Print({QStringLiteral("queued"), QStringLiteral("0")});
        return kDone;
    }
    if (args.positional.isEmpty())
        return kTool.Usage();
    const QString what = args.positional[0];
    QStringList rest = args.positional.mid(1);
    AnswerData answer;
    answer.what = what;
    if (what == QLatin1String("select")) {
        const bool near = args.options.contains(QStringLiteral("--near"));
        const QString xOption = near ? QStringLiteral("--near") : QStringLiteral("--at");
        std::optional<Point> at;
        if (args.options.contains(xOption)) {
            const auto x = Number(args.options.value(xOption));
            const auto y = rest.isEmpty() ? std::nullopt : Number(rest.takeLast());
            if (!x || !y)
                return kTool.Refuse(xOption + QStringLiteral(" takes X Y"));
            at = Point{*x, *y};
        }
        if (near) {
            if (!rest.isEmpty())
                return kTool.Usage();
            answer.pick.near = true;
            answer.pick.at = at;
            answer.pick.model = args.options.value(QStringLiteral("--model"));
            answer.pick.sheet = args.options.value(QStringLiteral("--sheet"), QStringLiteral("0")).toInt();
        } else {
            if (rest.size() != 1)
                return kTool.Usage();
            QString error;
            const auto pick = PickOf(args, rest[0], error);
            if (!pick)
                return kTool.Refuse(error);
            answer.pick = *pick;
            answer.pick.at = at;
        }
    } else if (what == QLatin1String("pick") || what == QLatin1String("move")) {
        const auto x = rest.size() == 2 ? Number(rest[0]) : std::nullopt;
        const auto y = rest.size() == 2 ? Number(rest[1]) : std::nullopt;
        if (!x || !y)
            return kTool.Usage();
        answer.at = {*x, *y};
    } else if (what == QLatin1String("file")) {
        if (rest.size() != 1)
            return kTool.Usage();
        answer.file = QDir::toNativeSeparators(QFileInfo(rest[0]).absoluteFilePath());
    } else if (what != QLatin1String("cancel") || !rest.isEmpty()) {
        return kTool.Usage();
    }
    if (const Status queued = QueueAnswer(session, answer); !queued)
        return kTool.Refuse(queued.Description());
    Print({QStringLiteral("queued"), QString::number(session.State().extra.answers.size())});
    return kDone;
}

// `select`: items into the selection buffer, or the buffer cleared.
int RunSelect(Client& client, const Arguments& args)
{
    Session& session = client.State();
    QList<PickData> picks;
    if (args.flags.contains(QStringLiteral("--clear"))) {
        if (!args.positional.isEmpty())
            return kTool.Usage();
    } else {
        if (args.positional.isEmpty())
            return kTool.Usage();
        for (const QString& item : args.positional) {
            QString error;
            const auto pick = PickOf(args, item, error);
            if (!pick)
                return kTool.Refuse(error);
            picks.append(*pick);
        }
    }
    const bool clear = args.flags.contains(QStringLiteral("--clear"));
    session.SessionChange([picks, clear](SessionState& state) {
        if (clear)
            state.extra.selection.clear();
        state.extra.selection += picks;
    });
    if (const Status flushed = session.Flush(); !flushed)
        return kTool.Refuse(flushed.Description());
    Print({QStringLiteral("selected"), QString::number(session.State().extra.selection.size())});
    return kDone;
}

// `log`: the macros, the pen calls and the asks as logged.
int RunLog(Client& client, const Arguments& args)
{
    Session& session = client.State();
    (void)session.Sync();
    const ProeExtra& extra = session.State().extra;
    const bool all = !args.flags.contains(QStringLiteral("--macros")) && !args.flags.contains(QStringLiteral("--pen"))
                     && !args.flags.contains(QStringLiteral("--asks"));
    if (!args.positional.isEmpty())
        return kTool.Usage();
    if (all || args.flags.contains(QStringLiteral("--macros"))) {
        for (qsizetype i = 0; i < extra.macros.size(); ++i)
            Print({QStringLiteral("macro"), QString::number(i + 1), extra.macros[i]});
    }
    if (all || args.flags.contains(QStringLiteral("--pen"))) {
        for (qsizetype i = 0; i < extra.pen.size(); ++i) {
            const PenData& call = extra.pen[i];
            Print({QStringLiteral("pen"), QString::number(i + 1), call.call, cadsession::Number(call.at[0]),
                   cadsession::Number(call.at[1]), cadsession::Number(call.at[2])});
        }
    }
    if (all || args.flags.contains(QStringLiteral("--asks"))) {
        for (qsizetype i = 0; i < extra.asks.size(); ++i) {
            const AskData& ask = extra.asks[i];
            Print({QStringLiteral("ask"), QString::number(i + 1), ask.ask, ask.keyword.isEmpty() ? QStringLiteral("-") : ask.keyword,
                   QString::number(ask.max), ask.answer});
        }
    }
    return kDone;
}

// A model's name is its file name, its full name its origin.
using Subject = cadsession::Subject<ModelData>;

// MODEL in session, else FILE from disk.
Result<Subject> FindSubject(const std::optional<Client>& client, const QString& name)
{
    if (client) {
        (void)client->State().Sync();
        if (const OpenModel* found = FindModel(client->State().State(), name)) {
            if (auto open = client->State().Document(found->id))
                return Subject{open.Value()->data, FileNameOf(open.Value()->fullName),
                               QDir::toNativeSeparators(open.Value()->fullName), true, !open.Value()->unsaved, {}};
        }
    }
    const QString path = QFileInfo(name).isFile() ? name : HighestVersion(name);
    auto data = ReadModelFile(path.isEmpty() ? name : path);
    if (!data)
        return data.Error();
    return Subject{data.Value(), FileNameOf(path), QDir::toNativeSeparators(CleanPath(path)), false, true, {}};
}

// The subject of the one argument of `inspect` and `svg`.
auto SubjectFinder(const std::optional<Client>& client)
{
    return [&client](const QString& name) { return FindSubject(client, name); };
}

int RunInspect(const std::optional<Client>& client, const Arguments& args)
{
    const auto subject = cadsession::InspectedSubjectOf<ModelData>(kTool, args, SubjectFinder(client), WriteModel);
    if (!subject)
        return subject.code;
    const int sheet = args.options.value(QStringLiteral("--sheet"), QStringLiteral("0")).toInt();
    if (sheet != 0 && !subject->data.FindSheet(sheet))
        return kTool.Refuse(QStringLiteral("no sheet '%1'").arg(args.options.value(QStringLiteral("--sheet"))));
    Print({QStringLiteral("model"), KindWord(subject->data.kind), subject->name, subject->fullName, subject->data.name,
           subject->Source(), subject->saved ? QStringLiteral("saved") : QStringLiteral("modified")});
    // Components and mass as the running session places them.
    std::optional<OpenModel> holder;
    if (client) {
        holder.emplace();
        holder->data = subject->data;
        holder->kind = subject->data.kind;
        holder->fullName = QDir::fromNativeSeparators(subject->fullName);
    }
    PrintContent(subject->data, sheet, client ? &client->State() : nullptr, holder ? &*holder : nullptr);
    return kDone;
}

int RunSvg(const std::optional<Client>& client, const Arguments& args)
{
    const auto subject = cadsession::DrawingSubjectOf<ModelData>(kTool, args, SubjectFinder(client));
    if (!subject)
        return subject.code;
    const int sheet = args.options.value(QStringLiteral("--sheet"), QString::number(subject->data.currentSheet)).toInt();
    if (!subject->data.FindSheet(sheet))
        return kTool.Refuse(QStringLiteral("no sheet '%1'").arg(args.options.value(QStringLiteral("--sheet"))));
    // The sheet's format file beside the drawing, else in the session's format folder.
    std::optional<ModelData> format;
    if (const auto& used = subject->data.FindSheet(sheet)->format) {
        QStringList folders{QFileInfo(subject->fullName).path()};
        if (client)
            folders.append(client->session.ConfigOption(QStringLiteral("pro_format_dir")).ValueOr(QString()));
        for (const QString& folder : folders) {
            if (folder.isEmpty())
                continue;
            if (auto read = ReadModelFile(QDir(folder).filePath(used->file)); read && read.Value().kind == Kind::Format) {
                format = read.Value();
                break;
            }
        }
    }
    const QByteArray svg = SheetSvg(subject->data, sheet, subject->data.name, args.flags.contains(QStringLiteral("--ids")),
                                    format ? &*format : nullptr);
    return cadsession::WriteDrawing(QStringLiteral("proe"), svg, args, subject->fromSession);
}

int Main(QCoreApplication& app)
{
    std::optional<Client> client;
    auto table = cadsession::SessionTable<Session>(kTool, kSessionProgId);
    table.options.insert({
        {QStringLiteral("session"),
         {{QStringLiteral("--config"), QStringLiteral("--cd"), QStringLiteral("--picks"), QStringLiteral("--pro-directory")}, {}}},
        {QStringLiteral("retrieve"), {{}, {}}},
        {QStringLiteral("open"), {{}, {}}},
        {QStringLiteral("current"), {{}, {}}},
        {QStringLiteral("erase"), {{}, {QStringLiteral("--discard")}}},
        {QStringLiteral("save"), {{}, {}}},
        {QStringLiteral("config"), {{}, {}}},
        {QStringLiteral("cd"), {{}, {}}},
        {QStringLiteral("inspect"), {{QStringLiteral("--sheet")}, {QStringLiteral("--json")}}},
        {QStringLiteral("svg"), {{QStringLiteral("--sheet"), QStringLiteral("-o")}, {QStringLiteral("--ids")}}},
        {QStringLiteral("drop"), {{QStringLiteral("--at"), QStringLiteral("--after"), QStringLiteral("--number")}, {}}},
        {QStringLiteral("answer"),
         {{QStringLiteral("--model"), QStringLiteral("--view"), QStringLiteral("--at"), QStringLiteral("--path"),
           QStringLiteral("--near"), QStringLiteral("--sheet")},
          {QStringLiteral("--clear")}}},
        {QStringLiteral("select"), {{QStringLiteral("--model"), QStringLiteral("--view")}, {QStringLiteral("--clear")}}},
        {QStringLiteral("log"), {{}, {QStringLiteral("--macros"), QStringLiteral("--pen"), QStringLiteral("--asks")}}},
    });
    table.session = [&app](const Arguments& args) { return RunSession(args, app); };
    table.connect = [&client] {
        client = Connect();
        return client.has_value();
    };
    table.withoutSession = {QStringLiteral("inspect"), QStringLiteral("svg")};
    table.withoutFlush = {QStringLiteral("stop")};
    table.flush = [&client] { return client->State().Flush(); };
    table.run = [&client](const QString& command, const Arguments& args) {
        if (command == QLatin1String("inspect"))
            return RunInspect(client, args);
        if (command == QLatin1String("svg"))
            return RunSvg(client, args);
        static const QHash<QString, int (*)(Client&, const Arguments&)> kRun{
            {QStringLiteral("status"),
             [](Client& c, const Arguments& a) { return PrintStatus(c.State(), a.flags.contains(QStringLiteral("--json"))); }},
            {QStringLiteral("stop"), RunStop},
            {QStringLiteral("retrieve"), [](Client& c, const Arguments& a) { return RunRetrieve(c, a, false); }},
            {QStringLiteral("open"), [](Client& c, const Arguments& a) { return RunRetrieve(c, a, true); }},
            {QStringLiteral("current"), RunCurrent},
            {QStringLiteral("erase"), RunErase},
            {QStringLiteral("save"), RunSave},
            {QStringLiteral("config"), RunConfig},
            {QStringLiteral("cd"), RunCd},
            {QStringLiteral("drop"), RunDrop},
            {QStringLiteral("answer"), RunAnswer},
            {QStringLiteral("select"), RunSelect},
            {QStringLiteral("log"), RunLog},
        };
        return kRun.value(command)(*client, args);
    };
    return cadsession::RunCommand(table, app.arguments().mid(1));
}

} // namespace
} // namespace proe

int main(int argc, char* argv[]) { return cadsession::Main(argc, argv, proe::Main); }
