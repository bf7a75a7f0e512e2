#include "platform/desktop/Guarded.h"

namespace desktop {

void HandleFailure(const OnError& how)
{
    const basic::ErrObject err = basic::CurrentError();
    if (how.keep)
        basic::Err() = err;
    else
        MsgBox(how.member + how.separator + err.Description + how.after, how.buttons, how.title);
}

} // namespace desktop
