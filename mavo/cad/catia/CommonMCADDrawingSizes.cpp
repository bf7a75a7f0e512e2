#include "mavo/cad/catia/CommonMCADDrawingSizes.h"

#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/StrArray2.h"

bool DrawingSizesCached(const basic::StrArray2& arrSyzeAndFile, const QString& ffnDraw, clsOccu& record)
{
    for (int c = 0, last = arrSyzeAndFile.UBound(2); c <= last; ++c) {
        if (arrSyzeAndFile(0, c) == ffnDraw) {
            record.DrawSize = arrSyzeAndFile(1, c);
            record.DrawOboz = arrSyzeAndFile(2, c);
            record.DrawPrim = arrSyzeAndFile(3, c);
            return true;
        }
    }
    return false;
}

void DrawingSizesCache(basic::StrArray2& arrSyzeAndFile, const QString& ffnDraw, const clsOccu& record)
{
    const int last = arrSyzeAndFile.UBound(2);
    int c = last;
    if (c < 0) {
        c = 0;
        arrSyzeAndFile.ReDim(3, 0);
    } else if (!arrSyzeAndFile(0, c).isEmpty()) {
        c = last + 1;
        arrSyzeAndFile.ReDimPreserve(3, c);
    }
    arrSyzeAndFile(0, c) = ffnDraw;
    arrSyzeAndFile(1, c) = record.DrawSize;
    arrSyzeAndFile(2, c) = record.DrawOboz;
    arrSyzeAndFile(3, c) = record.DrawPrim;
}
