#pragma once
// The electronic duplicate viewer of the specification window: the first
// page of the duplicate PDF of the clicked record in XpdfViewer1 inside
// picDoub, the page buttons cmdPage(0) "<" and cmdPage(1) ">", the page box
// txtNumPg ("page/pages"), the file name in txtDoub, and the mouse: a left
// click opens the file, a right click offers its folder. The path of the
// shown file is the viewer's tool tip; an empty tool tip means none.
#include "platform/forms/ControlArray.h"

#include <QString>

namespace forms {
class CommandButton;
class Form;
class Menu;
class PdfViewer;
class PictureBox;
class TextBox;
class TextBoxBase;
}

// The viewer's controls as the window's control table makes them.
struct DuplicateViewer {
    forms::Form& form;
    forms::PdfViewer& XpdfViewer1;
    forms::PictureBox& picDoub;
    forms::TextBox& txtNumPg;
    forms::ControlArray<forms::CommandButton> cmdPage;
    forms::TextBoxBase& txtDoub;
    // The pop-up menu and its one item.
    forms::Menu& mnuDoub;
    forms::Menu& mnuDoubOpenDir;
};

// Hooks the handlers below to the viewer's, the page buttons', the page
// box's and the menu item's events.
void DuplicateViewerHook(const DuplicateViewer& v);

// Shows page 1 of the file, or empties the viewer for an empty path; the
// page buttons show for more than one page. A file the viewer cannot read
// throws (run-time error 1004) for the caller to report.
void ShowPDF(const DuplicateViewer& v, const QString& sFullNamePDF);

// The duplicate of the record with that position, designation and name in
// the project folder sDirPj, or none.
void DuplicateShow(const DuplicateViewer& v, const QString& sDirPj, const QString& sPozi, const QString& sOboz,
                   const QString& sNaim);

// chkDoub with its new value: cleared, it empties the viewer at once.
void chkDoub_Click(const DuplicateViewer& v, int value);

// Each page shown fits the whole page; a page that stands upright as
// portrait is shown at 84 per cent of that.
void XpdfViewer1_PageShown(forms::PdfViewer& XpdfViewer1);

// The previous (0) or next (1) page; nothing is reported.
void cmdPage_Click(const DuplicateViewer& v, int Index);
// The page box is as wide as its text in the window's font, with the
// box's own frame and margins.
void txtNumPg_Change(const DuplicateViewer& v);
// Left button: opens the shown file with the desktop's program for it;
// right button: the pop-up menu.
void XpdfViewer1_MouseClick(const DuplicateViewer& v, int Button);
// Opens the folder of the shown file in the desktop's file manager.
void mnuDoubOpenDir_Click(const DuplicateViewer& v);
