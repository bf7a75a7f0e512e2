// The Inventor stand-in's command: runs a session, and opens, saves, shows
// and switches the documents and settings of the running one; inspects and
// draws documents of the session or files. Exit codes:
// 0 done, 1 refused or failed, 2 usage, 3 no running session.
#include "platform/cadsession/Subject.h"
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

// The command: its name, the options of its `session`, then its own
// subcommands beside `stop` and `status`, as the usage lists them.
const cadsession::Tool kTool{QStringLiteral("inventor"), QStringLiteral("[--hidden] [--version N] [--projects DIR] [--no-addin]"),
                             {
                                 QStringLiteral("open FILE [--invisible]"),
                                 QStringLiteral("new drawing|assembly|part [--template FILE]"),
                                 QStringLiteral("activate DOC [--sheet NAME|N]"),
                                 QStringLiteral("select DOC KIND:ID... | --clear"),
                                 QStringLiteral("save [DOC] [--as FILE]"),
                                 QStringLiteral("close DOC [--discard]"),
                                 QStringLiteral("show | hide"),
                                 QStringLiteral("version [N]"),
                                 QStringLiteral("projects [DIR]"),
                                 QStringLiteral("addins"),
                                 QStringLiteral("addin NAME on|off"),
                                 QStringLiteral("inspect DOC|FILE [--sheet NAME|N] [--bom] [--browser] [--json]"),
                                 QStringLiteral("refs FILE"),
                                 QStringLiteral("svg DOC|FILE [--sheet NAME|N] [--title-block NAME] [--prompts results|codes] [--names] [-o OUT]"),
                             }};

// Reads a version only if the whole text is a number within the supported range: "12" gives 12,
// while "12x" and an empty text fail in toInt and give nothing. Both `session --version` and
// `version N` go through here, so they accept the same values.
std::optional<int> Version(const QString& text)
{
    bool ok = false;
    const int version = text.toInt(&ok);
    return ok && version >= kOldestVersion && version <= kNewestVersion ? std::optional<int>(version) : std::nullopt;
}

// Reads and checks the options first, then gives the host two functions, one to start the session
// and one to attach to it. A wrong version is thus refused before a session exists.
int RunSession(const Arguments& args, QCoreApplication& app)
{
    const bool visible = !args.flags.contains(QStringLiteral("--hidden"));
    const bool addin = !args.flags.contains(QStringLiteral("--no-addin"));
    const QString projects = args.options.value(QStringLiteral("--projects"));
    // Without --version the session runs as the newest one.
    int version = kNewestVersion;
    if (args.options.contains(QStringLiteral("--version"))) {
        const auto given = Version(args.options.value(QStringLiteral("--version")));
        if (!given)
            return kTool.Refuse(QStringLiteral("the version is 10 to 14"));
        version = *given;
    }
    auto host =
        cadsession::SessionHost<Session>(QStringLiteral("inventor"), QStringLiteral("libinventor_standin.so"), kProgId);
    // Only stored here; RunHost gets it with the host. The settings are captured by value, and the
    // inner function writes them into the state that Session::Start hands it, so the session does
    // not have to be changed afterwards.
    host.start = [=] {
        return Session::Start(visible, [=](SessionState& state) {
            state.extra.version = version;
            state.extra.projectsFolder = projects;
            if (addin)
                state.extra.addins.append({QStringLiteral("Kesp"), true});
        });
    };
    // The return type is spelled out because Attach returns a type of its own and the host expects
    // a plain object pointer.
    host.attach = []() -> com::ObjectPtr { return Application::Attach(); };
    return cadsession::RunHost(host, app);
}

// The loaded document that DOC names (full file name, else DisplayName).
const OpenDocument* FindLoaded(Application& application, const QString& name)
{
    (void)application.Documents(); // picks up the others' changes
    // The pointer returned from here leads into this state's list of documents. It holds only as
    // long as that list is not changed, so a caller that goes on to change the session should copy
    // the id first.
    const SessionState& state = application.SessionOf()->State();
    // The path is tried before the names, so a document whose full file name matches wins over
    // another that merely displays the same text.
    if (const OpenDocument* document = LoadedDocument(state, CleanPath(name)))
        return document;
    for (const OpenDocument& document : state.documents) {
        // The comparison is exact, including case, and the first in list order wins when two
        // loaded documents display the same name.
        if (document.name == name)
            return &document;
    }
    return nullptr;
}

