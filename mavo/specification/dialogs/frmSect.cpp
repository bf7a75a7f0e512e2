// The sections dialog: its window and controls, the mode it works in, its
// loading and closing, the executions tree, and the column markers and the
// tree splitter with their settings.
#include "mavo/specification/dialogs/frmSect.h"

#include "mavo/common/FixedDialog.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/specification/ISpecForm.h"
#include "mavo/specification/dialogs/ButtonPictures.h"
#include "mavo/specification/dialogs/ISpecSheetLib.h"
#include "mavo/specification/dialogs/SectCaptions.h"
#include "mavo/specification/dialogs/SectIcons.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "mavo/specification/engine/SpecMarkers.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsAttDoc.h"


namespace {

constexpr quint32 Grey = 0x808080u;
constexpr quint32 DarkGrey = 0x404040u;
constexpr quint32 ButtonFace = 0x8000000Fu;
constexpr double DialogWidth = 7845;
constexpr double DialogHeight = 9195;
constexpr double StatusHeight = 315;
const QString CrLf = QStringLiteral("\r\n");
const QString ConstKey = QStringLiteral("const");
const QString PereKey = QStringLiteral("pere_");
const QString CommonText = QStringLiteral("Постоянные данные");

using enum forms::ControlKind;
constexpr forms::FontSpec Iso{"ISOCPEUR", 9.75, false, false};
constexpr forms::FontSpec Bold{nullptr, 0, true, false};

constexpr forms::ControlSpec Table[] = {
    {CheckBox, "chkOnlySel", -1, "", 120, 60, 1335, 330, "&Отмеченные", "", "Показывать только отмеченные", {}, 0},
    {CommandButton, "cmdArrow", 0, "", 1860, 60, 315, 315, "", "", "Вниз", {}, 0},
    {CommandButton, "cmdArrow", 1, "", 2160, 60, 315, 315, "", "", "Вверх", {}, 0},
    {CommandButton, "cmdSequByESKD", -1, "", 2460, 60, 675, 315, "&ЕСКД", "",
     "Поряддок следования документов — по ЕСКД", {}, 0},
    {CommandButton, "cmdClear", -1, "", 3300, 60, 915, 315, "О&чистить", "", "", {}, 0},
    {CheckListBox, "lstNaim", -1, "", 60, 420, 4215, 5910, "", "", "", {}, 0},
    {Label, "lblVar", -1, "", 4320, 60, 3375, 315, "Постоянные данные", "", "", Bold,
     forms::Bordered | forms::AlignCenter | forms::NoWrap},
    {TreeView, "tvVar", -1, "", 4320, 420, 3375, 3375, "", "", "", {}, 0},
    {PictureBox, "picLimitVar", -1, "", 4320, 3660, 3135, 75, "", "", "", {}, forms::Borderless},
    {TreeView, "tvSect", -1, "", 4320, 3840, 3375, 2475, "", "", "", {}, 0},

    {Frame, "fraSect", 0, "", 120, 6360, 4095, 795, "", "", "", {}, forms::Borderless},
    {Label, "lblSU", -1, "fraSect(0)", 0, 60, 1500, 240, "&Формат", "", "", {}, 0},
    {ComboBox, "cboSU", -1, "fraSect(0)", 0, 300, 1500, 315, "", "", "", {}, 0},
    {TextBox, "txtBase", -1, "fraSect(0)", 1560, 300, 1260, 315, "", "", "", {}, forms::Disabled},
    {Label, "lblIsp", -1, "fraSect(0)", 2880, 60, 600, 240, "И&сп.", "", "", {}, 0},
    {ComboBox, "cboIsp", -1, "fraSect(0)", 2880, 300, 660, 315, "", "", "Номер исполнения", {}, 0},
    {Label, "lblLU", -1, "fraSect(0)", 3600, 60, 400, 240, "ЛУ", "", "", {}, 0},
    {CheckBox, "chkLU", -1, "fraSect(0)", 3630, 330, 255, 255, "", "", "Лист утверждения", {}, 0},

    {PictureBox, "picNaim", -1, "", 60, 7080, 5175, 1455, "", "", "", {}, forms::Borderless},
    {Label, "lblNaim", 1, "picNaim", 60, 0, 2400, 240, "&Наименование :", "", "", {}, 0},
    {MultiLineTextBox, "txtNaim", -1, "picNaim", 60, 240, 2760, 1200, "", "", "", Iso, 0},
    {Label, "lblPrim", 0, "picNaim", 2880, 0, 1800, 240, "&Примечание :", "", "", {}, 0},
    {MultiLineTextBox, "txtPrim", -1, "picNaim", 2880, 240, 1800, 1200, "", "", "", Iso, 0},
    {CommandButton, "cmdDB", 0, "picNaim", 4740, 240, 375, 375, "", "", "Изменить", {}, forms::Disabled},
    {CommandButton, "cmdDB", 1, "picNaim", 4740, 645, 375, 375, "", "", "Добавить", {}, forms::Disabled},
    {CommandButton, "cmdDB", 2, "picNaim", 4740, 1050, 375, 375, "", "", "Удалить", {}, forms::Disabled},
    {CheckBox, "chkHead", -1, "picNaim", 2880, 0, 1800, 240, "Под заголовком", "", "", {}, forms::Hidden},
    {PictureBox, "picLimit", 0, "picNaim", 1440, 240, 30, 1200, "", "", "Примерная правая граница записи", {},
     forms::Borderless},
    {PictureBox, "picLimit", 1, "picNaim", 3780, 240, 30, 1200, "", "", "Примерная правая граница записи", {},
     forms::Borderless},
    {PictureBox, "picVarSp", -1, "picNaim", 3660, 1170, 270, 240, "", "", "", {}, forms::Borderless},
    {TextBox, "txtVarSp", -1, "picVarSp", 0, 0, 270, 240, "А", "", "", Bold,
     forms::Borderless | forms::AlignCenter | forms::Locked},

    {PictureBox, "picNote", -1, "", 60, 7080, 5175, 1455, "", "", "", {}, forms::Borderless | forms::Hidden},
    {Label, "lblNote", -1, "picNote", 60, 0, 4000, 240, "&Прим&ечание —", "", "", {}, 0},
    {MultiLineTextBox, "txtNote", -1, "picNote", 60, 240, 5055, 1200, "", "", "", Iso, 0},
    {PictureBox, "picLimit", 2, "picNote", 2580, 240, 30, 1200, "", "", "Примерная правая граница записи", {},
     forms::Borderless},

    {CommandButton, "cmdClose", -1, "", 6420, 7980, 1095, 375, "&Закрыть", "", "", {}, forms::CancelButton},
};

} // namespace

