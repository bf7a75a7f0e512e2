#pragma once
// The font and the fill of a range, and a part of a cell's text
// (Characters). Reads over several cells give the common value or Null.
#include "platform/basic/Variant.h"
#include "platform/excel/Handles.h"

#include <QString>

namespace excel {

class Font {
public:
    basic::Variant Name() const;
    void setName(const QString& value) const;
    // Points, 1 to 409; anything else (the empty value included) raises 1004.
    basic::Variant Size() const;
    void setSize(const basic::Variant& value) const;
    basic::Variant Bold() const;
    void setBold(bool value) const;
    basic::Variant Italic() const;
    void setItalic(bool value) const;
    // xlUnderlineStyleNone or xlUnderlineStyleSingle.
    basic::Variant Underline() const;
    void setUnderline(int value) const;
    // VB's RGB long: red + 256 green + 65536 blue.
    basic::Variant Color() const;
    void setColor(int value) const;
    // 1 to 56 or xlColorIndexAutomatic; 0 is taken as automatic.
    basic::Variant ColorIndex() const;
    void setColorIndex(int value) const;
    basic::Variant Superscript() const;
    void setSuperscript(bool value) const;
    basic::Variant Subscript() const;
    void setSubscript(bool value) const;

private:
    friend class Range;
    friend class Characters;
    Font(std::shared_ptr<detail::RangeRef> range, int start, int length)
        : m_range(std::move(range)), m_start(start), m_length(length) {}
    std::shared_ptr<detail::RangeRef> m_range;
    int m_start; // 1-based character, 0 for the whole cells
    int m_length;
};

class Interior {
public:
    // A solid fill of that colour, or xlNone.
    basic::Variant ColorIndex() const;
    void setColorIndex(int value) const;
    basic::Variant Color() const;
    void setColor(int value) const;

private:
    friend class Range;
    explicit Interior(std::shared_ptr<detail::RangeRef> range) : m_range(std::move(range)) {}
    std::shared_ptr<detail::RangeRef> m_range;
};

// Characters(Start, Length) of a range's top-left cell.
class Characters {
public:
    excel::Font Font() const;
    QString Text() const;
    // Replaces the characters; the new ones take the first replaced one's
    // format.
    void setText(const QString& value) const;

private:
    friend class Range;
    Characters(std::shared_ptr<detail::RangeRef> range, int start, int length)
        : m_range(std::move(range)), m_start(start), m_length(length) {}
    std::shared_ptr<detail::RangeRef> m_range;
    int m_start;
    int m_length;
};

} // namespace excel
