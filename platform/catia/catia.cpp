// The CATIA stand-in's command.
//   catia session [--hidden]   runs a session until it is ended (SIGTERM/SIGINT)
#include "platform/catia/CatiaSession.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComLibrary.h"
#include "platform/com/RunningObjects.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <csignal>

namespace {

void Quit(int) { QCoreApplication::quit(); }

// The session registers its library like an installation would, so that
// other programs can attach to it by ProgID.
bool RegisterLibrary()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libcatia_standin.so"));
    com::ComLibrary library;
    return library.Load(path) == com::ComLibrary::LoadResult::Loaded && library.Register(path) == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) != QLatin1String("session")) {
        QTextStream(stderr) << "usage: catia session [--hidden]\n";
        return 2;
    }
    if (!RegisterLibrary()) {
        QTextStream(stderr) << "catia: cannot register the session library\n";
        return 1;
    }
    catia::SetSessionVisible(!args.contains(QLatin1String("--hidden")));
    QString error;
    const com::ObjectPtr application = com::CreateObject(QString::fromLatin1(catia::kProgId), &error);
    const int cookie = application ? com::RegisterActiveObject(QString::fromLatin1(catia::kProgId), application) : 0;
    if (!cookie) {
        QTextStream(stderr) << "catia: cannot announce the session: " << error << '\n';
        return 1;
    }
    std::signal(SIGTERM, Quit);
    std::signal(SIGINT, Quit);
    QTextStream(stdout) << "ready" << Qt::endl;
    const int code = app.exec();
    com::RevokeActiveObject(cookie);
    return code;
}
