#pragma once
// The spreadsheet-document library's one class: the document kinds of a
// project workbook, their blanks and edit layouts, recognition of a sheet,
// the register sheet, document sheets, page ends, rollback and the forming
// of printed pages.
#include "norwel/IclsNorwel.h"

#include <QSet>
#include <QStringList>
#include <array>
#include <functional>

namespace norwel {
struct FirstBlock;
struct NextBlock;
struct WidenedKind;
}

// Columns of the headings of a specification edit sheet (0: not found).
struct SpaColumns {
    qint16 nFrmt = 0;
    qint16 nZona = 0;
    qint16 nPozi = 0;
    qint16 nOboz = 0;
    qint16 nNaim = 0;
    qint16 nKoli = 0;
    qint16 nPrim = 0;
};

// Columns of the register's titles, by the index of the title among the
// register titles (0: not found).
using SpisColumns = std::array<qint32, 63>;

class clsNorwel : public IclsNorwel {
public:
    clsNorwel();

    void Func(const std::shared_ptr<IclsFunc>& newFunc) override { moFunc = newFunc; }
    qint32 SPA_EDIT() const override { return 1; }
    qint32 SPA_FORM() const override { return 2; }
    qint32 SPB_EDIT() const override { return 3; }
    qint32 SPB_FORM() const override { return 4; }
    qint32 PE_EDIT_Z() const override { return 7; }
    qint32 PE_EDIT() const override { return 8; }
    qint32 VPA_EDIT() const override { return 10; }
    void ParamOfSpec(excel::Worksheet& oSheetSpec, bool& bIsSp, bool& bEdit, qint32& nHeadRowsCount,
                     qint32& nContentRows1, qint32& nContentRows2, qint32& nRows1, qint32& nRows2, qint32& rowHead,
                     qint32& colFrmt, qint32& colPrim) override;

    void Blank(const QString& sFontName, bool bFontItalic, const excel::Worksheet& oWsheet = {}) override;
    void Blank_SPA(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) override;
    void Blank_SPB(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic,
                   qint32 nVarCount = 10) override;
    void Blank_VSA(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) override;
    void Blank_VPA(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) override;
    void Blank_VI(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) override;
    void Blank_PE(const excel::Worksheet& oWorksheet, bool bZona, const QString& sFontName,
                  bool bFontItalic) override;
    void Blank_TB(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) override;
    void Blank_VN(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) override;
    void Blank_VF(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) override;
    void Blank_VE(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) override;
    void Blank_UD(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic) override;
    void DocumentBlank(const excel::Worksheet& oWorksheet, qint32 sod, const QString& sFontName, bool bFontItalic,
                       qint32 nVarCount = 10) override;

    void ColumnsWidthAndHead_SPA(const QString& sFontName, bool bEdit) override;
    void ColumnsWidthAndHead_SPB(const QString& sFontName, bool bToEdit, qint32 nVarsCount = 10) override;
    void ColumnsWidthAndHead_VSA(const QString& sFontName, bool bEdit) override;
    void ColumnsWidthAndHead_VPA(const QString& sFontName, bool bEdit) override;
    void ColumnsWidthAndHead_VI(const QString& sFontName, bool bEdit) override;
    void ColumnsWidthAndHead_PE_Zona(const QString& sFontName, bool bEdit) override;
    void ColumnsWidthAndHead_PE_NoZona(const QString& sFontName, bool bEdit) override;
    void ColumnsWidthAndHead_TB(const QString& sFontName, bool bEdit) override;
    void ColumnsWidthAndHead_VN(const QString& sFontName, bool bEdit) override;
    void ColumnsWidthAndHead_VF(const QString& sFontName, bool bEdit) override;
    void ColumnsWidthAndHead_VE(const QString& sFontName, bool bEdit) override;
    void ColumnsWidthAndHead_UD(const QString& sFontName, bool bEdit) override;
    void HyperlinkOnSpisok(const excel::Range& oRange, const QString& sFontName) override;

