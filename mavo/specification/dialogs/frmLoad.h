#pragma once
// The executions loader: the window in which the user gathers the executions
// of the product to be specified (from the active assembly drawing, the
// active assembly or assembly files chosen one by one), completes their
// project, base designation, code, number, figure number and litera, and has
// the specification window load them. Its list is the executions table; the
// CAD adapter of the mode in force fills it.
#include "mavo/specification/dialogs/SpecHandOff.h"
#include "platform/basic/StrArray2.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <QString>
#include <span>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class ImageList;
class Label;
class ListView;
} // namespace forms
class ISpecForm;

class frmLoad : public forms::Form, public forms::DefaultInstance<frmLoad> {
    Q_OBJECT
public:
    frmLoad();

    static std::span<const forms::ControlSpec> Controls();

    // The specification window that opened the loader; null: Load and the
    // window's code box are left alone.
    ISpecForm* SpecForm = nullptr;

    // The executions table of the list: one execution per row, in list order,
    // cells 11 to 14 empty; no executions for an empty list.
    basic::StrArray2 GetArrayVar() const;

    // The project folder that the last project lookup found.
    QString ProjectFolder() const { return m_sProjDir; }

    void cmdUpd_Click();
    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdLoad_Click();
    void cmdCancel_Click();
    void cmdUpDown_Click(int Index);
    void cboVar_Change(int Index);
    void cboLite_Click();
    void lvVars_ItemClick(int Item);
    void chkTableProdsUpdate_Click();
    void chkCodeView_Click();
    void chkShowMsg_Click();
    void chkBrD_Click();
    void chkFindDraw_Click();

    forms::ControlArray<forms::Label> lblIsp;
    forms::ControlArray<forms::ComboBox> cboVar;
    forms::ControlArray<forms::CommandButton> cmdUpDown;
    forms::ComboBox* cboLite;
    forms::CheckBox *chkCodeView, *chkShowMsg, *chkFindDraw, *chkBrD, *chkTableProdsUpdate;
    forms::CommandButton *cmdUpd, *cmdAdd, *cmdDel, *cmdLoad, *cmdCancel;
    forms::Label *lblVarCount, *Label1, *lblFilePath;
    forms::ListView* lvVars;
    forms::ImageList* ilVar;

protected:
    void Form_Load() override;
    // Stays while the specification window loads from its button: that
    // window closes, and the program ends, after the load.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    // Fills the list from a table; the rows of executions without a file are
    // left out.
    void AddListItem(const basic::StrArray2& arrVar);
    // The boxes take the row's cells, each running its editing rule.
    void ShowRowValues(int row);
    // Enables Load and the drawing's executions table by the list and the
    // colour of the last edit.
    void LoadEnabled(quint32 colour);
    // The project of a model file; sets the project folder.
    QString ProjectOf(const QString& ffn);
    // The folder the file dialog of Add starts in.
    QString StartFolder();
    void SettingBox(forms::CheckBox& box, const char* key, bool& variable);
    void SetFromRow(int row, int cell, const QString& value);
    QString Cell(int row, int cell) const;
    void CountLabel(bool bold);
    void SortByNumber();

    QString m_sProjDir;
    bool m_loading = false;
    SpecHandOff m_handOff;
    bool m_sorted = false; // sorted by number since the first number typed
};
