#pragma once
// The customer add-in's object (class clsShip of the add-in library): the
// shipyard specifications it lays out, forms and rolls back on sheets of the
// project workbook. The add-in is not part of this program: goShip stays
// empty, and every caller tests for the object before a call. A member that
// takes the sheet by reference may hand another one back in its place.
#include "platform/com/ComObject.h"
#include "platform/excel/Excel.h"

class IclsAttDoc;

class IclsShip : public com::IObject {
public:
    // -1 no document of the add-in, 0 an edit sheet, 1 a formed sheet; sod
    // receives the add-in's state code.
    virtual qint32 DocumIsForm(excel::Worksheet& oWorksheet, qint32& sod) = 0;
    // The empty edit sheets of the two shipyard specifications.
    virtual void SpByHull_Blank(excel::Worksheet sheet) = 0;
    virtual void SpExHull_Blank(excel::Worksheet sheet) = 0;
    virtual void Rollback(excel::Worksheet& oWorksheet) = 0;
    virtual bool Forming(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, bool bForPrint) = 0;
};

// Never assigned in this edition. Kept as the plain object, which is what
// the spreadsheet-document library's page ends take.
inline com::ObjectPtr goShip;

// The add-in behind goShip, or nullptr.
inline std::shared_ptr<IclsShip> ShipAddIn() { return com::As<IclsShip>(goShip); }
