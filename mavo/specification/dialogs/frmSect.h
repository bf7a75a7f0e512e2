#pragma once
// The sections dialog: the documentation, kits and notes of a
// specification, which do not come from the assembly's components. On the
// right the executions tree (the common part and one branch per execution)
// over the section tree; on the left the check list of what the chosen
// section may hold, marked where the chosen execution holds it, and below it
// the name, note and format of the chosen entry, or the notes.
//
// Opened from the specification window (ShowFromSpecForm) it works on
// copies of the window's lists and hands them back; opened for a worksheet
// (ShowForWorksheet) it edits the sheet through the specification-sheet
// library, which this edition does not have, so that mode changes nothing.
#include "mavo/specification/dialogs/SectDocRows.h"
#include "platform/basic/StrArray2.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <span>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class ImageList;
class Label;
class ListBox;
class MultiLineTextBox;
class PictureBox;
class StatusBar;
class TextBox;
class TreeView;
} // namespace forms
class ISpecForm;
class IMarkerControl;

class frmSect : public forms::Form, public forms::DefaultInstance<frmSect> {
    Q_OBJECT
public:
    frmSect();
    ~frmSect() override;

    static std::span<const forms::ControlSpec> Controls();

    // The openers. The specification window hands itself over and the
    // section to show; the dialog then works on its lists. A dialog shown
    // again while it is open is not loaded again.
    static frmSect& ShowFromSpecForm(ISpecForm& specForm, const QString& sSectName);
    static frmSect& ShowForWorksheet(const QString& sSectName);
    // Lays the note column (its marker, the note box, the form sign and the
    // letter box) out again for the variant in force, as the window does
    // with its own after the options changed.
    void NoteColumnLayout();

    // The specification window of the specification-window mode; null in
    // the worksheet mode.
    ISpecForm* SpecForm = nullptr;

    // --- window, executions tree, markers and splitter ---
    void FillingTreeViewVar(const QString& sCurVar);
    QString VarByVarNode();
    static QString IconByDocGroup(const QString& sGroup, const QString& sCode);
    void tvVar_NodeClick(const QString& key);
    void picLimit_MouseDown(int Index, int Button);
    void picLimit_MouseMove(int Index, double X);
    void picLimit_MouseUp(int Index, int Button);
    void picLimitVar_MouseDown(int Button);
    void picLimitVar_MouseMove(double Y);
    void picLimitVar_MouseUp(int Button);
    void cmdClose_Click();

    // --- section tree and lists ---
    void tvSect_NodeClick(const QString& key);
    void NodeSectClick(const QString& sNodeKey);

    // --- check list and the order of the types ---
    void lstNaim_Click();
    void lstNaim_ItemCheck(int Item);
    void cmdArrow_Click(int Index);
    void cmdSequByESKD_Click();
    void cmdClear_Click();
    void chkOnlySel_Click();

    // --- record editing ---
    void cboSU_Change();
    void cboSU_Click();
    void cboIsp_KeyUp(int KeyCode, int Shift);
    void cboIsp_Click();
    void chkLU_Click();
    void txtNaim_KeyUp(int KeyCode, int Shift);
    void txtNaim_Change();
    void txtPrim_LostFocus();
    void txtNote_Change();
    void cmdDB_Click(int Index);

    // The dialog's working lists.
    basic::StrArray2 arrDoku, arrKomt;
    QStringList arrNote;
    basic::StrArray2 msArrDocTypes, msArrObozNaim, msArrStanPrchMate;
    QStringList msArrFormats, msArrUnits;

    // Controls.
    forms::CheckBox *chkOnlySel, *chkLU, *chkHead;
    forms::ControlArray<forms::CommandButton> cmdArrow, cmdDB;
    forms::CommandButton *cmdSequByESKD, *cmdClear, *cmdClose;
    forms::ListBox* lstNaim;
    forms::Label *lblVar, *lblSU, *lblIsp, *lblLU, *lblNote;
    forms::ControlArray<forms::Label> lblNaim, lblPrim;
    forms::TreeView *tvVar, *tvSect;
    forms::PictureBox *picLimitVar, *picNaim, *picNote, *picVarSp;
    forms::ControlArray<forms::PictureBox> picLimit;
    forms::ControlArray<forms::Frame> fraSect;
    forms::ComboBox *cboSU, *cboIsp;
    forms::TextBox *txtBase, *txtVarSp;
    forms::MultiLineTextBox *txtNaim, *txtPrim, *txtNote;
    forms::StatusBar* sbSect;
    forms::ImageList* ilSect;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void SectionTreeBuild();
    void DocGroupNodesAdd(const QString& relative, const QString& sSect, const QString& prefix);
    void MarkersPlace();
    // The dialog's list handed to the window, and the window rebuilt.
    void Publish();
    void Rebuild();
    // The number of executions, at least one.
    int VarCount() const;
    // The type behind the chosen entry, -1 when none is chosen.
    int ChosenType() const;
    sect::Row TypeRow(int t) const;
    void TypesRead();
    void StatusText(const QString& text);
    void SelectVarNode(const QString& key);
    QString VarRootKey(const QString& e) const;
    QString NodeKeyOf(const sect::Row& row, const QString& e, bool lu) const;
    // The mask column of the note box: by the window's grid in force.
    QString NoteMask() const;
    void ReloadLists();
    IMarkerControl& Marker(int index);
    IMarkerControl& MarkerBox(int index);

    bool mbBusy = false;
    bool mbLUSetting = false;
    bool mbDrag = false;
    QVariant goWorksheet;
    QVariant arrInDoc;
    struct Markers;
    std::unique_ptr<Markers> m_markers;
};
