#include "platform/desktop/Guarded.h"

namespace desktop {

void HandleFailure(const OnError& how)
{
    const basic::ErrObject err = basic::CurrentError();
    if (how.keep)
        basic::Err() = err;
    else if (!how.quiet || !how.quiet(err)) {
        MsgBox(how.member + how.separator + err.Description + how.after, how.buttons, how.title);
        if (how.said)
            how.said(err);
    }
}

} // namespace desktop
