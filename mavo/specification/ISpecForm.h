#pragma once
// What the dialogs around the specification window (the executions loader,
// the Execute options and the sections dialog) ask of that window. The
// window hands itself to a dialog before showing it; a dialog without a
// window skips the steps that need one.
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>

namespace forms {
class StatusBar;
}
class IMarkerControl;
class ISpecCad;

class ISpecForm {
public:
    virtual ~ISpecForm() = default;

    // The documentation list (12 cells a row), the kit list (9 cells) and
    // the notes: reading gives a copy, writing replaces the window's list.
    virtual basic::StrArray2 arrDoku() const = 0;
    virtual void arrDoku(const basic::StrArray2& value) = 0;
    virtual basic::StrArray2 arrKomt() const = 0;
    virtual void arrKomt(const basic::StrArray2& value) = 0;
    virtual QStringList arrNote() const = 0;
    virtual void arrNote(const QStringList& value) = 0;

    // The project name and folder the next load works in, and as held.
    virtual void PROJ(const QString& newPj) = 0;
    virtual void ProjDir(const QString& newDirPj) = 0;
    virtual QString pj() const = 0;
    virtual QString dirPj() const = 0;

    // The sections dialog is open over the window.
    virtual void FormSectShow(bool value) = 0;
    // While set, the window's code and name check boxes ignore their clicks.
    virtual void mbLoad(bool value) = 0;
    virtual bool mbLoad() const = 0;

    // Loads the specification of the executions table (bOneVar: the first
    // execution alone).
    virtual void LoadData(bool bOneVar) = 0;
    // Runs the specification with the chosen first page number.
    virtual void Execute(int nFirstPageNumber) = 0;
    virtual void FillingSpecAndOccu(bool& bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                                    int lastIndex) = 0;
    virtual void FillingDocsForWiring() = 0;

    // The window's check boxes "Наименование в Part Number" and the code
    // box, set to a value; each then follows its own click rule.
    virtual void NaimToPnum(bool value) = 0;
    virtual void CodeView(bool value) = 0;

    virtual forms::StatusBar* sbOccu() = 0;
    virtual void Show() = 0;
    // The CAD adapter of the mode in force; null when there is none.
    virtual ISpecCad* Cad() = 0;

    // What the sections dialog reads and sets of the window: the name of
    // the chosen component (its list's sub-item 2, "" when none is chosen),
    // the notes button's picture (notes or none) and whether the form-A (0)
    // or form-B (1) grid shows.
    virtual QString SelectedOccuName() const = 0;
    virtual void NotesPicture(bool bHasNotes) = 0;
    virtual bool GridVisible(int index) const = 0;

    // The note column of the window, which the sections dialog lays out as
    // the window does: marker, note box, sign box and letter box.
    virtual IMarkerControl* NoteMarker() = 0;
    virtual IMarkerControl* NoteBox() = 0;
    virtual IMarkerControl* NoteSign() = 0;
    virtual IMarkerControl* NoteLetter() = 0;
};
