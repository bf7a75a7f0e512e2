// The sections dialog's editing fields: format or unit, execution suffix,
// approval sheet, name and note of the chosen entry, the notes, and the
// name dictionary buttons.
#include "mavo/specification/dialogs/frmSect.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/ISpecForm.h"
#include "mavo/specification/dialogs/ISpecSheetLib.h"
#include "mavo/specification/dialogs/SectCaptions.h"
#include "mavo/specification/dialogs/frmSectTextBoxKeyUp.h"
#include "mavo/specification/engine/SpecArrayText.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QScopedValueRollback>

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr quint32 Red = 0x0000FFu;
constexpr quint32 GreyText = 0x80000011u;

QString Normalised(const QString& text)
{
    QString t = text;
    return LineBreaksTidy(SpacesNormalize(t), CrLf);
}

} // namespace

void frmSect::cboSU_Change()
{
    if (!mbBusy)
        cboSU_Click();
}

void frmSect::cboSU_Click()
{
    if (mbBusy)
        return;
    const int i = lstNaim->ListIndex();
    if (i < 0)
        return;
    const int d = lstNaim->ItemData(i);
    const bool checked = lstNaim->Selected(i);
    const QString F = cboSU->Text();
    const QString section = Caption();
    QVariant norwel, ship;
    bool gbNoWorkSheetChange = false;
    if (section == SectDoku) {
        const sect::Row t = TypeRow(d);
        if (!checked) {
            QScopedValueRollback busy(mbBusy, true);
            cboSU->Text(t.value(sect::Format));
            return;
        }
        for (int r = 0; r <= arrDoku.UBound(2); ++r) {
            if (arrDoku(sect::Name, r) == t.value(sect::Name)) {
                arrDoku(sect::Format, r) = F;
                break;
            }
        }
        if (gbFromSpecForm)
            Publish();
        else if (goSpisLib)
            goSpisLib->DocumentAdd(goWorksheet, norwel, ship, F, QVariant(), d, gbNoWorkSheetChange);
    } else if (section == SectDeta || section == SectMate) {
        if (!checked) {
            QScopedValueRollback busy(mbBusy, true);
            cboSU->Text(QString());
            return;
        }
        if (!goSpisLib)
            return;
        if (section == QStringLiteral("Детали"))
            goSpisLib->KomsSborDetaAdd(goWorksheet, norwel, ship, section, F,
                                       msArrObozNaim(1, d) + QStringLiteral(" ") + msArrObozNaim(3, d),
                                       gbNoWorkSheetChange);
        else
            goSpisLib->StanPrchMateAdd(goWorksheet, norwel, ship, section, msArrStanPrchMate(3, d), F,
                                       gbNoWorkSheetChange);
    }
}

void frmSect::cboIsp_KeyUp(int KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode != 13)
        return;
    if (cboIsp->Text().isEmpty())
        cboIsp->Text(QStringLiteral("00"));
    cboIsp_Click();
}

void frmSect::cboIsp_Click()
{
    const int i = lstNaim->ListIndex();
    if (mbBusy || i < 0 || Caption() != SectDoku || !lstNaim->Selected(i))
        return;
    const int d = lstNaim->ItemData(i);
    const sect::Row t = TypeRow(d);
    const QString S = cboIsp->Text();
    const QString F = cboSU->Text();
    const QString e = VarByVarNode();
    sect::Rows rows = sect::ToRows(arrDoku);
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].value(sect::Name) != t.value(sect::Name) || rows[r].value(sect::Var) != e)
            continue;
        const int lu = sect::ApprovalRowOf(rows, r);
        rows[r][sect::Suffix] = S;
        StatusText(sect::DocObozNaim(rows, r));
        if (lu >= 0)
            rows[lu][sect::Suffix] = S;
        break;
    }
    if (VarCount() > 1)
        sect::FindConstData(VarCount(), rows);
    arrDoku = sect::FromRows(rows);
    FillingTreeViewVar(e);
    SelectVarNode(VarRootKey(e));
    lstNaim_Click();
    if (gbFromSpecForm) {
        Publish();
    } else if (goSpisLib) {
        QVariant norwel, ship;
        bool gbNoWorkSheetChange = false;
        goSpisLib->DocumentAdd(goWorksheet, norwel, ship, F, QVariant(), d, gbNoWorkSheetChange);
    }
}

