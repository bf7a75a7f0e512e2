#include "mavo/specification/builder/RecordMoves.h"

#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/clsOccu.h"

#include <QString>
#include <vector>

int RecordMove(int s, int Index)
{
    const int n = int(goArrOccu.size()) - 1;
    if (s < 1 || s > n)
        return 0;
    std::vector<QString> names(size_t(n + 1));
    for (int i = 1; i <= n; ++i)
        names[size_t(i)] = NaimFromNaimLine(goArrOccu[size_t(i)]->LineNew);
    const QString sect = goArrOccu[size_t(s)]->Sect;
    const QString& name = names[size_t(s)];

    // The section spans its lowest to its highest index: the records left
    // out stand after all others.
    int sectFirst = 0;
    int sectLast = 0;
    for (int i = 1; i <= n; ++i) {
        if (goArrOccu[size_t(i)]->Sect != sect)
            continue;
        if (sectFirst == 0)
            sectFirst = i;
        sectLast = i;
    }
    // The run is the records of that name standing together around s. A
    // twin left out stands at the end of the array, and taking it into the
    // run would move every record between them.
    int g1 = s;
    while (g1 > 1 && names[size_t(g1 - 1)] == name)
        --g1;
    int g2 = s;
    while (g2 < n && names[size_t(g2 + 1)] == name)
        ++g2;
    const int length = g2 - g1 + 1;

    if (Index == 0) {
        if (g1 == sectFirst)
            return 0;
        const int p2 = g1 - 1;
        int p1 = p2;
        while (p1 > 1 && names[size_t(p1 - 1)] == names[size_t(p2)])
            --p1;
        OccuBlockMoveUp(length, p1, p2, g2);
        return p1;
    }
    if (g2 == sectLast)
        return 0;
    const int q1 = g2 + 1;
    int q2 = q1;
    while (q2 < n && names[size_t(q2 + 1)] == names[size_t(q1)])
        ++q2;
    OccuBlockMoveDown(length, q1, q2, g1);
    return q2;
}
