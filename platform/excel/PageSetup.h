#pragma once
// The printed page of a sheet: page set-up and the horizontal page breaks,
// manual ones and those the pagination makes.
#include "platform/excel/Handles.h"

#include <QString>

namespace excel {

class PageSetup {
public:
    // An A1 text such as "$A:$Z"; empty for none.
    QString PrintArea() const;
    void setPrintArea(const QString& value) const;
    // Points, not negative.
    double LeftMargin() const;
    void setLeftMargin(double value) const;
    double RightMargin() const;
    void setRightMargin(double value) const;
    double TopMargin() const;
    void setTopMargin(double value) const;
    double BottomMargin() const;
    void setBottomMargin(double value) const;
    bool CenterHorizontally() const;
    void setCenterHorizontally(bool value) const;
    bool CenterVertically() const;
    void setCenterVertically(bool value) const;
    // xlPortrait or xlLandscape.
    int Orientation() const;
    void setOrientation(int value) const;
    // xlPaperA4, xlPaperA3 and the other common codes.
    int PaperSize() const;
    void setPaperSize(int value) const;
    // 10 to 400 percent.
    int Zoom() const;
    void setZoom(int value) const;

private:
    friend class Worksheet;
    explicit PageSetup(std::shared_ptr<detail::SheetData> sheet) : m_sheet(std::move(sheet)) {}
    std::shared_ptr<detail::SheetData> m_sheet;
};

class HPageBreak {
public:
    // The first row of the page the break starts.
    excel::Range Location() const;
    // Makes the break manual at the range's row.
    void setLocation(const excel::Range& value) const;
    // Removes the break: its page runs on to the next break or the end.
    void DragOff(int Direction, int RegionIndex) const;

private:
    friend class HPageBreaks;
    HPageBreak(std::shared_ptr<detail::SheetData> sheet, int row) : m_sheet(std::move(sheet)), m_row(row) {}
    std::shared_ptr<detail::SheetData> m_sheet;
    int m_row;
};

class HPageBreaks {
public:
    int Count() const;
    // 1-based, in row order; beyond Count error 9.
    HPageBreak Item(int index) const;
    HPageBreak operator()(int index) const { return Item(index); }
    HPageBreak Add(const excel::Range& Before) const;

private:
    friend class Worksheet;
    explicit HPageBreaks(std::shared_ptr<detail::SheetData> sheet) : m_sheet(std::move(sheet)) {}
    std::shared_ptr<detail::SheetData> m_sheet;
};

} // namespace excel
