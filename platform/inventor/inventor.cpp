// The Inventor stand-in's command: runs a session, and opens, saves, shows
// and switches the documents and settings of the running one; inspects and
// draws documents of the session or files. Exit codes:
// 0 done, 1 refused or failed, 2 usage, 3 no running session.
#include "platform/cadsession/Command.h"
#include "platform/inventor/CommandOutput.h"
#include "platform/inventor/DocumentAccess.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorApplication.h"
#include "platform/inventor/SheetSvg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace inventor {
namespace {

using cadsession::Err;
using cadsession::kDone;
using cadsession::Number;
using cadsession::Out;
using cadsession::Print;
using Arguments = cadsession::CommandArgs;
using cadsession::Lookup;

const char* const kUsageText =
    "usage: inventor session [--hidden] [--version N] [--projects DIR] [--no-addin]\n"
    "       inventor stop [--discard]\n"
    "       inventor status [--json]\n"
    "       inventor open FILE [--invisible]\n"
    "       inventor new drawing|assembly|part [--template FILE]\n"
    "       inventor activate DOC [--sheet NAME|N]\n"
    "       inventor select DOC KIND:ID... | --clear\n"
    "       inventor save [DOC] [--as FILE]\n"
    "       inventor close DOC [--discard]\n"
    "       inventor show | hide\n"
    "       inventor version [N]\n"
    "       inventor projects [DIR]\n"
    "       inventor addins\n"
    "       inventor addin NAME on|off\n"
    "       inventor inspect DOC|FILE [--sheet NAME|N] [--bom] [--browser] [--json]\n"
    "       inventor refs FILE\n"
    "       inventor svg DOC|FILE [--sheet NAME|N] [--title-block NAME] [--prompts results|codes] [--names] [-o OUT]\n";

const cadsession::Tool kTool{QStringLiteral("inventor"), QString::fromLatin1(kUsageText)};

int Refuse(const QString& reason) { return kTool.Refuse(reason); }
int Usage() { return kTool.Usage(); }

std::optional<int> Version(const QString& text)
{
    bool ok = false;
    const int version = text.toInt(&ok);
    return ok && version >= kOldestVersion && version <= kNewestVersion ? std::optional<int>(version) : std::nullopt;
}

int RunSession(const Arguments& args, QCoreApplication& app)
{
    const bool visible = !args.flags.contains(QStringLiteral("--hidden"));
    const bool addin = !args.flags.contains(QStringLiteral("--no-addin"));
    const QString projects = args.options.value(QStringLiteral("--projects"));
    int version = kNewestVersion;
    if (args.options.contains(QStringLiteral("--version"))) {
        const auto given = Version(args.options.value(QStringLiteral("--version")));
        if (!given)
            return Refuse(QStringLiteral("the version is 10 to 14"));
        version = *given;
    }
    auto host =
        cadsession::SessionHost<Session>(QStringLiteral("inventor"), QStringLiteral("libinventor_standin.so"), kProgId);
    host.start = [=] {
        return Session::Start(visible, [=](SessionState& state) {
            state.extra.version = version;
            state.extra.projectsFolder = projects;
            if (addin)
                state.extra.addins.append({QStringLiteral("Kesp"), true});
        });
    };
    host.attach = []() -> com::ObjectPtr { return Application::Attach(); };
    return cadsession::RunHost(host, app);
}

// The loaded document that DOC names (full file name, else DisplayName).
const OpenDocument* FindLoaded(Application& application, const QString& name)
{
    (void)application.Documents(); // picks up the others' changes
    const SessionState& state = application.SessionOf()->State();
    if (const OpenDocument* document = LoadedDocument(state, CleanPath(name)))
        return document;
    for (const OpenDocument& document : state.documents) {
        if (document.name == name)
            return &document;
    }
    return nullptr;
}

// The loaded document that the one argument names.
Lookup<const OpenDocument*> LoadedArgument(Application& application, const Arguments& args)
{
    if (args.positional.size() != 1)
        return Lookup<const OpenDocument*>::Ended(Usage());
    if (const OpenDocument* found = FindLoaded(application, args.positional[0]))
        return {found};
    return Lookup<const OpenDocument*>::Ended(Refuse(QStringLiteral("no open document '%1'").arg(args.positional[0])));
}

int RunStop(Application& application, const Arguments& args)
{
    (void)application.Documents();
    const SessionState& state = application.SessionOf()->State();
    return cadsession::RunStop(QStringLiteral("inventor"), QStringLiteral("unsaved changes"), state.documents,
                               state.hostPid, args, [] { return Session::End(); });
}

int RunOpen(Application& application, const Arguments& args)
{
    if (args.positional.size() != 1)
        return Usage();
    auto documents = application.Documents();
    if (!documents)
        return Refuse(documents.Description());
    const qsizetype before = application.SessionOf()->State().documents.size();
    auto opened = documents.Value().Open(args.positional[0], !args.flags.contains(QStringLiteral("--invisible")));
    if (!opened)
        return Refuse(opened.Description());
    const SessionState& state = application.SessionOf()->State();
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        if (state.documents[n].id == opened.Value().DocumentId() || n >= before)
            PrintDocument(state, n);
    }
    return kDone;
}

