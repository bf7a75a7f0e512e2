// The record editor of the specification window: the name, note and heading
// boxes with their line counts, the width markers, the name picker, the
// names into the models' part numbers, the attributes or the file name into
// the name, and Apply, which writes the edited line into the record, the
// component in the current execution or in all executions, and the
// database.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/common/modComboSize.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/Required.h"
#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/engine/SpecMarkers.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/NaimForList.h"
#include "mavo/specification/window/RecordLineTexts.h"
#include "platform/desktop/BeepAndSleep.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsQuorvanet.h"

#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Breaks tidied and double blanks collapsed, as the editor stores texts.
QString Tidy(const QString& text) { return DoubleSpacesRemove(LineBreaksTidy(text, kCrLf)); }

// The ":" tail of a line (from its last ":"), "" without one.
QString TailOf(const QString& line)
{
    // The colon belongs to the result, so the tail can be appended to a new line as it is:
    // "Вал:1:2" gives ":2".
    const qsizetype colon = line.lastIndexOf(u':');
    return colon >= 0 ? line.mid(colon) : QString();
}

// The type prefix a line carries while designations are not recognised.
QString TypePrefix(const QString& sect)
{
    // Sections "2" and "3" are the ones the options for assemblies and parts stand for in
    // cmdApply_Click. The prefix ends with a blank, so it can be put straight before a name, and
    // other sections get none.
    if (gbObozRecognition)
        return {};
    if (sect == QLatin1String("2"))
        return QStringLiteral("СБ ");
    if (sect == QLatin1String("3"))
        return QStringLiteral("ДЕ ");
    return {};
}

void Bold(forms::ControlBase& control, bool bold)
{
    // The current font is copied and its weight alone changed, so family and size stay as they
    // were.
    QFont font = control.Widget().font();
    font.setBold(bold);
    control.SetFont(font);
}

// The box's line count in its tip and its caption's, and after the caption
// (nothing after it for an empty box).
void LineCountShow(forms::TextBoxBase& box, forms::Label& label, const QString& caption)
{
    qint32 n = 0;
    const QString count = LineCount(box.Text(), &n);
    box.ToolTipText(count);
    label.ToolTipText(count);
    label.Caption(caption + (n > 0 ? count : QString()));
}

// The per-character wait of the move animation, ms.
int SlideWait(int k) { return int(std::lround(k * 0.5 + 8)); }

void SlideStep(forms::TextBoxBase& box, const QString& text, int k)
{
    // At k = 1 the whole text is shown and at k = size + 1 nothing, so a rising k pushes the text
    // out to the left and a falling k brings it back. The wait grows with k: 9 ms at 1, 13 ms at
    // 10. The repaint is forced because no events are handled between steps.
    desktop::Sleep(SlideWait(k));
    box.Text(text.mid(k - 1));
    box.Widget().repaint();
}

} // namespace

