#pragma once
// The database object as its callers see it: the program creates it by the
// ProgID "quorvanet.clsQuorvanet" and calls these members by name.
//
// No member raises an exception to its caller: each handles its failures as
// described at it, most with a message box "<member>: <description>" and
// their failure value. The ones that show nothing of their own
// (SortTDocByWeight, SortByStandard, SortByNaimBeforeStandart, SortByStan,
// AbbrStanPlusName, AttribsGetByDefault, StringWithBreak2) clear the
// process's error value basic::Err() when called, keep a failure in it
// (Number, Description) and answer their failure value: the rows not sorted
// further, the empty text, the record filled as far as the call got, the
// text unbroken.
#include "platform/basic/StrArray2.h"
#include "platform/com/ComObject.h"

#include <QString>
#include <QStringList>
#include <variant>

class IclsAttDoc;
class IclsFunc;

class IclsQuorvanet : public com::IObject {
public:
    // --- public variables, life cycle and connection ---
    // Folder of the database file (ending in the separator), the unused
    // sAppPath, the file name, and the last answer of the search for "DATA".
    virtual QString ptDB() const = 0;
    virtual void ptDB(const QString& v) = 0;
    virtual QString sAppPath() const = 0;
    virtual void sAppPath(const QString& v) = 0;
    virtual QString flDB() const = 0;
    virtual void flDB(const QString& v) = 0;
    virtual QString dirDB() const = 0;
    virtual void dirDB(const QString& v) = 0;
    virtual void Class_Initialize() = 0;
    virtual void Class_Terminate() = 0;
    // Finds the database from the program folder and opens it.
    virtual bool ADODB_ConnectedODBC(const QString& sAppPath, QString* naimDB = nullptr,
                                     QString* sDataSourse = nullptr) = 0;
    // Opens the connection unless one is open; bConn tells whether this call opened it.
    virtual bool ConnIsExist(bool& bConn, QString* sNaimDB = nullptr, QString* sFullFileNameDB = nullptr) = 0;
    // Closes the connection when bConn is true; always false.
    virtual bool ConnEnd(bool& bConn) = 0;

    // --- generic record operations ---
    virtual qint32 RecordsCount(const QString& tbl, const QString& fld1, const QString& vlu1,
                                const QString& fld2, const QString& vlu2, const QString& fld3,
                                const QString& vlu3, qint32* rid = nullptr) = 0;
    virtual qint32 DocumIsExist(IclsAttDoc& attDoc, qint32* rid = nullptr) = 0;
    virtual qint32 RecordIsDelete(const QString& tbl, const QString& fld, qint32 rid) = 0;
    virtual qint32 RecordDeleteByVal(const QString& tbl, const QString& fld, const QString& sVal) = 0;
    virtual qint32 RecordIsExist(const QString& tbl, const QString& fld, const QString& vlu) = 0;
    virtual qint32 ObozIsRegistered(const QString& sBase) = 0;

    // --- pick lists ---
    // The captions that head the list of materials and switch to the other list.
    virtual QString FREQUENT_MATES() const = 0;
    virtual QString INFREQUENT_MATES() const = 0;
    // The distinct values of a column in their order; one empty text when
    // there are none, no elements without a connection.
    virtual QStringList ExtractFromField(const QString& tbl, const QString& fld) = 0;
    // The other list's caption, then the values whose FREQUENT equals bFrequent.
    virtual QStringList ExtractFrequent(const QString& tbl, const QString& fld, bool bFrequent) = 0;
    // Designations with their names, columns (id, designation, name, name with
    // its breaks): from the register, else from the documents; sProj receives
    // the project index of the last register row read.
    virtual void ExtractObozNaim(basic::StrArray2& arrList, const QString& sSect = QString(),
                                 QString* sProj = nullptr) = 0;
    // The same from the documents; sSect is "Сборочные единицы" or "Детали".
    virtual void ExtractObozNaimFromDocus(basic::StrArray2& arrList, const QString& sSect) = 0;
    // Reload the names cache and the paths cache.
    virtual void ExtractFromNAIMS() = 0;
    virtual void ExtractPaths() = 0;

    // --- program folder and look-up caches ---
    // The program folder (without a trailing separator); loads the look-up caches.
    virtual void ThisAppPath(const QString& newAppPath) = 0;

