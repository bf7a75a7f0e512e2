#pragma once
// A tree view: nodes by key, each a child of another node or a root node,
// with a picture of the image list and bold text where asked. NodeClick runs
// with the node's key on every left click on a node (the chosen one too)
// and when the user moves with the keys; code that chooses a node raises
// nothing. A node's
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
    // As AddNode, but a taken key raises error 35602 and a missing parent
    // 35601, as the original's node collection does.
    void Add(const QString& parentKey, const QString& key, const QString& text, const QString& image = QString());
    void Clear();
    int Count() const { return int(m_nodes.size()); }
    bool Exists(const QString& key) const { return m_nodes.contains(key); }
    QString NodeText(const QString& key) const;
    void NodeText(const QString& key, const QString& text);
    QString NodeParent(const QString& key) const;
    // The children of a node in order; the root nodes for an empty key.
    QStringList NodeChildren(const QString& key) const;
    bool Expanded(const QString& key) const;
    void Expanded(const QString& key, bool expanded);
    QString SelectedNode() const;
    void SelectedNode(const QString& key);
    QString NodeTag(const QString& key) const;
    void NodeTag(const QString& key, const QString& tag);
    bool NodeBold(const QString& key) const;
    void NodeBold(const QString& key, bool bold);
    QString NodeImage(const QString& key) const;
    void NodeImage(const QString& key, const QString& image);
    // The texts from the root down to the node, joined by PathSeparator.
    QString FullPath(const QString& key) const;
    QString PathSeparator() const { return m_pathSeparator; }
    void PathSeparator(const QString& separator) { m_pathSeparator = separator; }

    // What a person's left click on the node does: the node chosen, then NodeClick.
    void UserNodeClick(const QString& key);

    int LabelEdit() const { return m_labelEdit; }
    void LabelEdit(int mode);
    // Opens the editor on the node's text (any label-edit mode).
    void StartLabelEdit(const QString& key);

    std::function<void(const QString&)> NodeClick;
    // Cancel (set it to keep the old text) and the text typed, which the
    // handler may change; the node shows NewString unless Cancel is set.
    // Runs while the edited node is the chosen one.
    std::function<void(int& Cancel, QString& NewString)> AfterLabelEdit;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void LabelEdited(QTreeWidgetItem* item);
    void RaiseNodeClick(QTreeWidgetItem* item);

    forms::ImageList* m_images = nullptr;
    int m_labelEdit = tvwManual;
    QString m_pathSeparator = QStringLiteral("\\");
    QHash<QString, QTreeWidgetItem*> m_nodes;
    bool m_quiet = false;
};

} // namespace forms