    void Rollback(excel::Worksheet& oWorksheet, const QString& sFontName) override;

    bool Forming(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, const QString& sProjIndexName,
                 qint32 nFirstPageNumber, bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                 const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                 bool bFontItalic, bool bPageSpliterUpdate = false, bool bPedaWithNewPage = false,
                 const QString& sLogoPath = QString()) override;
    bool FormingA4(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32 sod, qint32 nFirstPageNumber,
                   bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                   const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                   const QString& sLogoPath) override;
    void FormingRolledMetal(excel::Worksheet& oSheet) override;
    void TitlePage(const excel::Range& oRange, IclsAttDoc& oAD, qint32 nFirstPageNumber, qint32 lastRow,
                   qint32 nLinesExtWeight, bool bAccoFields, bool bTitleBlock, const QString& sFontName) override;
    void CopyFormatInput(excel::Range& oRowCopyFormat) override;
    void TitlePagePostRangeMegre(const excel::Range& oPostRange, const QString& sFontName) override;
    void TitlePageOfficialAdd(const excel::Range& oStamp, const QString& sStamp, const excel::Range& oPost,
                              const QString& sPost, const excel::Range& oPosts, const excel::Range& oPostf,
                              const QString& sPostf, const excel::Range& oPostd, const QString& sPostd) override;
    bool TitlePageStamp(const excel::Range& oStampRange, const QString& sStamp) override;
    bool TitlePagePost(const excel::Range& oPostRange, const QString& sPost) override;
    bool TitlePagePostf(const excel::Range& oPostfRange, const QString& sPostf) override;
    bool TitlePagePosts(const excel::Range& oPostsRange, const QString& sPosts) override;
    bool TitlePagePostd(const excel::Range& oPostdRange, const QString& sPostd) override;
    void TitleBlockA4Next(const excel::Range& oRange, qint32 pageNumber, IclsAttDoc& oAD, const QString& sFontName,
                          bool bTitlePage = false) override;
    void MovingSectionsOnNewPage(excel::Worksheet& oWorksheet, const QString& sColOboz, const QString& sPeda,
                                 qint32 ContentRows1, qint32 ContentRows2, qint32 rMin,
                                 const QString& sUsta = QString(), const QString& sColPrim = QString()) override;
    qint32 CarryOverOnNewPage(excel::Worksheet& oWorksheet, qint32& r, qint32 ContentRows1, qint32 ContentRows2,
                              qint32 rMin) override;
    void FormingSPB_AddPageNumber(QString& sRefText, qint32 k, qint32 tfpn, qint32 nFirstPageNumber) override;
    bool FormingA3(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32& sod, qint32 nFirstPageNumber,
                   bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                   const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                   const QString& sLogoPath) override;

    excel::Worksheet FindSPIS(excel::Workbook& oWorkbook, const QString& sFontName) override;
    qint32 StateOfDocument(excel::Worksheet* oWorksheet = nullptr, qint32* rowHead = nullptr,
                           qint32* colFrmt = nullptr, qint32* colPrim = nullptr) override;
    qint32 DocumIsForm(excel::Worksheet& oWorksheet, qint32* sod = nullptr, bool* IsSPB = nullptr) override;
    excel::Range CellSpis(excel::Worksheet& oWorksheet) override;
    void AttribsToSPIS(excel::Worksheet& oSheetDoc, IclsAttDoc& oAD, const QString& sFontName) override;
    void AttrDocAddToSpis(excel::Range& oAttribsRow, qint32& nCol, const QString& sColName,
                          const QString& sAttrVal) override;
    bool AttribsFromSPIS(IclsAttDoc& oAD, excel::Worksheet* oSheetDoc = nullptr) override;
    QString LfToCrLf(const QString& str) override;
    void AttribsRefFromSPIS(IclsAttDoc& oAD, excel::Worksheet* oWorksheet = nullptr) override;
    void RowInsert(excel::Worksheet& oWorksheet, qint16 r, const QString& sFontName,
                   excel::Range* oRng = nullptr) override;
    bool DocumentIsNew(excel::Worksheet& oWorksheet, const QString& sFontName,
                       excel::Worksheet* oNewWorkSheet = nullptr) override;
    bool DocumentIsDelete(excel::Worksheet& oWorksheet) override;
    void NewWorksheetName(excel::Worksheet& oSheetSpec, IclsAttDoc& oAD, QString& sOboz, QString& sIzme,
                          QString& sShee, qint32& FColor, bool& bExcelDocIsNew, bool& gbNoWorkSheetChange,
                          const QString& sFontName) override;
    void PageSpliterDelete(excel::Worksheet* oWorksheet = nullptr) override;
    void PageSpliterUpdate(excel::Worksheet& oWorksheet, const com::ObjectPtr& oShip, bool& gbNoWorkSheetChange,
                           bool bCarryRec = false) override;
    excel::Worksheet SheetSpecByOboz(const excel::Workbook& oBookPj, const QString& sOboz,
                                     const QString& sBazeOboz, const QString& sFontName) override;
    double ColumnPrintedWidth(const QString& sFld, const QString& sFontName, double* fontSize) override;

