#pragma once
// The forty storages of standard points as the storages tree shows them: the
// node of the drawing's current requirements, one root node per storage and
// one child per point of a storage, in the storage's order.
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>
#include <vector>

class IclsQuorvanet;
class clsTTPointList;

struct TTStorageNode {
    QString key;    // "CURR", the storage key "ST05", or storage key "_" place "_" group code
    QString parent; // the storage key of a point node, else empty
    QString text;
    QString image;
    QString tag;    // a point node's record number
};

class clsTTStorages {
public:
    static const QString CurrentKey; // "CURR"

    // Rebuilds the nodes and the storage names from the database.
    void FillingStorageTree(IclsQuorvanet& db);

    const std::vector<TTStorageNode>& Nodes() const { return m_nodes; }
    std::vector<TTStorageNode>& Nodes() { return m_nodes; }
    const TTStorageNode* Node(const QString& key) const;
    QStringList Children(const QString& key) const;
    void RemoveNode(const QString& key);

    // The storages as the database lists them: (0, i) key, (1, i) name.
    const basic::StrArray2& arrStorNames() const { return m_arrStorNames; }
    // The name of a storage by key, empty when there is none; the caption of
    // its "В заготовку" menu item.
    QString StorageName(const QString& key) const;

    // Saves the list's points into storage n (0 to 39) and rebuilds the tree;
    // returns the key of the storage ("ST05"). A point that is no library
    // point is not kept by the database.
    QString TextSaveInToStorage(IclsQuorvanet& db, int n, const QStringList& listTexts);

    // The list a click on a storage node gives: its points in order, tagged
    // by group code. False for the current-requirements node and for a point
    // node (the list stays as it is).
    bool StorageToList(const QString& key, clsTTPointList& list) const;

    // The storage node that renaming the selected node edits: its storage for
    // a point node, nothing for the current-requirements node or no node.
    QString RenameTarget(const QString& selectedKey) const;

    // Stores a storage's new name. An empty text keeps the present name. The
    // name shown afterwards is returned in shownName: the new name when the
    // database took it, the present one otherwise (with the message
    // "Имя заготовки в базе данных не изменено" when it took none), so that
    // the tree never shows a name the database does not hold.
    bool AfterLabelEdit(IclsQuorvanet& db, const QString& key, const QString& newText, QString& shownName);

private:
    std::vector<TTStorageNode> m_nodes;
    basic::StrArray2 m_arrStorNames;
};

// The storage key of storage n, "ST" and two digits.
QString TTStorageKey(int n);
