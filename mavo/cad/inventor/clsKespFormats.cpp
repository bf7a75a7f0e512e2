// The formats of a drawing's sheets, and the search for a component's
// drawing beside its file.
#include "mavo/cad/inventor/clsKesp.h"

QString clsKesp::SP_DrawingSheetsSize(const QString&, QString& sDrawOboz, QString& sDrawPrim, qint32)
{
    sDrawOboz.clear();
    sDrawPrim.clear();
    return QString();
}

void clsKesp::SP_ReadDrawingSize(const QString&, qint32&, basic::StrArray2&, QString&, QString&, forms::StatusBar*,
                                 qint32&)
{
}
