#include "mavo/drawing/ITTDrawing.h"

#include "mavo/cad/catia/clsMavo.h"

namespace {

class MavoTTDrawing final : public ITTDrawing {
public:
    explicit MavoTTDrawing(clsMavo& mavo) : m_mavo(mavo) {}

    bool IsDrawDoc() override { return m_mavo.IsDrawDoc(); }

    bool TT_IsFirstSheetSizeA4(forms::Panel* pnStatus) override { return m_mavo.TT_IsFirstSheetSizeA4(pnStatus); }

    bool TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                 double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2,
                 forms::Panel* pnStatus) override
    {
        return m_mavo.TT_Read(arrTextTT, bCheckDimAster, iRowsCount1, iRowsCount2, dXoffset1, dYoffset1, dXoffset2,
                              dYoffset2, pnStatus);
    }

    bool TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1, double dXoffset2,
                   double dYoffset2, bool bModelTT, forms::Panel* pnStatus, const QString& sSheetView) override
    {
        return m_mavo.TT_Insert(arrTextTT, iRowsCount1, dXoffset1, dYoffset1, dXoffset2, dYoffset2, bModelTT,
                                pnStatus, sSheetView);
    }

private:
    clsMavo& m_mavo;
};

} // namespace

std::unique_ptr<ITTDrawing> TTDrawingOf(clsMavo& mavo)
{
    return std::make_unique<MavoTTDrawing>(mavo);
}
