#pragma once
// The only object through which the program talks to CATIA: the running
// session, its active document and the model a drawing shows.
#include "platform/catia/ICatiaApplication.h"

#include <memory>
#include <optional>

namespace forms { class Panel; }

class clsMavo {
public:
    clsMavo();

    // Attaches to the running CATIA session (it never starts one). With a
    // panel the progress and the failure go into it; without one a missing
    // CATIA is reported in a message box.
    bool IsCAOpen(forms::Panel* pnStatus = nullptr);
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

private:
    friend struct clsMavoTestAccess;
    std::optional<catia::View> FirstGenerativeView();
    // The material of the part the drawing shows (or the active part) and
    // its density × 0.001.
    QString PartMaterialGet(double& density);

    std::shared_ptr<catia::ICatiaApplication> mApplication;
    std::optional<catia::DrawingDocument> mDrawingDocument;
    std::optional<catia::PartDocument> mPartDocument;
    std::optional<catia::ProductDocument> mProductDocument;
    std::optional<catia::Document> mDocument;
};

extern std::unique_ptr<clsMavo> goMavo;
