#include "platform/excel/Hyperlinks.h"

#include "platform/excel/Colour.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/CellValues.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/Worksheet.h"

#include <algorithm>

namespace excel {

using namespace detail;

namespace {

std::vector<const LinkData*> ByRows(const SheetData& sheet)
{
    std::vector<const LinkData*> links;
    for (const LinkData& link : sheet.links)
        links.push_back(&link);
    std::sort(links.begin(), links.end(), [](const LinkData* a, const LinkData* b) {
        return a->row != b->row ? a->row < b->row : a->col < b->col;
    });
    return links;
}

const LinkData& LinkOf(const std::shared_ptr<SheetData>& sheet, int row, int col)
{
    const LinkData* link = LinkAt(Alive(sheet), row, col);
    if (!link)
        Raise(Fault::Gone);
    return *link;
}

} // namespace

int Hyperlinks::Count() const { return int(Alive(m_sheet).links.size()); }

Hyperlink Hyperlinks::Item(int index) const
{
    const auto links = ByRows(Alive(m_sheet));
    const auto& link = ItemAt(links, index);
    return Hyperlink(m_sheet, link->row, link->col);
}

Hyperlink Hyperlinks::Add(const excel::Range& Anchor, const QString& Address, const QString& SubAddress,
                          const QString& ScreenTip, const QString& TextToDisplay) const
{
    SheetData& sheet = Alive(m_sheet);
    const int row = Anchor.Row(), col = Anchor.Column();
    if (Anchor.Worksheet().m_sheet != m_sheet)
        Raise(Fault::BadValue);
    std::erase_if(sheet.links, [&](const LinkData& l) { return l.row == row && l.col == col; });
    sheet.links.push_back(LinkData{row, col, Address, SubAddress, ScreenTip, TextToDisplay});
    const QString shown = !TextToDisplay.isEmpty() ? TextToDisplay : !Address.isEmpty() ? Address : SubAddress;
    SetCellValue(sheet, row, col, shown);
    // A new link looks as Excel draws one: blue and underlined.
    const Rect cell{row, col, row, col};
    WriteProp(sheet, cell, Prop::Underline, PropValue{double(xlUnderlineStyleSingle), {}});
    WriteProp(sheet, cell, Prop::FontColor, PropValue{double(Colour::Index(5).Code()), {}});
    return Hyperlink(m_sheet, row, col);
}

QString Hyperlink::Address() const { return LinkOf(m_sheet, m_row, m_column).address; }
QString Hyperlink::SubAddress() const { return LinkOf(m_sheet, m_row, m_column).subAddress; }
QString Hyperlink::ScreenTip() const { return LinkOf(m_sheet, m_row, m_column).screenTip; }
QString Hyperlink::TextToDisplay() const { return LinkOf(m_sheet, m_row, m_column).textToDisplay; }

excel::Range Hyperlink::Range() const
{
    LinkOf(m_sheet, m_row, m_column);
    return excel::Worksheet(m_sheet).Cells(m_row, m_column);
}

void Hyperlink::Delete() const
{
    LinkOf(m_sheet, m_row, m_column);
    SheetData& sheet = *m_sheet;
    std::erase_if(sheet.links, [&](const LinkData& l) { return l.row == m_row && l.col == m_column; });
    Touch(sheet);
}

} // namespace excel