// The loaded document that the one argument names.
Lookup<const OpenDocument*> LoadedArgument(Application& application, const Arguments& args)
{
    // The result holds either the document or the exit code the caller has to return. The refusal
    // text gets the given name in place of %1.
    return cadsession::OneArgument<const OpenDocument*>(
        kTool, args, [&application](const QString& name) { return FindLoaded(application, name); },
        QStringLiteral("no open document '%1'"));
}

// Asks for the documents first, so that changes made by others are picked up before the session is
// examined for unsaved ones.
int RunStop(Application& application, const Arguments& args)
{
    (void)application.Documents();
    return cadsession::RunStop(kTool, QStringLiteral("unsaved changes"), *application.SessionOf(), args);
}

// Opens one file and lists what that loaded: the document itself and those that came in with it.
int RunOpen(Application& application, const Arguments& args)
{
    if (args.positional.size() != 1)
        return kTool.Usage();
    qsizetype before = 0;
    const auto opened = cadsession::OnDocuments(kTool, application, [&](const Documents& documents) {
        // Counted inside the callback, right before the opening, so documents loaded by others up
        // to then are not taken for new ones.
        before = application.SessionOf()->State().documents.size();
        return documents.Open(args.positional[0], !args.flags.contains(QStringLiteral("--invisible")));
    });
    if (!opened)
        return opened.code;
    const SessionState& state = application.SessionOf()->State();
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        // With three documents loaded, an assembly that brings two parts gives before = 3 and
        // prints positions 3, 4 and 5. Opening a file already loaded adds nothing, and its id
        // alone makes it print.
        if (state.documents[n].id == opened->DocumentId() || n >= before)
            PrintDocument(state, n);
    }
    return kDone;
}

int RunNew(Application& application, const Arguments& args)
{
    static const QHash<QString, int> kTypes{{QStringLiteral("drawing"), kDrawingDocumentObject},
                                            {QStringLiteral("assembly"), kAssemblyDocumentObject},
                                            {QStringLiteral("part"), kPartDocumentObject}};
    // The word is checked against the table here, so the lookup below cannot fall back to the
    // default 0 for an unknown type.
    if (args.positional.size() != 1 || !kTypes.contains(args.positional[0]))
        return kTool.Usage();
    const auto added = cadsession::OnDocuments(kTool, application, [&args](const Documents& documents) {
        return documents.Add(kTypes.value(args.positional[0]), args.options.value(QStringLiteral("--template")));
    });
    if (!added)
        return added.code;
    const SessionState& state = application.SessionOf()->State();
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        // Looks the new document up by id, since PrintDocument wants its position in the list and
        // Add does not return one.
        if (state.documents[n].id == added->DocumentId())
            PrintDocument(state, n);
    }
    return kDone;
}

// Works in two steps, first the document, then its sheet if --sheet is given. A sheet that is not
// found is refused after the document has already become the active one.
int RunActivate(Application& application, const Arguments& args)
{
    const auto loaded = LoadedArgument(application, args);
    if (!loaded)
        return loaded.code;
    const OpenDocument* found = *loaded;
    const Document document(application.SessionOf(), found->id);
    if (const Status activated = document.Activate(); !activated)
        return kTool.Refuse(activated.Description());
    if (!args.options.contains(QStringLiteral("--sheet")))
        return kDone;
    // Fetches the document with its contents, which can fail. The kind is checked before the
    // sheets are used, because only a drawing has them.
    auto open = application.SessionOf()->Document(found->id);
    if (!open)
        return kTool.Refuse(open.Description());
    if (open.Value()->kind != Kind::Drawing)
        return kTool.Refuse(QStringLiteral("'%1' is not a drawing").arg(args.positional[0]));
    const QString wanted = args.options.value(QStringLiteral("--sheet"));
    const QList<SheetData>& sheets = open.Value()->data.drawing.sheets;
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        // A sheet matches by name or by its number from 1, and the first match in sheet order
        // wins. If the first sheet is named "2", then "--sheet 2" picks it and not the second
        // sheet.
        if (SheetName(sheets[s], s + 1) == wanted || QString::number(s + 1) == wanted) {
            // Copies both ids out before the change, because found and sheets refer to data of the
            // session that is about to be altered.
            const QString id = found->id;
            const qint64 sheet = sheets[s].id;
            application.SessionOf()->SessionChange([id, sheet](SessionState& state) { ActivateSheet(state, id, sheet); });
            return kDone;
        }
    }
    return kTool.Refuse(QStringLiteral("no sheet '%1'").arg(wanted));
}

