/*
 * Reaches a handle's document content and makes two guarded writes to it, each assigning only
 * after its checks have passed, so that a refusal leaves the content as it was.
 */
#include "platform/inventor/InventorHandle.h"

#include "platform/inventor/DrawingLookup.h"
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
    // Changed() is not called here, unlike in SetPromptResultIn, so marking the content is left to
    // the caller.
    text = formatted;
    return Success();
}

Status Handle::SetPromptResultIn(const SketchData* sketch, const TextBox& box, QMap<qint64, QString>& prompts,
                                 const QString& text) const
{
    if (const auto fault = m_session->Fault(QStringLiteral("SetPromptResultText")))
        return *fault;
    const TextBoxData* found = lookup::BoxIn(sketch, box, m_document);
    if (!found || !PromptOf(found->text))
        return Failure(QStringLiteral("SetPromptResultText: the text box is no prompted entry"));
    // Keyed by the box's id in the definition's sketch; the definition's own text stays as it is.
    lookup::SetPromptResult(prompts, found->id, text);
    Changed();
    return Success();
}

} // namespace inventor
