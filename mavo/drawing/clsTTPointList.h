#pragma once
// The document's list of technical-requirements points, as the list view
// shows it: one row per point in document order, then placeholder rows for
// points that texts of the drawing refer to but the list does not reach.
// Rows are 1-based, 0 means none.
#include <QString>
#include <QStringList>
#include <vector>

struct TTPointRow {
    QString icon;   // image key: the group's, "empty" for no library point, "exclam" in a placeholder
    QString number; // "1", "2" ..., "п." and the number when the drawing refers to it
    QString text;   // list form; empty only in a placeholder
    QString tag;    // group code of the library point; "99" in a placeholder
};

class clsTTPointList {
public:
    int Count() const { return int(m_rows.size()); }
    bool IsEmpty() const { return m_rows.empty(); }
    const TTPointRow& Row(int index) const { return m_rows.at(size_t(index - 1)); }
    TTPointRow& Row(int index) { return m_rows.at(size_t(index - 1)); }
    const std::vector<TTPointRow>& Rows() const { return m_rows; }
    bool IsPlaceholder(int index) const { return Row(index).text.isEmpty(); }

    void Clear() { m_rows.clear(); }
    void Append(const TTPointRow& row) { m_rows.push_back(row); }
    void Remove(int index) { m_rows.erase(m_rows.begin() + (index - 1)); }

    // The first row whose text in upper case fits the pattern, or 0.
    int FindFitting(const QString& pattern) const;

    // Adds a library point (list-form text, group code, icon key): the row it
    // already fits, else a new row before the first row whose group tag is
    // greater (compared by character codes), so that points follow their own
    // and lower groups and stay before the placeholders. Returns the row.
    int AddLibraryPoint(const QString& text, const QString& group, const QString& icon);

    // Removes row k and answers the row to show next (0 when none is left):
    // the row now at k, or the one before when k is past the real points.
    int Delete(int k);

    // Moves the point at `from` to `to` keeping its icon ("empty" when it had
    // none), text and tag. False when either is a placeholder, they are the
    // same or out of range.
    bool Move(int from, int to);

    // Drops the empty rows, numbers the rest, marks the points that
    // arrRefPoints names (up to its first 0) and appends a placeholder for
    // every number the list does not reach. Returns the number of rows
    // before the placeholders were added.
    int NumberUpdate(const std::vector<int>& arrRefPoints);

    // The positions of the real points, as texts ("1", "2" ...).
    QStringList PointMoveEntries() const;

    // Every row's text in list order.
    QStringList Texts() const;

private:
    std::vector<TTPointRow> m_rows;
};

// The caption of the list's heading with n points, "Т&ехнические требования (n) :".
QString TTListCaption(int n);
