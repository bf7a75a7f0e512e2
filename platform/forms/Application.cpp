#include "platform/forms/Application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace forms {

QApplication& EnsureApplication()
{
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *running;
    if (QCoreApplication::instance()) {
        std::fprintf(stderr, "A non-widget application object exists already; windows cannot be made.\n");
        std::abort();
    }
    static int argc = 1;
    static char name[] = "mavo";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

} // namespace forms
