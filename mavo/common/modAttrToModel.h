#pragma once
// The title-block field table: one row per field of a drawing's title block
// and margin, tying it to a model parameter and to an update flag. Users
// index it directly by (cell, row).
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>

// Cells of a row.
constexpr int kAttrToModelParam = 0;   // model parameter name, stored
constexpr int kAttrToModelFlag = 1;    // update flag "1" on, stored
constexpr int kAttrToModelValue = 2;   // value last exchanged at run time
constexpr int kAttrToModelCaption = 3; // caption, filled by the options dialog
constexpr int kAttrToModelRows = 38;   // rows 0 to 37

// Four cells by 38 rows, (cell, row); sized from the program's start.
extern basic::StrArray2 gtArrAttrToModel;

// The stored keys of a row: the word, then the row number ("AttrubuteToModel7").
QString AttrToModelKey(int row);
QString AttrToTitleKey(int row);

// The flag of a row is on only when its cell 1 is exactly "1".
bool AttrToTitleIsOn(int row);

// The attribute codes of a row's title-block texts (row 29: "L1", "L2", "L3"),
// the attribute record's property that the row belongs to ("aProj") and the
// caption the options dialog shows for it.
QStringList AttrToModelCodes(int row);
QString AttrToModelAttribute(int row);
QString AttrToModelCaption(int row);
