#include "mavo/titleblock/ICatiaTitle.h"

#include "mavo/cad/catia/clsMavo.h"

namespace {

class MavoCatiaTitle final : public ICatiaTitle {
public:
    explicit MavoCatiaTitle(clsMavo& mavo) : m_mavo(mavo) {}

    bool IsPartDoc() override { return m_mavo.IsPartDoc(); }
    bool IsAsseDoc() override { return m_mavo.IsAsseDoc(); }
    bool IsDrawDoc() override { return m_mavo.IsDrawDoc(); }

    bool IsCAOpen() override
    {
        // Unattached, IsDrawDoc has just tried to attach and said why it could not.
        return m_mavo.IsAttached() && m_mavo.IsCAOpen();
    }

    void ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse) override
    {
        // The component itself and its name and file are not needed here.
        QString name, ffn;
        static_cast<void>(m_mavo.ComponentCA(name, bDrawDocPart, bDrawDocAsse, ffn));
    }

    QString ComponentName() override
    {
        QString name, ffn;
        bool part = false, asse = false;
        static_cast<void>(m_mavo.ComponentCA(name, part, asse, ffn));
        return name;
    }

    void AttribsToTitleBlocks(IclsAttDoc& oAD, const QString& ffnLogo) override
    {
        m_mavo.AttribsToTitleBlocks(oAD, ffnLogo, false);
    }

    void TitleForCat(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                     basic::StrArray2& sArrMateCA, basic::StrArray2& sArrDensCA, forms::Panel* pnStatus) override
    {
        m_mavo.TitleForCat(frmTitle, sDirPj, sPj, sPnum, sArrMateCA, sArrDensCA, pnStatus);
    }

    QString GetComponentMass(bool bOnlyKg, bool bGetMassRetry) override
    {
        return m_mavo.GetComponentMass(bOnlyKg, nullptr, bGetMassRetry);
    }

private:
    clsMavo& m_mavo;
};

} // namespace

std::unique_ptr<ICatiaTitle> TitleOf(clsMavo& mavo)
{
    return std::make_unique<MavoCatiaTitle>(mavo);
}
