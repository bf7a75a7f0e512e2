#pragma once
// The error value of the language runtime: a number and a description, as
// the original's run-time errors carry them across calls and libraries.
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
};

// The standard description of a run-time error number (empty when unknown).
QString ErrorDescription(qint32 number);

class BasicError : public std::exception {
public:
    // Without a description the standard one of the number is taken.
    explicit BasicError(qint32 number, const QString& description = QString());

    const char* what() const noexcept override { return m_what.constData(); }

    qint32 Number;
    QString Description;

private:
    QByteArray m_what;
};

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
};

// The error value of the process: the last failure that a library member
// handed to its caller instead of raising it. One instance per process.
ErrObject& Err();

} // namespace basic
