// The record view of the specification window: a row of the component list
// clicked or chosen by the program shows its record everywhere (the editor's
// boxes, the grids' rows, the section buttons and menus, the name picker,
// the commands that apply to it), or in dictionary editing its entry.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/Required.h"
#include "mavo/specification/builder/GridNavigation.h"
#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Like.h"
#include "platform/desktop/Guarded.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/IclsQuorvanet.h"

namespace {

constexpr quint32 kBlue = 0xFF0000;

// The line breaks stored for a text in that column's width.
QString Breaks(const QString& text, const QString& fld)
{
    return Required(goQuorvanet).StringWithBreak2(text, fld);
}

void Bold(forms::ControlBase& control, bool bold)
{
    QFont font = control.Widget().font();
    font.setBold(bold);
    control.SetFont(font);
}

// The section buttons and their component-menu items, in the order of
// SectionButtons.
const char* const kSectionButtons[][2] = {
    {"optSbor", "mnuOccuSbor"}, {"optDeta", "mnuOccuDeta"}, {"optStan", "mnuOccuStan"},
    {"optPrch", "mnuOccuPrch"}, {"optMate", "mnuOccuMate"}, {"optOthe", "mnuOccuOthe"},
};

} // namespace

void frmSpec::lvOccu_ItemClick(int Item)
{
    st.bItemClick = true;
    bool locked = false;
    try {
        if (MenuItem(QStringLiteral("mnuViewEditData"))->Checked()) {
            ItemClickDictionary(Item);
        } else {
            ItemClickComponent(Item);
            locked = true;
        }
    } catch (...) {
        for (int i = 0; i < 2; ++i)
            Control<forms::CommandButton>("cmdMove", i)->Enabled(false);
        MenuItem(QStringLiteral("mnuOccuUp"))->Enabled(false);
        MenuItem(QStringLiteral("mnuOccuDown"))->Enabled(false);
        st.bItemClick = false;
        desktop::HandleFailure(desktop::OnError(QStringLiteral("lvOccu_ItemClick"), desktop::vbOKOnly));
        // The view locks the window part-way; an unlock is harmless before.
        LockWindowUpdate(false);
        return;
    }
    if (locked)
        LockWindowUpdate(false);
    st.bItemClick = false;
}

void frmSpec::ItemClickDictionary(int Item)
{
    const auto* lvOccu = Control<forms::ListView>("lvOccu");
    const QString document = lvOccu->SubItem(Item, 1);
    MenuItem(QStringLiteral("mnuDataChange"))->Enabled(!document.isEmpty());
    MenuItem(QStringLiteral("mnuDataAdd"))->Enabled(document.isEmpty());
    const QString header = lvOccu->ColumnHeaderText(0);
    if (header == QStringLiteral("Стандартные изделия") || header == QStringLiteral("Прочие изделия"))
        MenuItem(QStringLiteral("mnuDataDel"))->Caption(QStringLiteral("&Удалить запись изделия из БД"));
    else if (header == QStringLiteral("Материалы"))
        MenuItem(QStringLiteral("mnuDataDel"))->Caption(QStringLiteral("&Удалить запись материала из БД"));
    Control<forms::MultiLineTextBox>("txtNaim")->Text(
        Breaks((lvOccu->ItemText(Item) + u' ' + document).trimmed(), QStringLiteral("SP")));
}

