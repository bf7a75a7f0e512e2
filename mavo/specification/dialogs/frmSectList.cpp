// The sections dialog's check list: what the chosen entry shows, what a
// check or an uncheck does to the documentation, the order of the document
// types, the clearing and the "only checked" filter.
#include "mavo/specification/dialogs/frmSect.h"

#include "mavo/common/modGlobals.h"
#include "mavo/specification/ISpecForm.h"
#include "mavo/specification/dialogs/ISpecSheetLib.h"
#include "mavo/specification/dialogs/SectCaptions.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace {


QString BrokenBy(const QString& text, const QString& mask)
{
    return goQuorvanet && !mask.isEmpty() ? goQuorvanet->StringWithBreak2(text, mask) : text;
}

} // namespace

int frmSect::ChosenType() const
{
    const int i = lstNaim->ListIndex();
    return i < 0 ? -1 : lstNaim->ItemData(i);
}

sect::Row frmSect::TypeRow(int t) const
{
    sect::Row row(sect::DocCells);
    if (t < 0 || msArrDocTypes.IsEmpty() || t > msArrDocTypes.UBound(2))
        return row;
    for (int c = 0; c < sect::DocCells; ++c)
        row[c] = msArrDocTypes(c, t);
    return row;
}

QString frmSect::NoteMask() const
{
    if (!SpecForm)
        return QString();
    if (SpecForm->GridVisible(0))
        return QStringLiteral("SP_PRMA");
    if (SpecForm->GridVisible(1))
        return QStringLiteral("SP_PRMB");
    return QString();
}

void frmSect::lstNaim_Click()
{
    if (mbBusy || lstNaim->ListIndex() < 0)
        return;
    const int i = lstNaim->ListIndex();
    const int d = lstNaim->ItemData(i);
    const bool checked = lstNaim->Selected(i);
    const QString section = Caption();
    QString N, F, B, S;
    if (section == SectDoku) {
        const sect::Row t = TypeRow(d);
        const QString e = VarByVarNode();
        N = BrokenBy(t.value(sect::Name), QStringLiteral("SP"));
        const sect::Rows rows = sect::ToRows(arrDoku);
        if (!checked) {
            F = t.value(sect::Format);
            S = QStringLiteral("00");
            SelectVarNode(VarRootKey(e));
            StatusText(QString());
            txtPrim->Text(QString());
        } else if (gbFromSpecForm) {
            for (int r = 0; r < rows.size(); ++r) {
                const sect::Row& row = rows[r];
                if (row.value(sect::Order) != t.value(sect::Order) || row.value(sect::Var) != e
                    || sect::IsApprovalRow(row))
                    continue;
                B = row.value(sect::Base);
                S = row.value(sect::Suffix);
                F = row.value(sect::Format);
                StatusText(sect::DocObozNaim(rows, r));
                txtPrim->Text(BrokenBy(row.value(sect::Note), NoteMask()));
                if (tvVar->SelectedNode() != NodeKeyOf(row, e, true))
                    SelectVarNode(NodeKeyOf(row, e, false));
                break;
            }
        } else if (goSpisLib) {
            F = goSpisLib->SizeFromSpec(goWorksheet, SectDoku, QString(), t.value(sect::Code));
        }
        bool lu = false;
        if (gbFromSpecForm) {
            for (const sect::Row& row : rows)
                lu = lu || (row.value(sect::Code) == t.value(sect::Code) + sect::LuSuffix && row.value(sect::Var) == e);
        } else if (goSpisLib) {
            lu = goSpisLib->LuExist(goWorksheet, t.value(sect::Code) + sect::LuSuffix);
        }
        QScopedValueRollback luSetting(mbLUSetting, true);
        chkLU->Value(lu ? forms::vbChecked : forms::vbUnchecked);
    } else if (section == SectKoms || section == SectSbor) {
        N = msArrObozNaim(3, d);
        F = QStringLiteral("А4");
    } else if (section == SectDeta) {
        B = msArrObozNaim(1, d);
        N = msArrObozNaim(3, d);
        if (checked && goSpisLib)
            F = goSpisLib->SizeFromSpec(goWorksheet, section, B);
    } else if (section == SectStan || section == SectPrch) {
        N = msArrStanPrchMate(3, d);
    } else if (section == SectMate) {
        N = msArrStanPrchMate(3, d);
        if (checked && goSpisLib)
            F = goSpisLib->UnitFromSpec(goWorksheet, section, N);
    } else if (section == SectKomt) {
        N = BrokenBy(arrKomt(5, d), QStringLiteral("SP"));
        F = arrKomt(3, d);
        txtPrim->Text(BrokenBy(arrKomt(7, d), NoteMask()));
    }
    QScopedValueRollback busy(mbBusy, true);
    txtNaim->Text(N);
    cboSU->Text(F);
    txtBase->Text(B);
    cboIsp->Text(S);
}

