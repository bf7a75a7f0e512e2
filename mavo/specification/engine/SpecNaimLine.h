#pragma once
// Section codes and the name line of a specification record: exclusion
// marker, "СБ "/"ДЕ " prefix, text, brace part, blank part
// "(Заготовка для ...)", note in square brackets and the ":" instance tail.
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>

// The heading of a section code ("0" to "7"); empty for any other code.
QString SectTitle(const QString& sect);
// The code of a section heading; empty for any other text.
QString SectByTitle(const QString& title);
// The eight section headings in section order.
const QStringList& SectTitles();

// The name for the specification: the text with the blank part appended
// directly, without the markers, brace part, note and tail. Takes the first
// "[" and strips the braces from the brace part.
QString NaimLineSplit(QString line, QString& sBrace, QString& sBracket, QString& sZagot);

// The bare designation and name. Takes the last "[", keeps the braces, gives
// the ":" tail and joins the lines. sZagot and sTail are written only when
// the line has them.
QString NaimFromNaimLine(QString line, QString& sBrace, QString& sBracket, QString& sZagot, QString& sTail);
// The bare name alone.
QString NaimFromNaimLine(const QString& line);

// "2", "3" or "9" from the shape of a designation.
QString SectByOboz(QString oboz);

// The blank part for the blank record at index nZagot of goArrOccu, from the
// designations of its finished parts in its execution; sList receives the
// designations alone. Also sets the record's ThisZagot.
QString ZagotDlyaFromFinishedPaths(int nZagot, QString& sList);

// The line with sOld in its blank part replaced by sNew (sNew added at the
// end when sOld is empty). A non-empty sSep replaces every separator. parts,
// when given, receives one row per designation: cell 0 the separator that
// ended its piece, cell 1 the designation.
QString ZagotDlyaRebuild(const QString& line, const QString& sNew, const QString& sOld,
                         const QString& sSep = QString(), basic::StrArray2* parts = nullptr);
