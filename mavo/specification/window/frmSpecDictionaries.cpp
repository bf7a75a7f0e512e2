// The name dictionaries of the specification window: their loading from the
// database, the switch between component editing and dictionary editing,
// the list filled with one dictionary, and the commands that add, change and
// delete entries and normative documents in the database.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/Required.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Like.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/InputBox.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/SystemInfo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QRegularExpression>

namespace {

// The break is two characters long, and the remove(0, 2) and chop(2) in EntryText rely on that
// length.
const QString kCrLf = QStringLiteral("\r\n");
// These two names choose the document rows that ExtractObozNaimFromDocus reads into arrSbor and
// arrDeta. The record editor passes the same two texts written out as literals, so a change here
// has to be repeated there.
const QString kSbor = QStringLiteral("Сборочные единицы");
const QString kDeta = QStringLiteral("Детали");
constexpr double kNameColumn = 3700; // twips

// The entry text of the name box as it is stored: single blanks, no blank
// beside a break, no empty line, no break at either end.
QString EntryText(const QString& box)
{
    QString text = box;
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    // One replace pass is not enough: four blanks become two after the first pass and one after
    // the second. The loop ends because each replacement used here is shorter than the text it
    // replaces.
    const auto collapse = [&text](const QString& from, const QString& to) {
        while (text.contains(from))
            text.replace(from, to);
    };
    collapse(QStringLiteral("  "), QStringLiteral(" "));
    // The order matters. Blanks are already single, so dropping the blank on either side of a
    // break can bring two breaks together, and the last collapse then merges them. "М8 \r\n
    // \r\nГОСТ" becomes "М8 \r\n\r\nГОСТ", then "М8\r\n\r\nГОСТ", then "М8\r\nГОСТ".
    collapse(kCrLf + u' ', kCrLf);
    collapse(u' ' + kCrLf, kCrLf);
    collapse(kCrLf + kCrLf, kCrLf);
    // After the collapse at most one break is left at either end, so a single cut is enough. A box
    // holding nothing but blanks and breaks ends up empty, and DataOkOrAdd then leaves without
    // writing.
    if (text.startsWith(kCrLf))
        text.remove(0, 2);
    if (text.endsWith(kCrLf))
        text.chop(2);
    return text;
}

} // namespace

// The developer rule.

bool frmSpec::DataDelAllowed()
{
    // Deletion is open to everybody unless the program path contains "_SOFT" in any letter case.
    // On such a path the user has to be named in the Developers setting, and an unknown user name
    // is refused.
    if (!gsAppPath.contains(QLatin1String("_SOFT"), Qt::CaseInsensitive))
        return true;
    const QString user = desktop::UserName();
    if (user.isEmpty())
        return false;
    const QString list = registry::GetSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("Developers"));
    // Names may be parted by commas, semicolons, blanks or any run of them: "user1; user2" gives
    // two names. Empty parts are dropped, so an empty setting yields no names and nobody is
    // allowed. The comparison ignores letter case.
    const QStringList developers = list.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    return developers.contains(user, Qt::CaseInsensitive);
}

// Add and change share DataOkOrAdd and differ by its flag, and the delete button and the delete
// menu item share one handler. The menu items mnuDataAdd and mnuDataChange do not touch entries:
// they lead to the commands for normative documents.
void frmSpec::HookDictionaries()
{
    OwnCommand(QStringLiteral("cmdDataAdd_Click"), [this] { DataOkOrAdd(false); });
    OwnCommand(QStringLiteral("cmdDataChange_Click"), [this] { DataOkOrAdd(true); });
    OwnCommand(QStringLiteral("cmdDataDel_Click"), [this] { cmdDataDel_Click(); });
    OwnCommand(QStringLiteral("mnuDataDel_Click"), [this] { cmdDataDel_Click(); });
    OwnCommand(QStringLiteral("mnuDataAdd_Click"), [this] { mnuDataDocumAdd_Click(); });
    OwnCommand(QStringLiteral("mnuDataChange_Click"), [this] { mnuDataDocumChange_Click(); });
}

// Loading.

