#pragma once
// A tree view: nodes by key, each a child of another node or a root node.
// NodeClick runs with the node's key when the user chooses a node. A node's
// text can be edited in place: automatically (a click on the chosen node)
// or only when code asks (the default); AfterLabelEdit then decides what
// stays.
#include "platform/forms/Control.h"
#include "platform/forms/InputEvents.h"

#include <QHash>
#include <QTreeWidget>
#include <functional>

namespace forms {

class ImageList;

enum LabelEditConstants { tvwAutomatic = 0, tvwManual = 1 };

class TreeView : public QTreeWidget, public ControlBase, public InputEvents {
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
    QString NodeTag(const QString& key) const;
    void NodeTag(const QString& key, const QString& tag);

    int LabelEdit() const { return m_labelEdit; }
    void LabelEdit(int mode);
    // Opens the editor on the node's text (any label-edit mode).
    void StartLabelEdit(const QString& key);

    std::function<void(const QString&)> NodeClick;
    // Cancel (set it to keep the old text) and the text typed, which the
    // handler may change; the node shows NewString unless Cancel is set.
    // Runs while the edited node is the chosen one.
    std::function<void(int& Cancel, QString& NewString)> AfterLabelEdit;

private:
    void LabelEdited(QTreeWidgetItem* item);

    forms::ImageList* m_images = nullptr;
    int m_labelEdit = tvwManual;
    QHash<QString, QTreeWidgetItem*> m_nodes;
    bool m_quiet = false;
};

} // namespace forms
