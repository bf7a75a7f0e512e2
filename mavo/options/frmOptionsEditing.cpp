// The handlers of the option controls: each checks its entry where a rule
// exists, keeps the pending value and its changed flag, and keeps the
// dependent controls in step.
#include "mavo/options/frmOptions.h"

#include "mavo/cad/inventor/IKespOptions.h"
#include "mavo/cad/proe/IUldaOptions.h"

#include "mavo/cad/catia/clsMavo.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/fs/SafeFile.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <algorithm>

namespace {

// Routes control events to handlers that turn what the user enters into unapplied settings.
// ConnectHandlers installs the callbacks; a handler that records a setting normalises the entry,
// puts it in m_pending or a working array, sets the changed flag by comparing with the value in
// force, and then calls ApplyEnabled. mbLoad is the shared gate: while it is set, controls are
// being filled by code and entries must not be recorded as edits. Red text doubles as state,
// because group and symbol handlers read it back to find bad entries. The marks of frequent mates
// and the template splitting bypass the pending values and act at once.
constexpr quint32 Black = 0;
constexpr quint32 Red = 255;
// Colour numbers here carry red in the lowest byte, so 255 is pure red rather than blue.
constexpr quint32 WindowText = 0;
constexpr quint32 WindowBack = 0x00FFFFFF;
constexpr quint32 ButtonFace = 0x00F0F0F0;

// The logo's file-open filter: description and pattern pairs.
const char* const LogoFilter[][2] = {
    {"Все рисунки (*.emf;*.wmf;*.jpg;*.jpeg;*.jfif;*.jpe;*.png;*.bmp;*.dib,*.rle;*.bmz;*.gif;*.gfa;*.emz;*.wmz;*.pcz;"
     "*.tif;*.tiff;*.cgm;*.epc;*.pct;*.pict;*.wpg)",
     "*.emf;*.wmf;*.jpg;*.jpeg;*.jfif;*.jpe;*.png;*.bmp;*.dib,*.rle;*.bmz;*.gif;*.gfa;*.emz;*.wmz;*.pcz;*.tif;*.tiff;"
     "*.cgm;*.epc;*.pct;*.pict;*.wpg"},
    {"Расширенный метафайл Windows (*.emf)", "*.emf"},
    {"Метафайл Windows (*.wmf)", "*.wmf"},
    {"Формат JPEG (*.jpg;*.jpeg;*.jfif;*.jpe)", "*.jpg;*.jpeg;*.jfif;*.jpe"},
    {"Формат PNG (*.png)", "*.png"},
    {"Точечный рисунок Windows (BMP) (*.bmp;*.dib,*.rle;*.bmz)", "*.bmp;*.dib,*.rle;*.bmz"},
    {"Формат GIF (*.gif;*.gfa)", "*.gif;*.gfa"},
    {"Сжатый расширенный метафайл Windows (*.emz)", "*.emz"},
    {"Сжатый метафайл Windows (*.wmz)", "*.wmz"},
    {"Сжатый Macintosh PICT (*.pcz)", "*.pcz"},
    {"Формат TIFF (*.tif;*.tiff)", "*.tif;*.tiff"},
    {"Формат CGM (*.cgm)", "*.cgm"},
    {"Формат EPC (*.epc)", "*.epc"},
    {"Формат Macintosh PICT  (*.pct;*.pict)", "*.pct;*.pict"},
    {"Формат WordPerfect Graphics (*.wpg)", "*.wpg"},
};

// The row number is also the list index of cboAttrNamesFor and the index into msArrAttrNames and
// gsArrAttrNames, so the rows must stay in the order of that list. Column 0 is the settings key,
// column 1 the value used when nothing is stored or the entry is empty.
const QString kParamDefaults[5][2] = {
    {QStringLiteral("AttrNamesForLength"), QStringLiteral("L,PL,G_L")},
    {QStringLiteral("AttrNamesForWidth"), QStringLiteral("Width")},
    {QStringLiteral("AttrNamesForHeight"), QStringLiteral("Height")},
    {QStringLiteral("AttrNamesForArea"), QStringLiteral("Area")},
    {QStringLiteral("AttrNamesForVolume"), QStringLiteral("Volume")},
};

QString Stored(const QString& key, const QString& defaultValue)
{
    // Reads the saved settings on each call and not m_pending, so the result is not affected by
    // edits that still wait for Apply.
    return registry::GetSetting(gsAppEXEName, gsSettingsSection, key, defaultValue);
}

// A box's text colour, remembered so that a group can ask which box is red.
void TextColor(forms::TextBox* box, quint32 color)
{
    box->ForeColor(color);
    // The colour and the property must change together. A direct ForeColor call on one of these
    // boxes would leave TextIsRed answering for the former colour.
    box->setProperty("textIsRed", color == Red);
}

bool TextIsRed(const forms::TextBox* box)
{
    // A box that was never coloured has no such property; the invalid variant converts to false,
    // so it counts as not red.
    return box->property("textIsRed").toBool();
}

void ReplaceAll(QString& text, const QString& what, const QString& by)
{
    // One pass is not enough: four spaces become two, and only the next pass makes them one. The
    // replacement must not contain the searched text, or the loop would not end.
    while (text.contains(what))
        text.replace(what, by);
}

} // namespace

