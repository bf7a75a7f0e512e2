/*
 * Carries out session requests against the shared SessionState: the public BaseSession methods
 * here first call EnterOnly and return its failure, then read the state or alter it through
 * SessionChange. Retrieve is the deepest path: it resolves a descriptor to a path, and EnterFile
 * reads that file and calls itself for the dependents, with a map of the models in session and a
 * chain of the assemblies being entered. Models and windows are handed out as handles of link and
 * model id, so a later call looks the model up again. The listing methods read folders from disk
 * and leave the state alone.
 */
#include "platform/proe/BaseSession.h"

#include "platform/proe/ModelReader.h"
#include "platform/proe/VersionedName.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>

namespace proe {
namespace {

// The models in session by their file without version (clean, case-free),
// the first of each; kept for one walk of EnterFile, which adds what it
// enters.
using ModelsByFile = QHash<QString, QString>;

// The key leaves case out, so two spellings of a path that differ only in case count as one file.
// Lookups in the map and in the chain must go through it.
QString FileKey(const QString& fullFileName) { return CleanPath(fullFileName).toCaseFolded(); }

ModelsByFile ModelsInSession(const SessionState& state)
{
    ModelsByFile models;
    models.reserve(state.documents.size());
    for (const OpenModel& model : state.documents) {
        const QString key = FileKey(FullFileNameOf(model.fullName));
        // QHash::insert would replace an earlier entry, so the check is what keeps the first model
        // in session order.
        if (!models.contains(key))
            models.insert(key, model.id);
    }
    return models;
}

// Besides being message text, this ending is how EnterFile recognizes the one failure that must
// travel up through all levels. Other failure texts must not end in it.
const QString kContainsItself = QStringLiteral(" contains itself");

// Enters the file (without version, or with one) and what it holds; the
// model's id. `chain` holds the assemblies being entered around it (by
// FileKey): an assembly that holds itself, however deep, is refused and
// nothing of it stays in session.
Result<QString> EnterFile(Session& session, const QString& path, Kind kind, const QString& holder,
                          ModelsByFile& inSession, QSet<QString>& chain)
{
    const VersionedName name = VersionedName::Parse(QFileInfo(path).fileName());
    const QString fullFileName = QDir(QFileInfo(path).path()).filePath(name.base);
    const QString key = FileKey(fullFileName);
    // The chain is asked before the session map because an assembly being entered is already in
    // that map. If A holds B and B holds A, the second A would otherwise be found in session, get
    // B as a holder, and the cycle would pass as a normal use.
    if (chain.contains(key))
        return Failure(QStringLiteral("'%1'").arg(QDir::toNativeSeparators(CleanPath(fullFileName))) + kContainsItself);
    // A file in session is not read again, whatever version was asked for. Without a holder the
    // model becomes the session's own; with one, the holder is added once, even if the assembly
    // uses the part many times.
    if (const auto found = inSession.constFind(key); found != inSession.cend()) {
        const QString id = *found;
        session.DocumentChange(id, [holder](SessionState&, OpenModel& model) {
            if (holder.isEmpty())
                model.state.own = true;
            else if (!model.state.heldBy.contains(holder))
                model.state.heldBy.append(holder);
        });
        return id;
    }
    // A name with a version must exist exactly as given, with no fallback to another version; a
    // name without one takes the highest found. Either way an empty result means there is no file.
    const QString file = name.version ? (QFileInfo(path).isFile() ? path : QString()) : HighestVersion(path);
    if (file.isEmpty())
        return Failure(QDir::toNativeSeparators(path) + QStringLiteral(": no such file"));
    auto data = ReadModelFile(file);
    if (!data)
        return data.Error();
    // The kind read from the file's content has to agree with the kind the caller derived from the
    // name, so a renamed file is refused before anything enters the session.
    if (data.Value().kind != kind)
        return Failure(QDir::toNativeSeparators(file) + QStringLiteral(": wrong kind: a %1, not a %2")
                                                             .arg(KindWord(data.Value().kind), KindWord(kind)));
    OpenModel model;
    model.id = Session::NewDocumentId();
    model.kind = kind;
    model.fullName = CleanPath(file);
    model.name = FileNameOf(file);
    model.data = std::move(data.Value());
    model.loaded = true;
    // A model is kept either in its own right or by the ids in heldBy. The top call passes an
    // empty holder, the calls for dependents pass the id of the assembly.
    model.state.own = holder.isEmpty();
    if (!holder.isEmpty())
        model.state.heldBy.append(holder);
    // The model goes in before its dependents, so an assembly stands ahead of the components it
    // brings. The id check keeps the change from adding the model twice to a state that already
    // has it.
    session.SessionChange([model](SessionState& state) {
        if (!state.Find(model.id))
            state.documents.append(model);
    });
    // Recorded before the dependents are walked, so that a part used in several places of the
    // assembly becomes one model with several holders.
    if (const QString key = FileKey(FullFileNameOf(model.fullName)); !inSession.contains(key))
        inSession.insert(key, model.id);
    // A missing or broken component leaves its feature without a model.
    const QString folder = QFileInfo(model.fullName).path();
    chain.insert(key);
    // Takes the key out on each way of leaving, so the chain holds only the current branch. If A
    // holds B and C, and both hold D, then D has left the chain by the time C asks for it and is
    // found in session instead of being refused as a cycle.
    const auto leave = qScopeGuard([&chain, &key] { chain.remove(key); });
    for (const QString& dependent : DependentFiles(model.data, folder)) {
        // Dependents whose extension names no model kind are passed over without an error.
        const auto dependentKind = KindOfExtension(VersionedName::Parse(dependent).Extension());
        if (!dependentKind)
            continue;
        const auto entered = EnterFile(session, dependent, *dependentKind, model.id, inSession, chain);
        // The error is returned unchanged, so the caller one level up sees the same ending and
        // removes its own model too, up to the top of the walk.
        if (!entered && entered.Description().endsWith(kContainsItself)) {
            const QString id = model.id;
            session.SessionChange([id](SessionState& state) { (void)EraseModel(state, id); });
            // The map still holds the id just erased, and a later lookup would hand it out as a
            // live model, so it is rebuilt from the state.
            inSession = ModelsInSession(session.State());
            return entered.Error();
        }
    }
    return model.id;
}

} // namespace

Result<ModelDescriptor> ModelDescriptor::CreateFromFileName(const QString& fileName)
{
    // Backslashes are turned into slashes on a copy, because QFileInfo splits at backslashes on
    // Windows only. "C:\work\a.prt" gives the name "a.prt" and the folder "C:/work".
    const QString name = QFileInfo(QString(fileName).replace('\\', '/')).fileName();
    const auto kind = KindOfExtension(VersionedName::Parse(name).Extension());
    if (!kind)
        return MemberFailure(QStringLiteral("CreateFromFileName"), QStringLiteral("'%1' is no model file name").arg(fileName));
    // For a bare name QFileInfo::path() would give ".", the folder of the process. The folder
    // stays empty instead, which later stands for the session's working directory.
    const QString folder = QString(fileName).replace('\\', '/').contains(QLatin1Char('/'))
                               ? QFileInfo(QString(fileName).replace('\\', '/')).path()
                               : QString();
    return ModelDescriptor{int(*kind), name, folder};
}

Status Window::Activate() const
{
    auto model = Enter(QStringLiteral("Window.Activate"));
    if (!model)
        return model.Error();
    return ActivateDocument();
}

// Refresh and Repaint use the same repaints member, so the two cannot be told apart there
// afterwards.
Status Window::Refresh() const { return Counting(EnterOnly(QStringLiteral("Window.Refresh")), &ProeExtra::repaints); }

Status Window::Repaint() const { return Counting(EnterOnly(QStringLiteral("Window.Repaint")), &ProeExtra::repaints); }

Result<Model> Window::Model() const
{
    auto model = Enter(QStringLiteral("Window.Model"));
    if (!model)
        return model.Error();
    // The qualified name is needed because inside this class Model means the method, not the type.
    return proe::Model(m_link, m_document);
}

Result<QString> BaseSession::ConfigOption(const QString& name) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.ConfigOption")); !entered)
        return entered.Error();
    return m_session->State().extra.ConfigOption(name);
}

