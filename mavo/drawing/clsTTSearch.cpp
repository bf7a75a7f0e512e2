#include "mavo/drawing/clsTTSearch.h"

#include "mavo/drawing/modTTPoint.h"
#include "platform/basic/Text.h"

namespace {

constexpr basic::CompareMethod kText = basic::CompareMethod::Text;

// Every starting position counts: after a hit at p the count goes on at p + 1.
int Occurrences(const QStringList& rows, const QString& find)
{
    int total = 0;
    for (const QString& text : rows) {
        for (int p = basic::InStr(1, text, find, kText); p > 0; p = basic::InStr(p + 1, text, find, kText))
            ++total;
    }
    return total;
}

} // namespace

void clsTTSearch::Reset()
{
    m_nFindItem = 0;
    m_nFindPos = 0;
    m_iFindHit = 0;
}

int clsTTSearch::EditorSelStart(const QString& listText, int p)
{
    const QString marker = TTBreakShow();
    int markers = 0;
    for (int at = basic::InStr(1, listText, marker); at > 0 && at < p; at = basic::InStr(at + 1, listText, marker))
        ++markers;
    return p + 2 - markers;
}

clsTTSearch::Step clsTTSearch::Change(const QStringList& rows, const QString& find)
{
    Step step;
    if (find.isEmpty()) {
        step.selStart = -1;
        step.selLength = 0;
        step.counter = Enter();
        step.counterSet = true;
        return step;
    }
    if (rows.isEmpty())
        return step;
    const int total = Occurrences(rows, find);
    const int from = m_bFindNext ? m_nFindItem + 1 : 1;
    for (int row = from; row <= rows.size(); ++row) {
        const QString& text = rows.at(row - 1);
        const int p = basic::InStr(1, text, find, kText);
        if (p == 0)
            continue;
        m_iFindHit = m_bFindNext ? m_iFindHit + 1 : 1;
        m_nFindPos = p;
        m_nFindItem = row;
        step.row = row;
        step.selStart = EditorSelStart(text, p);
        step.selLength = int(find.size());
        step.counter = QStringLiteral("%1/%2").arg(m_iFindHit).arg(total);
        step.counterSet = true;
        return step;
    }
    if (m_bFindNext) {
        m_nFindItem = 0;
        m_bFindNext = false;
        return Change(rows, find);
    }
    step.counter = QStringLiteral("0/0");
    step.counterSet = true;
    return step;
}

clsTTSearch::Step clsTTSearch::KeyEnter(const QStringList& rows, const QString& find, const QString& counter)
{
    Step step;
    if (find.isEmpty()) {
        step.selLength = 0;
        return step;
    }
    if (rows.isEmpty())
        return step;
    if (m_nFindItem > 0 && m_nFindPos > 0 && m_nFindItem <= rows.size()) {
        const QString& text = rows.at(m_nFindItem - 1);
        m_nFindPos = basic::InStr(m_nFindPos + 1, text, find, kText);
        if (m_nFindPos > 0) {
            ++m_iFindHit;
            step.selStart = EditorSelStart(text, m_nFindPos);
            step.selLength = int(find.size());
            step.counter = QString::number(m_iFindHit) + counter.mid(counter.indexOf(QLatin1Char('/')));
            step.counterSet = true;
            return step;
        }
    }
    m_bFindNext = true;
    step = Change(rows, find);
    m_bFindNext = false;
    return step;
}
