#pragma once
// What the title block editor, opened over the specification window, asks
// of that window when the specification's own title data are input.
#include <QString>

class ISpecWindow {
public:
    virtual ~ISpecWindow() = default;
    // Sorts and rebuilds the specification (without reading the components
    // again when bFillOccu is false).
    virtual void FillingSpecAndOccu(bool bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                                    int lastIndex) = 0;
    virtual void Caption(const QString& sCaption) = 0;
};