Status BaseSession::SetConfigOption(const QString& name, const QString& value) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.SetConfigOption")); !entered)
        return entered;
    // White space anywhere in the name is refused; the value is taken as given.
    if (name.trimmed().isEmpty() || name.contains(QRegularExpression(QStringLiteral("\\s"))))
        return MemberFailure(QStringLiteral("SetConfigOption"), QStringLiteral("'%1' is no option name").arg(name));
    m_session->SessionChange([name, value](SessionState& state) { state.extra.SetConfigOption(name, value); });
    return Success();
}

Result<QString> BaseSession::EnvironmentVariable(const QString& name) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.EnvironmentVariable")); !entered)
        return entered.Error();
    // The process environment is not consulted. PRO_DIRECTORY, spelled exactly so, comes from the
    // session state, and other names give an empty text rather than a failure.
    if (name == QLatin1String("PRO_DIRECTORY"))
        return m_session->State().extra.proDirectory;
    return QString();
}

Result<QString> BaseSession::WorkingDirectory() const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.WorkingDirectory")); !entered)
        return entered.Error();
    return m_session->State().extra.workingDirectory;
}

Status BaseSession::ChangeDirectory(const QString& folder) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.ChangeDirectory")); !entered)
        return entered;
    // A relative folder is resolved against the session's working directory, not the one of the
    // process; an absolute folder is taken as it is. The check below comes before the change, so a
    // wrong folder leaves the old directory in place.
    const QString path = QDir(m_session->State().extra.workingDirectory).absoluteFilePath(folder);
    if (!QFileInfo(path).isDir())
        return MemberFailure(QStringLiteral("ChangeDirectory"), QStringLiteral("'%1' is no folder").arg(folder));
    // The slash is added after the conversion to native separators, so on Windows the text ends
    // like "C:\work/".
    const QString directory = QDir::toNativeSeparators(CleanPath(path)) + QLatin1Char('/');
    m_session->SessionChange([directory](SessionState& state) { state.extra.workingDirectory = directory; });
    return Success();
}

