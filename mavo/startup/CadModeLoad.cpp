/*
 * Finds a mode's entry point by module name, first among the entries registered in this process,
 * then in a shared library opened from the program's folder, and calls it. A library that does not
 * open and one without the entry symbol end alike: a message box and a null return.
 */
#include "mavo/startup/CadModeLoad.h"

#include "platform/desktop/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <dlfcn.h>

namespace {

QHash<QString, CadModeEntry>& BuiltIn()
{
    // Made at first use, because initializers of other source files may register entries before
    // this file's own globals exist.
    static QHash<QString, CadModeEntry> entries;
    return entries;
}

// The loader names the file before its reason; the warning names it once.
QString LoaderReason(const QString& file)
{
    const char* error = dlerror();
    QString reason = error ? QString::fromLocal8Bit(error) : QString();
    if (reason.startsWith(file + QLatin1String(": ")))
        reason = reason.mid(file.size() + 2);
    return reason;
}

} // namespace

void CadModeBuiltIn(const QString& module, CadModeEntry entry) { BuiltIn().insert(module, entry); }

ICadMode* CadModeLoad(const QString& module, const char* entry)
{
    if (const CadModeEntry builtIn = BuiltIn().value(module))
        return builtIn();
    const QString file = QCoreApplication::applicationDirPath() + QLatin1String("/lib") + module + QLatin1String(".so");
    QString reason;
    // The module's own symbols are no one else's: kept out of the global scope.
    if (void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL)) {
        // On success the handle stays open, since the mode returned runs the module's code.
        if (const auto modeEntry = reinterpret_cast<CadModeEntry>(dlsym(handle, entry)))
            return modeEntry();
        // Read before dlclose, which may replace the pending error text.
        reason = LoaderReason(file);
        dlclose(handle);
    } else {
        reason = LoaderReason(file);
    }
    desktop::MsgBox(QStringLiteral("Недоступен файл ") + QDir::toNativeSeparators(file) + QStringLiteral("\r\n")
                        + reason,
                    desktop::vbExclamation);
    return nullptr;
}
