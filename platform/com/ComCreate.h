#pragma once
// Creating objects by ProgID: the registration leads from the ProgID to the
// class id and its library file; the library is loaded at run time and its
// factory (MavoDllCreateObject) makes the object. A ProgID that is not
// registered cannot be created.
#include "platform/com/ComObject.h"

#include <QString>

namespace com {

// The new object, or nullptr with the reason in *error.
ObjectPtr CreateObject(const QString& progId, QString* error = nullptr);

} // namespace com
