#include "platform/jet/Connection.h"

#include "platform/fs/SafeFile.h"
#include "platform/jet/SqlText.h"

#include <sqlite3.h>

#include <QFile>

#include <atomic>

namespace jet {

namespace {

std::atomic<int> g_opens{0};
std::atomic<int> g_closes{0};

// Whether the key suits the file as its first bytes show it: a plain file
// begins with the engine's header, a keyed one with random bytes.
bool KeyFitsHeader(const QString& path, const QString& key)
{
    static const QByteArray kPlainHeader("SQLite format 3", 16); // with its zero byte
    QFile file(path);
    if (!fs::OpenForReading(file))
        return false;
    const QByteArray head = file.read(kPlainHeader.size());
    if (head.size() < kPlainHeader.size())
        return false;
    return (head == kPlainHeader) == key.isEmpty();
}

QString EngineText(sqlite3* db)
{
    if (!db)
        return QStringLiteral("out of memory");
    return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(db)));
}

} // namespace

int OpenCount()
{
    return g_opens.load();
}

int CloseCount()
{
    return g_closes.load();
}

Connection::~Connection()
{
    Close();
}

bool Connection::Open(const QString& path, const QString& key, Mode mode, QString* error, int busyTimeoutMs)
{
    Close();
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::Create)
        flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        // Before the first read: a file that another program is writing
        // waits, instead of being taken for one that cannot be opened.
        sqlite3_busy_timeout(db, busyTimeoutMs);
    }
    if (rc == SQLITE_OK && !key.isEmpty()) {
        QByteArray secret = key.toUtf8();
        rc = sqlite3_key(db, secret.constData(), int(secret.size()));
        secret.fill('\0');
    }
    // The key is only checked when a page is read: read one now, so that a
    // wrong or missing key fails the opening and not a later statement.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    // Still locked after the wait: the opening holds when the file's header
    // says the key fits, and the lock is reported by the first statement
    // that meets it.
    const bool locked = (rc & 0xFF) == SQLITE_BUSY;
    if (locked && KeyFitsHeader(path, key)) {
        rc = SQLITE_OK;
        // It has been waited for once: the statement that meets the lock
        // says so at once rather than after a second wait.
        sqlite3_busy_timeout(db, 0);
    }
    if (rc != SQLITE_OK) {
        if (error)
            *error = EngineText(db);
        sqlite3_close_v2(db);
        return false;
    }
    RegisterSqlText(db);
    m_db = db;
    ++g_opens;
    if (!locked)
        ConvertOldCollation();
    return true;
}

bool Connection::QuickCheck()
{
    try {
        const Recordset rs = Query(QStringLiteral("PRAGMA quick_check;"));
        return !rs.AtEnd() && rs.Value(0).toString() == u"ok";
    } catch (const JetError& e) {
        if (e.IsCorrupt())
            return false;
        throw;
    }
}

void Connection::ConvertOldCollation()
{
    // Files of earlier builds declare their text columns with a collation of
    // the library's own name, which no other tool knows. The declaration is
    // rewritten to NOCASE in one transaction; the rows stay as they are
    // (their order does not depend on a collation) and the indexes are
    // rebuilt. A file that cannot be written now keeps the old name, which
    // this library still knows, and is converted at a later opening (so is
    // a file that another program holds at this one).
    try {
        const QString old = QStringLiteral("COLLATE ") + OldTextCollation();
        const QVariantList params{old};
        if (Query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE instr(sql, ?) > 0;"), params).Value(0).toInt() == 0)
            return;
        Transaction tr(*this);
        const qint64 version = Query(QStringLiteral("PRAGMA schema_version;")).Value(0).toLongLong();
        Execute(QStringLiteral("PRAGMA writable_schema = ON;"));
        Execute(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, ?, ?) WHERE instr(sql, ?) > 0;"),
                {old, QStringLiteral("COLLATE ") + TextCollation(), old});
        Execute(QStringLiteral("PRAGMA schema_version = %1;").arg(version + 1));
        Execute(QStringLiteral("PRAGMA writable_schema = OFF;"));
        Execute(QStringLiteral("REINDEX;"));
        tr.Commit();
    } catch (const JetError&) {
        // Left for a later opening (see above); the schema table is never
        // left writable.
        sqlite3_exec(m_db, "PRAGMA writable_schema = OFF;", nullptr, nullptr, nullptr);
    }
}