// A replaceable function object, so the file choice can be supplied without opening the real
// dialog. Note the order: callers pass title, folder, filter, while the dialog's own structure
// takes title, filter, folder.
std::function<QString(QWidget*, const QString&, const QString&, const QString&)> frmOptions::FileOpenDialog =
    [](QWidget*, const QString& title, const QString& folder, const QString& filter) {
        return desktop::FileDialog({title, filter, folder, QString(), false});
    };

// Joins each control to its handler. Controls without side effects on others go straight to Track
// with their settings key; the rest get a handler of their own.
void frmOptions::ConnectHandlers()
{
    tsOptions->Click = [this] { tsOptions_Click(); };
    // The control's own Index is captured, not its position in the list, because chkBox_Click
    // compares fixed index numbers such as 15 and 25.
    for (forms::CheckBox* box : chkBox.Items())
        box->Click = [this, index = box->Index()] { chkBox_Click(index); };
    cboLinesIntWeight->Click = [this] { cboLines_Click(QStringLiteral("LinesIntWeight")); };
    cboLinesExtWeight->Click = [this] { cboLines_Click(QStringLiteral("LinesExtWeight")); };
    cboFonts->Click = [this] { cboFonts_Click(); };
    cboProjIndexName->Click = [this] { Track(QStringLiteral("ProjIndexName")); };
    cboFirstPageNumber->Click = [this] { Track(QStringLiteral("FirstPageNumber")); };
    cboMassBCH->Click = [this] { Track(QStringLiteral("MassForDetaLessDrawing")); };
    cboItemRule->Click = [this] { cboItemRule_Click(); };
    cboIzml->Click = [this] { cboIzml_Click(); };
    for (int i = 0; i < 3; ++i)
        optPosOfLite(i)->Click = [this] { Track(QStringLiteral("PositionOfLite")); };
    for (int i = 0; i < 2; ++i) {
        optPrchSortBy(i)->Click = [this] { Track(QStringLiteral("PrchSortBy")); };
        optFormatLBH(i)->Click = [this] { optFormatLBH_Click(); };
    }
    for (int i = 0; i < 3; ++i)
        optFrequent(i)->Click = [this, i] { optFrequent_Click(i); };
    txtFirstItem->Change = [this] { txtFirstItem_Change(); };
    txtDocsForWiring->Change = [this] { txtDocsForWiring_Change(); };
    txtPageApprNote->Change = [this] { txtPageApprNote_Change(); };
    for (int i = 0; i < 2; ++i)
        txtSym(i)->Change = [this] { txtSym_Change(); };
    // Describes one row of one-character boxes that is saved as a single comma-separated setting.
    // The mask is a Like pattern: "#" admits 0 to 9, "[1-9]" rules out zero.
    struct Group {
        forms::ControlArray<forms::TextBox>* boxes;
        const char* mask;
        const char* key;
        const char* defaultValue;
    };
    for (const Group& g : {Group{&txtItemStep, "[1-9]", "ItemsStepBeteenRecords", "1,1,1,1,1,1"},
                           Group{&txtItemReserve, "#", "ItemsReserveBeteenSections", "0,0,0,0,0,0"},
                           Group{&txtEmptyRowsRec, "#", "EmptyRowsBeteenRecords", "0,0,0,0,0,0,0,0"},
                           Group{&txtEmptyRowsSect, "[1-9]", "EmptyRowsBeteenSections", "1,1,1,1,1,1,1"}}) {
        // The group is captured by value because the braced list ends with the loop, while the
        // callbacks live on. The pointer inside it refers to a control array of the form, so it
        // stays valid as long as the form does.
        for (int i = 0; i < g.boxes->Count(); ++i)
            (*g.boxes)(i)->Change = [this, g, i] {
                ItemRowsChange(*g.boxes, i, QString::fromLatin1(g.mask), QString::fromLatin1(g.key),
                               QString::fromLatin1(g.defaultValue));
            };
    }
    txtLogoPath->Change = [this] { txtLogoPath_Change(); };
    cmdLogoPath->Click = [this] { cmdLogoPath_Click(); };
    lvFrequentMate->ItemCheck = [this](int item) { lvFrequentMate_ItemCheck(item); };
    lstStan->ItemCheck = [this](int item) { lstStan_ItemCheck(item); };
    cmdFramesUpdateCA->Click = [this] { cmdFramesUpdateCA_Click(); };
    lvTitle->ItemCheck = [this](int item) { lvTitle_ItemCheck(item); };
    // The tree raises itemChanged for icon, check and text changes alike. The column test and the
    // comparison with the accepted name let through only a real renaming in the first column.
    connect(lvParam, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column != 0 || mbLoad)
            return;
        const int row = lvParam->indexOfTopLevelItem(item);
        QString text = item->text(0);
        if (text == mtArrAttrToModel(0, row))
            return;
        // The handler's own changes of the item (text, icon) raise no edit.
        const bool quiet = lvParam->blockSignals(true);
        // The handler reports a refusal through cancel; a nonzero value puts the name still held
        // in mtArrAttrToModel back into the row.
        int cancel = 0;
        lvParam->setCurrentItem(item);
        lvParam_AfterLabelEdit(cancel, text);
        item->setText(0, cancel ? mtArrAttrToModel(0, row) : text);
        // Restores the former blocking state instead of simply unblocking, so a caller that had
        // already silenced the tree keeps it silent.
        lvParam->blockSignals(quiet);
    });
    for (forms::CommandButton* button : cmdViewOfKespBar.Items())
        button->Click = [this, index = button->Index()] { cmdViewOfKespBar_Click(index); };
    cboObozNaimFrom->Click = [this] { Track(QStringLiteral("ObozNaimFrom")); };
    cboToPnum->Click = [this] { Track(QStringLiteral("ObozNaimToPartNumber")); };
    cboAttrToNaim->Click = [this] { Track(QStringLiteral("AttrToNaim")); };
    cboZagotNaimFrom->Click = [this] { cboZagotNaimFrom_Click(); };
    cboViewNameLang->Click = [this] { Track(QStringLiteral("ViewNameLanguage")); };
    for (int i = 0; i < 2; ++i) {
        optShowScaleIf(i)->Click = [this] { Track(QStringLiteral("ShowViewScaleIf")); };
        optViewPieces(i)->Click = [this] { Track(QStringLiteral("ViewPieces")); };
    }
    chkPartsListTitleDef->Click = [this] { chkPartsListTitleDef_Click(); };
    for (forms::TextBox* box : txtPartsListTitle.Items()) {
        const int i = box->Index();
        box->Change = [this, i] { txtPartsListTitle_Change(i); };
        // Trimming waits until the box is left; done on each change it would remove the space just
        // typed between two words.
        box->LostFocus = [box] { box->Text(box->Text().trimmed()); };
    }
    cboPoziSym->Click = [this] { cboPoziSym_Click(); };
    txtPoziSymWidth->Change = [this] { txtPoziSymWidth_Change(); };
    icColor->Click = [this] { icColor_Click(); };
    cmdFramesUpdateAI->Click = [this] { cmdFramesUpdateAI_Click(); };
    // Number and symbol boxes take a new entry over the old one.
    QList<forms::TextBox*> selectAll{txtFirstItem};
    for (const auto* boxes : {&txtPartsListTitle, &txtItemStep, &txtItemReserve, &txtEmptyRowsRec, &txtEmptyRowsSect,
                              &txtSym})
        selectAll += boxes->Items();
    for (forms::TextBox* box : selectAll)
        box->GotFocus = [box] { TextBoxSelectAll(box); };
    cboAttrNamesFor->Click = [this] { cboAttrNamesFor_Click(); };
    txtAttrNames->Change = [this] { txtAttrNames_Change(); };
    cmdApply->Click = [this] { cmdApply_Click(); };
    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdCancel->Click = [this] { cmdCancel_Click(); };
}

