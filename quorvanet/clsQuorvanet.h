#pragma once
// The database object: the only code that touches the document database.
// Its members are implemented in clsQuorvanet*.cpp, one file per concern.
#include "quorvanet/IclsQuorvanet.h"

#include "platform/basic/StrArray2.h"
#include "platform/desktop/Guarded.h"
#include "platform/jet/Connection.h"

#include <QVariantList>
#include <functional>
#include <memory>

namespace quorvanet_test {
class TestDb;
}

class clsQuorvanet final : public IclsQuorvanet {
public:
    clsQuorvanet();
    ~clsQuorvanet() override;

    // --- public variables, life cycle and connection ---
    QString ptDB() const override { return m_ptDB; }
    void ptDB(const QString& v) override { m_ptDB = v; }
    QString sAppPath() const override { return m_sAppPath; }
    void sAppPath(const QString& v) override { m_sAppPath = v; }
    QString flDB() const override { return m_flDB; }
    void flDB(const QString& v) override { m_flDB = v; }
    QString dirDB() const override { return m_dirDB; }
    void dirDB(const QString& v) override { m_dirDB = v; }
    void Class_Initialize() override {}
    void Class_Terminate() override {}
    bool ADODB_ConnectedODBC(const QString& sAppPath, QString* naimDB = nullptr,
                             QString* sDataSourse = nullptr) override;
    bool ConnIsExist(bool& bConn, QString* sNaimDB = nullptr, QString* sFullFileNameDB = nullptr) override;
    bool ConnEnd(bool& bConn) override;

    // --- generic record operations ---
    qint32 RecordsCount(const QString& tbl, const QString& fld1, const QString& vlu1, const QString& fld2,
                        const QString& vlu2, const QString& fld3, const QString& vlu3,
                        qint32* rid = nullptr) override;
    qint32 DocumIsExist(IclsAttDoc& attDoc, qint32* rid = nullptr) override;
    qint32 RecordIsDelete(const QString& tbl, const QString& fld, qint32 rid) override;
    qint32 RecordDeleteByVal(const QString& tbl, const QString& fld, const QString& sVal) override;
    qint32 RecordIsExist(const QString& tbl, const QString& fld, const QString& vlu) override;
    qint32 ObozIsRegistered(const QString& sBase) override;

    // --- pick lists ---
    QString FREQUENT_MATES() const override;
    QString INFREQUENT_MATES() const override;
    QStringList ExtractFromField(const QString& tbl, const QString& fld) override;
    QStringList ExtractFrequent(const QString& tbl, const QString& fld, bool bFrequent) override;
    void ExtractObozNaim(basic::StrArray2& arrList, const QString& sSect = QString(),
                         QString* sProj = nullptr) override;
    void ExtractObozNaimFromDocus(basic::StrArray2& arrList, const QString& sSect) override;
    void ExtractFromNAIMS() override;
    void ExtractPaths() override;

    // --- program folder and look-up caches ---
    void ThisAppPath(const QString& newAppPath) override;

    // --- document types ---
    void SortTDocByWeight(basic::StrArray2& arrTDoc, qint32 l, qint32 h) override;
    qint32 DocTypeShift(const QString& sID, const QString& sNumb, basic::StrArray2& arrTDocDB) override;
    qint32 DocTypeShiftPair(const QString& sIdA, const QString& sNumbA, const QString& sIdB,
                            const QString& sNumbB) override;
    DocTypeArray DocTypeFromDB(const QString& fld = QString(), bool bForCAD = false, bool bForSpec = false,
                               bool bForWordESKD = false, bool bforWordSPDS = false) override;
    QString DocumCodeByDocumType(const QString& sTdoc, const QString& sCdoc) override;
    QString DocumTypeByDocumCode(const QString& sCdoc) override;

    // --- multi-line text store ---
    qint32 MaskToDB(const QString& str, const QString& fldBR) override;
    QString StringWithBreak(const QString& str, const QString& fldBR) override;
    QString StringWithBreak2(const QString& str, const QString& fld) override;
    QString TextFromDBWidthCrLf(const QString& tbl, const QString& fld1, const QString& fld2, const QString& txt,
                                qint32* rid = nullptr) override;
    qint32 TextInToDB(const QString& tbl, const QString& fld, const QString& fldCrLf, QString& txt,
                      const QString& sNumCrLf) override;