void frmSect::chkLU_Click()
{
    const bool on = chkLU->Value() == forms::vbChecked;
    QFont font = lblLU->font();
    font.setBold(on);
    lblLU->setFont(font);
    lblLU->ForeColor(on ? Red : GreyText);
    const int i = lstNaim->ListIndex();
    if (mbLUSetting || i < 0)
        return;
    desktop::Guarded(desktop::OnError(QStringLiteral("chkLU_Click"), desktop::vbOKOnly), [&] {
        const int d = lstNaim->ItemData(i);
        const sect::Row t = TypeRow(d);
        if (!lstNaim->Selected(i)) {
            // Checking the entry adds the document's row first. A box that
            // the user has just checked raises no second click: its
            // approval sheet is added here, else the box would claim one
            // that the list does not hold.
            lstNaim->Selected(i, true);
            if (chkLU->Value() != forms::vbChecked) {
                chkLU->Value(forms::vbChecked);
                return;
            }
        }
        const QString S = cboIsp->Text();
        const QString e = VarByVarNode();
        sect::Rows rows = sect::ToRows(arrDoku);
        QString docKey;
        for (int r = 0; r < rows.size(); ++r) {
            const sect::Row& row = rows[r];
            if (row.value(sect::Var) != e || row.value(sect::Suffix) != S)
                continue;
            if (on && row.value(sect::Code) == t.value(sect::Code)) {
                rows.insert(r + 1, sect::ApprovalRow(row, e, gsPageApprovalNote));
                break;
            }
            if (!on && row.value(sect::Code) == t.value(sect::Code) + sect::LuSuffix) {
                rows.removeAt(r);
                if (r > 0)
                    docKey = NodeKeyOf(rows[r - 1], e, false);
                break;
            }
        }
        arrDoku = sect::FromRows(rows);
        QVariant norwel, ship;
        bool gbNoWorkSheetChange = false;
        if (gbFromSpecForm) {
            Publish();
        } else if (goSpisLib) {
            if (on)
                goSpisLib->DocumentAdd(goWorksheet, norwel, ship, QStringLiteral("А4"), QVariant(), d,
                                       gbNoWorkSheetChange, sect::LuSuffix);
            else
                goSpisLib->DocumentDel(goWorksheet, norwel, ship, SectDoku,
                                       goSpisLib->ObozBySheetName(goWorksheet) + QStringLiteral(" ")
                                           + t.value(sect::Code) + sect::LuSuffix,
                                       gbNoWorkSheetChange);
        }
        // The tree shows the approval sheet after its document, or no more.
        FillingTreeViewVar(e);
        if (!docKey.isEmpty())
            SelectVarNode(docKey);
    });
}

void frmSect::txtNaim_KeyUp(int KeyCode, int Shift)
{
    const int d = ChosenType();
    if (d < 0)
        return;
    const QString section = Caption();
    if (section == SectDoku) {
        // The breaks just stored are the type's from now on, so that the
        // next key is measured against them and not the ones before.
        if (TextBoxKeyUp(*txtNaim, TypeRow(d).value(sect::NameBr), KeyCode, Shift, SpecForm) == NameKeyUp::Changed)
            msArrDocTypes(sect::NameBr, d) = txtNaim->Text();
    }
    else if (section == SectKomt)
        (void)TextBoxKeyUp(*txtNaim, arrKomt(5, d), KeyCode, Shift, SpecForm);
}

void frmSect::txtNaim_Change()
{
    if (mbBusy)
        return;
    const int d = ChosenType();
    if (d < 0)
        return;
    const QString section = Caption();
    QString text = Normalised(txtNaim->Text());
    if (section == SectDoku || section == SectKomt)
        return;
    QString stored;
    if (IsObozSection(section))
        stored = msArrObozNaim(3, d);
    else if (IsItemSection(section))
        stored = msArrStanPrchMate(3, d);
    if (text.isEmpty())
        text = stored;
    if (text != txtNaim->Text()) {
        QScopedValueRollback busy(mbBusy, true);
        const int caret = txtNaim->SelStart();
        txtNaim->Text(text);
        txtNaim->SelStart(qMin(caret, int(text.size())));
    }
    const bool changed = text != stored;
    cmdDB(0)->Enabled(changed);
    cmdDB(1)->Enabled(changed);
}

void frmSect::txtPrim_LostFocus()
{
    const int i = lstNaim->ListIndex();
    if (i < 0 || !lstNaim->Selected(i))
        return;
    const int d = lstNaim->ItemData(i);
    const QString section = Caption();
    QString note = txtPrim->Text();
    SpacesNormalize(note);
    QString prefix;
    if (section == SectDoku) {
        const sect::Row t = TypeRow(d);
        const QString e = VarByVarNode();
        for (int r = 0; r <= arrDoku.UBound(2); ++r) {
            if (arrDoku(sect::Weight, r) != t.value(sect::Weight) || arrDoku(sect::Var, r) != e)
                continue;
            arrDoku(sect::Note, r) = note;
            // A format of more than two characters ("А4, А3") is named
            // above the note in the printed note column.
            if (arrDoku(sect::Format, r).size() > 2)
                prefix = QStringLiteral("*) ") + arrDoku(sect::Format, r) + CrLf;
            break;
        }
    } else if (section == SectKomt) {
        arrKomt(7, d) = note;
    }
    if (!note.isEmpty()) {
        note = LineBreaksTidy(note, CrLf);
        if (goQuorvanet)
            goQuorvanet->MaskToDB(prefix + note,
                                  txtVarSp->Text() == QStringLiteral("А") ? QStringLiteral("SP_PRMA")
                                                                          : QStringLiteral("SP_PRMB"));
    }
    txtPrim->Text(note);
    if (gbInventorMode && SpecForm) {
        SpecForm->arrDoku(arrDoku);
        SpecForm->arrKomt(arrKomt);
        SpecForm->arrNote(arrNote);
        bool bSort = true;
        SpecForm->FillingSpecAndOccu(bSort, SpecForm->SelectedOccuName(), false, false, 0);
    }
}