void frmSect::lstNaim_ItemCheck(int Item)
{
    if (mbBusy || Item < 0 || Item >= lstNaim->ListCount())
        return;
    const QString section = Caption();
    const bool checked = lstNaim->Selected(Item);
    const int d = lstNaim->ItemData(Item);
    QVariant norwel, ship;
    bool gbNoWorkSheetChange = false;
    if (section == SectDoku) {
        const sect::Row t = TypeRow(d);
        QString e = VarByVarNode();
        const QString s = cboIsp->Text().isEmpty() ? QStringLiteral("00") : cboIsp->Text();
        // The format box's own handling runs for the entry before the rows change.
        cboSU->Text(t.value(sect::Format));
        const sect::Rows rows = sect::ToRows(arrDoku);
        const sect::CheckResult res = checked ? sect::DocumentChecked(rows, t, e, s, VarCount())
                                              : sect::DocumentUnchecked(rows, t, e);
        if (res.statusRow >= 0)
            StatusText(sect::DocObozNaim(res.rows, res.statusRow));
        if (!checked && rows.size() > 1)
            StatusText(QString());
        arrDoku = sect::FromRows(res.rows);
        if (res.merged)
            e.clear(); // the common part shows
        FillingTreeViewVar(e);
        if (!e.isEmpty())
            SelectVarNode(VarRootKey(e));
        if (res.removed)
            lstNaim_Click();
        if (gbFromSpecForm) {
            Publish();
        } else if (goSpisLib) {
            if (checked)
                goSpisLib->DocumentAdd(goWorksheet, norwel, ship, cboSU->Text(), QVariant(), d, gbNoWorkSheetChange);
            else
                goSpisLib->DocumentDel(goWorksheet, norwel, ship, SectDoku,
                                       goSpisLib->ObozBySheetName(goWorksheet) + QStringLiteral(" ")
                                           + t.value(sect::Code),
                                       gbNoWorkSheetChange,
                                       chkLU->Value() == forms::vbChecked ? sect::LuSuffix : QString());
        }
    } else if (IsObozSection(section)) {
        if (!goSpisLib)
            return;
        if (checked)
            goSpisLib->KomsSborDetaAdd(goWorksheet, norwel, ship, section, cboSU->Text(),
                                       msArrObozNaim(1, d) + QStringLiteral(" ") + msArrObozNaim(3, d),
                                       gbNoWorkSheetChange);
        else
            goSpisLib->DocumentDel(goWorksheet, norwel, ship, section, msArrObozNaim(1, d), gbNoWorkSheetChange);
    } else if (IsItemSection(section)) {
        if (!goSpisLib)
            return; // the mark stays as the user set it: there is no sheet to ask
        const QString name = msArrStanPrchMate(3, d);
        if (checked) {
            cboSU->Text(QString());
            goSpisLib->StanPrchMateAdd(goWorksheet, norwel, ship, section, name, QString(), gbNoWorkSheetChange);
        } else {
            const bool r = goSpisLib->StanPrchMateDelete(goWorksheet, norwel, ship, name, gbNoWorkSheetChange);
            QScopedValueRollback busy(mbBusy, true);
            lstNaim->Selected(Item, !r);
        }
    } else if (section == SectKomt) {
        FillingTreeViewVar(VarByVarNode());
    }
}

