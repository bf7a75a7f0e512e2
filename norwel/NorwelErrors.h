#pragma once
// How the library's members meet failures: the guarded ones show the
// library's box, the others keep the failure for their caller; the
// application's alerts and screen updating come back as they were on every
// way out.
#include "platform/desktop/Guarded.h"
#include "platform/excel/Application.h"
#include "platform/excel/Worksheet.h"

#include <QString>

namespace norwel {

// The box of a guarded member: warning icon, title "Norwel.dll", the text
// "<member>: <description>".
desktop::OnError Box(const QString& member);

// The answer of a member that this library does not carry: error 438 in
// basic::Err().
void NotCarried(const QString& member);

// Switches one of the application's flags while it lives and puts back the
// value it found when it ends, however the scope is left.
class AppFlagScope {
public:
    enum Flag { DisplayAlerts, ScreenUpdating };
    AppFlagScope(const excel::Application& app, Flag flag, bool value);
    ~AppFlagScope();
    AppFlagScope(const AppFlagScope&) = delete;
    AppFlagScope& operator=(const AppFlagScope&) = delete;

    bool Before() const { return m_before; }
    // Sets the flag now and leaves it so at the end.
    void Leave(bool value)
    {
        Set(value);
        m_before = value;
    }

private:
    void Set(bool value);

    excel::Application m_app;
    Flag m_flag;
    bool m_before = false;
};


// Runs the forming of one page kind of the sheet: a failure
// is kept in basic::Err() for the caller and leaves the screen as the
// caller had it; what the skipped steps of the print set-up left is no
// failure.
template <class Body>
void FormingKept(const excel::Worksheet& ws, Body&& body)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        const excel::Application app = ws.Application();
        AppFlagScope updating(app, AppFlagScope::ScreenUpdating, app.ScreenUpdating());
        body();
        updating.Leave(app.ScreenUpdating());
        basic::Err().Clear();
    });
}

} // namespace norwel
