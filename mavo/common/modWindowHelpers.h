#pragma once
// What the windows and the CAD adapters share for their user interface: the
// status panel and the stop flag of long operations, the switch between the
// main windows and their tools menu, placing a window beside the host
// application, the bracket around Inventor print operations, and the
// materials image combo with the two sorts of record tables it relies on.
#include "platform/basic/StrArray2.h"
#include "platform/com/ComObject.h"

#include <QString>
#include <functional>

namespace forms {
class Form;
class Menu;
class Panel;
} // namespace forms

// The host application as FormMoveBeside reads it: the left edge, top and
// width of its main window, in points.
class IHostApplication : public com::IObject {
public:
    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual double Width() const = 0;
};

// Writes the text into the panel and lets pending events run; without a
// panel it does nothing at all.
void StatusTextSet(forms::Panel* pnStatus, const QString& sText);

// Lets pending events run (so that a click on Stop is seen), then answers
// gbStop.
bool StopRequested();

// The events of a long loop's step: queued calls at once, everything else
// (input, timers, painting the progress) at most every few milliseconds,
// so that a loop of thousands of short steps does not repaint its window
// thousands of times.
void LoopEvents();

// The same as StopRequested with LoopEvents' pace, for loops of many short
// steps.
bool LoopStopRequested();

// Hides the current window, lets pending events run, shows the target
// modeless without an owner and unloads the current window. Without a
// target (a window this system does not build) nothing happens.
void FormSwitch(forms::Form* frmCurrent, forms::Form* frmTarget);

// Hooks the tools-menu items of the other editions' windows (symbols by the
// CAD mode, labels, search, miscellany): each switches from frmCurrent to
// its window, and does nothing while this build has none.
void OtherEditionToolsHook(forms::Form& frmCurrent, forms::Menu* mnuSyms, forms::Menu* mnuRen, forms::Menu* mnuFind,
                           forms::Menu* mnuMisc);

// Enables and shows the governed items of a tools menu by the CAD mode;
// absent items are skipped.
void MenusByCadMode(forms::Menu* mnuSpec, forms::Menu* mnuSyms, forms::Menu* mnuRen, forms::Menu* mnuFind,
                    forms::Menu* mnuMisc);

// Moves the window so that its right edge and top are those of the host
// application's window. The title block editor, when taller than 1300 twips,
// first becomes its compact panel (its command mnuViewPanel_Click).
void FormMoveBeside(const IHostApplication* oHostApp, forms::Form& frm);

// The bracket around a print operation on an Inventor document. It would
// drive another program's windows (activate them, send Ctrl+P, close the
// print dialog) and switch the keyboard layout; on this platform there is no
// Inventor, so the bracket is inert: AipPrintBegin reports that no window
// appeared (empty title and layout, handle 0) and AipPrintEnd, given that,
// has nothing to undo. Neither touches any window.
void AipPrintBegin(forms::Form& frm, bool& bWTop, QString& sTitle, qint32& hWnd, QString& sLayout);
void AipPrintEnd(forms::Form& frm, bool& bWTop, QString& sTitle, qint32& hWnd, QString& sLayout);

// Fills the image combo icMates of the window from the material tables
// (cell 0 the name, cell 1 the density; records from 0), sorting the first
// table in place, and chooses the item of the current material. Any error
// ends the fill silently; the items added so far stay.
void MatesComboFill(forms::Form& frm, basic::StrArray2& arrMates, basic::StrArray2& arrMatesByDensity,
                    const QString& sMate, bool bDensityFirst);

// Quicksort of the records iLo..iHi of a table (cell, record). The key is
// cell 1 followed by cell 0, compared exactly. Not stable on purpose:
// callers see the order of equal keys as the original's sort leaves it.
void ArraySortByTwoColumns(basic::StrArray2& arr, qint16& iLo, qint16& iHi);
// The same with cell 0 alone as the key, compared without regard to case.
void ArraySortByFirstColumn(basic::StrArray2& arr, qint16& iLo, qint16& iHi);

// The tools' windows enter themselves here ("frmTitle1", "frmFrame",
// "frmTT", "frmSpec"); Main shows the one its switch asks for, modeless and
// without an owner. A window that has not entered itself is not shown.
using StartFormShow = std::function<void()>;

void StartFormSet(const QString& formName, StartFormShow show);

// How the tools menus reach the other tools: the show of a window that has
// entered itself, or none.
StartFormShow StartFormGet(const QString& formName);

// A tools-menu switch by window name: the current window hides, events run,
// the named tool shows and the current window unloads. A tool that has not
// entered itself leaves the current window as it is.
void ToolSwitch(forms::Form& frmCurrent, const QString& formName);

void OpenUserManual();
