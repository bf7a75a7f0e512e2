#include "mavo/titleblock/ICatiaTitle.h"

#include "mavo/cad/proe/clsUlda.h"

bool UldaTitle::IsPartDoc() { return m_ulda.IsPartDoc(); }
bool UldaTitle::IsAsseDoc() { return m_ulda.IsAsseDoc(); }
bool UldaTitle::IsDrawDoc() { return m_ulda.IsDrawDoc(); }

void UldaTitle::ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse)
{
    QString name, ffn, pnum, desc;
    static_cast<void>(m_ulda.ComponentPE(name, bDrawDocPart, bDrawDocAsse, ffn, pnum, desc));
}

QString UldaTitle::ComponentName()
{
    QString name, ffn, pnum, desc;
    bool part = false, assembly = false;
    static_cast<void>(m_ulda.ComponentPE(name, part, assembly, ffn, pnum, desc));
    return name;
}

// The record written is always goAttDoc; a logo has no place in a format.
void UldaTitle::AttribsToTitleBlocks(IclsAttDoc&, const QString&) { m_ulda.AttribsToFormats(nullptr); }
void UldaTitle::AttribsToFormats(IclsAttDoc&, forms::Panel* pnStatus) { m_ulda.AttribsToFormats(pnStatus); }

void UldaTitle::TitleForCat(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                            basic::StrArray2& sArrMateCA, basic::StrArray2& sArrDensCA, forms::Panel* pnStatus)
{
    m_ulda.TitleForPro(frmTitle, sDirPj, sPj, sPnum, sArrMateCA, sArrDensCA, pnStatus);
}

QString UldaTitle::GetComponentMass(bool bOnlyKg, bool /*bGetMassRetry*/) { return m_ulda.GetComponentMass(bOnlyKg); }

bool UldaTitle::AssignMaterial(const QString& sMatePE) { return m_ulda.AssignMaterial(sMatePE); }
QString UldaTitle::DensityByMaterial(const QString& sMatePE) { return m_ulda.DensityByMaterial(sMatePE); }
QString UldaTitle::GetFirstDrawViewScale() { return m_ulda.GetFirstDrawViewScale(); }
void UldaTitle::IsDisconnect() { m_ulda.IsDisconnect(); }

QString UldaTitle::ModelPnum()
{
    QString sOboz, sNaim, sKoli;
    m_ulda.ParametersFromModel(m_ulda.ComponentFromDraw(), sOboz, sNaim, sKoli);
    return (sOboz + QLatin1Char(' ') + sNaim).trimmed();
}
