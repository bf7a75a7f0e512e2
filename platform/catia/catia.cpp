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

const char* const kUsageText =
    "usage: catia session [--hidden]\n"
    "       catia stop [--discard]\n"
    "       catia status [--json]\n"
    "       catia open FILE [--with-links]\n"
    "       catia new drawing\n"
    "       catia activate DOC [--sheet NAME|N] [--view NAME]\n"
    "       catia save [DOC] [--as FILE]\n"
    "       catia close DOC [--discard]\n"
    "       catia show | hide\n"
    "       catia inspect DOC|FILE [--sheet NAME|N] [--view NAME] [--json]\n"
    "       catia svg DOC|FILE [--sheet NAME|N] [--names] [-o OUT]\n"
    "       catia run-macro FILE [--wait]\n";

const cadsession::Tool kTool{QStringLiteral("catia"), QString::fromLatin1(kUsageText)};

int Refuse(const QString& reason) { return kTool.Refuse(reason); }
int Usage() { return kTool.Usage(); }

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
    const QString cleaned = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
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
    if (args.positional.size() != 1)
        return Lookup<Document>::Ended(Usage());
    if (auto document = FindOpen(application, args.positional[0]))
        return {document};
    return Lookup<Document>::Ended(Refuse(QStringLiteral("no open document '%1'").arg(args.positional[0])));
}

int RunStop(Application& application, const Arguments& args)
{
    const SessionState& state = application.SessionOf()->State();
    return cadsession::RunStop(QStringLiteral("catia"), QStringLiteral("unsaved changes"), state.documents,
                               state.hostPid, args, [] { return Session::End(); });
}

int RunOpen(Application& application, const Arguments& args)
{
    if (args.positional.size() != 1)
        return Usage();
    auto documents = application.Documents();
    if (!documents)
        return Refuse(documents.Description());
    auto opened = documents.Value().Open(args.positional[0]);
    if (!opened)
        return Refuse(opened.Description());
    PrintDocument(application, opened.Value());
    if (args.flags.contains(QStringLiteral("--with-links")) && opened.Value().AsDrawing()) {
        for (const QString& link : LinkedFiles(opened.Value())) {
            auto linked = documents.Value().Open(link);
            if (!linked)
                Err() << "catia: " << linked.Description() << '\n';
            else
                PrintDocument(application, linked.Value());
        }
        (void)opened.Value().Activate();
    }
    return kDone;
}

int RunNew(Application& application, const Arguments& args)
{
    if (args.positional != QStringList{QStringLiteral("drawing")})
        return Usage();
    auto documents = application.Documents();
    if (!documents)
        return Refuse(documents.Description());
    auto added = documents.Value().Add(QStringLiteral("Drawing"));
    if (!added)
        return Refuse(added.Description());
    PrintDocument(application, added.Value());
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
        return Refuse(activated.Description());
    if (!args.options.contains(QStringLiteral("--sheet")) && !args.options.contains(QStringLiteral("--view")))
        return kDone;
    const auto drawing = document->AsDrawing();
    if (!drawing)
        return Refuse(QStringLiteral("'%1' is not a drawing").arg(args.positional[0]));
    auto sheet = ChosenSheet(*drawing, args);
    if (!sheet)
        return Refuse(sheet.Description());
    if (const Status activated = sheet.Value().Activate(); !activated)
        return Refuse(activated.Description());
    if (args.options.contains(QStringLiteral("--view"))) {
        auto view = sheet.Value().Views().Item(args.options.value(QStringLiteral("--view")));
        if (!view)
            return Refuse(view.Description());
        if (const Status activated = view.Value().Activate(); !activated)
            return Refuse(activated.Description());
    }
    return kDone;
}

int RunSave(Application& application, const Arguments& args)
{
    if (args.positional.size() > 1)
        return Usage();
    std::optional<Document> document;
    if (args.positional.isEmpty()) {
        if (auto active = application.ActiveDocument())
            document = active.Value();
    } else {
        document = FindOpen(application, args.positional[0]);
    }
    if (!document)
        return Refuse(QStringLiteral("no such open document"));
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
        return Refuse(QStringLiteral("unsaved changes: ") + document->Name().ValueOr(QString()));
    return kTool.Done(document->Close());
}

// DOC as open in the session, else FILE from disk.
struct Subject {
    DocumentData data;
    QString name;
    QString fullName;
    bool fromSession = false;
    bool saved = true;
};

