// The fields that depend on the model: the material, looked up in MATES for
// the material and density the model knows, with the model-material list
// beside it; the mass and the scale, red while they differ from the values
// read from the model, read again on a double click. The material of a
// blank (a "Заготовка" designation) keeps its words: only its line breaks
// can be moved.
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/TextColors.h"
#include "mavo/common/modComboSize.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Compare.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/desktop/BusyCursor.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace {

using textcolors::Black;
using textcolors::Blue;
using textcolors::Red;

const QString CrLf = QStringLiteral("\r\n");
const QString FiveBlanks = QStringLiteral("     ");

// The record's material designates a blank.
bool BlankMaterial()
{
    return goAttDoc && QString(goAttDoc->aMateDB()).remove(QLatin1Char(' ')).contains(QStringLiteral("Загот"));
}

// Selects the first item of the list with exactly that tag; whether there was one.
bool SelectByTag(forms::ImageCombo* list, const QString& tag)
{
    for (int item = 1; item <= list->Count(); ++item) {
        if (list->ItemTag(item) == tag) {
            list->SelectedItem(item);
            return true;
        }
    }
    return false;
}

QString WithoutKg(QString mass)
{
    return basic::Trim(mass.remove(QStringLiteral("кг"), Qt::CaseInsensitive));
}

QString WithoutStar(QString text)
{
    if (text.endsWith(QLatin1Char('*')))
        text.chop(1);
    return text;
}

// A read from the model under its status text and the hourglass; the
// status text from before comes back.
template <class Read>
void ReadingFromModel(forms::Panel* status, const QString& text, Read&& read)
{
    const QString kept = status->Text();
    status->Text(text);
    forms::DoEvents();
    {
        desktop::BusyCursor busy;
        read();
    }
    status->Text(kept);
}

bool MovesOnly(int KeyCode)
{
    switch (KeyCode) {
    case forms::vbKeyShift:
    case forms::vbKeyControl:
    case forms::vbKeyMenu:
    case forms::vbKeyTab:
    case forms::vbKeyPageUp:
    case forms::vbKeyPageDown:
    case forms::vbKeyEnd:
    case forms::vbKeyHome:
    case forms::vbKeyLeft:
    case forms::vbKeyUp:
    case forms::vbKeyRight:
    case forms::vbKeyDown:
    case forms::vbKeyInsert:
        return true;
    default:
        return KeyCode >= forms::vbKeyF1 && KeyCode <= forms::vbKeyF1 + 11;
    }
}

// Blanks beside the line breaks of a material taken apart and the rest
// tidied: the breaks the user placed stay, one blank at most between words.
QString MaterialTidy(const QString& text, const QString& replacement)
{
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    QString tidy = QString(text).replace(blanks, QStringLiteral(" "));
    // Without a replacement of its own the blank beside a break goes and
    // the break stays: an empty one would join the two words.
    tidy = basic::Trim(LineBreaksTidy(tidy, replacement.isEmpty() ? CrLf : replacement));
    return basic::Trim(LineBreaksTidy(tidy, CrLf));
}

} // namespace

