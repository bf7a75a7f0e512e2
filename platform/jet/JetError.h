#pragma once
// The error of the database engine: what the statement or the file refused,
// as a readable text. Members of the database library catch it and show its
// description.
#include <QString>
#include <exception>

namespace jet {

class JetError : public std::exception {
public:
    explicit JetError(QString description, int code = 0)
        : Description(std::move(description)), Code(code), m_what(Description.toUtf8()) {}
    const char* what() const noexcept override { return m_what.constData(); }

    // Another program held the file past the wait, or the file is damaged
    // (the engine's SQLITE_BUSY and SQLITE_CORRUPT, of any extended code).
    bool IsBusy() const { return (Code & 0xFF) == 5; }
    bool IsCorrupt() const { return (Code & 0xFF) == 11; }

    QString Description;
    int Code; // the engine's result code, 0 when the error is ours

private:
    QByteArray m_what;
};

} // namespace jet
