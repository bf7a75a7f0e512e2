#pragma once
// The specification window: the component list of the loaded assembly and
// its executions, the record editor, the two specification grids and the
// duplicate viewer, under its menus and toolbar. One window, one state
// (st) that the shell, the builder and the dialogs share. Its default
// instance loads on first use: a member that another window calls loads it
// unseen first.
#include "mavo/cad/proe/IUldaSpecWindow.h"
#include "mavo/options/ISpecWindowOptions.h"
#include "mavo/specification/ISpecForm.h"
#include "mavo/specification/builder/GridSetup.h"
#include "mavo/specification/builder/ISpecRebuildView.h"
#include "mavo/specification/builder/frmSpecGridEvents.h"
#include "mavo/specification/window/ISpecWork.h"
#include "mavo/specification/window/OccuListRules.h"
#include "mavo/specification/window/SpecWindowState.h"
#include "mavo/titleblock/ISpecWindow.h"
#include "platform/basic/StrArray2.h"
#include "platform/com/ComObject.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class clsOccu;

namespace forms {
class ButtonMenu;
class CommonDialog;
class TextBoxBase;
class ImageList;
class PdfViewer;
class PictureBox;
class StatusBar;
class TextBox;
class Timer;
class Toolbar;
class ToolButton;
} // namespace forms

class ISpecOutputUi;
class SpecArray;

// The item-number lock: off at the program's start, never stored.
extern bool gbItemsLock;

// A file a preview picture may open with the desktop's own program: an
// existing regular file (not a link) that is a model, a drawing or a PDF
// document by its extension.
bool PreviewFileOpenable(const QString& ffn);

