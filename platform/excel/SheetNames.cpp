#include "platform/excel/SheetNames.h"

#include "platform/basic/Compare.h"

namespace excel::detail {

bool IsAcceptedSheetName(const WorkbookData& book, const QString& name, const SheetData* self)
{
    if (name.isEmpty() || name.size() > 31)
        return false;
    for (const QChar ch : QStringLiteral(":\\/?*[]")) {
        if (name.contains(ch))
            return false;
    }
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return false;
    if (basic::TextEquals(name, QStringLiteral("History")))
        return false;
    for (const auto& other : book.sheets) {
        if (other.get() != self && basic::TextEquals(other->name, name))
            return false;
    }
    return true;
}

QString NewSheetName(const WorkbookData& book)
{
    const QString prefix = QStringLiteral("Лист");
    int highest = 0;
    for (const auto& sheet : book.sheets) {
        if (!sheet->name.startsWith(prefix))
            continue;
        bool ok = false;
        const int n = sheet->name.mid(prefix.size()).toInt(&ok);
        if (ok && n > highest)
            highest = n;
    }
    return prefix + QString::number(highest + 1);
}

} // namespace excel::detail
