#include "platform/com/RegistrationTool.h"

#include "platform/com/RegistrationNote.h"
#include "platform/registry/PlatformRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace com {
namespace {

// The folder this library was loaded from, where the build puts the tool.
QString OwnFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalPath();
}

} // namespace

QString SystemToolsFolder()
{
    const QString folder = registry::PlatformPath(QStringLiteral("System32"));
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder)) {
        // A link, so that the tool finds its libraries beside its real file.
        const QString tool = OwnFolder() + QStringLiteral("/regsvr32");
        if (QFileInfo::exists(tool))
            QFile::link(tool, folder + QStringLiteral("/regsvr32"));
    }
    return QDir::toNativeSeparators(folder);
}

bool RegistrationStands(const QString& libraryPath, bool againAfterUnregistering)
{
    // The tool notes its runs under the library's absolute path.
    const QString library = QFileInfo(libraryPath).absoluteFilePath();
    return com::RegistrationStands(QFile::encodeName(registry::PlatformRoot()).toStdString(),
                                   QFile::encodeName(library).toStdString(), againAfterUnregistering);
}

} // namespace com
