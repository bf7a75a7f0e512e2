#include "platform/desktop/DesktopFake.h"

namespace desktop {
namespace {
DesktopFake* g_fake = nullptr;
}

DesktopFake::DesktopFake() { g_fake = this; }

DesktopFake::~DesktopFake()
{
    if (g_fake == this)
        g_fake = nullptr;
}

DesktopFake* DesktopFake::Current() { return g_fake; }

} // namespace desktop