void frmSpec::ArrayFromDB()
{
    // Fills the five dictionary arrays on one connection. Without a connection it leaves early and
    // the arrays keep what they held. The bConn passed to ConnIsExist goes on to ConnEnd, so a new
    // way out after the connection is made has to pass through ConnEnd as well.
    IclsQuorvanet& q = Required(goQuorvanet);
    bool bConn = false;
    if (!q.ConnIsExist(bConn))
        return;
    q.ExtractObozNaimFromDocus(st.arrSbor, kSbor);
    q.ExtractObozNaimFromDocus(st.arrDeta, kDeta);
    // Standard and other items come from the same table PRCHS. The two calls differ by the target
    // array and the last argument, which is true for the standard items, and every later reload of
    // arrStan has to pass it too.
    q.StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), QStringLiteral("SP"), st.arrStan, gsArrStd,
                         true);
    q.StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), QStringLiteral("SP"), st.arrPrch, gsArrStd);
    q.StanPrchMateFromDB(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("SP"), st.arrMate, gsArrStd);
    q.ConnEnd(bConn);
}

// The mode switch.

void frmSpec::DataEdit()
{
    // The steps run inside Guarded so that the unlocking below is still reached when one of them
    // fails; otherwise the window would stay without redrawing.
    LockWindowUpdate(true);
    // A failing step ends the switch; what was switched stays.
    desktop::Guarded(desktop::OnError::Kept(), [this] { DataEditSteps(); });
    LockWindowUpdate(false);
}