// The markers and their boxes as the marker helpers see them.
struct frmSect::Markers {
    explicit Markers(frmSect& f)
        : marker{WidgetMarkerControl(*f.picLimit(0)), WidgetMarkerControl(*f.picLimit(1)),
                 WidgetMarkerControl(*f.picLimit(2))},
          box{WidgetMarkerControl(*f.txtNaim), WidgetMarkerControl(*f.txtPrim), WidgetMarkerControl(*f.txtNote)},
          sign(*f.picVarSp), letter(*f.txtVarSp)
    {
    }
    WidgetMarkerControl marker[3];
    WidgetMarkerControl box[3];
    WidgetMarkerControl sign, letter;
};

std::span<const forms::ControlSpec> frmSect::Controls()
{
    return Table;
}

frmSect::frmSect() : forms::Form(QStringLiteral("frmSect"))
{
    FixedDialog(*this);
    Move(Left(), Top(), DialogWidth, DialogHeight);

    const forms::BuiltControls built = forms::BuildControls(*this, Controls());
    chkOnlySel = built.Get<forms::CheckBox>("chkOnlySel");
    chkLU = built.Get<forms::CheckBox>("chkLU");
    chkHead = built.Get<forms::CheckBox>("chkHead");
    cmdArrow = built.Array<forms::CommandButton>("cmdArrow");
    cmdDB = built.Array<forms::CommandButton>("cmdDB");
    cmdSequByESKD = built.Get<forms::CommandButton>("cmdSequByESKD");
    cmdClear = built.Get<forms::CommandButton>("cmdClear");
    cmdClose = built.Get<forms::CommandButton>("cmdClose");
    lstNaim = built.Get<forms::ListBox>("lstNaim");
    lblVar = built.Get<forms::Label>("lblVar");
    lblSU = built.Get<forms::Label>("lblSU");
    lblIsp = built.Get<forms::Label>("lblIsp");
    lblLU = built.Get<forms::Label>("lblLU");
    lblNote = built.Get<forms::Label>("lblNote");
    lblNaim = built.Array<forms::Label>("lblNaim");
    lblPrim = built.Array<forms::Label>("lblPrim");
    tvVar = built.Get<forms::TreeView>("tvVar");
    tvSect = built.Get<forms::TreeView>("tvSect");
    picLimitVar = built.Get<forms::PictureBox>("picLimitVar");
    picNaim = built.Get<forms::PictureBox>("picNaim");
    picNote = built.Get<forms::PictureBox>("picNote");
    picVarSp = built.Get<forms::PictureBox>("picVarSp");
    picLimit = built.Array<forms::PictureBox>("picLimit");
    fraSect = built.Array<forms::Frame>("fraSect");
    cboSU = built.Get<forms::ComboBox>("cboSU");
    cboIsp = built.Get<forms::ComboBox>("cboIsp");
    txtBase = built.Get<forms::TextBox>("txtBase");
    txtVarSp = built.Get<forms::TextBox>("txtVarSp");
    txtNaim = built.Get<forms::MultiLineTextBox>("txtNaim");
    txtPrim = built.Get<forms::MultiLineTextBox>("txtPrim");
    txtNote = built.Get<forms::MultiLineTextBox>("txtNote");

    sbSect = new forms::StatusBar(this, QStringLiteral("sbSect"));
    sbSect->AddPanel(QStringLiteral("doc"));
    sbSect->Move(0, ScaleHeight() - StatusHeight, ScaleWidth(), StatusHeight);

    ilSect = new forms::ImageList(this, QStringLiteral("ilSect"));
    SectImagesFill(*ilSect);
    for (int i = 0; i < 2; ++i)
        cmdArrow(i)->setIcon(ArrowPicture(i == 1));
    for (int i = 0; i < 3; ++i)
        cmdDB(i)->setIcon(DatabasePicture(i));
    for (int i = 0; i < 3; ++i) {
        picLimit(i)->BackColor(Grey);
        picLimit(i)->MousePointer(forms::vbSizeWE);
    }
    picLimitVar->MousePointer(forms::vbSizeNS);
    picLimitVar->BackColor(ButtonFace);
    txtVarSp->ForeColor(Grey);
    m_markers = std::make_unique<Markers>(*this);

    const auto guarded = [](const char* handler, auto body) {
        return [handler, body] { desktop::Guarded(desktop::OnError(QString::fromLatin1(handler)), body); };
    };
    chkOnlySel->Click = guarded("chkOnlySel_Click", [this] { chkOnlySel_Click(); });
    cmdArrow.On(&forms::CommandButton::Click, [this](int Index) {
        desktop::Guarded(desktop::OnError(QStringLiteral("cmdArrow_Click")), [&] { cmdArrow_Click(Index); });
    });
    cmdDB.On(&forms::CommandButton::Click, [this](int Index) {
        desktop::Guarded(desktop::OnError(QStringLiteral("cmdDB_Click")), [&] { cmdDB_Click(Index); });
    });
    cmdSequByESKD->Click = guarded("cmdSequByESKD_Click", [this] { cmdSequByESKD_Click(); });
    cmdClear->Click = guarded("cmdClear_Click", [this] { cmdClear_Click(); });
    cmdClose->Click = guarded("cmdClose_Click", [this] { cmdClose_Click(); });
    lstNaim->Click = guarded("lstNaim_Click", [this] { lstNaim_Click(); });
    lstNaim->ItemCheck = [this](int Item) {
        desktop::Guarded(desktop::OnError(QStringLiteral("lstNaim_ItemCheck")), [&] { lstNaim_ItemCheck(Item); });
    };
    tvVar->NodeClick = [this](const QString& key) {
        desktop::Guarded(desktop::OnError(QStringLiteral("tvVar_NodeClick")), [&] { tvVar_NodeClick(key); });
    };
    tvSect->NodeClick = [this](const QString& key) {
        desktop::Guarded(desktop::OnError(QStringLiteral("tvSect_NodeClick")), [&] { tvSect_NodeClick(key); });
    };
    cboSU->Change = guarded("cboSU_Change", [this] { cboSU_Change(); });
    cboSU->Click = guarded("cboSU_Click", [this] { cboSU_Click(); });
    cboIsp->Click = guarded("cboIsp_Click", [this] { cboIsp_Click(); });
    cboIsp->KeyUp = [this](int& KeyCode, int Shift) {
        desktop::Guarded(desktop::OnError(QStringLiteral("cboIsp_KeyUp")), [&] { cboIsp_KeyUp(KeyCode, Shift); });
    };
    chkLU->Click = [this] { chkLU_Click(); };
    txtNaim->KeyUp = [this](int& KeyCode, int Shift) {
        desktop::Guarded(desktop::OnError(QStringLiteral("txtNaim_KeyUp")), [&] { txtNaim_KeyUp(KeyCode, Shift); });
    };
    txtNaim->Change = guarded("txtNaim_Change", [this] { txtNaim_Change(); });
    txtPrim->LostFocus = guarded("txtPrim_LostFocus", [this] { txtPrim_LostFocus(); });
    txtNote->Change = guarded("txtNote_Change", [this] { txtNote_Change(); });
    for (int i = 0; i < 3; ++i) {
        picLimit(i)->MouseDown = [this, i](int button, int, double, double) { picLimit_MouseDown(i, button); };
        picLimit(i)->MouseMove = [this, i](int, int, double x, double) { picLimit_MouseMove(i, x); };
        picLimit(i)->MouseUp = [this, i](int button, int, double, double) {
            desktop::Guarded(desktop::OnError(QStringLiteral("picLimit_MouseUp")), [&] { picLimit_MouseUp(i, button); });
        };
    }
    picLimitVar->MouseDown = [this](int button, int, double, double) { picLimitVar_MouseDown(button); };
    picLimitVar->MouseMove = [this](int, int, double, double y) { picLimitVar_MouseMove(y); };
    picLimitVar->MouseUp = [this](int button, int, double, double) {
        desktop::Guarded(desktop::OnError(QStringLiteral("picLimitVar_MouseUp")), [&] { picLimitVar_MouseUp(button); });
    };
}

