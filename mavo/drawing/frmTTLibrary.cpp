// The library side of the editor: the group tree, the library list with its
// sort buttons and its count, the search box, moving points to a group and
// the database commands.
#include "mavo/drawing/frmTT.h"

#include "mavo/common/modGlobals.h"
#include "mavo/drawing/modTTPoint.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QApplication>
#include <QPalette>

void frmTT::LibraryLoad()
{
    if (goQuorvanet)
        m_library.Load(*goQuorvanet);
    tvGroups->Clear();
    for (const TTGroupNode& node : m_library.Groups())
        tvGroups->AddNode(node.parent, node.key, node.text, node.icon);
    tvGroups->Expanded(clsTTLibrary::RootKey, true);
    m_showing = true;
    icGroups->Clear();
    for (const TTGroupItem& item : m_library.LeafGroups())
        icGroups->AddItem(item.text, item.icon, item.key);
    m_showing = false;
    icGroups->Enabled(false);
    tvGroups->SelectedNode(clsTTLibrary::RootKey);
    tvGroups_NodeClick(clsTTLibrary::RootKey);
}

QStringList frmTT::LibraryTexts() const
{
    QStringList texts;
    for (int i = 1; i <= lvPoints->Count(); ++i)
        texts << lvPoints->ItemText(i);
    return texts;
}

void frmTT::ShowLibraryList()
{
    m_showing = true;
    if (lvPoints->Count() != int(m_library.Rows().size())) {
        lvPoints->Clear();
        for (const TTLibraryRow& row : m_library.Rows()) {
            const int i = lvPoints->AddItem(row.text);
            lvPoints->SubItem(i, 1, row.group);
            lvPoints->ItemSmallIcon(i, row.icon);
            lvPoints->ItemTag(i, QString::number(row.entry));
        }
    }
    for (int i = 1; i <= lvPoints->Count(); ++i) {
        const TTLibraryRow& row = m_library.Rows()[size_t(i - 1)];
        lvPoints->ItemText(i, row.text);
        lvPoints->SubItem(i, 1, row.group);
        lvPoints->ItemSmallIcon(i, row.icon);
        lvPoints->ItemSelected(i, row.selected);
    }
    if (m_library.Current() >= 1) {
        lvPoints->SelectedItem(m_library.Current());
        lvPoints->EnsureVisible(m_library.Current());
    }
    m_showing = false;
}

void frmTT::tvGroups_NodeClick(const QString& key)
{
    m_showing = true;
    txtPoint->Text(QString());
    m_showing = false;
    const bool leaf = !m_library.HasChildren(key);
    fraDB(1)->Visible(leaf);
    picDB->Visible(leaf);
    lblPointsCount->Caption(QStringLiteral("0/0"));
    m_library.ListGroup(key);
    lvPoints->Clear();
    ShowLibraryList();
    if (m_library.Current() >= 1)
        lvPoints_ItemClick(m_library.Current());
}

void frmTT::lvPoints_ItemClick(int index)
{
    if (!m_showing && index >= 1) {
        // The list's own selection (several rows with Ctrl or Shift) is the
        // library's selection.
        m_library.ClearSelection();
        for (int i = 1; i <= lvPoints->Count(); ++i) {
            if (lvPoints->ItemSelected(i))
                m_library.Select(i, false);
        }
        m_library.Select(index, false);
    }
    chkReplace->Value(forms::vbUnchecked);
    const int count = lvPoints->Count();
    if (index < 1) {
        lblPointsCount->Caption(QStringLiteral("0/%1").arg(count));
        return;
    }
    int selected = 0;
    for (const TTLibraryRow& row : m_library.Rows())
        selected += row.selected ? 1 : 0;
    lblPointsCount->Caption(QStringLiteral("%1/%2").arg(selected).arg(count));
    if (!m_library.ListedNode().contains(QLatin1Char('.'))) {
        mnuPointAdd->Visible(true);
        mnuPointDel->Visible(false);
    }
    m_bTextTTActive = false;
    m_bPointsActive = true;
    TabStrip1->SelectedItem(1);
    m_showing = true;
    txtPoint->Text(TTEditorForm(m_library.Rows()[size_t(index - 1)].text));
    m_showing = false;
    const QString itemKey = QLatin1Char('_') + m_library.Rows()[size_t(index - 1)].group;
    for (int i = 1; i <= icGroups->Count(); ++i) {
        if (icGroups->ItemKey(i) == itemKey) {
            m_showing = true;
            icGroups->SelectedItem(i);
            m_showing = false;
        }
    }
    fraDB(1)->Visible(true);
    picDB->Visible(true);
}

void frmTT::lvPoints_GotFocus()
{
    if (lvPoints->SelectedItem() < 1)
        return;
    ListActive(false);
}

void frmTT::lvPoints_MouseDown(int Button)
{
    PointMenuFor(false, Button);
}