// Replaces the select set of a loaded document; KIND is note, view, label,
// sketch, balloon, dimension, table, symbol or titleblock (by the sheet's id).
int RunSelect(Application& application, const Arguments& args)
{
    const bool clear = args.flags.contains(QStringLiteral("--clear"));
    // Wants either --clear or at least one object, not both. "DOC" alone compares false with true
    // and "DOC note:5 --clear" compares true with false, so both end in the usage; "DOC --clear"
    // and "DOC note:5" pass.
    if (args.positional.isEmpty() || (clear != (args.positional.size() == 1)))
        return kTool.Usage();
    const OpenDocument* found = FindLoaded(application, args.positional[0]);
    if (!found)
        return kTool.Refuse(QStringLiteral("no open document '%1'").arg(args.positional[0]));
    // Copied because Clear and Select below change the session, while found points into its state.
    const QString id = found->id;
    // Looks up the given objects before anything is changed, so a wrong name leaves the previous
    // selection as it was.
    for (const QString& name : args.positional.mid(1)) {
        if (!DrawingObject::Find(application.SessionOf(), id, name))
            return kTool.Refuse(QStringLiteral("no object '%1' in '%2'").arg(name, args.positional[0]));
    }
    // Clearing comes first because Select adds one object at a time. With --clear no names follow
    // DOC, so the loop below does nothing and the set stays empty.
    const SelectSet set = Document(application.SessionOf(), id).SelectSet();
    if (const Status cleared = set.Clear(); !cleared)
        return kTool.Refuse(cleared.Description());
    // Stops at the first refusal; objects selected before it stay selected.
    for (const QString& name : args.positional.mid(1)) {
        if (const Status selected = set.Select(name); !selected)
            return kTool.Refuse(selected.Description());
    }
    return kDone;
}

int RunSave(Application& application, const Arguments& args)
{
    // Takes the document from the argument if there is one, otherwise the active one. Either way
    // an empty result ends in the same refusal.
    const auto document = cadsession::OptionalArgument<Document>(
        kTool, args,
        [&application](const QString& name) {
            const OpenDocument* found = FindLoaded(application, name);
            return found ? std::optional<Document>(Document(application.SessionOf(), found->id)) : std::nullopt;
        },
        [&application] {
            // A failed query and a session without an active document both come out as nothing
            // here, so the user sees one message for the two.
            auto active = application.ActiveDocument();
            return active ? active.Value() : std::nullopt;
        },
        QStringLiteral("no such open document"));
    if (!document)
        return document.code;
    // The presence of --as decides between the two ways of saving, and the status of the chosen
    // one becomes the exit code.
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
    // Close gets the same argument with and without unsaved changes, so this check is what makes
    // --discard necessary.
    if (found->unsaved && !args.flags.contains(QStringLiteral("--discard")))
        return kTool.Refuse(QStringLiteral("unsaved changes: ") + found->name);
    return kTool.Done(Document(application.SessionOf(), found->id).Close(true));
}

// Sets the version if one is given and prints the current one in either case. The overload with an
// argument sets, the one without reads.
int RunVersion(Application& application, const Arguments& args)
{
    if (args.positional.size() > 1)
        return kTool.Usage();
    if (args.positional.size() == 1) {
        const auto version = Version(args.positional[0]);
        if (!version)
            return kTool.Refuse(QStringLiteral("the version is 10 to 14"));
        if (const Status set = application.SoftwareVersionMajor(*version); !set)
            return kTool.Refuse(set.Description());
    }
    // Reads the value back from the application instead of repeating the argument, so the output
    // shows what is in force. A failed read prints 0.
    Print({QStringLiteral("version"), QString::number(application.SoftwareVersionMajor().ValueOr(0))});
    return kDone;
}

