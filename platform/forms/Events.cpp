#include "platform/forms/Events.h"

#include "platform/desktop/Guarded.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <QObject>

namespace forms {

void ReportEscapedError(const QString& handler)
{
    desktop::HandleFailure(desktop::OnError(handler, desktop::vbCritical));
}

QString HandlerName(const QObject& control, const char* event)
{
    return control.objectName() + QLatin1Char('_') + QLatin1String(event);
}

void DoEvents()
{
    Form::PaintLongHeldWindows();
    QCoreApplication::processEvents();
}

} // namespace forms