// The two preview pictures show the title block as the weights and the
// three field boxes have it.
void frmOptions::PreviewPictures()
{
    // The picture's key is built from the control states. With the inner weight earlier in its
    // list than the outer one, box 20 checked and box 1 not, it is "ThinAccoNoCust"; equal list
    // positions give "Thick". The keys must match the names in imlOptions exactly.
    const QString first = QString::fromLatin1(cboLinesIntWeight->ListIndex() < cboLinesExtWeight->ListIndex() ? "Thin" : "Thick")
        + QString::fromLatin1(chkBox(20)->Value() == 1 ? "Acco" : "NoAcco")
        + QString::fromLatin1(chkBox(1)->Value() == 1 ? "Cust" : "NoCust");
    // The second picture adds the state of box 2 to the same name, for example
    // "ThinAccoNoCustZona".
    const QString second = first + QString::fromLatin1(chkBox(2)->Value() == 1 ? "Zona" : "NoZona");
    Picture1(0)->Picture(imlOptions->Picture(first).pixmap(180, 160));
    Picture1(1)->Picture(imlOptions->Picture(second).pixmap(180, 160));
}

// Serves all the check boxes at once: it rereads every check option into m_pending, adjusts the
// controls that depend on them, and then recomputes all their changed flags.
void frmOptions::chkBox_Click(int Index)
{
    // Stands before the loading test so that the previews also follow boxes set by code.
    if (Index == 1 || Index == 2 || Index == 20)
        PreviewPictures();
    // During loading only box 15 goes on, which brings the geometry controls and their captions in
    // line with the loaded values; nothing is recorded on that path.
    if (mbLoad && Index != 15)
        return;
    // The pending values are refreshed before the lines below read them back through the pending
    // helper; with the loops swapped, the font and logo controls would follow the previous click.
    for (const OptionKey& row : OptionKeys()) {
        if (row.shape == OptionShape::Check && !mbLoad)
            m_pending.insert(row.key, ControlValue(row));
    }
    const auto pending = [this](const char* key) { return m_pending.value(QString::fromLatin1(key)) == QLatin1String("1"); };
    picLR->Picture(chkBox(4)->Value() == 1 ? imlOptions->Picture(QStringLiteral("LR")).pixmap(64, 64) : QPixmap());
    if (Index == 25) {
        QFont font = lblFontName->font();
        font.setItalic(pending("FontItalic"));
        lblFontName->setFont(font);
    }
    // These steps look at m_pending, which is not refreshed while loading, so they are left out
    // then.
    if (!mbLoad) {
        TextBoxOrigBorrColor(pending("MarkOriginalAndBorrow"));
        // Switching the logo on runs the path check again, which restores both the picture and the
        // red mark. Switching it off clears the picture but keeps the typed path.
        const bool logo = pending("LogoAdd");
        if (logo)
            txtLogoPath_Change();
        else
            imgLogo->Picture(QPixmap());
        txtLogoPath->Enabled(logo);
        cmdLogoPath->Enabled(logo);
        txtLogoPath->BackColor(logo ? WindowBack : ButtonFace);
    }
    optViewPieces(0)->Enabled(chkBox(7)->Value() == 1);
    optViewPieces(1)->Enabled(chkBox(7)->Value() == 1);
    const bool geom = chkBox(15)->Value() == 1;
    optFormatLBH(0)->Enabled(geom);
    optFormatLBH(1)->Enabled(geom);
    optFormatLBH(0)->Caption(QStringLiteral("L X\nB X\nH"));
    // The caption is a live sample of box 17: checked, it shows spaces around the equals sign.
    optFormatLBH(1)->Caption(chkBox(17)->Value() == 1 ? QStringLiteral("L =\nB =\nH =") : QStringLiteral("L=\nB=\nH="));
    // Box 17 affects only the "L=" form, so it needs both the geometry box and the second format
    // button. optFormatLBH_Click keeps the same rule and must be changed along with this one.
    chkBox(17)->Enabled(geom && optFormatLBH(1)->Value());
    imgSpace->Enabled(chkBox(17)->Enabled());
    if (mbLoad)
        return;
    // Comparing with the value in force, rather than just marking a change, lets a flag go off
    // again when a box is clicked back to its former state.
    for (const OptionKey& row : OptionKeys()) {
        if (row.shape == OptionShape::Check)
            SetModify(row.key, m_pending.value(row.key) != row.inForce());
    }
    ApplyEnabled();
}