int RunProjects(Application& application, const Arguments& args)
{
    if (args.positional.size() > 1)
        return kTool.Usage();
    if (args.positional.size() == 1) {
        // The folder is passed on as typed, without a check here; a refusal by the application is
        // reported with its own description.
        if (const Status set = application.ProjectsFolder(args.positional[0]); !set)
            return kTool.Refuse(set.Description());
    }
    Print({QStringLiteral("projects"), application.ProjectsFolder().ValueOr(QString())});
    return kDone;
}

// The session's add-ins by their position from 1: the list as `each`
// goes through them, or its refusal. `each` ends the walk with a code.
template <class Each>
std::optional<int> EachAddIn(Application& application, Each each)
{
    // An empty result means that the walk reached the end without `each` giving a code. Callers
    // decide what that means: `addins` takes it as done, `addin` as not found.
    auto addins = application.ApplicationAddIns();
    if (!addins)
        return kTool.Refuse(addins.Description());
    // A count that cannot be read is taken as 0, so the walk is empty and not refused.
    const int count = addins.Value().Count().ValueOr(0);
    for (int i = 1; i <= count; ++i) {
        // An add-in that cannot be fetched is passed over but keeps its number: if the second
        // fails, the next one is still shown as 3.
        if (const auto addin = addins.Value().Item(i)) {
            if (const std::optional<int> code = each(i, addin.Value()))
                return code;
        }
    }
    return std::nullopt;
}

int RunAddins(Application& application, const Arguments& args)
{
    if (!args.positional.isEmpty())
        return kTool.Usage();
    return EachAddIn(application, [](int i, const AddIn& addin) {
               Print({QStringLiteral("addin"), QString::number(i), addin.DisplayName().ValueOr(QString()),
                      addin.Activated().ValueOr(false) ? QStringLiteral("on") : QStringLiteral("off")});
               // Returns no code, so that the walk goes on to the next add-in. Only a refused list
               // gives EachAddIn a code here.
               return std::optional<int>();
           })
        .value_or(kDone);
}

int RunAddin(Application& application, const Arguments& args)
{
    // The state word is checked before the walk, so the comparison with "on" further down can
    // treat the other case as "off".
    if (args.positional.size() != 2 || (args.positional[1] != QLatin1String("on") && args.positional[1] != QLatin1String("off")))
        return kTool.Usage();
    const auto code = EachAddIn(application, [&args](int, const AddIn& addin) -> std::optional<int> {
        // Case is ignored, so "kesp" finds "Kesp". The first match ends the walk, whether
        // switching it succeeds or is refused.
        if (addin.DisplayName().ValueOr(QString()).compare(args.positional[0], Qt::CaseInsensitive) != 0)
            return std::nullopt;
        return kTool.Done(args.positional[1] == QLatin1String("on") ? addin.Activate() : addin.Deactivate());
    });
    // Without a code no name matched. A list that could not be read arrives here as a code too and
    // is not reported as a missing add-in.
    return code ? *code : kTool.Refuse(QStringLiteral("no add-in '%1'").arg(args.positional[0]));
}

using Subject = cadsession::Subject<DocumentData>;

// DOC as loaded in the session, else FILE from disk.
Result<Subject> FindSubject(Application* application, const QString& name)
{
    // The application is null when no session is connected, and then the name can only be a file.
    // If a loaded document is found but cannot be fetched, the search also falls through to the
    // disk.
    if (application) {
        if (const OpenDocument* found = FindLoaded(*application, name)) {
            if (auto open = application->SessionOf()->Document(found->id)) {
                QStringList selected;
                // The select set can still name objects that are no longer in the drawing. Each
                // name gets its state after a space, for example "note:5 ok", and RunInspect
                // splits the text there into two columns.
                for (const QString& object : open.Value()->state.selectSet)
                    selected << object + (DrawingObject::Find(application->SessionOf(), found->id, object) ? " ok" : " deleted");
                // Takes the contents as the session holds them, so changes not yet written to the
                // file are included.
                return Subject{open.Value()->data, open.Value()->name, open.Value()->fullName, true,
                               !open.Value()->unsaved, selected};
            }
        }
    }
    auto data = ReadDocumentFile(name);
    if (!data)
        return data.Error();
    // A file read from disk counts as saved and has no selection. Its path is cleaned and given
    // native separators for the output.
    return Subject{data.Value(), QFileInfo(name).fileName(), QDir::toNativeSeparators(CleanPath(name)), false, true, {}};
}

