// The document commands of the Excel-document mode: the menus "&Документ"
// and "&Кордевин" with their enablings, a new document sheet, deleting it,
// rolling a formed sheet back, forming it for viewing or printing, the
// position numbers and the database update of a specification sheet, and
// File preview and print of the active sheet.
//
// Every command works on goWorksheet, which the enablings take from the
// host's active sheet; the libraries may hand another sheet back in it.
// The customer add-in (goShip) and the sibling specification-sheet library
// (goSpisLib) are absent in this edition: their commands then leave the
// editor and the workbook as they are.
#include "mavo/titleblock/TitleFields.h"
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/book/frmBook.h"
#include "mavo/specification/dialogs/ISpecSheetLib.h"
#include "mavo/titleblock/IclsShip.h"
#include "norwel/IclsNorwel.h"
#include "platform/basic/Convert.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/Guarded.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Menu.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QCoreApplication>

namespace {

const QString RegisterSheet = QStringLiteral("список");
const QString PanelViewCaption = QStringLiteral("Осн. надпись");
const QString PdfPrinter = QStringLiteral("Adobe PDF");

// A step whose failure is ignored: the command goes on with the next one.
template <class Body>
void Ignoring(Body&& body)
{
    desktop::Guarded(desktop::OnError::Kept(), std::forward<Body>(body));
}

// The spreadsheet application as FormMoveBeside measures it.
class HostWindow : public IHostApplication {
public:
    double Left() const override { return goHostApp.Left(); }
    double Top() const override { return goHostApp.Top(); }
    double Width() const override { return goHostApp.Width(); }
};

// The active sheet of the host's active workbook; Nothing when there is none.
excel::Worksheet ActiveDocumentSheet()
{
    excel::Worksheet sheet;
    Ignoring([&] { sheet = goHostApp.ActiveWorkbook().ActiveSheet(); });
    return sheet;
}

} // namespace

void frmTitle1::HookDocumentMenus()
{
    const auto hook = [this](const char* name, std::function<void()> click) { MenuItem(name)->Click = std::move(click); };
    hook("mnuDocu", [this] { mnuDocu_Click(); });
    hook("mnuDocuNew", [this] { mnuDocuNew_Click(); });
    hook("mnuDocuDelete", [this] { mnuDocuDelete_Click(); });
    hook("mnuDocuRollback", [this] { mnuDocuRollback_Click(); });
    hook("mnuDocuView", [this] { mnuDocuView_Click(); });
    hook("mnuDocuPrint", [this] { mnuDocuPrint_Click(); });
    hook("mnuDocuToDB", [this] { mnuDocuToDB_Click(); });
    for (int step = 0; step <= 5; ++step)
        MenuItem(QStringLiteral("mnuDocuRenumb%1").arg(step))->Click = [this, step] { MenuRenumberItems(step); };
    for (const char* name : SectionMenuItems) {
        forms::Menu* item = MenuItem(QLatin1String(name));
        item->Click = [this, item] { FSectShow(item->Caption()); };
    }
    hook("mnuShip", [this] { mnuShip_Click(); });
    hook("mnuShipNewByHull", [this] { mnuShipNewByHull_Click(); });
    hook("mnuShipNewExHull", [this] { mnuShipNewExHull_Click(); });
    hook("mnuShipDelete", [this] { mnuShipDelete_Click(); });
    hook("mnuShipRollback", [this] { mnuShipRollback_Click(); });
    hook("mnuShipForView", [this] { mnuShipForView_Click(); });
    hook("mnuShipForPrint", [this] { mnuShipForPrint_Click(); });
    hook("mnuFilePreview", [this] { mnuFilePreview_Click(); });
    hook("mnuFilePrint", [this] { mnuFilePrint_Click(); });
    tbSp->ButtonMenuClick = [this](forms::ButtonMenu& ButtonMenu) { tbSp_ButtonMenuClick(ButtonMenu); };
}

void frmTitle1::EnableCommand(const char* item, const char* button, bool enabled)
{
    MenuItem(QLatin1String(item))->Enabled(enabled);
    if (*button)
        tbSp->Buttons(QLatin1String(button))->Enabled(enabled);
}

