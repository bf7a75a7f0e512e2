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

// Loads the library registered for the ProgID now, while the program waits
// for something else, so that a CreateObject later finds it loaded (a
// library stays loaded for the life of the process). A ProgID that is not
// registered, or a library that cannot be loaded, is left for that
// CreateObject to report.
void LoadServerAhead(const QString& progId);

} // namespace com
