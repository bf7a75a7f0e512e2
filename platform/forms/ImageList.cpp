#include "platform/forms/ImageList.h"

namespace forms {

ImageList::ImageList(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

} // namespace forms
