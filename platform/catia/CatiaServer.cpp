// The stand-in's library: a program attached to the running session gets
// an application object that works on the session's files.
#include "platform/catia/CatiaApplication.h"
#include "platform/catia/Session.h"
#include "platform/cadsession/ServerEntries.h"
#include "platform/desktop/MsgBox.h"

#include <QSet>

namespace {

// A document whose working copy cannot be read is said at the attach,
// once a process, to the person at the program: in Russian, by the
// document's name, with what to do; the session's own folders are no
// business of theirs (the stand-in's status names the reason).
void SayDamagedCopies(catia::Session& session)
{
    static QSet<QString> said;
    QStringList news;
    for (const QString& damaged : session.DamagedCopies()) {
        const QString key = session.SessionId() + QLatin1Char('/') + damaged;
        if (!said.contains(key))
            news.append(QStringLiteral("Документ «%1» в сеансе CATIA поврежден и не прочитан: его несохраненные "
                                       "изменения потеряны. Закройте документ без сохранения и откройте его файл "
                                       "снова.")
                            .arg(damaged));
        said.insert(key);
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

CADSESSION_SERVER_ENTRIES(kClasses)