frmSect::~frmSect() = default;

// --- Openers ---------------------------------------------------------------

frmSect& frmSect::ShowFromSpecForm(ISpecForm& specForm, const QString& sSectName)
{
    frmSect& f = Default();
    if (!f.IsLoaded()) {
        gsSectName = sSectName;
        f.SpecForm = &specForm;
    }
    f.Show(forms::vbModeless);
    return f;
}

frmSect& frmSect::ShowForWorksheet(const QString& sSectName)
{
    frmSect& f = Default();
    if (!f.IsLoaded()) {
        gsSectName = sSectName;
        f.SpecForm = nullptr;
    }
    f.Show(forms::vbModeless);
    return f;
}

// --- Loading and closing ---------------------------------------------------

void frmSect::Form_Load()
{
    Move(Left(), Top(), DialogWidth, DialogHeight);
    mbBusy = true;
    // The mode follows the opener: the specification window hands itself
    // over, the worksheet opener does not.
    gbFromSpecForm = SpecForm != nullptr;
    if (gbFromSpecForm) {
        arrDoku = SpecForm->arrDoku();
        arrKomt = SpecForm->arrKomt();
        arrNote = SpecForm->arrNote();
        SpecForm->FormSectShow(true);
    } else {
        arrDoku = basic::StrArray2(sect::DocCells - 1, 0);
        gsArrVar = basic::StrArray2(arrvar::LastCell, 0);
        if (goAttDoc) {
            QString sBase, sIsp, sCode;
            ObozSplit(goAttDoc->aOboz(), sBase, sIsp, sCode);
            gsArrVar(arrvar::Base, 0) = sBase;
            gsArrVar(arrvar::Proj, 0) = goAttDoc->aProj();
            gsArrVar(arrvar::Code, 0) = goAttDoc->aProj();
        }
        arrKomt = basic::StrArray2(8, 0);
        arrNote = QStringList{QString()};
    }
    if (arrDoku.IsEmpty())
        arrDoku = basic::StrArray2(sect::DocCells - 1, 0);
    if (arrKomt.IsEmpty())
        arrKomt = basic::StrArray2(8, 0);
    if (arrNote.isEmpty())
        arrNote = QStringList{QString()};

    msArrFormats = QStringLiteral("А4/А3/А2/А1/А0/А4, А3/БЧ").split(QLatin1Char('/'));
    msArrUnits = QStringLiteral("см/м/км/г/кг/т/см2/дм2/м2/см3/дм3/м3").split(QLatin1Char('/'));
    tvVar->ImageList(ilSect);
    tvSect->ImageList(ilSect);

    cboIsp->Clear();
    for (int i = 0; i <= 7; ++i)
        cboIsp->AddItem(QStringLiteral("0%1").arg(i));

    SectionTreeBuild();

    picNote->Move(picNaim->Left(), picNaim->Top(), picNaim->Width(), picNaim->Height());
    const bool hasNotes = !(arrNote.size() == 1 && arrNote.at(0).isEmpty());
    txtNote->Text(hasNotes ? arrNote.join(CrLf) : QString());

    FillingTreeViewVar(QString());
    if (tvVar->Count() > 0) {
        const QString first = tvVar->topLevelItemCount() > 0 ? tvVar->NodeChildren(QString()).value(0) : QString();
        if (!first.isEmpty()) {
            tvVar->SelectedNode(first);
            lblVar->Caption(tvVar->NodeText(first));
        }
    }

    if (tvSect->Exists(gsSectName)) {
        tvSect->Expanded(gsSectName, true);
        tvSect_NodeClick(gsSectName);
    }

    MarkersPlace();

    const QString stored = registry::GetSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("LimiterVar"),
                                                QString::number(Height() / 2));
    bool ok = false;
    const double top = stored.toDouble(&ok);
    picLimitVar->Top(ok ? top : Height() / 2);
    mbDrag = false;
    picLimitVar_MouseUp(forms::vbLeftButton);

    mbBusy = false;
    FormTopmostSet(*this, true);
}

