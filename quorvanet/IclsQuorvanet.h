#pragma once
// The database object as its callers see it: the program creates it by the
// ProgID "quorvanet.clsQuorvanet" and calls these members by name.
#include "platform/com/ComObject.h"

#include <QString>
#include <QStringList>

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

    // --- program folder and look-up caches ---

    // --- document types ---

    // --- multi-line text store ---

    // --- standard items, purchased items and materials ---

    // --- document and item lists ---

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
    // SETTS (made when the computer has none).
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

    // --- name, document and path look-ups ---

    // --- table checks and field text ---
    virtual bool TableIsExist(const QString& tblName) = 0;
    virtual bool FieldIsExist(const QString& tbl, const QString& fld) = 0;
};
