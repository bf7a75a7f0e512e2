#pragma once
// What the frame tool asks of the Inventor adapter: the frame of the active
// drawing, its sheets, and the frame put on one of them or a sheet deleted.
// The adapter lives in the module of the Inventor mode; the start hands the
// tool its answer (frmFrame::InventorDrawing) once that mode has attached.
#include <QString>
#include <memory>

class IclsAttDoc;
class clsKesp;
namespace forms {
class Panel;
}

class IFrameDrawing {
public:
    virtual ~IFrameDrawing() = default;
    virtual bool TitleBlockIsExist(QString& sTitBlkName, QString& sSheetSize, QString& sOrientation,
                                   qint32& nSheetsCount, forms::Panel* pnStatus) = 0;
    // Whether the active document is a drawing; attaches first when needed.
    virtual bool IsDrawDoc() = 0;
    virtual bool IsDrawDoc(QString& ffnDrawDoc, qint32& appVer, qint32& nSheetsCount, qint32& nActiveSheetNumber) = 0;
    virtual bool AddDrawDoc() = 0;
    virtual void TitleBlockInsert(IclsAttDoc& oAD, const QString& sPathPAMKA, const QString& sTitBlkName,
                                  qint32 nSheetIndex, bool bSheetAdd, const QString& ffnLogo,
                                  forms::Panel* pnStatus) = 0;
    virtual bool FR_SheetIsDelete(qint32 nSheetIndex) = 0;
};

// The frame tool's questions answered by the Inventor adapter itself.
std::unique_ptr<IFrameDrawing> FrameDrawingOf(clsKesp& kesp);
