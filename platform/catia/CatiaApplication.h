#pragma once
// The application object of the stand-in, bound to the session folder. It
// enters a CATIA main window into this process's window table for as long
// as it lives.
#include "platform/catia/FaultPlan.h"
#include "platform/catia/ICatiaApplication.h"

#include "platform/cadsession/MainWindow.h"
#include "platform/cadsession/SessionApplication.h"

namespace catia {

constexpr const char* kProgId = "CATIA.Application";

class Application final : public cadsession::SessionApplication<ICatiaApplication, Session, Application> {
public:
    explicit Application(std::shared_ptr<Session> session);
    ~Application() override;

    Result<catia::Documents> Documents() override;
    Result<Document> ActiveDocument() override;
    Result<QString> Caption() override;
    Result<bool> DisplayFileAlerts() const override;
    Status DisplayFileAlerts(bool value) override;
    Status Reframe() override;
    Result<qint64> ExecuteBackgroundProcessus(const QString& command) override;
    Status Flush() override;

private:
    cadsession::MainWindow m_window;
};

// The program and its arguments of a background command as a start macro
// writes it: the program up to the first blank, or in apostrophes when it
// holds one; the rest split at blanks. Empty when there is no program.
QStringList SplitBackgroundCommand(const QString& command);

} // namespace catia
