#include "platform/com/ComClassTable.h"

#include "platform/com/ComLibrary.h"

#include "platform/registry/ClassRegistry.h"

#include <QFileInfo>
#include <QString>

namespace com {

namespace {

QString& LastFailure()
{
    static QString failure;
    return failure;
}

std::span<const ClassInfo>& LastTable()
{
    static std::span<const ClassInfo> table;
    return table;
}

} // namespace

QString LastRegistrationFailure() { return LastFailure(); }

std::span<const ClassInfo> LastClassTable() { return LastTable(); }

int RegisterClasses(std::span<const ClassInfo> classes, const char* libraryPath)
{
    if (!libraryPath || !*libraryPath)
        return E_INVALIDARG;
    LastTable() = classes;
    const QString path = QFileInfo(QString::fromUtf8(libraryPath)).absoluteFilePath();
    for (const ClassInfo& c : classes) {
        if (!registry::RegisterClass(QString::fromUtf8(c.progId), QString::fromUtf8(c.classId), path, &LastFailure()))
            return SELFREG_E_CLASS;
    }
    return 0;
}

int UnregisterClasses(std::span<const ClassInfo> classes)
{
    LastTable() = classes;
    int result = 0;
    for (const ClassInfo& c : classes) {
        if (!registry::UnregisterClass(QString::fromUtf8(c.progId), &LastFailure()))
            result = SELFREG_E_CLASS;
    }
    return result;
}

IObject* CreateFromClasses(std::span<const ClassInfo> classes, const char* progId)
{
    if (!progId)
        return nullptr;
    const QString wanted = QString::fromUtf8(progId);
    for (const ClassInfo& c : classes) {
        if (wanted.compare(QString::fromUtf8(c.progId), Qt::CaseInsensitive) != 0)
            continue;
        try {
            return c.create();
        } catch (...) {
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace com
