#include "platform/inventor/InventorHandle.h"

#include "platform/inventor/FormattedText.h"

namespace inventor {

Result<DocumentData*> Handle::Data() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    return &document.Value()->data;
}

Status Handle::WriteFormatted(QString& text, const QString& formatted, bool faultable) const
{
    if (faultable) {
        if (const auto fault = m_session->Fault(QStringLiteral("FormattedText")))
            return *fault;
    }
    if (const Status checked = CheckFormattedText(formatted); !checked)
        return checked;
    text = formatted;
    return Success();
}

} // namespace inventor
