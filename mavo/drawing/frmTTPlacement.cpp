// The placement side of the editor: the rows and offset boxes with their
// spin bars, the placement settings, reading the drawing and Insert.
#include "mavo/drawing/frmTT.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/drawing/ITTDrawing.h"
#include "mavo/drawing/modTTPlacement.h"
#include "platform/basic/Convert.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"

namespace {

constexpr quint32 kBlack = 0x000000;
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kButtonFace = 0x8000000F;

ITTDrawing* g_drawing = nullptr;

} // namespace

void frmTT::Drawing(ITTDrawing* drawing)
{
    g_drawing = drawing;
}

void frmTT::BoxChange(int box)
{
    forms::TextBox* boxes[] = {txtRowsCount, txtTopUp, txtTopRight, txtLeftUp, txtLeftRight};
    if (!m_showing)
        m_placement.BoxText(box, boxes[box]->Text());
}

void frmTT::ShowPlacement()
{
    if (m_showing)
        return;
    m_showing = true;
    forms::TextBox* boxes[] = {txtRowsCount, txtTopUp, txtTopRight, txtLeftUp, txtLeftRight};
    forms::VScrollBar* spins[] = {scrRowsCount, scrTopUp, scrTopRight, scrLeftUp, scrLeftRight};
    for (int i = 0; i < clsTTPlacement::BoxCount; ++i) {
        const TTNumberBox& box = m_placement.Box(i);
        if (boxes[i]->Text() != box.text)
            boxes[i]->Text(box.text);
        boxes[i]->ForeColor(box.red ? kRed : kBlack);
        spins[i]->Enabled(box.spinEnabled);
        if (i == clsTTPlacement::Rows) {
            spins[i]->Min(box.spinMax); // runs downward: the upper arrow counts up
            spins[i]->Max(0);
        }
        if (box.spinEnabled)
            spins[i]->Value(box.spinValue);
        if (i != clsTTPlacement::Rows) {
            boxes[i]->Visible(box.visible);
            spins[i]->Visible(box.visible);
        }
    }
    // Pictures 2 and 3 belong to block 1, 0 and 1 to block 2.
    Picture1(2)->Visible(m_placement.Box(clsTTPlacement::TopUp).visible);
    Picture1(3)->Visible(m_placement.Box(clsTTPlacement::TopUp).visible);
    Picture1(0)->Visible(m_placement.Box(clsTTPlacement::LeftUp).visible);
    Picture1(1)->Visible(m_placement.Box(clsTTPlacement::LeftUp).visible);
    lblRowsCount->Caption(m_placement.TotalCaption());
    m_showing = false;
}

void frmTT::RowsCountUpdate(bool bKeepAllAbove)
{
    m_placement.RowsCountUpdate(m_docList, bKeepAllAbove);
}

void frmTT::PlacementSettingsShow()
{
    const TTPlacementSettings s = TTPlacementSettingsRead();
    chkIndentedLineTT->Value(gbTTIndentedLine ? forms::vbChecked : forms::vbUnchecked);
    cboLineSpacing->Text(basic::CStr(gdTTLineSpacing));
    dFirstXOffset1 = s.dFirstXOffset1;
    txtFirstXoffset1->Text(basic::CStr(dFirstXOffset1));
    bFirstXOffsetA4Only = s.bFirstXOffsetA4Only;
    chkFirstXOffsetA4->Value(bFirstXOffsetA4Only ? forms::vbChecked : forms::vbUnchecked);
    fraObjectTT->Visible(gbProEMode);
    fraMavo->Visible(gbCatiaMode);
    if (gbProEMode) {
        gsObjectTT = s.sObjectTT;
        gbModelTT = s.bModelTT;
        optObjectTT(gsObjectTT.toInt())->Value(true);
        chkModelTT->Value(gbModelTT ? forms::vbChecked : forms::vbUnchecked);
    }
    if (gbCatiaMode) {
        fraMavo->Move(fraObjectTT->Left(), fraObjectTT->Top(), fraObjectTT->Width(), fraObjectTT->Height());
        sSheetView = s.sSheetView;
        optSheetView(sSheetView == QLatin1String("Background View") ? 1 : 0)->Value(true);
    }
}

