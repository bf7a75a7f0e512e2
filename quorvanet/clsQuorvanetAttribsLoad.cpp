// Loading what was stored of a document: its row of DOCUS into a record, the
// first use of a designation in its latest change, its mass and scale.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/Compare.h"
#include "quorvanet/DocusColumns.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/schema/Schema.h"

namespace {

constexpr int kLastChange = 999; // the search for a designation's changes is bounded here

QString LoadedColumns()
{
    QStringList names;
    for (const char* name : quorvanet_docus::kLoadOrder)
        names << schema::Quoted(QString::fromLatin1(name));
    return names.join(QStringLiteral(", "));
}

} // namespace

qint32 clsQuorvanet::AttribsFromDOCUS(IclsAttDoc& attDoc, const QString& sQueryType)
{
    qint32 result = -1;
    return Connected(QStringLiteral("AttribsFromDOCUS"), result, [&] {
        const QString oboz = attDoc.aOboz();
        const QString proj = attDoc.aProj();
        const QString fileAI = attDoc.aFileAI();
        QString where;
        QVariantList params;
        if (sQueryType == QStringLiteral("Excel")) {
            // A specification's row of its change, or the one without change number.
            where = QStringLiteral("\"OBOZ\" = ? AND (\"IZME\" = ? OR \"IZME\" IS NULL)");
            params = {oboz, attDoc.aIzme()};
        } else if (basic::TextEquals(sQueryType, QStringLiteral("FileAI"))) {
            const qint32 count = oboz.isEmpty()
                ? RecordsCount(QStringLiteral("DOCUS"), QStringLiteral("PROJ"), proj, QStringLiteral("FILEAI"), fileAI,
                               QString(), QString())
                : RecordsCount(QStringLiteral("DOCUS"), QStringLiteral("PROJ"), proj, QStringLiteral("FILEAI"), fileAI,
                               QStringLiteral("OBOZ"), oboz);
            if (count != 1)
                return 0;
            if (oboz.isEmpty()) {
                where = QStringLiteral("\"PROJ\" = ? AND \"FILEAI\" = ?");
                params = {proj, fileAI};
            } else {
                where = QStringLiteral("\"OBOZ\" = ?");
                params = {oboz};
            }
            result = 1;
        } else {
            throw basic::BasicError(basic::errInvalidCall,
                                    QStringLiteral("неизвестный вид запроса \"%1\"").arg(sQueryType));
        }

        // The first row the database gives; no order is imposed.
        jet::Recordset rs = Query(QStringLiteral("SELECT ") + LoadedColumns() + QStringLiteral(" FROM \"DOCUS\" WHERE ")
                                      + where + u';',
                                  params);
        if (rs.AtEnd())
            return result;
        // Values only, never the first-read ones: what was loaded reads as modified.
        attDoc.Clear();
        for (int i = 0; i < int(quorvanet_docus::kLoadOrder.size()); ++i) {
            const char* attribute = quorvanet_docus::ColumnNamed(quorvanet_docus::kLoadOrder[i])->attribute;
            if (!attDoc.SetProperty(QString::fromLatin1(attribute), FieldText(rs, i)))
                throw jet::JetError(QStringLiteral("the record has no attribute ") + QString::fromLatin1(attribute));
        }
        rs.Close();
        return result;
    });
}

QString clsQuorvanet::PrimaryUsed(const QString& sOboz, QString* sIzme)
{
    QString result;
    return Connected(QStringLiteral("PrimaryUsed"), result, [&] {
        const QString docus = QStringLiteral("DOCUS");
        const QString obozFld = QStringLiteral("OBOZ");
        const QString izmeFld = QStringLiteral("IZME");
        if (RecordsCount(docus, obozFld, sOboz, QString(), QString(), QString(), QString()) < 1)
            return result;
        // The change number "999" closes a designation's history.
        if (RecordsCount(docus, obozFld, sOboz, izmeFld, QString::number(kLastChange), QString(), QString()) >= 1)
            return result;
        // The unbroken run of change numbers from 1.
        int n = 1;
        while (n <= kLastChange
               && RecordsCount(docus, obozFld, sOboz, izmeFld, QString::number(n), QString(), QString()) > 0)
            ++n;
        if (n > kLastChange)
            return result;
        const int k = n - 1;
        const QString izme = k == 0 ? QString() : QString::number(k);
        if (sIzme)
            *sIzme = izme;

        const jet::Recordset rs =
            Query(QStringLiteral("SELECT \"PERV\" FROM \"DOCUS\" WHERE \"OBOZ\" = ? AND (\"IZME\" = ? OR \"IZME\" IS NULL);"),
                  {sOboz, izme});
        if (!rs.AtEnd())
            result = FieldText(rs, 0);
        return result;
    });
}

void clsQuorvanet::MassScalFromDB(IclsAttDoc& attDoc, QString& sMass, QString& sScal)
{
    Connected(QStringLiteral("MassScalFromDB"), [&] {
        // Counted, not searched with DocumIsExist: that search deletes the
        // duplicate rows of a document so that a store can insert it anew,
        // and a read that deletes without storing would lose the document.
        QString where;
        QVariantList params;
        if (!DocumentKey(attDoc, where, params))
            return;
        const jet::Recordset count =
            Query(QStringLiteral("SELECT COUNT(*) FROM \"DOCUS\" WHERE ") + where + u';', params);
        if (count.Value(0).toInt() != 1)
            return;
        const jet::Recordset rs =
            Query(QStringLiteral("SELECT \"MASS\", \"SCAL\" FROM \"DOCUS\" WHERE ") + where + u';', params);
        if (rs.AtEnd())
            return;
        const QString mass = FieldText(rs, 0);
        const QString scal = FieldText(rs, 1);
        sMass = mass;
        sScal = scal;
    });
}
