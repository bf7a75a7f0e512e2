#pragma once
// Borders of a range: each grid edge is stored once and shared by the two
// cells beside it.
#include "platform/basic/Variant.h"
#include "platform/excel/Handles.h"

namespace excel {

// The lines of a range's side (an edge or the inner lines) or, index 0, of
// every side: what a Border and the Borders as a whole read and write.
class BorderLines {
public:
    // xlContinuous, xlDash, xlDashDot, xlDot, xlDouble, xlLineStyleNone ...
    basic::Variant LineStyle() const;
    void setLineStyle(int value) const;
    // xlHairline, xlThin, xlMedium or xlThick; anything else raises 1004.
    basic::Variant Weight() const;
    void setWeight(int value) const;
    basic::Variant ColorIndex() const;
    void setColorIndex(int value) const;

protected:
    BorderLines(std::shared_ptr<detail::RangeRef> range, int index) : m_range(std::move(range)), m_index(index) {}
    std::shared_ptr<detail::RangeRef> m_range;
    int m_index; // xlEdgeLeft ... xlInsideHorizontal, 0 for all
};

class Border : public BorderLines {
public:
    basic::Variant Color() const;
    void setColor(int value) const;

private:
    friend class Range;
    friend class Borders;
    Border(std::shared_ptr<detail::RangeRef> range, int index) : BorderLines(std::move(range), index) {}
};

// Borders written as a whole set the outer and the inside edges.
class Borders : public BorderLines {
public:
    excel::Border Item(int index) const;
    excel::Border operator()(int index) const { return Item(index); }

private:
    friend class Range;
    explicit Borders(std::shared_ptr<detail::RangeRef> range) : BorderLines(std::move(range), 0) {}
};

} // namespace excel
