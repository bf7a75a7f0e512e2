#include "mavo/cad/catia/clsMavo.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/cad/catia/CommonMCADProgram.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Like.h"
#include "platform/catia/CatiaApplication.h"
#include "platform/com/RunningObjects.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/StatusBar.h"

std::unique_ptr<clsMavo> goMavo;

clsMavo::clsMavo()
{
    FormatsTableInit();
}

bool clsMavo::IsCAOpen(forms::Panel* pnStatus)
{
    // Every step is tried on its own: a failing one leaves the adapter
    // unattached and the next step still runs.
    Try([&] {
        if (pnStatus)
            StatusTextSet(pnStatus, QStringLiteral("Подключение к CATIA..."));
    });
    mApplication.reset();
    Try([&] { mApplication = com::As<catia::ICatiaApplication>(com::GetObject(QString::fromLatin1(catia::kProgId))); });
    if (StopRequested())
        return false;
    if (pnStatus)
        pnStatus->Text(QString());
    // An object whose session has ended answers nothing: no access either.
    bool result = false;
    Try([&] {
        if (mApplication && !Take(mApplication->Visible()))
            Take(mApplication->Visible(true));
        result = mApplication != nullptr;
    });
    if (!result)
        mApplication.reset();
    if (!result)
        CadNoAccessReport(pnStatus, QStringLiteral("Нет доступа к CATIA"));
    return result;
}

bool clsMavo::IsPartDoc()
{
    QString ffnPart;
    return IsPartDoc(ffnPart);
}

bool clsMavo::IsPartDoc(QString& ffnPart)
{
    return ActiveDocumentAs(mPartDocument, &catia::Document::AsPart, ffnPart);
}

bool clsMavo::IsAsseDoc()
{
    QString ffnAsse;
    return IsAsseDoc(ffnAsse);
}

bool clsMavo::IsAsseDoc(QString& ffnAsse)
{
    return ActiveDocumentAs(mProductDocument, &catia::Document::AsProduct, ffnAsse);
}

template <class Typed>
bool clsMavo::ActiveDocumentAs(std::optional<Typed>& field, std::optional<Typed> (catia::Document::*cast)() const,
                               QString& ffn)
{
    ffn.clear();
    if (!mApplication)
        return false;
    bool open = false;
    Try([&] { open = Take(Take(mApplication->Documents()).Count()) > 0; });
    if (!open)
        return false;
    field.reset();
    Try([&] { field = (Take(mApplication->ActiveDocument()).*cast)(); });
    if (field)
        Try([&] { ffn = Take(field->FullName()); });
    return field.has_value();
}

bool clsMavo::IsDrawDoc(forms::Panel* pnStatus)
{
    QString ffnDrawDoc;
    qint32 nSheetsCount = 0;
    qint32 nCurrentSheet = 0;
    return IsDrawDoc(ffnDrawDoc, nSheetsCount, nCurrentSheet, pnStatus);
}

bool clsMavo::IsDrawDoc(QString& ffnDrawDoc, qint32& nSheetsCount, qint32& nCurrentSheet, forms::Panel* pnStatus)
{
    ffnDrawDoc.clear();
    mDrawingDocument.reset();
    if (!mApplication && !IsCAOpen(pnStatus))
        return false;
    Try([&] { StatusTextSet(pnStatus, QStringLiteral("Подключение к чертежу...")); });
    bool open = false;
    Try([&] { open = Take(Take(mApplication->Documents()).Count()) > 0; });
    if (open)
        Try([&] { mDrawingDocument = Take(mApplication->ActiveDocument()).AsDrawing(); });
    const bool result = mDrawingDocument.has_value();
    if (result) {
        Try([&] { ffnDrawDoc = Take(mDrawingDocument->FullName()); });
        Try([&] {
            const catia::Sheets sheets = mDrawingDocument->Sheets();
            nSheetsCount = Take(sheets.Count());
            const catia::Sheet active = Take(sheets.ActiveSheet());
            for (qint32 i = 1; i <= nSheetsCount; ++i) {
                if (Take(sheets.Item(i)) == active) {
                    nCurrentSheet = i;
                    break;
                }
            }
        });
    }
    if (pnStatus)
        pnStatus->Text(result ? QString() : QStringLiteral("Чертеж не доступен"));
    return result;
}

