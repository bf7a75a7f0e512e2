#pragma once
// The only object through which the program talks to CATIA: the running
// session, its active document and the model a drawing shows.
#include "platform/basic/StrArray2.h"
#include "platform/catia/ICatiaApplication.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace forms { class Panel; }
class IclsAttDoc;
class ITitleBlockEditor;

class clsMavo {
public:
    clsMavo();

    // Attaches to the running CATIA session (it never starts one). With a
    // panel the progress and the failure go into it; without one a missing
    // CATIA is reported in a message box.
    bool IsCAOpen(forms::Panel* pnStatus = nullptr);
    // Whether an attach is held (IsDrawDoc attaches again when not).
    bool IsAttached() const { return mApplication != nullptr; }
    // Whether the active document is a part (a product); the out name gets
    // its full file name.
    bool IsPartDoc();
    bool IsPartDoc(QString& ffnPart);
    bool IsAsseDoc();
    bool IsAsseDoc(QString& ffnAsse);
    // Whether the active document is a drawing: its full file name, its
    // number of sheets and the number of its active sheet (kept when none
    // matches). Attaches first when the adapter is not attached.
    bool IsDrawDoc(forms::Panel* pnStatus = nullptr);
    bool IsDrawDoc(QString& ffnDrawDoc, qint32& nSheetsCount, qint32& nCurrentSheet, forms::Panel* pnStatus = nullptr);
    // A new drawing, which becomes the active document.
    bool AddDrawDoc();
    // The 3D document whose data the title block describes: the active part
    // or product, or the model of the active drawing's first generated view.
    std::optional<catia::Document> ComponentCA();
    std::optional<catia::Document> ComponentCA(QString& sDiplayName, bool& bDrawDocPart, bool& bDrawDocAsse, QString& ffn);
    std::optional<catia::Document> ComponentCA(QString& sDiplayName, bool& bDrawDocPart, bool& bDrawDocAsse, QString& ffn,
                                               QString& sPnum, QString& sDesc, QString& ffnZagot, QString& sZagotPnum,
                                               QString& sZagotDesc);
    // The mass text of the part, the product or the model of the drawing;
    // with bGetMassRetry an unloaded model is offered for loading. oCompCA
    // gets the model of a drawing.
    QString GetComponentMass(bool bOnlyKg, std::optional<catia::Document>* oCompCA = nullptr, bool bGetMassRetry = false);
    // The scale text of the first generated view, else of sheet 1; "" for
    // no drawing. Errors reach the caller.
    QString GetFirstDrawViewScale();

    // Whether the active sheet carries a known title block: its template
    // name ("ESKD_A3h1"), the sheet size ("A0" to "A4"), orientation ("v",
    // "h") and the drawing's sheet count.
    bool TitleBlockIsExist(QString& sTitBlkName, forms::Panel* pnStatus = nullptr);
    bool TitleBlockIsExist(QString& sTitBlkName, QString& sSheetSize, QString& sOrientation, qint32& nSheetsCount,
                           forms::Panel* pnStatus = nullptr);
    // Puts the frame of template sTitBlkName from the template drawing
    // ffnPAMKA (or its one-sheet copy in the folder "PAMKA" beside it) on
    // the sheet that nSheetIndex chooses, or on a new last sheet with
    // bSheetAdd, keeping the title-block texts and the technical
    // requirements. CATIA's window is locked against redrawing meanwhile.
    void TitleBlockInsert(IclsAttDoc& oAD, const QString& ffnPAMKA, const QString& sTitBlkName, qint32 nSheetIndex,
                          bool bSheetAdd, const QString& ffnLogo, forms::Panel* pnStatus);
    // Makes one drawing per template in the folder "PAMKA" beside the
    // template drawing "PAMKA.CATDrawing" of the program folder, each
    // holding only the template's sheet.
    void SplitRAMKA();
    // Removes the sheet that nSheetIndex chooses and renumbers the others.
    bool FR_SheetIsDelete(qint32 nSheetIndex);

