#pragma once
// The formats of the drawings that one reading of an assembly has measured,
// kept so that each drawing is opened once per reading, whichever adapter
// reads: a column per drawing with (0) its full file name, (1) its formats,
// (2) its designation and (3) the note on its formats, as the adapter's
// SP_DrawingSheetsSize gives them.
#include <QString>

class clsOccu;
namespace basic {
class StrArray2;
}

// False when the drawing has not been measured yet; else the record takes
// its formats, designation and note.
bool DrawingSizesCached(const basic::StrArray2& arrSyzeAndFile, const QString& ffnDraw, clsOccu& record);

// Keeps the record's formats, designation and note of the drawing: in the
// only column while that is empty, else in a new last column.
void DrawingSizesCache(basic::StrArray2& arrSyzeAndFile, const QString& ffnDraw, const clsOccu& record);
