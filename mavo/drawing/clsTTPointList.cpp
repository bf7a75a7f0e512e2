#include "mavo/drawing/clsTTPointList.h"

#include "mavo/drawing/modTTPoint.h"

namespace {

const QString kRefMark = QStringLiteral("п.");

} // namespace

int clsTTPointList::FindFitting(const QString& pattern) const
{
    for (int i = 1; i <= Count(); ++i) {
        if (TTPointFits(Row(i).text, pattern))
            return i;
    }
    return 0;
}

int clsTTPointList::AddLibraryPoint(const QString& text, const QString& group, const QString& icon)
{
    if (const int found = FindFitting(MaskPoint(text)))
        return found;
    int at = Count() + 1;
    for (int i = 1; i <= Count(); ++i) {
        if (Row(i).tag > group) {
            at = i;
            break;
        }
    }
    m_rows.insert(m_rows.begin() + (at - 1), TTPointRow{icon, {}, text, group});
    return at;
}

int clsTTPointList::Delete(int k)
{
    Remove(k);
    if (IsEmpty())
        return 0;
    if (k == 1)
        return 1;
    if (k > Count() || IsPlaceholder(k))
        --k;
    return k;
}

bool clsTTPointList::Move(int from, int to)
{
    if (from < 1 || from > Count() || to < 1 || to > Count() || from == to || IsPlaceholder(from)
        || IsPlaceholder(to))
        return false;
    TTPointRow row = Row(from);
    if (row.icon.isEmpty())
        row.icon = QStringLiteral("empty");
    Remove(from);
    m_rows.insert(m_rows.begin() + (to - 1), row);
    return true;
}

int clsTTPointList::NumberUpdate(const std::vector<int>& arrRefPoints)
{
    for (int i = Count(); i >= 1; --i) {
        if (IsPlaceholder(i))
            Remove(i);
    }
    for (int i = 1; i <= Count(); ++i)
        Row(i).number = QString::number(i);
    const int n = Count();
    for (const int r : arrRefPoints) {
        if (r == 0)
            break;
        if (r >= 1 && r <= Count())
            Row(r).number = kRefMark + QString::number(r);
        else
            Append({QStringLiteral("exclam"), kRefMark + QString::number(r), {}, QStringLiteral("99")});
    }
    return n;
}

QStringList clsTTPointList::PointMoveEntries() const
{
    QStringList entries;
    for (int i = 1; i <= Count(); ++i) {
        if (!IsPlaceholder(i))
            entries << QString::number(i);
    }
    return entries;
}

QStringList clsTTPointList::Texts() const
{
    QStringList texts;
    for (const TTPointRow& row : m_rows)
        texts << row.text;
    return texts;
}

QString TTListCaption(int n)
{
    return QStringLiteral("Т&ехнические требования (%1) :").arg(n);
}
