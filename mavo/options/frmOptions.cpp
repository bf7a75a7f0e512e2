#include "mavo/options/frmOptions.h"

#include "mavo/cad/proe/IUldaOptions.h"

#include "mavo/common/FixedDialog.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWinAPI.h"
#include "platform/desktop/Fonts.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Font.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeWidgetItem>

namespace {

struct PageSpec {
    const char* key;
    const char* caption;
    const char* toolTip;
};

constexpr PageSpec Pages[] = {
    {"form", "О&формление", "Оформление"},
    {"title", "&ОН", "Основная надпись"},
    {"sp", "&Сп", "Спецификация"},
    {"pe", "П&Э", "Перечень элементов"},
    {"kesp", "&Кесп", "Кесп"},
    {"ulda", "&Улда", "Улда"},
    {"mavo", "&Маво", "Маво"},
    {"", "&Модели", "Что связано с моделями"},
};

// Which pages show (frame visible) and which tabs keep their captions.
bool PageVisible(int page)
{
    switch (page) {
    case 0: return gbExcelMode || CadMode();
    case 1: return true;
    case 2: return CadMode();
    case 3: return gbExcelMode;
    case 4: return gbInventorMode;
    case 5: return gbProEMode;
    case 6: return gbCatiaMode;
    default: return CadMode();
    }
}

bool TabCaptionEmptied(int page)
{
    const bool listMode = gbExcelMode || gbWordMode;
    switch (page) {
    case 0: return gbWordMode;
    case 1: return false;
    case 2: return !CadMode();
    case 3: return !gbExcelMode;
    case 4: return !gbInventorMode || listMode;
    case 5: return !gbProEMode || listMode;
    case 6: return !gbCatiaMode || listMode;
    default: return listMode;
    }
}

QString AppSetting(const QString& key, const QString& defaultValue)
{
    return registry::GetSetting(gsAppEXEName, gsSettingsSection, key, defaultValue);
}

// The drawings of the option pictures are the form's own: a sketch of the
// title block for each combination the preview keys name.
QIcon Sketch(const QString& key)
{
    QPixmap picture(180, 160);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const bool thin = key.startsWith(QLatin1String("Thin"));
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(20, 4, 156, 152);
    p.setPen(QPen(Qt::black, thin ? 1 : 2));
    for (int y = 96; y < 156; y += 12)
        p.drawLine(20, y, 176, y);
    if (key.contains(QLatin1String("NoAcco")) == false)
        p.drawRect(2, 96, 18, 60);
    if (key.contains(QLatin1String("NoCust")) == false)
        p.drawRect(120, 4, 56, 16);
    if (key.endsWith(QLatin1String("Zona")))
        p.drawLine(40, 4, 40, 96);
    return QIcon(picture);
}

// The three styles of the Inventor add-in's toolbar: buttons with their
// captions, buttons alone, and buttons that drop down their commands.
QIcon ToolbarSketch(int style)
{
    QPixmap picture(360, 26);
    picture.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&picture);
    static const char* const captions[] = {"Рамка", "ОН", "ТТ", "Спец."};
    int x = 4;
    for (const char* caption : captions) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x90), 1));
        p.setBrush(QColor(0xC8, 0xD8, 0xF0));
        p.drawRect(x, 5, 15, 15);
        x += 20;
        if (style == 0) {
            p.setPen(Qt::black);
            const QString text = QString::fromUtf8(caption);
            p.drawText(x, 18, text);
            x += p.fontMetrics().horizontalAdvance(text) + 12;
        } else if (style == 2) {
            p.setPen(Qt::black);
            p.setBrush(Qt::black);
            const QPoint arrow[] = {QPoint(x, 11), QPoint(x + 6, 11), QPoint(x + 3, 15)};
            p.drawPolygon(arrow, 3);
            x += 16;
        } else {
            x += 6;
        }
    }
    return QIcon(picture);
}

