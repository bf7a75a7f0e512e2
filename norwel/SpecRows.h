// What a row of a specification edit sheet holds, read from the columns of
// its records: format A, position C, designation D, name E, the quantities
// from F to the column before the note, and the note.
#pragma once

#include "platform/excel/Excel.h"

namespace norwel {

class SpecRows {
public:
    SpecRows(const excel::Worksheet& ws, int colPrim) : m_ws(ws), m_colPrim(colPrim) {}

    bool Start(int r) const { return Filled(r, 1) || Filled(r, 3) || Filled(r, 4) || Quantity(r); }
    bool Continuation(int r) const { return (Filled(r, 5) || Filled(r, m_colPrim)) && !Start(r); }
    bool Empty(int r) const
    {
        return !Filled(r, 1) && !Filled(r, 3) && !Filled(r, 4) && !Filled(r, 5) && !Quantity(r)
               && !Filled(r, m_colPrim);
    }
    bool Heading(int r) const
    {
        return (Filled(r, 5) || (Filled(r, 4) && Filled(r, m_colPrim))) && !Filled(r, 1) && !Filled(r, 3)
               && !Quantity(r);
    }
    bool Name(int r) const { return Filled(r, 5); }
    bool Note(int r) const { return Filled(r, m_colPrim); }
    // The heading of a section or of an execution's variable data: an
    // underlined designation or name with no format, position or quantity,
    // set apart from the rows above it. The underlined upper line of a rolled
    // metal stands right under its record and is none.
    bool SectionHeading(int r, int rMin) const;

private:
    bool Filled(int r, int c) const { return r >= 1 && !m_ws.Cells(r, c).Text().toString().isEmpty(); }
    bool Underlined(int r, int c) const;
    // The quantity columns show a text, or texts that differ.
    bool Quantity(int r) const;

    excel::Worksheet m_ws;
    int m_colPrim;
};

} // namespace norwel
