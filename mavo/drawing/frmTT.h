#pragma once
// The technical-requirements editor: the document's point list over the
// point editor over the library list, the group and storage trees on the
// left, the placement controls and the database commands on the right.
// The lists, trees and boxes show the editor's models (the document's
// points, the library, the storages, the placement); every handler changes
// a model and shows it again.
#include "mavo/drawing/clsTTLibrary.h"
#include "mavo/drawing/clsTTPlacement.h"
#include "mavo/drawing/clsTTPointList.h"
#include "mavo/drawing/clsTTSearch.h"
#include "mavo/drawing/clsTTStorages.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <vector>

class ITTDrawing;

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class ImageCombo;
class ImageList;
class Label;
class ListView;
class Menu;
class MultiLineTextBox;
class OptionButton;
class Panel;
class PictureBox;
class StatusBar;
class TabStrip;
class TextBox;
class TreeView;
class VScrollBar;
} // namespace forms

class frmTT : public forms::Form, public forms::DefaultInstance<frmTT> {
    Q_OBJECT
public:
    frmTT();
    ~frmTT() override;

    // The drawing that the editor reads and writes; none reads nothing.
    static void Drawing(ITTDrawing* drawing);

    // Reads the drawing into the document's list and the placement boxes.
    void TT_FromDocToForm(bool bCheck, bool bPrevSelText = false);

    // Controls.
    forms::TabStrip* TabStrip1;
    forms::TreeView* tvGroups;
    forms::TreeView* tvStorage;
    forms::ControlArray<forms::Label> lblTechRequ;
    forms::ListView* lvTextTT;
    forms::ControlArray<forms::PictureBox> picSplit;
    forms::MultiLineTextBox* txtPoint;
    forms::PictureBox* picDB;
    forms::ListView* lvPoints;
    forms::ControlArray<forms::CommandButton> cmdColumn;
    forms::Label* lblPointsCount;
    forms::ImageCombo* icGroups;
    forms::CheckBox* chkReplace;
    forms::PictureBox* picCmd;
    forms::CommandButton* cmdInsert;
    forms::CommandButton* cmdExit;
    forms::VScrollBar* scrUpDown;
    forms::Label* Label2;
    forms::TextBox* txtRowsCount;
    forms::VScrollBar* scrRowsCount;
    forms::Label* lblRowsCount;
    forms::Frame* fraOffset;
    forms::TextBox* txtTopUp;
    forms::TextBox* txtTopRight;
    forms::TextBox* txtLeftUp;
    forms::TextBox* txtLeftRight;
    forms::VScrollBar* scrTopUp;
    forms::VScrollBar* scrTopRight;
    forms::VScrollBar* scrLeftUp;
    forms::VScrollBar* scrLeftRight;
    forms::ControlArray<forms::PictureBox> Picture1;
    forms::ControlArray<forms::Frame> fraDB;
    forms::ControlArray<forms::CommandButton> cmdDB;
    forms::PictureBox* picSetts;
    forms::TextBox* txtFind;
    forms::Label* lblFindCount;
    forms::CheckBox* chkIndentedLineTT;
    forms::Label* lblLineSpacing;
    forms::ComboBox* cboLineSpacing;
    forms::Label* lblFirstXoffset1;
    forms::TextBox* txtFirstXoffset1;
    forms::CheckBox* chkFirstXOffsetA4;
    forms::Frame* fraObjectTT;
    forms::ControlArray<forms::OptionButton> optObjectTT;
    forms::CheckBox* chkModelTT;
    forms::Frame* fraMavo;
    forms::ControlArray<forms::OptionButton> optSheetView;
    forms::CommandButton* cmdFind;
    forms::ComboBox* cboPointMove;
    forms::CommandButton* cmdEnd;
    forms::StatusBar* sbStatus;
    forms::ImageList* ilGroup;

