#include "mavo/titleblock/ICatiaTitle.h"

#include "mavo/cad/catia/clsMavo.h"

bool MavoCatiaTitle::IsPartDoc() { return m_mavo.IsPartDoc(); }
bool MavoCatiaTitle::IsAsseDoc() { return m_mavo.IsAsseDoc(); }
bool MavoCatiaTitle::IsDrawDoc() { return m_mavo.IsDrawDoc(); }
bool MavoCatiaTitle::IsCAOpen()
{
    // Unattached, IsDrawDoc has just tried to attach and said why it could not.
    return m_mavo.IsAttached() && m_mavo.IsCAOpen();
}

void MavoCatiaTitle::ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse)
{
    // The component itself and its name and file are not needed here.
    QString name, ffn;
    static_cast<void>(m_mavo.ComponentCA(name, bDrawDocPart, bDrawDocAsse, ffn));
}

QString MavoCatiaTitle::ComponentName()
{
    QString name, ffn;
    bool part = false, asse = false;
    static_cast<void>(m_mavo.ComponentCA(name, part, asse, ffn));
    return name;
}

void MavoCatiaTitle::AttribsToTitleBlocks(IclsAttDoc& oAD, const QString& ffnLogo)
{
    m_mavo.AttribsToTitleBlocks(oAD, ffnLogo, false);
}

void MavoCatiaTitle::TitleForCat(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj,
                                 QString& sPnum, basic::StrArray2& sArrMateCA, basic::StrArray2& sArrDensCA,
                                 forms::Panel* pnStatus)
{
    m_mavo.TitleForCat(frmTitle, sDirPj, sPj, sPnum, sArrMateCA, sArrDensCA, pnStatus);
}

QString MavoCatiaTitle::GetComponentMass(bool bOnlyKg, bool bGetMassRetry)
{
    return m_mavo.GetComponentMass(bOnlyKg, nullptr, bGetMassRetry);
}
