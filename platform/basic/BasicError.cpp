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
    case errCannotCreateObject: return QStringLiteral("ActiveX component can't create object");
    case errAutomation: return QStringLiteral("Automation error");
    default: return QString();
    }
}

BasicError::BasicError(qint32 number, const QString& description)
    : Number(number)
    , Description(description.isEmpty() ? ErrorDescription(number) : description)
    , m_what(QStringLiteral("%1: %2").arg(number).arg(Description).toUtf8())
{
}

QString DescriptionOf(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const BasicError*>(&e))
        return error->Description;
    return QString::fromUtf8(e.what());
}

void ErrObject::Raise() const
{
    if (Number != 0)
        throw BasicError(Number, Description);
}

ErrObject CurrentError()
{
    ErrObject err;
    try {
        throw;
    } catch (const BasicError& e) {
        err = e;
    } catch (const std::exception& e) {
        err.Number = errAutomation;
        err.Description = DescriptionOf(e);
    } catch (...) {
        err.Number = errAutomation;
        err.Description = ErrorDescription(errAutomation);
    }
    return err;
}

ErrObject& Err()
{
    static ErrObject err;
    return err;
}

} // namespace basic