    // Not on the automation interface.
    const std::shared_ptr<IclsFunc>& FuncObject() const { return moFunc; }
    const QStringList& SpisTitles() const { return marrSpisTitles; }
    const excel::Worksheet& CurrentWorksheet() const { return moWorksheet; }
    bool FontItalic() const { return mbFontItalic; }
    // Fills the fields whose titles row 1 of the sheet shows; the rightmost
    // of two equal titles counts. Raises the spreadsheet's errors.
    void SpaColumnsRead(const excel::Worksheet& oWorksheet, SpaColumns& tCols) const;
    // The size for "ISOCPEUR" or for "Arial" (points). Any other font gets
    // the size of "ISOCPEUR", the setting's default font: the spreadsheet
    // refuses a font without a size.
    static double FontSizeByName(const QString& sFontName, double sizeIsocpeur, double sizeArial);

    // The forming's small helpers that every title block shares.
    // The spreadsheet's border weight of a line-weight setting "0" to "3";
    // 0, which the spreadsheet refuses, for anything else.
    static qint32 LineWeightToBorder(const QString& sWeight);
    // The size of a name field by the number of its words.
    static double ObozFontSize(const QString& sText, const QString& sFontName);
    // The length of the text the cell shows; a long one gets a smaller font.
    static qint32 FontSizeByLength(const excel::Range& oCell, const QString& sFontName);

protected:
    // The page builders that the A4 and group-specification forming call;
    // each raises the spreadsheet's errors to its caller.
    // The group specification; oAD may be Nothing (no attribute is written).
    virtual void FormingSPB(IclsAttDoc* oAD, excel::Worksheet& oWorksheet, const QString& sProjIndexName,
                            qint32 nFirstPageNumber, bool bCustFields, bool bAccoFields, bool bForPrint,
                            bool bPageRevi, const QString& sLinesIntWeight, const QString& sLinesExtWeight,
                            const QString& sFontName, const QString& sLogoPath, bool bPageSpliterUpdate);
    virtual void PageNextA4(qint32 pageNumber, excel::Range& oRange, IclsAttDoc& oAD, const QString& sFontName);
    virtual void PageReviA4(excel::Range& oRange, IclsAttDoc& oAD, qint32 pageNumber, qint32 lastRow,
                            qint32 nLinesExtWeight, bool bAccoFields, const QString& sFontName);
    // The two heading rows and the title block of a following A3 page.
    void TitleBlockA3Next(qint32 pageNumber, excel::Range& oRange, IclsAttDoc& oAD, const QString& sFontName);

private:
    // The group specification's first sheet, from the margin strip to the
    // borders, once its grid columns and rows are in place (the strip's rows
    // are inserted by SpbMarginStrip before the row moves).
    void SpbMarginStrip(IclsAttDoc* oAD, bool bAccoFields, const QString& sFontName);
    void SpbFirstSheet(IclsAttDoc* oAD, const QString& sProjIndexName, bool bCustFields, bool bAccoFields,
                       qint32 inner, qint32 outer, const QString& sFontName, const QString& sLogoPath);
    // The following sheets of the group specification: the number of
    // sheets, the execution references and the sheet where their last group
    // began.
    qint32 SpbFollowingSheets(IclsAttDoc* oAD, qint32 nFirstPageNumber, qint32 inner, qint32 outer,
                              const QString& sFontName, QString& sRefText, qint32& tfpn);
    // The change-registration sheet below the last of nSheets sheets, turned
    // to read as a portrait form, with the column it inserts at A.
    void SpbRegistrationSheet(IclsAttDoc* oAD, qint32 nSheets, qint32 nFirstPageNumber, qint32 outer,
                              const QString& sFontName);