void frmSect::Form_Unload(int& Cancel)
{
    (void)Cancel;
    QString sUser;
    const QString sCmpu = ComputerAndUserName(sUser);
    FormTopmostSet(*this, false);
    Hide();
    if (gbFromSpecForm && SpecForm) {
        SpecForm->FillingDocsForWiring();
        SpecForm->arrNote(arrNote);
        SpecForm->FormSectShow(false);
        Rebuild();
    } else if (!gbFromSpecForm && goSpisLib) {
        QVariant norwel, quorvanet;
        goSpisLib->DocsToDB(goWorksheet, norwel, quorvanet, sCmpu, sUser);
        // The title block editor would stand beside the host application,
        // which this edition never has.
    }
}

void frmSect::cmdClose_Click()
{
    Unload();
}

void frmSect::Rebuild()
{
    if (!SpecForm)
        return;
    bool bSort = true;
    SpecForm->FillingSpecAndOccu(bSort, QString(), false, false, 0);
}

void frmSect::Publish()
{
    if (!gbFromSpecForm || !SpecForm)
        return;
    SpecForm->arrDoku(arrDoku);
    Rebuild();
}

int frmSect::VarCount() const
{
    return gsArrVar.IsEmpty() ? 1 : gsArrVar.UBound(2) + 1;
}

