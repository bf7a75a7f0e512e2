// The component list of the specification window: its columns, its filling
// from the records of the selected execution, the condensed view, the
// look-up of a row by item number and name, the recount of check marks,
// and the hook-up of the list and the grids.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/common/modGlobals.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/NaimForList.h"
#include "mavo/specification/window/SpecIcons.h"
#include "platform/com/ComCreate.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PdfViewer.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"

namespace {

// Columns of the list (0-based; the Parts count from 1).
enum OccuColumn { colIcon = 0, colPozi, colNaim, colFile, colPcs, colQty, colDens, colLeng, colArea, colVolu };

constexpr double kIconColumn = 600;
constexpr double kIconColumnWired = 700;

const clsOccu& RecordOfRow(const forms::ListView& lvOccu, int row)
{
    return *goArrOccu.at(size_t(lvOccu.ItemToolTipText(row).toInt()));
}

QString NameWithoutMarkers(const QString& text)
{
    QString sBrace, sBracket, sZagot;
    return NaimLineSplit(text, sBrace, sBracket, sZagot);
}

// The condensed view counts pieces as whole numbers.
qint64 WholeNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        throw basic::BasicError(basic::errTypeMismatch);
    return qint64(std::llround(value));
}

} // namespace

void frmSpec::OccuColumns()
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    const struct {
        const char* caption;
        double width;
        const char* key;
        const char* icon;
        int alignment;
    } columns[] = {
        {"", 510, "", "sects", forms::vbLeftJustify},
        {"", 400, "", "pozi", forms::vbCenter},
        {"Наименование", 3700, "", "", forms::vbLeftJustify},
        {"Имя файла", 3700, "", "", forms::vbLeftJustify},
        {"Шт.", 600, "pcs", "", forms::vbCenter},
        {"", 700, "qty", "qty", forms::vbCenter},
        {"г/см^3", 1400, "dens", "dens", forms::vbLeftJustify},
        {"Длина", 1000, "leng", "attrlength", forms::vbRightJustify},
        {"Площадь", 1000, "area", "attrarea", forms::vbRightJustify},
        {"Объем", 1000, "volu", "attrvolume", forms::vbRightJustify},
    };
    lvOccu->ClearColumns();
    for (const auto& c : columns) {
        lvOccu->AddColumn(QString::fromUtf8(c.caption), c.width, QLatin1String(c.key), QLatin1String(c.icon));
        lvOccu->ColumnAlignment(lvOccu->ColumnCount() - 1, c.alignment);
    }
}

void frmSpec::FillingOccu(const QString& sNaimForSel, int lastIndex)
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    desktop::LockWindowUpdate(lvOccu->hWnd());
    try {
        FillingOccuRows(sNaimForSel, lastIndex);
    } catch (...) {
        desktop::LockWindowUpdate(0);
        desktop::HandleFailure(desktop::OnError(QStringLiteral("FillingOccu"), desktop::vbOKOnly));
        return;
    }
    desktop::LockWindowUpdate(0);
}