void frmTitle1::HookMatesEvents()
{
    forms::TextBoxBase* txtMate = Field("txtMate");
    txtMate->GotFocus = [this, txtMate] { LabelsHighlight(txtMate, nullptr, true); };
    txtMate->DblClick = [this] { txtMate_DblClick(); };
    txtMate->Change = [this] { txtMate_Change(); };
    txtMate->KeyDown = [this](int& KeyCode, int Shift) { txtMate_KeyDown(KeyCode, Shift); };

    auto* icMates = Control<forms::ImageCombo>("icMates");
    Timer1 = new forms::Timer(this, QStringLiteral("Timer1"));
    Timer1->Enabled(false);
    icMates->DropDown = [this, icMates] { ImageComboDropWidth(*this, *icMates, *Timer1, float(Width() - icMates->Left())); };
    Timer1->Tick = [this, icMates] {
        ImageComboDropHeight(*this, *icMates);
        Timer1->Enabled(false);
    };
    icMates->Click = [this] { icMates_Click(); };
    Control<forms::CommandButton>("cmdMates")->Click = [this] { cmdMates_Click(); };

    forms::TextBoxBase* txtMass = Field("txtMass");
    txtMass->GotFocus = [this, txtMass] { LabelsHighlight(txtMass, Control<forms::Label>("lblMass"), !gbInventorMode); };
    txtMass->DblClick = [this] { txtMass_DblClick(); };
    txtMass->Change = [this] { txtMass_Change(); };
    const auto focusMass = [txtMass] { static_cast<void>(txtMass->SetFocus()); };
    Control<forms::Label>("lblMass")->Click = focusMass;
    Control<forms::Label>("lblMass2")->Click = focusMass;
    Control<forms::Label>("lblMass2")->DblClick = [this] { txtMass_DblClick(); };

    forms::TextBoxBase* txtScal = Field("txtScal");
    txtScal->GotFocus = [this, txtScal] {
        LabelsHighlight(txtScal, Control<forms::Label>("lblScal"), !CadMode());
        if (gbAutoCadMode)
            FloatComboShow(txtScal);
    };
    txtScal->DblClick = [this] { txtScal_DblClick(); };
    txtScal->Change = [this] { txtScal_Change(); };
    Control<forms::Label>("lblScal")->Click = [txtScal] { static_cast<void>(txtScal->SetFocus()); };
    Control<forms::Label>("lblScal2")->Click = [this, txtScal] {
        if (!MenuItem("mnuSettDefu")->Checked())
            static_cast<void>(txtScal->SetFocus());
    };
    Control<forms::Label>("lblScal2")->DblClick = [this] {
        if (!MenuItem("mnuSettDefu")->Checked())
            txtScal_DblClick();
    };
}

void frmTitle1::txtMate_DblClick()
{
    forms::TextBoxBase* txtMate = Field("txtMate");
    if (!basic::Trim(txtMate->Text()).startsWith(QStringLiteral("Загот")))
        FloatComboShow(txtMate);
}

void frmTitle1::txtMate_Change()
{
    forms::TextBoxBase* txtMate = Field("txtMate");
    if (CadMode() && BlankMaterial()) {
        if (bMateOwnChange)
            return;
        // The words of a blank's material stay as they are: the edit is undone.
        const int caret = txtMate->SelStart();
        {
            const QScopedValueRollback<bool> own(bMateOwnChange, true);
            txtMate->Text(goAttDoc->aMate());
        }
        txtMate->SelStart(std::max(caret - 1, 0));
        FieldModifyColor(txtMate, goAttDoc->aMateFirst(), nullptr);
        return;
    }
    if (CadMode() && bFormActivating && goAttDoc)
        LibrPartMaterialChange(*goAttDoc, QString(), sbTitle1->Panels(1));
    txtMate->ForeColor(ItemIsExist(sArrMates, SingleLine(txtMate->Text())) ? Black : Blue);
    if (goAttDoc)
        FieldModifyColor(txtMate, goAttDoc->aMateFirst(), nullptr);
}

