#include "platform/registry/ClassRegistry.h"

#include "platform/registry/Registry.h"

namespace registry {
namespace {

QString ProgIdKey(const QString& progId) { return progId + QLatin1String("\\Clsid"); }
QString ClassKey(const QString& classId) { return QLatin1String("CLSID\\") + classId; }
QString ServerKey(const QString& classId) { return ClassKey(classId) + QLatin1String("\\InprocServer32"); }

bool NoProgId(QString* error)
{
    if (error)
        *error = QStringLiteral("a class registration needs a ProgID and a class id");
    return false;
}

} // namespace

bool RegisterClass(const QString& progId, const QString& classId, const QString& libraryPath, QString* error)
{
    if (progId.isEmpty() || classId.isEmpty())
        return NoProgId(error);
    return WriteText(HKEY_CLASSES_ROOT, ProgIdKey(progId), QString(), classId, error)
        && WriteText(HKEY_CLASSES_ROOT, ServerKey(classId), QString(), libraryPath, error)
        && WriteText(HKEY_CLASSES_ROOT, ClassKey(classId) + QLatin1String("\\ProgID"), QString(), progId, error);
}

bool UnregisterClass(const QString& progId, QString* error)
{
    if (progId.isEmpty())
        return NoProgId(error);
    const QString classId = ClassIdOfProgId(progId);
    if (!classId.isEmpty() && !DeleteKey(HKEY_CLASSES_ROOT, ClassKey(classId), error))
        return false;
    return DeleteKey(HKEY_CLASSES_ROOT, progId, error);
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