bool clsMavo::AddDrawDoc()
{
    return desktop::Guarded(desktop::OnError(QStringLiteral("AddDrawDoc"), desktop::vbOKOnly), false, [&] {
        if (!IsCAOpen())
            return false;
        mDrawingDocument = Take(Take(mApplication->Documents()).Add(QStringLiteral("Drawing")));
        return true;
    });
}

std::optional<catia::Document> clsMavo::ComponentCA()
{
    QString sDiplayName, ffn;
    bool bDrawDocPart = false, bDrawDocAsse = false;
    return ComponentCA(sDiplayName, bDrawDocPart, bDrawDocAsse, ffn);
}

std::optional<catia::Document> clsMavo::ComponentCA(QString& sDiplayName, bool& bDrawDocPart, bool& bDrawDocAsse,
                                                    QString& ffn)
{
    QString sPnum, sDesc, ffnZagot, sZagotPnum, sZagotDesc;
    return ComponentCA(sDiplayName, bDrawDocPart, bDrawDocAsse, ffn, sPnum, sDesc, ffnZagot, sZagotPnum, sZagotDesc);
}

std::optional<catia::Document> clsMavo::ComponentCA(QString& sDiplayName, bool& bDrawDocPart, bool& bDrawDocAsse,
                                                    QString& ffn, QString& /*sPnum*/, QString& /*sDesc*/,
                                                    QString& ffnZagot, QString& sZagotPnum, QString& sZagotDesc)
{
    mPartDocument.reset();
    mDocument.reset();
    bDrawDocPart = false;
    bDrawDocAsse = false;
    ffnZagot.clear();
    sZagotPnum.clear();
    sZagotDesc.clear();
    std::optional<catia::Document> result;
    Try([&] {
        if (IsPartDoc() || IsAsseDoc()) {
            result = Take(mApplication->ActiveDocument());
            Try([&] { sDiplayName = Take(result->Name()); });
            return;
        }
        if (!IsDrawDoc())
            return;
        const std::optional<catia::View> view = FirstGenerativeView();
        if (!view)
            return;
        mDocument = Take(view->LinkedDocument());
        ffn = Take(mDocument->FullName());
        sDiplayName = Take(mDocument->Name());
        const QString name = ffn.toUpper();
        if (basic::Like(name, QStringLiteral("*.CATPART"))) {
            result = mDocument;
            bDrawDocPart = true;
        } else if (basic::Like(name, QStringLiteral("*.CATPRODUCT"))) {
            result = mDocument;
            bDrawDocAsse = true;
        }
    });
    return result;
}

// A view generated from a 3D document: neither the Main View (kind 0) nor
// the Background View (13), and linked to a document, loaded or not.
std::optional<catia::View> clsMavo::FirstGenerativeView()
{
    if (!mDrawingDocument)
        return std::nullopt;
    const catia::Sheets sheets = mDrawingDocument->Sheets();
    const int sheetCount = sheets.Count().ValueOr(0);
    for (int s = 1; s <= sheetCount; ++s) {
        const auto sheet = sheets.Item(s);
        if (!sheet)
            continue;
        const catia::Views views = sheet.Value().Views();
        const int viewCount = views.Count().ValueOr(0);
        for (int v = 1; v <= viewCount; ++v) {
            const auto view = views.Item(v);
            if (!view)
                continue;
            const int kind = view.Value().KindCode().ValueOr(catia::kMainViewKind);
            if (kind == catia::kMainViewKind || kind == catia::kBackgroundViewKind)
                continue;
            if (view.Value().LinkedDocument())
                return view.Value();
        }
    }
    return std::nullopt;
}

