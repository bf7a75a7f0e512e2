#pragma once
// Class registrations: ProgID -> class id -> library file, in the classes
// hive as "<ProgID>\Clsid" (default value: the class id in braces) and
// "CLSID\<class id>\InprocServer32" (default value: the library file).
#include <QString>

namespace registry {

class HiveFile;

// False with the reason in *error when the registration cannot be written.
[[nodiscard]] bool RegisterClass(const QString& progId, const QString& classId,
                                 const QString& libraryPath, QString* error = nullptr);
// Removes both keys of the ProgID; true also when it was not registered.
[[nodiscard]] bool UnregisterClass(const QString& progId, QString* error = nullptr);

// Whether the classes hive holds the registration exactly as RegisterClass
// writes it, so that registering it again would write nothing.
bool HoldsClass(const HiveFile& classes, const QString& progId, const QString& classId,
                const QString& libraryPath);

// Whether the classes hive holds nothing of the class as UnregisterClass
// leaves it: neither the ProgID nor the class id.
bool HoldsNoClass(const HiveFile& classes, const QString& progId, const QString& classId);

// Empty texts when not registered.
QString ClassIdOfProgId(const QString& progId);
QString ServerFileOfClassId(const QString& classId);
QString ServerFileOfProgId(const QString& progId);

} // namespace registry
