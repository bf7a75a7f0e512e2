#include "quorvanet/tests/TestDb.h"

#include "platform/basic/StrArray2.h"
#include "platform/desktop/Programs.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/schema/Schema.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace quorvanet_test {

QStringList ColumnTexts(const basic::StrArray2& arr, int col)
{
    QStringList texts;
    for (int row = 0; row <= arr.UBound(2); ++row)
        texts << arr(col, row);
    return texts;
}

void MakeDatabase(const QString& path, const TestDb::Options& options)
{
    jet::Connection db;
    QString error;
    if (!db.Open(path, options.key, jet::Connection::Mode::Create, &error))
        throw std::runtime_error(error.toStdString());
    jet::Transaction tr(db); // one write to the disk, not one per table
    schema::CreateTables(db, options.leaveOut);
    if (options.seed) {
        for (const char* script : {QUORVANET_FIXED_SQL, QUORVANET_SEED_SQL}) {
            QFile seed(QString::fromUtf8(script));
            if (!seed.open(QIODevice::ReadOnly))
                throw std::runtime_error("seed rows not found");
            db.ExecuteScript(QString::fromUtf8(seed.readAll()));
        }
    }
    tr.Commit();
}

TestDb::TestDb() : TestDb(Options{}) {}

TestDb::TestDb(const Options& options) : m_key(options.key)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    // The library's password setting is the key of this database.
    m_hadPassword = qEnvironmentVariableIsSet("MAVO_DB_PASSWORD");
    m_oldPassword = qgetenv("MAVO_DB_PASSWORD");
    desktop::ForgetDatabasePassword(); // taken by an earlier test
    if (!m_key.isEmpty())
        qputenv("MAVO_DB_PASSWORD", m_key.toUtf8());
    else
        qunsetenv("MAVO_DB_PASSWORD");

    QDir(m_dir.path()).mkpath(QStringLiteral("program"));
    m_path = ProgramFolder() + u'/' + options.fileName;
    MakeDatabase(m_path, options);
}

TestDb::~TestDb()
{
    m_db.reset();
    if (m_hadPassword)
        qputenv("MAVO_DB_PASSWORD", m_oldPassword);
    else
        qunsetenv("MAVO_DB_PASSWORD");
}

QString TestDb::ProgramFolder() const
{
    return m_dir.filePath(QStringLiteral("program"));
}

QString TestDb::DatabasePath() const
{
    return m_path;
}

jet::Connection& TestDb::Db()
{
    if (!m_db) {
        m_db = std::make_unique<jet::Connection>();
        QString error;
        if (!m_db->Open(m_path, m_key, jet::Connection::Mode::Existing, &error))
            throw std::runtime_error(error.toStdString());
    }
    return *m_db;
}

qint32 TestDb::Exec(const QString& sql, const QVariantList& params)
{
    return Db().Execute(sql, params);
}

QString TestDb::Scalar(const QString& sql, const QVariantList& params)
{
    const jet::Recordset rs = Db().Query(sql, params);
    return rs.AtEnd() ? QString() : rs.Value(0).toString();
}

std::unique_ptr<clsQuorvanet> TestDb::NewQuorvanet() const
{
    auto q = std::make_unique<clsQuorvanet>();
    q->m_programFolder = ProgramFolder();
    return q;
}

void TestDb::LoadRegistry(clsQuorvanet& q)
{
    q.RegistretedOboz();
}

QString TestDb::FieldText(const jet::Recordset& rs, int index)
{
    return clsQuorvanet::FieldText(rs, index);
}

jet::Connection& TestDb::Connection(clsQuorvanet& q)
{
    return q.Db();
}

} // namespace quorvanet_test
