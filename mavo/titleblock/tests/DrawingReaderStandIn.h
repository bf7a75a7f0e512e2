#pragma once
// For the editor's tests: stands for the CATIA adapter with a drawing
// active. It counts its readings and writings and keeps the project it was
// handed; Read fills goAttDoc as the test's drawing has it.
#include "mavo/common/modGlobals.h"
#include "mavo/titleblock/tests/TitleStandIn.h"

#include <functional>

class DrawingReaderStandIn : public TitleStandIn {
public:
    std::function<void(IclsAttDoc&)> Read;
    int reads = 0;
    int writes = 0;
    QString dirProj, proj;

    void AttribsToTitleBlocks(IclsAttDoc&, const QString&) override { ++writes; }
    void TitleForCat(ITitleBlockEditor&, const QString& sDirPj, const QString& sPj, QString&, basic::StrArray2&,
                     basic::StrArray2&, forms::Panel*) override
    {
        ++reads;
        dirProj = sDirPj;
        proj = sPj;
        gsTitBlkName = QStringLiteral("ESKD_A3h1");
        if (Read)
            Read(*goAttDoc);
    }
};
