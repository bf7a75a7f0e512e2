#include "mavo/titleblock/frmTitlePage.h"

#include "mavo/common/FixedDialog.h"
#include "mavo/common/TextColors.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/Text.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsAttDoc.h"

#include <QDate>
#include <QEvent>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <vector>

namespace {

using textcolors::Black;
using textcolors::LightGrey;
using textcolors::White;

const QString kDepa = QStringLiteral("Наименование\r\nведомства");
const QString kCode = QStringLiteral("Код по классификатору");
const QString kMark = QStringLiteral("Специальные отметки");
const QString kYear = QStringLiteral("Год");
const QString kPost = QStringLiteral("Должность");
const QString kPostf = QStringLiteral("И. О. Фамилия");
const QString kPostd = QStringLiteral("Дата");

bool IsBlank(const QString& s) { return basic::Trim(s).isEmpty(); }

using enum forms::ControlKind;
constexpr forms::FontSpec Larger{"MS Sans Serif", 9.75};
constexpr unsigned Field = forms::Borderless;

constexpr forms::ControlSpec FixedControls[] = {
    {Frame, "fraTitPg", -1, "", 120, 120, 7035, 9855, "", "", "", {}, 0},
    {MultiLineTextBox, "txtDepa", -1, "fraTitPg", 240, 120, 6555, 465, "", "", "", {}, Field | forms::AlignCenter},
    {CheckBox, "chkApprByLU", -1, "fraTitPg", 300, 720, 1815, 255, "Утвержден", "", "", {}, 0},
    {TextBox, "txtObozLU", -1, "fraTitPg", 540, 960, 2715, 315, "Обозначение ЛУ", "", "", {}, Field | forms::Hidden},
    {TextBox, "txtCode", -1, "fraTitPg", 240, 1380, 3015, 255, "Код ОКП", "", "", {}, Field},
    {TextBox, "txtMark", -1, "fraTitPg", 3840, 1380, 2955, 255, "", "", "", {}, Field},
    {Label, "lblNaim", -1, "fraTitPg", 240, 3600, 6555, 675, "НАИМЕНОВАНИЕ ИЗДЕЛИЯ", "", "", Larger, forms::AlignCenter},
    {Label, "lblTdoc", -1, "fraTitPg", 240, 4320, 6555, 315, "Вид документа", "", "", {}, forms::AlignCenter},
    {Label, "lblOboz", -1, "fraTitPg", 240, 4680, 6555, 315, "ОБОЗНАЧЕНИЕ ИЗДЕЛИЯ", "", "", Larger, forms::AlignCenter},
    {MultiLineTextBox, "txtYear", -1, "fraTitPg", 180, 9180, 6615, 495, "", "", "", {}, Field | forms::AlignCenter},
    {CommandButton, "btnInput", -1, "", 7320, 240, 1455, 375, "&OK", "", "Выйти с сохранением настроек титульного листа", {}, forms::DefaultButton},
    {CommandButton, "btnExit", -1, "", 7320, 720, 1455, 375, "Отмена", "", "Выйти без сохранения настроек титульного листа", {}, forms::CancelButton},
};

// The six signature blocks share one shape; each stands at its own corner
// of the page. Block i edits element i of the record's four arrays.
struct BlockPlace {
    double left;     // of its text boxes
    double top;      // of its chkSign
    double signLeft; // of its chkSign
};
constexpr double LeftColumn = 180, RightColumn = 3840;
constexpr BlockPlace Blocks[frmTitlePage::kBlocks] = {
    {RightColumn, 1800, 6480}, {LeftColumn, 1800, 2940}, {RightColumn, 5520, 6480},
    {RightColumn, 7200, 6480}, {LeftColumn, 5520, 2940}, {LeftColumn, 7200, 2940},
};

std::vector<forms::ControlSpec> BuildTable()
{
    std::vector<forms::ControlSpec> rows(std::begin(FixedControls), std::end(FixedControls));
    for (int i = 0; i < frmTitlePage::kBlocks; ++i) {
        const BlockPlace& b = Blocks[i];
        const bool approval = i == 0;
        rows.push_back({CheckBox, "chkSign", i, "fraTitPg", b.signLeft, b.top, 255, 255, "", "",
                        approval ? "Утверждение" : "Согласование", {}, 0});
        rows.push_back({CheckBox, "chkStamp", i, "fraTitPg", b.left + 120, b.top + 60, 2055, 255,
                        approval ? "УТВЕРЖДАЮ" : "СОГЛАСОВАНО", "", "", {}, forms::Hidden});
        rows.push_back({MultiLineTextBox, "txtPost", i, "fraTitPg", b.left, b.top + 360, 2955, 435, "", "", "", {},
                        Field | forms::Hidden});
        rows.push_back({TextBox, "txtPostf", i, "fraTitPg", b.left, b.top + 840, 2955, 255, "", "", "", {},
                        Field | forms::AlignRight | forms::Hidden});
        rows.push_back({TextBox, "txtPostd", i, "fraTitPg", b.left, b.top + 1140, 2955, 255, "", "", "", {},
                        Field | forms::Hidden});
    }
    return rows;
}

} // namespace