// The subject of the one argument of `inspect` and `svg`.
auto SubjectFinder(Application* application)
{
    // Captures only the pointer, so the application must outlive the finder. Both callers use it
    // within their own call.
    return [application](const QString& name) { return FindSubject(application, name); };
}

// --sheet NAME|N of a drawing, the active one without; -1 when none matches.
qsizetype SubjectSheet(const DrawingData& drawing, const QString& wanted)
{
    // The result is a position from 0 that indexes drawing.sheets directly, although the user
    // counts sheets from 1.
    return cadsession::WantedSheet(drawing.sheets, wanted, drawing.activeSheet,
                                   [](const SheetData& sheet, qsizetype number) { return SheetName(sheet, number); });
}

// Prints the document line first, then the selection, the content and the model. The subject may
// come from the session or from a file; the lines are built the same way for both.
int RunInspect(Application* application, const Arguments& args)
{
    const auto subject = cadsession::InspectedSubjectOf<DocumentData>(kTool, args, SubjectFinder(application), WriteDocument);
    if (!subject)
        return subject.code;
    const DocumentData& data = subject->data;
    // A missing full name is printed as "-", so that the columns after it keep their places.
    Print({QStringLiteral("document"), KindWord(data.kind), subject->name,
           subject->fullName.isEmpty() ? QStringLiteral("-") : subject->fullName, subject->Source(),
           subject->saved ? QStringLiteral("saved") : QStringLiteral("unsaved"), QString::number(data.saves)});
    for (qsizetype i = 0; i < subject->selectSet.size(); ++i)
        Print(QStringList{QStringLiteral("select"), QString::number(i + 1)} + subject->selectSet[i].split(QLatin1Char(' ')));
    // Without an application the content is looked up with no session behind it. The same object
    // serves both print calls below.
    const ContentOf content = FileContent(application ? application->SessionOf() : nullptr);
    PrintContent(data, subject->fullName, args.options.value(QStringLiteral("--sheet")), content);
    PrintModel(data, subject->fullName, content,
               args.flags.contains(QStringLiteral("--bom")), args.flags.contains(QStringLiteral("--browser")));
    return kDone;
}

// The files a document references, as the access component sees them.
int RunRefs(const Arguments& args)
{
    // Goes straight to the file and takes no application, which is why the command is also listed
    // among those that need no connection.
    if (args.positional.size() != 1)
        return kTool.Usage();
    DocumentAccess access;
    const auto document = access.Open(args.positional[0]);
    if (!document) {
        // The reader names why: missing, not a regular file, damaged.
        const auto read = ReadDocumentFile(args.positional[0]);
        // The file is read a second time only to learn the reason. If that read succeeds, there is
        // no reason to quote and a general message is given.
        return kTool.Refuse(read ? QStringLiteral("cannot read '%1'").arg(args.positional[0]) : read.Description());
    }
    const QList<AccessReference> references = document->ReferencedFileDescriptors();
    for (qsizetype i = 0; i < references.size(); ++i) {
        const AccessReference& reference = references[i];
        // A status other than resolved is shown as missing. Suppression has a column of its own,
        // so a reference can be both missing and suppressed.
        Print({QStringLiteral("reference"), QString::number(i + 1), reference.FullFileName(),
               reference.Status() == kFileResolved ? QStringLiteral("ok") : QStringLiteral("missing"),
               reference.Suppressed() ? QStringLiteral("suppressed") : QStringLiteral("-")});
    }
    return kDone;
}

