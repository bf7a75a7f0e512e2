#pragma once
// The CATIA application as the adapter reaches it: the running session,
// attached through the table of running objects ("CATIA.Application").
#include "platform/com/ComObject.h"

namespace catia {

class ICatiaApplication : public com::IObject {
public:
    // Whether the session's main window is shown.
    virtual bool Visible() const = 0;
    virtual void Visible(bool visible) = 0;
};

} // namespace catia