    // --- standard items, purchased items and materials ---
    QString MateAIByObozMate(const QString& sMate, QString& sPartDens) override;
    void StanPrchMateFromDB(const QString& tbl, const QString& fld, const QString& fldCrLf, basic::StrArray2& arrRec,
                            const QStringList& arrStd, bool bStan = false) override;
    void SortByStandard(basic::StrArray2& arrStan, const QStringList& arrStd, qint16 ub1, qint16 l,
                        qint16 h) override;
    void SortByNaimBeforeStandart(basic::StrArray2& arrStan, const QStringList& arrStd, qint16 ub1, qint16 l,
                                  qint16 h) override;
    void SortByStan(basic::StrArray2& arrStan, const QStringList& arrStd) override;
    qint32 MateAIToDB(IclsAttDoc& attDoc) override;

    // --- document and item lists ---
    qint32 RecordInToDB(const QString& tbl, const QString& fldText, const QString& fldCrLf,
                        const QString& sMultiLine, qint32 rid) override;
    qint32 DocumToDB(const QString& sDocum, const QString& sDocumOld = QString()) override;
    qint32 DocsToDB(const basic::StrArray2& arrDocs, const QString& sCmpu, const QString& sUser) override;
    qint32 PrchMateToDB(const QStringList& arrPrch, const QStringList& arrMate) override;
    qint32 FrequentToDB(const QString& tbl, const QString& fld, const QString& val, bool bFrequent) override;

    // --- storing document attributes ---
    bool AttribsToDB(IclsAttDoc& attDoc, const QString& sCmpu, const QString& sUser) override;
    qint32 AttrToDB(const QString& tbl, const QString& fld, const QString& val) override;
    qint32 DocuAttribsInsert(IclsAttDoc& attDoc, const QString& sCmpu, const QString& sUser) override;

    // --- loading document attributes ---
    qint32 AttribsFromDOCUS(IclsAttDoc& attDoc, const QString& sQueryType) override;
    QString PrimaryUsed(const QString& sOboz, QString* sIzme = nullptr) override;
    void MassScalFromDB(IclsAttDoc& attDoc, QString& sMass, QString& sScal) override;

    // --- per-computer default texts ---
    void AttribsGetByDefault(IclsAttDoc& oAD, const QString& sCmpu) override;
    qint32 AttribSetByDefault(const QString& fld, const QString& vlu, const QString& sCmpu) override;

    // --- change notices ---
    QString LastEcoIzme(const QString& sOboz) override;
    QString NotiByParts(const QString& sCode, const QString& sNumb, const QString& sNKit, const QString& sCKit,
                        const QString& sYY) override;

    // --- technical-requirements store ---
    basic::StrArray2 TTGroups() override;
    basic::StrArray2 TTPointsFromDB(const QString& sGroup) override;
    qint32 TTPointInToDB(const QString& txt, qint32& rid, const QString& sGrp) override;
    basic::StrArray2 TTStorageFromDB(qint16 iNumStor) override;
    qint16 TTPointsGroupChange(const basic::StrArray2& arrPoints) override;
    qint16 TTSaveStorageInToDB(const QStringList& arrTextTT, const QString& sNumStor) override;
    basic::StrArray2 TTStorageNameFromDB() override;
    qint16 TTStorageNameUpdate(const QString& sStorKey, const QString& sStorName) override;

    // --- name, document and path look-ups ---
    qint32 IDFromDB(const QString& tbl, const QString& fldID, const QString& fld, const QString& txt) override;
    QString OneToMany(const QString& strOne) override;
    QString FindPath(const QString& ffn, const QString& sDirProjects) override;
    void ManyToOne(QString& strMany) override;
    QString NameFromNaim(const QString& sNaim) override;
    QString DocumFromLine(const QString& sLine) override;
    QString DocumFromNaim(QString& sNaim, const QString& sNaTyDoc = QString(), QString* sZagotDlya = nullptr) override;
    QString DocumByNaim(QString& sNaim, const QStringList& arrStd, const QString& sNaTyDoc = QString(),
                        QString* sZagotDlya = nullptr) override;
    QString AbbrStanPlusName(const QString& sNaim, const QStringList& arrStd) override;

