#pragma once
// The window's calls into the work that other parts of the specification
// side do: the builder (loading, the rebuild, the grids, the record
// commands), the component list, the dictionaries and the hand-offs to the
// dialogs. The window makes every such call through here, so that a window
// without that work (or a test recording the calls) still runs.
#include <QString>

class SpecArray;
namespace forms {
class PictureBox;
}

class ISpecWork {
public:
    virtual ~ISpecWork() = default;
    // Reads the project of the executions table anew.
    virtual void LoadData(bool bOneVar) = 0;
    // Orders the records and rebuilds the arrays, the grids and, with
    // bFillOccu, the component list.
    virtual void FillingSpecAndOccu(bool& bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                                    int lastIndex) = 0;
    // Refills the component list and selects the record of that name.
    virtual void FillingOccu(const QString& sNaimForSel, int lastIndex) = 0;
    // Puts the window into dictionary editing or component editing by bEditData.
    virtual void DataEdit() = 0;
    // The load's set-up of both grids, and of the five name dictionaries.
    virtual void SpecGridsFormat() = 0;
    virtual void ArrayFromDB() = 0;
    // Shows the duplicate file in the viewer ("" leaves it empty).
    virtual void ShowPDF(const QString& ffn) = 0;
    // Shows the model or drawing file's thumbnail in the picture ("" clears
    // it); the picture's tool tip is then the file it shows.
    virtual void ViewThumbnail(const QString& ffn, forms::PictureBox& picture) = 0;
    // Renumbers the list's item column; how many items are checked.
    virtual int ItemsCheckedCount() = 0;
    // Writes the array into the project's workbook (the engine's writer,
    // with the window's project, folder and status bar); true when written.
    virtual bool SpecToExcel(const SpecArray& arr, int nFirstPageNumber, bool bForPrint, bool bForming) = 0;
    // Any other command by its handler's name and index, as
    // "mnuFileLoad_Click" or "cmdMove_Click(0)".
    virtual void Run(const QString& command) = 0;
};
