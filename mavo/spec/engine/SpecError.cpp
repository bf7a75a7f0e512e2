#include "mavo/spec/engine/SpecError.h"

#include "platform/basic/BasicError.h"

QString SpecErrorDescription(const std::exception& e)
{
    if (const auto* basicError = dynamic_cast<const basic::BasicError*>(&e))
        return basicError->Description;
    return QString::fromUtf8(e.what());
}

void SpecErrorBox(const QString& head, const std::exception& e, int buttons)
{
    desktop::MsgBox(head + SpecErrorDescription(e), buttons);
}
