#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/CommonMCADProgram.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/inventor/KespProgress.h"
#include "mavo/cad/inventor/KespSheetTools.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/BasicError.h"
#include "platform/com/RunningObjects.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/StatusBar.h"
#include "platform/inventor/InventorApplication.h"

#include <QDir>

std::unique_ptr<clsKesp> goKesp;

void ObjectNotSet()
{
    throw basic::BasicError(91, QStringLiteral("Object variable or With block variable not set"));
}

namespace {

const QString kNoInventor = QStringLiteral("Нет доступа к Autodesk Inventor");

} // namespace

clsKesp::clsKesp()
{
    FormatsTableInit();
    FillXMLTags();
}

void clsKesp::PanelText(forms::StatusBar* sbOccu, const QString& key, const QString& text)
{
    KespPanelText(sbOccu, key, text);
    LoopEvents();
}

void clsKesp::FillXMLTags()
{
    sArrXMLTags = {
        QStringLiteral("<StyleOverride"),    QStringLiteral("</StyleOverride"),   QStringLiteral("<Br"),
        QStringLiteral("</Br"),              QStringLiteral("<Br/"),              QStringLiteral("<DerivedProperty"),
        QStringLiteral("<Property"),         QStringLiteral("</Property"),        QStringLiteral("<Prompt"),
        QStringLiteral("</Prompt"),          QStringLiteral("<Parameter"),        QStringLiteral("</Parameter"),
        QStringLiteral("<PhysicalProperty"), QStringLiteral("</PhysicalProperty"), QStringLiteral("<DimensionValue"),
        QStringLiteral("<DrawingViewName"),  QStringLiteral("<DrawingViewScale"), QStringLiteral("<Delimiter"),
        QStringLiteral("<HoleProperty"),     QStringLiteral("</HoleProperty"),    QStringLiteral("<Stack"),
        QStringLiteral("</Stack"),
    };
}

inventor::IInventorApplication& clsKesp::Aip()
{
    if (!oAipApp)
        ObjectNotSet();
    return *oAipApp;
}

std::shared_ptr<inventor::IInventorApplication> clsKesp::AipApp()
{
    return IsAIOpen() ? oAipApp : nullptr;
}

void clsKesp::AipApp(std::shared_ptr<inventor::IInventorApplication> newAip)
{
    oAipApp = std::move(newAip);
}

bool clsKesp::IsAIOpen(forms::Panel* pnStatus)
{
    // Every step is tried on its own: a failing one leaves the adapter
    // unattached and the next step still runs.
    Try([&] { StatusTextSet(pnStatus, QStringLiteral("Подключение к Autodesk Inventor...")); });
    oAipApp.reset();
    Try([&] {
        oAipApp = com::As<inventor::IInventorApplication>(com::GetObject(QString::fromLatin1(inventor::kProgId)));
    });
    // The reference stays as the attachment left it, so that a later
    // drawing test goes on without attaching again.
    if (LoopStopRequested())
        return false;
    if (pnStatus)
        pnStatus->Text(QString());
    // An object whose session has ended answers nothing: no access either.
    bool result = false;
    bool visible = true;
    Try([&] {
        if (oAipApp) {
            visible = Take(oAipApp->Visible());
            result = true;
        }
    });
    if (result && !visible)
        Try([&] { Take(oAipApp->Visible(true)); });
    if (!result) {
        oAipApp.reset();
        CadNoAccessReport(pnStatus, kNoInventor);
    }
    return result;
}

bool clsKesp::IsDrawDoc(forms::Panel* pnStatus)
{
    QString ffnDrawDoc;
    return IsDrawDoc(ffnDrawDoc, pnStatus);
}

bool clsKesp::IsDrawDoc(QString& ffnDrawDoc)
{
    return IsDrawDoc(ffnDrawDoc, nullptr);
}

bool clsKesp::IsDrawDoc(QString& ffnDrawDoc, forms::Panel* pnStatus)
{
    qint32 appVer = 0, nSheetsCount = 0, nActiveSheetNumber = 0;
    return IsDrawDoc(ffnDrawDoc, appVer, nSheetsCount, nActiveSheetNumber, pnStatus);
}

