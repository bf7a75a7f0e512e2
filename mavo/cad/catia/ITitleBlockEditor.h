#pragma once
// What the CATIA adapter's reading of the active document asks of the
// title block editor window: its caption, its customer fields, its
// materials list and the colour of its mass field.
#include "platform/basic/StrArray2.h"

#include <QString>

class ITitleBlockEditor {
public:
    virtual ~ITitleBlockEditor() = default;
    virtual void Caption(const QString& sCaption) = 0;
    // The editor's own member of that name.
    virtual void AccoCustFieldsVisible() = 0;
    // Whether the image combo box of materials (icMates) is visible.
    virtual bool MatesVisible() const = 0;
    // Refills icMates from the tables and chooses sMate (the start-up's
    // MatesComboFill on this window).
    virtual void MatesComboFill(basic::StrArray2& arrMates, basic::StrArray2& arrMatesByDensity, const QString& sMate,
                                bool bDensityFirst) = 0;
    // Chooses the model material sMateAI in icMates, filled from the
    // window's material tables (the Inventor adapter's reading).
    virtual void FillingPartMates(QString& sMateAI) { Q_UNUSED(sMateAI); }
    // The fore colour of the mass field (txtMass), as a BGR colour value.
    virtual void MassForeColor(qint32 color) = 0;
};
