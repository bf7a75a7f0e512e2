#pragma once
// The window tests of the start-up share the forms layer's fixture: the
// application object, a platform root of their own, and letting unloaded
// windows go.
#include "platform/forms/tests/FormsTestSupport.h"

using WindowTest = FormsTest;
