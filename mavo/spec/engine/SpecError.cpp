#include "mavo/spec/engine/SpecError.h"

#include "platform/basic/BasicError.h"

void SpecErrorBox(const QString& head, const std::exception& e, int buttons)
{
    desktop::MsgBox(head + basic::DescriptionOf(e), buttons);
}
