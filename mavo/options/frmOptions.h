#pragma once
// The options dialog: the program-wide settings on tabbed pages, kept as
// pending values with a changed flag per key until Apply writes the changed
// ones, reads them back and refreshes the open windows. The marks of
// frequently used materials and the splitting of the frame template act at
// once.
#include "mavo/options/frmOptionsKeys.h"
#include "platform/basic/StrArray2.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <array>
#include <functional>
#include <span>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class ImageCombo;
class ImageList;
class Label;
class ListView;
class MultiLineTextBox;
class OptionButton;
class PictureBox;
class TabStrip;
class TextBox;
class TextBoxBase;
} // namespace forms

class frmOptions : public forms::Form, public forms::DefaultInstance<frmOptions> {
    Q_OBJECT
public:
    frmOptions();

    static std::span<const forms::ControlSpec> Controls();

    // The window that opened the dialog; it is hidden with the dialog while
    // the frame template is split.
    void FormOwner(forms::Form* newFormOwner) { m_formOwner = newFormOwner; }

    // The pending value of a key and its changed flag ("AttrToModel" and
    // "AttrNames" name the flags of the field table and the parameter names).
    QString Pending(const QString& key) const { return m_pending.value(key); }
    bool IsModify(const QString& key) const { return m_modify.contains(key); }

    void ApplyEnabled();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The field table's in-place edit of a model parameter name (Cancel 1
    // rejects it; NewString is what the list keeps).
    void lvParam_AfterLabelEdit(int& Cancel, QString& NewString);
    static void TitleFieldsDescFill();

    // The system's file-open dialog (owner, title, folder, Qt filter); the
    // chosen file or "" when cancelled.
    static std::function<QString(QWidget*, const QString&, const QString&, const QString&)> FileOpenDialog;

    forms::TabStrip* tsOptions;
    forms::ControlArray<forms::Frame> fraOptions;
    forms::ControlArray<forms::CheckBox> chkBox;
    forms::ControlArray<forms::TextBox> txtItemStep, txtItemReserve, txtEmptyRowsRec, txtEmptyRowsSect, txtSym,
        txtPartsListTitle;
    forms::ControlArray<forms::OptionButton> optPosOfLite, optPrchSortBy, optFormatLBH, optFrequent, optShowScaleIf,
        optViewPieces;
    forms::ComboBox *cboLinesIntWeight, *cboLinesExtWeight, *cboFonts, *cboProjIndexName, *cboFirstPageNumber,
        *cboIzml, *cboItemRule, *cboMassBCH, *cboSignificantFigures, *cboAttrNamesFor, *cboObozNaimFrom, *cboToPnum,
        *cboAttrToNaim, *cboZagotNaimFrom, *cboViewNameLang, *cboPoziSym;
    forms::ImageCombo* icColor;
    forms::TextBox *txtFirstItem, *txtLogoPath, *txtDocsForWiring, *txtAttrNames, *txtNotUsed, *txtPoziSymWidth;
    forms::MultiLineTextBox* txtPageApprNote;
    forms::ListView *lvTitle, *lvParam, *lvFrequentMate, *lstStan;
    forms::Label *lblFontName, *lblTitle, *lblToolTipText, *lblElbowColor;
    forms::ControlArray<forms::Label> lblPartsListTitle;
    forms::CheckBox* chkPartsListTitleDef;
    forms::PictureBox *picLR, *imgLogo, *imgSpace;
    forms::ControlArray<forms::PictureBox> Picture1;
    forms::ControlArray<forms::CommandButton> cmdViewOfKespBar;
    forms::CommandButton *cmdOK, *cmdCancel, *cmdApply, *cmdLogoPath, *cmdFramesUpdateCA, *cmdFramesUpdateAI;
    forms::ImageList *imlOptions, *ilIcon16;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    // The shared shape of the option controls.
    QString ControlValue(const OptionKey& row) const;
    void ShowValue(const OptionKey& row);
    void Track(const QString& key);
    void SetPending(const QString& key, const QString& value);
    void SetModify(const QString& key, bool modify);

    void BuildLists();
    void ConnectHandlers();
    void LoadControls();
    void tsOptions_Click();
    void PreviewPictures();
    void chkBox_Click(int Index);
    void cboFonts_Click();
    void cboLines_Click(const QString& key);
    void cboIzml_Click();
    void cboItemRule_Click();
    void optFormatLBH_Click();
    void txtFirstItem_Change();
    void txtDocsForWiring_Change();
    void txtPageApprNote_Change();
    void txtSym_Change();
    void TextBoxOrigBorrColor(bool bMarkOrigBorr);
    void ItemRowsChange(forms::ControlArray<forms::TextBox>& oTextBox, int Index, const QString& sMask,
                        const QString& sRegSect, const QString& sRegDef);
    void txtLogoPath_Change();
    void cmdLogoPath_Click();
    QString SelectFile(const QString& sFilter, QString sInstallDir, const QString& szTitle);
    void optFrequent_Click(int Index);
    void lvFrequentMate_ItemCheck(int Item);
    void FrequentMatesCount();
    void lstStan_ItemCheck(int Item);
    void FramesUpdate(const std::function<void()>& split);
    void cmdFramesUpdateCA_Click();
    void cmdFramesUpdateAI_Click();
    void cmdViewOfKespBar_Click(int Index);
    void ViewOfKespBarShow(const QString& style);
    void cboZagotNaimFrom_Click();
    void chkPartsListTitleDef_Click();
    void txtPartsListTitle_Change(int Index);
    void PartsListTitleDefaultTest(const QString& item, const QString& partNumber, const QString& description);
    void cboPoziSym_Click();
    void txtPoziSymWidth_Change();
    void icColor_Click();
    static void TextBoxSelectAll(forms::TextBox* box);
    void lvTitle_ItemCheck(int Item);
    bool ParamTableChanged() const;
    void cboAttrNamesFor_Click();
    void txtAttrNames_Change();

    // Apply's own steps.
    bool ApplyKey(const OptionKey& row, QSet<QString>& written);
    bool ApplyPageApprovalNote(QSet<QString>& written);
    void ApplyViewOfKespBar();
    void ApplyPoziSymbolWidths();
    void ApplyPartsListTitles();
    void ApplyFieldTable();
    void ApplyAttrNames();
    void RefreshWindows(const QSet<QString>& written);

    bool mbLoad = false;
    bool mbSymLock = false;
    QPointer<forms::Form> m_formOwner;
    QHash<QString, QString> m_pending;
    QSet<QString> m_modify;
    basic::StrArray2 mtArrAttrToModel;
    std::array<QString, 5> msArrAttrNames;
    std::array<QString, 16> msArrPoziSymbolWidth;
    QString msViewOfKespBarStored;
    QStringList msArrMates, msArrMatesFrequent;
};

// Opens the dialog modal for `owner` (FormOwner); a topmost owner is taken
// off the top while the dialog is open and put back afterwards.
void ShowOptions(forms::Form& owner);

// The standard colours of Pro/ENGINEER as the adapter fills them for the
// colour combo (row 0 the name, row 1 the value).
extern basic::StrArray2 gsArrStdColor;
