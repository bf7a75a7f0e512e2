#include "mavo/titleblock/ICatiaTitle.h"

#include "mavo/cad/proe/clsUlda.h"

namespace {

class UldaTitle final : public ICatiaTitle {
public:
    explicit UldaTitle(clsUlda& ulda) : m_ulda(ulda) {}

    bool IsPartDoc() override { return m_ulda.IsPartDoc(); }
    bool IsAsseDoc() override { return m_ulda.IsAsseDoc(); }
    bool IsDrawDoc() override { return m_ulda.IsDrawDoc(); }

    void ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse) override
    {
        QString name, ffn, pnum, desc;
        static_cast<void>(m_ulda.ComponentPE(name, bDrawDocPart, bDrawDocAsse, ffn, pnum, desc));
    }

    QString ComponentName() override
    {
        QString name, ffn, pnum, desc;
        bool part = false, assembly = false;
        static_cast<void>(m_ulda.ComponentPE(name, part, assembly, ffn, pnum, desc));
        return name;
    }

    // The record written is always goAttDoc; a logo has no place in a format.
    void AttribsToTitleBlocks(IclsAttDoc&, const QString&) override { m_ulda.AttribsToFormats(nullptr); }
    void AttribsToFormats(IclsAttDoc&, forms::Panel* pnStatus) override { m_ulda.AttribsToFormats(pnStatus); }

    void TitleForCat(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                     basic::StrArray2& sArrMateCA, basic::StrArray2& sArrDensCA, forms::Panel* pnStatus) override
    {
        m_ulda.TitleForPro(frmTitle, sDirPj, sPj, sPnum, sArrMateCA, sArrDensCA, pnStatus);
    }

    QString GetComponentMass(bool bOnlyKg, bool /*bGetMassRetry*/) override { return m_ulda.GetComponentMass(bOnlyKg); }

    bool AssignMaterial(const QString& sMatePE) override { return m_ulda.AssignMaterial(sMatePE); }
    QString DensityByMaterial(const QString& sMatePE) override { return m_ulda.DensityByMaterial(sMatePE); }
    QString GetFirstDrawViewScale() override { return m_ulda.GetFirstDrawViewScale(); }
    void IsDisconnect() override { m_ulda.IsDisconnect(); }

    QString ModelPnum() override
    {
        QString sOboz, sNaim, sKoli;
        m_ulda.ParametersFromModel(m_ulda.ComponentFromDraw(), sOboz, sNaim, sKoli);
        return (sOboz + QLatin1Char(' ') + sNaim).trimmed();
    }

private:
    clsUlda& m_ulda;
};

} // namespace

std::unique_ptr<ICatiaTitle> TitleOf(clsUlda& ulda)
{
    return std::make_unique<UldaTitle>(ulda);
}