// Reads the wanted mode from st.bEditData, which the caller sets beforehand. The branches rebuild
// the list and the texts for one mode, and the common part after them shows, hides and enables the
// controls from the same flag, so both directions stay symmetrical.
void frmSpec::DataEditSteps()
{
    const bool dictionary = st.bEditData;
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    auto* fraOccu = Control<forms::Frame>("fraOccu");
    auto* lblOccu = Control<forms::Label>("lblOccu");
    forms::Panel* rec = sbOccu->Panels(QStringLiteral("rec"));
    forms::Panel* state = sbOccu->Panels(QStringLiteral("state"));
    if (dictionary) {
        // All five options are released, so no dictionary is chosen right after the switch. Until
        // one is picked, the change, add and delete commands find no section and answer with a
        // message.
        for (const char* name : {"optSbor", "optDeta", "optStan", "optPrch", "optMate"}) {
            auto* option = Control<forms::OptionButton>(QLatin1String(name));
            option->Enabled(true);
            option->Value(false);
        }
        for (int i = 0; i < 2; ++i)
            Control<forms::PictureBox>("picLimit", i)->BackColor(0x808080);
        Control<forms::TextBox>("txtVarSp")->ForeColor(0x808080);
        lblOccu->Caption(QStringLiteral("  В ы п а д а ю щ и й   с п и с о к"));
        // The splitter position is remembered before the list is widened over the frame, and
        // ControlsSize gets it back when component editing returns. A setting that cannot be saved
        // does not stop the switch.
        st.nSpecLeft = Control<forms::PictureBox>("picSplitter")->Left();
        static_cast<void>(registry::SaveSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("SpecLeft"),
                                                QString::number(st.nSpecLeft)));
        lvOccu->Checkboxes(false);
        lvOccu->Clear();
        // The width leaves the same margin on the right as on the left. It has to be set before
        // the columns are added, because the document column takes what the name column leaves: a
        // list 9000 wide gives 9000 - 3700 = 5300, and one narrower than 3700 gives 0.
        lvOccu->Width(fraOccu->Width() - 2 * lvOccu->Left());
        lvOccu->ClearColumns();
        lvOccu->AddColumn(QStringLiteral("Наименование"), kNameColumn);
        lvOccu->AddColumn(QStringLiteral("Документ"), std::max(0.0, lvOccu->Width() - kNameColumn),
                          QStringLiteral("docum"));
        rec->Picture(QPixmap());
        rec->Text(QString());
        state->Text(QStringLiteral("Редактирование выпадающего списка"));
        for (const char* name : {"txtNaim", "txtPrim", "txtFileName", "txtPartNumber", "txtStockNumber",
                                 "txtDescription"})
            Control<forms::TextBoxBase>(QLatin1String(name))->Text(QString());
        Control<forms::TextBox>("txtPartNumber")->ForeColor(ButtonText);
    } else {
        // The layout is restored from the remembered splitter position first, because the list
        // width below is computed from the left edge of the grid.
        ControlsSize(st.nSpecLeft);
        lblOccu->Caption(QStringLiteral("  С о с т а в н ы е   ч а с т и"));
        lvOccu->Checkboxes(true);
        lvOccu->Clear();
        OccuColumns();
        lvOccu->Width(std::max(0.0, Control<forms::FlexGrid>("fgSpec", 0)->Left() - 100));
        rec->Text(QString());
        rec->Picture(QPixmap());
        state->Text(QString());
        // At the window's own load the records are an earlier window's,
        // whose executions are gone: nothing is listed until a load.
        if (goArrOccu.size() > 1 && !st.mbLoad) {
            // The size is compared with 1 because records are counted from 1 in goArrOccu, and
            // element 0 alone means that there is nothing to list.
            bool bSort = true;
            Work->FillingSpecAndOccu(bSort, QString(), false, true, 0);
        }
    }

    tbOccu->Buttons(QStringLiteral("autosort"))->Enabled(!dictionary);
    for (const char* name : {"cmdDataChange", "cmdDataAdd"}) {
        auto* button = Control<forms::CommandButton>(QLatin1String(name));
        button->Visible(dictionary);
        button->Enabled(dictionary);
    }
    auto* cmdDataDel = Control<forms::CommandButton>("cmdDataDel");
    cmdDataDel->Enabled(dictionary);
    cmdDataDel->Visible(dictionary && DataDelAllowed());

    // Controls that belong to component editing alone are named here once and follow the flag in
    // both directions. A new control of that kind belongs in this list, otherwise it stays on
    // screen over the dictionary.
    for (const char* name : {"optOthe", "cboForWiring", "lblApply", "imcNaim", "picVarSp", "lblPartNumb",
                             "txtPartNumber", "lblStockNumb", "txtStockNumber", "lblDesc", "txtDescription",
                             "lblSpec", "picSp", "tsVars", "picSplitter"})
        Control<forms::ControlBase>(QLatin1String(name))->Visible(!dictionary);
    Control<forms::ControlBase>("imcNaim")->Enabled(!dictionary);
    for (int i = 0; i < 3; ++i)
        Control<forms::ControlBase>("cmdApply", i)->Visible(!dictionary);
    for (int i = 0; i < 2; ++i) {
        Control<forms::ControlBase>("picLimit", i)->Visible(!dictionary);
        Control<forms::ControlBase>("cmdMove", i)->Visible(!dictionary);
        Control<forms::ControlBase>("optViewOccu", i)->Visible(!dictionary);
    }
    // Of the two grids component editing shows the one of the variant.
    Control<forms::FlexGrid>("fgSpec", 0)->Visible(!dictionary && gsVariantSpec == QLatin1String("0"));
    // With a variant other than "0" or "1" neither grid is shown, and Apply in the record editor
    // then finds no column under which to store the line breaks of a note.
    Control<forms::FlexGrid>("fgSpec", 1)->Visible(!dictionary && gsVariantSpec == QLatin1String("1"));
    for (const char* name : {"chkNaimToPnum", "cmdFileToNaim", "cmdAttrToNaim", "txtPrim"})
        Control<forms::ControlBase>(QLatin1String(name))->Enabled(!dictionary);

    auto* cmdAddItem = Control<forms::CommandButton>("cmdAddItem");
    // The row count is read after the list has been refilled above. In Inventor mode the button
    // appears when no component is listed, while in CATIA and Pro/E modes it is there regardless
    // of the count.
    cmdAddItem->Visible(!dictionary && (gbCatiaMode || gbProEMode || (gbInventorMode && lvOccu->Count() == 0)));
    if (gbProEMode)
        cmdAddItem->ToolTipText(QStringLiteral("Вставить номер позиции на сборочном чертеже"));
}

// The list of one dictionary.