void frmSect::StatusText(const QString& text)
{
    sbSect->Panels(1)->Text(text);
}

// --- Executions tree -------------------------------------------------------

QString frmSect::IconByDocGroup(const QString& sGroup, const QString& sCode)
{
    if (sCode.contains(sect::LuSuffix))
        return QStringLiteral("lu");
    static const QStringList byGroup = {QStringLiteral("dokudwg"), QStringLiteral("dokusch"),
                                        QStringLiteral("dokuman"), QStringLiteral("dokuexp"),
                                        QStringLiteral("dokurep")};
    for (int g = 1; g <= 5; ++g) {
        if (sGroup == QString::number(g))
            return byGroup.at(g - 1);
    }
    return QStringLiteral("dokudwg");
}

QString frmSect::VarRootKey(const QString& e) const
{
    return e.isEmpty() ? ConstKey : PereKey + e;
}

QString frmSect::NodeKeyOf(const sect::Row& row, const QString& e, bool lu) const
{
    QString text = sect::RowDesignation(row) + QStringLiteral(" ") + row.value(sect::Code);
    if (lu)
        text += sect::LuSuffix;
    return text + QStringLiteral("_") + e;
}

void frmSect::FillingTreeViewVar(const QString& sCurVar)
{
    const bool locked = desktop::LockWindowUpdate(tvVar->hWnd());
    int step = 0;
    // A failing step is shown and the next one runs, as each step stands alone.
    const auto stepRun = [&](auto body) {
        ++step;
        desktop::Guarded(desktop::OnError(QStringLiteral("FillingTreeViewVar"), desktop::vbOKOnly), body);
    };
    stepRun([&] { tvVar->Clear(); });
    const int count = VarCount();
    stepRun([&] {
        if (count > 1) {
            tvVar->Add(QString(), ConstKey, CommonText, QStringLiteral("const"));
            for (int v = 0; v < count; ++v) {
                const QString numb = gsArrVar(arrvar::Var, v);
                const QString key = PereKey + numb;
                tvVar->Add(QString(), key, gsArrVar(arrvar::Code, v) + QStringLiteral("   исп. ") + numb,
                           QStringLiteral("pere"));
                tvVar->NodeTag(key, numb);
                tvVar->NodeBold(key, true);
                tvVar->Expanded(key, true);
            }
        } else {
            for (int r = 0; r <= arrDoku.UBound(2); ++r)
                arrDoku(sect::Var, r).clear();
            const QString text = gsArrVar.IsEmpty() ? QString() : gsArrVar(arrvar::Code, 0);
            tvVar->Add(QString(), ConstKey, text.isEmpty() ? CommonText : text, QStringLiteral("doku"));
        }
    });
    stepRun([&] { tvVar->NodeBold(ConstKey, true); });
    stepRun([&] {
        const auto parentOf = [&](const QString& var) { return var.isEmpty() ? ConstKey : PereKey + var; };
        if (gsSectName == SectDoku && sect::HasDocuments(sect::ToRows(arrDoku))) {
            for (int r = 0; r <= arrDoku.UBound(2); ++r) {
                const QString var = arrDoku(sect::Var, r);
                const QString base = arrDoku(sect::Base, r);
                const QString text = PrefixWithDash(base, arrDoku(sect::Suffix, r)) + QStringLiteral(" ")
                    + arrDoku(sect::Code, r);
                const QString key = text + QStringLiteral("_") + var;
                tvVar->Add(parentOf(var), key, text, IconByDocGroup(arrDoku(sect::Group, r), arrDoku(sect::Code, r)));
                tvVar->NodeTag(key, var);
            }
            tvVar->Expanded(VarRootKey(sCurVar), true);
        } else if (gsSectName == SectKomt && !arrKomt(5, 0).isEmpty()) {
            for (int r = 0; r <= arrKomt.UBound(2); ++r) {
                const QString var = arrKomt(1, r);
                const QString text = (arrKomt(4, r) + QStringLiteral(" ") + arrKomt(5, r)).trimmed();
                const QString key = text + QStringLiteral("_") + var;
                tvVar->Add(parentOf(var), key, text, QStringLiteral("komt"));
                tvVar->NodeTag(key, var);
            }
            tvVar->Expanded(VarRootKey(sCurVar), true);
        }
    });
    tvVar->SelectedNode(QString());
    if (locked)
        desktop::LockWindowUpdate(0);
}

