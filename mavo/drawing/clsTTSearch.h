#pragma once
// The search box of the library list: counts the occurrences of a text in
// the listed points, steps from hit to hit (Enter) through one point and on
// to the next, and says where the hit lies in the point editor's text.
#include <QString>
#include <QStringList>

class clsTTSearch {
public:
    // What the window does after a search step.
    struct Step {
        int row = 0;         // row to click, select and scroll into view (0: none)
        int selStart = -1;   // the editor's selection, counted with CR-LF breaks (-1: unchanged)
        int selLength = 0;
        QString counter;     // the counter's new text
        bool counterSet = false;
    };

    // The box got the focus: the counter shows "0/0".
    QString Enter() const { return QStringLiteral("0/0"); }
    // The box lost the focus: the state is reset and the counter emptied.
    void Reset();

    // The text changed: counts and goes to the first hit (or, while Enter asks
    // for the next row, the first hit after the current row).
    Step Change(const QStringList& rows, const QString& find);
    // Enter: the next hit in the same row, else the next row's (after the
    // last row the first again, with the hit number 1).
    Step KeyEnter(const QStringList& rows, const QString& find, const QString& counter);

    int nFindItem() const { return m_nFindItem; }
    int nFindPos() const { return m_nFindPos; }
    int iFindHit() const { return m_iFindHit; }

    // The editor's selection start (0-based) of a hit at position p (1-based)
    // of a list-form text: the editor's three leading blanks added, each
    // line-break display before it shortened to CR-LF.
    static int EditorSelStart(const QString& listText, int p);

private:
    int m_nFindItem = 0;
    int m_nFindPos = 0;
    int m_iFindHit = 0;
    bool m_bFindNext = false;
};