void frmSpec::FillingOccuRows(const QString& sNaimForSel, int lastIndex)
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    auto* tsVars = Control<forms::TabStrip>("tsVars");
    lvOccu->ColumnWidth(colIcon, kIconColumn);
    lvOccu->Clear();
    if (goArrOccu.size() <= 1)
        return;
    // Records left from an earlier window, before this one has loaded its
    // executions: nothing to list yet.
    const int k = tsVars->SelectedItem();
    if (k < 1)
        return;
    const QString sVar = gsArrVar(6, k - 1);

    double w = lvOccu->ColumnWidth(colPozi);
    QString sHeadKey = QStringLiteral("headsbor");
    int i = 0, s = 0, n = 0;
    for (size_t r = 1; r < goArrOccu.size(); ++r) {
        clsOccu& rec = *goArrOccu[r];
        if (rec.VarNumb != sVar)
            continue;
        ++i;
        rec.OccuPosition = i;
        const int row = lvOccu->AddItem(QString());
        lvOccu->ItemSmallIcon(row, OccuIconKey(rec, st.sDirPj));
        const QString naim = NaimForList(rec.LineNew);
        if (s == 0 && naim == sNaimForSel)
            s = i;
        lvOccu->ItemTag(row, rec.Pozi);
        const QString pozi = rec.PoziAsPrev == QLatin1String("1") ? u'(' + rec.Pozi + u')' : rec.Pozi;
        lvOccu->SubItem(row, colPozi, pozi);
        if (const double widened = PoziColumnWidth(w, pozi); widened != w) {
            w = widened;
            lvOccu->ColumnWidth(colPozi, w);
        }
        lvOccu->ItemToolTipText(row, QString::number(r));
        lvOccu->SubItem(row, colNaim, naim);
        lvOccu->SubItem(row, colFile, rec.InstanceName.isEmpty() ? rec.FileName : rec.InstanceName);
        lvOccu->SubItem(row, colPcs, rec.Pieces);
        lvOccu->SubItem(row, colQty, rec.Quantity());
        lvOccu->SubItem(row, colDens, rec.Density);
        lvOccu->SubItem(row, colLeng, rec.Lenght());
        lvOccu->SubItem(row, colArea, rec.Area);
        lvOccu->SubItem(row, colVolu, rec.Volume);
        const bool checked = OccuCheckState(rec, st.bForWiring);
        if (rec.ForWiring()) {
            if (!sHeadKey.contains(QLatin1String("wire"))) {
                lvOccu->ColumnWidth(colIcon, kIconColumnWired);
                sHeadKey = QStringLiteral("headsborwire");
            }
            lvOccu->ItemText(row, QStringLiteral("Э"));
            lvOccu->ItemBold(row, true);
        } else {
            lvOccu->ItemText(row, QString());
            lvOccu->ItemBold(row, false);
            lvOccu->ItemForeColor(row, 0);
        }
        lvOccu->ItemChecked(row, checked);
        if (checked)
            ++n;
    }
    if (s == 0)
        s = 1;
    const int count = lvOccu->Count();
    if (count > 0) {
        lvOccu->SelectedItem(s);
        lvOccu_ItemClick(s);
        lvOccu->EnsureVisible(count);
        lvOccu->EnsureVisible(s);
    }
    forms::Panel* rec = sbOccu->Panels(QStringLiteral("rec"));
    rec->Picture(ilOccu->Picture(QStringLiteral("rec")).pixmap(16, 16));
    rec->Text(QStringLiteral("%1 / %2").arg(n).arg(count));
    tsVars->TabImage(k, sHeadKey);
    if (!st.bOccuDeta)
        OccuMerge();
    if (lastIndex > 0 && lvOccu->Count() >= lastIndex)
        lvOccu->EnsureVisible(lastIndex);
}

void frmSpec::OccuMerge()
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    const auto equal = [lvOccu](int a, int b, int column) { return lvOccu->SubItem(a, column) == lvOccu->SubItem(b, column); };
    for (int c = lvOccu->Count(); c >= 2; --c) {
        const int p = c - 1;
        const bool same = lvOccu->ItemSmallIcon(p) == lvOccu->ItemSmallIcon(c) && equal(p, c, colPozi)
            && NameWithoutMarkers(lvOccu->SubItem(p, colNaim)) == NameWithoutMarkers(lvOccu->SubItem(c, colNaim))
            && equal(p, c, colFile) && equal(p, c, colQty) && equal(p, c, colDens) && equal(p, c, colLeng)
            && equal(p, c, colArea) && equal(p, c, colVolu) && lvOccu->ItemChecked(p) == lvOccu->ItemChecked(c);
        if (!same)
            continue;
        const QString upper = lvOccu->SubItem(p, colPcs);
        const QString lower = lvOccu->SubItem(c, colPcs);
        if (!upper.isEmpty() && !lower.isEmpty())
            lvOccu->SubItem(p, colPcs, QString::number(WholeNumber(upper) + WholeNumber(lower)));
        else if (!lower.isEmpty())
            lvOccu->SubItem(p, colPcs, lower);
        lvOccu->RemoveItem(c);
    }
}