std::span<const forms::ControlSpec> frmTitlePage::Controls()
{
    static const std::vector<forms::ControlSpec> table = BuildTable();
    return table;
}

QString frmTitlePage::StampCaption(int i)
{
    return i == 0 ? QStringLiteral("УТВЕРЖДАЮ") : QStringLiteral("СОГЛАСОВАНО");
}

frmTitlePage::frmTitlePage() : forms::Form(QStringLiteral("frmTitlePage"))
{
    Caption(QStringLiteral("Титульный лист"));
    FixedDialog(*this);
    StartUpPosition(forms::vbStartUpOwner);
    Width(8970);
    Height(10500);

    // The tab strip lies under the page; it only frames it.
    TabStrip1 = new forms::TabStrip(Client(), QStringLiteral("TabStrip1"));
    TabStrip1->Move(60, 60, 7155, 9975);

    const forms::BuiltControls built = forms::BuildControls(*this, Controls());
    fraTitPg = built.Get<forms::Frame>("fraTitPg");
    txtDepa = built.Get<forms::TextBoxBase>("txtDepa");
    chkApprByLU = built.Get<forms::CheckBox>("chkApprByLU");
    txtObozLU = built.Get<forms::TextBoxBase>("txtObozLU");
    txtCode = built.Get<forms::TextBoxBase>("txtCode");
    txtMark = built.Get<forms::TextBoxBase>("txtMark");
    lblNaim = built.Get<forms::Label>("lblNaim");
    lblTdoc = built.Get<forms::Label>("lblTdoc");
    lblOboz = built.Get<forms::Label>("lblOboz");
    txtYear = built.Get<forms::TextBoxBase>("txtYear");
    chkSign = built.Array<forms::CheckBox>("chkSign");
    chkStamp = built.Array<forms::CheckBox>("chkStamp");
    txtPost = built.Array<forms::TextBoxBase>("txtPost");
    txtPostf = built.Array<forms::TextBoxBase>("txtPostf");
    txtPostd = built.Array<forms::TextBoxBase>("txtPostd");
    btnInput = built.Get<forms::CommandButton>("btnInput");
    btnExit = built.Get<forms::CommandButton>("btnExit");
    TabStrip1->lower();

    fraTitPg->BackColor(White);
    // Two lines fill these boxes: no scroll bars and no inner margin.
    QList<forms::TextBoxBase*> twoLines{txtDepa, txtYear};
    twoLines += txtPost.Items();
    for (forms::TextBoxBase* field : twoLines) {
        auto& box = static_cast<forms::MultiLineTextBox&>(*field);
        box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box.document()->setDocumentMargin(0);
    }
    fraTitPg->installEventFilter(this);

    HookPlaceholder(*txtDepa, kDepa);
    HookPlaceholder(*txtCode, kCode);
    HookPlaceholder(*txtMark, kMark);
    HookPlaceholder(*txtYear, kYear);
    for (int i = 0; i < kBlocks; ++i) {
        HookPlaceholder(*txtPost(i), kPost);
        HookPlaceholder(*txtPostf(i), kPostf);
        HookPlaceholder(*txtPostd(i), kPostd);
    }

    chkApprByLU->Click = [this] { chkApprByLU_Click(); };
    txtObozLU->Change = [this] { txtObozLU_Change(); };
    chkSign.On(&forms::CheckBox::Click, [this](int Index) { chkSign_Click(Index); });
    chkStamp.On(&forms::CheckBox::Click, [this](int Index) { chkStamp_Click(Index); });
    txtPostd.On(&forms::TextBoxBase::DblClick, [this](int Index) { txtPostd_DblClick(Index); });
    txtYear->DblClick = [this] { txtYear_DblClick(); };
    btnInput->Click = [this] { btnInput_Click(); };
    btnExit->Click = [this] { btnExit_Click(); };
}

