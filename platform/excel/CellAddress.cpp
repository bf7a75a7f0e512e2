#include "platform/excel/CellAddress.h"

#include <algorithm>

namespace excel::detail {
namespace {

// One side of an area: a cell, a column or a row; 0 marks what is absent.
struct Part {
    int row = 0;
    int col = 0;
};

bool ParsePart(QStringView text, Part* part)
{
    qsizetype i = 0;
    const auto skipDollar = [&] {
        if (i < text.size() && text[i] == QLatin1Char('$'))
            ++i;
    };
    skipDollar();
    const qsizetype lettersStart = i;
    while (i < text.size() && text[i].isLetter() && text[i].unicode() < 128)
        ++i;
    const QStringView letters = text.mid(lettersStart, i - lettersStart);
    if (!letters.isEmpty()) {
        part->col = ColumnNumber(letters);
        if (part->col == 0)
            return false;
    }
    skipDollar();
    const QStringView digits = text.mid(i);
    if (digits.isEmpty())
        return part->col != 0;
    for (const QChar ch : digits) {
        if (!ch.isDigit() || ch.unicode() >= 128)
            return false;
    }
    bool ok = false;
    const qint64 row = digits.toLongLong(&ok);
    if (!ok || row < 1 || row > kMaxRows)
        return false;
    part->row = int(row);
    return true;
}

} // namespace

QString ColumnLetters(int column)
{
    QString letters;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        letters.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

int ColumnNumber(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int column = 0;
    for (const QChar ch : letters) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        column = column * 26 + (u - u'A' + 1);
    }
    return column <= kMaxColumns ? column : 0;
}

bool ParseArea(QStringView text, Rect* rect)
{
    text = text.trimmed();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    Part a, b;
    if (!ParsePart(colon < 0 ? text : text.left(colon), &a))
        return false;
    if (colon < 0) {
        if (a.row == 0 || a.col == 0)
            return false; // a lone column or row needs a span ("A:A", "1:1")
        b = a;
    } else if (!ParsePart(text.mid(colon + 1), &b)) {
        return false;
    }
    const bool cells = a.row && a.col && b.row && b.col;
    const bool columns = !a.row && !b.row && a.col && b.col;
    const bool rows = !a.col && !b.col && a.row && b.row;
    if (!cells && !columns && !rows)
        return false;
    rect->r1 = columns ? 1 : std::min(a.row, b.row);
    rect->r2 = columns ? kMaxRows : std::max(a.row, b.row);
    rect->c1 = rows ? 1 : std::min(a.col, b.col);
    rect->c2 = rows ? kMaxColumns : std::max(a.col, b.col);
    return true;
}

QString AreaAddress(const Rect& rect, bool rowAbsolute, bool columnAbsolute)
{
    const QString rd = rowAbsolute ? QStringLiteral("$") : QString();
    const QString cd = columnAbsolute ? QStringLiteral("$") : QString();
    if (rect.WholeRows() && !rect.WholeColumns())
        return rd + QString::number(rect.r1) + QLatin1Char(':') + rd + QString::number(rect.r2);
    if (rect.WholeColumns() && !rect.WholeRows())
        return cd + ColumnLetters(rect.c1) + QLatin1Char(':') + cd + ColumnLetters(rect.c2);
    const auto cell = [&](int r, int c) { return cd + ColumnLetters(c) + rd + QString::number(r); };
    if (rect.IsCell())
        return cell(rect.r1, rect.c1);
    return cell(rect.r1, rect.c1) + QLatin1Char(':') + cell(rect.r2, rect.c2);
}

} // namespace excel::detail