class frmSpec : public forms::Form,
                public forms::DefaultInstance<frmSpec>,
                public ISpecRebuildView,
                public ISpecGridWindow,
                public ISpecWindow,
                public ISpecWindowOptions,
                public IUldaSpecWindow {
    Q_OBJECT
public:
    frmSpec();
    ~frmSpec() override;

    // The window's controls, menus and toolbar buttons as designed.
    static std::span<const forms::ControlSpec> Controls();
    static std::span<const forms::MenuSpec> Menus();
    struct ToolSpec {
        const char* key;
        const char* toolTip;
        int style;
    };
    static std::span<const ToolSpec> Tools();

    // Colours the window uses, &H00BBGGRR or system colours.
    static constexpr quint32 ButtonFace = 0x8000000F;
    static constexpr quint32 ButtonText = 0x80000012;
    static constexpr quint32 IndicatorOn = 0x8000;  // green
    static constexpr quint32 IndicatorOff = 0xC0;   // dark red

    // The form-level state.
    SpecWindowState st;

    // Where the window's calls into the builder, the list, the
    // dictionaries and the dialogs go; the window's own work runs them
    // itself, and its commands by name (RunOwnCommand). Set it before the
    // window loads.
    ISpecWork* Work = nullptr;

    // The properties the specification dialogs use (copies in and out).
    basic::StrArray2 arrDoku();
    void arrDoku(const basic::StrArray2& newArrDoku);
    basic::StrArray2 arrKomt();
    void arrKomt(const basic::StrArray2& newArrKomt);
    QStringList arrNote();
    void arrNote(const QStringList& newarrNote);
    QString pj();
    void PROJ(const QString& newPj);
    QString dirPj();
    void ProjDir(const QString& newDirPj);
    void FormSectShow(bool newFormSectShow);

    // The busy state of long operations: false locks the menus, the
    // toolbar, the editor and the frame and clears the editor.
    void ControlsEnabled(bool bEnabled);

    // The panes for the splitter at X (twips inside fraOccu).
    void ControlsSize(double& X);
    // The splitter's mouse, as the control raises it.
    void picSplitter_MouseDown(int Button);
    void picSplitter_MouseMove(double X);
    void picSplitter_MouseUp(int Button);

    // The switches.
    Q_INVOKABLE void mnuViewWTop_Click();
    void AutoSortChange(bool& bButtonClick);
    void mnuViewEditData_Click();
    void mnuViewEditNames_Click();
    void mnuViewOccuCond_Click();
    void mnuViewOccuDeta_Click();
    void mnuAsseAutoSort_Click();
    void mnuAsseItemsLock_Click();
    void optViewOccu_Click(int Index);
    void tbOccu_ButtonClick(forms::ToolButton& Button);
    void tbOccu_ButtonMenuClick(forms::ButtonMenu& ButtonMenu);

    // The guarded commands.
    void mnuViewRefresh_Click();
    void mnuFileExec_Click();
    void mnuSectDoku_Click();
    void mnuSectKomt_Click();
    void mnuSectNote_Click();
    void mnuTitle_Click();

    // What other windows call.
    using forms::Form::Caption;
    void Caption(const QString& sCaption) override;
    void FillingSpecAndOccu(bool bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                            int lastIndex) override;
    int OccuCount() const override;
    QString SelectedOccuName() const override;
    void ObozRecogShow(const QString& text, quint32 color) override;
    void CodeViewShow(const QString& caption, const QString& toolTip) override;
    void AttrToNaimShow(const QString& text) override;
    void MarkWiringTab() override;

    // The rebuild's and the grid handlers' view of the window.
    void LockWindowUpdate(bool locked) override;
    void FillGridA(const SpecArray& arrSpA) override;
    void FillGridB(const SpecArray& arrSpB) override;
    // Rebuilds the component list for the selected execution, selects the
    // row of that display name (the first row when none has it) and runs the
    // record view for it; lastIndex > 0 scrolls that row into view. The
    // condensed view then merges equal neighbours. A failure shows
    // "FillingOccu: " and its description.
    void FillingOccu(const QString& sNaimForSel, int lastIndex) override;

    // The component list, the record view and the thumbnails. First the
    // list's ten columns of component editing.
    void OccuColumns();
    // The row (1-based) whose display name holds the designation and the
    // name (ignoring case) and whose item number is sPozi; 0 for none and
    // for an empty item number.
    int ListItemByNaim(const QString& sPozi, const QString& sOboz, const QString& sNaim) override;
    // Rewrites every row's item number (without parentheses); the rows
    // with a check mark.
    int ItemsCheckedCount();
    // Shows the row's record everywhere in the window (in dictionary
    // editing, the row's entry). A failure shows "lvOccu_ItemClick: ".
    void lvOccu_ItemClick(int Item);
    // The check mark the user has just set or cleared.
    void lvOccu_ItemCheck(int Item);
    void lvOccu_MouseDown(int Button, int Shift, double x, double y);
    void lvOccu_KeyUp(int KeyCode, int Shift);
    // The component menu's quantity and name-source items for the row's kind.
    void MenuKoliVisible(int item) override;
    // The designation and file-name boxes against the name box (Inventor).
    void ForeColorPartNumberAndFileName();
    // Shows the file's thumbnail in the picture box ("" clears it); the
    // box's tool tip and tag keep the file shown.
    void ViewThumbnail(const QString& ffn, forms::PictureBox& oPic) override;
    void ViewThumbnailAI(const QString& ffn, forms::PictureBox& oPic);
    // How the thumbnail viewer's class is made, one object per request.
    std::function<com::ObjectPtr(const QString& progId, QString* error)> CreateViewer;
    // The grid handlers' hook-up of the window.
    SpecGridWindow GridWindow();

    // The record editor. Apply writes the edited name and note into the
    // selected row's record (Index 0), the component in the current
    // execution (1) or in all executions (2) and the database, then
    // rebuilds. A record without a file changes alone.
    void cmdApply_Click(int Index);
    void txtNaim_Change();
    void txtPrim_Change();
    void chkHead_Click();
    void txtHead_Change(int Index);
    // Hands the heading box, its text when the record was selected
    // (sHeadGroup, sHeadSize), the key and an empty designation to the
    // sections dialog's rule that lets only line breaks change.
    void txtHead_KeyUp(int Index, int KeyCode, int Shift);
    std::function<void(forms::TextBoxBase& oTextBox, const QString& sInitialText, int KeyCode, int Shift,
                       const QString& sOboz)>
        TextBoxKeyUp;
    void picLimit_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void picLimit_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void picLimit_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void imcNaim_Click();
    void imcNaim_DropDown();
    void chkNaimToPnum_Click();
    void cmdAttrToNaim_Click();
    void cmdFileToNaim_Click();
    // Moves the texts of one or two read-only boxes into the name box, as an
    // animation on the user-interface thread (waits through desktop::Sleep).
    void MoveToNaim(forms::TextBoxBase* txtSource1 = nullptr, forms::TextBoxBase* txtSource2 = nullptr);

    // The name dictionaries: loaded from the database (arrSbor ... arrMate),
    // the window switched into dictionary editing or back by bEditData, one
    // dictionary listed (holding the list's place when asked), an entry
    // added or changed from the name box, the selected entry deleted, and
    // the normative documents of the names added or renamed.
    void ArrayFromDB();
    void DataEdit();
    void FillingDataList(const basic::StrArray2& arr, const QString& sHead, const QString& sHeadIcon,
                         const QString& sItemIcon, bool bHoldPlace);
    void DataOkOrAdd(bool bChange);
    // Deleting is for the developers alone in a developers' installation
    // (a program folder with "_SOFT" in its path): the users of the setting
    // "Developers" (names apart by commas, semicolons or blanks), compared
    // with the system account's name without regard to case.
    void cmdDataDel_Click();
    static bool DataDelAllowed();
    void mnuDataDocumAdd_Click();
    void mnuDataDocumChange_Click();

    // The hand-offs. Load hides the window behind the executions loader;
    // Execute, the title block, the options and the About box are shown
    // modal through DialogShow with always-on-top lifted while they are
    // open; the sections dialog (modeless) through SectionsDialog, with
    // gsSectName set first.
    void mnuFileLoad_Click();
    void mnuSettOpt_Click();
    void cmdAddItem_Click();
    // A left-button release over a preview picture opens the file it
    // stands for (its tool tip).
    void PreviewMouseUp(forms::PictureBox& picture, int Button);
    std::function<void(forms::Form& dialog)> DialogShow;
    // The sections dialog, shown modeless for the window; and the layout of
    // that dialog's note column after the options changed. Empty while the
    // program has no sections dialog.
    std::function<void(ISpecForm& window)> SectionsDialog;
    std::function<void()> SectionsNoteColumnLayout;

    // Runs a command the window does itself, by the name its menus, buttons
    // and keys forward (as "cmdApply_Click(0)"); false when it has none of
    // that name.
    bool RunOwnCommand(const QString& command);

    // The grids and the pictures on them, as their set-up and fillings take them.
    SpecGrids Grids() const;

    // The working half: the load of a project, Execute, the Stop button and
    // the execution tabs with their wiring documents. An error of the load
    // or of Execute shows "LoadData: " or "Execute: " and its description
    // and leaves the window usable.
    void LoadData(bool bOneVar);
    void Execute(int nFirstPageNumber);
    void cmdStop_Click();
    void cmdStop_MouseMove();
    void tsVars_Click();
    void Timer2_Timer();
    // Offers the selected execution's wiring documents in cboForWiring;
    // true when there was one. While one is chosen only the sections
    // dialog's closing (bFormSectUnload) refills the box.
    bool FillingDocsForWiring(bool bFormSectUnload = false);
    // Documentation record d as "designation[-version] code".
    QString ObozDocFromArrayDoku(int d) const;
    void cboForWiring_Click();
    // The engine's workbook writer on the window's project, folder, file
    // dialog and status bar.
    bool SpecOutput(const SpecArray& arr, int nFirstPageNumber, bool bForPrint, bool bForming);
    // The window as the loader, the Execute options and the sections dialog
    // see it.
    ISpecForm& SpecForm();
    // Armed by the adapter as it begins an execution; its tick shows that
    // execution.
    forms::Timer* Timer2 = nullptr;

    // The record commands of the working half.
    // The section buttons: in component editing they put the selected
    // record, with every record of its bare name in all executions, into a
    // section (or, optOthe, out of every section), keeping the PRCHS and
    // MATES dictionaries in step and asking a record without a model for
    // its quantity; in dictionary editing they choose the dictionary shown.
    void optSbor_Click();
    void optDeta_Click();
    void optStan_Click();
    void optPrch_Click();
    void optMate_Click();
    void optOthe_Click();
    // The standard-item (bStan) or other-item button's work.
    void ToStanPrch(bool bStan = false);
    // The section's pictures on the apply and move buttons ("ln" and "vc"
    // are dropped from the key; a key without pictures changes nothing).
    void ControlsColor(const QString& sSect);
    // The list name the list can select in place of the selected row's run
    // of one bare name: the first of the next run, else the last of the run
    // before; nothing when the list is one run.
    std::optional<QString> NaimForSel();
    void cmdKomt_Click();
    void cmdNote_Click();
    // Substitutes of the selected component, and the item number taken as
    // the previous record's.
    void mnuSubstituteAdd_Click();
    void mnuSubstituteDel_Click();
    void mnuPoziAsPrev_Click();
    // A new virtual component of the base execution's assembly, and the
    // next free number of the virtual components of an execution.
    void mnuAsseAddVirt_Click();
    QString NextIdentifierVC(const QString& sVarNumb) const;
    // The adapted-assembly mark, the blank of details and the quantity of
    // the selected record.
    void mnuOccuAdaptedAsse_Click();
    void mnuOccuZagotDlya_Click();
    void mnuOccuChangeKoli_Click();
    // Runs a command of the record commands above by its handler's name
    // ("optSbor_Click", "ControlsColor(sbor)"); false for any other.
    bool BuilderCommand(const QString& command);
    // The pictures of the apply buttons by section ("onesbor", "cursbor",
    // "ispsbor" ...).
    forms::ImageList* ilApply = nullptr;
    // The window's file dialog (the choice of a substitute's model).
    forms::CommonDialog* cdCommonDialog = nullptr;

    // The control of that name (and index), the menu item of that name.
    template <class T>
    T* Control(const QString& name, int index = -1) const
    {
        return m_controls.Get<T>(name, index);
    }
    forms::Menu* MenuItem(const QString& name) const;

    forms::Toolbar* tbOccu = nullptr;
    forms::StatusBar* sbOccu = nullptr;
    forms::TextBox* txtAutoSort = nullptr;
    forms::TextBox* txtObozRecog = nullptr;
    forms::PdfViewer* XpdfViewer1 = nullptr;
    forms::Timer* Timer1 = nullptr;
    forms::ImageList* ilOccu = nullptr;
    forms::ImageList* ilTbrIco = nullptr;
    forms::ImageList* dilTbrIco = nullptr;
    forms::ImageList* hilTbrIco = nullptr;

protected:
    void Form_Load() override;
    // While the load or Execute works, a close asks the work to stop and
    // comes after it: the adapters still write into the window's status bar.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildToolbar();
    void HookMenus();
    void HookControls();
    // The program folder holds the sibling program of that name.
    static bool SiblingExists(const QString& name);
    // Loads the default instance before another window's call reaches it.
    void EnsureLoaded();
    // The field once the default instance is loaded, so that each property
    // of the window is one line.
    template <class T>
    T& Loaded(T& field)
    {
        EnsureLoaded();
        return field;
    }
    // Refresh, Execute, the sections and the title block do nothing while
    // drop-down editing is on or the list is empty.
    bool Guard() const;
    // Inverts the item's check mark and mirrors it on the button; the new mark.
    bool SwitchToggle(const char* item, const char* button);
    void OccuView(bool bDeta);
    void Forward(const QString& command);
    // Forwards the command unless Guard() holds it back.
    void GuardedForward(const QString& command);
    // A toolbar indicator box: its text in its colour.
    static void IndicatorShow(forms::TextBox& box, const QString& text, quint32 color);
    // txtAutoSort by gbAutosorting.
    void AutoSortShow();
    void Timer1_Timer();
    // Hooks the working half's timer, tabs, wiring box and Stop button.
    void BuilderHook();
    void LoadDataRun(bool bOneVar);
    void ExecuteRun(int nFirstPageNumber);
    // The end of a long operation: the controls enabled, the pointer the
    // default one.
    void BusyEnd();
    // Only inside a catch: the window usable again, then the failure shown
    // as "<member>: <description>".
    void BusyFailure(const QString& member, bool beep);
    // Runs the load or Execute: a failure is shown as BusyFailure shows it,
    // and a close asked for meanwhile follows once the run is over.
    void BusyRun(const QString& member, bool beep, const std::function<void()>& run);
    // A close was asked for while a run works.
    bool Closing() const { return m_closeMode.has_value(); }
    void HookOccuList();
    void FillingOccuRows(const QString& sNaimForSel, int lastIndex);
    void OccuMerge();
    void ItemClickDictionary(int Item);
    void ItemClickComponent(int Item);
    void ItemClickPicker(const OccuKind& kind, const clsOccu& rec, const QString& sNaim);
    // ISpecGridWindow.
    int ItemRecord(int item) override;
    void ItemSelectAndClick(int item) override;
    void PopupOccu() override;

    // The window's own commands by name, each part adding its own.
    void OwnCommand(const QString& name, std::function<void()> run);
    QHash<QString, std::function<void()>> m_ownCommands;
    void HookEditor();
    void HookDictionaries();
    void HookHandoffs();
    void ExecOptionsShow();
    void SectionsShow(const QString& section);
    void TitleBlockEdit();
    // The variant label, the grid of the variant, the splitter and the note
    // column again, after the options dialog.
    void VariantApply();
    void SiblingStart(const QString& program, const QString& missing);
    void DataEditSteps();
    // The list shown again after a document changed, in the same place.
    void DataListRefill();
    forms::BuiltControls m_controls;
    // The menu items the window was built with, by name.
    QHash<QString, forms::Menu*> m_menuItems;
    std::unique_ptr<ISpecWork> m_ownWork;
    std::unique_ptr<ISpecForm> m_specForm;
    std::unique_ptr<ISpecOutputUi> m_outputUi;
    bool m_busy = false;
    // How the close put off till the end of the run was asked for.
    std::optional<int> m_closeMode;
};
