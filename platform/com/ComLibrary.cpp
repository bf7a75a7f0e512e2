#include "platform/com/ComLibrary.h"

#include <QFileInfo>
#include <QLibrary>

namespace com {

ComLibrary::LoadResult ComLibrary::Load(const QString& path, QString* error)
{
    const auto fail = [&](LoadResult result, const QString& reason) {
        if (error)
            *error = reason;
        return result;
    };
    if (!QFileInfo(path).isFile())
        return fail(LoadResult::NotFound, QStringLiteral("file not found: %1").arg(path));
    QLibrary library(path);
    if (!library.load())
        return fail(LoadResult::CannotLoad, library.errorString());
    m_register = reinterpret_cast<RegisterFn>(library.resolve("MavoDllRegisterServer"));
    m_unregister = reinterpret_cast<UnregisterFn>(library.resolve("MavoDllUnregisterServer"));
    m_create = reinterpret_cast<CreateFn>(library.resolve("MavoDllCreateObject"));
    if (!m_register || !m_unregister || !m_create) {
        m_register = nullptr;
        m_unregister = nullptr;
        m_create = nullptr;
        library.unload();
        return fail(LoadResult::NotOurs, QStringLiteral("%1 is not a library with registration entries").arg(path));
    }
    return LoadResult::Loaded;
}

QString EntryResultText(int result)
{
    switch (result) {
    case 0: return QString();
    case SELFREG_E_CLASS: return QStringLiteral("a class registration could not be written to the registry");
    case E_INVALIDARG: return QStringLiteral("no library file was named");
    case kNoEntry: return QStringLiteral("the library is not loaded with its registration entries");
    default: return QStringLiteral("the entry failed with code %1").arg(result);
    }
}

namespace {

int WithReason(int result, QString* error)
{
    if (result != 0 && error)
        *error = EntryResultText(result);
    return result;
}

} // namespace

int ComLibrary::Register(const QString& libraryPath, QString* error) const
{
    return WithReason(m_register ? m_register(libraryPath.toUtf8().constData()) : kNoEntry, error);
}

int ComLibrary::Unregister(QString* error) const
{
    return WithReason(m_unregister ? m_unregister() : kNoEntry, error);
}

IObject* ComLibrary::CreateObject(const QString& progId) const
{
    return m_create ? m_create(progId.toUtf8().constData()) : nullptr;
}

} // namespace com