void frmTitle1::txtMate_KeyDown(int& KeyCode, int Shift)
{
    if (!CadMode() || !BlankMaterial())
        return;
    forms::TextBoxBase* txtMate = Field("txtMate");
    const QString T = txtMate->Text();
    goAttDoc->aMate(T);
    const int P = txtMate->SelStart();
    // The character at a position counted from 1.
    const auto at = [&T](int position) { return position >= 1 ? T.mid(position - 1, 1) : QString(); };
    QString R;
    int caret = P; // where the caret ends
    bool handled = true;
    switch (KeyCode) {
    case forms::vbKeyReturn: {
        int Q = P == 0 ? 1 : P;
        if (at(Q) != QLatin1String(" ")) {
            ++Q;
            handled = at(Q) == QLatin1String(" ");
        }
        R = CrLf;
        caret = Q + 1; // just after the new line break
        break;
    }
    case forms::vbKeyBack:
        handled = P > 1 && T.mid(P - 2, 2) == CrLf;
        R = QStringLiteral(" ");
        caret = P - 1; // just after the blank
        break;
    case forms::vbKeyDelete:
        handled = T.mid(P, 2) == CrLf;
        R = QStringLiteral(" ");
        caret = P; // before the blank, as a deletion leaves it
        break;
    default:
        // The keys that edit nothing (modifiers, moves, a copy) leave a
        // selection alone; what a shortcut changes the change rule undoes.
        if (MovesOnly(KeyCode) || (Shift & forms::vbCtrlMask))
            return;
        // Any other key: a selection goes, the key's own edit is undone by
        // the change rule.
        caret = -1;
        break;
    }
    if (caret >= 0) {
        // Enter, Backspace and Delete are the rule's own: beside no line
        // break (or blank) they change nothing.
        KeyCode = 0;
        if (!handled)
            return;
    }
    {
        const QScopedValueRollback<bool> own(bMateOwnChange, true);
        txtMate->SelText(R);
        goAttDoc->aMate(MaterialTidy(txtMate->Text(), R));
        txtMate->Text(goAttDoc->aMate());
        txtMate->SelStart(caret >= 0 ? caret : P);
    }
    FieldModifyColor(txtMate, goAttDoc->aMateFirst(), nullptr);
}

void frmTitle1::cmdMates_Click()
{
    auto* icMates = Control<forms::ImageCombo>("icMates");
    if (icMates->Count() == 0)
        return;
    const int selected = icMates->SelectedItem();
    const QString K = selected > 0 ? basic::Trim(icMates->ItemTag(selected)) : QString();
    QString S = basic::Trim(icMates->Text());
    if (S.isEmpty())
        S = basic::Trim(icMates->ItemText(1));
    // Density first now: the materials come first after, and the other way round.
    MatesComboFill(sArrMateCA, sArrDensCA, K, !basic::Like(S, QStringLiteral("#*")));
}

void frmTitle1::icMates_Click()
{
    auto* icMates = Control<forms::ImageCombo>("icMates");
    desktop::BusyCursor busy;
    forms::DoEvents();
    // An item names its material and density apart by five blanks.
    if (!icMates->Text().contains(FiveBlanks)) {
        Field("txtMass")->Text(QString());
        return;
    }
    // The material: after the density when the item begins with it.
    const QString S = icMates->Text();
    const qsizetype blanks = S.indexOf(FiveBlanks);
    const QString M = basic::Trim(basic::Like(basic::Trim(S), QStringLiteral("#*")) ? S.mid(blanks + FiveBlanks.size())
                                                                                     : S.left(blanks));
    if (QLineEdit* edit = icMates->lineEdit())
        edit->deselect();
    // Only the Pro/ENGINEER part takes the model material from the list
    // here; the CATIA model keeps its material and its mass.
    if (!gbProEMode || !CatiaTitle || !goAttDoc)
        return;
    if (!CatiaTitle->AssignMaterial(M)) {
        static_cast<void>(SelectByTag(icMates, goAttDoc->aPartMate()));
        return;
    }
    goAttDoc->aPartMate(M);
    goAttDoc->TrueMass(CatiaTitle->GetComponentMass(gbOnlyKg, false));
    Field("txtMass")->Text(goAttDoc->TrueMass());
}