QString frmSect::VarByVarNode()
{
    if (tvVar->Count() == 0)
        return QString();
    const QString selected = tvVar->SelectedNode();
    if (selected.isEmpty()) {
        tvVar->SelectedNode(tvVar->NodeChildren(QString()).value(0));
        return QString();
    }
    return tvVar->NodeTag(selected);
}

void frmSect::SelectVarNode(const QString& key)
{
    if (tvVar->Exists(key))
        tvVar->SelectedNode(key);
}

void frmSect::tvVar_NodeClick(const QString& key)
{
    if (lstNaim->ListCount() == 0)
        return;
    const bool locked = desktop::LockWindowUpdate(hWnd());
    const QString e = VarByVarNode();
    const QString parent = tvVar->NodeParent(key);
    lblVar->Caption(tvVar->NodeText(parent.isEmpty() ? key : parent));
    tvSect_NodeClick(tvSect->SelectedNode());
    SelectVarNode(key);
    if (key == VarRootKey(e)) {
        if (lstNaim->ListCount() > 0)
            lstNaim->ListIndex(0);
    } else {
        QString wanted;
        if (gsSectName == SectDoku) {
            QString code = key.left(key.lastIndexOf(QLatin1Char('_')));
            code = code.mid(code.lastIndexOf(QLatin1Char(' ')) + 1);
            if (const int lu = code.indexOf(sect::LuSuffix); lu >= 0)
                code.truncate(lu);
            wanted = QStringLiteral(" ") + code;
        } else {
            wanted = tvVar->NodeText(key);
        }
        for (int i = 0; i < lstNaim->ListCount(); ++i) {
            if (lstNaim->List(i).contains(wanted)) {
                lstNaim->ListIndex(i);
                break;
            }
        }
    }
    if (locked)
        desktop::LockWindowUpdate(0);
}

