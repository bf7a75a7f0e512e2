// Field editing in the title block editor: every edit marks the field as
// changed or not against the document's value; a field taking the focus
// turns its own labels black and the others grey; date fields turn red
// while they hold no date and take today's date on a double click; the
// change number (and in the AutoCAD mode the sheet count) is set with the
// spinner; the organisation shows blue while it is not in its list.
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/TextColors.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/basic/Compare.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsAttDoc.h"


namespace {

using textcolors::Black;
using textcolors::Blue;
using textcolors::Grey;
using textcolors::Red;

// Picker colours the labels and then opens the list. The two spinner values branch off to their
// own handlers, which show scrNumb after the labels are done.
enum class OnFocus { None, Picker, Spinner, SheetSpinner };
enum class OnDblClick { None, Today, LiteraPicker, Picker };

// One row drives the change, focus and double click handlers of a field. Absent names are "" and
// not null, because the handlers test the first character of the string.
struct EditRule {
    const char* field;
    const char* comparedWith; // "" for no change mark
    // May name the text box itself, as txtIzmd does. LabelsHighlight greys labels, so such a box
    // is turned black but is not greyed again when the focus moves on.
    const char* blackA;       // "" for none
    const char* blackB;
    OnFocus focus;
    OnDblClick dblClick;
    bool date;
};

constexpr auto Picker = OnFocus::Picker, Spinner = OnFocus::Spinner, SheetSpinner = OnFocus::SheetSpinner,
               NoFocus = OnFocus::None;
// OnDblClick::Picker has no short name here because Picker already stands for the OnFocus value;
// the txtFirm row therefore spells it out.
constexpr auto Today = OnDblClick::Today, LiteraPicker = OnDblClick::LiteraPicker, NoDbl = OnDblClick::None;

// HookFieldEvents wires exactly the fields listed here, so a field without a row gets no change
// mark, label colouring or picker from this table. The order of rows is free, since RuleOf
// searches by name.
constexpr EditRule Rules[] = {
    {"txtProj", "aProjFirst", "lblProj", "", Picker, NoDbl, false},
    {"txtPerv", "aPervFirst", "lblPerv", "", Picker, NoDbl, false},
    {"txtIzme", "aIzmeFirst", "lblIzme", "", Spinner, NoDbl, false},
    {"txtIzml", "aIzmlFirst", "lblIzml", "", NoFocus, NoDbl, false},
    {"txtNdoc", "aNdocFirst", "lblNdoc", "", Picker, NoDbl, false},
    {"txtIzmd", "aIzmdFirst", "txtIzmd", "lblDate", NoFocus, Today, true},
    {"txtDesi", "aDesiFirst", "lblJob1", "", Picker, NoDbl, false},
    {"txtDesd", "aDesdFirst", "lblJob1", "lblDate", NoFocus, Today, true},
    {"txtChec", "aChecFirst", "lblJob2", "", Picker, NoDbl, false},
    {"txtChed", "aChedFirst", "lblJob2", "lblDate", NoFocus, Today, true},
    {"txtTcon", "aTconFirst", "lblJob3", "", Picker, NoDbl, false},
    {"txtTcod", "aTcodFirst", "lblJob3", "lblDate", NoFocus, Today, true},
    {"txtAddb", "aAddbFirst", "", "", Picker, NoDbl, false},
    {"txtAddf", "aAddfFirst", "", "", Picker, NoDbl, false},
    {"txtAddd", "aAdddFirst", "txtAddd", "lblDate", NoFocus, Today, true},
    {"txtNcon", "aNconFirst", "lblJob5", "", Picker, NoDbl, false},
    {"txtNcod", "aNcodFirst", "lblJob5", "lblDate", NoFocus, Today, true},
    {"txtAppr", "aApprFirst", "lblJob6", "", Picker, NoDbl, false},
    {"txtAppd", "aAppdFirst", "lblJob6", "lblDate", NoFocus, Today, true},
    {"txtLite", "aLiteFirst", "lblLite", "", NoFocus, LiteraPicker, false},
    {"txtPage", "aPageFirst", "txtPage", "lblList", NoFocus, NoDbl, false},
    {"txtPags", "", "txtPags", "lblListov", SheetSpinner, NoDbl, false},
    {"txtFirm", "aFirmFirst", "txtFirm", "", NoFocus, OnDblClick::Picker, false},
    {"txtInpo", "aInpoFirst", "lblInpo", "", Picker, NoDbl, false},
    {"txtInpd", "aInpdFirst", "txtInpd", "lblInpd", NoFocus, Today, true},
    {"txtInvz", "aInvzFirst", "lblInvz", "", Picker, NoDbl, false},
    {"txtIndu", "aInduFirst", "lblIndu", "", Picker, NoDbl, false},
    {"txtIndd", "aInddFirst", "txtIndd", "lblIndd", NoFocus, Today, true},
    {"txtSpra", "aSpraFirst", "lblSpra", "", Picker, NoDbl, false},
    {"txtAlit", "aAlitFirst", "txtAlit", "", Picker, NoDbl, false},
    {"txtAdoc", "aAdocFirst", "txtAdoc", "", Picker, NoDbl, false},
    {"txtIcus", "aIcusFirst", "txtIcus", "", Picker, NoDbl, false},
    {"txtJob7", "aJob7First", "", "", Picker, NoDbl, false},
    {"txtJob8", "aJob8First", "", "", Picker, NoDbl, false},
    {"txtJob9", "aJob9First", "", "", Picker, NoDbl, false},
    {"txtFam7", "aFam7First", "", "", Picker, NoDbl, false},
    {"txtFam8", "aFam8First", "", "", Picker, NoDbl, false},
    {"txtFam9", "aFam9First", "", "", Picker, NoDbl, false},
    {"txtDat7", "aDat7First", "txtDat7", "", NoFocus, Today, true},
    {"txtDat8", "aDat8First", "txtDat8", "", NoFocus, Today, true},
    {"txtDat9", "aDat9First", "txtDat9", "", NoFocus, Today, true},
};

// Gives null for a name outside the table. The field handlers dereference the result unchecked,
// which holds because HookFieldEvents passes them names taken from this same table.
const EditRule* RuleOf(const QString& field)
{
    for (const EditRule& rule : Rules)
        if (field == QLatin1String(rule.field))
            return &rule;
    return nullptr;
}

// The date boxes, their date fields and the settings that remember them.
struct DateBox {
    const char* box;
    const char* key;
    // Points at the global itself, so DateBoxClick changes the setting in memory without knowing
    // which one it is.
    QString* variable;
};
// The click handlers keep the index of a row, not its name. DateBoxClick takes the box, the key
// and the variable from that one row.
const DateBox DateBoxes[] = {
    {"chkIzmd", "RenewIzmeDate", &gsRenewIzmeDate}, {"chkDesd", "RenewDesiDate", &gsRenewDesiDate},
    {"chkChed", "RenewChecDate", &gsRenewChecDate}, {"chkTcod", "RenewTconDate", &gsRenewTconDate},
    {"chkAddd", "RenewAddfDate", &gsRenewAddfDate}, {"chkNcod", "RenewNconDate", &gsRenewNconDate},
    {"chkAppd", "RenewApprDate", &gsRenewApprDate},
};

// A label and the field its click gives the focus to.
constexpr const char* LabelFields[][2] = {
    {"lblProj", "txtProj"}, {"lblPerv", "txtPerv"},   {"lblSpra", "txtSpra"}, {"lblIzme", "txtIzme"},
    {"lblIzml", "txtIzml"}, {"lblNdoc", "txtNdoc"},   {"lblDate", "txtDesd"}, {"lblJob1", "txtDesi"},
    {"lblJob2", "txtChec"}, {"lblJob3", "txtTcon"},   {"lblJob5", "txtNcon"}, {"lblJob6", "txtAppr"},
    {"lblLite", "txtLite"}, {"lblLite2", "txtLite"},  {"lblList", "txtPage"}, {"lblListov", "txtPags"},
    {"lblInpo", "txtInpo"}, {"lblInpd", "txtInpd"},   {"lblInvz", "txtInvz"}, {"lblIndu", "txtIndu"},
    {"lblIndd", "txtIndd"},
};

} // namespace