void frmSect::txtNote_Change()
{
    const QString text = txtNote->Text();
    const bool has = !text.isEmpty();
    if (SpecForm)
        SpecForm->NotesPicture(has);
    if (tvSect->Exists(SectNote))
        tvSect->NodeImage(SectNote, has ? QStringLiteral("note") : QStringLiteral("nonote"));
    arrNote = has ? text.split(CrLf) : QStringList{QString()};
    lblNote->Caption(NoteCaption(arrNote));
}

void frmSect::cmdDB_Click(int Index)
{
    const int i = lstNaim->ListIndex();
    if (i < 0)
        return;
    const int d = lstNaim->ItemData(i);
    const bool checked = lstNaim->Selected(i);
    const QString section = Caption();
    const QString N = Normalised(txtNaim->Text());
    const QString single = TextToSingleLine(N);
    QVariant norwel, ship;
    bool gbNoWorkSheetChange = false;
    const auto store = [&](const char* tbl, const char* fld, qint32 rid) -> qint32 {
        return goQuorvanet ? goQuorvanet->RecordInToDB(QString::fromLatin1(tbl), QString::fromLatin1(fld),
                                                       QStringLiteral("SP"), N, rid)
                           : 0;
    };
    if (Index == 0) {
        qint32 r = 0;
        if (section == SectDoku)
            r = goQuorvanet ? goQuorvanet->MaskToDB(N, QStringLiteral("SP")) : 0;
        else if (IsObozSection(section))
            r = store("NAIMS", "NAIM", msArrObozNaim(0, d).toInt());
        else if (section == SectMate)
            r = store("MATES", "MATE", msArrStanPrchMate(0, d).toInt());
        else if (IsItemSection(section))
            r = store("PRCHS", "PRCH", msArrStanPrchMate(0, d).toInt());
        if (r != 1) {
            desktop::MsgBox(QStringLiteral("Запись не изменена"), desktop::vbExclamation);
            return;
        }
        if (section == SectDoku) {
            msArrDocTypes(sect::NameBr, d) = N;
            msArrDocTypes(sect::Name, d) = single;
            if (checked && gbFromSpecForm) {
                Rebuild();
            } else if (checked && goSpisLib) {
                const QString lu = chkLU->Value() == forms::vbChecked ? sect::LuSuffix : QString();
                goSpisLib->DocumentDel(goWorksheet, norwel, ship, SectDoku,
                                       goSpisLib->ObozBySheetName(goWorksheet) + QStringLiteral(" ")
                                           + msArrDocTypes(sect::Code, d),
                                       gbNoWorkSheetChange, lu);
                goSpisLib->DocumentAdd(goWorksheet, norwel, ship, cboSU->Text(), QVariant(), d, gbNoWorkSheetChange);
                if (!lu.isEmpty())
                    goSpisLib->DocumentAdd(goWorksheet, norwel, ship, QStringLiteral("А4"), QVariant(), d,
                                           gbNoWorkSheetChange, lu);
            }
        } else if (IsObozSection(section)) {
            msArrObozNaim(3, d) = N;
            msArrObozNaim(2, d) = single;
            QScopedValueRollback busy(mbBusy, true);
            lstNaim->List(i, msArrObozNaim(1, d) + QStringLiteral(" ") + single);
        } else if (IsItemSection(section)) {
            if (checked && goSpisLib) {
                goSpisLib->StanPrchMateDelete(goWorksheet, norwel, ship, msArrStanPrchMate(3, d), gbNoWorkSheetChange);
                goSpisLib->StanPrchMateAdd(goWorksheet, norwel, ship, section, N, QString(), gbNoWorkSheetChange);
            }
            msArrStanPrchMate(3, d) = N;
            msArrStanPrchMate(2, d) = single;
            QScopedValueRollback busy(mbBusy, true);
            lstNaim->List(i, single);
        }
    } else if (Index == 1) {
        qint32 r = 0;
        if (section == SectMate)
            r = store("MATES", "MATE", 0);
        else if (IsItemSection(section))
            r = store("PRCHS", "PRCH", 0);
        if (r != 1) {
            desktop::MsgBox(QStringLiteral("Запись не добавлена"), desktop::vbExclamation);
            return;
        }
        ReloadLists();
        for (int row = 0; !msArrStanPrchMate.IsEmpty() && row <= msArrStanPrchMate.UBound(2); ++row) {
            if (msArrStanPrchMate(3, row) == N || msArrStanPrchMate(2, row) == single) {
                if (row < lstNaim->ListCount())
                    lstNaim->ListIndex(row);
                break;
            }
        }
    }
    for (int b = 0; b < 3; ++b)
        cmdDB(b)->Enabled(false);
}

void frmSect::ReloadLists()
{
    Form_Load();
}
