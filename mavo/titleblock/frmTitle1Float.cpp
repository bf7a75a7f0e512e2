// The value picker: one floating combo box laid over the field that asks
// for it, filled with the values that suit the field (pick lists of the
// database, the register of designations, document types, the open change
// notice, materials, the standard scales). Enter, a click on an item or
// leaving the picker writes its text back into the field, Esc cancels; then
// the picker is parked, empty and locked, over the project's caption, where
// no field lies, so that the loss of focus that parking causes finds no
// field and writes nothing a second time.
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/modComboSize.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QScopedValueRollback>

namespace {

const QString Cancel = QStringLiteral("Отмена");
const QString CrLf = QStringLiteral("\r\n");
const QString Assemblies = QStringLiteral("Сборочные единицы");

bool AnyCadMode() { return gbAutoCadMode || CadMode(); }

bool OneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// Designation and name of each register row, joined by the separator; the
// one row of an empty read is left out.
QStringList ObozNaimItems(IclsQuorvanet& db, const QString& sSect, const QString& separator)
{
    basic::StrArray2 rows;
    db.ExtractObozNaim(rows, sSect);
    QStringList items;
    if (rows.IsEmpty())
        return items;
    for (int row = 0; row <= rows.UBound(2); ++row) {
        if (rows(1, row).isEmpty() && rows(2, row).isEmpty())
            continue;
        items.append(rows(1, row) + separator + rows(2, row));
    }
    return items;
}

// What DocTypeFromDB answers for one column: its texts.
QStringList TypeNames(const IclsQuorvanet::DocTypeArray& answer)
{
    const QStringList* list = std::get_if<QStringList>(&answer);
    return list ? *list : QStringList();
}

} // namespace

void frmTitle1::HookFloatEvents()
{
    auto* cboFloat = Control<forms::ComboBox>("cboFloat");
    cboFloat->BackColor(0xFFFFFF);
    cboFloat->Click = [this] { FloatComboApply(); };
    cboFloat->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn)
            FloatComboApply();
    };
    cboFloat->KeyUp = [this, cboFloat](int& KeyCode, int) {
        if (KeyCode != forms::vbKeyEscape)
            return;
        cboFloat->Text(Cancel);
        FloatComboApply();
    };
    cboFloat->LostFocus = [this] { FloatComboApply(); };
    Timer2 = new forms::Timer(this, QStringLiteral("Timer2"));
    Timer2->Enabled(false);
    cboFloat->DropDown = [this, cboFloat] {
        const auto* fraTitle1 = Control<forms::ControlBase>("fraTitle1");
        ComboDropWidth(*this, *cboFloat, *Timer2, float(Width() - fraTitle1->Left() - cboFloat->Left()));
    };
    Timer2->Tick = [this, cboFloat] {
        ComboDropHeight(*this, *cboFloat);
        Timer2->Enabled(false);
    };
}

