#pragma once
// The Inventor application as the adapter reaches it: the running session,
// attached through the table of running objects ("Inventor.Application").
// Where the host gives nothing the member gives an empty optional; an
// error is the automation failure with a description naming the member.
#include "platform/com/ComObject.h"
#include "platform/desktop/Windows.h"
#include "platform/inventor/InventorDocuments.h"
#include "platform/inventor/TransientObjects.h"

namespace inventor {

class ApplicationAddIns;
class CommandManager;

class IInventorApplication : public com::IObject {
public:
    // Whether the main window is shown.
    virtual Result<bool> Visible() const = 0;
    virtual Status Visible(bool visible) = 0;
    // "Autodesk Inventor - [<active DisplayName>]"; "Autodesk Inventor"
    // without a window.
    virtual Result<QString> Caption() = 0;
    // The main window in this process's desktop window table.
    virtual Result<desktop::WindowHandle> MainFrameHWND() = 0;
    // SoftwareVersion.Major.
    virtual Result<int> SoftwareVersionMajor() = 0;
    // The last activated document that has a window, else none.
    virtual Result<std::optional<Document>> ActiveDocument() = 0;
    virtual Result<inventor::Documents> Documents() = 0;
    virtual Result<inventor::ApplicationAddIns> ApplicationAddIns() = 0;
    virtual Result<inventor::CommandManager> CommandManager() = 0;
    // The factories of points, matrices, maps and collections.
    virtual inventor::TransientGeometry TransientGeometry() const = 0;
    virtual inventor::TransientObjects TransientObjects() const = 0;
    // DesignProjectManager.ProjectsFolder, with its trailing separator as
    // given; "" by default.
    virtual Result<QString> ProjectsFolder() = 0;
    // Writes this process's changes to the session folder now.
    virtual Status Flush() = 0;
    // Holds back the writes after changes while it lives, for a run of many
    // member calls that pumps events; its end writes what changed, once.
    [[nodiscard]] virtual std::shared_ptr<void> HoldFlushes() = 0;
};

} // namespace inventor
