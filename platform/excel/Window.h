#pragma once
// The workbook's window. Every member but WindowState acts on the active
// sheet's view, which each sheet keeps.
#include "platform/excel/Handles.h"

namespace excel {

class Window {
public:
    Window() = default; // Nothing
    bool IsNothing() const { return !m_book; }

    // True freezes the rows above and the columns left of the active cell,
    // counted from the view's top row and left column.
    bool FreezePanes() const;
    void setFreezePanes(bool value) const;
    // Frozen rows and columns of the active sheet (0 when none).
    int SplitRow() const;
    int SplitColumn() const;
    bool DisplayGridlines() const;
    void setDisplayGridlines(bool value) const;
    bool DisplayZeros() const;
    void setDisplayZeros(bool value) const;
    // xlNormalView or xlPageBreakPreview.
    int View() const;
    void setView(int value) const;
    // 10 to 400, else error 1004.
    int Zoom() const;
    void setZoom(int value) const;
    int ScrollRow() const;
    void setScrollRow(int value) const;
    int ScrollColumn() const;
    void setScrollColumn(int value) const;
    int WindowState() const;
    void setWindowState(int value) const;

private:
    friend class Workbook;
    explicit Window(std::shared_ptr<detail::WorkbookData> book) : m_book(std::move(book)) {}
    detail::SheetData& Sheet() const;
    std::shared_ptr<detail::WorkbookData> m_book;
};

} // namespace excel
