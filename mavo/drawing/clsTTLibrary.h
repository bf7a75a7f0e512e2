#pragma once
// The library of standard points as the editor holds it: every point read
// from the database once (arrPoints), the group tree and the combo of leaf
// groups, the points of the chosen group as the library list shows them,
// and the commands that change the library and the database together.
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>
#include <vector>

class IclsQuorvanet;
class clsTTPointList;
class clsTTStorages;

struct TTGroupNode {
    QString key;    // "_0" for the root, else "_" and the group code
    QString parent; // empty for the root
    QString text;
    QString icon;
};

struct TTGroupItem { // an item of the leaf-group combo
    QString key;
    QString text; // the group names from the top group down, joined by "\"
    QString icon;
};

struct TTLibraryRow { // a row of the library list
    QString text;  // list form
    QString group; // group code
    QString icon;
    int entry = 0; // index of the point in arrPoints
    bool selected = false;
};

enum TTDBCommand { TTReplace = 0, TTAdd = 1, TTDelete = 2 };

class clsTTLibrary {
public:
    static const QString RootKey; // "_0"

    // Reads the groups and every point; builds the tree and the combo.
    void Load(IclsQuorvanet& db);
    void BuildGroups(const basic::StrArray2& groups);

    const std::vector<TTGroupNode>& Groups() const { return m_groups; }
    const std::vector<TTGroupItem>& LeafGroups() const { return m_leaves; }
    bool HasChildren(const QString& nodeKey) const;

    basic::StrArray2& arrPoints() { return m_arrPoints; }
    const basic::StrArray2& arrPoints() const { return m_arrPoints; }

    // Lists the points of a node: the root every point with a group, any
    // other node the points whose group code begins with its code. The first
    // row ends selected.
    void ListGroup(const QString& nodeKey);
    const QString& ListedNode() const { return m_listedNode; }
    std::vector<TTLibraryRow>& Rows() { return m_rows; }
    const std::vector<TTLibraryRow>& Rows() const { return m_rows; }
    // The current row (1-based; 0 none) and the selection of several rows.
    int Current() const { return m_current; }
    void Select(int row, bool only = true);
    void ClearSelection();

    // The group code and icon of the first library point, in arrPoints'
    // order, that a document text is; empty when it is none.
    bool Recognise(const QString& text, QString& group, QString& icon) const;

    // Replaces, adds or deletes a point with the editor's text (database
    // form). Questions and refusals are message boxes; the list, arrPoints,
    // the storages tree and the document's list change only when the
    // database took the change. Returns true when it did.
    bool DBCommand(IclsQuorvanet& db, TTDBCommand command, const QString& editorText, clsTTStorages& storages,
                   clsTTPointList& docList);

    // Moves the selected rows into the group of the combo item (key "_" and
    // the code, text its path), after one question. Returns the node key to
    // list afterwards; moved receives the entries moved (none when nothing
    // moved).
    QString MoveSelected(IclsQuorvanet& db, const QString& itemKey, const QString& itemText,
                         clsTTStorages& storages, clsTTPointList& docList, std::vector<int>& moved);

private:
    qint32 RecordNumber(int entry) const;
    void AppendEntry(const QString& id, const QString& text, const QString& group);

    std::vector<TTGroupNode> m_groups;
    std::vector<TTGroupItem> m_leaves;
    basic::StrArray2 m_arrPoints;
    std::vector<TTLibraryRow> m_rows;
    QString m_listedNode;
    int m_current = 0;
};
