#pragma once
// The interface of the classes that the test library serves.
#include "platform/com/ComObject.h"

#include <QString>

class ITestGreeter : public com::IObject {
public:
    virtual QString Greet(const QString& name) const = 0;
};
