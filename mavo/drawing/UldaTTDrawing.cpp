#include "mavo/drawing/ITTDrawing.h"

#include "mavo/cad/proe/clsUlda.h"
#include "mavo/startup/modSettings.h"

bool UldaTTDrawing::IsDrawDoc() { return m_ulda.IsDrawDoc(); }

bool UldaTTDrawing::TT_IsFirstSheetSizeA4(forms::Panel*) { return m_ulda.TT_IsFirstSheetSizeA4(); }

std::vector<int> UldaTTDrawing::TT_FindReferences(forms::Panel* pnStatus)
{
    const QList<qint16> found = m_ulda.TT_FindReferences(pnStatus);
    return std::vector<int>(found.begin(), found.end());
}

bool UldaTTDrawing::TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                            double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2,
                            forms::Panel* pnStatus)
{
    return m_ulda.TT_Read(arrTextTT, bCheckDimAster, iRowsCount1, iRowsCount2, dXoffset1, dYoffset1, dXoffset2,
                          dYoffset2, pnStatus);
}

bool UldaTTDrawing::TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1,
                              double dXoffset2, double dYoffset2, bool bModelTT, forms::Panel* pnStatus,
                              const QString&)
{
    const bool written = m_ulda.TT_Insert(arrTextTT, iRowsCount1, dXoffset1, dYoffset1, dXoffset2, dYoffset2,
                                          gbTTIndentedLine, gdTTLineSpacing, bModelTT, pnStatus);
    m_ulda.IsDisconnect(pnStatus);
    return written;
}