void frmSpec::ItemClickComponent(int Item)
{
    // 1. The row and its record.
    const auto* lvOccu = Control<forms::ListView>("lvOccu");
    const QString sPozi = lvOccu->ItemTag(Item);
    const int i = lvOccu->ItemToolTipText(Item).toInt();
    const QString key = lvOccu->ItemSmallIcon(Item);
    const clsOccu& rec = *goArrOccu.at(size_t(i));
    const OccuKind kind = OccuKindOfKey(key);

    // 2. The name line split; assembly units and details carry their
    // designation in front of the name, other rows their brace part.
    QString sBrace, sNote, sZagot, sTail;
    QString sNaim = NaimFromNaimLine(rec.LineNew, sBrace, sNote, sZagot, sTail);
    QString sOboz;
    if (kind.sb || kind.de) {
        if (const qsizetype blank = sNaim.indexOf(u' '); blank >= 0) {
            sOboz = sNaim.left(blank);
            sNaim = sNaim.mid(blank + 1).trimmed();
        }
    } else {
        sOboz = sBrace;
    }

    // 3. The execution.
    const auto* tsVars = Control<forms::TabStrip>("tsVars");
    const int executions = gsArrVar.UBound(2) + 1;
    QString sVarOboz;
    QString sVarNumb = QStringLiteral("00");
    if (executions > 1) {
        const int k = tsVars->SelectedItem();
        sVarNumb = gsArrVar(6, k - 1);
        sVarOboz = gsArrVar(4, k - 1);
        if (!ArrVarIsBaseNumber(sVarNumb))
            sVarOboz += u'-' + sVarNumb;
    }

    // 4. The record's rows in both grids.
    auto* fgA = Control<forms::FlexGrid>("fgSpec", 0);
    auto* fgB = Control<forms::FlexGrid>("fgSpec", 1);
    if (!sPozi.isEmpty()) {
        if (!rec.LineNew.startsWith(QChar(0x2014)) && !st.bGridClick) {
            const struct {
                forms::FlexGrid* fg;
                const SpecArray& arr;
                int nColNote;
                QString sVarOboz;
            } grids[] = {{fgA, st.arrSpA, kNoteColumnFormA, sVarOboz}, {fgB, st.arrSpB, kNoteColumnFormB, QString()}};
            for (int g = 0; g < 2; ++g) {
                const int row = FindFlexGridRow(grids[g].arr, sPozi, sOboz, sNaim, sNote, grids[g].nColNote,
                                                grids[g].sVarOboz);
                if (grids[g].fg->Row() == row)
                    fgSpec_Click(GridWindow(), g);
                else
                    grids[g].fg->Row(row);
                grids[g].fg->ShowCell(row, 2);
            }
        }
    } else {
        for (int h = 0; h < 2; ++h) {
            auto* txtHead = Control<forms::MultiLineTextBox>("txtHead", h);
            txtHead->Text(QString());
            txtHead->Visible(false);
        }
        Control<forms::CheckBox>("chkHead")->Visible(false);
        Control<forms::MultiLineTextBox>("txtNaim")->Visible(true);
        fgA->Row(0);
        fgB->Row(0);
    }

    // 5. From here the window does not redraw.
    LockWindowUpdate(true);

    // 6. The apply buttons.
    int total = 0;
    CountInToSpec(i, sVarNumb, SpecName(rec), &total);
    Control<forms::CommandButton>("cmdApply", 0)->Enabled(!(total > 1 && rec.ThisFinished));
    Control<forms::CommandButton>("cmdApply", 1)->Enabled(total > 1 && !rec.ThisVirtComp);
    Control<forms::CommandButton>("cmdApply", 2)->Enabled(executions > 1 && !rec.ThisVirtComp);

    // 7-12. The picker emptied, the editor's boxes.
    Control<forms::ImageCombo>("imcNaim")->Clear();
    Control<forms::TextBox>("txtPartNumber")->Text(rec.ObozNew);
    QString naimText;
    if (kind.sb || kind.de) {
        if (!sOboz.isEmpty())
            naimText = sOboz + QStringLiteral("\r\n");
        naimText += Breaks(sNaim, QStringLiteral("SP"));
    } else {
        naimText = Breaks(sNaim, QStringLiteral("SP"));
        if (!sBrace.isEmpty())
            naimText += QStringLiteral("\r\n") + sBrace;
    }
    Control<forms::MultiLineTextBox>("txtNaim")->Text(naimText);
    auto* txtPrim = Control<forms::MultiLineTextBox>("txtPrim");
    if (sNote.isEmpty())
        txtPrim->Text(QString());
    else if (fgA->Visible())
        txtPrim->Text(Breaks(sNote, QStringLiteral("SP_PRMA")));
    else if (fgB->Visible())
        txtPrim->Text(Breaks(sNote, QStringLiteral("SP_PRMB")));
    auto* txtFileName = Control<forms::MultiLineTextBox>("txtFileName");
    txtFileName->Text(rec.FileName);
    txtFileName->ToolTipText(rec.FileName);
    if (gbInventorMode)
        ForeColorPartNumberAndFileName();
    Control<forms::TextBox>("txtStockNumber")->Text(rec.SnumNew);
    Control<forms::TextBox>("txtDescription")->Text(rec.DescNew);

    // 13-14. The file in the status bar, material and mass of a model.
    sbOccu->Panels(QStringLiteral("state"))
        ->Text(rec.FullFileName.isEmpty() ? rec.FileName : QStringLiteral("Файл: ") + rec.FullFileName);
    const bool model = rec.FullFileName.contains(QLatin1String(".iam"), Qt::CaseInsensitive)
        || rec.FullFileName.contains(QLatin1String(".ipt"), Qt::CaseInsensitive);
    // The Pro/ENGINEER adapter, which would judge its own solids, is not
    // part of this edition: there, as in every other mode, both stay empty.
    Control<forms::Label>("lblOccuMate")->Caption(model ? rec.Material : QString());
    Control<forms::Label>("lblOccuMass")->Caption(model ? rec.Mass : QString());

    // 15-16. The section buttons and menu items.
    const bool S = Required(goFunc).StandardProduct(sNaim, gsArrStd);
    const auto buttons = SectionButtons(kind, S, gbObozRecognition, rec.ThisZagot, rec.ThisSubstitute,
                                        basic::Like(sNaim, QStringLiteral("*=*")));
    for (size_t b = 0; b < buttons.size(); ++b) {
        auto* button = Control<forms::OptionButton>(QLatin1String(kSectionButtons[b][0]));
        button->Value(buttons[b].value);
        button->Enabled(buttons[b].enabled);
        forms::Menu* item = MenuItem(QLatin1String(kSectionButtons[b][1]));
        item->Enabled(buttons[b].enabled);
        item->Caption(SectionCaption(item->Caption(), buttons[b].value));
    }

    // 17. The model's thumbnail.
    ViewThumbnail(rec.FullFileName, *Control<forms::PictureBox>("picOccu"));

    // 18-20. Item number as the previous one, substitutes, the picker.
    forms::Menu* mnuPoziAsPrev = MenuItem(QStringLiteral("mnuPoziAsPrev"));
    const bool numbered = std::any_of(sPozi.begin(), sPozi.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    mnuPoziAsPrev->Enabled(executions > 1 && numbered && !rec.ConstData);
    mnuPoziAsPrev->Checked(mnuPoziAsPrev->Enabled() && rec.PoziAsPrev == QLatin1String("1"));
    for (const char* name : {"mnuSubstituteAdd", "mnuSubstituteDel", "mnuSubstitute", "mnuOccuAdaptedAsse",
                             "mnuOccuZagotDlya"})
        MenuItem(QLatin1String(name))->Enabled(false);
    MenuItem(QStringLiteral("mnuOccuZagotDlya"))->Visible(false);
    ItemClickPicker(kind, rec, sNaim);

    // 21-22. Moves, and the editor's colours for the section.
    for (int m = 0; m < 2; ++m)
        Control<forms::CommandButton>("cmdMove", m)->Enabled(!gbAutosorting);
    MenuItem(QStringLiteral("mnuOccuUp"))->Enabled(!gbAutosorting);
    MenuItem(QStringLiteral("mnuOccuDown"))->Enabled(!gbAutosorting);
    Work->Run(QStringLiteral("ControlsColor(%1)").arg(key));
}

void frmSpec::ItemClickPicker(const OccuKind& kind, const clsOccu& rec, const QString& sNaim)
{
    auto* imcNaim = Control<forms::ImageCombo>("imcNaim");
    const auto substitutes = [&] {
        const bool substitute = rec.ThisSubstitute || rec.ThisDetachable;
        MenuItem(QStringLiteral("mnuSubstitute"))->Enabled(true);
        MenuItem(QStringLiteral("mnuSubstituteAdd"))->Enabled(!substitute);
        MenuItem(QStringLiteral("mnuSubstituteDel"))->Enabled(substitute);
    };
    // Designation and name, pictured by the section the designation gives.
    const auto documents = [&](const basic::StrArray2& arr, const char* image, const char* sect) {
        for (int row = 0; row <= arr.UBound(2); ++row) {
            const QString text = arr(1, row) + u' ' + arr(2, row);
            if (!text.trimmed().isEmpty())
                imcNaim->AddItem(text, SectByOboz(arr(1, row)) == QLatin1String(sect) ? QLatin1String(image)
                                                                                      : QStringLiteral("othe"));
        }
        substitutes();
    };
    const auto names = [&](const basic::StrArray2& arr, const char* image) {
        for (int row = 0; row <= arr.UBound(2); ++row)
            if (!arr(2, row).isEmpty())
                imcNaim->AddItem(arr(2, row), QLatin1String(image));
    };
    if (kind.sb) {
        documents(st.arrSbor, "sbor", "2");
    } else if (kind.de) {
        documents(st.arrDeta, "deta", "3");
    } else if (kind.st) {
        QString name = sNaim;
        name.replace(QLatin1String("GOST"), QStringLiteral("ГОСТ"));
        QString sStanWithNumb;
        Required(goFunc).StanForSort(name, gsArrStd, &sStanWithNumb);
        const QString sThread = ThreadSizeOfFileName(rec.FileName, Required(goFunc));
        for (const QString& entry : StanPickerEntries(st.arrStan, sStanWithNumb, sThread))
            imcNaim->AddItem(entry, QStringLiteral("stan"));
    } else if (kind.pr) {
        names(st.arrPrch, "prch");
        forms::Menu* adapted = MenuItem(QStringLiteral("mnuOccuAdaptedAsse"));
        adapted->Enabled(!kind.lock && (kind.vc || rec.FullFileName.endsWith(QLatin1String(".iam"), Qt::CaseInsensitive)));
        adapted->Checked(rec.ThisAdaptedAsse == 1);
        if (kind.vc) {
            forms::Menu* zagot = MenuItem(QStringLiteral("mnuOccuZagotDlya"));
            zagot->Enabled(true);
            zagot->Visible(true);
            zagot->Checked(rec.ThisZagot);
        }
    } else if (kind.ma) {
        names(st.arrMate, "mate");
    } else if (kind.ot) {
        for (int m = 0; m < 2; ++m)
            Control<forms::PictureBox>("picLimit", m)->BackColor(quint32(st.nColorOthe));
        substitutes();
    }
}

void frmSpec::ForeColorPartNumberAndFileName()
{
    const QString reference = TextToSingleLine(Control<forms::MultiLineTextBox>("txtNaim")->Text());
    auto* txtPartNumber = Control<forms::TextBox>("txtPartNumber");
    const bool partNumberSame = txtPartNumber->Text() == reference;
    txtPartNumber->ForeColor(partNumberSame ? ButtonText : kBlue);
    Bold(*txtPartNumber, !partNumberSame);

    auto* txtFileName = Control<forms::MultiLineTextBox>("txtFileName");
    QString fileName = txtFileName->Text();
    if (const qsizetype dot = fileName.lastIndexOf(u'.'); dot >= 0)
        fileName.truncate(dot);
    if (!fileName.isEmpty()) {
        if (const qsizetype bracket = fileName.lastIndexOf(u'['); bracket >= 0)
            fileName.truncate(bracket);
        fileName = fileName.trimmed();
    }
    QuotesNormalize(fileName);
    const bool fileNameSame = fileName.compare(reference, Qt::CaseInsensitive) == 0;
    txtFileName->ForeColor(fileName.isEmpty() || fileNameSame ? ButtonText : kBlue);
    Bold(*txtFileName, !fileNameSame);
}