bool clsKesp::IsDrawDoc(QString& ffnDrawDoc, qint32& appVer, qint32& nSheetsCount, qint32& nActiveSheetNumber,
                        forms::Panel* pnStatus)
{
    oCurDrawDoc.reset();
    ffnDrawDoc.clear();
    // The attachment is made once; later calls trust it.
    if (!oAipApp && !IsAIOpen(pnStatus))
        return false;
    Try([&] { StatusTextSet(pnStatus, QStringLiteral("Подключение к чертежу...")); });
    bool open = false;
    Try([&] { open = Take(Take(oAipApp->Documents()).Count()) > 0; });
    if (open) {
        Try([&] { appVer = Take(oAipApp->SoftwareVersionMajor()); });
        Try([&] {
            if (const std::optional<inventor::Document> active = Take(oAipApp->ActiveDocument()))
                oCurDrawDoc = inventor::AsDrawing(*active);
        });
    }
    if (oCurDrawDoc) {
        Try([&] {
            ffnDrawDoc = Take(oCurDrawDoc->FullFileName());
            if (ffnDrawDoc.isEmpty())
                ffnDrawDoc = Take(oCurDrawDoc->FullDocumentName());
        });
        Try([&] {
            const inventor::Sheets sheets = oCurDrawDoc->Sheets();
            nSheetsCount = Take(sheets.Count());
            const std::optional<inventor::Sheet> active = Take(sheets.ActiveSheet());
            for (qint32 i = 1; active && i <= nSheetsCount; ++i) {
                if (Take(sheets.Item(i)) == *active) {
                    nActiveSheetNumber = i;
                    break;
                }
            }
        });
    }
    const bool result = oCurDrawDoc.has_value();
    if (pnStatus)
        pnStatus->Text(result ? QString() : QStringLiteral("Чертеж не доступен"));
    return result;
}

bool clsKesp::ActiveDocumentIs(int documentType, QString& path, qint32& appVer)
{
    if (!oAipApp)
        return false;
    bool result = false;
    Try([&] { appVer = Take(oAipApp->SoftwareVersionMajor()); });
    Try([&] {
        if (Take(Take(oAipApp->Documents()).Count()) == 0)
            return;
        const std::optional<inventor::Document> active = Take(oAipApp->ActiveDocument());
        result = active && Take(active->DocumentType()) == documentType;
        if (result) {
            path = Take(active->FullFileName());
            if (path.isEmpty())
                path = Take(active->FullDocumentName());
        }
    });
    return result;
}

bool clsKesp::IsAsseDoc(QString& sAssePath)
{
    qint32 appVer = 0;
    return IsAsseDoc(sAssePath, appVer);
}

bool clsKesp::IsAsseDoc(QString& sAssePath, qint32& appVer)
{
    return ActiveDocumentIs(inventor::kAssemblyDocumentObject, sAssePath, appVer);
}

bool clsKesp::IsPartDoc()
{
    QString sPartPath;
    return IsPartDoc(sPartPath);
}

bool clsKesp::IsPartDoc(QString& sPartPath)
{
    qint32 appVer = 0;
    return IsPartDoc(sPartPath, appVer);
}

bool clsKesp::IsPartDoc(QString& sPartPath, qint32& appVer)
{
    return ActiveDocumentIs(inventor::kPartDocumentObject, sPartPath, appVer);
}

void clsKesp::AddInsActivateDeactivate()
{
    desktop::Guarded(desktop::OnError(QStringLiteral("AddInsActivateDeactivate"), desktop::vbOKOnly), [&] {
        if (!oAipApp)
            ObjectNotSet();
        const inventor::ApplicationAddIns addIns = Take(oAipApp->ApplicationAddIns());
        const int count = Take(addIns.Count());
        for (int i = 1; i <= count; ++i) {
            const inventor::AddIn addIn = Take(addIns.Item(i));
            if (Take(addIn.DisplayName()).compare(QLatin1String("Kesp"), Qt::CaseInsensitive) != 0)
                continue;
            if (Take(addIn.Activated())) {
                Take(addIn.Deactivate());
                Take(addIn.Activate());
            } else {
                Take(addIn.Activate());
                Take(addIn.Deactivate());
            }
            return;
        }
    });
}

bool clsKesp::AddDrawDoc()
{
    return desktop::Guarded(desktop::OnError(QStringLiteral("AddDrawDoc"), desktop::vbOKOnly), false, [&] {
        if (!oAipApp)
            ObjectNotSet();
        Take(Take(oAipApp->Documents()).Add(inventor::kDrawingDocumentObject));
        return true;
    });
}

QString clsKesp::RES_DirProjects()
{
    QString sFldProjects;
    return RES_DirProjects(sFldProjects);
}

QString clsKesp::RES_DirProjects(QString& sFldProjects)
{
    if (!oAipApp)
        ObjectNotSet();
    QString folder = Take(oAipApp->ProjectsFolder());
    if (folder.isEmpty())
        return QString();
    if (folder.endsWith(QDir::separator()))
        folder.chop(1);
    sFldProjects = folder.mid(folder.lastIndexOf(QDir::separator()) + 1);
    return folder;
}

QString clsKesp::CurrentSheetSize()
{
    std::optional<inventor::Sheet> oSheet;
    return CurrentSheetSize(oSheet);
}

QString clsKesp::CurrentSheetSize(std::optional<inventor::Sheet>& oSheet)
{
    if (!oSheet) {
        // Without a sheet every failure gives no format.
        QString result;
        Try([&] {
            const std::optional<inventor::DrawingDocument> drawing = ActiveDrawing();
            if (drawing)
                oSheet = Take(drawing->Sheets().ActiveSheet());
            if (oSheet)
                result = FormatBySize(Take(oSheet->Height()) * 10, Take(oSheet->Width()) * 10);
        });
        return result;
    }
    return FormatBySize(Take(oSheet->Height()) * 10, Take(oSheet->Width()) * 10);
}