void Connection::Close()
{
    if (!m_db)
        return;
    // Reads still open are finalized by their owners; the engine frees the
    // connection after the last of them.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    ++g_closes;
}

void Connection::SetBusyTimeout(int milliseconds)
{
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

void Connection::Fail() const
{
    throw JetError(EngineText(m_db), m_db ? sqlite3_extended_errcode(m_db) : 0);
}

sqlite3_stmt* Connection::Prepare(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        throw JetError(QStringLiteral("Operation is not allowed when the object is closed."));
    sqlite3_stmt* stmt = nullptr;
    const void* tail = nullptr;
    const int bytes = int(sql.size() * sizeof(char16_t));
    if (sqlite3_prepare16_v2(m_db, sql.utf16(), bytes, &stmt, &tail) != SQLITE_OK)
        Fail();
    if (!stmt)
        throw JetError(QStringLiteral("empty statement"));
    const qsizetype used = (static_cast<const char16_t*>(tail) - reinterpret_cast<const char16_t*>(sql.utf16()));
    if (!sql.mid(used).trimmed().isEmpty()) {
        sqlite3_finalize(stmt);
        throw JetError(QStringLiteral("one statement at a time"));
    }
    if (sqlite3_bind_parameter_count(stmt) != params.size()) {
        sqlite3_finalize(stmt);
        throw JetError(QStringLiteral("the statement takes %1 parameters, %2 given")
                           .arg(sqlite3_bind_parameter_count(stmt))
                           .arg(params.size()));
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int n = i + 1;
        int rc = SQLITE_OK;
        switch (v.isValid() ? v.typeId() : QMetaType::UnknownType) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(stmt, n);
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, n, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt, n, v.toLongLong());
            break;
        case QMetaType::Float:
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt, n, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray data = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, n, data.constData(), int(data.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // The engine would mend a text that is not valid UTF-16 (an
            // unpaired surrogate) on the way in, so that two different texts
            // could become one key: such a text is refused. Texts go in as
            // UTF-8, which keeps a leading byte-order mark as a character.
            const QString text = v.toString();
            if (!text.isValidUtf16()) {
                sqlite3_finalize(stmt);
                throw JetError(QStringLiteral("the text of parameter %1 is not valid Unicode").arg(n));
            }
            const QByteArray utf8 = text.toUtf8();
            rc = sqlite3_bind_text(stmt, n, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            Fail();
        }
    }
    return stmt;
}

qint32 Connection::Execute(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = Prepare(sql, params);
    const int before = sqlite3_total_changes(m_db);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        Fail();
    return qint32(sqlite3_total_changes(m_db) - before);
}

void Connection::ExecuteScript(const QString& sql)
{
    if (!m_db)
        throw JetError(QStringLiteral("Operation is not allowed when the object is closed."));
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail();
}

Recordset Connection::Query(const QString& sql, const QVariantList& params)
{
    Recordset rs(Prepare(sql, params));
    rs.MoveNext(); // to the first row; a failing read is freed by rs
    return rs;
}

qint64 Connection::LastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

QStringList Connection::Tables()
{
    QStringList names;
    for (Recordset rs = Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY rowid;"));
         !rs.AtEnd(); rs.MoveNext())
        names << rs.Value(0).toString();
    return names;
}

bool Connection::InTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

void Connection::BeginTransaction()
{
    Execute(QStringLiteral("BEGIN IMMEDIATE;"));
}

void Connection::Commit()
{
    Execute(QStringLiteral("COMMIT;"));
}

void Connection::Rollback()
{
    if (InTransaction())
        Execute(QStringLiteral("ROLLBACK;"));
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_joined = m_connection.InTransaction();
    if (!m_joined)
        m_connection.BeginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done && !m_joined) {
        try {
            m_connection.Rollback();
        } catch (const JetError&) {
            // Nothing more can be done; the engine rolls back on close.
        }
    }
}

void Transaction::Commit()
{
    if (!m_joined)
        m_connection.Commit();
    m_done = true;
}

} // namespace jet
