#pragma once
// The error value of the language runtime: a number and a description, as
// the original's run-time errors carry them across calls and libraries.
// Every failure the system shows is described through DescriptionOf or
// CurrentError, whatever threw it.
#include <QByteArray>
#include <QString>
#include <exception>

namespace basic {

// Run-time error numbers that the runtime itself raises.
enum ErrorNumber : qint32 {
    errInvalidCall = 5,        // "Invalid procedure call or argument"
    errOverflow = 6,           // "Overflow"
    errSubscript = 9,          // "Subscript out of range"
    errDivisionByZero = 11,    // "Division by zero"
    errTypeMismatch = 13,      // "Type mismatch"
    errInvalidPattern = 93,    // "Invalid pattern string"
    errCannotCreateObject = 429, // "ActiveX component can't create object"
    errAutomation = 440,       // "Automation error": a failure that carries no number of its own
};

// The standard description of a run-time error number (empty when unknown).
QString ErrorDescription(qint32 number);

class BasicError : public std::exception {
public:
    // Without a description the standard one of the number is taken.
    explicit BasicError(qint32 number, const QString& description = QString());

    // "number: description", for logs; messages use DescriptionOf.
    const char* what() const noexcept override { return m_what.constData(); }

    qint32 Number;
    QString Description;

private:
    QByteArray m_what;
};

// The description of any failure: a runtime error's (the engine's included)
// without its number, any other exception's text as it is.
QString DescriptionOf(const std::exception& e);

// The error object of a procedure that handles its own errors.
struct ErrObject {
    qint32 Number = 0;
    QString Description;

    void Clear()
    {
        Number = 0;
        Description.clear();
    }
    ErrObject& operator=(const BasicError& error)
    {
        Number = error.Number;
        Description = error.Description;
        return *this;
    }
    // Throws it as a runtime error when it holds one.
    void Raise() const;
};

// The exception being handled, as an error value: a runtime error with its
// own number, any other failure as errAutomation. Only inside a catch.
ErrObject CurrentError();

// The error value of the process: the last failure that a library member
// handed to its caller instead of raising it. One instance per process.
ErrObject& Err();

// The answer of a member that keeps its failure in Err(), for a caller that
// handles that failure as its own: the failure is raised again.
template <class R>
R Raised(R value)
{
    Err().Raise();
    return value;
}

} // namespace basic
