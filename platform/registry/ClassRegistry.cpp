#include "platform/registry/ClassRegistry.h"

#include "platform/registry/Registry.h"

namespace registry {
namespace {

QString ProgIdKey(const QString& progId) { return progId + QLatin1String("\\Clsid"); }
QString ClassKey(const QString& classId) { return QLatin1String("CLSID\\") + classId; }
QString ServerKey(const QString& classId) { return ClassKey(classId) + QLatin1String("\\InprocServer32"); }

} // namespace

bool RegisterClass(const QString& progId, const QString& classId, const QString& libraryPath)
{
    if (progId.isEmpty() || classId.isEmpty())
        return false;
    return WriteText(HKEY_CLASSES_ROOT, ProgIdKey(progId), QString(), classId)
        && WriteText(HKEY_CLASSES_ROOT, ServerKey(classId), QString(), libraryPath)
        && WriteText(HKEY_CLASSES_ROOT, ClassKey(classId) + QLatin1String("\\ProgID"), QString(), progId);
}

bool UnregisterClass(const QString& progId)
{
    if (progId.isEmpty())
        return false;
    const QString classId = ClassIdOfProgId(progId);
    if (!classId.isEmpty() && !DeleteKey(HKEY_CLASSES_ROOT, ClassKey(classId)))
        return false;
    return DeleteKey(HKEY_CLASSES_ROOT, progId);
}

QString ClassIdOfProgId(const QString& progId)
{
    if (progId.isEmpty())
        return QString();
    return ReadText(HKEY_CLASSES_ROOT, ProgIdKey(progId), QString());
}

QString ServerFileOfClassId(const QString& classId)
{
    if (classId.isEmpty())
        return QString();
    return ReadText(HKEY_CLASSES_ROOT, ServerKey(classId), QString());
}

QString ServerFileOfProgId(const QString& progId)
{
    return ServerFileOfClassId(ClassIdOfProgId(progId));
}

} // namespace registry
