#include "mavo/titleblock/ICatiaTitle.h"

#include "mavo/cad/inventor/clsKesp.h"

namespace {

class KespTitle final : public ICatiaTitle {
public:
    explicit KespTitle(clsKesp& kesp) : m_kesp(kesp) {}

    bool IsPartDoc() override { return m_kesp.IsPartDoc(); }
    bool IsAsseDoc() override { return m_kesp.IsAsseDoc(); }
    bool IsDrawDoc() override { return m_kesp.IsDrawDoc(); }
    // Attaches again; "Нет доступа к Autodesk Inventor" when nothing runs.
    bool IsCAOpen() override { return m_kesp.IsAIOpen(); }

    void ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse) override
    {
        QString name;
        static_cast<void>(m_kesp.ComponentAI(name, bDrawDocPart, bDrawDocAsse));
    }

    QString ComponentName() override
    {
        QString name;
        static_cast<void>(m_kesp.ComponentAI(name));
        return name;
    }

    void AttribsToTitleBlocks(IclsAttDoc& oAD, const QString& ffnLogo) override
    {
        m_kesp.AttribsToTitleBlocks(oAD, ffnLogo);
    }

    void TitleForCat(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                     basic::StrArray2& sArrMateCA, basic::StrArray2& sArrDensCA, forms::Panel* pnStatus) override
    {
        m_kesp.TitleForAip(frmTitle, sDirPj, sPj, sPnum, sArrMateCA, sArrDensCA, pnStatus);
    }

    QString GetComponentMass(bool bOnlyKg, bool /*bGetMassRetry*/) override { return m_kesp.GetComponentMass(bOnlyKg); }

private:
    clsKesp& m_kesp;
};

} // namespace

std::unique_ptr<ICatiaTitle> TitleOf(clsKesp& kesp)
{
    return std::make_unique<KespTitle>(kesp);
}