    // --- document types ---
    // DocTypeFromDB answers twelve-cell type records (cell, row) when asked
    // for CAD and specification types at once, else one text a row.
    using DocTypeArray = std::variant<QStringList, basic::StrArray2>;
    // Sorts rows l to h of type records in place by their weight (cell 11).
    virtual void SortTDocByWeight(basic::StrArray2& arrTDoc, qint32 l, qint32 h) = 0;
    // Sets one type's order number, or with sID or sNumb empty renumbers
    // every type of arrTDocDB in the order of weight; the rows changed.
    virtual qint32 DocTypeShift(const QString& sID, const QString& sNumb, basic::StrArray2& arrTDocDB) = 0;
    // Gives two types their new order numbers together: both rows are
    // written in one transaction or neither is. 2 when both were written,
    // else 0 (the database as it was).
    virtual qint32 DocTypeShiftPair(const QString& sIdA, const QString& sNumbA, const QString& sIdB,
                                    const QString& sNumbB) = 0;
    virtual DocTypeArray DocTypeFromDB(const QString& fld = QString(), bool bForCAD = false, bool bForSpec = false,
                                       bool bForWordESKD = false, bool bforWordSPDS = false) = 0;
    // The code of a type name or list entry; sCdoc when the name is ambiguous.
    virtual QString DocumCodeByDocumType(const QString& sTdoc, const QString& sCdoc) = 0;
    virtual QString DocumTypeByDocumCode(const QString& sCdoc) = 0;

    // --- multi-line text store ---
    // Stores the breaks of str under its width mask in list column fldBR of MASKS.
    virtual qint32 MaskToDB(const QString& str, const QString& fldBR) = 0;
    // A one-line text broken as MASKS holds it for its width mask: from the
    // table itself, or (StringWithBreak2) from the masks cache.
    virtual QString StringWithBreak(const QString& str, const QString& fldBR) = 0;
    virtual QString StringWithBreak2(const QString& str, const QString& fld) = 0;
    // The stored spelling of txt with its breaks from column fld2; rid
    // receives the row's id (column fld1 followed by "_ID").
    virtual QString TextFromDBWidthCrLf(const QString& tbl, const QString& fld1, const QString& fld2,
                                        const QString& txt, qint32* rid = nullptr) = 0;
    // Stores the break list beside the text; txt receives its trimmed one-line form.
    virtual qint32 TextInToDB(const QString& tbl, const QString& fld, const QString& fldCrLf, QString& txt,
                              const QString& sNumCrLf) = 0;

    // --- standard items, purchased items and materials ---
    // The CAD material of a material; sPartDens receives its density.
    virtual QString MateAIByObozMate(const QString& sMate, QString& sPartDens) = 0;
    // Five-cell item records of standard items (bStan), other purchased
    // items or materials; standard items sorted by standard and name.
    virtual void StanPrchMateFromDB(const QString& tbl, const QString& fld, const QString& fldCrLf,
                                    basic::StrArray2& arrRec, const QStringList& arrStd, bool bStan = false) = 0;
    virtual void SortByStandard(basic::StrArray2& arrStan, const QStringList& arrStd, qint16 ub1, qint16 l,
                                qint16 h) = 0;
    virtual void SortByNaimBeforeStandart(basic::StrArray2& arrStan, const QStringList& arrStd, qint16 ub1,
                                          qint16 l, qint16 h) = 0;
    virtual void SortByStan(basic::StrArray2& arrStan, const QStringList& arrStd) = 0;
    // Keeps the record's CAD material and density against its material; the
    // rows changed, -1 when nothing was written.
    virtual qint32 MateAIToDB(IclsAttDoc& attDoc) = 0;

    // --- document and item lists ---
    // Adds, changes (by id) or deletes (empty text) a dictionary entry with its breaks.
    virtual qint32 RecordInToDB(const QString& tbl, const QString& fldText, const QString& fldCrLf,
                                const QString& sMultiLine, qint32 rid) = 0;
    // Adds a normative document, or renames sDocumOld to sDocum.
    virtual qint32 DocumToDB(const QString& sDocum, const QString& sDocumOld = QString()) = 0;
    // Designation and name pairs, indexed (field, row), into DOCUS and the register.
    virtual qint32 DocsToDB(const basic::StrArray2& arrDocs, const QString& sCmpu, const QString& sUser) = 0;
    // Purchased or standard items and materials, each a text with its breaks.
    virtual qint32 PrchMateToDB(const QStringList& arrPrch, const QStringList& arrMate) = 0;
    // Sets the frequent mark of an entry, adding the entry when it is not there.
    virtual qint32 FrequentToDB(const QString& tbl, const QString& fld, const QString& val, bool bFrequent) = 0;

