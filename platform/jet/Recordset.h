#pragma once
// A forward-only read: the current row's fields by position or by name
// (names without regard to case), with Null told apart from the empty text.
#include "platform/jet/JetError.h"

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace jet {

class Recordset {
public:
    Recordset() = default;
    ~Recordset();
    Recordset(Recordset&& other) noexcept;
    Recordset& operator=(Recordset&& other) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // True when there is no current row (no rows at all, or past the last).
    bool AtEnd() const { return m_stmt == nullptr || m_atEnd; }
    // Steps to the next row; throws JetError when the engine fails.
    void MoveNext();
    // Ends the read early; the recordset is then at its end.
    void Close();

    int FieldCount() const;
    QString FieldName(int index) const;
    // Position of a field by name, without regard to case; -1 when none.
    int FieldIndex(const QString& name) const;

    // The value of the current row: invalid QVariant for Null, qlonglong,
    // double, QString or QByteArray otherwise. Unknown fields and reads past
    // the end throw JetError.
    QVariant Value(int index) const;
    QVariant Value(const QString& name) const;
    bool IsNull(int index) const;
    bool IsNull(const QString& name) const;

private:
    friend class Connection;
    explicit Recordset(sqlite3_stmt* stmt); // takes ownership; Query steps it to the first row
    int Checked(int index) const;
    int Checked(const QString& name) const;

    sqlite3_stmt* m_stmt = nullptr;
    bool m_atEnd = true;
};

} // namespace jet
