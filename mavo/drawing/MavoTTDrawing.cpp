#include "mavo/drawing/AdapterTTDrawing.h"

#include "mavo/cad/catia/clsMavo.h"

namespace {

class MavoTTDrawing final : public AdapterTTDrawing<clsMavo> {
public:
    using AdapterTTDrawing::AdapterTTDrawing;

    bool TT_IsFirstSheetSizeA4(forms::Panel* pnStatus) override { return m_adapter.TT_IsFirstSheetSizeA4(pnStatus); }

    bool TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1, double dXoffset2,
                   double dYoffset2, bool bModelTT, forms::Panel* pnStatus, const QString& sSheetView) override
    {
        return m_adapter.TT_Insert(arrTextTT, iRowsCount1, dXoffset1, dYoffset1, dXoffset2, dYoffset2, bModelTT,
                                   pnStatus, sSheetView);
    }
};

} // namespace

std::unique_ptr<ITTDrawing> TTDrawingOf(clsMavo& mavo)
{
    return std::make_unique<MavoTTDrawing>(mavo);
}
