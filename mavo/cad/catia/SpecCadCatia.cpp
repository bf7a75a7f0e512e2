#include "mavo/cad/catia/SpecCadCatia.h"

#include "mavo/cad/catia/clsMavo.h"

bool SpecCadCatia::IsAsseDoc(QString& sAssePath)
{
    return goMavo && goMavo->IsAsseDoc(sAssePath);
}

bool SpecCadCatia::IsDrawDoc(QString& ffnDrawDoc)
{
    if (!goMavo)
        return false;
    qint32 nSheetsCount = 0;
    qint32 nCurrentSheet = 0;
    return goMavo->IsDrawDoc(ffnDrawDoc, nSheetsCount, nCurrentSheet);
}

bool SpecCadCatia::TitleBlockIsExist(QString& sTitBlkName)
{
    if (!goMavo) {
        sTitBlkName.clear();
        return false;
    }
    QString sSheetSize;
    QString sOrientation;
    qint32 nSheetsCount = 1;
    return goMavo->TitleBlockIsExist(sTitBlkName, sSheetSize, sOrientation, nSheetsCount);
}