void frmSpec::HookEditor()
{
    auto* txtNaim = Control<forms::MultiLineTextBox>("txtNaim");
    txtNaim->Change = [this] { txtNaim_Change(); };
    Control<forms::MultiLineTextBox>("txtPrim")->Change = [this] { txtPrim_Change(); };
    for (const char* name : {"txtPartNumber", "txtDescription", "txtStockNumber"}) {
        auto* box = Control<forms::TextBox>(QLatin1String(name));
        box->Change = [box] { box->ToolTipText(box->Text()); };
    }
    Control<forms::CheckBox>("chkHead")->Click = [this] { chkHead_Click(); };
    for (int i = 0; i < 2; ++i) {
        auto* txtHead = Control<forms::MultiLineTextBox>("txtHead", i);
        // The index is captured by value, since the loop variable no longer exists when the event
        // arrives.
        txtHead->Change = [this, i] { txtHead_Change(i); };
        txtHead->KeyUp = [this, i](int& keyCode, int shift) { txtHead_KeyUp(i, keyCode, shift); };
        auto* marker = Control<forms::PictureBox>("picLimit", i);
        marker->MouseDown = [this, i](int button, int shift, double x, double y) {
            picLimit_MouseDown(i, button, shift, x, y);
        };
        marker->MouseMove = [this, i](int button, int shift, double x, double y) {
            picLimit_MouseMove(i, button, shift, x, y);
        };
        marker->MouseUp = [this, i](int button, int shift, double x, double y) {
            picLimit_MouseUp(i, button, shift, x, y);
        };
    }
    auto* imcNaim = Control<forms::ImageCombo>("imcNaim");
    imcNaim->Click = [this] { imcNaim_Click(); };
    imcNaim->DropDown = [this] { imcNaim_DropDown(); };
    Control<forms::CheckBox>("chkNaimToPnum")->Click = [this] { chkNaimToPnum_Click(); };
    // The index tells how far the edit spreads: 0 to equal names in the current execution, 1 to
    // the component in the current execution, 2 to the component in all executions.
    for (int i = 0; i < 3; ++i)
        OwnCommand(QStringLiteral("cmdApply_Click(%1)").arg(i), [this, i] { cmdApply_Click(i); });
    OwnCommand(QStringLiteral("cmdAttrToNaim_Click"), [this] { cmdAttrToNaim_Click(); });
    OwnCommand(QStringLiteral("cmdFileToNaim_Click"), [this] { cmdFileToNaim_Click(); });
}

// The boxes.

void frmSpec::txtNaim_Change()
{
    LineCountShow(*Control<forms::MultiLineTextBox>("txtNaim"), *Control<forms::Label>("lblNaim"),
                  QStringLiteral("&Наименование: "));
    // Part number and file name are coloured for a selected component in Inventor mode. In
    // dictionary editing the list rows are not components, so the step is left out.
    if (!st.bEditData && Control<forms::ListView>("lvOccu")->SelectedItem() > 0 && gbInventorMode)
        ForeColorPartNumberAndFileName();
}

void frmSpec::txtPrim_Change()
{
    LineCountShow(*Control<forms::MultiLineTextBox>("txtPrim"), *Control<forms::Label>("lblPrim"),
                  QStringLiteral("&Примечание: "));
}

void frmSpec::chkHead_Click()
{
    const bool checked = Control<forms::CheckBox>("chkHead")->Value() == forms::vbChecked;
    // The two heading boxes and the name box replace each other, so exactly one of the two kinds
    // is shown.
    for (int i = 0; i < 2; ++i)
        Control<forms::MultiLineTextBox>("txtHead", i)->Visible(checked);
    Control<forms::MultiLineTextBox>("txtNaim")->Visible(!checked);
}

void frmSpec::txtHead_Change(int Index)
{
    // The caption goes back to its plain form because the line count that txtNaim_Change adds to
    // it belongs to the name box.
    Control<forms::Label>("lblNaim")->Caption(QStringLiteral("&Наименование:"));
    auto* txtHead = Control<forms::MultiLineTextBox>("txtHead", Index);
    txtHead->ToolTipText(QStringLiteral("Только разбивка по строкам. ") + LineCount(txtHead->Text()));
}

void frmSpec::txtHead_KeyUp(int Index, int KeyCode, int Shift)
{
    // TextBoxKeyUp is a hook that may be unset, and keys are then ignored here. Box 0 works
    // against the group heading and box 1 against the size heading.
    if (TextBoxKeyUp)
        TextBoxKeyUp(*Control<forms::MultiLineTextBox>("txtHead", Index), Index == 0 ? st.sHeadGroup : st.sHeadSize,
                     KeyCode, Shift, QString());
}

// The width markers.

void frmSpec::picLimit_MouseDown(int /*Index*/, int Button, int /*Shift*/, double /*X*/, double /*Y*/)
{
    // One flag serves both markers. Moves are ignored until the left button sets it, and
    // picLimit_MouseUp clears it.
    if (Button == forms::vbLeftButton)
        st.bMoving = true;
}