void frmTitle1::mnuDocu_Click()
{
    if (!goNorwel)
        return;
    goWorksheet = ActiveDocumentSheet();
    qint32 sod = 0;
    const qint32 A = goNorwel->DocumIsForm(goWorksheet, &sod);
    EnableCommand("mnuDocuDelete", "delete", A != -1 && !gbExcelDocIsNew);
    EnableCommand("mnuDocuRollback", "rollback", A == 1);
    // The commands of a specification's edit sheet; a new group
    // specification waits for its first Input.
    const bool specification = sod == 1 || (sod == 3 && !gbExcelDocIsNew);
    EnableCommand("mnuDocuSect", "sect", specification);
    EnableCommand("mnuDocuRenumb", "renumber", specification);
    EnableCommand("mnuDocuToDB", "", specification);
    EnableCommand("mnuDocuView", "forview", A == 0 && !gbExcelDocIsNew);
    EnableCommand("mnuDocuPrint", "forprint", A == 0 && !gbExcelDocIsNew);
    // The commands end here: the visible workbook shows what they did.
    frmBook::Refresh(goHostApp);
}

void frmTitle1::mnuShip_Click()
{
    const std::shared_ptr<IclsShip> ship = ShipAddIn();
    if (!ship || !MenuItem("mnuShip")->Visible())
        return;
    goWorksheet = ActiveDocumentSheet();
    qint32 sod = 0;
    qint32 A = -1;
    Ignoring([&] { A = ship->DocumIsForm(goWorksheet, sod); });
    EnableCommand("mnuShipDelete", "", A != -1 && !gbShipDocIsNew);
    EnableCommand("mnuShipRollback", "", A == 1 && !gbShipDocIsNew);
    EnableCommand("mnuShipForView", "", A == 0 && !gbShipDocIsNew);
    EnableCommand("mnuShipForPrint", "", A == 0 && !gbShipDocIsNew);
}

void frmTitle1::FormState()
{
    if (!bFormActivating || !gbExcelMode || !goNorwel)
        return;
    Ignoring([&] { goWorksheet = goHostApp.ActiveSheet(); });
    bool IsSPB = false;
    const qint32 A = goNorwel->DocumIsForm(goWorksheet, nullptr, &IsSPB);
    QString name;
    Ignoring([&] { name = goWorksheet.Name(); });
    MenuItem("mnuDocuDelete")->Enabled(name != RegisterSheet);
    MenuItem("mnuDocuRollback")->Enabled(A == 1);
    MenuItem("mnuDocuView")->Enabled(A == 0);
    MenuItem("mnuDocuPrint")->Enabled(A == 0);
    Control<forms::CheckBox>("chkSpB")->Value(IsSPB ? 1 : 0);
}

void frmTitle1::NewDocumentShow()
{
    goAttDoc->Clear();
    AttribsToForm(*goAttDoc, QStringLiteral("ESKD_A4v1"));
    if (MenuItem("mnuViewPanel")->Caption() == PanelViewCaption)
        mnuViewPanel_Click();
    if (!MenuItem("mnuViewWtop")->Checked())
        mnuViewWTop_Click();
    sbTitle1->Panels(1)->Text(QStringLiteral("Введите обозначение документа и нажмите на кнопку Ввод"));
    Ignoring([&] { static_cast<void>(Field("txtOboz")->SetFocus()); });
}

void frmTitle1::mnuDocuNew_Click()
{
    if (!goNorwel || !goAttDoc)
        return;
    MousePointer(forms::vbHourglass);
    gbNoWorkSheetChange = true;
    gbExcelDocIsNew = goNorwel->DocumentIsNew(goWorksheet, gsExcelFontName);
    if (gbExcelDocIsNew)
        NewDocumentShow();
    mnuDocu_Click();
    mnuShip_Click();
    gbNoWorkSheetChange = false;
    MousePointer(forms::vbDefault);
}

void frmTitle1::ShipDocumentNew(bool bByHull)
{
    const std::shared_ptr<IclsShip> ship = ShipAddIn();
    if (!ship || !goNorwel || !goAttDoc)
        return;
    MousePointer(forms::vbHourglass);
    gbNoWorkSheetChange = true;
    gbShipDocIsNew = goNorwel->DocumentIsNew(goWorksheet, gsExcelFontName);
    if (gbShipDocIsNew) {
        auto* chkSpB = Control<forms::CheckBox>("chkSpB");
        auto* cboVarsCount = Control<forms::ComboBox>("cboVarsCount");
        chkSpB->Enabled(false);
        chkSpB->Value(0);
        cboVarsCount->Enabled(false);
        if (cboVarsCount->ListCount() > 0)
            cboVarsCount->ListIndex(0);
        Field("txtTdoc")->Text(QString());
        Ignoring([&] {
            const excel::Worksheet active = goHostApp.ActiveWorkbook().ActiveSheet();
            if (bByHull)
                ship->SpByHull_Blank(active);
            else
                ship->SpExHull_Blank(active);
        });
        NewDocumentShow();
    }
    mnuShip_Click();
    mnuDocu_Click();
    gbNoWorkSheetChange = false;
    MousePointer(forms::vbDefault);
}

