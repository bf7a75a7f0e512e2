#include "mavo/specification/builder/frmSpecGridEvents.h"

#include "mavo/specification/builder/GridNavigation.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/SpecWindowState.h"
#include "platform/desktop/Guarded.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"

namespace {

constexpr int kFlat = 0;
constexpr int kThreeD = 1;

// The part of a path after its last separator.
QString FileNameOf(const QString& ffn)
{
    const qsizetype cut = std::max(ffn.lastIndexOf(u'/'), ffn.lastIndexOf(u'\\'));
    return ffn.mid(cut + 1);
}

// The specified assembly of the selected execution in picTopSbor.
void TopSborShow(const SpecGridWindow& w)
{
    const SpecGridControls& c = w.controls;
    w.window.ViewThumbnail(w.flags.ffnTopSbor, c.picTopSbor);
    c.lblAsseMass.Caption(w.flags.sTopSborMass);
    c.picTopSbor.Appearance(kThreeD);
    c.txtTopSbor.Text(FileNameOf(w.flags.ffnTopSbor));
}

// The group heading boxes of the record, from its row in the group form.
void HeadBoxes(const SpecGridWindow& w, const QString& sPozi, const QString& sOboz, const QString& sNaim,
               const QString& sPrim)
{
    const SpecGridControls& c = w.controls;
    int R = 0;
    {
        const bool fill = w.flags.bGridFill;
        w.flags.bGridFill = true;
        R = FindFlexGridRow(w.st.arrSpB, sPozi, sOboz, sNaim, sPrim, kNoteColumnFormB, QString());
        w.flags.bGridFill = fill;
    }
    w.flags.sHeadGroup.clear();
    w.flags.sHeadSize.clear();
    c.txtHead(0)->Text(QString());
    c.txtHead(1)->Text(QString());
    if (R > 0) {
        HeadGroupOfRecord(w.st.arrSpB, R, w.flags.sHeadGroup, w.flags.sHeadSize);
        if (!w.flags.sHeadGroup.isEmpty()) {
            c.txtHead(0)->Text(w.flags.sHeadGroup);
            c.txtHead(1)->Text(w.flags.sHeadSize);
        }
    }
    c.chkHead.Visible(!w.flags.sHeadGroup.isEmpty() && !w.flags.sHeadSize.isEmpty());
    const bool heads = c.chkHead.Visible() && c.chkHead.Value() == forms::vbChecked;
    c.txtHead(0)->Visible(heads);
    c.txtHead(1)->Visible(heads);
    c.txtNaim.Visible(!c.txtHead(0)->Visible());
}

// No list item: the record's pictures cleared, and the assembly drawing or
// the specified assembly in picTopSbor.
void NoItemPictures(const SpecGridWindow& w, const forms::FlexGrid& fg)
{
    const SpecGridControls& c = w.controls;
    w.window.ViewThumbnail(QString(), c.picOccu);
    w.window.ViewThumbnail(QString(), c.picOccuDraw);
    c.lblOccuMate.Caption(QString());
    c.lblOccuMass.Caption(QString());
    c.txtFileName.Text(QString());
    c.txtOccuDraw.Text(QString());
    const QString F = goArrOccu.front()->DrawPath;
    const QString C = fg.TextMatrix(fg.Row(), 3);
    // The row of the assembly drawing: its designation is part of the
    // drawing file's path (not at its very start).
    if (!C.isEmpty() && F.indexOf(C) >= 1) {
        w.window.ViewThumbnail(F, c.picTopSbor);
        c.lblAsseMass.Caption(QString());
        c.picTopSbor.Appearance(kFlat);
        c.txtTopSbor.Text(FileNameOf(F));
    } else if (!w.flags.ffnTopSbor.isEmpty() && c.picTopSbor.ToolTipText() != w.flags.ffnTopSbor) {
        TopSborShow(w);
    }
}

void ItemPictures(const SpecGridWindow& w, int item)
{
    const SpecGridControls& c = w.controls;
    const int k = w.window.ItemRecord(item);
    if (k >= 0 && k < int(goArrOccu.size())) {
        const QString drawPath = goArrOccu[size_t(k)]->DrawPath;
        if (!drawPath.isEmpty()) {
            if (c.picOccuDraw.ToolTipText() != drawPath) {
                w.window.ViewThumbnail(drawPath, c.picOccuDraw);
                c.txtOccuDraw.Text(FileNameOf(drawPath));
            }
        } else {
            w.window.ViewThumbnail(QString(), c.picOccuDraw);
            c.txtOccuDraw.Text(QString());
            if (c.picTopSbor.ToolTipText() != w.flags.ffnTopSbor)
                TopSborShow(w);
        }
    }
    if (!w.flags.bItemClick)
        w.window.ItemSelectAndClick(item);
}

void GridClick(const SpecGridWindow& w, int Index)
{
    const SpecGridControls& c = w.controls;
    forms::FlexGrid& fg = *c.fgSpec(Index);
    const bool formB = Index == 1;
    const SpecArray& arr = formB ? w.st.arrSpB : w.st.arrSpA;
    const int nColPrim = formB ? kNoteColumnFormB : kNoteColumnFormA;
    QString sPozi, sOboz, sNaim, sPrim;
    int nVar = 0;
    const int r = FisrtRowRecFromSp(arr, fg.Row(), sPozi, sOboz, sNaim, sPrim, nColPrim, nVar);
    if (IsBareExecutionSuffix(sOboz))
        sOboz = FindFullOboz(arr, r, sOboz);
    if (c.chkDoub.Value() == forms::vbChecked)
        DuplicateShow(w.duplicate, w.flags.sDirPj, sPozi, sOboz, sNaim);
    if (!sPozi.isEmpty())
        HeadBoxes(w, sPozi, sOboz, sNaim, sPrim);
    if (nVar > 0 && nVar <= c.tsVars.Count() && !w.flags.bItemClick && c.tsVars.SelectedItem() != nVar)
        c.tsVars.SelectedItem(nVar);
    const int item = w.window.ListItemByNaim(sPozi, sOboz, sNaim);
    if (item == 0)
        NoItemPictures(w, fg);
    else
        ItemPictures(w, item);
}

} // namespace

