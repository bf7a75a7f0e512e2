// The stand-in's library: a program attached to the running session gets
// an application object that works on the session's files.
#include "platform/catia/CatiaApplication.h"
#include "platform/catia/Session.h"
#include "platform/com/ComClassTable.h"
#include "platform/com/ComServer.h"
#include "platform/desktop/MsgBox.h"

#include <QSet>

namespace {

// A document whose working copy cannot be read is said at the attach,
// once a process.
void SayDamagedCopies(catia::Session& session)
{
    static QSet<QString> said;
    QStringList news;
    for (const QString& damaged : session.DamagedCopies()) {
        if (!said.contains(damaged))
            news.append(damaged);
        said.insert(damaged);
    }
    if (!news.isEmpty())
        desktop::MsgBox(news.join(QLatin1Char('\n')), desktop::vbCritical, QString::fromLatin1(catia::kProductName));
}

com::IObject* NewApplication()
{
    // No object when no session runs; the attach then gives none.
    auto session = catia::Session::Attach();
    if (!session)
        return nullptr;
    SayDamagedCopies(*session);
    return new catia::Application(std::move(session));
}

const com::ClassInfo kClasses[] = {
    {catia::kProgId, "{87A1D3C2-5B64-4E0F-A1C9-3D72E6B0F415}", &NewApplication},
};

} // namespace

extern "C" {
int MavoDllRegisterServer(const char* libraryPath) { return com::RegisterClasses(kClasses, libraryPath); }
int MavoDllUnregisterServer() { return com::UnregisterClasses(kClasses); }
com::IObject* MavoDllCreateObject(const char* progId) { return com::CreateFromClasses(kClasses, progId); }
}
