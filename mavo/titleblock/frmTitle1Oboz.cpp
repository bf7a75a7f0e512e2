// The designation and what follows from it: the document type from its code
// and the code from the type, the first use, the approval-sheet designation,
// the two buttons that offer the file name (or the model's part number) as
// designation and name, the paste from the clipboard on a right click, and
// the name's colour against the list of names.
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/TextColors.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/specification/book/frmBook.h"
#include "norwel/IclsNorwel.h"
#include "platform/basic/Compare.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Clipboard.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QScopeGuard>

namespace {

using textcolors::Black;
using textcolors::Blue;
using textcolors::Red;

const QString Empty = QStringLiteral("(пусто)");

bool SameText(const QString& a, const QString& b)
{
    return basic::StrComp(a, b, basic::CompareMethod::Text) == 0;
}

// The approval sheet's designation for a designation: with a document code
// the sheet's code joins it by "-", without one it follows a blank.
QString ApprovalSheetOf(const QString& sOboz)
{
    const QString oboz = basic::Trim(sOboz);
    if (oboz.isEmpty())
        return QString();
    return oboz + (oboz.contains(QLatin1Char(' ')) ? QStringLiteral("-ЛУ") : QStringLiteral(" ЛУ"));
}

} // namespace

void frmTitle1::HookObozEvents()
{
    forms::TextBoxBase* txtOboz = Field("txtOboz");
    forms::TextBoxBase* txtNaim = Field("txtNaim");
    forms::TextBoxBase* txtTdoc = Field("txtTdoc");
    txtOboz->Change = [this] { txtOboz_Change(); };
    txtOboz->GotFocus = [this, txtOboz] {
        KeyboardLayoutRussian();
        LabelsHighlight(txtOboz, nullptr, true);
    };
    txtOboz->DblClick = [this, txtOboz] { FloatComboShow(txtOboz); };
    txtOboz->MouseDown = [this](int button, int, double, double) { txtOboz_MouseDown(button); };
    // The right button pastes; the edit menu of the platform would cover the fields.
    txtOboz->Widget().setContextMenuPolicy(Qt::PreventContextMenu);

    txtNaim->Change = [this] { txtNaim_Change(); };
    txtNaim->GotFocus = [this, txtNaim] {
        KeyboardLayoutRussian();
        LabelsHighlight(txtNaim, nullptr, true);
    };
    txtNaim->DblClick = [this, txtNaim] { FloatComboShow(txtNaim); };

    txtTdoc->Change = [this] { txtTdoc_Change(); };
    // A click on the type opens its list.
    txtTdoc->MouseDown = [this, txtTdoc](int button, int, double, double) {
        if (button != forms::vbLeftButton || gbExcelMode)
            return;
        LabelsHighlight(txtTdoc, nullptr, true);
        FloatComboShow(txtTdoc);
    };

    for (forms::CommandButton* button : cmdToObozNaim.Items()) {
        const int index = button->Index();
        button->Click = [this, index] { cmdToObozNaim_Click(index); };
    }
    Control<forms::CheckBox>("chkLU")->Click = [this] { chkLU_Click(); };
    Field("txtObozLU")->Change = [this] { txtObozLU_Change(); };
    auto* cboVarsCount = Control<forms::ComboBox>("cboVarsCount");
    cboVarsCount->Click = [this, cboVarsCount] {
        if (cboVarsCount->Enabled())
            txtOboz_Change();
    };
    // In the Excel-document mode the change number is part of the sheet's name.
    forms::TextBoxBase* txtIzme = Field("txtIzme");
    txtIzme->Change = [this, own = txtIzme->Change] {
        own();
        if (isVisible() && gbExcelMode)
            txtOboz_Change();
    };
    auto* chkSpB = Control<forms::CheckBox>("chkSpB");
    chkSpB->Click = [this, chkSpB] {
        if (chkSpB->Enabled())
            txtOboz_Change();
    };
}

