#pragma once
// The CATIA adapter as the specification side sees it: CATIA only answers
// which document is active and its title block; it keeps no specification
// of its own, so the reading and writing members find nothing to do.
#include "mavo/specification/SpecCadWithoutAssemblies.h"

class SpecCadCatia final : public SpecCadWithoutAssemblies {
public:
    using ISpecCad::IsAsseDoc;
    using ISpecCad::IsDrawDoc;
    bool IsAsseDoc(QString& sAssePath) override;
    bool IsDrawDoc(QString& ffnDrawDoc) override;

    bool TitleBlockIsExist(QString& sTitBlkName) override;
};
