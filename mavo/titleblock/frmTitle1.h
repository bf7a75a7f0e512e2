#pragma once
// The title block editor: the attribute record of the active document as the
// fields of an ESKD title block, with its change, signature and margin
// blocks and the customer fields. Its load lays the window out for the mode
// (drawing or text-document layout, the fields a drawing alone has, menus,
// toolbar, markers of model parameters); each activation reads the document
// into the fields.
#include "mavo/titleblock/ICatiaTitle.h"
#include "platform/basic/StrArray2.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <QStringList>
#include <span>

class IclsAttDoc;

namespace forms {
class CheckBox;
class CommandButton;
class ControlBase;
class ImageList;
class Label;
class Menu;
class PictureBox;
class StatusBar;
class TextBoxBase;
class Toolbar;
} // namespace forms

class frmTitle1 : public forms::Form, public forms::DefaultInstance<frmTitle1> {
    Q_OBJECT
public:
    frmTitle1();

    // The window's controls as designed (the drawing layout).
    static std::span<const forms::ControlSpec> Controls();

    // The CATIA adapter's reader; none: nothing is read in the CATIA mode.
    ICatiaTitle* CatiaTitle = nullptr;
    // Set by the specification window before it shows the editor.
    QString PROJ;
    QString dirProj;

    Q_INVOKABLE void LogoAddOrDelete();
    Q_INVOKABLE void AccoCustFieldsVisible();
    // 1 extra fields with the margin fields, 2 without them, 3 compact.
    void ViewOfForm(int ViewAs);
    Q_INVOKABLE void mnuViewWTop_Click();
    Q_INVOKABLE void mnuViewPanel_Click();

    // Copies the record into the fields (may fill the record's empty
    // attributes from the model and the file name).
    void AttribsToForm(IclsAttDoc& oAD, const QString& sTitBlkName);
    // Colours every field by the record's change flags.
    void FieldsModifyShow(IclsAttDoc& oAD);
    // Colours one field (and its label) by comparing its text with sValue;
    // the colour chosen.
    quint32 FieldModifyColor(forms::TextBoxBase* txt, QString sValue, forms::ControlBase* lbl);

    // The control of that name (and index).
    template <class T>
    T* Control(const QString& name, int index = -1) const
    {
        return m_controls.Get<T>(name, index);
    }
    forms::TextBoxBase* Field(const QString& name) const;
    forms::Menu* MenuItem(const QString& name) const;

    forms::Toolbar* tbSp = nullptr;
    forms::StatusBar* sbTitle1 = nullptr;
    forms::ControlArray<forms::PictureBox> picToParam;
    forms::ControlArray<forms::CommandButton> cmdToObozNaim;

    // Form-level state.
    bool mbLoading = false;
    bool bFormActivating = false;
    bool bFrequentMates = false;
    QString msCaptionBuffer;
    QString sDocFileTitle;
    QString sModelPnum;
    QStringList sArrNaims, sArrMates, sArrFirms;
    basic::StrArray2 sArrMateCA, sArrDensCA;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void BuildMenus();
    void BuildToolbar();
    void MenusByMode();
    void ToolbarByMode();
    void DrawingOnlyFieldsVisible();
    void DateBoxesFromSettings();
    void TextDocumentLayout();
    void PlaceMarkers();
    void MarkersVisible();
    void ReadByMode();
    void cmdAddFields_Click();

    forms::BuiltControls m_controls;
    forms::ImageList* ilTbrIco = nullptr;
    forms::ImageList* dilTbrIco = nullptr;
    forms::ImageList* hilTbrIco = nullptr;
};
