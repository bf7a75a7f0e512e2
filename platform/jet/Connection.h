#pragma once
// One connection to a database file, plain or keyed (SQLCipher). The file is
// a standard SQLite database that the engine's own shells can read. Text
// columns declared with the collation TextCollation() (the engine's NOCASE)
// compare, on the connections of this library, without regard to case,
// Cyrillic included; LIKE takes '%', '_', "[a-z]" and "[!...]" and
// ignores case (ranges by code point, so Ё lies outside А-Я); the functions
// LEN(x), IS_NULL(x), ISNUMERIC(x) and ISDATE(x) test values as the program
// does (the locale of platform/basic). ISNULL is a keyword of the engine, so
// the null test is IS_NULL(x) or the plain "x IS NULL".
//
// Values go as bound parameters ('?' in the statement, in order): an invalid
// QVariant binds Null, bool binds 1 or 0 (statements write 1 and 0: this
// engine has no TRUE and FALSE), integers and doubles bind as numbers,
// everything else as text.
#include "platform/jet/JetError.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3;

namespace jet {

// The collation to declare on text columns ("TEXT COLLATE ...").
QString TextCollation();

// Counts of successful opens and of closes in this process, for tests that
// prove who opens and closes a connection.
int OpenCount();
int CloseCount();

// How long an opening and the statements wait for a file that another
// program holds, unless told otherwise.
constexpr int kDefaultBusyTimeoutMs = 5000;

class Connection {
public:
    enum class Mode { Existing, Create };

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the file with the key (empty: a plain file). A wrong or missing
    // key, or a file that is no database, is found at once by a probe read
    // and fails the opening. On failure nothing stays open and *error gets
    // the engine's text. Mode::Create makes a new file when there is none.
    // A file that another program has locked is waited for (busyTimeoutMs,
    // also the statements' wait); a file of an earlier build is converted to
    // the standard collation on the way.
    [[nodiscard]] bool Open(const QString& path, const QString& key = QString(),
                            Mode mode = Mode::Existing, QString* error = nullptr,
                            int busyTimeoutMs = kDefaultBusyTimeoutMs);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Milliseconds to wait for a file that another computer has locked.
    void SetBusyTimeout(int milliseconds);

    // A statement; the result is the number of rows it changed.
    qint32 Execute(const QString& sql, const QVariantList& params = {});
    // Several statements without parameters (a script), one after another.
    void ExecuteScript(const QString& sql);
    // A read positioned on its first row.
    Recordset Query(const QString& sql, const QVariantList& params = {});
    // The id the engine gave the row inserted last on this connection.
    qint64 LastInsertId() const;
    // Names of every table and view of the file, system tables included.
    QStringList Tables();

    // The engine's quick integrity check: true when the file is sound, false
    // when it is damaged; throws JetError when it cannot be run (a lock).
    bool QuickCheck();

    bool InTransaction() const;
    void BeginTransaction();
    void Commit();
    void Rollback();

private:
    sqlite3_stmt* Prepare(const QString& sql, const QVariantList& params);
    [[noreturn]] void Fail() const;
    void ConvertOldCollation();

    sqlite3* m_db = nullptr;
};

// Rolls back on destruction unless Commit() was called. Inside a transaction
// that is already running it does nothing: the outer one decides.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Connection& m_connection;
    bool m_done = false;
    bool m_joined = false;
};

} // namespace jet