void frmSpec::picLimit_MouseMove(int Index, int /*Button*/, int /*Shift*/, double X, double /*Y*/)
{
    if (!st.bMoving)
        return;
    // The wrappers hand the drag logic its controls without tying it to this window. Marker and
    // sign are passed as changeable, while the two boxes are const and serve as references.
    WidgetMarkerControl marker(Control<forms::PictureBox>("picLimit", Index)->Widget());
    WidgetMarkerControl sign(Control<forms::PictureBox>("picVarSp")->Widget());
    const WidgetMarkerControl nameBox(Control<forms::MultiLineTextBox>("txtNaim")->Widget());
    const WidgetMarkerControl noteBox(Control<forms::MultiLineTextBox>("txtPrim")->Widget());
    MarkerDragDispatch(Index, marker, sign, nameBox, noteBox, X);
}

void frmSpec::picLimit_MouseUp(int Index, int Button, int /*Shift*/, double /*X*/, double /*Y*/)
{
    // Releasing another button must not end a drag that the left button still holds.
    if (Button != forms::vbLeftButton)
        return;
    st.bMoving = false;
    const WidgetMarkerControl marker(Control<forms::PictureBox>("picLimit", Index)->Widget());
    const WidgetMarkerControl nameBox(Control<forms::MultiLineTextBox>("txtNaim")->Widget());
    const WidgetMarkerControl noteBox(Control<forms::MultiLineTextBox>("txtPrim")->Widget());
    // A store that refuses the offset only loses it for the next start.
    static_cast<void>(LimitSettingKey(Index, marker, nameBox, noteBox, Name()));
}

// The name picker.

void frmSpec::imcNaim_Click()
{
    auto* imcNaim = Control<forms::ImageCombo>("imcNaim");
    if (imcNaim->SelectedItem() > 0)
        Control<forms::MultiLineTextBox>("txtNaim")->Text(imcNaim->ItemText(imcNaim->SelectedItem()));
}

void frmSpec::imcNaim_DropDown()
{
    ImageComboDropWidth(*this, *Control<forms::ImageCombo>("imcNaim"), *Timer1, 0);
}

// Names into the models' part numbers.

void frmSpec::chkNaimToPnum_Click()
{
    // While the window loads, a change of the box is not a user's choice, so it must neither save
    // the setting nor ask the question.
    if (st.mbLoad)
        return;
    auto* chkNaimToPnum = Control<forms::CheckBox>("chkNaimToPnum");
    gbOccurencesUpdate = chkNaimToPnum->Value() == forms::vbChecked;
    static_cast<void>(registry::SaveSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("OccurencesUpdate"),
                                            gbOccurencesUpdate ? QStringLiteral("1") : QStringLiteral("0")));
    // The setting is already saved at this point. The question follows when the box has been
    // switched on and a component is selected.
    const int selected = Control<forms::ListView>("lvOccu")->SelectedItem();
    if (selected <= 0 || !gbOccurencesUpdate)
        return;
    const int answer = desktop::MsgBox(QStringLiteral("Обновить все Part Number наименованием?\r\n"
                                                      "Да\t- обновить у всех компонентов\r\n"
                                                      "Нет\t- обновить у текущего компонента\r\n"
                                                      "Отмена\t- не обновлять"),
                                       desktop::vbYesNoCancel | desktop::vbQuestion);
    if (answer == desktop::vbCancel) {
        chkNaimToPnum->Value(forms::vbUnchecked);
        return;
    }
    // Records whose path lies outside the project directory keep their part number, unless they
    // are virtual components, which are updated wherever they stand.
    const auto update = [this](clsOccu& rec) {
        if (rec.FullFileName.contains(st.sDirPj, Qt::CaseInsensitive) || rec.ThisVirtComp)
            rec.ObozNew = NaimFromNaimLine(rec.LineNew);
    };
    if (answer == desktop::vbYes) {
        for (size_t j = 1; j < goArrOccu.size(); ++j)
            update(*goArrOccu[j]);
    } else {
        // The list row is not the record number, so ItemRecord translates it, and at() rejects a
        // number outside the array.
        update(*goArrOccu.at(size_t(ItemRecord(selected))));
    }
    // The row is clicked again so that the boxes show the new part number.
    lvOccu_ItemClick(selected);
}

