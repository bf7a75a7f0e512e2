// The storages side of the editor: the tree of the forty storages under the
// node of the drawing's own requirements, loading a storage, saving into one
// and renaming one.
#include "mavo/drawing/frmTT.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "quorvanet/IclsQuorvanet.h"

void frmTT::FillingStorageTree()
{
    if (goQuorvanet)
        m_storages.FillingStorageTree(*goQuorvanet);
    for (forms::Menu* item : mnuTextInST) {
        const QString key = item->objectName().mid(QStringLiteral("mnuTextIn").size());
        const QString name = m_storages.StorageName(key);
        if (!name.isEmpty())
            item->Caption(name);
    }
    ShowStorageTree(clsTTStorages::CurrentKey);
}

void frmTT::ShowStorageTree(const QString& selected)
{
    QStringList expanded;
    for (const TTStorageNode& node : m_storages.Nodes()) {
        if (tvStorage->Exists(node.key) && tvStorage->Expanded(node.key))
            expanded << node.key;
    }
    tvStorage->Clear();
    for (const TTStorageNode& node : m_storages.Nodes()) {
        tvStorage->AddNode(node.parent, node.key, node.text, node.image);
        tvStorage->NodeTag(node.key, node.tag);
    }
    tvStorage->Expanded(clsTTStorages::CurrentKey, true);
    for (const QString& key : expanded) {
        if (tvStorage->Exists(key))
            tvStorage->Expanded(key, true);
    }
    if (tvStorage->Exists(selected))
        tvStorage->SelectedNode(selected);
    else
        tvStorage->SelectedNode(clsTTStorages::CurrentKey);
}

void frmTT::TextSaveInToStorage(int n)
{
    MousePointer(forms::vbHourglass);
    desktop::LockWindowUpdate(hWnd());
    const QString key = goQuorvanet ? m_storages.TextSaveInToStorage(*goQuorvanet, n, m_docList.Texts())
                                    : TTStorageKey(n);
    FillingStorageTree();
    ShowStorageTree(key);
    tvStorage->Expanded(key, true);
    TabStrip1->SelectedItem(2);
    PointMoveUpdate();
    RowsCountUpdate(gbTTIndentedLine);
    MousePointer(forms::vbDefault);
    desktop::LockWindowUpdate(0);
}

void frmTT::tvStorage_NodeClick(const QString& key)
{
    mnuStorRen->Enabled(key != clsTTStorages::CurrentKey);
    const bool hasChildren = !m_storages.Children(key).isEmpty();
    // A storage with points edits its name on a second click; the others
    // only on the rename command.
    tvStorage->LabelEdit(hasChildren ? forms::tvwAutomatic : forms::tvwManual);
    if (hasChildren) {
        m_storages.StorageToList(key, m_docList);
        m_showing = true;
        txtPoint->Text(QString());
        m_showing = false;
        NumberUpdate();
        if (!m_docList.IsEmpty()) {
            lvTextTT->SelectedItem(1);
            lvTextTT_ItemClick(1);
        }
    } else if (key == clsTTStorages::CurrentKey) {
        MousePointer(forms::vbHourglass);
        TT_FromDocToForm(false, false);
        MousePointer(forms::vbDefault);
    } else if (m_storages.Node(key) && m_storages.Node(key)->parent.isEmpty()) {
        m_docList.Clear();
        m_showing = true;
        txtPoint->Text(QString());
        m_showing = false;
        NumberUpdate();
    }
    PointMoveUpdate();
    RowsCountUpdate(gbTTIndentedLine);
}

void frmTT::StorageRename()
{
    const QString selected = tvStorage->SelectedNode();
    if (selected.isEmpty())
        return;
    TabStrip1->SelectedItem(2);
    const QString target = m_storages.RenameTarget(selected);
    if (target.isEmpty())
        return;
    if (target != selected) {
        tvStorage->SelectedNode(target);
        tvStorage->Expanded(target, true);
    }
    tvStorage->StartLabelEdit(target);
}

void frmTT::tvStorage_AfterLabelEdit(int& Cancel, QString& NewString)
{
    const QString key = tvStorage->SelectedNode();
    if (!goQuorvanet)
        return;
    QString shown;
    if (m_storages.AfterLabelEdit(*goQuorvanet, key, NewString, shown)) {
        for (forms::Menu* item : mnuTextInST) {
            if (item->objectName() == QStringLiteral("mnuTextIn") + key)
                item->Caption(shown);
        }
    }
    // The tree shows the name the database holds, never a refused one.
    NewString = shown;
    Cancel = shown == tvStorage->NodeText(key) ? 1 : 0;
}