int RunNew(Application& application, const Arguments& args)
{
    static const QHash<QString, int> kTypes{{QStringLiteral("drawing"), kDrawingDocumentObject},
                                            {QStringLiteral("assembly"), kAssemblyDocumentObject},
                                            {QStringLiteral("part"), kPartDocumentObject}};
    if (args.positional.size() != 1 || !kTypes.contains(args.positional[0]))
        return Usage();
    auto documents = application.Documents();
    if (!documents)
        return Refuse(documents.Description());
    auto added =
        documents.Value().Add(kTypes.value(args.positional[0]), args.options.value(QStringLiteral("--template")));
    if (!added)
        return Refuse(added.Description());
    const SessionState& state = application.SessionOf()->State();
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        if (state.documents[n].id == added.Value().DocumentId())
            PrintDocument(state, n);
    }
    return kDone;
}

int RunActivate(Application& application, const Arguments& args)
{
    const auto loaded = LoadedArgument(application, args);
    if (!loaded)
        return loaded.code;
    const OpenDocument* found = *loaded;
    const Document document(application.SessionOf(), found->id);
    if (const Status activated = document.Activate(); !activated)
        return Refuse(activated.Description());
    if (!args.options.contains(QStringLiteral("--sheet")))
        return kDone;
    auto open = application.SessionOf()->Document(found->id);
    if (!open)
        return Refuse(open.Description());
    if (open.Value()->kind != Kind::Drawing)
        return Refuse(QStringLiteral("'%1' is not a drawing").arg(args.positional[0]));
    const QString wanted = args.options.value(QStringLiteral("--sheet"));
    const QList<SheetData>& sheets = open.Value()->data.drawing.sheets;
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        if (SheetName(sheets[s], s + 1) == wanted || QString::number(s + 1) == wanted) {
            const QString id = found->id;
            const qint64 sheet = sheets[s].id;
            application.SessionOf()->SessionChange([id, sheet](SessionState& state) { ActivateSheet(state, id, sheet); });
            return kDone;
        }
    }
    return Refuse(QStringLiteral("no sheet '%1'").arg(wanted));
}

// Replaces the select set of a loaded document; KIND is note, view, label,
// sketch, balloon, dimension, table, symbol or titleblock (by the sheet's id).
int RunSelect(Application& application, const Arguments& args)
{
    const bool clear = args.flags.contains(QStringLiteral("--clear"));
    if (args.positional.isEmpty() || (clear != (args.positional.size() == 1)))
        return Usage();
    const OpenDocument* found = FindLoaded(application, args.positional[0]);
    if (!found)
        return Refuse(QStringLiteral("no open document '%1'").arg(args.positional[0]));
    const QString id = found->id;
    for (const QString& name : args.positional.mid(1)) {
        if (!DrawingObject::Find(application.SessionOf(), id, name))
            return Refuse(QStringLiteral("no object '%1' in '%2'").arg(name, args.positional[0]));
    }
    const SelectSet set = Document(application.SessionOf(), id).SelectSet();
    if (const Status cleared = set.Clear(); !cleared)
        return Refuse(cleared.Description());
    for (const QString& name : args.positional.mid(1)) {
        if (const Status selected = set.Select(name); !selected)
            return Refuse(selected.Description());
    }
    return kDone;
}