Result<Sequence<Model>> BaseSession::ListModels() const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.ListModels")); !entered)
        return entered.Error();
    QList<proe::Model> models;
    for (const OpenModel& model : m_session->State().documents)
        models.append(proe::Model(m_link, model.id));
    return Sequence<proe::Model>(m_link, models);
}

Result<Sequence<Model>> BaseSession::ListModelsByKind(int kind) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.ListModelsByKind")); !entered)
        return entered.Error();
    // Tells a kind that cannot be listed, which fails, from a supported kind with no model in
    // session, which gives an empty sequence.
    if (!IsModelKind(kind))
        return MemberFailure(QStringLiteral("ListModelsByKind"), QStringLiteral("kind %1 not supported").arg(kind));
    QList<proe::Model> models;
    for (const OpenModel& model : m_session->State().documents) {
        if (int(model.kind) == kind)
            models.append(proe::Model(m_link, model.id));
    }
    return Sequence<proe::Model>(m_link, models);
}

// The pointer leads into the session's state and may dangle once that state changes. Callers take
// the id from it at once and do not keep it.
const OpenModel* BaseSession::ShownActive() const
{
    const SessionState& state = m_session->State();
    const OpenModel* active = state.Find(state.active);
    return active && active->state.window ? active : nullptr;
}

Result<std::optional<Model>> BaseSession::CurrentModel() const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.CurrentModel")); !entered)
        return entered.Error();
    const OpenModel* active = ShownActive();
    return active ? std::optional<proe::Model>(proe::Model(m_link, active->id)) : std::nullopt;
}

Result<std::optional<Model>> BaseSession::ModelFromFileName(const QString& name) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.ModelFromFileName")); !entered)
        return entered.Error();
    // Any folder in the name is dropped, so with two models of the same file name from different
    // folders the first in session order is returned.
    const QString wanted = VersionedName::Parse(QFileInfo(QString(name).replace('\\', '/')).fileName()).base;
    for (const OpenModel& model : m_session->State().documents) {
        if (FileNameOf(model.fullName).compare(wanted, Qt::CaseInsensitive) == 0)
            return std::optional<proe::Model>(proe::Model(m_link, model.id));
    }
    return std::optional<proe::Model>();
}

Result<std::optional<Model>> BaseSession::ModelForDescriptor(const ModelDescriptor& descriptor) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.ModelForDescriptor")); !entered)
        return entered.Error();
    // Unlike the search by file name, this compares the whole path. Folder and version-free name
    // are joined much as in Retrieve, so a descriptor naming one version also finds the model when
    // another version is in session.
    const QString folder = descriptor.Path.isEmpty() ? m_session->State().extra.workingDirectory : descriptor.Path;
    const QString wanted = CleanPath(QDir(QString(folder).replace('\\', '/'))
                                         .absoluteFilePath(VersionedName::Parse(descriptor.FileName).base));
    for (const OpenModel& model : m_session->State().documents) {
        if (CleanPath(FullFileNameOf(model.fullName)).compare(wanted, Qt::CaseInsensitive) == 0)
            return std::optional<proe::Model>(proe::Model(m_link, model.id));
    }
    return std::optional<proe::Model>();
}