void SpecGridEventsHook(const SpecGridWindow& w)
{
    for (forms::FlexGrid* fg : w.controls.fgSpec.Items()) {
        const int index = fg->Index();
        fg->Click = [w, index] { fgSpec_Click(w, index); };
        fg->RowChange = [w, index] { fgSpec_RowChange(w, index); };
        fg->MouseDown = [w, index](int Button, int Shift, double X, double Y) {
            fgSpec_MouseDown(w, index, Button, Shift, X, Y);
        };
        fg->AfterScroll = [w, index](int oldTop, int oldLeft, int newTop, int newLeft) {
            fgSpec_AfterScroll(w, index, oldTop, oldLeft, newTop, newLeft);
        };
    }
}

void fgSpec_Click(const SpecGridWindow& w, int Index)
{
    if (goArrOccu.size() <= 1)
        return;
    w.flags.bGridClick = true;
    forms::FlexGrid* fg = w.controls.fgSpec(Index);
    if (!fg || fg->Row() < 1) {
        w.flags.bGridClick = false;
        return;
    }
    w.window.LockWindowUpdate(true);
    try {
        GridClick(w, Index);
    } catch (...) {
        w.window.LockWindowUpdate(false);
        w.flags.bGridClick = false;
        desktop::HandleFailure(desktop::OnError(QStringLiteral("fgSpec_Click"), desktop::vbOKOnly));
        return;
    }
    w.window.LockWindowUpdate(false);
    w.flags.bGridClick = false;
}

void fgSpec_RowChange(const SpecGridWindow& w, int Index)
{
    if (!w.flags.bGridFill)
        fgSpec_Click(w, Index);
}

void fgSpec_MouseDown(const SpecGridWindow& w, int Index, int Button, int, double, double)
{
    if (Button != forms::vbRightButton)
        return;
    const forms::FlexGrid& fg = *w.controls.fgSpec(Index);
    int r = fg.Row();
    QString pozi = fg.TextMatrix(r, 2);
    QString naim = fg.TextMatrix(r, 4);
    // A continuation row: up to the record's first row, the names joined;
    // the fixed title rows are no record's.
    while (!fg.TextMatrix(r, 4).isEmpty() && pozi.trimmed().isEmpty() && r > fg.FixedRows()) {
        --r;
        pozi = fg.TextMatrix(r, 2);
        naim = fg.TextMatrix(r, 4) + u' ' + naim;
    }
    if (pozi.trimmed().isEmpty())
        return;
    const int item = w.window.ListItemByNaim(pozi, fg.TextMatrix(r, 3), naim);
    w.window.MenuKoliVisible(item);
    w.window.PopupOccu();
}

void fgSpec_AfterScroll(const SpecGridWindow& w, int Index, int, int, int NewTopRow, int)
{
    if (forms::FlexGrid* fg = w.controls.fgSpec(Index))
        fg->TopRow(NewTopRow);
}
