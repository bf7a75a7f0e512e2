#pragma once
// Format properties as stamped entries of one layer (a cell, a row, a
// column, the sheet or a run of characters). The effective property is the
// latest-stamped entry over the layers: the most recent write wins.
#include <QString>
#include <QtGlobal>
#include <vector>

namespace excel::detail {

enum class Prop : quint8 {
    FontName,
    FontSize,
    Bold,
    Italic,
    Underline,
    FontColor,
    Superscript,
    Subscript,
    HAlign,
    VAlign,
    Orientation,
    Wrap,
    Shrink,
    AddIndent,
    IndentLevel,
    ReadingOrder,
    NumberFormat,
    Fill,
    Count
};
constexpr int kPropCount = int(Prop::Count);
inline bool IsFontProp(Prop p) { return p <= Prop::Subscript; }

struct PropValue {
    double num = 0;
    QString text; // FontName and NumberFormat
    bool operator==(const PropValue&) const = default;
};

struct Entry {
    Prop prop;
    quint64 stamp;
    PropValue value;
};

// A write stamp, increasing over the process.
quint64 NextStamp();

class Formats {
public:
    const Entry* Find(Prop p) const;
    void Set(Prop p, const PropValue& value, quint64 stamp);
    void Remove(Prop p);
    void Clear() { m_entries.clear(); }
    bool Empty() const { return m_entries.empty(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// The value a property has where no layer sets it (the Normal style:
// Arial 10, general alignment at the bottom).
PropValue DefaultValue(Prop p);

// The latest of the entries (any may be null); null when none is set.
const Entry* Latest(std::initializer_list<const Entry*> entries);

} // namespace excel::detail
