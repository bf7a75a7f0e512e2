#pragma once
// The spreadsheet-document object as the program sees it: created by the
// ProgID "norwel.clsNorwel" and called by member name. The members stand in
// the order of the class's automation interface.
//
// A sheet, range or workbook passed as a pointer may be left out (Nothing);
// a member that hands a sheet back writes it there. No member raises an
// exception: a guarded member shows its "Norwel.dll" box, any other member
// keeps its failure in basic::Err() and answers its failure value.
#include "platform/com/ComObject.h"
#include "platform/excel/Excel.h"

#include <QString>
#include <memory>

class IclsAttDoc;
class IclsFunc;

class IclsNorwel : public com::IObject {
public:
    // Keeps the functions object of the database library, which the
    // group-specification forming asks for the base of a designation.
    virtual void Func(const std::shared_ptr<IclsFunc>& newFunc) = 0;

    // Document state codes of the kinds that callers name.
    virtual qint32 SPA_EDIT() const = 0;
    virtual qint32 SPA_FORM() const = 0;
    virtual qint32 SPB_EDIT() const = 0;
    virtual qint32 SPB_FORM() const = 0;
    virtual qint32 PE_EDIT_Z() const = 0;
    virtual qint32 PE_EDIT() const = 0;
    virtual qint32 VPA_EDIT() const = 0;

    // The page parameters of a specification sheet (rows of the worksheet);
    // bIsSp False and the rest as passed for any other sheet.
    virtual void ParamOfSpec(excel::Worksheet& oSheetSpec, bool& bIsSp, bool& bEdit, qint32& nHeadRowsCount,
                             qint32& nContentRows1, qint32& nContentRows2, qint32& nRows1, qint32& nRows2,
                             qint32& rowHead, qint32& colFrmt, qint32& colPrim) = 0;

    // The empty edit sheet: on oWsheet when given, else on the current sheet.
    virtual void Blank(const QString& sFontName, bool bFontItalic, const excel::Worksheet& oWsheet = {}) = 0;
    virtual void Blank_SPA(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) = 0;
    virtual void Blank_SPB(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic,
                           qint32 nVarCount = 10) = 0;
    virtual void Blank_VSA(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) = 0;
    virtual void Blank_VPA(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) = 0;
    virtual void Blank_VI(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) = 0;
    virtual void Blank_PE(const excel::Worksheet& oWorksheet, bool bZona, const QString& sFontName,
                          bool bFontItalic) = 0;
    virtual void Blank_TB(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) = 0;
    virtual void Blank_VN(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) = 0;
    virtual void Blank_VF(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) = 0;
    virtual void Blank_VE(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) = 0;
    virtual void Blank_UD(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) = 0;
    virtual void DocumentBlank(const excel::Worksheet& oWorksheet, qint32 sod, const QString& sFontName,
                               bool bFontItalic, qint32 nVarCount = 10) = 0;

    // Column widths and headings of the edit sheet of each kind, on the
    // current sheet.
    virtual void ColumnsWidthAndHead_SPA(const QString& sFontName, bool bEdit) = 0;
    virtual void ColumnsWidthAndHead_SPB(const QString& sFontName, bool bToEdit, qint32 nVarsCount = 10) = 0;
    virtual void ColumnsWidthAndHead_VSA(const QString& sFontName, bool bEdit) = 0;
    virtual void ColumnsWidthAndHead_VPA(const QString& sFontName, bool bEdit) = 0;
    virtual void ColumnsWidthAndHead_VI(const QString& sFontName, bool bEdit) = 0;
    virtual void ColumnsWidthAndHead_PE_Zona(const QString& sFontName, bool bEdit) = 0;
    virtual void ColumnsWidthAndHead_PE_NoZona(const QString& sFontName, bool bEdit) = 0;
    virtual void ColumnsWidthAndHead_TB(const QString& sFontName, bool bEdit) = 0;
    virtual void ColumnsWidthAndHead_VN(const QString& sFontName, bool bEdit) = 0;
    virtual void ColumnsWidthAndHead_VF(const QString& sFontName, bool bEdit) = 0;
    virtual void ColumnsWidthAndHead_VE(const QString& sFontName, bool bEdit) = 0;
    virtual void ColumnsWidthAndHead_UD(const QString& sFontName, bool bEdit) = 0;
    // The link from a document sheet back to the register sheet.
    virtual void HyperlinkOnSpisok(const excel::Range& oRange, const QString& sFontName) = 0;

    // A formed sheet back to its edit sheet.
    virtual void Rollback(excel::Worksheet& oWorksheet, const QString& sFontName) = 0;