void frmTitlePage::HookPlaceholder(forms::TextBoxBase& tbx, const QString& sTextDef)
{
    tbx.Change = [this, &tbx, sTextDef] { TextBoxChange(tbx, sTextDef); };
    tbx.GotFocus = [this, &tbx, sTextDef] { TextBoxGotFocus(tbx, sTextDef); };
    tbx.LostFocus = [this, &tbx, sTextDef] { TextBoxLostFocus(tbx, sTextDef); };
}

void frmTitlePage::Form_Load()
{
    AttribsToForm();
}

void frmTitlePage::ShowValue(forms::TextBoxBase& tbx, const QString& value, const QString& sTextDef)
{
    tbx.Text(IsBlank(value) ? sTextDef : value);
    // The design text may equal what is shown: the box then raises no Change.
    TextBoxChange(tbx, sTextDef);
}

QString frmTitlePage::ValueOf(const forms::TextBoxBase& tbx, const QString& sTextDef)
{
    const QString text = tbx.Text();
    return text == sTextDef ? QString() : text;
}

void frmTitlePage::AttribsToForm()
{
    IclsAttDoc& ad = *goAttDoc;
    const QStringList stamp = ad.Stamp();
    const QStringList post = ad.Post();
    const QStringList postf = ad.Postf();
    const QStringList postd = ad.Postd();

    ShowValue(*txtDepa, ad.TitDepa(), kDepa);
    ShowValue(*txtCode, ad.TitCode(), kCode);
    ShowValue(*txtMark, ad.TitMark(), kMark);
    ShowValue(*txtYear, ad.TitYear(), kYear);

    // A one-line name stands on the middle line of the three.
    // A name of line breaks alone is no name.
    const QString naim = ad.aNaim();
    const QStringList lines = naim.split(QStringLiteral("\r\n"));
    const bool noName = IsBlank(lines.join(QString()));
    lblNaim->Caption(noName ? QString() : (lines.size() > 1 ? naim : QStringLiteral("\r\n") + naim).toUpper());
    lblOboz->Caption(ad.aOboz());
    lblTdoc->Caption(ad.aTdocDB());

    for (int i = 0; i < kBlocks; ++i) {
        chkStamp(i)->Value(IsBlank(stamp.value(i)) ? forms::vbUnchecked : forms::vbChecked);
        chkStamp_Click(i);
        ShowValue(*txtPost(i), post.value(i), kPost);
        ShowValue(*txtPostf(i), postf.value(i), kPostf);
        ShowValue(*txtPostd(i), postd.value(i), kPostd);
        const QString shownPost = txtPost(i)->Text();
        const QString shownPostf = txtPostf(i)->Text();
        const bool inUse = (!shownPost.isEmpty() && shownPost != kPost) || (!shownPostf.isEmpty() && shownPostf != kPostf)
            || chkStamp(i)->Value() == forms::vbChecked;
        // A changed tick runs the block's Click rule; a block left unticked
        // keeps what its hidden fields hold.
        chkSign(i)->Value(inUse ? forms::vbChecked : forms::vbUnchecked);
    }

    // The design text may equal the designation: the box then raises no Change.
    const bool unchanged = txtObozLU->Text() == ad.ObozLU();
    txtObozLU->Text(ad.ObozLU());
    if (unchanged)
        txtObozLU_Change();
}

void frmTitlePage::AttribsFromForm()
{
    IclsAttDoc& ad = *goAttDoc;
    ad.TitDepa(ValueOf(*txtDepa, kDepa));
    ad.TitCode(ValueOf(*txtCode, kCode));
    ad.TitMark(ValueOf(*txtMark, kMark));
    ad.TitYear(ValueOf(*txtYear, kYear));
    ad.ObozLU(txtObozLU->Text());

    QStringList stamp, post, postf, postd;
    for (int i = 0; i < kBlocks; ++i) {
        stamp << (chkStamp(i)->Value() == forms::vbChecked ? StampCaption(i) : QString());
        post << ValueOf(*txtPost(i), kPost);
        postf << ValueOf(*txtPostf(i), kPostf);
        postd << ValueOf(*txtPostd(i), kPostd);
    }
    // Six elements each: the record takes them.
    (void)ad.Stamp(stamp);
    (void)ad.Post(post);
    (void)ad.Postf(postf);
    (void)ad.Postd(postd);
}

