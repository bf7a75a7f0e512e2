#pragma once
// A window for the rebuild that writes down what it was asked to do.
#include "mavo/specification/builder/ISpecRebuildView.h"
#include "mavo/specification/engine/SpecArray.h"
#include "platform/basic/BasicError.h"

#include <QStringList>

namespace builder_test {

class RecordingRebuildView : public ISpecRebuildView {
public:
    void LockWindowUpdate(bool locked) override { calls << (locked ? "lock" : "unlock"); }
    void FillGridA(const SpecArray& arrSpA) override
    {
        calls << "gridA";
        gridA = arrSpA;
    }
    void FillGridB(const SpecArray& arrSpB) override
    {
        calls << "gridB";
        gridB = arrSpB;
        if (gridBFails)
            throw basic::BasicError(13);
    }
    void FillingOccu(const QString& sNaimForSel, int lastIndex) override
    {
        calls << QStringLiteral("list %1 %2").arg(sNaimForSel).arg(lastIndex);
    }

    QStringList calls;
    SpecArray gridA, gridB;
    bool gridBFails = false;
};

} // namespace builder_test