void frmTT::PlacementHandlers()
{
    auto pressedColour = [](forms::ControlBase* c, bool pressed) { c->BackColor(pressed ? kWhite : kButtonFace); };
    optSheetView.On(&forms::OptionButton::Click, [this](int Index) {
        if (bFormLoading)
            return;
        sSheetView = Index == 1 ? QStringLiteral("Background View") : QStringLiteral("Main View");
        TTSettingSave(QStringLiteral("CATSheetViewTT"), sSheetView);
    });
    chkIndentedLineTT->Click = [this] {
        if (bFormLoading)
            return;
        gbTTIndentedLine = chkIndentedLineTT->Value() == forms::vbChecked;
        TTSettingSave(QStringLiteral("TTIndentedLine"), gbTTIndentedLine ? QStringLiteral("1") : QStringLiteral("0"));
    };
    cboLineSpacing->Click = [this] {
        if (bFormLoading || !basic::IsNumeric(cboLineSpacing->Text()))
            return;
        gdTTLineSpacing = basic::CDbl(cboLineSpacing->Text());
        TTSettingSave(QStringLiteral("TTLineSpacing"), cboLineSpacing->Text());
    };
    chkFirstXOffsetA4->Click = [this] {
        if (bFormLoading)
            return;
        bFirstXOffsetA4Only = chkFirstXOffsetA4->Value() == forms::vbChecked;
        TTSettingSave(QStringLiteral("TTFirstXOffset1ForA4Only"),
                      bFirstXOffsetA4Only ? QStringLiteral("1") : QStringLiteral("0"));
    };
    optObjectTT.On(&forms::OptionButton::Click, [this, pressedColour](int Index) {
        for (forms::OptionButton* option : optObjectTT.Items())
            pressedColour(option, option->Value());
        if (bFormLoading)
            return;
        gsObjectTT = QString::number(Index);
        TTSettingSave(QStringLiteral("ObjectTT"), gsObjectTT);
    });
    chkModelTT->Click = [this, pressedColour] {
        pressedColour(chkModelTT, chkModelTT->Value() == forms::vbChecked);
        if (bFormLoading)
            return;
        gbModelTT = chkModelTT->Value() == forms::vbChecked;
        TTSettingSave(QStringLiteral("ModelTT"), gbModelTT ? QStringLiteral("1") : QStringLiteral("0"));
    };
    // The first-insertion box is stored also while the window loads.
    txtFirstXoffset1->Change = [this] {
        const TTNumberCheck check = TTNumberCheckOf(txtFirstXoffset1->Text(), false);
        if (check.action == TTNumberCheck::WriteZero || check.action == TTNumberCheck::Cut) {
            txtFirstXoffset1->Text(check.text);
            return;
        }
        const bool valid = check.action == TTNumberCheck::Valid;
        txtFirstXoffset1->ForeColor(valid ? kBlack : kRed);
        if (!valid)
            return;
        dFirstXOffset1 = basic::CDbl(txtFirstXoffset1->Text());
        TTSettingSave(QStringLiteral("TTFirstXOffset1"), txtFirstXoffset1->Text());
    };
}

void frmTT::ShowReading(bool bPrevSelText)
{
    ShowDocList(0);
    // Scrolled to the last row, so that a restore brings a remembered top
    // row back to the top of the view.
    if (bPrevSelText && !m_docList.IsEmpty())
        lvTextTT->EnsureVisible(m_docList.Count());
    if (!m_docList.IsEmpty()) {
        lvTextTT->SelectedItem(1);
        lvTextTT_ItemClick(1);
    }
    lblTechRequ(0)->Caption(TTListCaption(int(m_docList.PointMoveEntries().size())));
    ShowPlacement();
}

void frmTT::TT_FromDocToForm(bool bCheck, bool bPrevSelText)
{
    if (g_drawing) {
        m_placement.TT_FromDocToForm(*g_drawing, m_docList, m_library, bCheck, StatusPanel());
    } else {
        m_docList.Clear();
        m_docList.NumberUpdate(m_placement.arrRefPoints());
    }
    ShowReading(bPrevSelText);
}

void frmTT::Insert()
{
    if (!g_drawing || m_placement.AnyRed())
        return;
    MousePointer(forms::vbHourglass);
    forms::DoEvents();
    const int selected = lvTextTT->SelectedItem();
    const int topIndex = selected >= 1 ? lvTextTT->TopIndex() : 0;
    const clsTTPlacement::InsertSettings settings{bFirstXOffsetA4Only, dFirstXOffset1, sSheetView, gbModelTT};
    if (m_placement.Insert(*g_drawing, m_docList, m_library, settings, StatusPanel())) {
        ShowReading(true);
        if (!m_docList.IsEmpty() && topIndex > 0 && topIndex <= m_docList.Count()) {
            lvTextTT->EnsureVisible(topIndex);
            const int row = std::min(topIndex, selected);
            lvTextTT->SelectedItem(row);
            lvTextTT->EnsureVisible(row);
        }
    }
    MousePointer(forms::vbDefault);
}