void frmTitle1::txtOboz_Change()
{
    CommandToObozVisible();
    forms::TextBoxBase* txtOboz = Field("txtOboz");
    const QString D = txtOboz->Text();
    if (gbWordMode)
        ObozRotatedPicture(D);
    const QString Z = Field("txtIzme")->Text();
    const int N = 10 * Control<forms::ComboBox>("cboVarsCount")->ListIndex();
    txtOboz->ForeColor(Black);
    auto* lblOboz = Control<forms::Label>("lblOboz");
    quint32 B = goAttDoc ? FieldModifyColor(txtOboz, goAttDoc->aObozFirst(), lblOboz) : 0xFFFFFF;

    if (gbPrimaryUsedFromObozDoc) {
        const qsizetype blank = D.indexOf(QLatin1Char(' '));
        Field("txtPerv")->Text(D.isEmpty() ? QString()
                               : blank >= 0 ? D.left(blank)
                               : goAttDoc  ? goAttDoc->aPerv()
                                           : QString());
    }
    static_cast<void>(ApprovedLUByOboz(D));

    if (!D.isEmpty()) {
        QString base, version, code;
        static_cast<void>(ObozSplit(D, base, version, code));
        Field("txtTdoc")->Text(!code.isEmpty() && goQuorvanet ? goQuorvanet->DocumTypeByDocumCode(code) : QString());
        // The type's code went into the designation: the run for the new
        // text has marked and coloured it.
        if (txtOboz->Text() != D)
            return;
        if (gbObozRegCheck && goQuorvanet) {
            switch (goQuorvanet->ObozIsRegistered(base)) {
            case 0:
                lblOboz->Caption(QStringLiteral("Обозначение в реестре отсутствует"));
                B = Red;
                break;
            case 1:
                lblOboz->Caption(QStringLiteral("Обозначение в реестре присутствует, но не зарегистрированно"));
                txtOboz->ForeColor(Blue);
                break;
            case 2:
                lblOboz->Caption(QStringLiteral("Обозначение зарегистрированно"));
                break;
            default:
                lblOboz->Caption(QString());
                break;
            }
        }
        txtOboz->BackColor(B);
    }
    if (gbExcelMode)
        ExcelSheetByOboz(D, Z, N);
}

void frmTitle1::ExcelSheetByOboz(const QString& sOboz, const QString& sIzme, int nVars)
{
    if (!goNorwel || !goAttDoc || goHostApp.IsNothing() || mbRecordShowing)
        return;
    // The visible workbook shows the sheet as named and laid out.
    const auto refresh = qScopeGuard([] { frmBook::Refresh(goHostApp); });
    const QString T = Field("txtTdoc")->Text();
    excel::Worksheet sheet = goHostApp.ActiveSheet();
    // The library names the sheet after the designation and the change.
    QString oboz = sOboz, izme = sIzme, shee;
    qint32 colour = 0;
    goNorwel->NewWorksheetName(sheet, *goAttDoc, oboz, izme, shee, colour, gbExcelDocIsNew, gbNoWorkSheetChange,
                               gsExcelFontName);
    Field("txtOboz")->ForeColor(quint32(colour));
    if (gbShipDocIsNew)
        return;
    auto* chkSpB = Control<forms::CheckBox>("chkSpB");
    auto* cboVarsCount = Control<forms::ComboBox>("cboVarsCount");
    if (T.isEmpty())
        chkSpB->Enabled(gbExcelDocIsNew);
    if (!gbExcelDocIsNew)
        return;
    // The library leaves its own edits of the sheet alone meanwhile.
    gbNoWorkSheetChange = true;
    IclsNorwel& norwel = *goNorwel;
    if (!T.isEmpty()) {
        chkSpB->Enabled(false);
        chkSpB->Value(0);
        using Blank = void (IclsNorwel::*)(const excel::Worksheet&, const QString&, bool);
        static const std::pair<const char*, Blank> Blanks[] = {
            {"Ведомость спецификаций", &IclsNorwel::Blank_VSA},
            {"Ведомость покупных изделий", &IclsNorwel::Blank_VPA},
            {"Ведомость разрешения применения покупных изделий", &IclsNorwel::Blank_VI},
            {"Ведомость документов на носителях данных", &IclsNorwel::Blank_VN},
            {"Ведомость эксплуатационных документов", &IclsNorwel::Blank_VE},
            {"Ведомость файлов", &IclsNorwel::Blank_VF},
            {"Таблица соединений", &IclsNorwel::Blank_TB},
            {"Удостоверяющий лист", &IclsNorwel::Blank_UD},
        };
        if (T == QStringLiteral("Перечень элементов")) {
            norwel.Blank_PE(sheet, gbZoneFields, gsExcelFontName, gbFontItalic);
        } else {
            for (const auto& [type, blank] : Blanks) {
                if (T == QString::fromUtf8(type)) {
                    (norwel.*blank)(sheet, gsExcelFontName, gbFontItalic);
                    break;
                }
            }
        }
    } else if (norwel.DocumIsForm(sheet) < 1) {
        // A formed sheet gets no blank.
        const bool variantB = chkSpB->Value() == 1;
        if (variantB)
            norwel.Blank_SPB(sheet, gsExcelFontName, gbFontItalic, nVars);
        else
            norwel.Blank_SPA(sheet, gsExcelFontName, gbFontItalic);
        cboVarsCount->Enabled(variantB);
    }
    gbNoWorkSheetChange = false;
}

QString frmTitle1::ApprovedLUByOboz(const QString& sOboz)
{
    forms::TextBoxBase* txtObozLU = Field("txtObozLU");
    txtObozLU->Text(QString());
    if (Control<forms::CheckBox>("chkLU")->Value() == 1)
        txtObozLU->Text(ApprovalSheetOf(sOboz));
    txtObozLU->ForeColor(Black);
    return QString();
}

void frmTitle1::chkLU_Click()
{
    const bool ticked = Control<forms::CheckBox>("chkLU")->Value() == 1;
    gbApprovedLU = ticked;
    Field("txtObozLU")->Visible(ticked);
    static_cast<void>(ApprovedLUByOboz(Field("txtOboz")->Text()));
}