void frmOptions::cboLines_Click(const QString& key)
{
    if (mbLoad)
        return;
    PreviewPictures();
    Track(key);
}

// The sample label is updated without a loading test, so it also follows a font set by code.
void frmOptions::cboFonts_Click()
{
    const QString face = cboFonts->Text();
    QFont font = lblFontName->font();
    // ISOCPEUR is shown at 12 points and its label raised by 40 units; other fonts get 10 points
    // and no shift.
    const bool iso = face == QLatin1String("ISOCPEUR");
    if (!face.isEmpty())
        font.setFamily(face);
    font.setPointSizeF(iso ? 12 : 10);
    font.setItalic(chkBox(25)->Value() == 1);
    lblFontName->setFont(font);
    lblFontName->Caption(face.isEmpty() ? QStringLiteral("Шрифт:") : face);
    // Counted from the combo box and not from the label's present place, so repeated choices do
    // not make the label drift.
    lblFontName->Top(cboFonts->Top() - (iso ? 40 : 0));
    cboFonts->ToolTipText(face);
    Track(QStringLiteral("ExcelFontName"));
}

void frmOptions::cboIzml_Click()
{
    cboIzml->ToolTipText(cboIzml->Text());
    if (mbLoad)
        return;
    // The first character of the list entry is skipped before the word is compared.
    const QString word = cboIzml->Text().mid(1);
    // Starts from the pending value, so an entry with neither prefix leaves the earlier choice
    // standing. Otherwise only the short word is kept, not the whole text of the entry.
    QString value = m_pending.value(QStringLiteral("IzmlRecord"));
    if (word.startsWith(QStringLiteral("Все")))
        value = QStringLiteral("Все");
    else if (word.startsWith(QStringLiteral("Зам.")))
        value = QStringLiteral("Зам.");
    SetPending(QStringLiteral("IzmlRecord"), value);
    ApplyEnabled();
}

void frmOptions::cboItemRule_Click()
{
    // Box 11 can be used only with the first rule in the list; it is disabled for the others but
    // keeps its check mark.
    chkBox(11)->Enabled(cboItemRule->ListIndex() == 0);
    Track(QStringLiteral("VariantSpec"));
}

void frmOptions::optFormatLBH_Click()
{
    // The Enabled test matters because the button keeps its value while the geometry box is off;
    // without it box 17 would come alive for a disabled format.
    chkBox(17)->Enabled(optFormatLBH(1)->Enabled() && optFormatLBH(1)->Value());
    imgSpace->Enabled(chkBox(17)->Enabled());
    Track(QStringLiteral("FormatLBH"));
}

void frmOptions::txtDocsForWiring_Change()
{
    if (mbLoad)
        return;
    // All spaces go, inner ones too: "A, B" is kept as "A,B". The text in the box stays as typed.
    SetPending(QStringLiteral("DocsForWiring"), QString(txtDocsForWiring->Text()).remove(QLatin1Char(' ')));
    ApplyEnabled();
}

// 1 to 999 without a leading zero; anything else keeps the number in force.
void frmOptions::txtFirstItem_Change()
{
    if (mbLoad)
        return;
    const QString text = txtFirstItem->Text();
    // Like must match the whole text, so there is one pattern per length: "12" fits the second,
    // while "012", "1000" and an empty box fit none and turn red.
    const bool valid = basic::Like(text, QStringLiteral("[1-9]")) || basic::Like(text, QStringLiteral("[1-9]#"))
        || basic::Like(text, QStringLiteral("[1-9]##"));
    TextColor(txtFirstItem, valid ? Black : Red);
    SetPending(QStringLiteral("FirstItem"), valid ? text : QString::number(gnFirstItem));
    ApplyEnabled();
}

