#pragma once
// The handlers of the two specification grids fgSpec(0) (form A) and
// fgSpec(1) (the group form): a click or a move to a row shows the row's
// record everywhere else in the window (its execution tab, the group
// heading boxes, the component list item, the thumbnails and, when asked
// for, its electronic duplicate); a right press opens the component menu
// for the record of the current row. The window hands in its state, its
// controls and the procedures of its component list and thumbnails.
#include "mavo/specification/builder/frmSpecDuplicate.h"
#include "platform/forms/ControlArray.h"

#include <QString>

struct SpecWindowState;
namespace forms {
class CheckBox;
class FlexGrid;
class Label;
class MultiLineTextBox;
class PictureBox;
class TabStrip;
class TextBoxBase;
}

// What the grid handlers call of the window's component list and pictures.
class ISpecGridWindow {
public:
    virtual ~ISpecGridWindow() = default;
    // Locks the window's redrawing (true) or unlocks it (false).
    virtual void LockWindowUpdate(bool locked) = 0;
    // The component list item (1-based) of that position, designation and
    // name; 0 when none, and always for an empty position.
    virtual int ListItemByNaim(const QString& sPozi, const QString& sOboz, const QString& sNaim) = 0;
    // The index in goArrOccu of the item's record.
    virtual int ItemRecord(int item) = 0;
    // Selects the item and runs the list's item click for it.
    virtual void ItemSelectAndClick(int item) = 0;
    // Sets the component menu's items for the item (0: nothing changes)
    // and shows the menu mnuOccu at the mouse.
    virtual void MenuKoliVisible(int item) = 0;
    virtual void PopupOccu() = 0;
    // Shows the file's thumbnail in the picture, or clears it for "";
    // the picture's tool tip is then the file it shows.
    virtual void ViewThumbnail(const QString& ffn, forms::PictureBox& picture) = 0;
};

// The window's flags and texts that the handlers read and set.
struct SpecGridFlags {
    bool& bGridClick; // mbGridClick: the grid click runs
    bool& bItemClick; // mbItemClick: the list's item click runs
    bool& bGridFill;  // mbGridUpdating: code moves the grids' rows
    QString& sHeadGroup;
    QString& sHeadSize;
    const QString& ffnTopSbor;   // the selected execution's assembly
    const QString& sTopSborMass; // and its mass text
    const QString& sDirPj;       // the project folder
};

struct SpecGridControls {
    forms::ControlArray<forms::FlexGrid> fgSpec;
    forms::TabStrip& tsVars;
    forms::CheckBox& chkDoub;
    forms::CheckBox& chkHead;
    forms::ControlArray<forms::MultiLineTextBox> txtHead;
    forms::TextBoxBase& txtNaim;
    forms::PictureBox& picOccu;
    forms::PictureBox& picOccuDraw;
    forms::PictureBox& picTopSbor;
    forms::Label& lblOccuMate;
    forms::Label& lblOccuMass;
    forms::Label& lblAsseMass;
    forms::TextBoxBase& txtFileName;
    forms::TextBoxBase& txtOccuDraw;
    forms::TextBoxBase& txtTopSbor;
};

struct SpecGridWindow {
    const SpecWindowState& st; // the arrays the grids show
    SpecGridFlags flags;
    SpecGridControls controls;
    DuplicateViewer duplicate;
    ISpecGridWindow& window;
};

// Hooks the handlers below to both grids' events.
void SpecGridEventsHook(const SpecGridWindow& w);

// The record of the grid's current row, shown everywhere else. Nothing
// happens before a load or on the title row. A failure unlocks the window
// and shows "fgSpec_Click: " and its description.
void fgSpec_Click(const SpecGridWindow& w, int Index);
// A move of the current row by the user or by code, except while code
// fills the grids or moves their rows.
void fgSpec_RowChange(const SpecGridWindow& w, int Index);
// The right button opens the component menu for the record of the current
// row, when that record has a position.
void fgSpec_MouseDown(const SpecGridWindow& w, int Index, int Button, int Shift, double X, double Y);
// The grid's four-number notification: the grid's own top row becomes the
// third number. It is the grid's after-scroll notification, whose third
// number is the new top row, so the assignment leaves the grid as it is and
// the other grid is never touched.
void fgSpec_AfterScroll(const SpecGridWindow& w, int Index, int OldTopRow, int OldLeftCol, int NewTopRow,
                        int NewLeftCol);
