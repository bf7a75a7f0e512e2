#pragma once
// A library of ours loaded at run time, with the entries of ComServer.h.
// Libraries stay loaded for the life of the process: objects they made may
// outlive every caller that knows where they came from.
#include "platform/com/ComObject.h"

#include <QString>

namespace com {

class ComLibrary {
public:
    enum class LoadResult { Loaded, NotFound, CannotLoad, NotOurs };

    // Anything but Loaded comes with the reason: a file that is missing,
    // cannot be loaded, or does not export the three entries.
    LoadResult Load(const QString& path, QString* error = nullptr);

    int Register(const QString& libraryPath) const;
    int Unregister() const;
    IObject* CreateObject(const QString& progId) const;

private:
    using RegisterFn = int (*)(const char*);
    using UnregisterFn = int (*)();
    using CreateFn = IObject* (*)(const char*);
    RegisterFn m_register = nullptr;
    UnregisterFn m_unregister = nullptr;
    CreateFn m_create = nullptr;
};

} // namespace com