int RunSave(Application& application, const Arguments& args)
{
    if (args.positional.size() > 1)
        return Usage();
    std::optional<Document> document;
    if (args.positional.isEmpty()) {
        if (auto active = application.ActiveDocument(); active && active.Value())
            document = *active.Value();
    } else if (const OpenDocument* found = FindLoaded(application, args.positional[0])) {
        document = Document(application.SessionOf(), found->id);
    }
    if (!document)
        return Refuse(QStringLiteral("no such open document"));
    return kTool.Done(args.options.contains(QStringLiteral("--as"))
                          ? document->SaveAs(args.options.value(QStringLiteral("--as")), false)
                          : document->Save());
}

int RunClose(Application& application, const Arguments& args)
{
    const auto loaded = LoadedArgument(application, args);
    if (!loaded)
        return loaded.code;
    const OpenDocument* found = *loaded;
    if (found->unsaved && !args.flags.contains(QStringLiteral("--discard")))
        return Refuse(QStringLiteral("unsaved changes: ") + found->name);
    return kTool.Done(Document(application.SessionOf(), found->id).Close(true));
}

int RunVersion(Application& application, const Arguments& args)
{
    if (args.positional.size() > 1)
        return Usage();
    if (args.positional.size() == 1) {
        const auto version = Version(args.positional[0]);
        if (!version)
            return Refuse(QStringLiteral("the version is 10 to 14"));
        if (const Status set = application.SoftwareVersionMajor(*version); !set)
            return Refuse(set.Description());
    }
    Print({QStringLiteral("version"), QString::number(application.SoftwareVersionMajor().ValueOr(0))});
    return kDone;
}

int RunProjects(Application& application, const Arguments& args)
{
    if (args.positional.size() > 1)
        return Usage();
    if (args.positional.size() == 1) {
        if (const Status set = application.ProjectsFolder(args.positional[0]); !set)
            return Refuse(set.Description());
    }
    Print({QStringLiteral("projects"), application.ProjectsFolder().ValueOr(QString())});
    return kDone;
}

int RunAddins(Application& application, const Arguments& args)
{
    if (!args.positional.isEmpty())
        return Usage();
    auto addins = application.ApplicationAddIns();
    if (!addins)
        return Refuse(addins.Description());
    const int count = addins.Value().Count().ValueOr(0);
    for (int i = 1; i <= count; ++i) {
        const auto addin = addins.Value().Item(i);
        if (addin)
            Print({QStringLiteral("addin"), QString::number(i), addin.Value().DisplayName().ValueOr(QString()),
                   addin.Value().Activated().ValueOr(false) ? QStringLiteral("on") : QStringLiteral("off")});
    }
    return kDone;
}

int RunAddin(Application& application, const Arguments& args)
{
    if (args.positional.size() != 2 || (args.positional[1] != QLatin1String("on") && args.positional[1] != QLatin1String("off")))
        return Usage();
    auto addins = application.ApplicationAddIns();
    if (!addins)
        return Refuse(addins.Description());
    const int count = addins.Value().Count().ValueOr(0);
    for (int i = 1; i <= count; ++i) {
        const auto addin = addins.Value().Item(i);
        if (addin && addin.Value().DisplayName().ValueOr(QString()).compare(args.positional[0], Qt::CaseInsensitive) == 0) {
            const Status switched =
                args.positional[1] == QLatin1String("on") ? addin.Value().Activate() : addin.Value().Deactivate();
            return switched ? kDone : Refuse(switched.Description());
        }
    }
    return Refuse(QStringLiteral("no add-in '%1'").arg(args.positional[0]));
}

// DOC as loaded in the session, else FILE from disk.
struct Subject {
    DocumentData data;
    QString name;
    QString fullName;
    bool fromSession = false;
    bool saved = true;
    QStringList selectSet; // "kind:id ok|deleted"
};

