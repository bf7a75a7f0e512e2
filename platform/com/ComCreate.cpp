#include "platform/com/ComCreate.h"

#include "platform/com/ComLibrary.h"
#include "platform/registry/ClassRegistry.h"

namespace com {

ObjectPtr CreateObject(const QString& progId, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return ObjectPtr();
    };
    const QString classId = registry::ClassIdOfProgId(progId);
    if (classId.isEmpty())
        return fail(QStringLiteral("ActiveX component can't create object: \"%1\" is not registered").arg(progId));
    const QString libraryPath = registry::ServerFileOfClassId(classId);
    if (libraryPath.isEmpty())
        return fail(QStringLiteral("ActiveX component can't create object: class %1 has no library").arg(classId));
    ComLibrary library;
    QString loadError;
    if (library.Load(libraryPath, &loadError) != ComLibrary::LoadResult::Loaded)
        return fail(QStringLiteral("ActiveX component can't create object: %1").arg(loadError));
    IObject* object = library.CreateObject(progId);
    if (!object)
        return fail(QStringLiteral("ActiveX component can't create object: %1 does not make \"%2\"")
                        .arg(libraryPath, progId));
    return ObjectPtr(object);
}

void LoadServerAhead(const QString& progId)
{
    const QString classId = registry::ClassIdOfProgId(progId);
    const QString libraryPath = classId.isEmpty() ? QString() : registry::ServerFileOfClassId(classId);
    if (!libraryPath.isEmpty())
        static_cast<void>(ComLibrary().Load(libraryPath));
}

} // namespace com