    // --- storing document attributes ---
    // Stores the record: its project, posts and surnames in the pick lists,
    // its name, material and organisation with their breaks, then its row in
    // DOCUS (inserted or updated). True when the row statement wrote one row.
    virtual bool AttribsToDB(IclsAttDoc& attDoc, const QString& sCmpu, const QString& sUser) = 0;
    // Adds val to the pick list tbl (column fld) unless it is there; rows added.
    virtual qint32 AttrToDB(const QString& tbl, const QString& fld, const QString& val) = 0;
    // Inserts the record's row into DOCUS; rows inserted, or -1.
    virtual qint32 DocuAttribsInsert(IclsAttDoc& attDoc, const QString& sCmpu, const QString& sUser) = 0;

    // --- loading document attributes ---
    // Fills the record from its row: sQueryType "Excel" by designation and
    // change (-1), "FileAI" by project and model file (1; 0 when not exactly
    // one row matches, the record unchanged).
    virtual qint32 AttribsFromDOCUS(IclsAttDoc& attDoc, const QString& sQueryType) = 0;
    // The first use stored for the designation in its latest change; sIzme
    // receives that change number ("" for the unchanged document).
    virtual QString PrimaryUsed(const QString& sOboz, QString* sIzme = nullptr) = 0;
    // The stored mass and scale of the record's row, written only when found.
    virtual void MassScalFromDB(IclsAttDoc& attDoc, QString& sMass, QString& sScal) = 0;

    // --- per-computer default texts ---
    // Fills the empty attributes of the record from the computer's row of
    // SETTS (made when the computer has none). A failed insert or read shows
    // nothing: it is kept in basic::Err().
    virtual void AttribsGetByDefault(IclsAttDoc& oAD, const QString& sCmpu) = 0;
    // Sets one default text (fld: one of the 22 column names, exactly); rows changed, or -1.
    virtual qint32 AttribSetByDefault(const QString& fld, const QString& vlu, const QString& sCmpu) = 0;

    // --- change notices ---
    // "<notice number>   <change number>" of the last unreleased notice of the designation, or "".
    virtual QString LastEcoIzme(const QString& sOboz) = 0;
    // The notice number built from its parts, or "" for a code of neither form.
    virtual QString NotiByParts(const QString& sCode, const QString& sNumb, const QString& sNKit,
                                const QString& sCKit, const QString& sYY) = 0;

    // --- technical-requirements store ---
    // Groups (code, name); points and storages (id, text, group code).
    virtual basic::StrArray2 TTGroups() = 0;
    virtual basic::StrArray2 TTPointsFromDB(const QString& sGroup) = 0;
    // Adds (rid 11 or less), changes (rid above 11) or deletes (txt empty) a
    // point; rows affected, -1 when nothing ran. A new point's id goes to rid
    // when rid was 0 (-1 when the new row cannot be found again). Ids are
    // 32-bit: a table past 32767 rows keeps working.
    virtual qint32 TTPointInToDB(const QString& txt, qint32& rid, const QString& sGrp) = 0;
    virtual basic::StrArray2 TTStorageFromDB(qint16 iNumStor) = 0;
    virtual qint16 TTPointsGroupChange(const basic::StrArray2& arrPoints) = 0;
    // Replaces storage sNumStor ("00" to "39") by the points of arrTextTT.
    virtual qint16 TTSaveStorageInToDB(const QStringList& arrTextTT, const QString& sNumStor) = 0;
    virtual basic::StrArray2 TTStorageNameFromDB() = 0;
    virtual qint16 TTStorageNameUpdate(const QString& sStorKey, const QString& sStorName) = 0;

    // --- name, document and path look-ups ---
    virtual qint32 IDFromDB(const QString& tbl, const QString& fldID, const QString& fld, const QString& txt) = 0;
    virtual QString OneToMany(const QString& strOne) = 0;
    virtual QString FindPath(const QString& ffn, const QString& sDirProjects) = 0;
    virtual void ManyToOne(QString& strMany) = 0;
    virtual QString NameFromNaim(const QString& sNaim) = 0;
    virtual QString DocumFromLine(const QString& sLine) = 0;
    // The document of a name; sNaim keeps the name without it.
    virtual QString DocumFromNaim(QString& sNaim, const QString& sNaTyDoc = QString(),
                                  QString* sZagotDlya = nullptr) = 0;
    virtual QString DocumByNaim(QString& sNaim, const QStringList& arrStd, const QString& sNaTyDoc = QString(),
                                QString* sZagotDlya = nullptr) = 0;
    virtual QString AbbrStanPlusName(const QString& sNaim, const QStringList& arrStd) = 0;

    // --- table checks and field text ---
    virtual bool TableIsExist(const QString& tblName) = 0;
    virtual bool FieldIsExist(const QString& tbl, const QString& fld) = 0;
};