// The one argument of `inspect` and `svg`.
Lookup<Subject> FindSubject(Application* application, const Arguments& args)
{
    if (args.positional.size() != 1)
        return Lookup<Subject>::Ended(Usage());
    const QString& name = args.positional[0];
    if (application) {
        if (const OpenDocument* found = FindLoaded(*application, name)) {
            if (auto open = application->SessionOf()->Document(found->id)) {
                QStringList selected;
                for (const QString& object : open.Value()->state.selectSet)
                    selected << object + (DrawingObject::Find(application->SessionOf(), found->id, object) ? " ok" : " deleted");
                return {Subject{open.Value()->data, open.Value()->name, open.Value()->fullName, true,
                                !open.Value()->unsaved, selected}};
            }
        }
    }
    auto data = ReadDocumentFile(name);
    if (!data)
        return Lookup<Subject>::Ended(Refuse(data.Description()));
    return {Subject{data.Value(), QFileInfo(name).fileName(), QDir::toNativeSeparators(CleanPath(name)), false, true, {}}};
}

// --sheet NAME|N of a drawing, the active one without; -1 when none matches.
qsizetype SubjectSheet(const DrawingData& drawing, const QString& wanted)
{
    for (qsizetype s = 0; s < drawing.sheets.size(); ++s) {
        const SheetData& sheet = drawing.sheets[s];
        if (wanted.isEmpty() ? sheet.id == drawing.activeSheet
                             : (SheetName(sheet, s + 1) == wanted || QString::number(s + 1) == wanted))
            return s;
    }
    return -1;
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
    const DocumentData& data = subject->data;
    Print({QStringLiteral("document"), KindWord(data.kind), subject->name,
           subject->fullName.isEmpty() ? QStringLiteral("-") : subject->fullName,
           subject->fromSession ? QStringLiteral("session") : QStringLiteral("file"),
           subject->saved ? QStringLiteral("saved") : QStringLiteral("unsaved"), QString::number(data.saves)});
    for (qsizetype i = 0; i < subject->selectSet.size(); ++i)
        Print(QStringList{QStringLiteral("select"), QString::number(i + 1)} + subject->selectSet[i].split(QLatin1Char(' ')));
    const ContentOf content = FileContent(application ? application->SessionOf() : nullptr);
    PrintContent(data, subject->fullName, args.options.value(QStringLiteral("--sheet")), content);
    PrintModel(data, subject->fullName, content,
               args.flags.contains(QStringLiteral("--bom")), args.flags.contains(QStringLiteral("--browser")));
    return kDone;
}

// The files a document references, as the access component sees them.
int RunRefs(const Arguments& args)
{
    if (args.positional.size() != 1)
        return Usage();
    DocumentAccess access;
    const auto document = access.Open(args.positional[0]);
    if (!document) {
        // The reader names why: missing, not a regular file, damaged.
        const auto read = ReadDocumentFile(args.positional[0]);
        return Refuse(read ? QStringLiteral("cannot read '%1'").arg(args.positional[0]) : read.Description());
    }
    const QList<AccessReference> references = document->ReferencedFileDescriptors();
    for (qsizetype i = 0; i < references.size(); ++i) {
        const AccessReference& reference = references[i];
        Print({QStringLiteral("reference"), QString::number(i + 1), reference.FullFileName(),
               reference.Status() == kFileResolved ? QStringLiteral("ok") : QStringLiteral("missing"),
               reference.Suppressed() ? QStringLiteral("suppressed") : QStringLiteral("-")});
    }
    return kDone;
}