void frmSpec::FillingDataList(const basic::StrArray2& arr, const QString& sHead, const QString& sHeadIcon,
                              const QString& sItemIcon, bool bHoldPlace)
{
    // During a deletion the delete command holds the redraw lock itself and gives it back on its
    // way out, so this method neither takes nor releases the lock while bDataDel is set.
    if (!st.bDataDel)
        LockWindowUpdate(true);
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    // The heading is more than a caption: DataListRefill reads it back to find out which
    // dictionary is shown, so its text has to match the strings compared there.
    lvOccu->ColumnHeaderText(0, sHead);
    lvOccu->ColumnHeaderIcon(0, sHeadIcon);
    // Scroll position and selection are read before Clear, which empties the list they refer to.
    const int top = bHoldPlace ? lvOccu->TopIndex() : 0;
    const int selected = bHoldPlace ? lvOccu->SelectedItem() : 0;
    lvOccu->Clear();
    if (arr.IsEmpty() || arr(0, 0).isEmpty()) {
        if (!st.bDataDel)
            LockWindowUpdate(false);
        return;
    }
    IclsQuorvanet& q = Required(goQuorvanet);
    // Element (0, k) is the database key and (2, k) the text. Rows are added in array order and
    // counted from 1, so row r belongs to entry r - 1. DataOkOrAdd and cmdDataDel_Click find the
    // key this way; sorting the rows alone would make them hit another record.
    for (int k = 0; k <= arr.UBound(2); ++k) {
        QString text = arr(2, k);
        const QString document = q.DocumFromNaim(text);
        const int row = lvOccu->AddItem(text);
        lvOccu->ItemSmallIcon(row, sItemIcon);
        if (!document.isEmpty())
            lvOccu->SubItem(row, 1, document);
    }
    const int count = lvOccu->Count();
    sbOccu->Panels(QStringLiteral("rec"))->Text(QString::number(count));
    // The old row is kept but limited to the new count: with row 12 of 12 selected and 11 entries
    // left, row 11 is taken. Without bHoldPlace the first row is selected.
    const int item = bHoldPlace && selected > 0 ? std::min(selected, count) : 1;
    lvOccu->SelectedItem(item);
    lvOccu->EnsureVisible(item);
    // EnsureVisible scrolls no further than needed. Going to the last row first and then back up
    // to the old top row brings that row to the upper edge again.
    if (bHoldPlace && top > 0 && lvOccu->TopIndex() < top) {
        lvOccu->EnsureVisible(count);
        lvOccu->EnsureVisible(top);
    }
    lvOccu_ItemClick(item);
    static_cast<void>(lvOccu->SetFocus());
    if (!st.bDataDel)
        LockWindowUpdate(false);
}

// Add and change.