Result<Model> BaseSession::Retrieve(const ModelDescriptor& descriptor, const RetrieveModelOptions&) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.Retrieve")); !entered)
        return entered.Error();
    // The type is a plain int that a caller can set freely, so it is checked before the cast to
    // Kind.
    if (!IsModelKind(descriptor.Type))
        return MemberFailure(QStringLiteral("Retrieve"), QStringLiteral("kind %1 not supported").arg(descriptor.Type));
    const auto kind = std::optional<Kind>(Kind(descriptor.Type));
    const auto extension = KindOfExtension(VersionedName::Parse(descriptor.FileName).Extension());
    // A name whose extension contradicts the type, or has no model kind at all, fails here without
    // touching the disk.
    if (!extension || *extension != *kind)
        return MemberFailure(QStringLiteral("Retrieve"), QStringLiteral("'%1' is not a %2 file name")
                                                             .arg(descriptor.FileName, KindWord(*kind)));
    const QString folder = descriptor.Path.isEmpty() ? m_session->State().extra.workingDirectory : descriptor.Path;
    const QString path = QDir(QString(folder).replace('\\', '/')).absoluteFilePath(descriptor.FileName);
    // Each folder of the models it brings is listed once.
    const FolderListings listings;
    // Map and chain live for this one walk. The empty holder passed below marks the requested
    // model as the session's own, so it does not depend on an assembly.
    ModelsByFile inSession = ModelsInSession(m_session->State());
    QSet<QString> chain;
    auto id = EnterFile(*m_session, path, *kind, QString(), inSession, chain);
    if (!id)
        return MemberFailure(QStringLiteral("Retrieve"), id.Description());
    // The handle is given out only after the flush has succeeded.
    if (const Status flushed = m_session->Flush(); !flushed)
        return flushed.Error();
    return proe::Model(m_link, id.Value());
}

Result<Window> BaseSession::CreateModelWindow(const proe::Model& model) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.CreateModelWindow")); !entered)
        return entered.Error();
    const OpenModel* open = m_session->State().Find(model.ModelId());
    // A handle carries just an id and can outlive its model, so the id is looked up before use.
    if (!open)
        return Failure(cadsession::kDeleted);
    if (open->kind == Kind::Format)
        return MemberFailure(QStringLiteral("CreateModelWindow"), QStringLiteral("a format has no window"));
    const QString id = model.ModelId();
    // The model is found again inside the change, since the pointer above is read-only and belongs
    // to the state as it was then. A model that has a window keeps its number, so a second call
    // gives the same window. Counting up before assigning leaves 0 to mean no window: from a count
    // of 2 the next window is 3.
    m_session->SessionChange([id](SessionState& state) {
        OpenModel* target = state.Find(id);
        if (target && !target->state.window) {
            target->state.window = ++state.extra.windows;
            target->state.own = true; // a model shown stays when its holder goes
        }
    });
    return Window(m_link, id);
}

Result<std::optional<Window>> BaseSession::CurrentWindow() const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.CurrentWindow")); !entered)
        return entered.Error();
    const OpenModel* active = ShownActive();
    return active ? std::optional<Window>(Window(m_link, active->id)) : std::nullopt;
}

Result<QStringList> BaseSession::ListFiles(const QString& mask, int option, const QString& folder) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.ListFiles")); !entered)
        return entered.Error();
    if (option != 1)
        return MemberFailure(QStringLiteral("ListFiles"), QStringLiteral("option %1 not supported").arg(option));
    const QDir dir(QString(folder).replace('\\', '/'));
    if (!dir.exists())
        return MemberFailure(QStringLiteral("ListFiles"), QStringLiteral("'%1' is no folder").arg(folder));
    // The mask is matched against the name without its version, and the whole name has to fit:
    // "*.prt" takes "a.prt.3" through its base "a.prt".
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    // A base of several versions is listed once, as its highest version.
    QStringList bases;
    // Keyed by the case-folded base, so spellings that differ only in case share one entry; bases
    // keeps the first spelling met for sorting.
    QHash<QString, VersionedName> highest;
    for (const QString& name : dir.entryList(QDir::Files)) {
        const VersionedName parsed = VersionedName::Parse(name);
        if (!pattern.match(parsed.base).hasMatch())
            continue;
        const QString key = parsed.base.toCaseFolded();
        const auto known = highest.find(key);
        if (known == highest.end()) {
            bases.append(parsed.base);
            highest.insert(key, parsed);
        } else if (parsed.version > known->version
                   || (parsed.version == known->version && parsed.base < known->base)) {
            *known = parsed;
        }
    }
    // The collator sorts by the rules of the locale rather than by character codes.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(bases.begin(), bases.end(), [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList files;
    // The name comes from the stored winner, whose spelling and version can differ from the base
    // that was sorted.
    for (const QString& base : bases)
        files.append(QDir::toNativeSeparators(CleanPath(dir.filePath(highest.value(base.toCaseFolded()).FileName()))));
    return files;
}

Result<QStringList> BaseSession::ListFolders(const QString& folder) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.ListFolders")); !entered)
        return entered.Error();
    const QDir dir(QString(folder).replace('\\', '/'));
    if (!dir.exists())
        return MemberFailure(QStringLiteral("ListFolders"), QStringLiteral("'%1' is no folder").arg(folder));
    QStringList folders;
    // Hidden folders are left out, since QDir lists them only when QDir::Hidden is given.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        folders.append(QDir::toNativeSeparators(CleanPath(dir.filePath(name))));
    return folders;
}

} // namespace proe