int RunSvg(Application* application, const Arguments& args)
{
    const QString prompts = args.options.value(QStringLiteral("--prompts"), QStringLiteral("results"));
    if (args.positional.size() != 1 || (prompts != QLatin1String("results") && prompts != QLatin1String("codes")))
        return Usage();
    const auto subject = FindSubject(application, args);
    if (!subject)
        return subject.code;
    if (subject->data.kind != Kind::Drawing)
        return Refuse(QStringLiteral("'%1' is not a drawing").arg(args.positional[0]));
    const DrawingData& drawing = subject->data.drawing;
    SheetSvgOptions options;
    options.documentName = subject->name;
    options.folder = QFileInfo(subject->fullName).path();
    options.content = FileContent(application ? application->SessionOf() : nullptr);
    options.names = args.flags.contains(QStringLiteral("--names"));
    options.promptCodes = prompts == QLatin1String("codes");
    QByteArray svg;
    if (args.options.contains(QStringLiteral("--title-block"))) {
        const QString name = args.options.value(QStringLiteral("--title-block"));
        const TitleBlockDefinitionData* definition = drawing.FindDefinition(name);
        if (!definition)
            return Refuse(QStringLiteral("no title block definition '%1'").arg(name));
        svg = DefinitionSvg(drawing, *definition, options);
    } else {
        const qsizetype s = SubjectSheet(drawing, args.options.value(QStringLiteral("--sheet")));
        if (s < 0)
            return Refuse(QStringLiteral("no sheet '%1'").arg(args.options.value(QStringLiteral("--sheet"))));
        svg = SheetSvg(drawing, drawing.sheets[s], options);
    }
    return cadsession::WriteDrawing(QStringLiteral("inventor"), svg, args, subject->fromSession);
}

int Main(QCoreApplication& app)
{
    auto table = cadsession::SessionTable<Session>(kTool, kProgId);
    table.options.insert({
        {QStringLiteral("session"),
         {{QStringLiteral("--version"), QStringLiteral("--projects")}, {QStringLiteral("--hidden"), QStringLiteral("--no-addin")}}},
        {QStringLiteral("open"), {{}, {QStringLiteral("--invisible")}}},
        {QStringLiteral("new"), {{QStringLiteral("--template")}, {}}},
        {QStringLiteral("activate"), {{QStringLiteral("--sheet")}, {}}},
        {QStringLiteral("select"), {{}, {QStringLiteral("--clear")}}},
        {QStringLiteral("save"), {{QStringLiteral("--as")}, {}}},
        {QStringLiteral("close"), {{}, {QStringLiteral("--discard")}}},
        {QStringLiteral("version"), {{}, {}}},
        {QStringLiteral("projects"), {{}, {}}},
        {QStringLiteral("addins"), {{}, {}}},
        {QStringLiteral("addin"), {{}, {}}},
        {QStringLiteral("inspect"),
         {{QStringLiteral("--sheet")}, {QStringLiteral("--json"), QStringLiteral("--bom"), QStringLiteral("--browser")}}},
        {QStringLiteral("refs"), {{}, {}}},
        {QStringLiteral("svg"),
         {{QStringLiteral("--sheet"), QStringLiteral("--title-block"), QStringLiteral("--prompts"), QStringLiteral("-o")},
          {QStringLiteral("--names")}}},
    });
    table.session = [&app](const Arguments& args) { return RunSession(args, app); };
    table.withoutConnect = {QStringLiteral("refs")};
    cadsession::ApplicationCommands<Application> commands;
    commands.run = {{QStringLiteral("stop"), RunStop},         {QStringLiteral("open"), RunOpen},
                    {QStringLiteral("new"), RunNew},           {QStringLiteral("activate"), RunActivate},
                    {QStringLiteral("select"), RunSelect},     {QStringLiteral("save"), RunSave},
                    {QStringLiteral("close"), RunClose},       {QStringLiteral("version"), RunVersion},
                    {QStringLiteral("projects"), RunProjects}, {QStringLiteral("addins"), RunAddins},
                    {QStringLiteral("addin"), RunAddin}};
    commands.withoutSession = {{QStringLiteral("inspect"), RunInspect},
                               {QStringLiteral("svg"), RunSvg},
                               {QStringLiteral("refs"), [](Application*, const Arguments& args) { return RunRefs(args); }}};
    commands.status = PrintStatus;
    commands.statusJson = PrintStatusJson;
    return cadsession::RunOnApplication(table, commands, app.arguments().mid(1));
}

} // namespace
} // namespace inventor

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return inventor::Main(app);
}