// Connects the tables above to the controls. The handlers hold copies of the names, because the
// loop variables are gone by the time an event arrives.
void frmTitle1::HookFieldEvents()
{
    for (const EditRule& rule : Rules) {
        const QString name = QLatin1String(rule.field);
        forms::TextBoxBase* field = Field(name);
        field->Change = [this, name] { FieldChange(name); };
        field->GotFocus = [this, name] { FieldGotFocus(name); };
        field->DblClick = [this, name] { FieldDblClick(name); };
    }
    // Two labels may lead to one field: lblLite and lblLite2 both go to txtLite. lblDate heads
    // several date fields, and its click goes to txtDesd.
    for (const auto& [label, field] : LabelFields) {
        const QString target = QLatin1String(field);
        Control<forms::Label>(QLatin1String(label))->Click = [this, target] {
            // A field that cannot take the focus (hidden or disabled) stays as it is.
            static_cast<void>(Field(target)->SetFocus());
        };
    }
    for (int box = 0; box < int(std::size(DateBoxes)); ++box)
        Control<forms::CheckBox>(QLatin1String(DateBoxes[box].box))->Click = [this, box] { DateBoxClick(box); };
    auto* scrNumb = Control<forms::VScrollBar>("scrNumb");
    // Min is above Max on purpose: the top end of the bar stands for 32767 and the bottom for 0,
    // so moving up raises the number. Change is connected after the range is set, so setting the
    // range does not call it.
    scrNumb->Min(32767);
    scrNumb->Max(0);
    scrNumb->Change = [this] { scrNumb_Change(); };
}