// Checks the changed box, then rebuilds the setting for its whole group, since the boxes are saved
// as one string.
void frmOptions::ItemRowsChange(forms::ControlArray<forms::TextBox>& oTextBox, int Index, const QString& sMask,
                                const QString& sRegSect, const QString& sRegDef)
{
    if (mbLoad)
        return;
    const QString stored = Stored(sRegSect, sRegDef);
    auto valid = [&](int i) {
        const QString text = oTextBox(i)->Text();
        return text.size() == 1 && basic::Like(text, sMask);
    };
    TextColor(oTextBox(Index), valid(Index) ? Black : Red);
    QStringList values;
    bool anyRed = false;
    for (int i = 0; i < oTextBox.Count(); ++i) {
        // Only the changed box was tested above; the others are judged by the red mark left from
        // their own last change.
        anyRed = anyRed || TextIsRed(oTextBox(i));
        values.append(oTextBox(i)->Text());
    }
    // One bad box holds back the whole group. Six boxes with a 2 in the third give "1,1,2,1,1,1";
    // a 0 typed under the mask "[1-9]" turns red, and the saved string becomes the pending one, so
    // the changed flag goes off.
    const QString sNewRegVal = anyRed ? stored : values.join(QLatin1Char(','));
    m_pending.insert(sRegSect, sNewRegVal);
    SetModify(sRegSect, Stored(sRegSect, sRegDef) != sNewRegVal);
    ApplyEnabled();
}