void frmSpec::DataOkOrAdd(bool bChange)
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    if (lvOccu->Count() == 0)
        return;
    // Selection and scroll position are taken now because the forwarded option click below lists
    // the dictionary anew.
    const int selected = lvOccu->SelectedItem();
    const int top = lvOccu->TopIndex();
    const QString text = EntryText(Control<forms::MultiLineTextBox>("txtNaim")->Text());
    if (text.isEmpty())
        return;
    // The text with its breaks goes to the database, while this one-line form serves the check for
    // standard items and the search for the added row in the list.
    const QString oneLine = QString(text).replace(kCrLf, QStringLiteral(" "));
    const auto option = [this](const char* name) { return Control<forms::OptionButton>(QLatin1String(name))->Value(); };
    // Gives the key of the record to change: for row 3 it is element (0, 2). An addition, a
    // missing selection or a row beyond the array gives 0.
    const auto keyIn = [&](const basic::StrArray2& arr) {
        return bChange && selected > 0 && selected - 1 <= arr.UBound(2) ? arr(0, selected - 1).toInt() : 0;
    };
    const QString prchs = QStringLiteral("PRCHS");
    const QString prch = QStringLiteral("PRCH");
    const QString sp = QStringLiteral("SP");

    IclsQuorvanet& q = Required(goQuorvanet);
    qint32 written = 0;
    bool bConn = false;
    if (option("optSbor") || option("optDeta")) {
        // Their entries are documents; the list is only shown again.
        Forward(option("optSbor") ? QStringLiteral("optSbor_Click") : QStringLiteral("optDeta_Click"));
    } else if (option("optStan")) {
        // The check comes before any database work, so a refused text leaves the dictionary
        // untouched. A missing goFunc counts as a refusal too.
        if (!goFunc || !goFunc->StandardProduct(oneLine, gsArrStd)) {
            desktop::MsgBox(QStringLiteral("Эта запись не для раздела \"Стандартные изделия\""), desktop::vbExclamation);
            return;
        }
        if (q.ConnIsExist(bConn)) {
            written = q.RecordInToDB(prchs, prch, sp, text, keyIn(st.arrStan));
            q.StanPrchMateFromDB(prchs, prch, sp, st.arrStan, gsArrStd, true);
            q.MaskToDB(text, sp);
            q.ConnEnd(bConn);
        }
        Forward(QStringLiteral("optStan_Click"));
    } else if (option("optPrch")) {
        // The letters of ГОСТ may be Cyrillic or Latin look-alikes, and a digit has to follow
        // somewhere after them: "Болт ГОСТ 7798" matches, "Болт по ГОСТ" does not.
        const bool standard = basic::Like(text, QStringLiteral("*[ГG][ОO][СS][ТT]*#*"));
        if (standard)
            desktop::MsgBox(QStringLiteral("Эта запись для раздела \"Стандартные изделия\""), desktop::vbExclamation);
        if (q.ConnIsExist(bConn)) {
            written = q.RecordInToDB(prchs, prch, sp, text, keyIn(st.arrPrch));
            if (standard) {
                // Stored all the same: the entry now belongs to the standard items.
                q.StanPrchMateFromDB(prchs, prch, sp, st.arrStan, gsArrStd, true);
                // Both arrays are read again because a changed entry can leave this one and join
                // the standard items. MaskToDB then gets the text with its breaks still in it.
                q.StanPrchMateFromDB(prchs, prch, sp, st.arrPrch, gsArrStd);
                q.MaskToDB(text, sp);
                q.ConnEnd(bConn);
                return;
            }
            q.StanPrchMateFromDB(prchs, prch, sp, st.arrPrch, gsArrStd);
            q.ConnEnd(bConn);
        } else if (standard) {
            return;
        }
        Forward(QStringLiteral("optPrch_Click"));
    } else if (option("optMate")) {
        if (q.ConnIsExist(bConn)) {
            written = q.RecordInToDB(QStringLiteral("MATES"), QStringLiteral("MATE"), sp, text, keyIn(st.arrMate));
            q.StanPrchMateFromDB(QStringLiteral("MATES"), QStringLiteral("MATE"), sp, st.arrMate, gsArrStd);
            q.ConnEnd(bConn);
        }
        Forward(QStringLiteral("optMate_Click"));
    } else {
        desktop::MsgBox(QStringLiteral("Не выбран раздел спецификации"), desktop::vbExclamation);
    }
    // Zero is the starting value, so this also catches a connection that could not be made, not
    // just a refused write.
    if (written < 1) {
        desktop::MsgBox(bChange ? QStringLiteral("Запись не изменена") : QStringLiteral("Запись не добавлена"),
                        desktop::vbExclamation);
        return;
    }

    const int count = lvOccu->Count();
    if (count == 0)
        return;
    int item = 1;
    if (bChange) {
        // The refilled list may be shorter than before, so row and scroll position are limited to
        // it. The return on an empty list above is what makes the range from 1 to count valid for
        // clamp.
        item = std::clamp(selected, 1, count);
        lvOccu->EnsureVisible(count);
        lvOccu->EnsureVisible(std::clamp(top, 1, count));
    } else {
        // An added entry can land anywhere in the refilled list, so it is looked up by its
        // one-line text. The first match wins, and without a match row 1 stays selected.
        for (int row = 1; row <= count; ++row)
            if (lvOccu->ItemText(row) == oneLine) {
                item = row;
                break;
            }
        lvOccu->EnsureVisible(item);
    }
    lvOccu_ItemClick(item);
    lvOccu->SelectedItem(item);
}

// Delete.

