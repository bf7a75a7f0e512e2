#pragma once
// Thrown inside a walk over the drawing's items when the connection to the
// session is lost at a numbered point: it leaves the walk for the member's
// loop, which reports the point and reconnects or gives up.
#include "platform/basic/BasicError.h"

struct LostAt {
    int point = 0;
    basic::ErrObject error;
};