// The mark of a blank between a size's letter and its value.
QPixmap BlankSketch()
{
    QPixmap picture(20, 15);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(3, 12, 16, 12);
    p.drawLine(3, 12, 3, 8);
    p.drawLine(16, 12, 16, 8);
    return picture;
}

} // namespace

basic::StrArray2 gsArrStdColor;

frmOptions::frmOptions() : forms::Form(QStringLiteral("frmOptions"))
{
    Caption(QStringLiteral("Параметры"));
    FixedDialog(*this);
    StartUpPosition(forms::vbStartUpOwner);
    ClientSize(6310, 7860);

    const forms::BuiltControls built = forms::BuildControls(*this, Controls());
    fraOptions = built.Array<forms::Frame>("fraOptions");
    chkBox = built.Array<forms::CheckBox>("chkBox");
    txtItemStep = built.Array<forms::TextBox>("txtItemStep");
    txtItemReserve = built.Array<forms::TextBox>("txtItemReserve");
    txtEmptyRowsRec = built.Array<forms::TextBox>("txtEmptyRowsRec");
    txtEmptyRowsSect = built.Array<forms::TextBox>("txtEmptyRowsSect");
    txtSym = built.Array<forms::TextBox>("txtSym");
    txtPartsListTitle = built.Array<forms::TextBox>("txtPartsListTitle");
    lblPartsListTitle = built.Array<forms::Label>("lblPartsListTitle");
    optShowScaleIf = built.Array<forms::OptionButton>("optShowScaleIf");
    optViewPieces = built.Array<forms::OptionButton>("optViewPieces");
    cmdViewOfKespBar = built.Array<forms::CommandButton>("cmdViewOfKespBar");
    optPosOfLite = built.Array<forms::OptionButton>("optPosOfLite");
    optPrchSortBy = built.Array<forms::OptionButton>("optPrchSortBy");
    optFormatLBH = built.Array<forms::OptionButton>("optFormatLBH");
    optFrequent = built.Array<forms::OptionButton>("optFrequent");
    Picture1 = built.Array<forms::PictureBox>("Picture1");
    cboLinesIntWeight = built.Get<forms::ComboBox>("cboLinesIntWeight");
    cboLinesExtWeight = built.Get<forms::ComboBox>("cboLinesExtWeight");
    cboFonts = built.Get<forms::ComboBox>("cboFonts");
    cboProjIndexName = built.Get<forms::ComboBox>("cboProjIndexName");
    cboFirstPageNumber = built.Get<forms::ComboBox>("cboFirstPageNumber");
    cboIzml = built.Get<forms::ComboBox>("cboIzml");
    cboItemRule = built.Get<forms::ComboBox>("cboItemRule");
    cboMassBCH = built.Get<forms::ComboBox>("cboMassBCH");
    cboSignificantFigures = built.Get<forms::ComboBox>("cboSignificantFigures");
    cboAttrNamesFor = built.Get<forms::ComboBox>("cboAttrNamesFor");
    cboObozNaimFrom = built.Get<forms::ComboBox>("cboObozNaimFrom");
    cboToPnum = built.Get<forms::ComboBox>("cboToPnum");
    cboAttrToNaim = built.Get<forms::ComboBox>("cboAttrToNaim");
    cboZagotNaimFrom = built.Get<forms::ComboBox>("cboZagotNaimFrom");
    cboViewNameLang = built.Get<forms::ComboBox>("cboViewNameLang");
    cboPoziSym = built.Get<forms::ComboBox>("cboPoziSym");
    icColor = built.Get<forms::ImageCombo>("icColor");
    txtPoziSymWidth = built.Get<forms::TextBox>("txtPoziSymWidth");
    lblToolTipText = built.Get<forms::Label>("lblToolTipText");
    lblElbowColor = built.Get<forms::Label>("lblElbowColor");
    chkPartsListTitleDef = built.Get<forms::CheckBox>("chkPartsListTitleDef");
    cmdFramesUpdateAI = built.Get<forms::CommandButton>("cmdFramesUpdateAI");
    txtFirstItem = built.Get<forms::TextBox>("txtFirstItem");
    txtLogoPath = built.Get<forms::TextBox>("txtLogoPath");
    txtDocsForWiring = built.Get<forms::TextBox>("txtDocsForWiring");
    txtAttrNames = built.Get<forms::TextBox>("txtAttrNames");
    txtNotUsed = built.Get<forms::TextBox>("txtNotUsed");
    txtPageApprNote = built.Get<forms::MultiLineTextBox>("txtPageApprNote");
    lblFontName = built.Get<forms::Label>("lblFontName");
    lblTitle = built.Get<forms::Label>("lblTitle");
    picLR = built.Get<forms::PictureBox>("picLR");
    imgLogo = built.Get<forms::PictureBox>("imgLogo");
    imgSpace = built.Get<forms::PictureBox>("imgSpace");
    cmdOK = built.Get<forms::CommandButton>("cmdOK");
    cmdCancel = built.Get<forms::CommandButton>("cmdCancel");
    cmdApply = built.Get<forms::CommandButton>("cmdApply");
    cmdLogoPath = built.Get<forms::CommandButton>("cmdLogoPath");
    cmdFramesUpdateCA = built.Get<forms::CommandButton>("cmdFramesUpdateCA");

    tsOptions = new forms::TabStrip(this, QStringLiteral("tsOptions"));
    tsOptions->Move(120, 120, 6060, 420);
    for (const PageSpec& page : Pages)
        tsOptions->AddTab(QString::fromUtf8(page.key), QString::fromUtf8(page.caption));
    for (int i = 0; i < 8; ++i) {
        tsOptions->setTabToolTip(i, QString::fromUtf8(Pages[i].toolTip));
    }

    auto makeList = [](QWidget* container, const char* name, double left, double top, double width, double height,
                       bool checks) {
        auto* list = new forms::ListView(container, QString::fromLatin1(name));
        list->Checkboxes(checks);
        list->Move(left, top, width, height);
        list->header()->setVisible(false);
        return list;
    };
    lvTitle = makeList(fraOptions(1), "lvTitle", 120, 540, 5640, 1800, true);
    lvTitle->AddColumn(QString(), 5200);
    lvFrequentMate = makeList(built.Get<forms::Frame>("fraFrequentMate"), "lvFrequentMate", 1980, 240, 3540, 1260, true);
    lvFrequentMate->AddColumn(QString(), 3200);
    lstStan = makeList(built.Get<forms::Frame>("fraStan"), "lstStan", 120, 270, 1920, 2070, true);
    lstStan->AddColumn(QString(), 1700);
    lvParam = makeList(built.Get<forms::Frame>("fraTitle"), "lvParam", 120, 570, 5400, 3450, false);
    lvParam->AddColumn(QString(), 1800);
    lvParam->AddColumn(QString(), 3300);
    lvParam->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

    imlOptions = new forms::ImageList(this, QStringLiteral("imlOptions"));
    for (const char* weight : {"Thin", "Thick"})
        for (const char* acco : {"Acco", "NoAcco"})
            for (const char* cust : {"Cust", "NoCust"})
                for (const char* zona : {"", "Zona", "NoZona"}) {
                    const QString key = QString::fromLatin1(weight) + QString::fromLatin1(acco)
                        + QString::fromLatin1(cust) + QString::fromLatin1(zona);
                    imlOptions->Add(key, Sketch(key));
                }
    imlOptions->Add(QStringLiteral("LR"), QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ilIcon16 = new forms::ImageList(this, QStringLiteral("ilIcon16"));
    ilIcon16->Add(QStringLiteral("part_pe"), QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    imgSpace->Picture(BlankSketch());
    for (forms::CommandButton* button : cmdViewOfKespBar.Items()) {
        button->setIcon(ToolbarSketch(button->Index()));
        button->setIconSize(QSize(360, 26));
        button->setCursor(Qt::PointingHandCursor);
    }

    txtNotUsed->lower();
    // Labels show their access-key mark as the underline of the letter.
    for (forms::Label* label : findChildren<forms::Label*>()) {
        QString caption = label->Caption();
        label->Caption(caption.replace(QRegularExpression(QStringLiteral("&(?!&)")), QString()));
    }
    // The kind of parameter names is chosen in the blanks of its label.
    const auto* attrNames = built.Get<forms::Label>("lblAttrNames");
    const QString caption = attrNames->Caption();
    const qsizetype blanks = caption.indexOf(QStringLiteral("  "));
    if (blanks > 0) {
        const double from = forms::TextWidth(attrNames->font(), caption.left(blanks + 1));
        const double to = forms::TextWidth(attrNames->font(), caption.left(caption.lastIndexOf(QLatin1Char(':'))));
        cboAttrNamesFor->Move(attrNames->Left() + from, cboAttrNamesFor->Top(), std::max(to - from - 30, 900.0));
    }
    BuildLists();
    ConnectHandlers();
}

void frmOptions::BuildLists()
{
    for (forms::ComboBox* weights : {cboLinesIntWeight, cboLinesExtWeight})
        for (const char* item : {"Тончайшие", "Тонкие", "Средние", "Толстые"})
            weights->AddItem(QString::fromUtf8(item));
    for (const char* item : {"Код", "Шифр"})
        cboProjIndexName->AddItem(QString::fromUtf8(item));
    for (int i = 1; i <= 9; ++i)
        cboFirstPageNumber->AddItem(QString::number(i));
    cboIzml->AddItem(QStringLiteral("\"Все\" на заглавном листе"));
    cboIzml->AddItem(QStringLiteral("\"Зам.\" на всех листах"));
    cboItemRule->AddItem(QStringLiteral("А"));
    cboItemRule->AddItem(QStringLiteral("Б"));
    for (const char* item : {"Ничего", "Массу одной детали", "Массу всех деталей"})
        cboMassBCH->AddItem(QString::fromUtf8(item));
    for (const char* item : {"длины", "ширины", "высоты", "площади", "объема"})
        cboAttrNamesFor->AddItem(QString::fromUtf8(item));
    for (const char* item : {"Имя файла модели", "Part Number модели",
                             "Обозначение из Part Number, наименование из Description"})
        cboObozNaimFrom->AddItem(QString::fromUtf8(item));
    for (const char* item : {"Не изменять", "Заменять только на обозначение изделия",
                             "Заменять на обозначение и наименование", "Очищать"})
        cboToPnum->AddItem(QString::fromUtf8(item));
    for (const char* item : {"Part Number", "Part Number + Description", "Description"})
        cboAttrToNaim->AddItem(QString::fromUtf8(item));
    for (const char* item : {"Имя файла", "Part Number", "Part Number + Description", "Description"})
        cboZagotNaimFrom->AddItem(QString::fromUtf8(item));
    for (const char* item : {"Русские", "Латинские"})
        cboViewNameLang->AddItem(QString::fromUtf8(item));
}

QString frmOptions::ControlValue(const OptionKey& row) const
{
    switch (row.shape) {
    case OptionShape::Check:
        return chkBox(row.index)->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    case OptionShape::ListIndex:
        return QString::number(findChild<forms::ComboBox*>(row.control)->ListIndex());
    case OptionShape::ListText:
        return findChild<forms::ComboBox*>(row.control)->Text();
    case OptionShape::OptionIndex: {
        const auto options = findChildren<forms::OptionButton*>(row.control);
        for (forms::OptionButton* option : options) {
            if (option->Value())
                return QString::number(option->Index());
        }
        return m_pending.value(row.key);
    }
    case OptionShape::Text:
        break;
    }
    return findChild<forms::TextBox*>(row.control)->Text();
}

void frmOptions::ShowValue(const OptionKey& row)
{
    const QString value = row.inForce();
    m_pending.insert(row.key, value);
    switch (row.shape) {
    case OptionShape::Check:
        chkBox(row.index)->Value(value == QLatin1String("0") || value.isEmpty() ? 0 : 1);
        break;
    case OptionShape::ListIndex: {
        auto* combo = findChild<forms::ComboBox*>(row.control);
        bool ok = false;
        const int index = value.toInt(&ok);
        combo->ListIndex(ok && index < combo->ListCount() ? index : -1);
        break;
    }
    case OptionShape::ListText: {
        auto* combo = findChild<forms::ComboBox*>(row.control);
        combo->ListIndex(combo->findText(value));
        break;
    }
    case OptionShape::OptionIndex: {
        const auto options = findChildren<forms::OptionButton*>(row.control);
        for (forms::OptionButton* option : options)
            option->Value(QString::number(option->Index()) == value);
        break;
    }
    case OptionShape::Text:
        if (!row.control.isEmpty())
            findChild<forms::TextBox*>(row.control)->Text(value);
        break;
    }
}

void frmOptions::SetPending(const QString& key, const QString& value)
{
    m_pending.insert(key, value);
    const OptionKey* row = FindOptionKey(key);
    SetModify(key, row && value != row->inForce());
}

void frmOptions::SetModify(const QString& key, bool modify)
{
    if (modify)
        m_modify.insert(key);
    else
        m_modify.remove(key);
}

// The shared shape of a tracking handler: quiet while loading, the pending
// value from the control, the flag against the value in force.
void frmOptions::Track(const QString& key)
{
    if (mbLoad)
        return;
    SetPending(key, ControlValue(*FindOptionKey(key)));
    ApplyEnabled();
}

void frmOptions::ApplyEnabled()
{
    cmdApply->Enabled(!m_modify.isEmpty());
    cmdOK->Enabled(cmdApply->Enabled());
}

void frmOptions::Form_Load()
{
    mbLoad = true;
    m_pending.clear();
    m_modify.clear();
    LoadControls();
    mbLoad = false;
}

void frmOptions::LoadControls()
{
    for (int i = 0; i < 8; ++i) {
        fraOptions(i)->Visible(PageVisible(i));
        if (TabCaptionEmptied(i)) {
            tsOptions->setTabText(i, QString());
            tsOptions->setTabToolTip(i, QString());
        }
    }
    lblTitle->Enabled(CadMode());
    lvTitle->Enabled(CadMode());

    // The fonts offered are those of the two the sheets are drawn in that
    // are installed.
    cboFonts->Clear();
    QStringList fonts;
    for (const QString& face : desktop::InstalledDisplayFonts()) {
        if ((face == QLatin1String("Arial") || face == QLatin1String("ISOCPEUR")) && !fonts.contains(face))
            fonts.append(face);
    }
    fonts.sort();
    for (const QString& face : fonts)
        cboFonts->AddItem(face);

    for (const OptionKey& row : OptionKeys())
        ShowValue(row);
    cboFonts_Click();
    cboIzml->ListIndex(gsIzmlRecord == QStringLiteral("Все") ? 0 : 1);
    cboIzml_Click();
    txtDocsForWiring->Text(QString(gsDocsForWiring).replace(QLatin1Char(','), QStringLiteral(", ")));
    txtSym(0)->Text(gsSymbolOriginal);
    txtSym(1)->Text(gsSymbolBorrow);
    TextBoxOrigBorrColor(gbMarkOriginalAndBorrow);

    findChild<forms::Frame*>(QStringLiteral("frmMass"))->Enabled(CadMode());
    chkBox(16)->Enabled(CadMode());
    chkBox(18)->Caption(QStringLiteral("< 100 мг — мг\n>= 100 мг — г\n>= 100 г — кг\n>= 100 кг — т"));
    cboSignificantFigures->Clear();
    for (int i = 1; i <= 4; ++i)
        cboSignificantFigures->AddItem(QString::number(i));
    cboSignificantFigures->ListIndex(1);
    cboSignificantFigures->BackColor(0x00F0F0F0);

    findChild<forms::Frame*>(QStringLiteral("picLogo"))->Visible(!gbProEMode);
    txtLogoPath->Enabled(gbLogoAdd);
    txtLogoPath->BackColor(gbLogoAdd ? 0x00FFFFFF : 0x00F0F0F0);
    cmdLogoPath->Enabled(gbLogoAdd);
    if (gbLogoAdd)
        txtLogoPath_Change();
    else
        imgLogo->Picture(QPixmap());

    // The frequent materials come from the database; without it the list
    // stays empty and the dialog opens all the same.
    if (CadMode() || gbAutoCadMode) {
        msArrMates.clear();
        msArrMatesFrequent.clear();
        if (goQuorvanet) {
            msArrMates = goQuorvanet->ExtractFromField(QStringLiteral("MATES"), QStringLiteral("MATE"));
            msArrMatesFrequent = goQuorvanet->ExtractFrequent(QStringLiteral("MATES"), QStringLiteral("MATE"), true);
        }
        optFrequent(0)->Value(true);
        optFrequent_Click(0);
        FrequentMatesCount();
    } else {
        findChild<forms::Frame*>(QStringLiteral("fraFrequentMate"))->Visible(false);
    }

    // Page 3.
    cboItemRule_Click();
    txtFirstItem->Text(QString::number(gnFirstItem));
    for (int i = 0; i < 6; ++i) {
        txtItemReserve(i)->Text(QString::number(gnItemsReserveBeteenSections[i]));
        txtItemStep(i)->Text(QString::number(gnItemsStepBeteenRecords[i]));
    }
    for (int i = 0; i < 8; ++i)
        txtEmptyRowsRec(i)->Text(i == 1 ? QStringLiteral("0") : QString::number(gnEmptyRowsBeteenRecords[i]));
    for (int i = 0; i < 9; ++i)
        txtEmptyRowsSect(i)->Text(i == 1 ? QStringLiteral("1") : QString::number(gnEmptyRowsBeteenSections[i]));
    for (forms::TextBox* komplex : {txtItemStep(0), txtEmptyRowsRec(1), txtEmptyRowsSect(1)}) {
        komplex->Enabled(false);
        komplex->BackColor(0x00E0E0E0);
    }
    QString note = gsPageApprovalNote;
    if (goQuorvanet)
        note = goQuorvanet->StringWithBreak2(gsPageApprovalNote, QStringLiteral("SP_PRMA"));
    txtPageApprNote->Text(note);
    m_pending.insert(QStringLiteral("PageApprovalNote"), note);
    lstStan->Clear();
    const QStringList chosen = gsStandards.split(QLatin1Char(','));
    for (const QString& standard : gsArrStdAll) {
        const int item = lstStan->AddItem(standard);
        lstStan->ItemChecked(item, chosen.contains(standard));
    }
    if (lstStan->Count() > 0)
        lstStan->SelectedItem(1);

    // Pages 5 and 8.
    if (CadMode()) {
        txtPartsListTitle(0)->Text(gsPartsListTitleForItem);
        txtPartsListTitle(1)->Text(gsPartsListTitleForPartNumber);
        txtPartsListTitle(2)->Text(gsPartsListTitleForDescription);
        chkPartsListTitleDef->Value(gsPartsListTitleForItem == QLatin1String("ITEM")
                                            && gsPartsListTitleForPartNumber == QLatin1String("PART NUMBER")
                                            && gsPartsListTitleForDescription == QLatin1String("DESCRIPTION")
                                        ? 1
                                        : 0);
        chkPartsListTitleDef_Click();
        chkBox_Click(15);
        cboAttrNamesFor->ListIndex(0);
        msArrAttrNames = gsArrAttrNames;
        cboAttrNamesFor_Click();
        msViewOfKespBarStored = KespBarStored();
        ViewOfKespBarShow(msViewOfKespBarStored);
    }

    TitleFieldsDescFill();
    mtArrAttrToModel.ReDim(1, kAttrToModelRows - 1);
    lvTitle->Clear();
    lvParam->Clear();
    for (int row = 0; row < kAttrToModelRows; ++row) {
        mtArrAttrToModel(kAttrToModelParam, row) = gtArrAttrToModel(kAttrToModelParam, row);
        mtArrAttrToModel(kAttrToModelFlag, row) = gtArrAttrToModel(kAttrToModelFlag, row);
    }
    if (CadMode()) {
        int firstNamed = 0;
        for (int row = 0; row < kAttrToModelRows; ++row) {
            const QString& desc = gtArrAttrToModel(kAttrToModelCaption, row);
            const int title = lvTitle->AddItem(desc);
            lvTitle->ItemChecked(title, gtArrAttrToModel(kAttrToModelFlag, row) == QLatin1String("1"));
            lvTitle->topLevelItem(title - 1)->setToolTip(0, desc);
            const QString& name = gtArrAttrToModel(kAttrToModelParam, row);
            const int param = lvParam->AddItem(name);
            lvParam->SubItem(param, 1, desc);
            QTreeWidgetItem* item = lvParam->topLevelItem(param - 1);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            item->setToolTip(0, desc);
            item->setToolTip(1, desc);
            item->setIcon(0, name.isEmpty() ? QIcon() : ilIcon16->Picture(QStringLiteral("part_pe")));
            if (!firstNamed && !name.isEmpty())
                firstNamed = param;
        }
        if (firstNamed)
            lvParam->scrollToItem(lvParam->topLevelItem(firstNamed - 1));

        cboPoziSym->Clear();
        for (const char* symbol : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "(", ")", "ш", "т", ". (точка)",
                                   "  (пробел)"})
            cboPoziSym->AddItem(QString::fromUtf8(symbol));
        cboPoziSym->ListIndex(0);
        msArrPoziSymbolWidth = gsArrPoziSymbolWidth;
        optViewPieces(0)->Enabled(chkBox(7)->Value() == 1);
        optViewPieces(1)->Enabled(chkBox(7)->Value() == 1);
        // Without the adapter (or when it fails) the colour combo stays
        // empty and the dialog opens all the same.
        if (gbProEMode && gpUldaOptions) {
            try {
                gpUldaOptions->FillingProeColor(*icColor, *lblElbowColor, gsArrStdColor, gsHolmarLeaderElbowColor);
            } catch (...) {
            }
        }
    }

    // The remembered page; an unusable one leaves the strip as it is.
    const QString lastTab = AppSetting(QStringLiteral("LastTabOptionsSelecteted"), QStringLiteral("1"));
    bool ok = true;
    const int tab = lastTab.isEmpty() ? 1 : lastTab.toInt(&ok);
    if (ok && tab >= 1 && tab <= tsOptions->Count())
        tsOptions->SelectedItem(tab);
    tsOptions_Click();

    PreviewPictures();
    ApplyEnabled();
}

void frmOptions::tsOptions_Click()
{
    const int selected = tsOptions->SelectedItem();
    for (int i = 0; i < 8; ++i) {
        if (selected == i + 1) {
            fraOptions(i)->Move(240, 540, fraOptions(0)->Width(), fraOptions(0)->Height());
            fraOptions(i)->Enabled(true);
            fraOptions(i)->raise();
        } else {
            fraOptions(i)->Move(-20000, 540);
            fraOptions(i)->Enabled(false);
        }
    }
    // The note behind the pages shows only where the chosen page is off.
    txtNotUsed->Visible(selected < 1 || !fraOptions(selected - 1)->isVisibleTo(this));
    if (!mbLoad)
        (void)registry::SaveSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("LastTabOptionsSelecteted"),
                                    QString::number(selected));
}

void frmOptions::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    (void)Cancel;
    if (UnloadMode == forms::vbFormControlMenu)
        gbDialogClosed = true;
}

void frmOptions::cmdCancel_Click()
{
    gbDialogClosed = true;
    Unload();
}

void ShowOptions(forms::Form& owner)
{
    const bool topmost = owner.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (topmost)
        FormTopmostSet(owner, false);
    frmOptions& dialog = frmOptions::Default();
    dialog.FormOwner(&owner);
    dialog.Show(forms::vbModal, &owner);
    if (topmost)
        FormTopmostSet(owner, true);
}
