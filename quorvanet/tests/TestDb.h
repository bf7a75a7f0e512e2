#pragma once
// A temporary program folder holding a fresh database made from the schema,
// plain or keyed, for the tests of the database library. The test's own
// connection (Db()) prepares and checks rows beside the object under test.
#include "platform/jet/Connection.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class clsQuorvanet;

namespace basic {
class StrArray2;
}

namespace quorvanet_test {

class TestDb {
public:
    struct Options {
        QString key = {};                     // empty: a plain file
        bool seed = false;                    // the rows of the demo database
        QStringList leaveOut = {};            // tables not made, e.g. "REGISTRY"
        QString fileName = QStringLiteral("BAZA.mdb");
    };

    TestDb();
    explicit TestDb(const Options& options);
    ~TestDb();

    QString ProgramFolder() const;  // without a trailing separator
    QString DatabasePath() const;

    // A connection of the test's own to the database.
    jet::Connection& Db();
    // Runs one statement on it; the rows it changed.
    qint32 Exec(const QString& sql, const QVariantList& params = {});
    // The first column of the first row of a read, as text ("" for Null or no row).
    QString Scalar(const QString& sql, const QVariantList& params = {});

    // A database object whose program folder is this folder, as ThisAppPath
    // leaves it but with the look-up caches still empty (ThisAppPath loads them).
    std::unique_ptr<clsQuorvanet> NewQuorvanet() const;

    // Private parts of the object that the tests of the library reach.
    static void LoadRegistry(clsQuorvanet& q);                        // RegistretedOboz
    static QString FieldText(const jet::Recordset& rs, int index);    // FieldText
    static jet::Connection& Connection(clsQuorvanet& q);             // Db(): the open connection

private:
    registry::TempPlatformRoot m_platformRoot; // nothing of the test reaches the user's own platform files
    QTemporaryDir m_dir;
    QString m_key;
    QString m_path;
    QByteArray m_oldPassword;
    bool m_hadPassword = false;
    std::unique_ptr<jet::Connection> m_db;
};

// Makes a database file from the schema at path (its folder must exist).
void MakeDatabase(const QString& path, const TestDb::Options& options);

// The texts of column col of a (column, row) array, row by row.
QStringList ColumnTexts(const basic::StrArray2& arr, int col);

// The standards' abbreviations the tests pass where a member asks for them.
inline const QStringList kStd = {"ГОСТ", "ОСТ"};

} // namespace quorvanet_test
