#pragma once
// The tables and columns of the document database: one definition, from
// which the build makes the empty and the demo database and against which the
// library checks every table and column name that a caller passes.
#include <QList>
#include <QString>
#include <QStringList>

namespace jet {
class Connection;
}

namespace schema {

enum class Type {
    Key,     // a counter that the database assigns on insert
    Text,    // compared without regard to case
    Number,
    Boolean, // 1 or 0
    Moment,  // date and time as text in the regional form
};

struct Column {
    QString name;
    Type type = Type::Text;
};

struct Table {
    QString name;
    QList<Column> columns;
    bool optional = false; // may be missing from a database file
};

const QList<Table>& Tables();

// The table or column of that name, compared without regard to case (some
// callers spell names in mixed case); nullptr when the schema has none.
const Table* FindTable(const QString& name);
const Column* FindColumn(const Table& table, const QString& name);

// Whether the open file holds at least one table of the schema, that is
// whether it is a database of this system at all.
bool HoldsSchemaTable(jet::Connection& db);

// A name for a statement: "NAME" in double quotes.
QString Quoted(const QString& name);

// The CREATE TABLE statement of one table.
QString CreateStatement(const Table& table);

// Makes every table of the schema, the optional ones included unless left
// out, on an open connection to an empty file.
void CreateTables(jet::Connection& db, const QStringList& leaveOut = {});

} // namespace schema
