#include "mavo/drawing/IFrameDrawing.h"

#include "mavo/cad/inventor/clsKesp.h"

namespace {

class KespFrameDrawing final : public IFrameDrawing {
public:
    explicit KespFrameDrawing(clsKesp& kesp) : m_kesp(kesp) {}

    bool TitleBlockIsExist(QString& sTitBlkName, QString& sSheetSize, QString& sOrientation, qint32& nSheetsCount,
                           forms::Panel* pnStatus) override
    {
        return m_kesp.TitleBlockIsExist(sTitBlkName, sSheetSize, sOrientation, nSheetsCount, pnStatus);
    }
    bool IsDrawDoc() override { return m_kesp.IsDrawDoc(); }
    bool IsDrawDoc(QString& ffnDrawDoc, qint32& appVer, qint32& nSheetsCount, qint32& nActiveSheetNumber) override
    {
        return m_kesp.IsDrawDoc(ffnDrawDoc, appVer, nSheetsCount, nActiveSheetNumber);
    }
    bool AddDrawDoc() override { return m_kesp.AddDrawDoc(); }
    void TitleBlockInsert(IclsAttDoc& oAD, const QString& sPathPAMKA, const QString& sTitBlkName, qint32 nSheetIndex,
                          bool bSheetAdd, const QString& ffnLogo, forms::Panel* pnStatus) override
    {
        m_kesp.TitleBlockInsert(oAD, sPathPAMKA, sTitBlkName, nSheetIndex, bSheetAdd, ffnLogo, pnStatus);
    }
    bool FR_SheetIsDelete(qint32 nSheetIndex) override { return m_kesp.FR_SheetIsDelete(nSheetIndex); }

private:
    clsKesp& m_kesp;
};

} // namespace

std::unique_ptr<IFrameDrawing> FrameDrawingOf(clsKesp& kesp) { return std::make_unique<KespFrameDrawing>(kesp); }