// --- Markers and splitter --------------------------------------------------

IMarkerControl& frmSect::Marker(int index)
{
    return m_markers->marker[index];
}

IMarkerControl& frmSect::MarkerBox(int index)
{
    return m_markers->box[index];
}

void frmSect::NoteColumnLayout()
{
    ::NoteColumnLayout(Marker(1), MarkerBox(1), m_markers->sign, m_markers->letter, Name());
}

void frmSect::MarkersPlace()
{
    MarkerPlaceBySetting(Marker(0), MarkerBox(0), QStringLiteral("LimitForNaimSect"));
    // Variant A's key whatever the variant; the letter box is left as it is.
    MarkerPlaceBySetting(Marker(1), MarkerBox(1), QStringLiteral("LimitForPrimSectA"));
    MarkerPlaceBySetting(Marker(2), MarkerBox(2), QStringLiteral("LimitForNoteSect"));
    MarkerCenterBelow(Marker(1), m_markers->sign);
}

void frmSect::picLimit_MouseDown(int Index, int Button)
{
    (void)Index;
    if (Button == forms::vbLeftButton)
        mbDrag = true;
}

void frmSect::picLimit_MouseMove(int Index, double X)
{
    if (!mbDrag)
        return;
    MarkerDragDispatch(Index, Marker(Index), m_markers->sign, MarkerBox(0), MarkerBox(1), X, &MarkerBox(2));
}

void frmSect::picLimit_MouseUp(int Index, int Button)
{
    if (Button != forms::vbLeftButton)
        return;
    mbDrag = false;
    if (!LimitSettingKey(Index, Marker(Index), MarkerBox(0), MarkerBox(1), Name(), &MarkerBox(2)))
        throw basic::BasicError(5, QStringLiteral("the settings store refused the marker's place"));
}

void frmSect::picLimitVar_MouseDown(int Button)
{
    if (Button == forms::vbLeftButton)
        mbDrag = true;
}

void frmSect::picLimitVar_MouseMove(double Y)
{
    if (!mbDrag)
        return;
    picLimitVar->BackColor(DarkGrey);
    const double h = picLimitVar->Height();
    const double lowest = tvVar->Top() + h;
    const double highest = tvSect->Top() + tvSect->Height() - 2 * h;
    picLimitVar->Top(qBound(lowest, picLimitVar->Top() + Y - 0.4 * h, qMax(lowest, highest)));
    picLimitVar->raise();
}

void frmSect::picLimitVar_MouseUp(int Button)
{
    if (Button != forms::vbLeftButton)
        return;
    mbDrag = false;
    const double top = picLimitVar->Top();
    if (!registry::SaveSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("LimiterVar"), QString::number(top)))
        throw basic::BasicError(5, QStringLiteral("the settings store refused the splitter's place"));
    picLimitVar->BackColor(ButtonFace);
    tvVar->Height(qMax(0.0, top - tvVar->Top()));
    const double sectTop = top + picLimitVar->Height();
    tvSect->Move(tvSect->Left(), sectTop, tvSect->Width(), qMax(0.0, lstNaim->Top() + lstNaim->Height() - sectTop));
}
