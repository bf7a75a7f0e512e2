#pragma once
// The CATIA application as the adapter reaches it: the running session,
// attached through the table of running objects ("CATIA.Application").
#include "platform/catia/CatiaDocuments.h"
#include "platform/com/ComObject.h"

namespace catia {

class ICatiaApplication : public com::IObject {
public:
    // Whether the session's main window is shown.
    virtual Result<bool> Visible() const = 0;
    virtual Status Visible(bool visible) = 0;
    // Both pick up what other processes changed first.
    virtual Result<catia::Documents> Documents() = 0;
    // An error when no document is open.
    virtual Result<Document> ActiveDocument() = 0;
    // "CATIA V5 - [<active document>]", "CATIA V5" with none open.
    virtual Result<QString> Caption() = 0;
    virtual Result<bool> DisplayFileAlerts() const = 0;
    virtual Status DisplayFileAlerts(bool value) = 0;
    // ActiveWindow.ActiveViewer.Reframe(); an error with no document open.
    virtual Status Reframe() = 0;
    // SystemService.ExecuteBackgroundProcessus: starts the program that the
    // command names, with its arguments, and returns its process id at once.
    virtual Result<qint64> ExecuteBackgroundProcessus(const QString& command) = 0;
    // Writes this process's changes to the session folder now.
    virtual Status Flush() = 0;
};

} // namespace catia