void frmTitle1::LibrPartMaterialChange(IclsAttDoc& oAD, const QString& sMate, forms::Panel* pnStatus)
{
    if (!CadMode() || !gbDrawDocPart)
        return;
    auto* icMates = Control<forms::ImageCombo>("icMates");
    forms::TextBoxBase* txtMass = Field("txtMass");
    if (sMate.isEmpty()) {
        txtMass->Text(QString());
        icMates->Text(QString());
        return;
    }
    // Every way out gives back the status text, the redrawing and the pointer.
    struct Restore {
        forms::Panel* panel;
        ~Restore()
        {
            StatusTextSet(panel, QString());
            desktop::LockWindowUpdate(0);
        }
    };
    desktop::Guarded(desktop::OnError(QStringLiteral("LibrPartMaterialChange")), [&] {
        StatusTextSet(pnStatus, QStringLiteral("Поиск материала модели соответствующего обозначению метериала..."));
        desktop::BusyCursor busy;
        forms::DoEvents();
        const Restore restore{pnStatus};
        desktop::LockWindowUpdate(hWnd());
        oAD.aMate(sMate);
        QString D;
        const QString A = goQuorvanet ? goQuorvanet->MateAIByObozMate(oAD.aMateDB(), D) : QString();
        if (A.isEmpty()) {
            oAD.aPartMate(A);
            oAD.aPartDens(D);
            static_cast<void>(SelectByTag(icMates, QStringLiteral("Default")));
            txtMass->Text(QString());
            return;
        }
        if (!SelectByTag(icMates, A)) {
            icMates->Text(QString());
            return;
        }
        // The CATIA model takes the density from MATES; the mass is read
        // again without offering to load the model. The Pro/ENGINEER part
        // takes the library material and its density.
        if (gbProEMode && CatiaTitle) {
            D = CatiaTitle->DensityByMaterial(A);
            static_cast<void>(CatiaTitle->AssignMaterial(A));
        }
        if (CatiaTitle)
            oAD.TrueMass(CatiaTitle->GetComponentMass(gbOnlyKg, false));
        oAD.aPartMate(A);
        oAD.aPartDens(D);
        txtMass->Text(oAD.TrueMass());
    });
}

void frmTitle1::txtMass_DblClick()
{
    if (!CadMode() || !goAttDoc)
        return;
    ReadingFromModel(sbTitle1->Panels(1), QStringLiteral("Считывание массы..."), [this] {
        // The CATIA model may be offered for loading; a mass that cannot
        // be read keeps the last one.
        const QString mass = CatiaTitle ? CatiaTitle->GetComponentMass(gbOnlyKg, true) : QString();
        if (!mass.isEmpty()) {
            goAttDoc->TrueMass(mass);
            Field("txtMass")->Text(WithoutKg(mass));
        }
    });
}

void frmTitle1::txtMass_Change()
{
    forms::TextBoxBase* txtMass = Field("txtMass");
    if (goAttDoc)
        FieldModifyColor(txtMass, goAttDoc->aMassFirst(), Control<forms::Label>("lblMass2"));
    if (!CadMode() || !goAttDoc)
        return;
    const QString S = WithoutStar(WithoutKg(txtMass->Text()));
    const QString T = WithoutKg(goAttDoc->TrueMass());
    txtMass->ForeColor(basic::StrComp(S, T, basic::CompareMethod::Text) == 0 ? Black : Red);
    const QString tip = QStringLiteral("Масса изделия для первого базового вида — ") + goAttDoc->TrueMass();
    txtMass->ToolTipText(tip);
    Control<forms::Label>("lblMass2")->ToolTipText(tip);
}

void frmTitle1::txtScal_DblClick()
{
    if (!CadMode() || !goAttDoc)
        return;
    // CATIA: the scale read with the document stays the model's.
    ReadingFromModel(sbTitle1->Panels(1), QStringLiteral("Считывание массштаба..."), [this] {
        if (gbProEMode && CatiaTitle)
            goAttDoc->TrueScal(CatiaTitle->GetFirstDrawViewScale());
        Field("txtScal")->Text(goAttDoc->TrueScal());
    });
}

void frmTitle1::txtScal_Change()
{
    if (!CadMode() || !goAttDoc)
        return;
    forms::TextBoxBase* txtScal = Field("txtScal");
    const QString S = WithoutStar(QString(txtScal->Text()).remove(QLatin1Char(' ')));
    const QString T = QString(goAttDoc->TrueScal()).remove(QLatin1Char(' '));
    txtScal->ForeColor(S == T ? Black : Red);
    const QString tip = QStringLiteral("Масштаб базового (первого) вида  ") + goAttDoc->TrueScal();
    txtScal->ToolTipText(tip);
    Control<forms::Label>("lblScal2")->ToolTipText(tip);
    FieldModifyColor(txtScal, goAttDoc->aScalFirst(), Control<forms::Label>("lblScal2"));
}