QStringList frmTitle1::FloatComboList(forms::TextBoxBase* txt)
{
    const QString name = txt->Name();
    if (name == QLatin1String("txtScal")) {
        if (txt->Text().isEmpty())
            txt->Text(QStringLiteral("1 : 1"));
        return {QStringLiteral("1 : 10"), QStringLiteral("1 : 5"), QStringLiteral("1 : 4"), QStringLiteral("1 : 2,5"),
                QStringLiteral("1 : 2"),  QStringLiteral("1 : 1"), QStringLiteral("2 : 1"), QStringLiteral("2,5 : 1"),
                QStringLiteral("4 : 1"),  QStringLiteral("5 : 1"), QStringLiteral("10 : 1"), QStringLiteral("-")};
    }
    // The picker as a floating editor of the field's own text.
    if (OneOf(name, {"txtSpra", "txtInpo", "txtInvz", "txtIndu", "txtAlit", "txtAdoc", "txtIcus"}))
        return {QString()};
    const QString oboz = Field("txtOboz")->Text();
    if (name == QLatin1String("txtPerv")) {
        if (basic::Like(oboz, QStringLiteral("*? *?")))
            return {basic::Trim(oboz.left(oboz.indexOf(QLatin1Char(' '))))};
        if (oboz.isEmpty())
            return {QString()};
    }
    if (!goQuorvanet)
        return {};
    IclsQuorvanet& db = *goQuorvanet;
    const auto field = [&](const char* tbl, const char* fld) {
        return db.ExtractFromField(QLatin1String(tbl), QLatin1String(fld));
    };
    if (name == QLatin1String("txtProj"))
        return field("PROJS", "PROJ");
    if (name == QLatin1String("txtPerv"))
        return ObozNaimItems(db, Assemblies, QStringLiteral(" "));
    if (name == QLatin1String("txtNdoc"))
        return {db.LastEcoIzme(oboz)};
    if (OneOf(name, {"txtAddb", "txtJob7", "txtJob8", "txtJob9"}))
        return field("JOBS", "JOB");
    if (OneOf(name, {"txtDesi", "txtChec", "txtTcon", "txtAddf", "txtNcon", "txtAppr", "txtFam7", "txtFam8", "txtFam9"}))
        return field("FAMIS", "FAMI");
    if (name == QLatin1String("txtOboz")) {
        if (gbExcelMode || gbWordMode)
            return ObozNaimItems(db, Assemblies, QStringLiteral("   "));
        if (AnyCadMode())
            return ObozNaimItems(db, QString(), QStringLiteral("   "));
        return {};
    }
    if (name == QLatin1String("txtNaim"))
        return field("NAIMS", "NAIM");
    if (name == QLatin1String("txtTdoc")) {
        const QString tdoc = QStringLiteral("TDOC");
        if (!gbWordMode)
            return TypeNames(db.DocTypeFromDB(tdoc, AnyCadMode()));
        if (gsWordTemplate.contains(QLatin1String("ESKD")))
            return TypeNames(db.DocTypeFromDB(tdoc, false, false, true));
        if (gsWordTemplate.contains(QLatin1String("SPDS")))
            return TypeNames(db.DocTypeFromDB(tdoc, false, false, false, true));
        return {};
    }
    if (name == QLatin1String("txtMate"))
        return db.ExtractFrequent(QStringLiteral("MATES"), QStringLiteral("MATE"), bFrequentMates);
    if (name == QLatin1String("txtLite")) {
        const QString caption = Control<forms::Label>("lblLite")->Caption();
        if (caption == QStringLiteral("Лит."))
            return field("LITS", "LIT");
        if (caption == QStringLiteral("Стадия"))
            return field("LITS", "STAGE");
        return {};
    }
    if (name == QLatin1String("txtFirm"))
        return field("FIRMS", "FIRM");
    return {};
}

void frmTitle1::FloatComboShow(forms::TextBoxBase* txt)
{
    if (MenuItem("mnuSettDefu")->Checked())
        return;
    auto* cboFloat = Control<forms::ComboBox>("cboFloat");
    cboFloat->ForeColor(0);
    cboFloat->Move(txt->Left(), txt->Top(), txt->Width() - 10);
    const QStringList list = FloatComboList(txt);
    // An empty value can always be chosen.
    if (!list.isEmpty() && !list.first().isEmpty())
        cboFloat->AddItem(QString());
    for (const QString& item : list)
        cboFloat->AddItem(item);
    cboFloat->ToolTipText(txt->ToolTipText());
    cboFloat->Visible(true);
    cboFloat->ZOrder(forms::vbBringToFront);
    cboFloat->Locked(false);
    cboFloat->Text(basic::Trim(QString(txt->Text()).replace(CrLf, QStringLiteral(" "))));
    static_cast<void>(cboFloat->SetFocus());
    MousePointer(forms::vbDefault);
}

