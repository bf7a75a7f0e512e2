#include "platform/forms/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace forms {

bool SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("MAVO_SCREENSHOTS");
    if (folder.isEmpty() || name.isEmpty())
        return false;
    if (!QDir().mkpath(folder))
        return false;
    const QPixmap picture = widget.grab();
    return picture.save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG");
}

} // namespace forms
