#include "mavo/drawing/AdapterTTDrawing.h"

#include "mavo/cad/proe/clsUlda.h"
#include "mavo/common/modSettings.h"

namespace {

class UldaTTDrawing final : public AdapterTTDrawing<clsUlda> {
public:
    using AdapterTTDrawing::AdapterTTDrawing;

    bool TT_IsFirstSheetSizeA4(forms::Panel*) override { return m_adapter.TT_IsFirstSheetSizeA4(); }

    std::vector<int> TT_FindReferences(forms::Panel* pnStatus) override
    {
        return References(m_adapter.TT_FindReferences(pnStatus));
    }

    bool TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1, double dXoffset2,
                   double dYoffset2, bool bModelTT, forms::Panel* pnStatus, const QString&) override
    {
        const bool written = m_adapter.TT_Insert(arrTextTT, iRowsCount1, dXoffset1, dYoffset1, dXoffset2, dYoffset2,
                                                 gbTTIndentedLine, gdTTLineSpacing, bModelTT, pnStatus);
        m_adapter.IsDisconnect(pnStatus);
        return written;
    }
};

} // namespace

std::unique_ptr<ITTDrawing> TTDrawingOf(clsUlda& ulda)
{
    return std::make_unique<UldaTTDrawing>(ulda);
}