int frmSpec::ListItemByNaim(const QString& sPozi, const QString& sOboz, const QString& sNaim)
{
    if (sPozi.isEmpty())
        return 0;
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    LockWindowUpdate(true);
    const auto holds = [](const QString& text, const QString& part) {
        return !text.isEmpty() && text.contains(part, Qt::CaseInsensitive);
    };
    int found = 0;
    for (int row = 1; row <= lvOccu->Count() && found == 0; ++row) {
        const QString naim = lvOccu->SubItem(row, colNaim);
        if (holds(naim, sOboz) && holds(naim, sNaim) && lvOccu->SubItem(row, colPozi) == sPozi)
            found = row;
    }
    if (found > 0)
        lvOccu->EnsureVisible(found);
    LockWindowUpdate(false);
    return found;
}

int frmSpec::ItemsCheckedCount()
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    int n = 0;
    for (int row = 1; row <= lvOccu->Count(); ++row) {
        lvOccu->SubItem(row, colPozi, RecordOfRow(*lvOccu, row).Pozi);
        if (lvOccu->ItemChecked(row))
            ++n;
    }
    return n;
}

int frmSpec::ItemRecord(int item) { return Control<forms::ListView>("lvOccu")->ItemToolTipText(item).toInt(); }

void frmSpec::ItemSelectAndClick(int item)
{
    Control<forms::ListView>("lvOccu")->SelectedItem(item);
    lvOccu_ItemClick(item);
}

void frmSpec::PopupOccu() { MenuItem(QStringLiteral("mnuOccu"))->Popup(); }

SpecGridWindow frmSpec::GridWindow()
{
    return SpecGridWindow{
        st,
        {st.bGridClick, st.bItemClick, st.bGridFill, st.sHeadGroup, st.sHeadSize, st.ffnTopSbor, st.sTopSborMass,
         st.sDirPj},
        {m_controls.Array<forms::FlexGrid>(QStringLiteral("fgSpec")), *Control<forms::TabStrip>("tsVars"),
         *Control<forms::CheckBox>("chkDoub"), *Control<forms::CheckBox>("chkHead"),
         m_controls.Array<forms::MultiLineTextBox>(QStringLiteral("txtHead")),
         *Control<forms::MultiLineTextBox>("txtNaim"), *Control<forms::PictureBox>("picOccu"),
         *Control<forms::PictureBox>("picOccuDraw"), *Control<forms::PictureBox>("picTopSbor"),
         *Control<forms::Label>("lblOccuMate"), *Control<forms::Label>("lblOccuMass"),
         *Control<forms::Label>("lblAsseMass"), *Control<forms::TextBoxBase>("txtFileName"),
         *Control<forms::TextBoxBase>("txtOccuDraw"), *Control<forms::TextBoxBase>("txtTopSbor")},
        {*this, *XpdfViewer1, *Control<forms::PictureBox>("picDoub"), *Control<forms::TextBox>("txtNumPg"),
         m_controls.Array<forms::CommandButton>(QStringLiteral("cmdPage")),
         *Control<forms::TextBoxBase>("txtDoub"), *MenuItem(QStringLiteral("mnuDoub")),
         *MenuItem(QStringLiteral("mnuDoubFolder"))},
        *this,
    };
}

void frmSpec::HookOccuList()
{
    OccuImagesFill(*ilOccu);
    CreateViewer = [](const QString& progId, QString* error) { return com::CreateObject(progId, error); };
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    lvOccu->ItemClick = [this](int item) { lvOccu_ItemClick(item); };
    lvOccu->ItemCheck = [this](int item) { lvOccu_ItemCheck(item); };
    lvOccu->MouseDown = [this](int button, int shift, double x, double y) { lvOccu_MouseDown(button, shift, x, y); };
    lvOccu->KeyUp = [this](int& keyCode, int shift) { lvOccu_KeyUp(keyCode, shift); };
    const SpecGridWindow grids = GridWindow();
    SpecGridEventsHook(grids);
    DuplicateViewerHook(grids.duplicate);
}