// Attributes or the file name into the name.

void frmSpec::cmdAttrToNaim_Click()
{
    auto* txtPartNumber = Control<forms::TextBox>("txtPartNumber");
    auto* txtDescription = Control<forms::TextBox>("txtDescription");
    if (gsAttrToNaim == QLatin1String("0"))
        MoveToNaim(txtPartNumber);
    else if (gsAttrToNaim == QLatin1String("1"))
        MoveToNaim(txtPartNumber, txtDescription);
    else if (gsAttrToNaim == QLatin1String("2"))
        MoveToNaim(txtDescription);
}

void frmSpec::cmdFileToNaim_Click()
{
    auto* txtFileName = Control<forms::MultiLineTextBox>("txtFileName");
    // The text is set left for the slide, as SlideStep cuts characters from the front, and is
    // centred again after the move.
    Bold(*txtFileName, false);
    txtFileName->Alignment(forms::vbLeftJustify);
    MoveToNaim(txtFileName);
    txtFileName->Alignment(forms::vbCenter);
}

void frmSpec::MoveToNaim(forms::TextBoxBase* txtSource1, forms::TextBoxBase* txtSource2)
{
    auto* txtNaim = Control<forms::MultiLineTextBox>("txtNaim");
    // Both texts are saved first because the slide empties the boxes, and they are put back from
    // these copies at the end.
    const QString s1 = txtSource1 ? txtSource1->Text() : QString();
    const QString s2 = txtSource2 ? txtSource2->Text() : QString();
    if (!s1.isEmpty() || !s2.isEmpty())
        txtNaim->Text(QString());

    // The sources slide out to the left.
    for (const auto& [box, text] : {std::pair{txtSource1, s1}, std::pair{txtSource2, s2}})
        if (!text.isEmpty())
            for (int k = 1; k <= text.size() + 1; ++k)
                SlideStep(*box, text, k);
    desktop::Sleep(250);

    QString t = s1;
    // A file name loses its extension from the last dot on, then everything from the first square
    // bracket and the blanks before it: "АБ.01 Вал [2].ipt" becomes "АБ.01 Вал". Other sources are
    // taken whole.
    if (txtSource1 && txtSource1->Name() == QLatin1String("txtFileName")) {
        if (const qsizetype dot = t.lastIndexOf(u'.'); dot >= 0)
            t.truncate(dot);
        if (const qsizetype bracket = t.indexOf(u'['); bracket >= 0) {
            t.truncate(bracket);
            while (t.endsWith(u' '))
                t.chop(1);
        }
    }
    if (txtSource1)
        txtSource1->Text(QString());
    QuotesNormalize(t);
    if (!s2.isEmpty())
        t += u' ' + s2;
    // When the first source is empty, joining leaves a blank in front of the second text; trimming
    // removes it.
    t = t.trimmed();

    // The name rises into the box line by line.
    for (int lines = 3; lines >= 0; --lines) {
        // Three leading breaks put the name on the fourth line, and each pass takes one away. The
        // last pass runs with zero breaks, so the box ends with the bare name.
        txtNaim->Text(kCrLf.repeated(lines) + t);
        forms::DoEvents();
        desktop::Sleep(100);
    }
    forms::DoEvents();
    desktop::Sleep(250);

    // The sources slide back.
    for (const auto& [box, text] : {std::pair{txtSource2, s2}, std::pair{txtSource1, s1}})
        if (!text.isEmpty())
            for (int k = int(text.size()); k >= 1; --k)
                SlideStep(*box, text, k);
    if (txtSource2)
        txtSource2->Text(s2);
    if (txtSource1) {
        txtSource1->Text(s1);
        txtSource1->ForeColor(ButtonText);
        Bold(*txtSource1, false);
    }
}

