#pragma once
// What the editor tests' stand-ins for the CAD adapter answer unless their
// test needs otherwise: a drawing is active, it names no component, and
// writing and reading its title block do nothing.
#include "mavo/titleblock/ICatiaTitle.h"

class TitleStandIn : public ICatiaTitle {
public:
    bool IsPartDoc() override { return false; }
    bool IsAsseDoc() override { return false; }
    bool IsDrawDoc() override { return true; }
    void ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse) override { bDrawDocPart = bDrawDocAsse = false; }
    QString ComponentName() override { return QString(); }
    void AttribsToTitleBlocks(IclsAttDoc&, const QString&) override {}
    void TitleForCat(ITitleBlockEditor&, const QString&, const QString&, QString&, basic::StrArray2&,
                     basic::StrArray2&, forms::Panel*) override
    {
    }
};
