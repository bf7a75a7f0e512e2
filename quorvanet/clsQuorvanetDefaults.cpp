// The default texts of the title block, one row of SETTS per computer: they
// fill what a document leaves empty, and each can be changed.
#include "quorvanet/clsQuorvanet.h"

#include "quorvanet/IclsAttDoc.h"

namespace {

struct DefaultText {
    const char* column; // column of SETTS, exactly as the database must report it
    const char* tested; // the attribute whose emptiness is tested
    const char* filled; // the attribute that takes the text
};

// An emptied record reads its name, material and organisation as two line
// breaks, so those three are tested by their one-line forms.
constexpr DefaultText kDefaultTexts[] = {
    {"PROJ", "aProj", "aProj"},   {"OBOZ", "aOboz", "aOboz"},   {"ADDB", "aAddb", "aAddb"},
    {"JOB7", "aJob7", "aJob7"},   {"JOB8", "aJob8", "aJob8"},   {"JOB9", "aJob9", "aJob9"},
    {"DESI", "aDesi", "aDesi"},   {"CHEC", "aChec", "aChec"},   {"TCON", "aTcon", "aTcon"},
    {"ADDF", "aAddf", "aAddf"},   {"NCON", "aNcon", "aNcon"},   {"APPR", "aAppr", "aAppr"},
    {"FAM7", "aFam7", "aFam7"},   {"FAM8", "aFam8", "aFam8"},   {"FAM9", "aFam9", "aFam9"},
    {"NAIM", "aNaimDB", "aNaim"}, {"MATE", "aMateDB", "aMate"}, {"LITE", "aLite", "aLite"},
    {"FIRM", "aFirmDB", "aFirm"}, {"ALIT", "aAlit", "aAlit"},   {"ADOC", "aAdoc", "aAdoc"},
    {"ICUS", "aIcus", "aIcus"},
};

// The default text of that column name, compared exactly (case counts);
// nullptr for CMPU and every other name.
const DefaultText* DefaultTextOf(const QString& column)
{
    for (const DefaultText& text : kDefaultTexts) {
        if (column == QLatin1String(text.column))
            return &text;
    }
    return nullptr;
}

} // namespace

void clsQuorvanet::AttribsGetByDefault(IclsAttDoc& oAD, const QString& sCmpu)
{
    // Shows nothing of its own: a failed insert or read ends the call, the
    // bracket releases the connection, and the failure reaches the caller in
    // the error value; what was filled before it stays.
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        if (sCmpu.isEmpty())
            return;
        Bracket conn(*this);
        if (!conn.Ok())
            return;
        const QString setts = QStringLiteral("SETTS");
        // A failed count has shown its own message; then nothing is done.
        const qint32 count = RecordIsExist(setts, QStringLiteral("CMPU"), sCmpu);
        if (count == 0) {
            Execute(QStringLiteral("INSERT INTO \"SETTS\" (\"CMPU\") VALUES (?);"), {sCmpu});
        } else if (count == 1) {
            jet::Recordset rs = Query(QStringLiteral("SELECT * FROM \"SETTS\" WHERE \"CMPU\" = ?;"), {sCmpu});
            if (!rs.AtEnd()) {
                for (int i = 0; i < rs.FieldCount(); ++i) {
                    const DefaultText* text = DefaultTextOf(rs.FieldName(i));
                    if (!text || !oAD.Property(QString::fromLatin1(text->tested)).isEmpty())
                        continue;
                    if (!oAD.SetProperty(QString::fromLatin1(text->filled), FieldText(rs, i)))
                        throw jet::JetError(QStringLiteral("the record has no attribute ")
                                            + QString::fromLatin1(text->filled));
                }
            }
            rs.Close();
        }
        // Two or more rows for the computer: none of them is its row.
    });
}

qint32 clsQuorvanet::AttribSetByDefault(const QString& fld, const QString& vlu, const QString& sCmpu)
{
    // Only the columns of the default texts can be set, by their exact names.
    const DefaultText* text = DefaultTextOf(fld);
    if (!text)
        return -1;
    return Connected(QStringLiteral("AttribSetByDefault"), qint32(-1), [&] {
        // Stored as given: no trimming, and the empty text stays a text.
        return Execute(QStringLiteral("UPDATE \"SETTS\" SET \"") + QLatin1String(text->column)
                           + QStringLiteral("\" = ? WHERE \"CMPU\" = ?;"),
                       {vlu, sCmpu});
    });
}
