#include "mavo/specification/builder/QuantityPrompt.h"

#include "mavo/common/modGlobals.h"
#include "mavo/specification/Required.h"
#include "mavo/specification/engine/SpecItems.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/InputBox.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/IclsFunc.h"

namespace {

bool Retry(const QString& message)
{
    return desktop::MsgBox(message, desktop::vbInformation | desktop::vbRetryCancel) == desktop::vbRetry;
}

} // namespace

std::optional<QString> AskNaturalQuantity(const QString& prompt, const QString& title, const QString& defaultText,
                                          const QString& notNatural)
{
    QString offered = defaultText;
    for (;;) {
        const QString answer = desktop::InputBox(prompt, title, offered);
        if (answer.isEmpty())
            return std::nullopt;
        const QString number = Required(goFunc).ExtractNaturalNumber(answer);
        if (!number.isEmpty())
            return number;
        if (!Retry(notNatural))
            return std::nullopt;
        offered = answer;
    }
}

std::optional<QString> AskMaterialQuantity(const QString& prompt, const QString& title, const QString& defaultText,
                                           const MaterialQuantityTexts& texts)
{
    QString offered = defaultText;
    for (;;) {
        const QString answer = desktop::InputBox(prompt, title, offered).trimmed();
        if (answer.isEmpty())
            return std::nullopt;
        QString unit;
        const QString number = Required(goFunc).ExtractRealNumber(answer, &unit);
        unit = unit.trimmed().toLower();
        QString message;
        QString rejected = answer;
        if (number.isEmpty()) {
            message = texts.noNumber;
        } else if (unit.isEmpty()) {
            message = texts.noUnit;
            rejected = number;
        } else if (!IsUnitText(unit)) {
            message = texts.badUnit;
        } else {
            return number + u' ' + unit;
        }
        if (!Retry(message))
            return std::nullopt;
        offered = texts.retryWithFirstDefault ? defaultText : rejected;
    }
}
