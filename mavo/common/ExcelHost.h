#pragma once
// The spreadsheet application as the program reaches it: attached to the
// earliest running instance or newly created, with the program's hooks
// installed on it: confirmations through the message service, the save-as
// question through a file dialog, becoming visible through the visible
// workbook window, printing to PDF files, and text widths measured with
// the fonts the pages are drawn with. The host serves every writer of
// workbooks (the specification engine, the title block editor); the visible
// workbook window stands above them and hands its part in.
#include "platform/excel/Excel.h"

#include <QString>
#include <functional>

class QWidget;
namespace excel::render {
struct TextRun;
}

class ExcelHost {
public:
    // The running application, else a new one; Nothing when neither works.
    static excel::Application ExcelApplication();
    // A new instance of its own (hidden until made visible); Nothing when
    // the application cannot be created.
    static excel::Application NewExcelApplication();

    // The program's hooks, for an application that shows its workbooks in
    // the visible workbook window.
    static excel::Host ProgramHooks();
    // The hooks installed from now on; an empty function puts the
    // program's back. Tests install recording hooks.
    static void SetHooks(std::function<excel::Host()> hooks);

    // The visible workbook window as the hooks reach it: the window shown
    // (the save dialog's owner; nullptr when none is), and showing an
    // application's active workbook, or the workbook of a sheet just printed.
    struct WorkbookWindow {
        std::function<QWidget*()> shown;
        std::function<void(const excel::Application&, const excel::Worksheet&)> present;
    };
    // The window hands itself in here when the program holds it; until then
    // the hooks show nothing and the save dialog has no owner.
    static void SetWorkbookWindow(WorkbookWindow window);

    // The save dialog: owner, title, folder or proposed name, filter; "" when
    // cancelled. Tests replace it.
    static std::function<QString(QWidget*, const QString&, const QString&, const QString&)> FileSaveDialog;

    // A text as the pages draw it in a workbook's font (the family mapped to
    // one this machine has), size in points: what the writers measure.
    static excel::render::TextRun DrawnRun(const QString& text, const QString& fontName, double size, bool bold,
                                           bool italic);
};