void frmTT::cmdColumn_Click(int Index)
{
    static_cast<void>(lvPoints->SetFocus());
    lvPoints->SortKey(Index);
    const int order = lvPoints->SortOrder() == forms::lvwAscending ? forms::lvwDescending : forms::lvwAscending;
    lvPoints->SortOrder(order);
    cmdColumn(Index)->Caption(Index == 0 ? (order == forms::lvwAscending ? QStringLiteral("Текст пункта ▲")
                                                                          : QStringLiteral("Текст пункта ▼"))
                                         : (order == forms::lvwAscending ? QStringLiteral("▲") : QStringLiteral("▼")));
    cmdColumn(1 - Index)->Caption(Index == 0 ? QString() : QStringLiteral("Текст пункта"));
    lvPoints->Sort();
    // The library's rows follow the order the list shows.
    std::vector<TTLibraryRow> sorted;
    for (int i = 1; i <= lvPoints->Count(); ++i) {
        const int entry = lvPoints->ItemTag(i).toInt();
        for (const TTLibraryRow& row : m_library.Rows()) {
            if (row.entry == entry)
                sorted.push_back(row);
        }
    }
    const int current = m_library.Current() >= 1 ? m_library.Rows()[size_t(m_library.Current() - 1)].entry : -1;
    m_library.Rows() = sorted;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].entry == current)
            m_library.Select(int(i) + 1, false);
    }
    if (lvPoints->SelectedItem() >= 1)
        lvPoints->EnsureVisible(lvPoints->SelectedItem());
}

void frmTT::chkReplace_Click()
{
    icGroups->Enabled(chkReplace->Value() == forms::vbChecked);
}

void frmTT::icGroups_Click()
{
    if (m_showing || !goQuorvanet || icGroups->SelectedItem() < 1)
        return;
    const int item = icGroups->SelectedItem();
    std::vector<int> moved;
    const QString K = m_library.MoveSelected(*goQuorvanet, icGroups->ItemKey(item), icGroups->ItemText(item),
                                             m_storages, m_docList, moved);
    m_showing = true;
    for (int i = 1; i <= icGroups->Count(); ++i) {
        if (icGroups->ItemKey(i) == K)
            icGroups->SelectedItem(i);
    }
    m_showing = false;
    chkReplace->Value(forms::vbUnchecked);
    if (!moved.empty()) {
        ShowStorageTree(tvStorage->SelectedNode());
        ShowDocList(lvTextTT->SelectedItem());
    }
    tvGroups->SelectedNode(K);
    tvGroups->Expanded(K, true);
    tvGroups_NodeClick(K);
    static_cast<void>(lvPoints->SetFocus());
    if (!moved.empty()) {
        m_library.ClearSelection();
        for (size_t i = 0; i < m_library.Rows().size(); ++i) {
            if (std::find(moved.begin(), moved.end(), m_library.Rows()[i].entry) != moved.end())
                m_library.Select(int(i) + 1, false);
        }
        ShowLibraryList();
    }
    if (m_library.Current() >= 1)
        lvPoints_ItemClick(m_library.Current());
}

void frmTT::txtFind_GotFocus()
{
    m_findGrey = false;
    m_showing = true;
    txtFind->Text(QString());
    m_showing = false;
    txtFind->setPalette(QApplication::palette());
    lblFindCount->Caption(m_search.Enter());
}

void frmTT::txtFind_LostFocus()
{
    m_findGrey = true;
    QPalette grey = txtFind->palette();
    grey.setColor(QPalette::Text, QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    txtFind->setPalette(grey);
    m_showing = true;
    txtFind->Text(QStringLiteral("Поиск"));
    m_showing = false;
    m_search.Reset();
    lblFindCount->Caption(QString());
}

void frmTT::FindStep(const clsTTSearch::Step& step)
{
    if (step.row >= 1) {
        lvPoints_ItemClick(step.row);
        m_library.Select(step.row);
        ShowLibraryList();
    }
    if (step.selStart >= 0) {
        txtPoint->SelStart(step.selStart);
        txtPoint->SelLength(step.selLength);
    } else {
        txtPoint->SelLength(0);
    }
    if (step.counterSet)
        lblFindCount->Caption(step.counter);
}

void frmTT::txtFind_Change()
{
    if (m_showing || m_findGrey)
        return;
    m_library.ClearSelection();
    ShowLibraryList();
    FindStep(m_search.Change(LibraryTexts(), txtFind->Text()));
}

void frmTT::txtFind_KeyPress(int KeyAscii)
{
    if (txtFind->Text().isEmpty()) {
        txtPoint->SelLength(0);
        return;
    }
    if (KeyAscii != forms::vbKeyReturn || lvPoints->Count() == 0)
        return;
    FindStep(m_search.KeyEnter(LibraryTexts(), txtFind->Text(), lblFindCount->Caption()));
}

void frmTT::DBCommand(int Index)
{
    if (!goQuorvanet)
        return;
    if (m_library.DBCommand(*goQuorvanet, TTDBCommand(Index), txtPoint->Text(), m_storages, m_docList)) {
        lvPoints->Clear();
        ShowLibraryList();
        if (Index == TTDelete) {
            ShowStorageTree(tvStorage->SelectedNode());
            ShowDocList(lvTextTT->SelectedItem());
        }
        forms::DoEvents();
        if (m_library.Current() >= 1)
            lvPoints_ItemClick(m_library.Current());
    }
    static_cast<void>(lvPoints->SetFocus());
}
