#pragma once
// The Execute options dialog: whether the specification is written out and
// in which form, which updates of the model and its drawing come first, and
// the first page number. Every choice is kept at once in the settings store
// and in the program-wide variable of its key; the Execute button has the
// specification window run with the first page number.
#include "mavo/specification/dialogs/SpecHandOff.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <span>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
} // namespace forms
class ISpecForm;

class frmExec : public forms::Form, public forms::DefaultInstance<frmExec> {
    Q_OBJECT
public:
    frmExec();

    static std::span<const forms::ControlSpec> Controls();

    // The specification window that opened the dialog; null: Execute and the
    // window's name box are left alone.
    ISpecForm* SpecForm = nullptr;

    // Reads every key of the dialog into its variable ("DovrelDocSystem"
    // keeps what the settings reader gave it).
    static void ExecSettingsRead();

    void chkBox_Click(int Index);
    void optAct_Click(int Index);
    void cmdBtn_Click(int Index);

    forms::ControlArray<forms::Frame> fraExec;
    forms::ControlArray<forms::CheckBox> chkBox;
    forms::ControlArray<forms::OptionButton> optAct;
    forms::ControlArray<forms::PictureBox> picVarSp;
    forms::ControlArray<forms::CommandButton> cmdBtn;
    forms::Label *lblFirstPageNumber, *lblVarSp;
    forms::ComboBox* cboFirstPageNumber;

protected:
    void Form_Load() override;
    // Stays while the specification window's Execute runs from its button:
    // that window closes, and the program ends, after the run.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void EnabledRules();
    void FirstPageNumberRule();
    void FormPictures();
    void Save(const QString& key, const QString& value);
    bool Checked(int Index) const;

    bool m_loading = false;
    SpecHandOff m_handOff;
};
