#include "mavo/drawing/AdapterTTDrawing.h"

#include "mavo/cad/inventor/clsKesp.h"
#include "platform/desktop/Guarded.h"

namespace {

class KespTTDrawing final : public AdapterTTDrawing<clsKesp> {
public:
    using AdapterTTDrawing::AdapterTTDrawing;

    bool TT_IsFirstSheetSizeA4(forms::Panel*) override { return m_adapter.CurrentSheetSize() == QLatin1String("A4"); }

    std::vector<int> TT_FindReferences(forms::Panel* pnStatus) override
    {
        return desktop::Guarded(desktop::OnError(QStringLiteral("TT_FindReferences"), desktop::vbOKOnly),
                                std::vector<int>{0},
                                [&] { return References(m_adapter.TT_FindReferences(pnStatus)); });
    }

    bool TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                 double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2,
                 forms::Panel* pnStatus) override
    {
        return desktop::Guarded(desktop::OnError(QStringLiteral("TT_Read"), desktop::vbOKOnly), false, [&] {
            return AdapterTTDrawing::TT_Read(arrTextTT, bCheckDimAster, iRowsCount1, iRowsCount2, dXoffset1,
                                             dYoffset1, dXoffset2, dYoffset2, pnStatus);
        });
    }

    // Always true: the adapter reports its own failures.
    bool TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1, double dXoffset2,
                   double dYoffset2, bool, forms::Panel* pnStatus, const QString&) override
    {
        desktop::Guarded(desktop::OnError(QStringLiteral("TT_Insert"), desktop::vbOKOnly), [&] {
            m_adapter.TT_Insert(arrTextTT, iRowsCount1, dXoffset1, dYoffset1, dXoffset2, dYoffset2, pnStatus);
        });
        return true;
    }
};

} // namespace

std::unique_ptr<ITTDrawing> TTDrawingOf(clsKesp& kesp)
{
    return std::make_unique<KespTTDrawing>(kesp);
}
