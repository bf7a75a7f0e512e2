// The check marks, the right button and the keys of the component list: a
// mark set or cleared by hand includes or excludes the record (or, while a
// wiring document is chosen, lists it under that document), carries the
// change to the records merged into the row and to the record's blank and
// substitute, and rebuilds the specification.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/forms/Events.h"
#include "platform/forms/ListView.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/Twips.h"

namespace {

// The records merged into one row of the condensed view stand right after
// its record and share these fields.
bool SameRow(const clsOccu& a, const clsOccu& b)
{
    return a.VarNumb == b.VarNumb && a.Pozi == b.Pozi && a.FileName == b.FileName && SpecName(a) == SpecName(b)
        && a.Quantity() == b.Quantity() && a.Mass == b.Mass && a.Density == b.Density && a.Lenght() == b.Lenght()
        && a.Area == b.Area && a.Volume == b.Volume;
}

// The wiring designation of the chosen document: what the tab's tag holds
// after its first two blanks.
QString WiringOboz(const QString& tag)
{
    const qsizetype blanks = tag.indexOf(QLatin1String("  "));
    return blanks >= 0 ? tag.mid(blanks + 2) : QString();
}

} // namespace

void frmSpec::lvOccu_ItemCheck(int Item)
{
    if (st.bEditData)
        return;
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int i = lvOccu->ItemToolTipText(Item).toInt();
    const bool b = lvOccu->ItemChecked(Item);
    clsOccu& rec = *goArrOccu.at(size_t(i));

    // Records that the rules keep where they are.
    if (rec.Sect == QLatin1String("9")) {
        lvOccu->ItemChecked(Item, false);
        return;
    }
    if (rec.ThisZagot || rec.ThisSubstitute) {
        lvOccu->ItemChecked(Item, !b);
        return;
    }
    QString sObozForWiring;
    if (st.bForWiring) {
        if (IsExcluded(rec)) {
            lvOccu->ItemChecked(Item, false);
            return;
        }
        const auto* tsVars = Control<forms::TabStrip>("tsVars");
        sObozForWiring = b ? WiringOboz(tsVars->TabTag(tsVars->SelectedItem())) : QString();
    }
    // The change, on the record and on the records merged into its row.
    // Leaving the specification also ends a listing under a wiring
    // document, for the merged records as for the row's own.
    const auto change = [&](clsOccu& r) {
        if (st.bForWiring) {
            r.ObozForWiring = sObozForWiring;
            return;
        }
        r.LineNew = IncludeExclude(r.LineNew, b);
        if (!b && r.ForWiring())
            r.ObozForWiring.clear();
    };
    change(rec);

    const int lastIndex =
        LastIndexAfterCheck(lvOccu->TopIndex(), lvOccu->Height(), lvOccu->RowHeight(), lvOccu->Count());

    if (!st.bOccuDeta) {
        for (size_t j = size_t(i) + 1; j < goArrOccu.size() && SameRow(rec, *goArrOccu[j]); ++j)
            change(*goArrOccu[j]);
    }
    ZagotOrSubstituteChange(i, rec.VarNumb, rec.Sect, SpecName(rec));

    const QString naim = lvOccu->SubItem(Item, 2);
    MousePointer(forms::vbHourglass);
    forms::DoEvents();
    bool bSort = true;
    Work->FillingSpecAndOccu(bSort, naim, false, true, lastIndex);
    const int checked = ItemsCheckedCount();
    sbOccu->Panels(QStringLiteral("rec"))->Text(QStringLiteral("%1 / %2").arg(checked).arg(lvOccu->Count()));
    forms::DoEvents();
    MousePointer(forms::vbDefault);
}

void frmSpec::lvOccu_MouseDown(int Button, int /*Shift*/, double /*x*/, double y)
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    if (Button != forms::vbRightButton || lvOccu->SelectedItem() <= 0)
        return;
    const int row = RowUnderPointer(lvOccu->TopIndex(), forms::TwipsToPixelsY(y),
                                    forms::TwipsToPixelsY(lvOccu->RowHeight()), lvOccu->Count());
    lvOccu->SelectedItem(row);
    lvOccu_ItemClick(row);
    if (MenuItem(QStringLiteral("mnuViewEditData"))->Checked()) {
        MenuItem(QStringLiteral("mnuData"))->Popup();
        return;
    }
    MenuKoliVisible(row);
    PopupOccu();
}

void frmSpec::MenuKoliVisible(int item)
{
    const auto* lvOccu = Control<forms::ListView>("lvOccu");
    if (item <= 0 || item > lvOccu->Count())
        return;
    const bool noModel = lvOccu->ItemSmallIcon(item).startsWith(QLatin1String("nocomp"));
    for (const char* name : {"mnuOccuApplyCur", "mnuOccuFileToNaim", "mnuOccuAttrToNaim"})
        MenuItem(QLatin1String(name))->Visible(!noModel);
    bool quantity = true;
    if (!noModel) {
        const clsOccu& rec = *goArrOccu.at(size_t(ItemRecord(item)));
        quantity = rec.ThisVirtComp || rec.ThisLeaderNote;
    }
    MenuItem(QStringLiteral("mnuOccuSepa6"))->Visible(!noModel && quantity);
    MenuItem(QStringLiteral("mnuOccuChangeKoli"))->Visible(quantity);
}

void frmSpec::lvOccu_KeyUp(int KeyCode, int /*Shift*/)
{
    // The keypad's Del gives the decimal point while Num Lock is on.
    constexpr int vbKeyDecimal = 110;
    if (st.bEditData && (KeyCode == forms::vbKeyDelete || KeyCode == vbKeyDecimal))
        Forward(QStringLiteral("cmdDataDel_Click"));
}
