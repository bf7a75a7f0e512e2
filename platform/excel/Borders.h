#pragma once
// Borders of a range: each grid edge is stored once and shared by the two
// cells beside it.
#include "platform/basic/Variant.h"
#include "platform/excel/Handles.h"

namespace excel {

class Border {
public:
    // xlContinuous, xlDash, xlDashDot, xlDot, xlDouble, xlLineStyleNone ...
    basic::Variant LineStyle() const;
    void setLineStyle(int value) const;
    // xlHairline, xlThin, xlMedium or xlThick; anything else raises 1004.
    basic::Variant Weight() const;
    void setWeight(int value) const;
    basic::Variant ColorIndex() const;
    void setColorIndex(int value) const;
    basic::Variant Color() const;
    void setColor(int value) const;

private:
    friend class Range;
    friend class Borders;
    Border(std::shared_ptr<detail::RangeRef> range, int index) : m_range(std::move(range)), m_index(index) {}
    std::shared_ptr<detail::RangeRef> m_range;
    int m_index; // xlEdgeLeft ... xlInsideHorizontal, 0 for all
};

// Borders written as a whole set the outer and the inside edges.
class Borders {
public:
    excel::Border Item(int index) const;
    excel::Border operator()(int index) const { return Item(index); }
    basic::Variant LineStyle() const;
    void setLineStyle(int value) const;
    basic::Variant Weight() const;
    void setWeight(int value) const;
    basic::Variant ColorIndex() const;
    void setColorIndex(int value) const;

private:
    friend class Range;
    explicit Borders(std::shared_ptr<detail::RangeRef> range) : m_range(std::move(range)) {}
    excel::Border All() const { return excel::Border(m_range, 0); }
    std::shared_ptr<detail::RangeRef> m_range;
};

} // namespace excel
