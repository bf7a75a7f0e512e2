/*
 * Keeps class registrations as three default values in the classes hive: ProgID to class id, class
 * id to library file, and class id back to ProgID. The small key functions are the single place
 * where those paths are spelt, so writing, lookup and checking agree. The registering and lookup
 * functions work on the registry itself, while the two Holds checks look only at a hive the caller
 * passes in and change nothing.
 */
#include "platform/registry/ClassRegistry.h"

#include "platform/registry/HiveFile.h"
#include "platform/registry/Registry.h"

namespace registry {
namespace {

QString ProgIdKey(const QString& progId) { return progId + QLatin1String("\\Clsid"); }
QString ClassKey(const QString& classId) { return QLatin1String("CLSID\\") + classId; }
QString ServerKey(const QString& classId) { return ClassKey(classId) + QLatin1String("\\InprocServer32"); }
QString ClassProgIdKey(const QString& classId) { return ClassKey(classId) + QLatin1String("\\ProgID"); }

// Its result is false in every case, so that a caller can refuse and give the reason in one
// return.
bool NoProgId(QString* error)
{
    if (error)
        *error = QStringLiteral("a class registration needs a ProgID and a class id");
    return false;
}

// Whether the key's default value is the text, as a write of it would find it.
bool HoldsDefault(const HiveFile& hive, const QString& path, const QString& text)
{
    const HiveKey* key = hive.Find(path);
    if (!key)
        return false;
    // The default value is the one stored under an empty name. A key without it does not match,
    // not even when the text sought is empty.
    for (const auto& [name, value] : key->values) {
        if (name.isEmpty())
            return value == Value::Text(text);
    }
    return false;
}

} // namespace

// Checks the same three values that RegisterClass writes; a value added there must be added here
// too, or an incomplete registration would pass as whole.
bool HoldsClass(const HiveFile& classes, const QString& progId, const QString& classId, const QString& libraryPath)
{
    return !progId.isEmpty() && !classId.isEmpty() && HoldsDefault(classes, ProgIdKey(progId), classId)
        && HoldsDefault(classes, ServerKey(classId), libraryPath)
        && HoldsDefault(classes, ClassProgIdKey(classId), progId);
}

bool HoldsNoClass(const HiveFile& classes, const QString& progId, const QString& classId)
{
    // Looks for the two top keys rather than their values, so a leftover key without any value
    // still counts as something held.
    return !classes.Find(progId) && !classes.Find(ClassKey(classId));
}

bool RegisterClass(const QString& progId, const QString& classId, const QString& libraryPath, QString* error)
{
    if (progId.isEmpty() || classId.isEmpty())
        return NoProgId(error);
    // The writes stop at the first failure, and those already made are not taken back.
    return WriteText(HKEY_CLASSES_ROOT, ProgIdKey(progId), QString(), classId, error)
        && WriteText(HKEY_CLASSES_ROOT, ServerKey(classId), QString(), libraryPath, error)
        && WriteText(HKEY_CLASSES_ROOT, ClassProgIdKey(classId), QString(), progId, error);
}

bool UnregisterClass(const QString& progId, QString* error)
{
    if (progId.isEmpty())
        return NoProgId(error);
    // The class id must be read before the ProgID key goes, because that key is the only link to
    // it used here.
    const QString classId = ClassIdOfProgId(progId);
    // An empty id has to be skipped: ClassKey would then give "CLSID\", the branch that holds
    // every class. If this delete fails, the ProgID key stays, so a later call can still find the
    // class.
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

// A ProgID that is not registered gives an empty class id, which the second lookup turns into an
// empty text without reading.
QString ServerFileOfProgId(const QString& progId)
{
    return ServerFileOfClassId(ClassIdOfProgId(progId));
}

} // namespace registry