    // The forming of A4 pages and of A3 ledgers: one walk over the page
    // kind's description (FormedPageWalk.h) for an edit kind; it raises the
    // spreadsheet's errors.
    struct PageWalk;
    static const PageWalk kA4Walk;
    static const PageWalk kA3Walk;
    void FormingPages(const PageWalk& walk, const norwel::WidenedKind& kind, IclsAttDoc& oAD,
                      excel::Worksheet& oWorksheet, qint32 nFirstPageNumber, bool bCustFields, bool bAccoFields,
                      bool bForPrint, bool bPageRevi, const QString& sLinesIntWeight,
                      const QString& sLinesExtWeight, const QString& sFontName, const QString& sLogoPath);
    // The grid's column widths: A to Z of an A4 page; those and AA to AT of
    // an A3 ledger.
    void ColumnsWidthA4();
    void ColumnsWidthA3();
    void ScreenRepaint();
    // The pages that close an A4 or A3 document below the last of its n
    // pages: the change-registration sheet for documents of three pages or
    // more, then the title page; n counts them in, and selected ends on the
    // last line. With a window given, it is scrolled to each.
    void FormingClosingPages(IclsAttDoc& oAD, const excel::Worksheet& ws, excel::Range& selected, qint32& n,
                             qint32 nFirstPageNumber, qint32 t, bool bPageRevi, qint32 outer, bool bAccoFields,
                             const QString& sFontName, excel::Window* scrolled);
    void PageFirstA4(IclsAttDoc& oAD, bool bAccoFields, const QString& sFontName, const QString& sLogoPath);
    // The first page's title block of either page kind, laid as its
    // description (BlockCells.h) has it.
    void FirstPageBlock(const norwel::FirstBlock& desc, IclsAttDoc& oAD, bool bAccoFields, const QString& sFontName,
                        const QString& sLogoPath);
    // The parts of a first-page title block that A4 and A3 pages share: the
    // five signature rows from the first row given (a long surname merged up
    // to the last column given; without a record only the roles; the group
    // specification's too), the litera in row 33 by its position from the
    // first litera column, and the margin strip of rows 1 to 36.
    void SignatureRows(IclsAttDoc* oAD, int firstRow, int roleColumn, int surnameColumn, int dateColumn,
                       int longSurnameLastColumn, const QString& sFontName);
    void LiteraCell(IclsAttDoc& oAD, int firstColumn);
    // The block's own formats, which its cells' steps then override; the
    // margin cells' texts show only with the accounting fields.
    void FirstBlockFormats(const excel::Range& block, const excel::Range& margin, bool bAccoFields,
                           const QString& sFontName);
    void FirstPageMarginStrip(IclsAttDoc& oAD);
    // The first page of an A3 ledger; it raises the spreadsheet's errors.
    void PageFirstA3(IclsAttDoc& oAD, bool bAccoFields, const QString& sFontName, const QString& sLogoPath);
    void LogoPictureAdd(excel::Worksheet& oWorksheet, const QString& sLogoPath, float Left, float Top, float Width,
                        float Height);
    // The five title-block rows of a following page inserted at its range
    // rows 32 to 36 and formatted; and the lower margin strip beside them,
    // its sizes and alignment set or left to the column's format.
    void TitleBlockRows(const excel::Range& oRange, const QString& sFontName);
    void LowerMarginStrip(const excel::Range& oRange, IclsAttDoc& oAD, const QString& sFontName, bool bFormatted);
    // A text of the record into a cell: as a formula only when the library
    // built it (a reference of AttribsRefFromSPIS, a formula of the forming),
    // else as the literal text, so that no text from a drawing, the
    // database or a user becomes a formula.
    void PutText(const excel::Range& oCell, const QString& sText) const;
    // The first use joined with the project by five blanks, into the cell;
    // a formula when either is a reference into the register.
    void FirstUse(const excel::Range& oCell, IclsAttDoc& oAD) const;
    // A text as an operand of a formula the library builds: a reference or
    // formula it built without its "=", any other text as a string literal.
    QString FormulaOperand(const QString& sText) const;
    // A text shown in capitals by a formula that still follows the register.
    QString UpperFormula(const QString& sText);
    // What a following sheet shows of a change: the value while the
    // referenced "Лист" entry of the change is "Зам.", else nothing.
    QString FormulaIfReplaced(const QString& sRef, const QString& sValue);
    // The change row of a following sheet's title block, each shown only
    // while the change replaces the sheet: the change's number, the sheet,
    // the document and the date, into the cells at these addresses.
    void ReplacedChangeRow(const std::function<excel::Range(const char*)>& cells, IclsAttDoc& oAD,
                           const std::array<const char*, 4>& addresses);
    // A following sheet's title block laid as its description has it, on
    // the cells of its page; without a record (oAD Nothing) no attribute.
    void FollowingTitleBlock(const std::function<excel::Range(const char*)>& cells, const norwel::NextBlock& block,
                             IclsAttDoc* oAD, qint32 pageNumber, const QString& sFontName);
    bool IsBuiltFormula(const QString& sText) const { return !sText.isEmpty() && msetBuiltFormulas.contains(sText); }