int RunSvg(Application* application, const Arguments& args)
{
    // Without --prompts the title block shows results. A word other than "results" or "codes" ends
    // in the usage before a document is looked up.
    const QString prompts = args.options.value(QStringLiteral("--prompts"), QStringLiteral("results"));
    if (args.positional.size() != 1 || (prompts != QLatin1String("results") && prompts != QLatin1String("codes")))
        return kTool.Usage();
    const auto subject = cadsession::DrawingSubjectOf<DocumentData>(kTool, args, SubjectFinder(application));
    if (!subject)
        return subject.code;
    const DrawingData& drawing = subject->data.drawing;
    SheetSvgOptions options;
    options.documentName = subject->name;
    options.folder = QFileInfo(subject->fullName).path();
    options.content = FileContent(application ? application->SessionOf() : nullptr);
    options.names = args.flags.contains(QStringLiteral("--names"));
    options.promptCodes = prompts == QLatin1String("codes");
    QByteArray svg;
    // --title-block takes precedence: the definition is drawn by itself, and --sheet is not looked
    // at.
    if (args.options.contains(QStringLiteral("--title-block"))) {
        const QString name = args.options.value(QStringLiteral("--title-block"));
        // Points into the subject's data, which lives until the end of the function, so it can be
        // used for the drawing below.
        const TitleBlockDefinitionData* definition = drawing.FindDefinition(name);
        if (!definition)
            return kTool.Refuse(QStringLiteral("no title block definition '%1'").arg(name));
        svg = DefinitionSvg(drawing, *definition, options);
    } else {
        const qsizetype s = SubjectSheet(drawing, args.options.value(QStringLiteral("--sheet")));
        // Has to be checked before indexing, since a sheet that is not found comes back as a
        // negative position.
        if (s < 0)
            return kTool.Refuse(QStringLiteral("no sheet '%1'").arg(args.options.value(QStringLiteral("--sheet"))));
        svg = SheetSvg(drawing, drawing.sheets[s], options);
    }
    return cadsession::WriteDrawing(QStringLiteral("inventor"), svg, args, subject->fromSession);
}

int Main(QCoreApplication& app)
{
    // Starts from the table shared by the session tools and adds this command's own subcommands to
    // it.
    auto table = cadsession::SessionTable<Session>(kTool, kProgId);
    // Each entry holds two lists: options that take a value, then flags that stand alone. For
    // `session`, --version expects a number after it and --hidden does not. A new option must be
    // entered here as well as in the usage text of kTool.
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
    // Wrapped in a lambda because RunSession also needs the Qt application, which the table's
    // function does not pass.
    table.session = [&app](const Arguments& args) { return RunSession(args, app); };
    table.withoutConnect = {QStringLiteral("refs")};
    cadsession::ApplicationCommands<Application> commands(PrintStatus, PrintStatusJson);
    // These handlers take the application by reference and so need a running session.
    commands.run = {{QStringLiteral("stop"), RunStop},         {QStringLiteral("open"), RunOpen},
                    {QStringLiteral("new"), RunNew},           {QStringLiteral("activate"), RunActivate},
                    {QStringLiteral("select"), RunSelect},     {QStringLiteral("save"), RunSave},
                    {QStringLiteral("close"), RunClose},       {QStringLiteral("version"), RunVersion},
                    {QStringLiteral("projects"), RunProjects}, {QStringLiteral("addins"), RunAddins},
                    {QStringLiteral("addin"), RunAddin}};
    // These take a pointer that may be null, so a handler listed here must cope with having no
    // session. RunRefs has no such parameter and is wrapped to fit.
    commands.withoutSession = {{QStringLiteral("inspect"), RunInspect},
                               {QStringLiteral("svg"), RunSvg},
                               {QStringLiteral("refs"), [](Application*, const Arguments& args) { return RunRefs(args); }}};
    // Leaves out the program's own name, so the arguments begin with the subcommand.
    return cadsession::RunOnApplication(table, commands, app.arguments().mid(1));
}

} // namespace
} // namespace inventor

// The shared entry point gets the arguments and calls inventor::Main with the Qt application.
int main(int argc, char* argv[]) { return cadsession::Main(argc, argv, inventor::Main); }
