#pragma once
// Objects that cross a library boundary. A library that serves classes by
// ProgID derives them from com::IObject and exports the entries declared in
// ComServer.h; callers create them with com::CreateObject (ComCreate.h).
#include <memory>

namespace com {

class IObject {
public:
    virtual ~IObject() = default;
};

using ObjectPtr = std::shared_ptr<IObject>;

// Late binding becomes a cast to the interface the caller expects.
template <class T>
std::shared_ptr<T> As(const ObjectPtr& object)
{
    return std::dynamic_pointer_cast<T>(object);
}

} // namespace com
