#include "mavo/drawing/ITTDrawing.h"

#include "mavo/cad/inventor/clsKesp.h"
#include "platform/desktop/Guarded.h"

bool KespTTDrawing::IsDrawDoc()
{
    return m_kesp.IsDrawDoc();
}

bool KespTTDrawing::TT_IsFirstSheetSizeA4(forms::Panel*)
{
    return m_kesp.CurrentSheetSize() == QLatin1String("A4");
}

std::vector<int> KespTTDrawing::TT_FindReferences(forms::Panel* pnStatus)
{
    return desktop::Guarded(desktop::OnError(QStringLiteral("TT_FindReferences"), desktop::vbOKOnly),
                            std::vector<int>{0}, [&] {
                                const QList<qint16> found = m_kesp.TT_FindReferences(pnStatus);
                                return std::vector<int>(found.begin(), found.end());
                            });
}

bool KespTTDrawing::TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                            double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2,
                            forms::Panel* pnStatus)
{
    return desktop::Guarded(desktop::OnError(QStringLiteral("TT_Read"), desktop::vbOKOnly), false, [&] {
        return m_kesp.TT_Read(arrTextTT, bCheckDimAster, iRowsCount1, iRowsCount2, dXoffset1, dYoffset1, dXoffset2,
                              dYoffset2, pnStatus);
    });
}

bool KespTTDrawing::TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1,
                              double dXoffset2, double dYoffset2, bool, forms::Panel* pnStatus, const QString&)
{
    desktop::Guarded(desktop::OnError(QStringLiteral("TT_Insert"), desktop::vbOKOnly), [&] {
        m_kesp.TT_Insert(arrTextTT, iRowsCount1, dXoffset1, dYoffset1, dXoffset2, dYoffset2, pnStatus);
    });
    return true;
}
