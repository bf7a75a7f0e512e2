#include "platform/basic/BasicError.h"

namespace basic {

QString ErrorDescription(qint32 number)
{
    switch (number) {
    case errInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case errOverflow: return QStringLiteral("Overflow");
    case errSubscript: return QStringLiteral("Subscript out of range");
    case errDivisionByZero: return QStringLiteral("Division by zero");
    case errTypeMismatch: return QStringLiteral("Type mismatch");
    case errInvalidPattern: return QStringLiteral("Invalid pattern string");
    default: return QString();
    }
}

BasicError::BasicError(qint32 number, const QString& description)
    : Number(number)
    , Description(description.isEmpty() ? ErrorDescription(number) : description)
    , m_what(QStringLiteral("%1: %2").arg(number).arg(Description).toUtf8())
{
}

ErrObject& Err()
{
    static ErrObject err;
    return err;
}

} // namespace basic
