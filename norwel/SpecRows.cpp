#include "norwel/SpecRows.h"

namespace norwel {

bool SpecRows::SectionHeading(int r, int rMin) const
{
    if (Filled(r, 1) || Filled(r, 3) || Quantity(r))
        return false;
    if (!(Filled(r, 4) && Underlined(r, 4)) && !(Filled(r, 5) && Underlined(r, 5)))
        return false;
    return r - 1 <= rMin || Empty(r - 1);
}

bool SpecRows::Underlined(int r, int c) const
{
    const basic::Variant underline = m_ws.Cells(r, c).Font().Underline();
    return underline.IsNumber() && underline.toDouble() != excel::xlUnderlineStyleNone;
}

bool SpecRows::Quantity(int r) const
{
    if (r < 1)
        return false;
    const basic::Variant text = m_ws.Range(m_ws.Cells(r, 6), m_ws.Cells(r, m_colPrim - 1)).Text();
    return text.IsNull() || !text.toString().isEmpty();
}

} // namespace norwel
