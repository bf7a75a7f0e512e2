// The CATIA stand-in's command: runs a session, and opens, saves, shows and
// draws the documents of the running one. Exit codes: 0 done, 1 refused or
// failed, 2 usage, 3 no running session.
#include "platform/catia/CatiaApplication.h"
#include "platform/catia/CommandOutput.h"
#include "platform/catia/DocumentReader.h"
#include "platform/catia/DocumentWriter.h"
#include "platform/catia/Session.h"
#include "platform/catia/SheetSvg.h"
#include "platform/catia/StartMacro.h"
#include "platform/cadsession/Subject.h"
#include "platform/fs/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/wait.h>

namespace catia {
namespace {

using cadsession::kDone;
using Arguments = cadsession::CommandArgs;
using cadsession::Lookup;

// The command: its name, the options of its `session`, then its own
// subcommands beside `stop` and `status`, as the usage lists them.
const cadsession::Tool kTool{QStringLiteral("catia"), QStringLiteral("[--hidden]"),
                             {
                                 QStringLiteral("open FILE [--with-links]"),
                                 QStringLiteral("new drawing"),
                                 QStringLiteral("activate DOC [--sheet NAME|N] [--view NAME]"),
                                 QStringLiteral("save [DOC] [--as FILE]"),
                                 QStringLiteral("close DOC [--discard]"),
                                 QStringLiteral("show | hide"),
                                 QStringLiteral("inspect DOC|FILE [--sheet NAME|N] [--view NAME] [--json]"),
                                 QStringLiteral("svg DOC|FILE [--sheet NAME|N] [--names] [-o OUT]"),
                                 QStringLiteral("run-macro FILE [--wait]"),
                             }};

int RunSession(const Arguments& args, QCoreApplication& app)
{
    const bool visible = !args.flags.contains(QStringLiteral("--hidden"));
    auto host = cadsession::SessionHost<Session>(QStringLiteral("catia"), QStringLiteral("libcatia_standin.so"), kProgId);
    host.start = [visible] { return Session::Start(visible); };
    host.attach = []() -> com::ObjectPtr { return Application::Attach(); };
    return cadsession::RunHost(host, app);
}

// The open document that DOC names (full name, else Name). The names are
// the session's, so that a document whose working copy cannot be read is
// found too (and says so when used).
std::optional<Document> FindOpen(Application& application, const QString& name)
{
    auto documents = application.Documents();
    if (!documents)
        return std::nullopt;
    const QList<OpenDocument>& open = application.SessionOf()->State().documents;
    const QString cleaned = cadsession::CleanPath(name);
    for (qsizetype i = 0; i < open.size(); ++i) {
        if (QDir::cleanPath(QDir::fromNativeSeparators(open[i].FullName())) == cleaned)
            return documents.Value().Item(int(i + 1)).Value();
    }
    for (qsizetype i = 0; i < open.size(); ++i) {
        if (open[i].name == name)
            return documents.Value().Item(int(i + 1)).Value();
    }
    return std::nullopt;
}

// The open document that the one argument names.
Lookup<Document> OpenArgument(Application& application, const Arguments& args)
{
    return cadsession::OneArgument<Document>(
        kTool, args, [&application](const QString& name) { return FindOpen(application, name); },
        QStringLiteral("no open document '%1'"));
}

int RunStop(Application& application, const Arguments& args)
{
    return cadsession::RunStop(kTool, QStringLiteral("unsaved changes"), *application.SessionOf(), args);
}

int RunOpen(Application& application, const Arguments& args)
{
    if (args.positional.size() != 1)
        return kTool.Usage();
    std::optional<Documents> collection; // for the links
    auto opened = cadsession::OnDocuments(kTool, application, [&](const Documents& documents) {
        collection = documents;
        return documents.Open(args.positional[0]);
    });
    if (!opened)
        return opened.code;
    PrintDocument(application, *opened);
    if (args.flags.contains(QStringLiteral("--with-links")) && opened->AsDrawing()) {
        for (const QString& link : LinkedFiles(*opened)) {
            auto linked = collection->Open(link);
            if (!linked)
                Err() << "catia: " << linked.Description() << '\n';
            else
                PrintDocument(application, linked.Value());
        }
        (void)opened->Activate();
    }
    return kDone;
}

int RunNew(Application& application, const Arguments& args)
{
    if (args.positional != QStringList{QStringLiteral("drawing")})
        return kTool.Usage();
    const auto added = cadsession::OnDocuments(
        kTool, application, [](const Documents& documents) { return documents.Add(QStringLiteral("Drawing")); });
    if (!added)
        return added.code;
    PrintDocument(application, *added);
    return kDone;
}

// --sheet NAME|N of a drawing (digits only = a number); the active one without.
Result<Sheet> ChosenSheet(const DrawingDocument& drawing, const Arguments& args)
{
    const QString sheet = args.options.value(QStringLiteral("--sheet"));
    if (sheet.isEmpty())
        return drawing.Sheets().ActiveSheet();
    bool number = !sheet.isEmpty();
    for (const QChar c : sheet)
        number = number && c.isDigit();
    return number ? drawing.Sheets().Item(sheet.toInt()) : drawing.Sheets().Item(sheet);
}

int RunActivate(Application& application, const Arguments& args)
{
    const auto document = OpenArgument(application, args);
    if (!document)
        return document.code;
    if (const Status activated = document->Activate(); !activated)
        return kTool.Refuse(activated.Description());
    if (!args.options.contains(QStringLiteral("--sheet")) && !args.options.contains(QStringLiteral("--view")))
        return kDone;
    const auto drawing = document->AsDrawing();
    if (!drawing)
        return kTool.Refuse(QStringLiteral("'%1' is not a drawing").arg(args.positional[0]));
    auto sheet = ChosenSheet(*drawing, args);
    if (!sheet)
        return kTool.Refuse(sheet.Description());
    if (const Status activated = sheet.Value().Activate(); !activated)
        return kTool.Refuse(activated.Description());
    if (args.options.contains(QStringLiteral("--view"))) {
        auto view = sheet.Value().Views().Item(args.options.value(QStringLiteral("--view")));
        if (!view)
            return kTool.Refuse(view.Description());
        if (const Status activated = view.Value().Activate(); !activated)
            return kTool.Refuse(activated.Description());
    }
    return kDone;
}

int RunSave(Application& application, const Arguments& args)
{
    const auto document = cadsession::OptionalArgument<Document>(
        kTool, args, [&application](const QString& name) { return FindOpen(application, name); },
        [&application] {
            auto active = application.ActiveDocument();
            return active ? std::optional<Document>(active.Value()) : std::nullopt;
        },
        QStringLiteral("no such open document"));
    if (!document)
        return document.code;
    return kTool.Done(args.options.contains(QStringLiteral("--as"))
                          ? document->SaveAs(args.options.value(QStringLiteral("--as")))
                          : document->Save());
}

int RunClose(Application& application, const Arguments& args)
{
    const auto document = OpenArgument(application, args);
    if (!document)
        return document.code;
    if (!document->Saved().ValueOr(false) && !args.flags.contains(QStringLiteral("--discard")))
        return kTool.Refuse(QStringLiteral("unsaved changes: ") + document->Name().ValueOr(QString()));
    return kTool.Done(document->Close());
}

using Subject = cadsession::Subject<DocumentData>;

// DOC as open in the session, else FILE from disk.
Result<Subject> FindSubject(Application* application, const QString& name)
{
    if (application) {
        if (const auto document = FindOpen(*application, name)) {
            // An open document is never read from its file instead: a
            // working copy that cannot be read is said.
            auto open = application->SessionOf()->Document(document->Id());
            if (!open)
                return open.Error();
            return Subject{open.Value()->data, open.Value()->name, open.Value()->FullName(), true,
                           !open.Value()->unsaved, {}};
        }
    }
    auto data = ReadDocumentFile(name);
    if (!data)
        return data.Error();
    const QString fullName = QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
    return Subject{data.Value(), QFileInfo(name).fileName(), fullName, false, true, {}};
}

// The subject of the one argument of `inspect` and `svg`.
auto SubjectFinder(Application* application)
{
    return [application](const QString& name) { return FindSubject(application, name); };
}

const SheetData* SubjectSheet(const Subject& subject, const Arguments& args, QString& error)
{
    const DrawingData& drawing = subject.data.drawing;
    const QString wanted = args.options.value(QStringLiteral("--sheet"));
    const qsizetype s = cadsession::WantedSheet(drawing.sheets, wanted, drawing.activeSheet,
                                                [](const SheetData& sheet, qsizetype) { return sheet.name; });
    if (s < 0)
        error = QStringLiteral("no sheet '%1'").arg(wanted);
    return s < 0 ? nullptr : &drawing.sheets[s];
}

int RunInspect(Application* application, const Arguments& args)
{
    const auto subject = cadsession::InspectedSubjectOf<DocumentData>(kTool, args, SubjectFinder(application), WriteDocument);
    if (!subject)
        return subject.code;
    Print({QStringLiteral("document"), KindWord(subject->data.kind), subject->name, subject->fullName, subject->Source(),
           subject->saved ? QStringLiteral("saved") : QStringLiteral("unsaved")});
    const QString wanted = args.options.value(QStringLiteral("--sheet"));
    PrintContent(subject->data, subject->fullName, wanted, args.options.value(QStringLiteral("--view")),
                 application ? application->SessionOf().get() : nullptr);
    return kDone;
}

int RunSvg(Application* application, const Arguments& args)
{
    const auto subject = cadsession::DrawingSubjectOf<DocumentData>(kTool, args, SubjectFinder(application));
    if (!subject)
        return subject.code;
    QString error;
    const SheetData* sheet = SubjectSheet(*subject, args, error);
    if (!sheet)
        return kTool.Refuse(error);
    SvgOptions options;
    options.documentName = subject->name;
    options.names = args.flags.contains(QStringLiteral("--names"));
    Session* session = application ? application->SessionOf().get() : nullptr;
    const QString folder = QFileInfo(subject->fullName).path();
    options.linkedName = [session, folder](const QString& link) { return LinkedOpenName(session, folder, link); };
    const QByteArray svg = SheetSvg(*sheet, options);
    return cadsession::WriteDrawing(QStringLiteral("catia"), svg, args, subject->fromSession);
}

int RunMacro(Application& application, const Arguments& args)
{
    if (args.positional.size() != 1)
        return kTool.Usage();
    QFile file(args.positional[0]);
    if (QString reason; !fs::OpenForReading(file, &reason))
        return kTool.Refuse(reason);
    const auto command = StartMacroCommand(file.readAll());
    if (!command)
        return kTool.Refuse(QStringLiteral("not a start macro"));
    auto started = application.ExecuteBackgroundProcessus(*command);
    if (!started)
        return kTool.Refuse(started.Description());
    Out() << "started\t" << started.Value() << Qt::endl;
    if (!args.flags.contains(QStringLiteral("--wait")))
        return kDone;
    int status = 0;
    if (::waitpid(static_cast<pid_t>(started.Value()), &status, 0) < 0)
        return kTool.Refuse(QStringLiteral("cannot wait for the program"));
    const int code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    Out() << "exit\t" << code << Qt::endl;
    return code;
}

int Main(QCoreApplication& app)
{
    auto table = cadsession::SessionTable<Session>(kTool, kProgId);
    table.options.insert({
        {QStringLiteral("session"), {{}, {QStringLiteral("--hidden")}}},
        {QStringLiteral("open"), {{}, {QStringLiteral("--with-links")}}},
        {QStringLiteral("new"), {{}, {}}},
        {QStringLiteral("activate"), {{QStringLiteral("--sheet"), QStringLiteral("--view")}, {}}},
        {QStringLiteral("save"), {{QStringLiteral("--as")}, {}}},
        {QStringLiteral("close"), {{}, {QStringLiteral("--discard")}}},
        {QStringLiteral("inspect"), {{QStringLiteral("--sheet"), QStringLiteral("--view")}, {QStringLiteral("--json")}}},
        {QStringLiteral("svg"), {{QStringLiteral("--sheet"), QStringLiteral("-o")}, {QStringLiteral("--names")}}},
        {QStringLiteral("run-macro"), {{}, {QStringLiteral("--wait")}}},
    });
    table.session = [&app](const Arguments& args) { return RunSession(args, app); };
    cadsession::ApplicationCommands<Application> commands(PrintStatus, PrintStatusJson);
    commands.run = {{QStringLiteral("stop"), RunStop},       {QStringLiteral("open"), RunOpen},
                    {QStringLiteral("new"), RunNew},         {QStringLiteral("activate"), RunActivate},
                    {QStringLiteral("save"), RunSave},       {QStringLiteral("close"), RunClose},
                    {QStringLiteral("run-macro"), RunMacro}};
    commands.withoutSession = {{QStringLiteral("inspect"), RunInspect}, {QStringLiteral("svg"), RunSvg}};
    return cadsession::RunOnApplication(table, commands, app.arguments().mid(1));
}

} // namespace
} // namespace catia

int main(int argc, char* argv[]) { return cadsession::Main(argc, argv, catia::Main); }
