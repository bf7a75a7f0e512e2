#pragma once
// The title block editor: the attribute record of the active document as the
// fields of an ESKD title block, with its change, signature and margin
// blocks and the customer fields. Its load lays the window out for the mode
// (drawing or text-document layout, the fields a drawing alone has, menus,
// toolbar, markers of model parameters); each activation reads the document
// into the fields.
#include "mavo/common/DeferredClose.h"
#include "mavo/titleblock/ICatiaTitle.h"
#include "mavo/titleblock/ISpecWindow.h"
#include "platform/basic/StrArray2.h"
#include "platform/com/ComObject.h"
#include "platform/excel/Worksheet.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <span>

class IclsAttDoc;
class IclsShip;

namespace forms {
class ButtonMenu;
class CheckBox;
class CommandButton;
class ControlBase;
class ImageList;
class Label;
class Menu;
class PictureBox;
class Panel;
class StatusBar;
class TextBoxBase;
class Timer;
class Toolbar;
class ToolButton;
} // namespace forms

class frmTitle1 : public forms::Form, public forms::DefaultInstance<frmTitle1>, public ITitleBlockEditor {
    Q_OBJECT
public:
    frmTitle1();

    // The window's controls as designed (the drawing layout).
    static std::span<const forms::ControlSpec> Controls();

    // The CATIA adapter's reader; none: nothing is read in the CATIA mode.
    ICatiaTitle* CatiaTitle = nullptr;
    // Set by the specification window before it shows the editor.
    ISpecWindow* SpecWindow = nullptr;
    QString PROJ;
    QString dirProj;

    Q_INVOKABLE void LogoAddOrDelete();
    Q_INVOKABLE void AccoCustFieldsVisible() override;

    // What the CATIA adapter's reading reaches.
    using forms::Form::Caption;
    void Caption(const QString& sCaption) override { forms::Form::Caption(sCaption); }
    bool MatesVisible() const override;
    void MatesComboFill(basic::StrArray2& arrMates, basic::StrArray2& arrMatesByDensity, const QString& sMate,
                        bool bDensityFirst) override;
    void FillingPartMates(QString& sMateAI) override;
    void MassForeColor(qint32 color) override;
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

    // Input: the fields into the record, the database and every title block.
    void cmdInput_Click();
    void cmdExit_Click();
    void mnuFileLoad_Click();
    void AttribsFromFormToDocument(IclsAttDoc& oAD);
    void FormToAttribs(IclsAttDoc& oAD, const QString& sTitBlkName, bool bFromSpec);
    // A value typed by hand ends in "*": stored framed by blanks; "" otherwise.
    static QString StarMarkTrim(const QString& sText);
    static void TodayToTextBox(forms::TextBoxBase* txt);

    // The computer's default texts: the command enters the mode in which the
    // code fields show and take this computer's defaults, and leaves it,
    // storing them. Input waits while the mode is on.
    void mnuSettDefu_Click();
    void FormAddDefault(IclsAttDoc& oADDef, bool bDefault);
    // The default, except on leaving the mode where the field has a text.
    static QString AddTextByDef(const QString& sText, const QString& sAttDocDef, bool bDefault);
    void FormIsEnabled();

    // The commands that lead out of the editor.
    void mnuRegistrar_Click();
    void mnuEco_Click();
    void mnuSettOpt_Click();
    void mnuSettFrame_Click();
    void mnuHelpAbout_Click();
    void tbSp_ButtonClick(forms::ToolButton& button);
    // The title page: whether the document has one, and its editor.
    void chkTitPage_Click();
    void cmdTitPage_Click();

    // Field editing.
    // Red text while the text is not a date of the user's locale, else black.
    void DateColor(forms::TextBoxBase* tbx);
    // Whether an entry's one-line form equals sItem, letter case aside.
    static bool ItemIsExist(const QStringList& arr, const QString& sItem);
    // Line breaks as blanks, runs of blanks as one, trimmed.
    static QString SingleLine(QString sStr);

    // The designation rules: the change mark, the first use, the
    // approval-sheet designation and the document type from the code.
    void txtOboz_Change();
    // Fills txtObozLU from the designation while chkLU is ticked; "" always.
    QString ApprovedLUByOboz(const QString& sOboz);
    // Shows the file-name buttons that offer something other than the fields hold.
    void CommandToObozVisible();

    // The Excel-document mode: the enablings of the menus "&Документ" and
    // "&Кордевин" (also run as they open), the activation's enabling, and
    // the commands on the document sheets of the project workbook.
    void mnuDocu_Click();
    void mnuShip_Click();
    void FormState();
    void mnuDocuNew_Click();
    void mnuDocuDelete_Click();
    void mnuDocuRollback_Click();
    void mnuDocuView_Click();
    void mnuDocuPrint_Click();
    void mnuDocuToDB_Click();
    void MenuRenumberItems(qint32 stp);
    void FSectShow(const QString& sSect);
    void mnuShipNewByHull_Click();
    void mnuShipNewExHull_Click();
    void mnuShipDelete_Click();
    void mnuShipRollback_Click();
    void mnuShipForView_Click();
    void mnuShipForPrint_Click();
    // Forms the document sheet: through the customer add-in when one is
    // given, else through the spreadsheet-document library.
    void DocuPreview(qint32 nFirsPageNumber, bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                     const com::ObjectPtr& oShip = nullptr);
    void mnuFilePreview_Click();
    void mnuFilePrint_Click();
    void tbSp_ButtonMenuClick(forms::ButtonMenu& ButtonMenu);