    // --- table checks and field text ---
    bool TableIsExist(const QString& tblName) override;
    bool FieldIsExist(const QString& tbl, const QString& fld) override;

private:
    // --- state: public variables, connection, caches ---
    QString m_ptDB;
    QString m_sAppPath;
    QString m_flDB;
    QString m_dirDB;
    std::unique_ptr<jet::Connection> m_conn; // the one connection, or none
    // What tells one version of a file from another without reading it.
    struct FileStamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1; // -1: no file
        qint64 modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    // The connection that the loaders of ThisAppPath opened, kept for the
    // opening that comes next (the start checks the connection right after
    // pointing the object at its folder): that opening takes it when it
    // finds the same file as it was, and closes it otherwise.
    struct KeptConnection {
        std::unique_ptr<jet::Connection> conn;
        QString source;
        FileStamp stamp;
    };
    KeptConnection m_kept;
    static FileStamp StampOf(const QString& path);
    QStringList m_soundFiles;                // database files found undamaged by this object
    QString m_programFolder;                 // the value last given to ThisAppPath
    basic::StrArray2 m_masks;                // MASKS: 6 columns
    basic::StrArray2 m_registry;             // REGISTRY: INDE, designation, NAIM, DESI, DATA, REG_ID
    basic::StrArray2 m_names;                // NAIMS: NAIM, NAIMS
    QStringList m_documents;                 // DOCUMS: DOCUM
    basic::StrArray2 m_paths;                // PATHS: PATH_ID, PATH, REFER
    std::shared_ptr<IclsFunc> m_func;        // created by ThisAppPath

    // --- helpers shared by the members (statements, brackets, messages) ---
    // The connection convention of a member: opens when none is open (Ok()
    // false: no connection), and closes at End() or destruction only what it opened.
    class Bracket {
    public:
        explicit Bracket(clsQuorvanet& owner) : m_owner(owner) { m_ok = m_owner.ConnIsExist(m_bConn); }
        ~Bracket() { End(); }
        Bracket(const Bracket&) = delete;
        Bracket& operator=(const Bracket&) = delete;
        bool Ok() const { return m_ok; }
        // Whether this bracket opened the connection.
        bool Opened() const { return m_bConn; }
        void End() { m_owner.ConnEnd(m_bConn); }
    private:
        clsQuorvanet& m_owner;
        bool m_bConn = false;
        bool m_ok = false;
    };
    // A read on the open connection, values bound to the '?' in order; throws jet::JetError.
    jet::Recordset Query(const QString& sql, const QVariantList& params = {});
    // A statement on the open connection; the rows it changed. Throws jet::JetError.
    qint32 Execute(const QString& sql, const QVariantList& params = {});
    // The open connection itself (transactions); throws jet::JetError when none is open.
    jet::Connection& Db();
    // A table name for a statement: quoted, from the schema; a name that is not there throws jet::JetError.
    static QString Tbl(const QString& tbl);
    // A column name of that table for a statement, quoted; unknown names throw jet::JetError.
    static QString Fld(const QString& tbl, const QString& fld);
    // The guard of a member that shows its own failure: "<member>: " and the
    // description, warning icon, untitled (after: a text after the description).
    // A file that another program holds is said by the first member that
    // meets it; the members that meet it again soon after (the rest of the
    // start or click that the user began) fail at once and say nothing.
    static desktop::OnError Shown(const QString& member, const QString& after = QString())
    {
        desktop::OnError how(member);
        how.after = after;
        how.quiet = &BusySaidAlready;
        how.said = &BusyMet;
        return how;
    }
    static bool BusySaidAlready(const basic::ErrObject& error);
    static void BusyMet(const basic::ErrObject& error);
    // The wait of a new connection: none while the file was just found held.
    static int BusyWaitMs();
    // That guard around the member's own bracket: without a connection the
    // member answers `failure` and shows nothing; a failure closes what the
    // bracket opened before the box shows, and the member answers `failure`
    // (read after the body, as desktop::Guarded says).
    template <class R, class Body>
    R Connected(const QString& member, const R& failure, Body&& body)
    {
        return desktop::Guarded(Shown(member), failure, [&]() -> R {
            Bracket conn(*this);
            return conn.Ok() ? R(body()) : failure;
        });
    }
    template <class Body>
    void Connected(const QString& member, Body&& body)
    {
        desktop::Guarded(Shown(member), [&] {
            Bracket conn(*this);
            if (conn.Ok())
                body();
        });
    }
    // A column of the current row as text: Null as "", numbers in the locale's form; never fails.
    static QString FieldText(const jet::Recordset& rs, int index);
    static QString FieldText(const jet::Recordset& rs, const QString& name);
    // Row statements on a table and two of its columns (names quoted already):
    // a row (key, value) added; the column set to value in the rows whose
    // keyColumn equals key; and that, or the row added when none was there.
    // The rows written; throw jet::JetError.
    qint32 InsertPair(const QString& table, const QString& keyColumn, const QVariant& key, const QString& column,
                      const QVariant& value);
    qint32 UpdateColumn(const QString& table, const QString& keyColumn, const QVariant& key, const QString& column,
                        const QVariant& value);
    qint32 UpdateElseInsert(const QString& table, const QString& keyColumn, const QVariant& key, const QString& column,
                            const QVariant& value);
    // The condition on the rows of DOCUS that hold a document: its designation,
    // else its project and CAD file; false when the record has neither.
    static bool DocumentKey(const IclsAttDoc& attDoc, QString& where, QVariantList& params);
    // Whether the opened file is a sound database of this system (see
    // ADODB_ConnectedODBC); a damaged one is reported here.
    bool IsSoundDatabase(jet::Connection& conn, const QString& source);
    // The database password setting (MAVO_DB_PASSWORD, default "*^*"); never logged or shown.
    static QString DatabasePassword();
    // The test fixture sets the program folder without loading the caches.
    friend class quorvanet_test::TestDb;

