#include "norwel/EditKinds.h"

#include "norwel/clsNorwel.h"

namespace norwel {

namespace {

template <void (clsNorwel::*Member)(const QString&, bool)>
void Lay(clsNorwel& norwel, const QString& sFontName, bool bEdit, qint32)
{
    (norwel.*Member)(sFontName, bEdit);
}

void LaySpb(clsNorwel& norwel, const QString& sFontName, bool bEdit, qint32 nVarsCount)
{
    norwel.ColumnsWidthAndHead_SPB(sFontName, bEdit, nVarsCount);
}

const EditKind kKinds[] = {
    {1, &Lay<&clsNorwel::ColumnsWidthAndHead_SPA>, 2, false},
    {3, &LaySpb, 5, false},
    {5, &Lay<&clsNorwel::ColumnsWidthAndHead_VSA>, 3, true},
    {7, &Lay<&clsNorwel::ColumnsWidthAndHead_PE_Zona>, 2, false},
    {8, &Lay<&clsNorwel::ColumnsWidthAndHead_PE_NoZona>, 2, false},
    {10, &Lay<&clsNorwel::ColumnsWidthAndHead_VPA>, 3, true},
    {12, &Lay<&clsNorwel::ColumnsWidthAndHead_VI>, 3, true},
    {14, &Lay<&clsNorwel::ColumnsWidthAndHead_VN>, 2, false},
    {16, &Lay<&clsNorwel::ColumnsWidthAndHead_TB>, 2, false},
    {18, &Lay<&clsNorwel::ColumnsWidthAndHead_VE>, 2, false},
    {20, &Lay<&clsNorwel::ColumnsWidthAndHead_VF>, 2, false},
    {22, &Lay<&clsNorwel::ColumnsWidthAndHead_UD>, 2, false},
};

} // namespace

const EditKind* EditKindOf(qint32 code)
{
    for (const EditKind& kind : kKinds)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

} // namespace norwel
