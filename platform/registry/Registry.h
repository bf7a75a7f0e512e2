#pragma once
// The registry: a tree of keys with typed values, kept in one hive file per
// root key under the platform root (registry/<root>.hive). Key and value
// names compare without regard to case and keep the case they were created
// with; the unnamed (default) value of a key has the empty name.
//
// Two layers: handle functions that behave as the platform's "A" functions
// (texts cross in windows-1251, sizes in bytes, a buffer too small is an
// error), and plain functions on QString for code that needs no handles.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace registry {

using HKey = quint32;

// Root keys, as the program passes them.
constexpr HKey HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKey HKEY_CURRENT_USER = 0x80000001u;
constexpr HKey HKEY_LOCAL_MACHINE = 0x80000002u;

// Value types.
constexpr quint32 REG_NONE = 0;
constexpr quint32 REG_SZ = 1;
constexpr quint32 REG_EXPAND_SZ = 2;
constexpr quint32 REG_BINARY = 3;
constexpr quint32 REG_DWORD = 4;

// Status codes of the handle functions; StatusText gives each its reason.
constexpr qint32 ERROR_SUCCESS = 0;
constexpr qint32 ERROR_FILE_NOT_FOUND = 2;
constexpr qint32 ERROR_INVALID_HANDLE = 6;
constexpr qint32 ERROR_WRITE_FAULT = 29;
constexpr qint32 ERROR_INVALID_PARAMETER = 87;
constexpr qint32 ERROR_MORE_DATA = 234;

// Access rights are accepted and not enforced.
constexpr quint32 KEY_QUERY_VALUE = 0x1;

struct Value {
    quint32 type = REG_NONE;
    QString text;        // REG_SZ, REG_EXPAND_SZ
    quint32 number = 0;  // REG_DWORD
    QByteArray bytes;    // REG_BINARY and any other type

    static Value Text(const QString& text) { return {REG_SZ, text, 0, {}}; }
    static Value Number(quint32 number) { return {REG_DWORD, {}, number, {}}; }

    // The value's data as the platform hands it out: windows-1251 text with
    // its terminating zero, a DWORD as four bytes (least significant first).
    QByteArray Data() const;
    static Value FromData(quint32 type, const QByteArray& data);

    bool operator==(const Value&) const = default;
};

// --- Handle functions ------------------------------------------------------

// Opens or creates subKey (and the keys above it) under an open key or root.
qint32 RegCreateKeyEx(HKey key, const QString& subKey, quint32 access, HKey* result);
// Opens an existing key; ERROR_FILE_NOT_FOUND when there is none.
qint32 RegOpenKeyEx(HKey key, const QString& subKey, quint32 access, HKey* result);
qint32 RegCloseKey(HKey key);

// With data == nullptr: the type and the size in bytes only. Otherwise
// *size is the buffer's capacity in bytes; when the data does not fit the
// result is ERROR_MORE_DATA, *size the size needed and *data untouched; else
// *data receives the bytes and *size their count.
qint32 RegQueryValueEx(HKey key, const QString& valueName, quint32* type, QByteArray* data,
                       quint32* size);
// Text types take windows-1251 data up to its first zero byte.
qint32 RegSetValueEx(HKey key, const QString& valueName, quint32 type, const QByteArray& data);
qint32 RegDeleteValue(HKey key, const QString& valueName);

// The reason that a status code of the handle functions stands for.
QString StatusText(qint32 status);

// Open handles of this process (tests see keys that were never closed).
int OpenKeyCount();

// --- Plain functions -------------------------------------------------------

bool KeyExists(HKey root, const QString& subKey);
std::optional<Value> ReadValue(HKey root, const QString& subKey, const QString& valueName);
// A text value's text; defaultText when the value is absent or not text.
QString ReadText(HKey root, const QString& subKey, const QString& valueName,
                 const QString& defaultText = QString());
// The changes answer false with the reason in *error (a name that cannot
// be stored, a hive file that is locked, unreadable or cannot be written).
[[nodiscard]] bool WriteValue(HKey root, const QString& subKey, const QString& valueName,
                              const Value& value, QString* error = nullptr);
[[nodiscard]] bool WriteText(HKey root, const QString& subKey, const QString& valueName,
                             const QString& text, QString* error = nullptr);
[[nodiscard]] bool WriteNumber(HKey root, const QString& subKey, const QString& valueName,
                               quint32 number, QString* error = nullptr);
[[nodiscard]] bool CreateKey(HKey root, const QString& subKey, QString* error = nullptr);
// Removes the value; true also when there was none.
[[nodiscard]] bool DeleteValue(HKey root, const QString& subKey, const QString& valueName,
                               QString* error = nullptr);
// Removes the key with everything below it; true also when there was none.
[[nodiscard]] bool DeleteKey(HKey root, const QString& subKey, QString* error = nullptr);
QStringList ValueNames(HKey root, const QString& subKey);
QStringList SubKeyNames(HKey root, const QString& subKey);

// The hive file of a root key (for tests and diagnostics).
QString HiveFilePath(HKey root);

// Why the hive of a root key cannot be read (a damaged or newer file, which
// counts as empty and is never overwritten); empty when it can.
QString HiveProblem(HKey root);

// While a batch lives, changes are kept in memory and every hive changed is
// written once, when the batch ends (other processes wait for the hive
// meanwhile). Batches nest; the outermost writes.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch(); // ends the batch if End() was not called
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    // Writes the changed hives; false (with the reason) when one could not be written.
    [[nodiscard]] bool End(QString* error = nullptr);

private:
    bool m_ended = false;
    bool m_written = true;
};

// While one lives, the calling thread's reads take each hive as they first
// found it: its file is looked at once, however many values are read, so
// that a read of many values (the settings) sees one version of each hive
// and pays one look at its file. A change that another process writes
// meanwhile is seen by the reads after the last one ends; a change made
// meanwhile reads, changes and writes the file as it is, and is seen at once.
// They nest.
class ReadAsOne {
public:
    ReadAsOne();
    ~ReadAsOne();
    ReadAsOne(const ReadAsOne&) = delete;
    ReadAsOne& operator=(const ReadAsOne&) = delete;
};

} // namespace registry
