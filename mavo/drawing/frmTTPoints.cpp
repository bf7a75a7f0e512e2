// The document's point list of the editor: showing a point, adding a library
// point, deleting, moving and editing in place, numbering.
#include "mavo/drawing/frmTT.h"

#include "mavo/common/modSettings.h"
#include "mavo/drawing/modTTPoint.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"

namespace {

constexpr quint32 kActiveList = 0xFFFFFF;
constexpr quint32 kInactiveList = 0xFAFAFA; // RGB(250, 250, 250)

} // namespace

void frmTT::ShowDocList(int selected)
{
    m_showing = true;
    lvTextTT->Clear();
    for (const TTPointRow& row : m_docList.Rows()) {
        const int i = lvTextTT->AddItem(QString());
        lvTextTT->ItemSmallIcon(i, row.icon);
        lvTextTT->SubItem(i, 1, row.number);
        lvTextTT->SubItem(i, 2, row.text);
        lvTextTT->ItemTag(i, row.tag);
    }
    if (selected >= 1 && selected <= m_docList.Count()) {
        lvTextTT->SelectedItem(selected);
        lvTextTT->EnsureVisible(selected);
    }
    m_showing = false;
}

void frmTT::ListActive(bool textTT)
{
    m_bTextTTActive = textTT;
    m_bPointsActive = !textTT;
    lvTextTT->BackColor(textTT ? kActiveList : kInactiveList);
    lvPoints->BackColor(textTT ? kInactiveList : kActiveList);
}

void frmTT::PointMenuFor(bool textTT, int Button)
{
    m_bTextTTActive = textTT;
    m_bPointsActive = !textTT;
    mnuPointDel->Visible(textTT);
    mnuPointAdd->Visible(!textTT);
    if (Button == forms::vbRightButton)
        mnuPoint->Popup();
}

void frmTT::NumberUpdate()
{
    const int selected = lvTextTT->SelectedItem();
    const int n = m_docList.NumberUpdate(m_placement.arrRefPoints());
    ShowDocList(selected);
    lblTechRequ(0)->Caption(TTListCaption(n));
}

void frmTT::PointMoveUpdate()
{
    m_showing = true;
    scrUpDown->Max(std::max(m_docList.Count(), 1));
    cboPointMove->Clear();
    for (const QString& entry : m_docList.PointMoveEntries())
        cboPointMove->AddItem(entry);
    m_showing = false;
}

void frmTT::lvTextTT_ItemClick(int index)
{
    scrUpDown->Enabled(!m_docList.IsEmpty());
    m_showing = true;
    txtPoint->Text(QString());
    m_showing = false;
    if (m_docList.IsEmpty() || index < 1 || m_docList.IsPlaceholder(index))
        return;
    m_showing = true;
    scrUpDown->Max(m_docList.Count());
    scrUpDown->Value(index);
    if (cboPointMove->ListCount() > 0 && index <= cboPointMove->ListCount())
        cboPointMove->ListIndex(index - 1);
    m_showing = false;
    m_library.ClearSelection();
    ShowLibraryList();
    ListActive(true);
    txtPoint->Text(TTEditorForm(m_docList.Row(index).text));
    fraDB(1)->Visible(false);
    picDB->Visible(false);
    for (size_t i = 0; i < m_library.Rows().size(); ++i) {
        if (TTPointFits(m_docList.Row(index).text, MaskPoint(m_library.Rows()[i].text))) {
            m_library.Select(int(i) + 1);
            ShowLibraryList();
            break;
        }
    }
}

void frmTT::lvTextTT_GotFocus()
{
    ListActive(true);
    fraDB(1)->Visible(false);
    picDB->Visible(false);
}

void frmTT::lvTextTT_MouseDown(int Button)
{
    scrUpDown->Enabled(!m_docList.IsEmpty());
    const int selected = lvTextTT->SelectedItem();
    if (selected < 1 || m_docList.IsPlaceholder(selected))
        return;
    PointMenuFor(true, Button);
}

void frmTT::lvTextTT_MouseUp(int Button)
{
    const int selected = lvTextTT->SelectedItem();
    if (Button != forms::vbMiddleButton || selected < 1 || m_docList.IsPlaceholder(selected))
        return;
    static_cast<void>(cboPointMove->SetFocus()); // out of sight, it still takes the keys
    if (cboPointMove->ListCount() > 0)
        cboPointMove->ListIndex(std::min(selected, cboPointMove->ListCount()) - 1);
}

void frmTT::PointAdd()
{
    const int row = m_library.Current();
    if (row < 1)
        return;
    const TTLibraryRow& point = m_library.Rows()[size_t(row - 1)];
    const int at = m_docList.AddLibraryPoint(point.text, point.group, point.icon);
    NumberUpdate();
    lvTextTT->SelectedItem(at);
    lvTextTT->EnsureVisible(at);
    PointMoveUpdate();
    RowsCountUpdate(true);
}

void frmTT::PointDel()
{
    if (!m_bTextTTActive)
        return;
    const int k = lvTextTT->SelectedItem();
    if (k < 1) {
        desktop::MsgBox(QStringLiteral("Пункт ТТ не выделен"), desktop::vbExclamation | desktop::vbOKOnly);
        return;
    }
    if (m_docList.IsPlaceholder(k))
        return;
    const int next = m_docList.Delete(k);
    ShowDocList(next);
    if (next == 0) {
        m_showing = true;
        txtPoint->Text(QString());
        m_showing = false;
    } else {
        lvTextTT_ItemClick(next);
    }
    NumberUpdate();
    PointMoveUpdate();
    RowsCountUpdate(gbTTIndentedLine);
}

void frmTT::txtPoint_Change()
{
    if (m_showing)
        return;
    const QString S = basic::LTrim(txtPoint->Text());
    const int selected = lvTextTT->SelectedItem();
    if (m_bTextTTActive && selected >= 1) {
        if (S.isEmpty())
            return;
        const QString editor = QStringLiteral("   ") + S;
        if (txtPoint->Text() != editor) {
            const int caret = txtPoint->SelStart() + int(editor.size() - txtPoint->Text().size());
            m_showing = true;
            txtPoint->Text(editor);
            txtPoint->SelStart(std::max(caret, 3));
            m_showing = false;
        }
        m_docList.Row(selected).text = ReplaceString(S, QStringLiteral("\r\n"), sBreakShow);
        lvTextTT->SubItem(selected, 2, m_docList.Row(selected).text);
        RowsCountUpdate(gbTTIndentedLine);
    } else if (m_bPointsActive) {
        const QString editor = QStringLiteral("   ") + S;
        if (txtPoint->Text() != editor) {
            m_showing = true;
            txtPoint->Text(editor);
            m_showing = false;
        }
    }
}

void frmTT::scrUpDown_Change()
{
    if (m_showing)
        return;
    const int v = scrUpDown->Value();
    const int selected = lvTextTT->SelectedItem();
    if (v == 0 || selected < 1 || m_docList.IsPlaceholder(selected) || v == selected || v > m_docList.Count()
        || m_docList.IsPlaceholder(v))
        return;
    if (!m_docList.Move(selected, v))
        return;
    ShowDocList(v);
    NumberUpdate();
    static_cast<void>(cboPointMove->SetFocus());
    m_showing = true;
    if (v <= cboPointMove->ListCount())
        cboPointMove->ListIndex(v - 1);
    m_showing = false;
}

void frmTT::cboPointMove_Click()
{
    if (m_showing || cboPointMove->ListIndex() < 0)
        return;
    scrUpDown->Value(cboPointMove->ListIndex() + 1);
}