void frmSpec::cmdDataDel_Click()
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    // The rule holds for the button, the menu item and the keys alike.
    if (!DataDelAllowed() || st.bItemClick || lvOccu->Count() == 0)
        return;
    MousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The flag is raised before the list is touched, as FillingDataList checks it to leave the
    // redraw lock alone.
    st.bDataDel = true;
    LockWindowUpdate(true);
    // Every way out gives the pointer, the redrawing and the flag back.
    struct Restore {
        frmSpec& w;
        ~Restore()
        {
            w.LockWindowUpdate(false);
            w.st.bDataDel = false;
            w.MousePointer(forms::vbDefault);
        }
    } restore{*this};

    const int top = lvOccu->TopIndex();
    const int selected = lvOccu->SelectedItem();
    IclsQuorvanet& q = Required(goQuorvanet);
    bool bConn = false;
    if (!q.ConnIsExist(bConn))
        return;

    // Ties each option button to its array, table and key column. The option name is also used to
    // build the name of the click command, so it must be the control's exact name. A new
    // dictionary needs a row here and a matching reload in the chain below.
    const struct {
        const char* option;
        basic::StrArray2* arr;
        const char* table;
        const char* key;
    } dictionaries[] = {
        {"optSbor", &st.arrSbor, "DOCUS", "DOCU_ID"}, {"optDeta", &st.arrDeta, "DOCUS", "DOCU_ID"},
        {"optStan", &st.arrStan, "PRCHS", "PRCH_ID"}, {"optPrch", &st.arrPrch, "PRCHS", "PRCH_ID"},
        {"optMate", &st.arrMate, "MATES", "MATE_ID"},
    };
    const auto* shown = std::find_if(std::begin(dictionaries), std::end(dictionaries), [this](const auto& d) {
        return Control<forms::OptionButton>(QLatin1String(d.option))->Value();
    });
    if (shown == std::end(dictionaries)) {
        // Restore does not cover the connection, so this way out has to end it by hand.
        q.ConnEnd(bConn);
        desktop::MsgBox(QStringLiteral("Не выбран раздел спецификации"), desktop::vbExclamation);
        return;
    }
    qint32 deleted = 0;
    // A missing selection or a row beyond the array leaves deleted at 0, which leads to the
    // message below instead of a database call.
    if (selected > 0 && selected - 1 <= shown->arr->UBound(2)) {
        const qint32 key = (*shown->arr)(0, selected - 1).toInt();
        deleted = q.RecordIsDelete(QLatin1String(shown->table), QLatin1String(shown->key), key);
    }
    if (deleted >= 1) {
        const QString option = QLatin1String(shown->option);
        // The array is read again before the option click is forwarded, so that keys and rows
        // match for the next deletion. The last branch serves both PRCHS dictionaries, with the
        // final argument true for the standard items.
        if (option == QLatin1String("optSbor"))
            q.ExtractObozNaimFromDocus(st.arrSbor, kSbor);
        else if (option == QLatin1String("optDeta"))
            q.ExtractObozNaimFromDocus(st.arrDeta, kDeta);
        else if (option == QLatin1String("optMate"))
            q.StanPrchMateFromDB(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("SP"), st.arrMate,
                                 gsArrStd);
        else
            q.StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), QStringLiteral("SP"), *shown->arr,
                                 gsArrStd, option == QLatin1String("optStan"));
        Forward(option + QStringLiteral("_Click"));
    }
    q.ConnEnd(bConn);
    const int count = lvOccu->Count();
    // The counter is set here as well because FillingDataList leaves before its own count when the
    // dictionary has become empty.
    sbOccu->Panels(QStringLiteral("rec"))->Text(QString::number(count));
    if (deleted < 1) {
        desktop::MsgBox(QStringLiteral("Наименование не удалено из базы данных. Возможно, его там нет"),
                        desktop::vbExclamation);
        return;
    }
    if (count > 0) {
        // The row that moved up into the gap is selected. After deleting row 5 of 5, the limit
        // gives row 4.
        const int item = std::clamp(selected, 1, count);
        lvOccu->SelectedItem(item);
        lvOccu_ItemClick(item);
        lvOccu->EnsureVisible(count);
        lvOccu->EnsureVisible(std::clamp(top, 1, count));
    }
}

// Normative documents.

void frmSpec::mnuDataDocumAdd_Click()
{
    const QString answer = desktop::InputBox(QStringLiteral("Введите обозначение документа для добавления в базу данных"),
                                             QStringLiteral("Обозначение документа"));
    if (answer.isEmpty())
        return;
    Required(goQuorvanet).DocumToDB(answer);
    DataListRefill();
}

void frmSpec::mnuDataDocumChange_Click()
{
    const auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int selected = lvOccu->SelectedItem();
    // Without a selected row the old designation is empty. It is offered as the default answer and
    // then passed on to name the document being replaced.
    const QString old = selected > 0 ? lvOccu->SubItem(selected, 1) : QString();
    const QString answer = desktop::InputBox(QStringLiteral("Введите новое обозначение документа"),
                                             QStringLiteral("Обозначение документа"), old);
    if (answer.isEmpty())
        return;
    Required(goQuorvanet).DocumToDB(answer, old);
    DataListRefill();
}

void frmSpec::DataListRefill()
{
    // The changed document is split off the names again, in the same place.
    const QString header = Control<forms::ListView>("lvOccu")->ColumnHeaderText(0);
    // The arrays are not read again: FillingDataList repeats the split of the same names with the
    // documents now known to the database. Under any other heading the list stays as it is.
    if (header == QStringLiteral("Стандартные изделия"))
        FillingDataList(st.arrStan, header, QStringLiteral("headstan"), QStringLiteral("stan"), true);
    else if (header == QStringLiteral("Прочие изделия"))
        FillingDataList(st.arrPrch, header, QStringLiteral("headprch"), QStringLiteral("prch"), true);
    else if (header == QStringLiteral("Материалы"))
        FillingDataList(st.arrMate, header, QStringLiteral("headmate"), QStringLiteral("mate"), true);
}
