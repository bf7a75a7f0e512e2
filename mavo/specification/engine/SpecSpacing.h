#pragma once
// The spacing settings both forms are laid out with, by section code: the
// empty rows between records (ER) and before a section (ES), the step of
// the positions between records (STEP) and the positions kept free before a
// section (RES).
#include "mavo/common/modSettings.h"

inline int ER(int i)
{
    return gnEmptyRowsBeteenRecords[size_t(i)];
}

inline int ES(int i)
{
    return gnEmptyRowsBeteenSections[size_t(i)];
}

inline qint32 STEP(int i)
{
    return gnItemsStepBeteenRecords[size_t(i)];
}

inline qint32 RES(int i)
{
    return gnItemsReserveBeteenSections[size_t(i)];
}