void frmOptions::txtPageApprNote_Change()
{
    if (mbLoad)
        return;
    // Works on a copy, so the user's text and cursor are not disturbed while typing.
    QString text = txtPageApprNote->Text().trimmed();
    ReplaceAll(text, QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"));
    // Runs before the spaces beside line breaks are removed: with runs cut to one space, a single
    // replacement on each side is enough. "a  b\r\n  c" becomes "a b\r\n c" and then "a b\r\nc".
    ReplaceAll(text, QStringLiteral("  "), QStringLiteral(" "));
    text.replace(QStringLiteral("\r\n "), QStringLiteral("\r\n")).replace(QStringLiteral(" \r\n"), QStringLiteral("\r\n"));
    text = text.trimmed();
    m_pending.insert(QStringLiteral("PageApprovalNote"), text);
    // The pending note keeps its line breaks, but the comparison uses the one-line form, which is
    // how it is matched against gsPageApprovalNote.
    SetModify(QStringLiteral("PageApprovalNote"), TextToOneLine(text) != gsPageApprovalNote);
    ApplyEnabled();
}

void frmOptions::txtSym_Change()
{
    // mbSymLock is set while TextBoxOrigBorrColor replaces the symbols one after the other.
    if (mbSymLock || mbLoad)
        return;
    const QString original = txtSym(0)->Text().trimmed();
    const QString borrow = txtSym(1)->Text().trimmed();
    // The two symbols must differ, so a clash marks both boxes, and changing either one clears
    // both marks. Two empty boxes count as equal.
    for (int i = 0; i < 2; ++i)
        TextColor(txtSym(i), original == borrow ? Red : WindowText);
    SetPending(QStringLiteral("SymbolOriginal"), original);
    SetPending(QStringLiteral("SymbolBorrow"), borrow);
    ApplyEnabled();
}

void frmOptions::TextBoxOrigBorrColor(bool bMarkOrigBorr)
{
    for (int i = 0; i < 2; ++i) {
        forms::TextBox* box = txtSym(i);
        box->Enabled(bMarkOrigBorr);
        box->BackColor(bMarkOrigBorr ? 0x00FFFFFF : ButtonFace);
        if (TextIsRed(box)) {
            // Without the lock the first reset would undo the second. With "5" in both boxes, the
            // first becomes "0", the change handler finds "0" and "5" different and clears both
            // marks, and the second box would keep its "5".
            mbSymLock = true;
            box->Text(i == 0 ? QStringLiteral("0") : QStringLiteral("1"));
            TextColor(box, WindowText);
            mbSymLock = false;
        }
    }
}

// The check and the preview also run during loading, so a stored path shows its picture or its red
// mark from the start; only the changed flag waits for a real edit.
void frmOptions::txtLogoPath_Change()
{
    const QString path = txtLogoPath->Text();
    m_pending.insert(QStringLiteral("LogoPath"), path);
    txtLogoPath->ToolTipText(path);
    const QFileInfo file(path);
    // The path must contain a dot and name an existing file, not a folder. An empty path is red as
    // well.
    const bool valid = !path.isEmpty() && path.contains(QLatin1Char('.')) && file.isFile();
    TextColor(txtLogoPath, valid ? Black : Red);
    if (valid) {
        QByteArray bytes;
        QPixmap picture;
        if (fs::ReadFileBytes(path, &bytes) && picture.loadFromData(bytes))
            imgLogo->Picture(picture);
    } else {
        imgLogo->Picture(QPixmap());
    }
    if (mbLoad)
        return;
    // Letter case is ignored, as Windows file names do not depend on it.
    SetModify(QStringLiteral("LogoPath"), path.compare(gsLogoPath, Qt::CaseInsensitive) != 0);
    ApplyEnabled();
}

void frmOptions::cmdLogoPath_Click()
{
    QStringList pairs;
    for (const auto& pair : LogoFilter)
        pairs << QString::fromUtf8(pair[0]) << QString::fromUtf8(pair[1]);
    // Builds the filter in the form SelectFile expects, with a null character after each part.
    // Setting the text raises the box's Change, which checks the path and loads the picture.
    txtLogoPath->Text(SelectFile(pairs.join(QChar()) + QChar(), QString(), QStringLiteral("Выбор логотипа")));
}

QString frmOptions::SelectFile(const QString& sFilter, QString sInstallDir, const QString& szTitle)
{
    // An empty folder means the program's own folder.
    if (sInstallDir.isEmpty())
        sInstallDir = gsAppPath;
    // The pairs are separated by null characters; the file dialog service
    // takes them separated by "|", patterns by ";".
    const QStringList parts = sFilter.split(QChar(), Qt::SkipEmptyParts);
    QStringList filters;
    // Walks in pairs of description and pattern; a last part without a partner is dropped. Commas
    // are changed in the pattern only, so "*.dib,*.rle" becomes "*.dib;*.rle" while the
    // description keeps its comma.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] << QString(parts[i + 1]).replace(QLatin1Char(','), QLatin1Char(';'));
    return QDir::toNativeSeparators(FileOpenDialog(this, szTitle, sInstallDir, filters.join(QLatin1Char('|')))).trimmed();
}

// Rebuilds the list for one of three views: 0 shows all names with the frequent ones checked, 1
// only the frequent ones, 2 only the remaining ones, unchecked.
void frmOptions::optFrequent_Click(int Index)
{
    const bool locked = desktop::LockWindowUpdate(hWnd());
    // Setting the check marks below must not reach lvFrequentMate_ItemCheck, which would write
    // them to the database. The former value is put back afterwards, since this may run while the
    // form is still loading.
    const bool wasLoading = mbLoad;
    mbLoad = true;
    lvFrequentMate->Visible(false);
    lvFrequentMate->Clear();
    for (const QString& name : msArrMates) {
        if (name.isEmpty())
            continue;
        // The first element of msArrMatesFrequent is left out of the search here and in
        // FrequentMatesCount.
        const bool frequent = msArrMatesFrequent.mid(1).contains(name);
        if ((Index == 1 && !frequent) || (Index == 2 && frequent))
            continue;
        const int item = lvFrequentMate->AddItem(name);
        lvFrequentMate->ItemChecked(item, Index == 1 || (Index == 0 && frequent));
        // AddItem gives numbers from 1, the underlying tree counts from 0.
        lvFrequentMate->topLevelItem(item - 1)->setToolTip(0, name);
    }
    lvFrequentMate->Visible(true);
    mbLoad = wasLoading;
    // Releases the window lock only when this call obtained it, so a lock held elsewhere is not
    // ended early.
    if (locked)
        desktop::LockWindowUpdate(0);
}

// The mark goes to the database at once; the member changes the row that
// holds the name and adds one only when none does.
void frmOptions::lvFrequentMate_ItemCheck(int Item)
{
    if (mbLoad || !goQuorvanet)
        return;
    goQuorvanet->FrequentToDB(QStringLiteral("MATES"), QStringLiteral("MATE"), lvFrequentMate->ItemText(Item),
                              lvFrequentMate->ItemChecked(Item));
    // The list is read again after the write, so the counts and the next filtering rest on what
    // the database holds. The visible rows stay as they are until a view is chosen again.
    msArrMatesFrequent = goQuorvanet->ExtractFrequent(QStringLiteral("MATES"), QStringLiteral("MATE"), true);
    FrequentMatesCount();
}

void frmOptions::FrequentMatesCount()
{
    int all = 0;
    int frequent = 0;
    const QStringList marked = msArrMatesFrequent.mid(1);
    for (const QString& name : msArrMates) {
        if (name.isEmpty())
            continue;
        ++all;
        // Counts the name's occurrences among the marked ones. With ten names of which three are
        // marked once, the captions read 10, 3 and 7.
        frequent += int(marked.count(name));
    }
    optFrequent(0)->Caption(QStringLiteral("&Все (%1)").arg(all));
    optFrequent(1)->Caption(QStringLiteral("&Часто (%1)").arg(frequent));
    optFrequent(2)->Caption(QStringLiteral("Р&едко (%1)").arg(all - frequent));
}

void frmOptions::lstStan_ItemCheck(int Item)
{
    if (mbLoad)
        return;
    // The first two standards are compulsory, so clearing one is undone at once. They match the
    // fixed start of the string below.
    if (Item <= 2 && !lstStan->ItemChecked(Item))
        lstStan->ItemChecked(Item, true);
    QString standards = QStringLiteral("GOST,ГОСТ");
    // Items count from 1; the loop starts at 3 because the first two are already in the string,
    // which would otherwise list them twice.
    for (int i = 3; i <= lstStan->Count(); ++i) {
        if (lstStan->ItemChecked(i))
            standards += QLatin1Char(',') + lstStan->ItemText(i);
    }
    SetPending(QStringLiteral("Standards"), standards);
    ApplyEnabled();
}

// The dialog and its opener step aside while the adapter splits the
// template with its own progress and messages.
void frmOptions::FramesUpdate(const std::function<void()>& split)
{
    Hide();
    if (m_formOwner)
        m_formOwner->Hide();
    split();
    // The owner comes back first, because the dialog is then shown modally over it. With no owner,
    // only the dialog is hidden and shown.
    if (m_formOwner)
        m_formOwner->Show();
    Show(forms::vbModal, m_formOwner);
}

void frmOptions::cmdFramesUpdateCA_Click()
{
    FramesUpdate([] {
        // Without the adapter nothing is split, and the dialog just closes and reopens.
        if (goMavo)
            goMavo->SplitRAMKA();
    });
}

void frmOptions::cmdFramesUpdateAI_Click()
{
    FramesUpdate([] {
        if (gpKespOptions)
            gpKespOptions->SplitRAMKA();
    });
}

// One of the three buttons shows, the style in force; a click moves on to
// the next style.
void frmOptions::ViewOfKespBarShow(const QString& style)
{
    static const char* const labels[] = {"(с надписями):", "(без надписей):", "(с выпадающими кнопками):"};
    bool ok = false;
    // Only a single character from 0 to 2 counts as a style. "01" parses as 1 but fails the length
    // test; it gets an empty caption like "3" or an empty string, and the first button is shown.
    int shown = style.toInt(&ok);
    if (!ok || style.size() != 1 || shown < 0 || shown > 2)
        shown = -1;
    lblToolTipText->Caption(shown < 0 ? QString() : QString::fromUtf8(labels[shown]));
    for (forms::CommandButton* button : cmdViewOfKespBar.Items())
        button->Visible(button->Index() == std::max(shown, 0));
}

void frmOptions::cmdViewOfKespBar_Click(int Index)
{
    // The step wraps round: 0 leads to 1, 1 to 2 and 2 back to 0.
    const QString style = QString::number((Index + 1) % 3);
    // This hides the button that was just clicked, so the focus is moved to the first picture at
    // the end.
    ViewOfKespBarShow(style);
    m_pending.insert(QStringLiteral("ViewOfKespBar"), style);
    SetModify(QStringLiteral("ViewOfKespBar"), style != msViewOfKespBarStored);
    ApplyEnabled();
    (void)Picture1(0)->SetFocus();
}

void frmOptions::cboZagotNaimFrom_Click()
{
    // The order must follow the entries of cboZagotNaimFrom, since the list index picks the tip;
    // with nothing chosen the tip is empty.
    static const char* const tips[] = {"Наименованием изделия-заготовки будет имя файла-заготовки",
                                       "Наименованием изделия-заготовки будет Part Number файла-заготовки",
                                       "Наименованием изделия-заготовки будет Part Number + Description файла-заготовки",
                                       "Наименованием изделия-заготовки будет Description файла-заготовки"};
    const int index = cboZagotNaimFrom->ListIndex();
    cboZagotNaimFrom->ToolTipText(index >= 0 && index < 4 ? QString::fromUtf8(tips[index]) : QString());
    Track(QStringLiteral("ZagotNaimFrom"));
}

void frmOptions::chkPartsListTitleDef_Click()
{
    const bool byDefault = chkPartsListTitleDef->Value() == 1;
    // Checking the box overwrites the three titles; clearing it leaves them in place as a starting
    // point for editing.
    if (byDefault) {
        txtPartsListTitle(0)->Text(QStringLiteral("ITEM"));
        txtPartsListTitle(1)->Text(QStringLiteral("PART NUMBER"));
        txtPartsListTitle(2)->Text(QStringLiteral("DESCRIPTION"));
    }
    for (int i = 0; i < 3; ++i) {
        txtPartsListTitle(i)->Enabled(!byDefault);
        lblPartsListTitle(i)->Enabled(!byDefault);
    }
}

// The three titles share one flag; while the titles are typed by hand a
// flag once set stays until Apply.
void frmOptions::txtPartsListTitle_Change(int Index)
{
    const QString key = QStringLiteral("PartsListTitle");
    // Each call sees just one title. Without this stop, typing one title back to its value in
    // force would clear the flag that another title had set.
    if (mbLoad || (chkPartsListTitleDef->Value() != 1 && IsModify(key)))
        return;
    const QString inForce[] = {gsPartsListTitleForItem, gsPartsListTitleForPartNumber, gsPartsListTitleForDescription};
    SetModify(key, txtPartsListTitle(Index)->Text().trimmed().compare(inForce[Index], Qt::CaseInsensitive) != 0);
    ApplyEnabled();
}

// Titles equal to the defaults but for case become the defaults, with the
// default box checked.
void frmOptions::PartsListTitleDefaultTest(const QString& item, const QString& partNumber, const QString& description)
{
    const bool byDefault = item.compare(QLatin1String("ITEM"), Qt::CaseInsensitive) == 0
        && partNumber.compare(QLatin1String("PART NUMBER"), Qt::CaseInsensitive) == 0
        && description.compare(QLatin1String("DESCRIPTION"), Qt::CaseInsensitive) == 0;
    // "Item", "part number" and "Description" are thus rewritten in capitals; one differing title
    // is enough to leave all three as they are and the box unchecked.
    if (byDefault) {
        txtPartsListTitle(0)->Text(QStringLiteral("ITEM"));
        txtPartsListTitle(1)->Text(QStringLiteral("PART NUMBER"));
        txtPartsListTitle(2)->Text(QStringLiteral("DESCRIPTION"));
    }
    chkPartsListTitleDef->Value(byDefault ? 1 : 0);
}

// The box shows the width in force of the chosen symbol, not an edit that
// was not applied.
void frmOptions::cboPoziSym_Click()
{
    const int index = cboPoziSym->ListIndex();
    // When this alters the text, the Change handler runs and copies the width in force into
    // msArrPoziSymbolWidth, replacing an unapplied width of the same symbol.
    if (index >= 0 && index < int(gsArrPoziSymbolWidth.size()))
        txtPoziSymWidth->Text(gsArrPoziSymbolWidth[std::size_t(index)]);
}

void frmOptions::txtPoziSymWidth_Change()
{
    // The colour is settled before the loading test, so a loaded value that is not a number also
    // shows red.
    TextColor(txtPoziSymWidth, WindowText);
    const QString text = txtPoziSymWidth->Text().trimmed();
    // Returns before anything is stored, so the last numeric width stays in the working array
    // while the entry is red.
    if (!basic::IsNumeric(text)) {
        TextColor(txtPoziSymWidth, Red);
        return;
    }
    const int index = cboPoziSym->ListIndex();
    if (mbLoad || index < 0 || index >= int(msArrPoziSymbolWidth.size()))
        return;
    msArrPoziSymbolWidth[std::size_t(index)] = text;
    // Compares the widths of all the symbols, so the flag goes off only when every one is back at
    // its value in force.
    SetModify(QStringLiteral("PoziSymbolWidth"), msArrPoziSymbolWidth != gsArrPoziSymbolWidth);
    ApplyEnabled();
}

// Each item's key is its colour number ("-1" the default colour); the
// sample line takes that colour and its name as tip.
void frmOptions::icColor_Click()
{
    if (mbLoad)
        return;
    const QString key = icColor->ItemKey(icColor->SelectedItem());
    bool ok = false;
    const int n = key.toInt(&ok);
    const bool named = key != QLatin1String("-1") && ok;
    // The default colour and a key that is not a number both use column 0.
    const int column = named ? n : 0;
    QString tip = QStringLiteral("По умолчанию");
    // Row 0 of the table holds the names, row 1 the colour numbers. A column beyond the table
    // leaves the sample's colour unchanged and the default tip in place; key "3" takes its colour
    // and name from column 3.
    if (gsArrStdColor.UBound(2) >= column && column >= 0) {
        lblElbowColor->ForeColor(quint32(gsArrStdColor(1, column).toLongLong()));
        if (named)
            tip = gsArrStdColor(0, column);
    }
    lblElbowColor->ToolTipText(tip);
    icColor->ToolTipText(tip);
    // The key is kept, not the colour value looked up for the sample.
    SetPending(QStringLiteral("HolmarLeaderElbowColor"), key);
    ApplyEnabled();
}

void frmOptions::TextBoxSelectAll(forms::TextBox* box)
{
    box->SelStart(0);
    box->SelLength(int(box->Text().size()));
}

void frmOptions::cboAttrNamesFor_Click()
{
    const int q = cboAttrNamesFor->ListIndex();
    if (q < 0 || q > 4)
        return;
    const QString stored = Stored(kParamDefaults[q][0], kParamDefaults[q][1]);
    // Setting an equal text would raise no Change, so the handler is then called directly;
    // otherwise the entry for the newly chosen quantity would not be taken up.
    if (stored != txtAttrNames->Text())
        txtAttrNames->Text(stored);
    else
        txtAttrNames_Change();
    txtAttrNames->setFocus();
    // Puts the cursor at the end, ready for another name to be added.
    txtAttrNames->SelStart(int(txtAttrNames->Text().size()));
}

void frmOptions::txtAttrNames_Change()
{
    if (mbLoad)
        return;
    const int q = cboAttrNamesFor->ListIndex();
    if (q < 0 || q > 4)
        return;
    // Cleans a copy of the list: ", L , PL,," loses its outer commas to become " L , PL", then the
    // spaces beside the comma, and ends as "L,PL". The box itself keeps what was typed.
    QString s = txtAttrNames->Text().trimmed();
    while (s.startsWith(QLatin1Char(',')))
        s = s.size() < 2 ? QString() : s.mid(1);
    while (s.isEmpty() || s.endsWith(QLatin1Char(','))) {
        // Ends the loop for an empty text or a lone comma, where there is nothing left to shorten.
        if (s.size() < 2) {
            s.clear();
            break;
        }
        s.chop(1);
    }
    // Repeats because one pass removes one space on each side; "A  ,B" needs two.
    while (s.contains(QStringLiteral(" ,")) || s.contains(QStringLiteral(", ")))
        s.replace(QStringLiteral(" ,"), QStringLiteral(",")).replace(QStringLiteral(", "), QStringLiteral(","));
    ReplaceAll(s, QStringLiteral("  "), QStringLiteral(" "));
    s = s.trimmed();
    // An empty list is not kept: clearing the box brings back the default, for example "L,PL,G_L"
    // for the first quantity.
    if (s.isEmpty())
        s = kParamDefaults[q][1];
    msArrAttrNames[q] = s;
    SetModify(QStringLiteral("AttrNames"), s != gsArrAttrNames[q]);
    ApplyEnabled();
}