void frmTitle1::txtObozLU_Change()
{
    forms::TextBoxBase* txtObozLU = Field("txtObozLU");
    const QString rule =
        Control<forms::CheckBox>("chkLU")->Value() == 1 ? ApprovalSheetOf(Field("txtOboz")->Text()) : QString();
    // The sheet's designation may be edited; red only shows that it left the rule.
    txtObozLU->ForeColor(txtObozLU->Text() == rule ? Black : Red);
    if (goAttDoc)
        FieldModifyColor(txtObozLU, goAttDoc->ObozLUFirst(), nullptr);
}

void frmTitle1::CommandToObozVisible()
{
    const QString D = Field("txtOboz")->Text();
    const QString naim = SingleLine(Field("txtNaim")->Text());
    const QString Z = Field("txtIzme")->Text();

    forms::CommandButton* fileButton = cmdToObozNaim(0);
    fileButton->ToolTipText(sDocFileTitle);
    const QString fileTitle = basic::Trim(D + (Z.isEmpty() ? QString() : QLatin1Char('(') + Z + QLatin1Char(')'))
                                          + QLatin1Char(' ') + naim);
    // A document without a file name offers to empty the fields, so that
    // it offers nothing once they are empty.
    const QString offered = sDocFileTitle == Empty ? QString() : sDocFileTitle;
    fileButton->Visible(!SameText(offered, fileTitle) && !gbFromSpecForm);

    forms::CommandButton* modelButton = cmdToObozNaim(1);
    if (gbDrawDocPart || gbDrawDocAsse) {
        modelButton->ToolTipText(sModelPnum.isEmpty() ? Empty : sModelPnum);
        const QString modelTitle = basic::Trim(D + QLatin1Char(' ') + naim);
        modelButton->Visible(!SameText(sModelPnum, modelTitle) && !gbFromSpecForm);
    } else {
        modelButton->Visible(false);
    }
}

void frmTitle1::cmdToObozNaim_Click(int index)
{
    QString P = cmdToObozNaim(index)->ToolTipText();
    if (P == Empty)
        P.clear();
    QString oboz, naim;
    const qsizetype blank = P.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        oboz = P;
    } else {
        oboz = P.left(blank);
        naim = P.mid(blank + 1);
        // A drawing of an assembly carries its document code as the second word.
        const bool twoWords = (!gbFromSpecForm && !gbDrawDocPart) || gbWordMode;
        const qsizetype second = P.indexOf(QLatin1Char(' '), blank + 1);
        if (twoWords && second >= 0) {
            oboz = P.left(second);
            naim = P.mid(second + 1);
        }
    }
    Field("txtOboz")->Text(oboz);
    Field("txtNaim")->Text(naim);
}

void frmTitle1::txtOboz_MouseDown(int button)
{
    if (button != forms::vbRightButton)
        return;
    const QString text = desktop::ClipboardGetText();
    // Designation and name copied from a list stand apart by five blanks;
    // a run at the very start separates nothing.
    const qsizetype run = text.indexOf(QStringLiteral("     "), 1);
    if (run < 0)
        return;
    Field("txtOboz")->Text(basic::Trim(text.left(run)));
    Field("txtNaim")->Text(basic::Trim(text.mid(run)));
}

void frmTitle1::txtNaim_Change()
{
    if (bFormActivating)
        return;
    CommandToObozVisible();
    forms::TextBoxBase* txtNaim = Field("txtNaim");
    txtNaim->ForeColor(ItemIsExist(sArrNaims, SingleLine(txtNaim->Text())) ? Black : Blue);
    if (goAttDoc)
        FieldModifyColor(txtNaim, goAttDoc->aNaimFirst(), nullptr);
}

void frmTitle1::txtTdoc_Change()
{
    forms::TextBoxBase* txtTdoc = Field("txtTdoc");
    if (goAttDoc)
        FieldModifyColor(txtTdoc, goAttDoc->aTdocFirst(), nullptr);
    const QString type = basic::Trim(txtTdoc->Text());
    if (CadMode()) {
        // A document of a type other than the part drawing has no material.
        forms::TextBoxBase* txtMate = Field("txtMate");
        txtMate->Enabled(type.isEmpty());
        if (!type.isEmpty())
            txtMate->Text(QString());
    }
    const QString D = Field("txtOboz")->Text();
    if (D.isEmpty() || type.isEmpty() || !goQuorvanet)
        return;
    const qsizetype blank = D.indexOf(QLatin1Char(' '));
    const QString current = blank < 0 ? QString() : basic::Trim(D.mid(blank + 1));
    const QString C = goQuorvanet->DocumCodeByDocumType(txtTdoc->Text(), current);
    if (D.endsWith(C))
        return;
    const QString head = blank < 0 ? D : basic::Trim(D.left(blank));
    Field("txtOboz")->Text(basic::Trim(head + QLatin1Char(' ') + C));
}