// The one argument of `inspect` and `svg`.
Lookup<Subject> FindSubject(Application* application, const Arguments& args)
{
    if (args.positional.size() != 1)
        return Lookup<Subject>::Ended(Usage());
    const QString& name = args.positional[0];
    if (application) {
        if (const auto document = FindOpen(*application, name)) {
            // An open document is never read from its file instead: a
            // working copy that cannot be read is said.
            auto open = application->SessionOf()->Document(document->Id());
            if (!open)
                return Lookup<Subject>::Ended(Refuse(open.Description()));
            return {Subject{open.Value()->data, open.Value()->name, open.Value()->FullName(), true,
                            !open.Value()->unsaved}};
        }
    }
    auto data = ReadDocumentFile(name);
    if (!data)
        return Lookup<Subject>::Ended(Refuse(data.Description()));
    const QString fullName = QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
    return {Subject{data.Value(), QFileInfo(name).fileName(), fullName, false, true}};
}

const SheetData* SubjectSheet(const Subject& subject, const Arguments& args, QString& error)
{
    const DrawingData& drawing = subject.data.drawing;
    const QString wanted = args.options.value(QStringLiteral("--sheet"));
    for (qsizetype i = 0; i < drawing.sheets.size(); ++i) {
        const SheetData& sheet = drawing.sheets[i];
        if (wanted.isEmpty() ? sheet.id == drawing.activeSheet
                             : (sheet.name == wanted || QString::number(i + 1) == wanted))
            return &sheet;
    }
    error = QStringLiteral("no sheet '%1'").arg(wanted);
    return nullptr;
}

int RunInspect(Application* application, const Arguments& args)
{
    const auto subject = FindSubject(application, args);
    if (!subject)
        return subject.code;
    if (args.flags.contains(QStringLiteral("--json"))) {
        Out() << QString::fromUtf8(WriteDocument(subject->data));
        return kDone;
    }
    Print({QStringLiteral("document"), KindWord(subject->data.kind), subject->name, subject->fullName,
           subject->fromSession ? QStringLiteral("session") : QStringLiteral("file"),
           subject->saved ? QStringLiteral("saved") : QStringLiteral("unsaved")});
    const QString wanted = args.options.value(QStringLiteral("--sheet"));
    PrintContent(subject->data, subject->fullName, wanted, args.options.value(QStringLiteral("--view")),
                 application ? application->SessionOf().get() : nullptr);
    return kDone;
}

int RunSvg(Application* application, const Arguments& args)
{
    const auto subject = FindSubject(application, args);
    if (!subject)
        return subject.code;
    if (subject->data.kind != Kind::Drawing)
        return Refuse(QStringLiteral("'%1' is not a drawing").arg(args.positional[0]));
    QString error;
    const SheetData* sheet = SubjectSheet(*subject, args, error);
    if (!sheet)
        return Refuse(error);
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
        return Usage();
    QFile file(args.positional[0]);
    if (QString reason; !fs::OpenForReading(file, &reason))
        return Refuse(reason);
    const auto command = StartMacroCommand(file.readAll());
    if (!command)
        return Refuse(QStringLiteral("not a start macro"));
    auto started = application.ExecuteBackgroundProcessus(*command);
    if (!started)
        return Refuse(started.Description());
    Out() << "started\t" << started.Value() << Qt::endl;
    if (!args.flags.contains(QStringLiteral("--wait")))
        return kDone;
    int status = 0;
    if (::waitpid(static_cast<pid_t>(started.Value()), &status, 0) < 0)
        return Refuse(QStringLiteral("cannot wait for the program"));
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
    cadsession::ApplicationCommands<Application> commands;
    commands.run = {{QStringLiteral("stop"), RunStop},       {QStringLiteral("open"), RunOpen},
                    {QStringLiteral("new"), RunNew},         {QStringLiteral("activate"), RunActivate},
                    {QStringLiteral("save"), RunSave},       {QStringLiteral("close"), RunClose},
                    {QStringLiteral("run-macro"), RunMacro}};
    commands.withoutSession = {{QStringLiteral("inspect"), RunInspect}, {QStringLiteral("svg"), RunSvg}};
    commands.status = PrintStatus;
    commands.statusJson = PrintStatusJson;
    return cadsession::RunOnApplication(table, commands, app.arguments().mid(1));
}

} // namespace
} // namespace catia

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return catia::Main(app);
}