    // The Word-document mode: the designation drawn upside down into
    // picOboz180, which Input hands to the Word document library.
    void ObozRotatedPicture(const QString& sText);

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
    // The input and the activation's read hold a close asked meanwhile.
    DeferredClose mClose{*this};
    bool bFormActivating = false;
    // True while AttribsToForm fills the fields from a record: the
    // designation then names no sheet of the workbook.
    bool mbRecordShowing = false;
    // Excel-document mode: the sheet the last activation read. The visible
    // workbook is a window of this program, so switching to it and back
    // activates the editor again; the same sheet is not read again then.
    excel::Worksheet mSheetRead;
    bool bFrequentMates = false;
    bool bMateOwnChange = false;
    QString msCaptionBuffer;
    QString sDocFileTitle;
    QString sModelPnum;
    QStringList sArrNaims, sArrMates, sArrFirms;
    basic::StrArray2 sArrMateCA, sArrDensCA;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Click() override { LabelsHighlight(nullptr, nullptr, true); }
    void Form_Terminate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    // The Pro/ENGINEER mode with neither the Inventor nor the CATIA mode on.
    static bool ProEOnly();

private:
    void BuildMenus();
    void HookMenus();
    // Shows a modal dialog with the editor taken off the top meanwhile.
    void ModalDialogShow(const std::function<void()>& show);
    // The program of that name in the program folder; "" when it is not there.
    static QString SiblingProgram(const QString& name);
    // Every control of the table that has a Tag, in the table's order.
    void TaggedControls(const std::function<void(forms::ControlBase&)>& visit) const;
    void BuildToolbar();
    void MenusByMode();
    void ToolbarByMode();
    void DrawingOnlyFieldsVisible();
    void DateBoxesFromSettings();
    void TextDocumentLayout();
    void ConstructionDocumentsLayout();
    void PlaceMarkers();
    void MarkersVisible();
    // False when the activation ends here (the window has unloaded).
    bool ReadByMode();
    void ReadExcelDocument();
    bool ExcelSheetIsRead() const;
    bool ReadWordDocument();
    void HookDocumentMenus();
    void EnableCommand(const char* item, const char* button, bool enabled);
    // The empty record shown for a sheet just made.
    void NewDocumentShow();
    void ShipDocumentNew(bool bByHull);
    // The rollback of the library, or of the add-in when one is given.
    void SheetRollback(const std::shared_ptr<IclsShip>& ship);
    // The control-panel view beside the spreadsheet window, on top.
    void EditorBesideHost();
    static qint32 FirstPageNumber();
    // Forming for printing or viewing, then the menus' enablings.
    void DocumentForming(bool bForPrint);
    void ShipForming(bool bForPrint);
    void ActiveSheetOut(bool bPreview);
    void cmdAddFields_Click();
    // The specification's title data input; false when a message stopped it.
    bool SpecificationInput();
    // Input's work; false when the record reached neither the database nor
    // the document and the window must stay with what was typed.
    bool InputToDocument();
    // Runs work with the document; a close asked during it follows after.
    void HookFieldEvents();
    void FieldChange(const QString& field);
    void FieldGotFocus(const QString& field);
    void FieldDblClick(const QString& field);
    void DateBoxClick(int box);
    void txtIzme_GotFocus();
    void txtPags_GotFocus();
    void scrNumb_Change();
    // ctlA is turned black only with bWithA.
    void LabelsHighlight(forms::ControlBase* ctlA, forms::ControlBase* ctlB, bool bWithA);
    void LabelsHighlightBoth(forms::ControlBase* ctlA, forms::ControlBase* ctlB);

    // Designation, name, document type and approval sheet.
    void HookObozEvents();
    void cmdToObozNaim_Click(int index);
    void txtOboz_MouseDown(int button);
    void txtNaim_Change();
    void txtTdoc_Change();
    void chkLU_Click();
    void txtObozLU_Change();
    void ExcelSheetByOboz(const QString& sOboz, const QString& sIzme, int nVars);

    // The value picker over a field.
    void HookFloatEvents();
    void FloatComboShow(forms::TextBoxBase* txt);
    void FloatComboApply();
    QStringList FloatComboList(forms::TextBoxBase* txt);
    forms::Timer* Timer2 = nullptr;
    bool m_floatApplying = false;

    // Material, mass and scale.
    void HookMatesEvents();
    void LibrPartMaterialChange(IclsAttDoc& oAD, const QString& sMate, forms::Panel* pnStatus);
    void txtMate_Change();
    void txtMate_KeyDown(int& KeyCode, int Shift);
    void txtMate_DblClick();
    void icMates_Click();
    void cmdMates_Click();
    void txtMass_DblClick();
    void txtMass_Change();
    void txtScal_DblClick();
    void txtScal_Change();
    forms::Timer* Timer1 = nullptr;

    // The field the spinner is shown for.
    enum class Spun { None, ChangeNumber, SheetCount };
    Spun m_spun = Spun::None;

    forms::BuiltControls m_controls;
    // The menu items by name: some hundred are looked up while the window
    // is built, a search through every control of the window each.
    mutable QHash<QString, QPointer<forms::Menu>> m_menuItems;
    forms::ImageList* ilTbrIco = nullptr;
    forms::ImageList* dilTbrIco = nullptr;
    forms::ImageList* hilTbrIco = nullptr;
};