void frmSect::cmdArrow_Click(int Index)
{
    const int a = lstNaim->ListIndex();
    if (a < 0)
        return;
    const int b = Index == 0 ? a + 1 : a - 1;
    if (b < 0 || b >= lstNaim->ListCount())
        return;
    const int ta = lstNaim->ItemData(a), tb = lstNaim->ItemData(b);
    const bool ca = lstNaim->Selected(a), cb = lstNaim->Selected(b);
    const sect::Row typeA = TypeRow(ta), typeB = TypeRow(tb);
    // Both order values change together or neither does.
    if (!goQuorvanet
        || goQuorvanet->DocTypeShiftPair(typeA.value(sect::Id), typeB.value(sect::Order), typeB.value(sect::Id),
                                         typeA.value(sect::Order))
               != 2) {
        desktop::MsgBox(QStringLiteral("Не могу изменить порядок следования документов в базе данных"),
                        desktop::vbCritical, QString());
        return;
    }
    TypesRead();
    {
        QScopedValueRollback busy(mbBusy, true);
        lstNaim->Selected(a, cb);
        lstNaim->Selected(b, ca);
        lstNaim->List(a, QStringLiteral(" ") + typeB.value(sect::Code) + QStringLiteral("\t") + typeB.value(sect::Name));
        lstNaim->List(b, QStringLiteral(" ") + typeA.value(sect::Code) + QStringLiteral("\t") + typeA.value(sect::Name));
        lstNaim->ListIndex(b);
    }
    QCoreApplication::processEvents();

    sect::Rows rows = sect::ToRows(arrDoku);
    int pa = 0, pb = 0; // a row at the first place does not count as found here
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].value(sect::Id) == typeA.value(sect::Id))
            pa = r;
        if (rows[r].value(sect::Id) == typeB.value(sect::Id))
            pb = r;
        if (pa > 0 && pb > 0)
            break;
    }
    const QString e = VarByVarNode();
    int interest = -1;
    QString keyVar;
    if (ca && cb) {
        if (pa < rows.size() && pb < rows.size())
            std::swap(rows[pa], rows[pb]);
        arrDoku = sect::FromRows(rows);
        Publish();
        FillingTreeViewVar(e);
        interest = pb;
        keyVar = e;
    } else if (ca) {
        arrDoku(sect::Order, pa) = typeB.value(sect::Order);
        interest = pa;
    } else if (cb) {
        arrDoku(sect::Order, pb) = typeA.value(sect::Order);
        interest = pb;
    }
    if (interest >= 0) {
        const sect::Rows now = sect::ToRows(arrDoku);
        if (interest < now.size())
            SelectVarNode(NodeKeyOf(now[interest], keyVar, false));
    }
}

void frmSect::cmdSequByESKD_Click()
{
    if (goQuorvanet) {
        goQuorvanet->DocTypeShift(QString(), QString(), msArrDocTypes);
        goQuorvanet->SortTDocByWeight(arrDoku, 0, arrDoku.UBound(2));
    }
    Publish();
    tvSect_NodeClick(tvSect->SelectedNode());
}

void frmSect::cmdClear_Click()
{
    if (Caption() != SectDoku)
        return;
    arrDoku = basic::StrArray2(sect::DocCells - 1, 0);
    tvSect_NodeClick(tvSect->NodeChildren(QString()).value(0));
    FillingTreeViewVar(QString());
    Publish();
}

void frmSect::chkOnlySel_Click()
{
    tvSect_NodeClick(tvSect->SelectedNode());
}