    // Writes the record into the title block of every sheet and the logo
    // onto sheet 1 (an empty ffnLogo only removes it); bInsertFormat writes
    // every text the update flags allow, as after a new frame.
    void AttribsToTitleBlocks(IclsAttDoc& oAD, const QString& ffnLogo, bool bInsertFormat = false);
    // Reads the title block of sheet 1 into the record, with the model's
    // mass and the drawing scale.
    void AttribsFromTitleBlock(IclsAttDoc& oAD, forms::Panel* pnStatus, const QString& sZagotNaimFrom = QStringLiteral(" "),
                               const QString& sObozNaimFrom = QString(), bool bOnlyKg = false, bool bOnlyPage = false);
    // Fills goAttDoc from the active document for the title block editor.
    void TitleForCat(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                     basic::StrArray2& sArrMateCA, basic::StrArray2& sArrDensCA, forms::Panel* pnStatus);

    // Technical requirements on sheet 1: whether sheet 1 is A4, reading the
    // two blocks back into the list of points and writing them into the
    // view sSheetView ("Main View" or "Background View").
    bool TT_IsFirstSheetSizeA4(forms::Panel* pnStatus);
    bool TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                 double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2, forms::Panel* pnStatus);
    bool TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1, double dXoffset2,
                   double dYoffset2, bool bModelTT, forms::Panel* pnStatus, const QString& sSheetView);

private:
    friend struct clsMavoTestAccess;
    std::optional<catia::View> FirstGenerativeView();
    // The active document taken as a part or product into field; ffn gets
    // its full file name.
    template <class Typed>
    bool ActiveDocumentAs(std::optional<Typed>& field, std::optional<Typed> (catia::Document::*cast)() const,
                          QString& ffn);
    // The material of the part the drawing shows (or the active part) and
    // its density × 0.001.
    QString PartMaterialGet(double& density);
    void LogoInsert(const catia::Sheet& sheet, const QString& ffnLogo);
    void PageNumbersUpdate(const catia::DrawingDocument& oDrawDoc);
    bool TitleBlockDelete(const catia::Sheet& oSheet);
    bool TitleBlockDefIsExist(std::optional<catia::DrawingDocument>& oTemplate, const QString& ffnPAMKA,
                              const QString& sTitBlkName);
    bool TitleBlockDefIsInsert(const catia::DrawingDocument& oTarget, const catia::DrawingDocument& oTemplate,
                               const QString& sTitBlkName);
    void TT_MoveAfterFrame(const std::optional<catia::Text>& oTT1, const std::optional<catia::Text>& oTT2,
                           double dWidth, double dScale, double dXoffset1, double dYoffset1, double dXoffset2,
                           double dYoffset2);
    // The number of the active sheet; count + 1 when none is.
    qint32 ActiveSheetNumber(const catia::Sheets& sheets);
    bool TT_Texts(const catia::Sheet& sheet, std::optional<catia::Text>& oTT1, std::optional<catia::Text>& oTT2,
                  double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2);
    void TT_TextsInView(const std::optional<catia::View>& oView, double W, double S, std::optional<catia::Text>& oTT1,
                        std::optional<catia::Text>& oTT2, double& dXoffset1, double& dYoffset1, double& dXoffset2,
                        double& dYoffset2);
    bool TT_TextPut(const catia::View& oView, std::optional<catia::Text> oText, const QString& sName,
                    const QString& sText, double x, double y, double dWidth);
    void TT_TextsOldRemove(const catia::View& oView, const QString& sSheetView, const QString& sTT1,
                           const QString& sTT2, std::optional<catia::Text>& oTT1, std::optional<catia::Text>& oTT2);
    qint32 TT_DimsAsterCount(qint32& a1c, qint32& a2c, qint32& a3c, qint32& a4c, forms::Panel* pnStatus);

    std::shared_ptr<catia::ICatiaApplication> mApplication;
    std::optional<catia::DrawingDocument> mDrawingDocument;
    std::optional<catia::PartDocument> mPartDocument;
    std::optional<catia::ProductDocument> mProductDocument;
    std::optional<catia::Document> mDocument;
};

extern std::unique_ptr<clsMavo> goMavo;