    // The bodies: they raise the spreadsheet's errors.
    void BlankBody(const QString& sFontName, bool bFontItalic, const excel::Worksheet& oWsheet);
    void DocumentBlankBody(const excel::Worksheet& oWorksheet, qint32 sod, const QString& sFontName,
                           bool bFontItalic, qint32 nVarCount);
    // A layout member: its body on the current sheet, its failure in the
    // library's box with the member's prefix.
    // Deletes the rows of the form from nFirstRow down: every row that is
    // neither a record row nor hidden.
    void RowsOfFormDelete(qint32 nFirstRow);
    void Layout(const QString& prefix, const std::function<void(const excel::Worksheet&)>& body);

    // The register: its heading read into cols (cleared first, so that no
    // column of another register's heading is taken), and the row of a sheet.
    void SpisColumnsRead(const excel::Worksheet& oSpis, SpisColumns& cols) const;
    excel::Range SpisRowOfSheet(excel::Worksheet* oWorksheet, SpisColumns& cols, bool bAddIfMissing,
                                bool& bSpisExists);
    void FindSPISBody(excel::Workbook& oWorkbook, const QString& sFontName, excel::Worksheet& found) const;

    bool mbFontItalic = false;
    // What the printed sheet numbers add to the edit sheet's page numbers
    // while a document is formed: the first sheet number less one, and the
    // title page that comes before the first page.
    qint32 mnSheetShift = 0;
    excel::Worksheet moWorksheet;
    std::shared_ptr<IclsFunc> moFunc;
    QStringList marrSpisTitles;
    SpisColumns mtSpisColumns{};
    // The formula texts that the library built for the record of the sheet
    // being formed: the references that the last AttribsRefFromSPIS put into
    // it, and the formulas built from them.
    QSet<QString> msetBuiltFormulas;
};