void frmTitle1::FieldChange(const QString& name)
{
    const EditRule& rule = *RuleOf(name);
    forms::TextBoxBase* field = Field(name);
    if (rule.date)
        DateColor(field);
    if (name == QLatin1String("txtIzme")) {
        // Any text in the change number puts gsIzmlRecord into txtIzml, replacing what stood
        // there, even when "3" merely becomes "4". An emptied number clears the three fields that
        // belong to that change.
        if (!field->Text().isEmpty()) {
            Field("txtIzml")->Text(gsIzmlRecord);
        } else {
            for (const char* cleared : {"txtIzml", "txtNdoc", "txtIzmd"})
                Field(QLatin1String(cleared))->Text(QString());
        }
    }
    // ItemIsExist expects its item already on one line, hence SingleLine here. An empty
    // organisation counts as not in the list.
    if (name == QLatin1String("txtFirm"))
        field->ForeColor(ItemIsExist(sArrFirms, SingleLine(field->Text())) ? Black : Blue);
    // The first character of comparedWith is zero for "", which skips txtPags. Without a document
    // object there is nothing to compare with, and the back colour stays.
    if (*rule.comparedWith && goAttDoc) {
        // The litera is the one field here whose mark also goes on a label, lblLite2, as in
        // FieldsModifyShow.
        forms::ControlBase* label =
            name == QLatin1String("txtLite") ? Control<forms::ControlBase>("lblLite2") : nullptr;
        FieldModifyColor(field, goAttDoc->Property(QLatin1String(rule.comparedWith)), label);
    }
}

void frmTitle1::FieldGotFocus(const QString& name)
{
    const EditRule& rule = *RuleOf(name);
    // Both spinner fields return early because their handlers call LabelsHighlight themselves.
    // Calling it again after them would hide the bar they have just shown.
    if (rule.focus == Spinner) {
        txtIzme_GotFocus();
        return;
    }
    if (rule.focus == SheetSpinner) {
        txtPags_GotFocus();
        return;
    }
    // Turns "" into null, which LabelsHighlight accepts as no control to blacken.
    const auto control = [this](const char* n) { return *n ? Control<forms::ControlBase>(QLatin1String(n)) : nullptr; };
    if (rule.date)
        LabelsHighlightBoth(control(rule.blackA), control(rule.blackB));
    else
        LabelsHighlight(control(rule.blackA), control(rule.blackB), true);
    if (rule.focus == Picker)
        FloatComboShow(Field(name));
}

void frmTitle1::FieldDblClick(const QString& name)
{
    const EditRule& rule = *RuleOf(name);
    // LiteraPicker passes through both tests: the labels are coloured first, then the list opens.
    // Picker opens the list alone, and a field with None does nothing.
    if (rule.dblClick == Today)
        TodayToTextBox(Field(name));
    else if (rule.dblClick == LiteraPicker)
        LabelsHighlight(Control<forms::ControlBase>("lblLite"), nullptr, true);
    if (rule.dblClick == LiteraPicker || rule.dblClick == OnDblClick::Picker)
        FloatComboShow(Field(name));
}

void frmTitle1::DateBoxClick(int box)
{
    // Ticks set while the form is loading come from the program, so they must not be written back
    // as the user's choice.
    if (mbLoading)
        return;
    const DateBox& row = DateBoxes[box];
    const QString value = QString::number(Control<forms::CheckBox>(QLatin1String(row.box))->Value());
    *row.variable = value;
    // The variable holds the choice for this run even when the store cannot
    // be written.
    static_cast<void>(registry::SaveSetting(gsAppEXEName, gsSettingsSection, QLatin1String(row.key), value));
}

void frmTitle1::txtIzme_GotFocus()
{
    forms::TextBoxBase* txtIzme = Field("txtIzme");
    // Text that is not a number is dropped before the bar takes its value from the field.
    if (!basic::IsNumeric(txtIzme->Text()))
        txtIzme->Text(QString());
    // Has to come before the bar is set up, since LabelsHighlight hides scrNumb and resets m_spun
    // to None.
    LabelsHighlight(Control<forms::ControlBase>("lblIzme"), nullptr, true);
    auto* scrNumb = Control<forms::VScrollBar>("scrNumb");
    // Centres the bar on the right edge of the field: with Left 100, Width 40 and a bar 16 wide it
    // starts at 132.
    scrNumb->Move(txtIzme->Left() + txtIzme->Width() - scrNumb->Width() / 2, txtIzme->Top() + 10);
    m_spun = Spun::ChangeNumber;
    // Set while the bar is still hidden, so scrNumb_Change returns at once and the field is not
    // rewritten by merely taking the focus.
    scrNumb->Value(txtIzme->Text().isEmpty() ? 0 : txtIzme->Text().toInt());
    scrNumb->Visible(true);
}

