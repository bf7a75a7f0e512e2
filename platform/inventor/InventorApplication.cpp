#include "platform/inventor/InventorApplication.h"

#include "platform/inventor/DocumentReader.h"

namespace inventor {
namespace {

const OpenDocument* ActiveWindowDocument(const SessionState& state)
{
    for (qsizetype i = state.activation.size() - 1; i >= 0; --i) {
        const OpenDocument* document = state.Find(state.activation[i]);
        if (document && document->state.window)
            return document;
    }
    return nullptr;
}

} // namespace

Application::Application(std::shared_ptr<Session> session)
    : SessionApplication(std::move(session)),
      m_window([this] { return Caption().ValueOr(QStringLiteral("Autodesk Inventor")); }, [this] { (void)Visible(true); })
{
}

Result<QString> Application::Caption()
{
    if (const Status live = m_session->Live(); !live)
        return live.Error();
    const OpenDocument* active = ActiveWindowDocument(m_session->State());
    return active ? QStringLiteral("Autodesk Inventor - [") + active->name + QLatin1Char(']')
                  : QStringLiteral("Autodesk Inventor");
}

Result<desktop::WindowHandle> Application::MainFrameHWND()
{
    return m_session->WhenLive<desktop::WindowHandle>([&] { return m_window.Handle(); });
}

Result<int> Application::SoftwareVersionMajor()
{
    return m_session->WhenSynced<int>([&] { return m_session->State().extra.version; });
}

Status Application::SoftwareVersionMajor(int version)
{
    if (const Status live = m_session->Live(); !live)
        return live;
    if (version < kOldestVersion || version > kNewestVersion)
        return Failure(QStringLiteral("SoftwareVersion: not %1 to %2").arg(kOldestVersion).arg(kNewestVersion));
    m_session->SessionChange([version](SessionState& state) { state.extra.version = version; });
    return Success();
}

Result<std::optional<Document>> Application::ActiveDocument()
{
    if (const Status synced = m_session->Sync(); !synced)
        return synced.Error();
    const OpenDocument* active = ActiveWindowDocument(m_session->State());
    if (!active)
        return std::optional<Document>();
    return std::optional<Document>(Document(m_session, active->id));
}

Result<Documents> Application::Documents()
{
    return m_session->WhenSynced<inventor::Documents>([&] { return inventor::Documents(m_session); });
}

Result<ApplicationAddIns> Application::ApplicationAddIns()
{
    return m_session->WhenSynced<inventor::ApplicationAddIns>([&] { return inventor::ApplicationAddIns(m_session); });
}

Result<CommandManager> Application::CommandManager()
{
    return m_session->WhenLive<inventor::CommandManager>([&] { return inventor::CommandManager(m_session); });
}

Result<QString> Application::ProjectsFolder()
{
    return m_session->WhenSynced<QString>([&] { return m_session->State().extra.projectsFolder; });
}

Status Application::ProjectsFolder(const QString& folder)
{
    return m_session->ChangeWhenLive([folder](SessionState& state) { state.extra.projectsFolder = folder; });
}

Status Application::Flush() { return m_session->Flush(); }

Result<int> ApplicationAddIns::Count() const
{
    return m_session->WhenLive<int>([&] { return int(m_session->State().extra.addins.size()); });
}

Result<AddIn> ApplicationAddIns::Item(int index) const
{
    if (const Status live = m_session->Live(); !live)
        return live.Error();
    const auto& addins = m_session->State().extra.addins;
    if (index < 1 || index > addins.size())
        return Failure(QStringLiteral("Item: no add-in %1").arg(index));
    return AddIn(m_session, addins[index - 1].name);
}

Result<QString> AddIn::DisplayName() const
{
    return m_session->WhenLive<QString>([&] { return m_name; });
}

Result<bool> AddIn::Activated() const
{
    if (const Status live = m_session->Live(); !live)
        return live.Error();
    for (const AddInEntry& addin : m_session->State().extra.addins) {
        if (addin.name == m_name)
            return addin.activated;
    }
    return Failure(kDeleted);
}

Status AddIn::Activate() const { return Switch(true); }
Status AddIn::Deactivate() const { return Switch(false); }

Status AddIn::Switch(bool on) const
{
    if (auto activated = Activated(); !activated)
        return activated.Error();
    const QString name = m_name;
    m_session->SessionChange([name, on](SessionState& state) {
        for (AddInEntry& addin : state.extra.addins) {
            if (addin.name == name)
                addin.activated = on;
        }
        ++state.extra.addinSwitches;
    });
    return Success();
}

Status CommandManager::StartCommand(int command) const
{
    if (const Status live = m_session->Live(); !live)
        return live;
    if (command != 2344)
        return Failure(QStringLiteral("StartCommand: unknown command %1").arg(command));
    m_session->SessionChange([](SessionState& state) { ++state.extra.commands2344; });
    return Success();
}

Result<ControlDefinition> CommandManager::ControlDefinitions(const QString& name) const
{
    if (const Status live = m_session->Live(); !live)
        return live.Error();
    if (name != QLatin1String("AppZoomWindowCmd") && name != QLatin1String("AppRefreshCmd"))
        return Failure(QStringLiteral("Item: no control definition '%1'").arg(name));
    return ControlDefinition(m_session, name);
}

Status ControlDefinition::Execute() const
{
    if (const Status synced = m_session->Sync(); !synced)
        return synced;
    if (m_name == QLatin1String("AppZoomWindowCmd")) {
        m_session->SessionChange([](SessionState& state) { ++state.extra.zooms; });
        return Success();
    }
    m_session->SessionChange([](SessionState& state) {
        ++state.extra.refreshes;
        for (OpenDocument& document : state.documents) {
            if (document.unsaved || document.fullName.isEmpty() || !document.copyFile.isEmpty())
                continue;
            const Fingerprint now = Fingerprint::Of(document.fullName);
            if (now == document.state.file)
                continue;
            auto data = ReadDocumentFile(document.fullName);
            if (!data)
                continue; // unreadable now: the loaded content stays
            document.data = std::move(data.Value());
            InventorModel::Loaded(document);
            document.loaded = true;
            document.changed = true; // a new generation for the other processes
            document.state.file = now;
            ++document.state.reloads;
        }
    });
    return Success();
}

} // namespace inventor
