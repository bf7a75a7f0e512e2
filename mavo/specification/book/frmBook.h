#pragma once
// The visible workbook: what the spreadsheet application shows once it is
// made visible. Its workbooks and sheets appear as their printed pages,
// drawn by the same painter as the PDF files; the person saves, saves as,
// prints to a PDF file beside the workbook or exports the pages. Closing the
// window closes the application, after one question per unsaved workbook.
#include "platform/excel/Excel.h"
#include "platform/forms/Form.h"

#include <QImage>
#include <span>
#include <vector>

class QScrollArea;
namespace forms {
class ComboBox;
class Label;
class Menu;
class TabStrip;
struct MenuSpec;
} // namespace forms

class BookPages;

class frmBook : public forms::Form, public forms::DefaultInstance<frmBook> {
    Q_OBJECT
public:
    frmBook();

    // Shows the application's active workbook (the sheet's, when given) in
    // the default instance, maximised.
    static void Present(const excel::Application& app, const excel::Worksheet& sheet = excel::Worksheet());
    // The default instance while it is loaded, else nullptr.
    static frmBook* Shown();
    // Shows the application's active workbook and sheet again as they now
    // are, when the window shows that application; it is not raised.
    static void Refresh(const excel::Application& app);

    static std::span<const forms::MenuSpec> Menus();

    // What the window shows.
    excel::Application App() const { return m_app; }
    excel::Workbook Book() const { return m_book; }
    excel::Worksheet Sheet() const { return m_sheet; }
    void ShowBook(const excel::Workbook& book, const excel::Worksheet& sheet = excel::Worksheet());
    // Percent of the printed size at 96 dpi.
    int ZoomPercent() const { return m_zoom; }
    void ZoomPercent(int percent);
    // The printed pages of the shown sheet, as drawn at the zoom.
    const std::vector<QImage>& PageImages() const;

    // The commands; false when nothing was written (cancelled or failed,
    // the failure shown).
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    bool mnuFilePrint_Click();
    bool mnuFileExport_Click();

    forms::ComboBox* cboBook;
    forms::ComboBox* cboZoom;
    forms::TabStrip* tsSheets;
    forms::Label* lblState;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void moveEvent(QMoveEvent* event) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void FillBooks();
    void FillSheets();
    void Redraw();
    void Arrange();
    void CaptionOfBook();
    // The application's window is this one: its Left, Top, Width and
    // Height (points) follow the window's frame.
    void ApplicationWindowSet();
    bool SaveWorkbook(const excel::Workbook& book, bool askName);

    excel::Application m_app;
    excel::Workbook m_book;
    excel::Worksheet m_sheet;
    int m_zoom = 100;
    bool m_filling = false;
    QScrollArea* m_scroll = nullptr;
    BookPages* m_pages = nullptr;
};