    // Menus.
    forms::Menu* mnuFile;
    forms::Menu* mnuFileLoad;
    forms::Menu* mnuFileInsert;
    forms::Menu* mnuFileInsertExit;
    forms::Menu* mnuFileExit;
    forms::Menu* mnuView;
    forms::Menu* mnuViewFont;
    forms::Menu* mnuViewFont8;
    forms::Menu* mnuViewFont10;
    forms::Menu* mnuViewRefresh;
    forms::Menu* mnuPoint;
    forms::Menu* mnuPointAdd;
    forms::Menu* mnuPointDel;
    forms::Menu* mnuText;
    forms::Menu* mnuTextAdd;
    forms::Menu* mnuTextDel;
    forms::Menu* mnuTextIn;
    std::vector<forms::Menu*> mnuTextInST; // "mnuTextInST00" .. "mnuTextInST39"
    forms::Menu* mnuStor;
    forms::Menu* mnuStorRen;
    forms::Menu* mnuHelp;
    forms::Menu* mnuHelpManual;
    forms::Menu* mnuHelpAbout;
    forms::Menu* mnuMCAD;
    forms::Menu* mnuMCADSpec;
    forms::Menu* mnuMCADFrame;
    forms::Menu* mnuMCADTitle;
    forms::Menu* mnuMCADSyms;
    forms::Menu* mnuMCADRen;
    forms::Menu* mnuMCADFind;
    forms::Menu* mnuMCADMisc;

    // The editor's models, as the window shows them.
    const clsTTPointList& DocList() const { return m_docList; }
    const clsTTLibrary& Library() const { return m_library; }
    const clsTTStorages& Storages() const { return m_storages; }
    const clsTTPlacement& Placement() const { return m_placement; }
    bool bTextTTActive() const { return m_bTextTTActive; }
    bool bPointsActive() const { return m_bPointsActive; }

    // Commands that menus, buttons and keys reach.
    void PointAdd();
    void PointDel();
    void Insert();
    void FontSize(int size);
    void Refresh();
    void TextSaveInToStorage(int n);
    void StorageRename();
    void DBCommand(int Index);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void showEvent(QShowEvent* e) override;

private:
    void BuildControls();
    void BuildMenus();
    void HookEvents();

    // Start-up and the window's place.
    void StartUp();
    void WinPosSetFromRegistry();
    void WinPosSaveInToRegistry();
    void Layout();
    void ApplyFont(int size);
    void TabStrip1_Click();
    void picSplit_MouseDown(int Index, int Button);
    void picSplit_MouseMove(int Index, double Y);
    void picSplit_MouseUp(int Index, int Button);
    void ToolSwitch(const QString& formName);

    // The document's list.
    void ShowDocList(int selected);
    void lvTextTT_ItemClick(int index);
    void lvTextTT_GotFocus();
    void lvTextTT_MouseDown(int Button);
    void lvTextTT_MouseUp(int Button);
    void txtPoint_Change();
    void scrUpDown_Change();
    void cboPointMove_Click();
    void NumberUpdate();
    void PointMoveUpdate();
    void RowsCountUpdate(bool bKeepAllAbove);
    void ListActive(bool textTT);
    // A click in one of the lists makes it the menu's list (without its
    // colours): the document's list offers removal, the library adding.
    void PointMenuFor(bool textTT, int Button);

    // The library.
    void LibraryLoad();
    void ShowLibraryList();
    void tvGroups_NodeClick(const QString& key);
    void lvPoints_ItemClick(int index);
    void lvPoints_GotFocus();
    void lvPoints_MouseDown(int Button);
    void cmdColumn_Click(int Index);
    void chkReplace_Click();
    void icGroups_Click();
    void txtFind_GotFocus();
    void txtFind_LostFocus();
    void txtFind_Change();
    void txtFind_KeyPress(int KeyAscii);
    void FindStep(const clsTTSearch::Step& step);
    QStringList LibraryTexts() const;

    // The storages.
    void FillingStorageTree();
    void ShowStorageTree(const QString& selected);
    void tvStorage_NodeClick(const QString& key);
    void tvStorage_AfterLabelEdit(int& Cancel, QString& NewString);

    // The placement controls.
    void PlacementSettingsShow();
    void PlacementHandlers();
    void ShowPlacement();
    void ShowReading(bool bPrevSelText);
    void BoxChange(int box);

    forms::Panel* StatusPanel() const;

    clsTTPointList m_docList;
    clsTTLibrary m_library;
    clsTTStorages m_storages;
    clsTTPlacement m_placement;
    clsTTSearch m_search;

    bool bFormLoading = false;
    QString sBreakShow;
    bool bSplitDrag = false;
    bool m_bTextTTActive = false;
    bool m_bPointsActive = false;
    bool m_showing = false; // the window is showing a model: its own changes raise nothing
    bool m_findGrey = true;
    QString sSheetView;
    double dFirstXOffset1 = 0;
    bool bFirstXOffsetA4Only = false;
    int m_fontSize = 8;
    // Start-up stores no place, also not by the layout of the first show.
    bool m_firstShowPending = false;
};
