#pragma once
// A tree view: nodes by key, each a child of another node or a root node.
// NodeClick runs with the node's key when the user chooses a node.
#include "platform/forms/Control.h"

#include <QHash>
#include <QTreeWidget>
#include <functional>

namespace forms {

class ImageList;

class TreeView : public QTreeWidget, public ControlBase {
    Q_OBJECT
public:
    TreeView(QWidget* container, const QString& name);

    void ImageList(forms::ImageList* images) { m_images = images; }
    // Adds a node under the node parentKey (empty: a root node); false when
    // the key is taken or the parent does not exist.
    bool AddNode(const QString& parentKey, const QString& key, const QString& text, const QString& image = QString());
    void Clear();
    int Count() const { return int(m_nodes.size()); }
    bool Exists(const QString& key) const { return m_nodes.contains(key); }
    QString NodeText(const QString& key) const;
    void NodeText(const QString& key, const QString& text);
    QString NodeParent(const QString& key) const;
    QStringList NodeChildren(const QString& key) const;
    bool Expanded(const QString& key) const;
    void Expanded(const QString& key, bool expanded);
    QString SelectedNode() const;
    void SelectedNode(const QString& key);

    std::function<void(const QString&)> NodeClick;

private:
    forms::ImageList* m_images = nullptr;
    QHash<QString, QTreeWidgetItem*> m_nodes;
    bool m_quiet = false;
};

} // namespace forms
