#pragma once
// The CATIA adapter as the specification side sees it: CATIA only answers
// which document is active and its title block; it keeps no specification
// of its own, so the reading and writing members find nothing to do.
#include "mavo/spec/ISpecCad.h"

class SpecCadCatia final : public ISpecCad {
public:
    using ISpecCad::IsAsseDoc;
    using ISpecCad::IsDrawDoc;
    bool IsAsseDoc(QString& sAssePath) override;
    bool IsDrawDoc(QString& ffnDrawDoc) override;

    bool SP_OccurrencesQuery(IclsFunc*, basic::StrArray2&, basic::StrArray2&, QString&, int&,
                             const std::array<QString, 5>&, bool, const QString&, const QString&, forms::StatusBar*,
                             qint32&, forms::Timer*) override
    {
        return false;
    }
    void SP_OccurrencesUpdate(basic::StrArray2&, QString&, int&, bool, bool, forms::StatusBar*, qint32,
                              forms::Timer*) override
    {
    }
    void SP_DrawingUpdate(basic::StrArray2&, const QString&, bool, bool, const QString&, const QString&,
                          const QString&, forms::StatusBar*, qint32) override
    {
    }
    void SP_SubstituteAdd(QString&, const QString&, const std::array<QString, 5>&, const QString&, const QString&,
                          const QString&, bool, const QString&, forms::StatusBar*, qint32, bool) override
    {
    }
    void AddAssemblyData(basic::StrArray2&, const QString&, const QString&, const QString&, const QString&) override
    {
    }
    void SP_VarDataFromAsseDraw(QString&, basic::StrArray2&, forms::Label*, int) override {}

    bool TitleBlockIsExist(QString& sTitBlkName) override;
};
