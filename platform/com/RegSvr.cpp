// The registration tool: loads a library of ours and runs its register
// entry (or with /u its unregister entry). /s keeps it silent; otherwise the
// outcome is shown as a message box. Exit codes: 0 done, 1 bad arguments,
// 3 the file cannot be loaded, 4 it is no library of ours, 5 the entry failed
// (a registry that could not be written counts as a failed entry).
#include "platform/com/ClassTableCache.h"
#include "platform/com/ComClassTable.h"
#include "platform/com/ComLibrary.h"
#include "platform/com/RegistrationNote.h"
#include "platform/desktop/MsgBox.h"
#include "platform/registry/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

constexpr int kBadArguments = 1;
constexpr int kCannotLoad = 3;
constexpr int kNotOurs = 4;
constexpr int kEntryFailed = 5;
constexpr int kHiveNotWritten = 6; // reported as a failed entry

int Report(bool silent, int code, const QString& text)
{
    if (code != 0)
        std::fprintf(stderr, "regsvr32: %s\n", qUtf8Printable(text));
    if (!silent)
        desktop::MsgBox(text, code == 0 ? desktop::vbInformation : desktop::vbExclamation, QStringLiteral("RegSvr32"));
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    bool silent = false;
    bool unregister = false;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.compare(QLatin1String("/s"), Qt::CaseInsensitive) == 0)
            silent = true;
        else if (arg.compare(QLatin1String("/u"), Qt::CaseInsensitive) == 0)
            unregister = true;
        else
            files.append(arg);
    }
    if (files.size() != 1)
        return Report(silent, kBadArguments, QStringLiteral("Usage: regsvr32 [/s] [/u] library"));

    const QString path = QFileInfo(files.first()).absoluteFilePath();
    // Taken before the library is read: a file replaced during the run is
    // not noted as registered.
    const std::string version = com::LibraryVersion(QFile::encodeName(path).toStdString());
    const char* entry = unregister ? "MavoDllUnregisterServer" : "MavoDllRegisterServer";
    // Every value of the run is written with one save of its hive.
    registry::WriteBatch batch;
    QString error;
    int result = 0;
    std::optional<QList<com::CachedClass>> keep;
    QList<com::CachedClass> table;
    if (const auto cached = com::CachedClassTable(path)) {
        table = *cached;
        // The same version of a library registered before: its class table
        // is written as its entry wrote it, without loading the library and
        // all that it links.
        QList<com::ClassInfo> classes;
        for (const com::CachedClass& c : *cached)
            classes.append({c.progId.constData(), c.classId.constData(), nullptr});
        result = unregister ? com::UnregisterClasses(classes) : com::RegisterClasses(classes, path.toUtf8().constData());
        if (result != 0)
            error = com::EntryResultText(result);
    } else {
        com::ComLibrary library;
        switch (library.Load(path, &error)) {
        case com::ComLibrary::LoadResult::Loaded:
            break;
        case com::ComLibrary::LoadResult::NotOurs:
            return Report(silent, kNotOurs,
                          QStringLiteral("The module \"%1\" was loaded but has no registration entry.").arg(path));
        default:
            return Report(silent, kCannotLoad, QStringLiteral("The module \"%1\" failed to load: %2").arg(path, error));
        }
        result = unregister ? library.Unregister(&error) : library.Register(path, &error);
        if (result == 0) {
            QList<com::CachedClass> classes;
            for (const com::ClassInfo& c : com::LastClassTable())
                classes.append({QByteArray(c.progId), QByteArray(c.classId)});
            keep = classes;
            table = classes;
        }
    }
    if (!batch.End(&error) && result == 0)
        result = kHiveNotWritten;
    if (result == 0 && keep)
        com::KeepClassTable(path, *keep);
    if (result == 0)
        com::KeepRegistrationNote(path, version, table, unregister);
    // The library's entry answers a code only; the registry's own reason
    // comes from the registration it ran in this process.
    if (result != 0 && result != kHiveNotWritten && !com::LastRegistrationFailure().isEmpty())
        error += QStringLiteral(" (") + com::LastRegistrationFailure() + QLatin1Char(')');
    if (result != 0)
        return Report(silent, kEntryFailed,
                      QStringLiteral("%1 in \"%2\" failed with code %3: %4.")
                          .arg(QLatin1String(entry), path)
                          .arg(result)
                          .arg(error));
    return Report(silent, 0, QStringLiteral("%1 in \"%2\" succeeded.").arg(QLatin1String(entry), path));
}