    // --- helpers of one concern (each concern adds its own below) ---
    // The rows of tbl whose column fld equals value deleted, in the member's
    // own bracket; the rows deleted, or -1 with the member's failure box.
    qint32 DeleteWhereColumnIs(const QString& member, const QString& tbl, const QString& fld, const QVariant& value);
    // Storing a record: the row update, the search and the row statement in
    // one transaction, and the clean-up of duplicates after a failed insert
    // (the newest row stays).
    qint32 DocuAttribsUpdate(IclsAttDoc& attDoc, qint32 rid, const QString& sCmpu, const QString& sUser);
    bool StoreDocumentRow(IclsAttDoc& attDoc, const QString& sCmpu, const QString& sUser);
    void KeepNewestDocumentRow(const IclsAttDoc& attDoc);
    // The functions object of the look-ups and sorts; made here when the
    // program folder was never set, so that no member meets none.
    IclsFunc& Func();
    // The sorts of item records (cell 2 the name) by standard key and by the
    // key of the name before the standard; a failure is raised.
    QString StandardKey(const basic::StrArray2& arrStan, int row, const QStringList& arrStd);
    void SortItemsByStan(basic::StrArray2& arrStan, const QStringList& arrStd);
    void SortItemsByStandard(basic::StrArray2& arrStan, const QStringList& arrStd, int ub1, int l, int h);
    void SortItemsByNaim(basic::StrArray2& arrStan, const QStringList& arrStd, int ub1, int l, int h);
    // Name and document look-ups: the blank note moved out of a name, a
    // document removed from it, and the rules that tell a document by its form
    // (the number of the rule that applied, 0 for none).
    void TakeBlankNote(QString& sNaim, QString* sZagotDlya);
    // The course of both document look-ups of a name: the blank note taken
    // out; the document looked for by `find` (its rule, 0 for none) in the
    // name (spellAsListed: the name takes the spelling of the document
    // found), else in the heading, whose rest goes before the name and the
    // document after it (`headingRest`, when set, may shorten that rest); a
    // heading without it goes before the name; then the document removed and
    // the heading's plural made singular. Failures show the member's box.
    using DocumFinder = std::function<int(const QString& text, QString& docum)>;
    QString DocumOfName(const QString& member, QString& sNaim, const QString& sNaTyDoc, QString* sZagotDlya,
                        const DocumFinder& find, bool spellAsListed,
                        const std::function<void(QString& rest, int rule)>& headingRest);
    static void RemoveDocum(QString& sNaim, const QString& docum);
    int DocumByForm(const QString& text, const QStringList& arrStd, QString& docum);
    // Multi-line texts: the one-line form (each CR-LF a blank) and the list
    // of the CR positions, joined by ","; and back, each break taking the
    // blanks after it (an entry that is no positive number throws).
    static void TextToLineAndBreaks(const QString& text, QString& line, QString& breaks);
    static QString TextFromLineAndBreaks(const QString& line, const QString& breaks);
    // The width mask of a text: each character replaced by its width class.
    static QString WidthMask(const QString& s);
    // The masks-cache column of a list column of MASKS (exact name), or -1.
    static int MaskCacheColumn(const QString& fld);
    // The masks cache made empty with its rows made in advance; and loaded from MASKS.
    void MaskCacheEmpty();
    void MaskArray();
    // The registry cache loaded from REGISTRY.
    void RegistretedOboz();
    // The designation a row of REGISTRY registers, FIRM.CODE.NUMB; empty
    // when one of the three is.
    static QString RegisteredDesignation(const jet::Recordset& rs);
    // Appends a row to a designation list; an id left null is the name's NAIM_ID.
    void AppendObozRow(basic::StrArray2& arrList, int& rows, const QString& id, const QString& oboz,
                       const QString& naim);
    // The tests of the pick lists, caches and text store reach the caches
    // and the private conversions through it.
    friend struct QuorvanetListsProbe;
};
