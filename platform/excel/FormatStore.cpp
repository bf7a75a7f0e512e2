#include "platform/excel/FormatStore.h"

#include "platform/excel/Colour.h"
#include "platform/excel/ExcelConstants.h"

#include <algorithm>

namespace excel::detail {

quint64 NextStamp()
{
    static quint64 stamp = 0;
    return ++stamp;
}

const Entry* Formats::Find(Prop p) const
{
    for (const Entry& e : m_entries) {
        if (e.prop == p)
            return &e;
    }
    return nullptr;
}

void Formats::Set(Prop p, const PropValue& value, quint64 stamp)
{
    for (Entry& e : m_entries) {
        if (e.prop == p) {
            e.stamp = stamp;
            e.value = value;
            return;
        }
    }
    m_entries.push_back(Entry{p, stamp, value});
}

void Formats::Remove(Prop p)
{
    std::erase_if(m_entries, [p](const Entry& e) { return e.prop == p; });
}

PropValue DefaultValue(Prop p)
{
    switch (p) {
    case Prop::FontName:
        return {0, QStringLiteral("Arial")};
    case Prop::FontSize:
        return {10, {}};
    case Prop::Underline:
        return {xlUnderlineStyleNone, {}};
    case Prop::FontColor:
        return {double(Colour::Automatic().Code()), {}};
    case Prop::HAlign:
        return {xlGeneral, {}};
    case Prop::VAlign:
        return {xlBottom, {}};
    case Prop::Orientation:
        return {xlHorizontal, {}};
    case Prop::ReadingOrder:
        return {-5002, {}}; // xlContext
    case Prop::NumberFormat:
        return {0, QStringLiteral("General")};
    case Prop::Fill:
        return {double(Colour::None().Code()), {}};
    default:
        return {};
    }
}

const Entry* Latest(std::initializer_list<const Entry*> entries)
{
    const Entry* best = nullptr;
    for (const Entry* e : entries) {
        if (e && (!best || e->stamp > best->stamp))
            best = e;
    }
    return best;
}

} // namespace excel::detail
