#pragma once
// What Apply of the options dialog refreshes in the specification window
// while that window is open. The window registers itself here when it loads
// and clears the pointer when it unloads; until then Apply skips its steps.
#include <QString>

class ISpecWindowOptions {
public:
    virtual ~ISpecWindowOptions() = default;
    // Items in the component list lvOccu; the selected one's name.
    virtual int OccuCount() const = 0;
    virtual QString SelectedOccuName() const = 0;
    virtual void FillingSpecAndOccu(bool bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                                    qint32 lastIndex) = 0;
    // The indicator txtObozRecog: text and fore colour.
    virtual void ObozRecogShow(const QString& text, quint32 color) = 0;
    // The check box chkCodeView: caption and tool tip.
    virtual void CodeViewShow(const QString& caption, const QString& toolTip) = 0;
    // The button cmdAttrToNaim (tool tip) and the menu item
    // mnuOccuAttrToNaim (caption) name the attribute that goes into names.
    virtual void AttrToNaimShow(const QString& text) = 0;
};

extern ISpecWindowOptions* gpSpecWindowOptions;