void frmTitle1::FloatComboApply()
{
    // Moving the focus away from the picker raises its loss of focus inside
    // this run; that run must not write the text a second time.
    if (m_floatApplying)
        return;
    const QScopedValueRollback<bool> guard(m_floatApplying, true);

    auto* cboFloat = Control<forms::ComboBox>("cboFloat");
    // Every label greys as a click on the window greys it. (The original's
    // system grey text is that same grey; this desktop's is the much paler
    // grey of disabled text.)
    LabelsHighlight(nullptr, nullptr, true);
    forms::TextBoxBase* field = nullptr;
    for (const forms::ControlSpec& spec : Controls()) {
        if (spec.kind != forms::ControlKind::TextBox && spec.kind != forms::ControlKind::MultiLineTextBox)
            continue;
        forms::TextBoxBase* candidate = Field(QString::fromUtf8(spec.name));
        if (candidate->Left() == cboFloat->Left() && candidate->Top() == cboFloat->Top()) {
            field = candidate;
            break;
        }
    }
    if (!field) {
        cboFloat->ZOrder(forms::vbSendToBack);
        cboFloat->Visible(false);
        return;
    }
    // Esc leaves the field as it was, and so does an item of that text.
    const QString T = cboFloat->Text();
    const bool leftByFocus = !cboFloat->Widget().hasFocus();
    if (T == Cancel) {
        bFrequentMates = true;
    } else {
        const QString name = field->Name();
        const auto withBreaks = [](const char* tbl, const char* fld, const QString& text) {
            return goQuorvanet ? goQuorvanet->TextFromDBWidthCrLf(QLatin1String(tbl), QLatin1String(fld),
                                                                  QStringLiteral("CAD"), text)
                               : text;
        };
        const qsizetype blank = T.indexOf(QLatin1Char(' '));
        if (name == QLatin1String("txtPerv")) {
            field->Text(blank < 0 ? T : basic::Trim(T.left(blank)));
        } else if (name == QLatin1String("txtNdoc")) {
            // "<notice>   <change number>": the change number has a field of its own.
            QString notice = T;
            const qsizetype blanks = notice.indexOf(QStringLiteral("   "));
            if (blanks >= 0) {
                Field("txtIzme")->Text(basic::Trim(notice.mid(blanks)));
                notice = basic::Trim(notice.left(blanks));
            }
            notice.remove(QStringLiteral("ВЕЛД."));
            field->Text(notice);
        } else if (name == QLatin1String("txtOboz")) {
            if (blank >= 0) {
                Field("txtNaim")->Text(withBreaks("NAIMS", "NAIM", basic::Trim(T.mid(blank))));
                field->Text(basic::Trim(T.left(blank)));
            } else {
                field->Text(T);
            }
        } else if (name == QLatin1String("txtNaim")) {
            field->Text(withBreaks("NAIMS", "NAIM", T));
        } else if (name == QLatin1String("txtFirm")) {
            field->Text(withBreaks("FIRMS", "FIRM", T));
        } else if (name == QLatin1String("txtLite")) {
            // The reference "См." typed with Latin or Cyrillic letters.
            if (basic::Like(T, QStringLiteral("[CcСс][МмMm].*")))
                field->Text(QStringLiteral("См.") + CrLf + basic::Trim(T.mid(3)));
            else
                field->Text(T);
        } else if (name == QLatin1String("txtMate")) {
            const bool toFrequent = goQuorvanet && T == goQuorvanet->FREQUENT_MATES();
            const bool toRare = goQuorvanet && T == goQuorvanet->INFREQUENT_MATES();
            if (toFrequent || toRare) {
                // The other list opens in the same place; nothing is written.
                bFrequentMates = toFrequent;
                cboFloat->Clear();
                txtMate_DblClick();
                return;
            }
            bFrequentMates = true;
            static_cast<void>(field->SetFocus());
            cboFloat->ZOrder(forms::vbSendToBack);
            cboFloat->Visible(false);
            field->Text(withBreaks("MATES", "MATE", T));
            if (basic::StrComp(field->Text(), T, basic::CompareMethod::Text) != 0 && goAttDoc)
                LibrPartMaterialChange(*goAttDoc, T, sbTitle1->Panels(1));
        } else {
            field->Text(T);
        }
    }

    // Park. The focus leaves first, so that hiding the picker does not
    // hand it on to the next field, whose focus would open the picker again.
    const auto* lblProj = Control<forms::ControlBase>("lblProj");
    cboFloat->Move(lblProj->Left(), lblProj->Top(), lblProj->Width());
    if (!leftByFocus)
        static_cast<void>(Control<forms::CommandButton>("cmdInput")->SetFocus());
    cboFloat->ZOrder(forms::vbSendToBack);
    cboFloat->Visible(false);
    cboFloat->Clear();
    cboFloat->Locked(true);
}
