#pragma once
// The specification side's reading and writing members for a CAD mode that
// reads no assembly into a specification: they find nothing to do. A mode
// that reads assemblies answers them itself.
#include "mavo/specification/ISpecCad.h"

class SpecCadWithoutAssemblies : public ISpecCad {
public:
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
                          const QString&, forms::StatusBar*, qint32&) override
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
};
