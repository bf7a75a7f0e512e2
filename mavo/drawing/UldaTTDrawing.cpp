#include "mavo/drawing/ITTDrawing.h"

#include "mavo/cad/proe/clsUlda.h"
#include "mavo/common/modSettings.h"

namespace {

class UldaTTDrawing final : public ITTDrawing {
public:
    explicit UldaTTDrawing(clsUlda& ulda) : m_ulda(ulda) {}

    bool IsDrawDoc() override { return m_ulda.IsDrawDoc(); }

    bool TT_IsFirstSheetSizeA4(forms::Panel*) override { return m_ulda.TT_IsFirstSheetSizeA4(); }

    std::vector<int> TT_FindReferences(forms::Panel* pnStatus) override
    {
        const QList<qint16> found = m_ulda.TT_FindReferences(pnStatus);
        return std::vector<int>(found.begin(), found.end());
    }

    bool TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                 double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2,
                 forms::Panel* pnStatus) override
    {
        return m_ulda.TT_Read(arrTextTT, bCheckDimAster, iRowsCount1, iRowsCount2, dXoffset1, dYoffset1, dXoffset2,
                              dYoffset2, pnStatus);
    }

    bool TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1, double dXoffset2,
                   double dYoffset2, bool bModelTT, forms::Panel* pnStatus, const QString&) override
    {
        const bool written = m_ulda.TT_Insert(arrTextTT, iRowsCount1, dXoffset1, dYoffset1, dXoffset2, dYoffset2,
                                              gbTTIndentedLine, gdTTLineSpacing, bModelTT, pnStatus);
        m_ulda.IsDisconnect(pnStatus);
        return written;
    }

private:
    clsUlda& m_ulda;
};

} // namespace

std::unique_ptr<ITTDrawing> TTDrawingOf(clsUlda& ulda)
{
    return std::make_unique<UldaTTDrawing>(ulda);
}
