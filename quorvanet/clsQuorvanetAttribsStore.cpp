// Storing a document's attribute record: the pick lists, the title-block
// lists of names, materials and organisations, and the document's row in
// DOCUS.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Format.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/DocusColumns.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/schema/Schema.h"

namespace {

// The pick lists and the attributes that a store adds to them, in order.
struct PickListValue {
    const char* tbl;
    const char* fld;
    const char* attribute;
};

constexpr PickListValue kPickLists[] = {
    {"PROJS", "PROJ", "aProj"},
    {"JOBS", "JOB", "aAddb"},
    {"JOBS", "JOB", "aJob7"},
    {"JOBS", "JOB", "aJob8"},
    {"JOBS", "JOB", "aJob9"},
    {"FAMIS", "FAMI", "aDesi"},
    {"FAMIS", "FAMI", "aChec"},
    {"FAMIS", "FAMI", "aTcon"},
    {"FAMIS", "FAMI", "aAddf"},
    {"FAMIS", "FAMI", "aNcon"},
    {"FAMIS", "FAMI", "aAppr"},
    {"FAMIS", "FAMI", "aFam7"},
    {"FAMIS", "FAMI", "aFam8"},
    {"FAMIS", "FAMI", "aFam9"},
};

QString Quoted(const char* name)
{
    return schema::Quoted(QString::fromLatin1(name));
}

} // namespace

bool clsQuorvanet::AttribsToDB(IclsAttDoc& attDoc, const QString& sCmpu, const QString& sUser)
{
    return Connected(QStringLiteral("AttribsToDB"), false, [&] {
        for (const PickListValue& pick : kPickLists)
            AttrToDB(QString::fromLatin1(pick.tbl), QString::fromLatin1(pick.fld),
                     attDoc.Property(QString::fromLatin1(pick.attribute)));

        // TextInToDB rewrites its text argument: it gets copies.
        QString naim = attDoc.aNaimDB();
        TextInToDB(QStringLiteral("NAIMS"), QStringLiteral("NAIM"), QStringLiteral("CAD"), naim, attDoc.NaimCrLf());
        QString mate = attDoc.aMateDB();
        TextInToDB(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("CAD"), mate, attDoc.MateCrLf());
        QString firm = attDoc.aFirmDB();
        TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("CAD"), firm, attDoc.FirmCrLf());

        return StoreDocumentRow(attDoc, sCmpu, sUser);
    });
}

bool clsQuorvanet::StoreDocumentRow(IclsAttDoc& attDoc, const QString& sCmpu, const QString& sUser)
{
    qint32 rid = 0;
    qint32 found = 0;
    {
        // The search deletes the duplicate rows of the key so that the row is
        // inserted anew; one transaction with the insert, so that a failing
        // insert gives the rows back instead of losing the document.
        jet::Transaction transaction(Db());
        found = DocumIsExist(attDoc, &rid);
        if (found == 0) {
            if (DocuAttribsInsert(attDoc, sCmpu, sUser) == 1) {
                transaction.Commit();
                return true;
            }
        } else {
            transaction.Commit();
        }
    }
    if (found == 0) {
        // The insert failed and the rows are back: of duplicates the newest
        // stays, so the document still ends as one row, holding what it held.
        KeepNewestDocumentRow(attDoc);
        return false;
    }
    if (found == 1)
        return DocuAttribsUpdate(attDoc, rid, sCmpu, sUser) == 1;
    if (found == -1)
        desktop::MsgBox(QStringLiteral("Документ в базу данных не добавлен"), desktop::vbInformation);
    else
        desktop::MsgBox(QStringLiteral("В базе данных более одной записи документа"), desktop::vbInformation);
    return false;
}

void clsQuorvanet::KeepNewestDocumentRow(const IclsAttDoc& attDoc)
{
    QString where;
    QVariantList params;
    if (!DocumentKey(attDoc, where, params))
        return;
    Execute(QStringLiteral("DELETE FROM \"DOCUS\" WHERE ") + where
                + QStringLiteral(" AND \"DOCU_ID\" <> (SELECT MAX(\"DOCU_ID\") FROM \"DOCUS\" WHERE ") + where
                + QStringLiteral(");"),
            params + params);
}

qint32 clsQuorvanet::DocuAttribsInsert(IclsAttDoc& attDoc, const QString& sCmpu, const QString& sUser)
{
    Q_UNUSED(sUser); // the user's name is stored nowhere
    return Connected(QStringLiteral("DocuAttribsInsert"), qint32(-1), [&] {
        QStringList names;
        QVariantList values;
        for (const quorvanet_docus::Column& column : quorvanet_docus::kColumns) {
            if (!column.attribute)
                continue;
            names << Quoted(column.name);
            values << attDoc.Property(QString::fromLatin1(column.attribute));
        }
        names << QStringLiteral("\"CMPU\"") << QStringLiteral("\"NOW\"");
        values << sCmpu << basic::Now();
        return Execute(QStringLiteral("INSERT INTO \"DOCUS\" (") + names.join(QStringLiteral(", "))
                           + QStringLiteral(") VALUES (") + QStringList(names.size(), QStringLiteral("?")).join(u',')
                           + QStringLiteral(");"),
                       values);
    });
}

qint32 clsQuorvanet::DocuAttribsUpdate(IclsAttDoc& attDoc, qint32 rid, const QString& sCmpu, const QString& sUser)
{
    Q_UNUSED(sUser); // the user's name is stored nowhere
    return Connected(QStringLiteral("DocuAttribsUpdate"), qint32(0), [&] {
        QStringList sets;
        QVariantList values;
        for (const quorvanet_docus::Column& column : quorvanet_docus::kColumns) {
            const QString value = attDoc.Property(QString::fromLatin1(column.updated));
            // An empty designation leaves the stored one.
            if (qstrcmp(column.name, "OBOZ") == 0 && value.isEmpty())
                continue;
            sets << Quoted(column.name) + QStringLiteral(" = ?");
            values << value;
        }
        sets << QStringLiteral("\"CMPU\" = ?") << QStringLiteral("\"NOW\" = ?");
        values << sCmpu << basic::Now() << rid;
        return Execute(QStringLiteral("UPDATE \"DOCUS\" SET ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE \"DOCU_ID\" = ?;"),
                       values);
    });
}

qint32 clsQuorvanet::AttrToDB(const QString& tbl, const QString& fld, const QString& val)
{
    if (val.isEmpty())
        return 0;
    return Connected(QStringLiteral("AttrToDB"), qint32(0), [&]() -> qint32 {
        // A failed count (-1) adds nothing, like a value that is there.
        if (RecordsCount(tbl, fld, val, QString(), QString(), QString(), QString()) != 0)
            return 0;
        return Execute(QStringLiteral("INSERT INTO ") + Tbl(tbl) + QStringLiteral(" (") + Fld(tbl, fld)
                           + QStringLiteral(") VALUES (?);"),
                       {val});
    });
}