void frmTitle1::txtPags_GotFocus()
{
    auto* lblListov = Control<forms::ControlBase>("lblListov");
    forms::TextBoxBase* txtPags = Field("txtPags");
    LabelsHighlight(txtPags, lblListov, true);
    // Outside the AutoCAD mode the labels are coloured but the sheet count gets no bar.
    if (!gbAutoCadMode)
        return;
    auto* scrNumb = Control<forms::VScrollBar>("scrNumb");
    // Here the bar ends flush with the right edge of the label: with Left 100, Width 40 and a bar
    // 16 wide it starts at 124.
    scrNumb->Move(lblListov->Left() + lblListov->Width() - scrNumb->Width(), lblListov->Top() + 10);
    m_spun = Spun::SheetCount;
    // An empty count starts the bar at 1, the lowest count scrNumb_Change accepts. The field
    // itself stays empty until the user moves the bar.
    scrNumb->Value(txtPags->Text().isEmpty() ? 1 : txtPags->Text().toInt());
    scrNumb->Visible(true);
}

void frmTitle1::scrNumb_Change()
{
    auto* scrNumb = Control<forms::VScrollBar>("scrNumb");
    if (!scrNumb->Visible())
        return; // beside no field
    if (m_spun == Spun::ChangeNumber) {
        // Zero means no change number and is written as empty text, the state in which FieldChange
        // clears the fields of the change.
        Field("txtIzme")->Text(scrNumb->Value() == 0 ? QString() : QString::number(scrNumb->Value()));
    } else if (m_spun == Spun::SheetCount) {
        if (scrNumb->Value() == 0) {
            scrNumb->Value(1); // runs this handler again with 1
            return;
        }
        Field("txtPags")->Text(QString::number(scrNumb->Value()));
        // A single sheet carries no sheet number. With a count of 5, txtPags gets "5" and txtPage
        // "1"; with a count of 1, txtPage is emptied.
        Field("txtPage")->Text(scrNumb->Value() == 1 ? QString() : QStringLiteral("1"));
    }
}

void frmTitle1::LabelsHighlight(forms::ControlBase* ctlA, forms::ControlBase* ctlB, bool bWithA)
{
    // With this menu item checked the colours stay as they are, and the bar and m_spun are left
    // alone too.
    if (MenuItem("mnuSettDefu")->Checked())
        return;
    for (forms::Label* label : findChildren<forms::Label*>()) {
        // The pattern wants a character other than "1" right after "lbl": lblProj and lblJob1 turn
        // grey, while a name beginning with lbl1 keeps its colour.
        if (basic::Like(label->Name(), QStringLiteral("lbl[!1]*")))
            label->ForeColor(Grey);
    }
    // Follows the grey loop, which would otherwise grey these labels again. With bWithA false,
    // ctlA keeps what the loop gave it.
    if (bWithA && ctlA)
        ctlA->ForeColor(Black);
    if (ctlB)
        ctlB->ForeColor(Black);
    // Whichever field takes the focus, the bar leaves the previous one. The two spinner handlers
    // show it again afterwards.
    Control<forms::ControlBase>("scrNumb")->Visible(false);
    m_spun = Spun::None;
}

void frmTitle1::LabelsHighlightBoth(forms::ControlBase* ctlA, forms::ControlBase* ctlB)
{
    LabelsHighlight(ctlA, ctlB, true);
}

void frmTitle1::DateColor(forms::TextBoxBase* tbx)
{
    tbx->ForeColor(basic::IsDate(tbx->Text()) ? Black : Red);
}

QString frmTitle1::SingleLine(QString sStr)
{
    // Every CR and every LF, paired or not, is a blank here.
    sStr.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A CR LF pair has become two blanks by now, and SpacesNormalize deals with the run. The text
    // came in by value, so the caller's copy keeps its line breaks.
    return SpacesNormalize(sStr);
}

// The entries of the list are put on one line here, but sItem is not, so the caller must do that
// first. The comparison ignores case.
bool frmTitle1::ItemIsExist(const QStringList& arr, const QString& sItem)
{
    if (sItem.isEmpty())
        return false;
    for (const QString& entry : arr) {
        if (basic::StrComp(SingleLine(entry), sItem, basic::CompareMethod::Text) == 0)
            return true;
    }
    return false;
}
