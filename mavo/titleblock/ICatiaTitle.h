#pragma once
// What the title block editor asks of the CATIA adapter: the kind of the
// active document and the reading of its title block into goAttDoc. The
// adapter calls back into the editor late-bound by member name (its
// AccoCustFieldsVisible) and through the controls handed to it.
#include "platform/basic/StrArray2.h"

#include <QString>

namespace forms {
class Form;
class ImageCombo;
class Panel;
} // namespace forms

class ICatiaTitle {
public:
    virtual ~ICatiaTitle() = default;

    virtual bool IsPartDoc() = 0;
    virtual bool IsAsseDoc() = 0;
    virtual bool IsDrawDoc() = 0;
    // For a drawing: whether it shows a part or an assembly.
    virtual void ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse) = 0;
    // Fills goAttDoc, gsDocFileName, gsTitBlkName, sPnum and the material tables.
    virtual void TitleForCat(forms::Form& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                             basic::StrArray2& sArrMateCA, basic::StrArray2& sArrDensCA, forms::ImageCombo* icMates,
                             forms::Panel* pnStatus) = 0;
};