void frmTitlePage::TextBoxChange(forms::TextBoxBase& tbx, const QString& sTextDef)
{
    QString text = tbx.Text();
    if (!text.isEmpty())
        tbx.ForeColor(text == sTextDef ? LightGrey : Black);
    tbx.ToolTipText(text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

void frmTitlePage::TextBoxGotFocus(forms::TextBoxBase& tbx, const QString& sTextDef)
{
    if (tbx.Text() == sTextDef)
        tbx.Text(QString());
    tbx.BorderStyle(1);
    tbx.SelStart(0);
    tbx.SelLength(int(tbx.Text().size()));
}

void frmTitlePage::TextBoxLostFocus(forms::TextBoxBase& tbx, const QString& sTextDef)
{
    tbx.BorderStyle(0);
    if (tbx.Text().isEmpty()) {
        tbx.Text(sTextDef);
        tbx.ForeColor(LightGrey);
    }
}

void frmTitlePage::SetApprByLU(bool ticked)
{
    const int value = ticked ? forms::vbChecked : forms::vbUnchecked;
    if (chkApprByLU->Value() == value)
        chkApprByLU_Click();
    else
        chkApprByLU->Value(value); // its Click applies the rule
}

void frmTitlePage::chkApprByLU_Click()
{
    const bool f = chkApprByLU->Value() == forms::vbChecked;
    chkApprByLU->ForeColor(f ? Black : LightGrey);
    {
        // The designation set here is not the user's edit.
        QScopedValueRollback setting(m_settingObozLU, true);
        txtObozLU->Text(f ? goAttDoc->aOboz() + QStringLiteral("-ЛУ") : QString());
    }
    txtObozLU->Visible(f);
    for (forms::TextBoxBase* field : {txtDepa, txtCode, txtMark, txtYear})
        field->Visible(!f);
    for (int i = 0; i < kBlocks; ++i) {
        chkSign(i)->Visible(!f);
        const bool shown = !f && chkSign(i)->Value() == forms::vbChecked;
        chkStamp(i)->Visible(shown);
        txtPost(i)->Visible(shown);
        txtPostf(i)->Visible(shown);
        txtPostd(i)->Visible(shown);
    }
}

void frmTitlePage::txtObozLU_Change()
{
    if (m_settingObozLU)
        return;
    const bool loading = !isVisible();
    if (!IsBlank(txtObozLU->Text())) {
        // Once the window shows, the user edits the designation freely.
        if (loading)
            SetApprByLU(true);
        return;
    }
    if (loading)
        chkApprByLU_Click();
    SetApprByLU(false);
}

void frmTitlePage::chkSign_Click(int Index)
{
    const bool f = chkSign(Index)->Value() == forms::vbChecked;
    chkStamp(Index)->Visible(f);
    txtPost(Index)->Visible(f);
    txtPostf(Index)->Visible(f);
    txtPostd(Index)->Visible(f);
    if (f)
        return;
    chkStamp(Index)->Value(forms::vbUnchecked);
    ShowValue(*txtPost(Index), QString(), kPost);
    ShowValue(*txtPostf(Index), QString(), kPostf);
    ShowValue(*txtPostd(Index), QString(), kPostd);
}

void frmTitlePage::chkStamp_Click(int Index)
{
    chkStamp(Index)->ForeColor(chkStamp(Index)->Value() == forms::vbChecked ? Black : LightGrey);
}

void frmTitlePage::txtPostd_DblClick(int Index)
{
    txtPostd(Index)->Text(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void frmTitlePage::txtYear_DblClick()
{
    txtYear->Text(QDate::currentDate().toString(QStringLiteral("yyyy")));
}

// A click beside the fields takes the focus away from them, so the field
// that had it puts its placeholder back.
void frmTitlePage::Form_Click()
{
    (void)btnInput->SetFocus();
}

bool frmTitlePage::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == fraTitPg && e->type() == QEvent::MouseButtonPress)
        Form_Click();
    return forms::Form::eventFilter(watched, e);
}

void frmTitlePage::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    (void)Cancel;
    (void)UnloadMode;
    gbDialogClosed = true;
}

void frmTitlePage::btnInput_Click()
{
    AttribsFromForm();
    btnExit_Click();
}

void frmTitlePage::btnExit_Click()
{
    gbDialogClosed = true;
    Unload();
}
