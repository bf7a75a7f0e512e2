#pragma once
// A library of ours loaded at run time, with the entries of ComServer.h.
// Libraries stay loaded for the life of the process: objects they made may
// outlive every caller that knows where they came from.
#include "platform/com/ComObject.h"

#include <QString>

namespace com {

// Results of the registration entries other than 0 (the platform's codes).
constexpr int SELFREG_E_CLASS = int(0x80040201u); // a class registration could not be written
constexpr int E_INVALIDARG = int(0x80070057u);    // no library file named
constexpr int kNoEntry = -1;                      // the library was not loaded with its entries

// The reason of an entry's result.
QString EntryResultText(int result);

class ComLibrary {
public:
    enum class LoadResult { Loaded, NotFound, CannotLoad, NotOurs };

    // Anything but Loaded comes with the reason: a file that is missing,
    // cannot be loaded, or does not export the three entries.
    LoadResult Load(const QString& path, QString* error = nullptr);

    // The entry's result: 0 on success, else one of the results below with
    // its reason in *error.
    int Register(const QString& libraryPath, QString* error = nullptr) const;
    int Unregister(QString* error = nullptr) const;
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
