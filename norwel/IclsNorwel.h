#pragma once
// The spreadsheet-document object as the program sees it: created by the
// ProgID "norwel.clsNorwel" and called by member name.
#include "platform/com/ComObject.h"

#include <memory>

class IclsFunc;

class IclsNorwel : public com::IObject {
public:
    // Keeps the functions object of the database library, which the
    // group-specification forming asks for the base of a designation.
    virtual void Func(const std::shared_ptr<IclsFunc>& newFunc) = 0;
};
