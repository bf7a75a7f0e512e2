#pragma once
// Texts of the record editor that need no window: the line count shown
// beside the name and note boxes, and the blank reference
// "(Заготовка для ...)" of a specification line.
#include <QString>

// "1 строка", "3 строки", "7 строк", "Больше двадцати строк" for more than
// twenty, "Текст отсутствует" for an empty text. Lines are split at CR-LF,
// so a text ending in a break counts its empty last line; lnCount, when
// given, receives the number of lines (0 for an empty text).
QString LineCount(const QString& sText, qint32* lnCount = nullptr);

// The part from the first "(Заготовка для" to the first ")" behind it, both
// included; "" when the line has none. sOboz receives the designations it
// lists, sWithOutZagotForOboz the line without the part, its double blanks
// collapsed (both "" when there is no part).
QString ZagotForOboz(const QString& str, QString* sOboz = nullptr, QString* sWithOutZagotForOboz = nullptr);