    // Forming of printed pages.
    virtual bool Forming(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, const QString& sProjIndexName,
                         qint32 nFirstPageNumber, bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                         const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                         bool bFontItalic, bool bPageSpliterUpdate = false, bool bPedaWithNewPage = false,
                         const QString& sLogoPath = QString()) = 0;
    virtual bool FormingA4(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32 sod, qint32 nFirstPageNumber,
                           bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                           const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                           const QString& sLogoPath) = 0;
    virtual void FormingRolledMetal(excel::Worksheet& oSheet) = 0;
    virtual void TitlePage(const excel::Range& oRange, IclsAttDoc& oAD, qint32 nFirstPageNumber, qint32 lastRow,
                           qint32 nLinesExtWeight, bool bAccoFields, bool bTitleBlock, const QString& sFontName) = 0;
    virtual void CopyFormatInput(excel::Range& oRowCopyFormat) = 0;
    virtual void TitlePagePostRangeMegre(const excel::Range& oPostRange, const QString& sFontName) = 0;
    virtual void TitlePageOfficialAdd(const excel::Range& oStamp, const QString& sStamp, const excel::Range& oPost,
                                      const QString& sPost, const excel::Range& oPosts, const excel::Range& oPostf,
                                      const QString& sPostf, const excel::Range& oPostd, const QString& sPostd) = 0;
    virtual bool TitlePageStamp(const excel::Range& oStampRange, const QString& sStamp) = 0;
    virtual bool TitlePagePost(const excel::Range& oPostRange, const QString& sPost) = 0;
    virtual bool TitlePagePostf(const excel::Range& oPostfRange, const QString& sPostf) = 0;
    virtual bool TitlePagePosts(const excel::Range& oPostsRange, const QString& sPosts) = 0;
    virtual bool TitlePagePostd(const excel::Range& oPostdRange, const QString& sPostd) = 0;
    virtual void TitleBlockA4Next(const excel::Range& oRange, qint32 pageNumber, IclsAttDoc& oAD,
                                  const QString& sFontName, bool bTitlePage = false) = 0;
    virtual void MovingSectionsOnNewPage(excel::Worksheet& oWorksheet, const QString& sColOboz, const QString& sPeda,
                                         qint32 ContentRows1, qint32 ContentRows2, qint32 rMin,
                                         const QString& sUsta = QString(), const QString& sColPrim = QString()) = 0;
    virtual qint32 CarryOverOnNewPage(excel::Worksheet& oWorksheet, qint32& r, qint32 ContentRows1,
                                      qint32 ContentRows2, qint32 rMin) = 0;
    virtual void FormingSPB_AddPageNumber(QString& sRefText, qint32 k, qint32 tfpn, qint32 nFirstPageNumber) = 0;
    virtual bool FormingA3(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32& sod, qint32 nFirstPageNumber,
                           bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                           const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                           const QString& sLogoPath) = 0;

    // The register sheet "список" of the workbook, made when missing.
    virtual excel::Worksheet FindSPIS(excel::Workbook& oWorkbook, const QString& sFontName) = 0;

    // What a sheet holds (0 none, else the edit or formed code of its kind),
    // with the heading row and, for the specifications, the format and
    // note columns.
    virtual qint32 StateOfDocument(excel::Worksheet* oWorksheet = nullptr, qint32* rowHead = nullptr,
                                   qint32* colFrmt = nullptr, qint32* colPrim = nullptr) = 0;
    // -1 no document, 0 an edit sheet, 1 a formed sheet.
    virtual qint32 DocumIsForm(excel::Worksheet& oWorksheet, qint32* sod = nullptr, bool* IsSPB = nullptr) = 0;

    // The register: a sheet's "Лист" cell, its attributes written and read.
    virtual excel::Range CellSpis(excel::Worksheet& oWorksheet) = 0;
    virtual void AttribsToSPIS(excel::Worksheet& oSheetDoc, IclsAttDoc& oAD, const QString& sFontName) = 0;
    virtual void AttrDocAddToSpis(excel::Range& oAttribsRow, qint32& nCol, const QString& sColName,
                                  const QString& sAttrVal) = 0;
    virtual bool AttribsFromSPIS(IclsAttDoc& oAD, excel::Worksheet* oSheetDoc = nullptr) = 0;
    virtual QString LfToCrLf(const QString& str) = 0;
    virtual void AttribsRefFromSPIS(IclsAttDoc& oAD, excel::Worksheet* oWorksheet = nullptr) = 0;

    // Document sheets: a row of the edit format, a new sheet, deleting,
    // naming and finding a sheet.
    virtual void RowInsert(excel::Worksheet& oWorksheet, qint16 r, const QString& sFontName,
                           excel::Range* oRng = nullptr) = 0;
    virtual bool DocumentIsNew(excel::Worksheet& oWorksheet, const QString& sFontName,
                               excel::Worksheet* oNewWorkSheet = nullptr) = 0;
    virtual bool DocumentIsDelete(excel::Worksheet& oWorksheet) = 0;
    virtual void NewWorksheetName(excel::Worksheet& oSheetSpec, IclsAttDoc& oAD, QString& sOboz, QString& sIzme,
                                  QString& sShee, qint32& FColor, bool& bExcelDocIsNew, bool& gbNoWorkSheetChange,
                                  const QString& sFontName) = 0;

    // Page-end marks of an edit sheet.
    virtual void PageSpliterDelete(excel::Worksheet* oWorksheet = nullptr) = 0;
    virtual void PageSpliterUpdate(excel::Worksheet& oWorksheet, const com::ObjectPtr& oShip,
                                   bool& gbNoWorkSheetChange, bool bCarryRec = false) = 0;

    virtual excel::Worksheet SheetSpecByOboz(const excel::Workbook& oBookPj, const QString& sOboz,
                                             const QString& sBazeOboz, const QString& sFontName) = 0;

    // The room a line of a specification column has on the printed page:
    // the width in points of the column that a break-list key names ("SP"
    // the name column of both forms, the narrower of the two; "SP_PRMA" the
    // note column of form A; "SP_PRMB" that of form B), as the formed grid
    // prints it, and the size its texts print at in sFontName. 0 for
    // another key.
    virtual double ColumnPrintedWidth(const QString& sFld, const QString& sFontName, double* fontSize) = 0;
};

// The customer add-in that may paginate sheets of its own: it puts its
// state code for the sheet into sod (1 or 3: a sheet to paginate) and may
// hand back another sheet.
class IShipDocuments : public com::IObject {
public:
    virtual void DocumIsForm(excel::Worksheet& oWorksheet, qint32& sod) = 0;
};
