#pragma once
// The application object of the stand-in, bound to the session folder, with
// its add-ins and command manager. It enters an Inventor main window into
// this process's window table for as long as it lives.
#include "platform/cadsession/FaultPlan.h"
#include "platform/cadsession/MainWindow.h"
#include "platform/cadsession/SessionApplication.h"
#include "platform/inventor/IInventorApplication.h"

namespace inventor {

constexpr const char* kProgId = "Inventor.Application";

class AddIn : public Handle {
public:
    Result<QString> DisplayName() const;
    Result<bool> Activated() const;
    // Switches are recorded; add-ins run nothing.
    Status Activate() const;
    Status Deactivate() const;

private:
    friend class ApplicationAddIns;
    AddIn(std::shared_ptr<Session> session, QString name) : Handle(std::move(session), QString()), m_name(std::move(name)) {}
    Status Switch(bool on) const;
    QString m_name;
};

class ApplicationAddIns : public Handle {
public:
    explicit ApplicationAddIns(std::shared_ptr<Session> session) : Handle(std::move(session), QString()) {}
    Result<int> Count() const;
    Result<AddIn> Item(int index) const;
};

class ControlDefinition : public Handle {
public:
    // "AppZoomWindowCmd" is counted; "AppRefreshCmd" reads again every
    // loaded document without unsaved changes whose file changed.
    Status Execute() const;

private:
    friend class CommandManager;
    ControlDefinition(std::shared_ptr<Session> session, QString name)
        : Handle(std::move(session), QString()), m_name(std::move(name))
    {
    }
    QString m_name;
};

class CommandManager : public Handle {
public:
    explicit CommandManager(std::shared_ptr<Session> session) : Handle(std::move(session), QString()) {}
    // Only 2344, counted.
    Status StartCommand(int command) const;
    // ControlDefinitions.Item(name): "AppZoomWindowCmd" or "AppRefreshCmd".
    Result<ControlDefinition> ControlDefinitions(const QString& name) const;
};

class Application final : public cadsession::SessionApplication<IInventorApplication, Session, Application> {
public:
    explicit Application(std::shared_ptr<Session> session);

    Result<QString> Caption() override;
    Result<desktop::WindowHandle> MainFrameHWND() override;
    Result<int> SoftwareVersionMajor() override;
    Result<std::optional<Document>> ActiveDocument() override;
    Result<inventor::Documents> Documents() override;
    Result<inventor::ApplicationAddIns> ApplicationAddIns() override;
    Result<inventor::CommandManager> CommandManager() override;
    inventor::TransientGeometry TransientGeometry() const override { return {}; }
    inventor::TransientObjects TransientObjects() const override { return {}; }
    Result<QString> ProjectsFolder() override;
    Status Flush() override;
    std::shared_ptr<void> HoldFlushes() override { return m_session->HoldFlushes(); }

    // c/g: the version switch and the projects folder.
    Status SoftwareVersionMajor(int version);
    Status ProjectsFolder(const QString& folder);

private:
    cadsession::MainWindow m_window;
};

// The versions the switch takes.
constexpr int kOldestVersion = 10;
constexpr int kNewestVersion = 14;

} // namespace inventor
