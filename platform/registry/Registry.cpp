#include "platform/registry/Registry.h"

#include "platform/fs/Ansi.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveStore.h"
#include "platform/registry/PlatformRoot.h"

#include <QHash>
#include <QMutex>
#include <QtEndian>

#include <utility>

namespace registry {
namespace {

struct OpenKey {
    HKey root = 0;
    QString path;
};

QMutex g_mutex;
QHash<HKey, OpenKey> g_openKeys;
HKey g_nextHandle = 0x100;

bool IsRoot(HKey key)
{
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

QString RootName(HKey root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    default: return QString();
    }
}

// The reason of a failure, for a caller that asked for it.
bool Failed(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool ValidName(const QString& name)
{
    for (const QChar c : name) {
        if (c.unicode() < 0x20)
            return false;
    }
    return true;
}

// The root and full path that key + subKey name; false for a bad handle.
bool Resolve(HKey key, const QString& subKey, OpenKey& target)
{
    if (IsRoot(key)) {
        target = {key, HiveFile::NormalizePath(subKey)};
        return true;
    }
    QMutexLocker lock(&g_mutex);
    const auto it = g_openKeys.constFind(key);
    if (it == g_openKeys.constEnd())
        return false;
    target = {it->root, HiveFile::NormalizePath(it->path + QLatin1Char('\\') + subKey)};
    return true;
}

HKey NewHandle(const OpenKey& target)
{
    QMutexLocker lock(&g_mutex);
    const HKey handle = g_nextHandle++;
    g_openKeys.insert(handle, target);
    return handle;
}

// registry/<root>.hive under the platform root, its folder created on request.
QString HivePath(HKey root, bool createFolder)
{
    return PlatformPath(QStringLiteral("registry/") + RootName(root) + QLatin1String(".hive"), createFolder);
}

bool LoadHive(HKey root, HiveFile& hive)
{
    if (!IsRoot(root))
        return false;
    return ReadHive(HiveFilePath(root), hive);
}

// change returns whether it changed the hive (see ChangeHive of HiveStore).
template <class Change>
bool ChangeRoot(HKey root, Change change, QString* error)
{
    if (!IsRoot(root))
        return Failed(error, StatusText(ERROR_INVALID_HANDLE));
    return ChangeHive(HivePath(root, true), change, error);
}

int FindValue(const HiveKey& key, const QString& name)
{
    for (int i = 0; i < key.values.size(); ++i) {
        if (key.values[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool StoreValue(HKey root, const QString& path, const QString& name, const Value& value, QString* error)
{
    if (!ValidName(path) || !ValidName(name))
        return Failed(error, StatusText(ERROR_INVALID_PARAMETER));
    return ChangeRoot(root, [&](HiveFile& hive) {
        // A value stored again as it is changes nothing and writes nothing.
        if (const HiveKey* existing = hive.Find(path)) {
            const int i = FindValue(*existing, name);
            if (i >= 0 && existing->values[i].second == value)
                return false;
        }
        HiveKey& key = hive.Create(path);
        const int i = FindValue(key, name);
        if (i < 0)
            key.values.append({name, value});
        else
            key.values[i].second = value;
        return true;
    }, error);
}

} // namespace

QString HiveFilePath(HKey root)
{
    if (!IsRoot(root))
        return QString();
    return HivePath(root, false);
}

QString HiveProblem(HKey root)
{
    if (!IsRoot(root))
        return QString();
    HiveFile hive;
    QString error;
    return ReadHive(HiveFilePath(root), hive, &error) ? QString() : error;
}

QByteArray Value::Data() const
{
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return fs::ToAnsi(text) + QByteArray(1, '\0');
    case REG_DWORD: {
        QByteArray data(4, '\0');
        qToLittleEndian(number, data.data());
        return data;
    }
    default:
        return bytes;
    }
}

Value Value::FromData(quint32 type, const QByteArray& data)
{
    Value value;
    value.type = type;
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        const qsizetype end = data.indexOf('\0');
        value.text = fs::FromAnsi(end < 0 ? data : data.left(end));
        break;
    }
    case REG_DWORD: {
        QByteArray four = data.left(4);
        four.append(QByteArray(4 - four.size(), '\0'));
        value.number = qFromLittleEndian<quint32>(four.constData());
        break;
    }
    default:
        value.bytes = data;
    }
    return value;
}

// --- Handle functions ------------------------------------------------------

qint32 RegCreateKeyEx(HKey key, const QString& subKey, quint32 /*access*/, HKey* result)
{
    OpenKey target;
    if (!Resolve(key, subKey, target))
        return ERROR_INVALID_HANDLE;
    if (!ValidName(target.path))
        return ERROR_INVALID_PARAMETER;
    if (!CreateKey(target.root, target.path))
        return ERROR_WRITE_FAULT;
    if (result)
        *result = NewHandle(target);
    return ERROR_SUCCESS;
}

qint32 RegOpenKeyEx(HKey key, const QString& subKey, quint32 /*access*/, HKey* result)
{
    OpenKey target;
    if (!Resolve(key, subKey, target))
        return ERROR_INVALID_HANDLE;
    if (!target.path.isEmpty() && !KeyExists(target.root, target.path))
        return ERROR_FILE_NOT_FOUND;
    if (result)
        *result = NewHandle(target);
    return ERROR_SUCCESS;
}

qint32 RegCloseKey(HKey key)
{
    if (IsRoot(key))
        return ERROR_SUCCESS;
    QMutexLocker lock(&g_mutex);
    return g_openKeys.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

qint32 RegQueryValueEx(HKey key, const QString& valueName, quint32* type, QByteArray* data,
                       quint32* size)
{
    OpenKey target;
    if (!Resolve(key, QString(), target))
        return ERROR_INVALID_HANDLE;
    const std::optional<Value> value = ReadValue(target.root, target.path, valueName);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    const QByteArray bytes = value->Data();
    const auto needed = static_cast<quint32>(bytes.size());
    if (type)
        *type = value->type;
    if (!data) {
        if (size)
            *size = needed;
        return ERROR_SUCCESS;
    }
    if (!size)
        return ERROR_INVALID_PARAMETER;
    if (needed > *size) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    *data = bytes;
    *size = needed;
    return ERROR_SUCCESS;
}

qint32 RegSetValueEx(HKey key, const QString& valueName, quint32 type, const QByteArray& data)
{
    OpenKey target;
    if (!Resolve(key, QString(), target))
        return ERROR_INVALID_HANDLE;
    if (!ValidName(valueName))
        return ERROR_INVALID_PARAMETER;
    return StoreValue(target.root, target.path, valueName, Value::FromData(type, data), nullptr)
        ? ERROR_SUCCESS
        : ERROR_WRITE_FAULT;
}

qint32 RegDeleteValue(HKey key, const QString& valueName)
{
    OpenKey target;
    if (!Resolve(key, QString(), target))
        return ERROR_INVALID_HANDLE;
    if (!ReadValue(target.root, target.path, valueName))
        return ERROR_FILE_NOT_FOUND;
    return DeleteValue(target.root, target.path, valueName) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

int OpenKeyCount()
{
    QMutexLocker lock(&g_mutex);
    return g_openKeys.size();
}

// --- Plain functions -------------------------------------------------------

bool KeyExists(HKey root, const QString& subKey)
{
    HiveFile hive;
    if (!LoadHive(root, hive))
        return false;
    return HiveFile::NormalizePath(subKey).isEmpty() || std::as_const(hive).Find(subKey) != nullptr;
}

std::optional<Value> ReadValue(HKey root, const QString& subKey, const QString& valueName)
{
    HiveFile hive;
    if (!LoadHive(root, hive))
        return std::nullopt;
    const HiveKey* key = std::as_const(hive).Find(subKey);
    if (!key)
        return std::nullopt;
    const int i = FindValue(*key, valueName);
    if (i < 0)
        return std::nullopt;
    return key->values[i].second;
}

QString ReadText(HKey root, const QString& subKey, const QString& valueName, const QString& defaultText)
{
    const std::optional<Value> value = ReadValue(root, subKey, valueName);
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ))
        return defaultText;
    return value->text;
}

bool WriteValue(HKey root, const QString& subKey, const QString& valueName, const Value& value, QString* error)
{
    return StoreValue(root, HiveFile::NormalizePath(subKey), valueName, value, error);
}

bool WriteText(HKey root, const QString& subKey, const QString& valueName, const QString& text, QString* error)
{
    return WriteValue(root, subKey, valueName, Value::Text(text), error);
}

bool WriteNumber(HKey root, const QString& subKey, const QString& valueName, quint32 number, QString* error)
{
    return WriteValue(root, subKey, valueName, Value::Number(number), error);
}

bool CreateKey(HKey root, const QString& subKey, QString* error)
{
    const QString path = HiveFile::NormalizePath(subKey);
    if (path.isEmpty())
        return true;
    if (!ValidName(path))
        return Failed(error, StatusText(ERROR_INVALID_PARAMETER));
    return ChangeRoot(root, [&](HiveFile& hive) {
        if (hive.Find(path))
            return false;
        hive.Create(path);
        return true;
    }, error);
}

bool DeleteValue(HKey root, const QString& subKey, const QString& valueName, QString* error)
{
    if (!ReadValue(root, subKey, valueName))
        return true;
    return ChangeRoot(root, [&](HiveFile& hive) {
        HiveKey* key = hive.Find(subKey);
        const int i = key ? FindValue(*key, valueName) : -1;
        if (i < 0)
            return false;
        key->values.removeAt(i);
        return true;
    }, error);
}

bool DeleteKey(HKey root, const QString& subKey, QString* error)
{
    const QString path = HiveFile::NormalizePath(subKey);
    if (path.isEmpty())
        return Failed(error, QStringLiteral("a root key cannot be removed"));
    if (!KeyExists(root, path))
        return true;
    return ChangeRoot(root, [&](HiveFile& hive) {
        if (!hive.Find(path))
            return false;
        hive.Remove(path);
        return true;
    }, error);
}

QString StatusText(qint32 status)
{
    switch (status) {
    case ERROR_SUCCESS: return QStringLiteral("The operation completed successfully.");
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("The system cannot find the file specified.");
    case ERROR_INVALID_HANDLE: return QStringLiteral("The handle is invalid.");
    case ERROR_WRITE_FAULT: return QStringLiteral("The system cannot write to the specified device.");
    case ERROR_INVALID_PARAMETER: return QStringLiteral("The parameter is incorrect.");
    case ERROR_MORE_DATA: return QStringLiteral("More data is available.");
    default: return QStringLiteral("Unknown error %1.").arg(status);
    }
}

QStringList ValueNames(HKey root, const QString& subKey)
{
    HiveFile hive;
    QStringList names;
    if (!LoadHive(root, hive))
        return names;
    if (const HiveKey* key = std::as_const(hive).Find(subKey)) {
        for (const auto& entry : key->values)
            names.append(entry.first);
    }
    return names;
}

QStringList SubKeyNames(HKey root, const QString& subKey)
{
    HiveFile hive;
    if (!LoadHive(root, hive))
        return {};
    return hive.Children(subKey);
}

} // namespace registry
