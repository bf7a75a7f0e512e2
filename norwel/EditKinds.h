#pragma once
// The edit state of each document kind: its layout member, the first row
// of its records and whether it is an A3 ledger.
#include <QString>

class clsNorwel;

namespace norwel {

struct EditKind {
    qint32 code;
    // The kind's layout member; nVarsCount counts for the group specification only.
    void (*layout)(clsNorwel& norwel, const QString& sFontName, bool bEdit, qint32 nVarsCount);
    int firstRow;
    bool a3;
};

// Nothing for a code that is no edit state.
const EditKind* EditKindOf(qint32 code);

} // namespace norwel
