#include "mavo/titleblock/ICatiaTitle.h"

#include "mavo/cad/inventor/clsKesp.h"

bool KespTitle::IsPartDoc() { return m_kesp.IsPartDoc(); }
bool KespTitle::IsAsseDoc() { return m_kesp.IsAsseDoc(); }
bool KespTitle::IsDrawDoc() { return m_kesp.IsDrawDoc(); }
bool KespTitle::IsCAOpen() { return m_kesp.IsAIOpen(); }

void KespTitle::ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse)
{
    QString name;
    static_cast<void>(m_kesp.ComponentAI(name, bDrawDocPart, bDrawDocAsse));
}

QString KespTitle::ComponentName()
{
    QString name;
    static_cast<void>(m_kesp.ComponentAI(name));
    return name;
}

void KespTitle::AttribsToTitleBlocks(IclsAttDoc& oAD, const QString& ffnLogo)
{
    m_kesp.AttribsToTitleBlocks(oAD, ffnLogo);
}

void KespTitle::TitleForCat(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                            basic::StrArray2& sArrMateCA, basic::StrArray2& sArrDensCA, forms::Panel* pnStatus)
{
    m_kesp.TitleForAip(frmTitle, sDirPj, sPj, sPnum, sArrMateCA, sArrDensCA, pnStatus);
}

QString KespTitle::GetComponentMass(bool bOnlyKg, bool /*bGetMassRetry*/) { return m_kesp.GetComponentMass(bOnlyKg); }
