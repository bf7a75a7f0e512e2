#include "platform/excel/Window.h"

#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"

namespace excel {

using namespace detail;

SheetData& Window::Sheet() const
{
    const auto sheet = Alive(m_book).active.lock();
    return Alive(sheet);
}

bool Window::FreezePanes() const
{
    const ViewData& view = Sheet().view;
    return view.splitRow > 0 || view.splitCol > 0;
}

void Window::setFreezePanes(bool value) const
{
    ViewData& view = Sheet().view;
    view.splitRow = value ? std::max(0, view.activeRow - view.scrollRow) : 0;
    view.splitCol = value ? std::max(0, view.activeCol - view.scrollCol) : 0;
}

int Window::SplitRow() const { return Sheet().view.splitRow; }
int Window::SplitColumn() const { return Sheet().view.splitCol; }
bool Window::DisplayGridlines() const { return Sheet().view.gridlines; }
void Window::setDisplayGridlines(bool value) const { Sheet().view.gridlines = value; }
bool Window::DisplayZeros() const { return Sheet().view.zeros; }
void Window::setDisplayZeros(bool value) const { Sheet().view.zeros = value; }
int Window::View() const { return Sheet().view.view; }

void Window::setView(int value) const
{
    if (value != xlNormalView && value != xlPageBreakPreview)
        Raise(Fault::BadValue);
    Sheet().view.view = value;
}

int Window::Zoom() const { return Sheet().view.zoom; }

void Window::setZoom(int value) const
{
    if (value < 10 || value > 400)
        Raise(Fault::BadValue);
    Sheet().view.zoom = value;
}

int Window::ScrollRow() const { return Sheet().view.scrollRow; }

void Window::setScrollRow(int value) const
{
    if (value < 1 || value > kMaxRows)
        Raise(Fault::BadValue);
    Sheet().view.scrollRow = value;
}

int Window::ScrollColumn() const { return Sheet().view.scrollCol; }

void Window::setScrollColumn(int value) const
{
    if (value < 1 || value > kMaxColumns)
        Raise(Fault::BadValue);
    Sheet().view.scrollCol = value;
}

int Window::WindowState() const
{
    const WorkbookData& book = Alive(m_book);
    return book.app.lock()->windowState;
}

void Window::setWindowState(int value) const
{
    const WorkbookData& book = Alive(m_book);
    book.app.lock()->windowState = value;
}

} // namespace excel