void frmTitle1::mnuShipNewByHull_Click() { ShipDocumentNew(true); }

void frmTitle1::mnuShipNewExHull_Click() { ShipDocumentNew(false); }

void frmTitle1::mnuDocuDelete_Click()
{
    if (!goNorwel)
        return;
    MousePointer(forms::vbHourglass);
    forms::Panel* pnStatus = sbTitle1->Panels(1);
    const QString saved = pnStatus->Text();
    pnStatus->Text(QStringLiteral("Удаление документа..."));
    forms::DoEvents();
    // The library asks before it deletes; its answer changes nothing here.
    static_cast<void>(goNorwel->DocumentIsDelete(goWorksheet));
    pnStatus->Text(saved);
    forms::DoEvents();
    mnuDocu_Click();
    mnuShip_Click();
    MousePointer(forms::vbDefault);
}

void frmTitle1::mnuShipDelete_Click()
{
    if (!ShipAddIn())
        return;
    mnuDocuDelete_Click();
    mnuShip_Click();
    mnuDocu_Click();
}

void frmTitle1::mnuDocuRollback_Click()
{
    if (gbExcelMode && goNorwel)
        SheetRollback(nullptr);
}

void frmTitle1::mnuShipRollback_Click()
{
    if (const std::shared_ptr<IclsShip> ship = ShipAddIn(); gbExcelMode && ship && goNorwel)
        SheetRollback(ship);
}

void frmTitle1::SheetRollback(const std::shared_ptr<IclsShip>& ship)
{
    MousePointer(forms::vbHourglass);
    forms::Panel* pnStatus = sbTitle1->Panels(1);
    pnStatus->Text(QStringLiteral("Откат..."));
    forms::DoEvents();
    gbNoWorkSheetChange = true;
    if (ship)
        Ignoring([&] { ship->Rollback(goWorksheet); });
    else
        goNorwel->Rollback(goWorksheet, gsExcelFontName);
    gbNoWorkSheetChange = false;
    goNorwel->PageSpliterUpdate(goWorksheet, goShip, gbNoWorkSheetChange, gbCarryOfRecords);
    goWorksheet = excel::Worksheet();
    if (ship)
        MousePointer(forms::vbDefault);
    pnStatus->Text(QString());
    EditorBesideHost();
    if (ship) {
        forms::DoEvents();
        mnuShip_Click();
        mnuDocu_Click();
    } else {
        mnuDocu_Click();
        mnuShip_Click();
        MousePointer(forms::vbDefault);
    }
}

void frmTitle1::EditorBesideHost()
{
    Ignoring([&] {
        const HostWindow host;
        FormMoveBeside(goHostApp.IsNothing() ? nullptr : &host, *this);
    });
    if (!MenuItem("mnuViewWtop")->Checked())
        mnuViewWTop_Click();
}

void frmTitle1::MenuRenumberItems(qint32 stp)
{
    if (!goSpisLib || !goNorwel)
        return;
    MousePointer(forms::vbHourglass);
    gbNoWorkSheetChange = true;
    Ignoring([&] { goSpisLib->RenumberItems(goWorksheet, *goNorwel, true, stp); });
    gbNoWorkSheetChange = false;
    MousePointer(forms::vbDefault);
}

void frmTitle1::mnuDocuToDB_Click()
{
    if (!goSpisLib || !goNorwel || !goQuorvanet)
        return;
    Ignoring([&] { goSpisLib->PrchMateToDB(goWorksheet, *goNorwel, *goQuorvanet); });
}

void frmTitle1::FSectShow(const QString& sSect)
{
    // A section view of the document sheet is not part of this edition; the
    // section items stay disabled.
    static_cast<void>(sSect);
}

