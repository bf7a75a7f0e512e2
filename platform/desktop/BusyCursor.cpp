#include "platform/desktop/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace desktop {
namespace {
int g_depth = 0;

bool HasScreen() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
} // namespace

BusyCursor::BusyCursor()
{
    ++g_depth;
    if (HasScreen())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    --g_depth;
    if (HasScreen())
        QGuiApplication::restoreOverrideCursor();
}

bool BusyCursor::Active() { return g_depth > 0; }

} // namespace desktop
