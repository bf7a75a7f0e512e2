#pragma once
// The title page editor: the texts of a document's title page (department,
// classifier code, special marks, six approval and agreement blocks, the
// year, or the designation of a separate approval sheet) laid out as on the
// page. It edits goAttDoc only; the record reaches the database and the
// drawing when the title block editor stores it.
#include "platform/forms/ControlArray.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <span>

namespace forms {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class TabStrip;
class TextBoxBase;
} // namespace forms

class frmTitlePage : public forms::Form, public forms::DefaultInstance<frmTitlePage> {
    Q_OBJECT
public:
    frmTitlePage();

    // The number of signature blocks and the captions of their stamps.
    static constexpr int kBlocks = 6;
    static QString StampCaption(int i);

    // The window's controls as designed.
    static std::span<const forms::ControlSpec> Controls();

    void AttribsToForm();
    void AttribsFromForm();

    // The rules every field with a placeholder follows.
    void TextBoxChange(forms::TextBoxBase& tbx, const QString& sTextDef);
    void TextBoxGotFocus(forms::TextBoxBase& tbx, const QString& sTextDef);
    void TextBoxLostFocus(forms::TextBoxBase& tbx, const QString& sTextDef);

    forms::Frame* fraTitPg;
    forms::TextBoxBase* txtDepa;
    forms::CheckBox* chkApprByLU;
    forms::TextBoxBase* txtObozLU;
    forms::TextBoxBase* txtCode;
    forms::TextBoxBase* txtMark;
    forms::Label* lblNaim;
    forms::Label* lblTdoc;
    forms::Label* lblOboz;
    forms::TextBoxBase* txtYear;
    forms::ControlArray<forms::CheckBox> chkSign;
    forms::ControlArray<forms::CheckBox> chkStamp;
    forms::ControlArray<forms::TextBoxBase> txtPost;
    forms::ControlArray<forms::TextBoxBase> txtPostf;
    forms::ControlArray<forms::TextBoxBase> txtPostd;
    forms::TabStrip* TabStrip1;
    forms::CommandButton* btnInput;
    forms::CommandButton* btnExit;

protected:
    void Form_Load() override;
    void Form_Click() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Hooks a field's Change, GotFocus and LostFocus to the placeholder rules.
    void HookPlaceholder(forms::TextBoxBase& tbx, const QString& sTextDef);
    // The field's value, or its placeholder when the value is blank.
    void ShowValue(forms::TextBoxBase& tbx, const QString& value, const QString& sTextDef);
    // The field's text, or the empty text when it shows its placeholder.
    static QString ValueOf(const forms::TextBoxBase& tbx, const QString& sTextDef);
    // Ticks or unticks the approval-sheet box and applies its rule even when
    // the box already stood so.
    void SetApprByLU(bool ticked);

    void chkApprByLU_Click();
    void txtObozLU_Change();
    void chkSign_Click(int Index);
    void chkStamp_Click(int Index);
    void txtPostd_DblClick(int Index);
    void txtYear_DblClick();
    void btnInput_Click();
    void btnExit_Click();

    bool m_settingObozLU = false;
};