QString clsMavo::GetComponentMass(bool bOnlyKg, std::optional<catia::Document>* oCompCA, bool bGetMassRetry)
{
    const auto massOf = [](const catia::Product& product) {
        return Take(Take(product.GetTechnologicalObject(QStringLiteral("Inertia"))).Mass());
    };
    double mass = 0;
    if (IsPartDoc()) {
        const std::optional<catia::Document> component = ComponentCA();
        mPartDocument = component ? component->AsPart() : std::nullopt;
        if (!mPartDocument)
            return QString();
        mass = massOf(mPartDocument->Product());
    } else if (IsAsseDoc()) {
        mProductDocument = Take(mApplication->ActiveDocument()).AsProduct();
        mass = massOf(mProductDocument->Product());
    } else if (IsDrawDoc()) {
        std::optional<catia::Document> component;
        bool loaded = false; // the model was opened in an earlier pass
        QString name;
        for (;;) {
            Try([&] { component = ComponentCA(); });
            if (oCompCA)
                *oCompCA = component;
            if (component && component->AsPart())
                mPartDocument = component->AsPart();
            else if (component && component->AsProduct())
                mProductDocument = component->AsProduct();
            else
                return QString();
            mass = 0;
            Try([&] {
                const catia::Product product =
                    component->AsPart() ? component->AsPart()->Product() : component->AsProduct()->Product();
                const catia::Inertia inertia = Take(product.GetTechnologicalObject(QStringLiteral("Inertia")));
                Try([&] { Take(mDrawingDocument->Activate()); });
                mass = Take(inertia.Mass());
            });
            if (!bGetMassRetry)
                break;
            // The model loaded for its mass is closed right after it was measured.
            if (loaded)
                Try([&] { Take(component->Close()); });
            if (mass != 0)
                break;
            if (!name.isEmpty()) {
                desktop::MsgBox(QStringLiteral("Не удалось определить массу \"") + name + QLatin1Char('"'),
                                desktop::vbExclamation, gsProductTitle);
                return QString();
            }
            Try([&] { name = Take(component->Name()); });
            if (desktop::MsgBox(QStringLiteral("Загрузить \"") + name + QStringLiteral("\" для определения массы ?"),
                                desktop::vbYesNo | desktop::vbExclamation, gsProductTitle)
                == desktop::vbNo)
                break;
            QString fullName;
            Try([&] { fullName = Take(component->FullName()); });
            component.reset();
            if (oCompCA)
                oCompCA->reset();
            std::optional<catia::Document> opened;
            Try([&] { Take(mApplication->DisplayFileAlerts(false)); });
            Try([&] { opened = Take(Take(mApplication->Documents()).Open(fullName)); });
            Try([&] { Take(mApplication->DisplayFileAlerts(true)); });
            if (!opened) {
                desktop::MsgBox(QStringLiteral("Не удалось загрузить") + name, desktop::vbExclamation, gsProductTitle);
                return QString();
            }
            loaded = true;
            Try([&] { Take(mDrawingDocument->Activate()); });
        }
    } else {
        return QString();
    }
    return mass > 0 ? MassText(mass, bOnlyKg) : QString();
}

QString clsMavo::GetFirstDrawViewScale()
{
    if (!IsDrawDoc())
        return QString();
    if (const std::optional<catia::View> view = FirstGenerativeView())
        return ScaleText(Take(view->Scale()));
    return ScaleText(Take(Take(mDrawingDocument->Sheets().Item(1)).Scale()));
}

QString clsMavo::PartMaterialGet(double& density)
{
    density = 0;
    QString result;
    if (!IsPartDoc() && !IsDrawDoc())
        return result;
    std::optional<catia::Document> component;
    Try([&] { component = ComponentCA(); });
    const std::optional<catia::PartDocument> part = component ? component->AsPart() : std::nullopt;
    if (!part)
        return result;
    Try([&] {
        const catia::Part model = Take(part->Part());
        Try([&] {
            const auto material =
                Take(Take(model.GetItem(QStringLiteral("CATMatManagerVBExt"))).MaterialOnPart(model));
            if (material)
                result = material->Name();
        });
        density = Take(model.Density()) * 0.001;
    });
    return result;
}
