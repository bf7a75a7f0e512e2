#include "platform/forms/Events.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace forms {

void ReportEscapedError(const char* what)
{
    qCritical("An event handler ended with an error: %s", what);
}

void DoEvents()
{
    QCoreApplication::processEvents();
}

} // namespace forms
