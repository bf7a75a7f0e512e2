#include "quorvanet/schema/Schema.h"

#include "platform/jet/Connection.h"

#include <algorithm>

namespace schema {

namespace {

// "NAME" is a text column; "NAME:key", ":num", ":bool", ":moment" give the
// other types.
Table Make(const char* name, const QString& columns, bool optional = false)
{
    Table t;
    t.name = QString::fromLatin1(name);
    t.optional = optional;
    for (const QString& item : columns.split(u' ', Qt::SkipEmptyParts)) {
        const QString colName = item.section(u':', 0, 0);
        const QString kind = item.section(u':', 1, 1);
        Type type = Type::Text;
        if (kind == u"key")
            type = Type::Key;
        else if (kind == u"num")
            type = Type::Number;
        else if (kind == u"bool")
            type = Type::Boolean;
        else if (kind == u"moment")
            type = Type::Moment;
        t.columns.append({colName, type});
    }
    return t;
}

QString Numbered(const QString& prefix, int from, int to, const QString& suffix = QString(), int width = 1)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << prefix + QString::number(i).rightJustified(width, u'0') + suffix;
    return names.join(u' ');
}

QList<Table> Build()
{
    const QString docus = QStringLiteral(
        "DOCU_ID:key FILE SHEE PROJ PERV OBOZ NAIM TDOC MATE LITE MASS SCAL PAGE PAGS FIRM FORM SPRA "
        "IZME IZMK IZML NDOC IZMD DESI CHEC TCON ADDF NCON APPR ADDB DESD CHED TCOD ADDD NCOD APPD "
        "JOB7 JOB8 JOB9 FAM7 FAM8 FAM9 DAT7 DAT8 DAT9 ALIT ADOC ICUS INPO INVZ INDU INPD INDD "
        "OBOZ_LU TIT_YES TIT_DEPA TIT_OKP TIT_MARK TIT_YEAR ")
        + Numbered(QStringLiteral("TIT_STAMP"), 0, 5) + u' ' + Numbered(QStringLiteral("TIT_POST"), 0, 5) + u' '
        + Numbered(QStringLiteral("TIT_POSTF"), 0, 5) + u' ' + Numbered(QStringLiteral("TIT_POSTD"), 0, 5)
        + QStringLiteral(" FILEAI CMPU USR NOW:moment");
    return {
        Make("DOCUS", docus),
        Make("REGISTRY", QStringLiteral("REG_ID:key INDE FIRM CODE NUMB NAIM DATA DESI CMPU USR NOW:moment"), true),
        Make("DOCUMS", QStringLiteral("DOCUM_ID:key DOCUM")),
        Make("MATES", QStringLiteral("MATE_ID:key MATE SP CAD UNIT FREQUENT:bool MATEAI DENSAI")),
        Make("PRCHS", QStringLiteral("PRCH_ID:key PRCH SP")),
        Make("NAIMS", QStringLiteral("NAIM_ID:key NAIM NAIMS SP CAD")),
        Make("FIRMS", QStringLiteral("FIRM_ID:key FIRM CAD")),
        Make("PROJS", QStringLiteral("PROJ_ID:key PROJ")),
        Make("JOBS", QStringLiteral("JOB")),
        Make("FAMIS", QStringLiteral("FAMI")),
        Make("LITS", QStringLiteral("LIT STAGE")),
        Make("SETTS", QStringLiteral("CMPU PROJ OBOZ ADDB JOB7 JOB8 JOB9 DESI CHEC TCON ADDF NCON APPR "
                                     "FAM7 FAM8 FAM9 NAIM MATE LITE FIRM ALIT ADOC ICUS")),
        Make("TDOCS", QStringLiteral("TDOC_ID:key TDOC SP CDOC SDOC GDOC NUMB WDOC SPDS:bool")),
        Make("MASKS", QStringLiteral("MASK SP SP_PRMA SP_PRMB PE VP")),
        Make("PATHS", QStringLiteral("PATH_ID:key PATH REFER")),
        Make("TTS", QStringLiteral("TT_ID:key TT GRP_NUMB GRP_NAME ") + Numbered(QStringLiteral("ST"), 0, 39, ":num", 2)),
        Make("TTSTORS", QStringLiteral("STOR_NUMB STOR_NAME")),
        // The change-notice program's tables: the notice in ECO_ATTR, the
        // documents it changes in ECO_CONT; IZME is a number, so that change
        // 10 comes after change 9.
        Make("ECO_ATTR", QStringLiteral("ECO_ID:key CODE NUMB NKIT CKIT YY VYPD"), true),
        Make("ECO_CONT", QStringLiteral("ECO_ID:num OBOZ IZME:num"), true),
    };
}

QString ColumnDefinition(const QString& table, const Column& c)
{
    const QString name = Quoted(c.name);
    switch (c.type) {
    case Type::Key:
        return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    case Type::Number:
        // Storage positions of the technical requirements start at 0; other
        // numbers stay Null unless set.
        return name + (table == u"TTS" ? QStringLiteral(" INTEGER DEFAULT 0") : QStringLiteral(" INTEGER"));
    case Type::Boolean:
        return name + QStringLiteral(" BOOLEAN DEFAULT 0");
    case Type::Text:
    case Type::Moment:
        break;
    }
    return name + QStringLiteral(" TEXT COLLATE ") + jet::TextCollation();
}

} // namespace

const QList<Table>& Tables()
{
    static const QList<Table> tables = Build();
    return tables;
}

const Table* FindTable(const QString& name)
{
    for (const Table& t : Tables()) {
        if (QString::compare(t.name, name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const Column* FindColumn(const Table& table, const QString& name)
{
    for (const Column& c : table.columns) {
        if (QString::compare(c.name, name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

bool HoldsSchemaTable(jet::Connection& db)
{
    const QStringList tables = db.Tables();
    return std::any_of(tables.cbegin(), tables.cend(), [](const QString& name) { return FindTable(name) != nullptr; });
}

QString Quoted(const QString& name)
{
    QString inner = name;
    return u'"' + inner.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString CreateStatement(const Table& table)
{
    QStringList columns;
    for (const Column& c : table.columns)
        columns << ColumnDefinition(table.name, c);
    return QStringLiteral("CREATE TABLE ") + Quoted(table.name) + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
        + QStringLiteral(");");
}

void CreateTables(jet::Connection& db, const QStringList& leaveOut)
{
    for (const Table& t : Tables()) {
        if (!leaveOut.contains(t.name, Qt::CaseInsensitive))
            db.Execute(CreateStatement(t));
    }
}

} // namespace schema