// Apply.

void frmSpec::cmdApply_Click(int Index)
{
    // 1. The selected row's record.
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int selected = lvOccu->SelectedItem();
    if (lvOccu->Count() == 0 || selected <= 0)
        return;
    const int i = ItemRecord(selected);
    const bool bInclude = lvOccu->ItemChecked(selected);
    clsOccu& rec = *goArrOccu.at(size_t(i));
    // These values are copied now because the loop over the other occurrences compares with them.
    // The old name has to be taken here too, before rec.LineNew is overwritten further down.
    const QString sVar = rec.VarNumb;
    const QString sInst = rec.InstanceName;
    const QString sFile = rec.FileName;
    const QString sFfn = rec.FullFileName;
    QString sOldNaim = NaimForList(rec.LineNew);

    // 2-3. The texts.
    auto* txtNaim = Control<forms::MultiLineTextBox>("txtNaim");
    auto* txtPrim = Control<forms::MultiLineTextBox>("txtPrim");
    if (TextIsEmpty(txtNaim->Text())) {
        desktop::MsgBox(QStringLiteral("Наименование не может отсутствовать.\r\nПожалуйста, введите наименование"),
                        desktop::vbInformation);
        txtNaim->Text(QString());
        static_cast<void>(txtNaim->SetFocus());
        return;
    }
    QString sNaim = Tidy(txtNaim->Text());
    QString sPrim = txtPrim->Text();
    if (TextIsEmpty(sPrim)) {
        sPrim.clear();
        txtPrim->Text(QString());
    } else {
        sPrim = Tidy(sPrim);
    }

    // 4. The designation split off by the first word.
    const bool optSbor = Control<forms::OptionButton>("optSbor")->Value();
    const bool optDeta = Control<forms::OptionButton>("optDeta")->Value();
    qsizetype wordEnd = sNaim.indexOf(u' ');
    // The first word ends at the first blank or break, whichever comes earlier. A name of a single
    // word leaves wordEnd at -1, and no designation is split off.
    if (const qsizetype br = sNaim.indexOf(kCrLf); br >= 0 && (wordEnd < 0 || br < wordEnd))
        wordEnd = br;
    QString sGuess;
    QString sOboz;
    if (wordEnd >= 0) {
        const QString firstWord = sNaim.left(wordEnd);
        // With recognition on, the word itself decides; otherwise the chosen option does. For
        // sections "2" and "3", "АБ.01 Вал" splits into the designation "АБ.01" and the name
        // "Вал". In other cases the name stays whole.
        if (gbObozRecognition)
            sGuess = SectByOboz(firstWord);
        else if (optSbor)
            sGuess = QStringLiteral("2");
        else if (optDeta)
            sGuess = QStringLiteral("3");
        if (sGuess == QLatin1String("2") || sGuess == QLatin1String("3")) {
            sOboz = firstWord;
            sNaim = sNaim.mid(wordEnd).trimmed();
        }
    }

    // 5. The database, on one connection for the series.
    QString sOldOboz;
    IclsQuorvanet& q = Required(goQuorvanet);
    bool bConn = false;
    q.ConnIsExist(bConn);
    sNaim = Tidy(sNaim);
    // MaskToDB has to see the breaks, so it runs before they are replaced by blanks. The note
    // below follows the same order.
    if (q.MaskToDB(sNaim, QStringLiteral("SP")) != 1)
        desktop::MsgBox(QStringLiteral("Распределение наименованя по строкам не сохранено"), desktop::vbExclamation,
                        gsProductTitle);
    sNaim.replace(kCrLf, QStringLiteral(" "));
    if (!sPrim.isEmpty() && sPrim.contains(kCrLf)) {
        QString column;
        // The breaks of a note are stored per grid, and the visible grid picks the column. With no
        // grid visible the message is shown and the edit goes on without them.
        if (Control<forms::FlexGrid>("fgSpec", 0)->Visible())
            column = QStringLiteral("SP_PRMA");
        else if (Control<forms::FlexGrid>("fgSpec", 1)->Visible())
            column = QStringLiteral("SP_PRMB");
        if (column.isEmpty() || q.MaskToDB(sPrim, column) != 1)
            desktop::MsgBox(QStringLiteral("Распределение примечания по строкам не сохранено"),
                            desktop::vbExclamation, gsProductTitle);
    }
    sPrim.replace(kCrLf, QStringLiteral(" "));
    if (!sOboz.isEmpty()) {
        // One document with two fields: element (0, 0) is the designation and (1, 0) the name.
        basic::StrArray2 arrDocs(1, 0);
        arrDocs(0, 0) = sOboz;
        arrDocs(1, 0) = sNaim;
        q.DocsToDB(arrDocs, QString(), QString());
        if (sGuess == QLatin1String("2")) {
            q.ExtractObozNaimFromDocus(st.arrSbor, QStringLiteral("Сборочные единицы"));
        } else {
            q.ExtractObozNaimFromDocus(st.arrDeta, QStringLiteral("Детали"));
            // The old designation is noted for parts alone. For assemblies it stays empty, and the
            // rebuilding of blank references in the loop below is then skipped.
            if (const qsizetype blank = sOldNaim.indexOf(u' '); blank >= 1)
                sOldOboz = sOldNaim.left(blank);
        }
    } else if (SectByNaim(st, sNaim) == QLatin1String("4")) {
        // A standard item without a split designation joins the dictionary of standard items, and
        // the array is read again so the new entry is in it.
        q.PrchMateToDB({sNaim}, {});
        q.StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), QStringLiteral("SP"), st.arrStan,
                             gsArrStd, true);
    }
    q.ConnEnd(bConn);

    // 6-7. The new text and its section.
    QString sNew = sOboz.isEmpty() ? sNaim : sOboz + u' ' + sNaim;
    // The section is judged from the full text, designation included. With recognition off, a
    // chosen assembly or part option overrides the result.
    QString sSect = SectByNaim(st, sNew);
    if (!gbObozRecognition) {
        if (optSbor)
            sSect = QStringLiteral("2");
        else if (optDeta)
            sSect = QStringLiteral("3");
    }
    rec.Sect = sSect;

    // 8-9. The old tail; a blank keeps its reference.
    QString sTail;
    // The tail is cut off the old name and later put back behind the new one: "АБ.01 Вал:3" gives
    // the tail ":3" and the name "АБ.01 Вал". A colon in first place is not taken as a tail.
    if (const qsizetype colon = sOldNaim.lastIndexOf(u':'); colon >= 1) {
        sTail = sOldNaim.mid(colon);
        sOldNaim.truncate(colon);
    }
    if (rec.ThisZagot) {
        if (const QString zagot = ZagotForOboz(sOldNaim); !zagot.isEmpty())
            sNew += u' ' + zagot;
    }

    // 10-11. The new line of the record.
    const QString sPrimPart = sPrim.isEmpty() ? QString() : QStringLiteral(" [") + sPrim + u']';
    // The order is prefix, name, note in brackets, tail, for example "ДЕ АБ.01 Вал [note]:3".
    // IncludeExclude then applies the state of the row's check box.
    const QString sLine = IncludeExclude(TypePrefix(sSect) + sNew + sPrimPart + sTail, bInclude);
    rec.LineNew = sLine;
    const QString sNaimForSel = NaimForList(sLine);

    // 12. The other occurrences of the component, and the blanks made for it.
    if (!sFile.isEmpty()) {
        const QString sZagotOfI = ZagotForOboz(rec.LineNew);
        for (size_t j = 1; j < goArrOccu.size(); ++j) {
            clsOccu& other = *goArrOccu[j];
            // An occurrence is recognised by its instance name when it has one, otherwise by its
            // file name, in both cases regardless of letter case.
            const bool same = !other.InstanceName.isEmpty()
                ? other.InstanceName.compare(sInst, Qt::CaseInsensitive) == 0
                : other.FileName.compare(sFile, Qt::CaseInsensitive) == 0;
            if (!same) {
                // A record of another component still matters when it is a virtual blank made for
                // the edited file. If the designation has changed, the reference in its line is
                // rebuilt from the old one to the new one.
                const QStringList finished = other.FinishedPaths();
                if (other.ThisVirtComp && other.ThisZagot && !finished.isEmpty() && !finished.first().isEmpty()
                    && finished.contains(sFfn, Qt::CaseInsensitive) && !sOboz.isEmpty() && !sOldOboz.isEmpty()
                    && sOboz != sOldOboz)
                    other.LineNew = ZagotDlyaRebuild(other.LineNew, sOboz, sOldOboz);
                continue;
            }
            if (other.ThisZagot)
                continue;
            // This stands before the skip of the edited record, so that record gets its new part
            // number too. It also runs before the choice by Index, so occurrences in other
            // executions are updated whichever button was pressed.
            if (gbOccurencesUpdate && (other.FullFileName.contains(st.sDirPj, Qt::CaseInsensitive) || other.ThisVirtComp))
                other.ObozNew = sNew;
            if (j == size_t(i))
                continue;
            bool change = false;
            // Case 0 takes occurrences of this execution that already carry the new name, so their
            // note is brought into line. Cases 1 and 2 also demand the same blank reference as the
            // edited record, and case 2 drops the limit to one execution.
            switch (Index) {
            case 0:
                change = NaimFromNaimLine(other.LineNew) == sNew && other.VarNumb == sVar;
                break;
            case 1:
                change = other.VarNumb == sVar && ZagotForOboz(other.LineNew) == sZagotOfI;
                break;
            case 2:
                change = ZagotForOboz(other.LineNew).compare(sZagotOfI, Qt::CaseInsensitive) == 0;
                break;
            default:
                break;
            }
            if (!change)
                continue;
            // The section is set before the line is built, because the type prefix is derived from
            // it. With Index 0 the occurrence keeps its own section.
            if (Index != 0)
                other.Sect = sSect;
            // The occurrence keeps its own inclusion and the type prefix of its section.
            other.LineNew =
                IncludeExclude(TypePrefix(other.Sect) + sNew + sPrimPart + TailOf(other.LineNew), !IsExcluded(other));
        }
    }

    // 13-14. The record's blank and substitute follow; the blank names the new designation.
    int iZagot = 0;
    QString sBrace, sBracket, sZagot;
    // iZagot receives the number of the record's blank. As records count from 1, the starting 0
    // means that there is none.
    ZagotOrSubstituteChange(i, sVar, sSect, NaimLineSplit(sLine, sBrace, sBracket, sZagot), &iZagot);
    if (iZagot > 0) {
        // The whole reference is replaced, naming the designation or, without one, the name:
        // "(Заготовка для АБ.01)".
        clsOccu& blank = *goArrOccu.at(size_t(iZagot));
        if (const QString reference = ZagotForOboz(blank.LineNew); !reference.isEmpty())
            blank.LineNew.replace(reference, QStringLiteral("(Заготовка для ") + (sOboz.isEmpty() ? sNaim : sOboz)
                                                 + u')');
    }

    // 15. The specification again, with the edited record selected.
    bool bSort = true;
    // The refill comes last because it works from the records, so all changes to them have to be
    // finished by then.
    Work->FillingSpecAndOccu(bSort, sNaimForSel, false, true, 0);
}