void frmTitle1::DocuPreview(qint32 nFirsPageNumber, bool bCustFields, bool bAccoFields, bool bForPrint,
                            bool bPageRevi, const com::ObjectPtr& oShip)
{
    if (!gbExcelMode || !goNorwel || !goAttDoc)
        return;
    forms::Panel* pnStatus = sbTitle1->Panels(1);
    Ignoring([&] {
        MousePointer(forms::vbHourglass);
        tbSp->MousePointer(forms::vbHourglass);
    });
    Ignoring([&] {
        pnStatus->Text(bForPrint ? QStringLiteral("Оформление документа для печати...")
                                 : QStringLiteral("Оформление документа для просмотра..."));
        forms::DoEvents();
    });
    goNorwel->PageSpliterDelete(&goWorksheet);
    gbNoWorkSheetChange = true;
    Ignoring([&] { goAttDoc->aTdoc(Field("txtTdoc")->Text()); });
    if (const std::shared_ptr<IclsShip> ship = com::As<IclsShip>(oShip)) {
        Ignoring([&] { static_cast<void>(ship->Forming(*goAttDoc, goWorksheet, bForPrint)); });
    } else {
        // Its answer tells nothing.
        static_cast<void>(goNorwel->Forming(*goAttDoc, goWorksheet, gsProjIndexName, nFirsPageNumber, bCustFields,
                                            bAccoFields, bForPrint, bPageRevi, gsLinesIntWeight, gsLinesExtWeight,
                                            gsExcelFontName, gbFontItalic, false, gbPedaWithNewPage,
                                            gbLogoAdd ? gsLogoPath : QString()));
    }
    gbNoWorkSheetChange = false;
    goWorksheet = excel::Worksheet();
    Ignoring([&] {
        MousePointer(forms::vbDefault);
        tbSp->MousePointer(forms::vbDefault);
        pnStatus->Text(QString());
    });
    EditorBesideHost();
}

qint32 frmTitle1::FirstPageNumber() { return qint32(basic::Val(gsFirstPageNumber)); }

void frmTitle1::DocumentForming(bool bForPrint)
{
    DocuPreview(FirstPageNumber(), gbCustomFields, gbAccountFields, bForPrint, gbAddListOfRegistration);
    mnuDocu_Click();
    mnuShip_Click();
}

void frmTitle1::ShipForming(bool bForPrint)
{
    if (!ShipAddIn())
        return;
    DocuPreview(FirstPageNumber(), gbCustomFields, gbAccountFields, bForPrint, true, goShip);
    mnuShip_Click();
    mnuDocu_Click();
}

void frmTitle1::mnuDocuView_Click() { DocumentForming(false); }

void frmTitle1::mnuDocuPrint_Click() { DocumentForming(true); }

void frmTitle1::mnuShipForView_Click() { ShipForming(false); }

void frmTitle1::mnuShipForPrint_Click() { ShipForming(true); }

void frmTitle1::ActiveSheetOut(bool bPreview)
{
    desktop::OnError onError(bPreview ? QStringLiteral("mnuFilePreview_Click") : QStringLiteral("mnuFilePrint_Click"));
    desktop::Guarded(onError, [&] {
        // The designation and the name go along on the clipboard, for the
        // name of the printed file.
        QString text = Field("txtOboz")->Text();
        const QString izme = Field("txtIzme")->Text();
        if (!izme.isEmpty())
            text += QLatin1Char('(') + izme + QLatin1Char(')');
        text += QLatin1Char(' ') + Field("txtNaim")->Text();
        desktop::ClipboardClear();
        desktop::ClipboardSetText(text);
        const excel::Worksheet sheet = goHostApp.ActiveWorkbook().ActiveSheet();
        if (bPreview)
            sheet.PrintPreview();
        else
            sheet.PrintOut(1, PdfPrinter, true);
    });
}

void frmTitle1::mnuFilePreview_Click() { ActiveSheetOut(true); }

void frmTitle1::mnuFilePrint_Click() { ActiveSheetOut(false); }

void frmTitle1::tbSp_ButtonMenuClick(forms::ButtonMenu& ButtonMenu)
{
    Ignoring([&] {
        const QString button = ButtonMenu.Parent().Key();
        const QString key = ButtonMenu.Key();
        if (button == QLatin1String("sect")) {
            // Electrical installation and variable data have no section view.
            for (int i = 0; i < 8; ++i) {
                if (key == QLatin1String(SectionButtonMenus[i]))
                    FSectShow(MenuItem(QLatin1String(SectionMenuItems[i]))->Caption());
            }
        } else if (button == QLatin1String("renumber") && key.startsWith(QLatin1String("step"))) {
            bool ok = false;
            const int step = key.mid(4).toInt(&ok);
            if (ok && step >= 0 && step <= 5)
                MenuRenumberItems(step);
        }
    });
    MousePointer(forms::vbDefault);
}

void frmTitle1::Form_Terminate()
{
    if (!gbExcelMode)
        return;
    // The page-end lines of the edit sheet are the editor's; the workbook
    // is left without them.
    if (goWorksheet.IsNothing())
        goWorksheet = ActiveDocumentSheet();
    if (goNorwel)
        goNorwel->PageSpliterDelete(&goWorksheet);
    // The program ends with the editor; the visible workbook goes first, so
    // that no change of the workbook is lost without a question.
    if (frmBook* book = frmBook::Shown())
        book->Unload();
    else
        QCoreApplication::quit();
}
