// The component behind the active Inventor document: the part or assembly
// itself, or the model of a drawing's first base view; its mass, its
// material and the part's material library.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/cad/inventor/KespSheetTools.h"
#include "mavo/cad/inventor/frmStatus.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Convert.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Label.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorComponents.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <cmath>

namespace {

// The component definition of a part; none for another kind.
std::optional<inventor::ComponentDefinition> PartDefinition(const inventor::Document& document)
{
    const auto definition = document.ComponentDefinition();
    if (!definition)
        return std::nullopt;
    const auto type = definition.Value().Type();
    if (!type || type.Value() != inventor::kPartDefinitionObject)
        return std::nullopt;
    return definition.Value();
}

inventor::MaterialData DataOf(const inventor::Material& material)
{
    return inventor::MaterialData{Take(material.Name()), Take(material.Density())};
}

} // namespace

// The density as the materials list shows it: two decimals, and two blanks
// in front of a one-digit whole part, so that the column lines up.
QString DensityText(double density)
{
    QString text = basic::CStr(std::round(density * 100) / 100);
    const QString sep = gsDecimalSep.isEmpty() ? QStringLiteral(",") : gsDecimalSep;
    const qsizetype p = text.indexOf(sep) + 1; // 1-based, 0 for none
    if (p > 0) {
        if (text.size() - p - sep.size() + 1 == 1)
            text += QLatin1Char('0');
        if (p == 2)
            text.prepend(QStringLiteral("  "));
    } else {
        if (text.size() != 2)
            text.prepend(QStringLiteral("  "));
        text += sep + QStringLiteral("00");
    }
    return text;
}

std::optional<inventor::Document> clsKesp::ComponentAI()
{
    QString sDiplayName;
    return ComponentAI(sDiplayName);
}

std::optional<inventor::Document> clsKesp::ComponentAI(QString& sDiplayName)
{
    bool bDrawDocPart = false, bDrawDocAsse = false;
    return ComponentAI(sDiplayName, bDrawDocPart, bDrawDocAsse);
}

std::optional<inventor::Document> clsKesp::ComponentAI(QString& sDiplayName, bool& bDrawDocPart, bool& bDrawDocAsse)
{
    QString ffn, sPnum, sDesc, ffnZagot, sZagotPnum, sZagotDesc;
    return ComponentAI(sDiplayName, bDrawDocPart, bDrawDocAsse, ffn, sPnum, sDesc, ffnZagot, sZagotPnum, sZagotDesc);
}

std::optional<inventor::Document> clsKesp::ComponentAI(QString& sDiplayName, bool& bDrawDocPart, bool& bDrawDocAsse,
                                                       QString& ffn, QString& sPnum, QString& sDesc,
                                                       QString& ffnZagot, QString& sZagotPnum, QString& sZagotDesc)
{
    oCurPartDoc.reset();
    oCurCompDoc.reset();
    bDrawDocPart = bDrawDocAsse = false;
    ffnZagot.clear();
    sZagotPnum.clear();
    sZagotDesc.clear();
    std::optional<inventor::Document> result;
    if (!oAipApp)
        return result;
    if (IsPartDoc() || IsAsseDoc()) {
        Try([&] {
            result = Take(oAipApp->ActiveDocument());
            sDiplayName = Take(result->DisplayName());
        });
        return result;
    }
    if (!IsDrawDoc())
        return result;
    Try([&] {
        const std::optional<inventor::Sheet> sheet = Take(oCurDrawDoc->Sheets().ActiveSheet());
        const std::optional<inventor::DrawingView> view = sheet ? BaseView(*sheet) : std::nullopt;
        if (view)
            oCurCompDoc = Take(Take(view->ReferencedFile()).ReferencedDocument());
    });
    if (!oCurCompDoc)
        return result;
    int type = 0;
    Try([&] { type = Take(oCurCompDoc->DocumentType()); });
    if (type != inventor::kPartDocumentObject && type != inventor::kAssemblyDocumentObject)
        return result;
    result = oCurCompDoc;
    Try([&] { sDiplayName = Take(result->DisplayName()); });
    (type == inventor::kPartDocumentObject ? bDrawDocPart : bDrawDocAsse) = true;
    if (bDrawDocPart) {
        ffnZagot = SP_FullFileNameZagot(*result);
        if (!ffnZagot.isEmpty()) {
            Try([&] {
                const inventor::Document zagot = Take(Take(oAipApp->Documents()).ItemByName(ffnZagot));
                Try([&] { sZagotPnum = DesignTracking(zagot, 2); });
                Try([&] { sZagotDesc = DesignTracking(zagot, 14); });
            });
        }
    }
    Try([&] { ffn = Take(result->FullFileName()); });
    Try([&] { sPnum = DesignTracking(*result, 2); });
    Try([&] { sDesc = DesignTracking(*result, 14); });
    return result;
}

std::optional<inventor::ComponentDefinition> clsKesp::CurrentPartDefinition()
{
    oCurPartDoc = ComponentAI();
    std::optional<inventor::ComponentDefinition> definition =
        oCurPartDoc ? PartDefinition(*oCurPartDoc) : std::nullopt;
    if (!definition)
        oCurPartDoc.reset();
    return definition;
}

QString clsKesp::GetComponentMass(bool bOnlyKg)
{
    oCurAsseDoc.reset();
    std::optional<inventor::ComponentDefinition> definition;
    const auto asPart = [&] { definition = CurrentPartDefinition(); };
    const auto asAssembly = [&](const std::optional<inventor::Document>& document) {
        if (!document)
            return;
        const inventor::ComponentDefinition assembly = Take(document->ComponentDefinition());
        if (Take(assembly.Type()) != inventor::kAssemblyDefinitionObject)
            return;
        oCurAsseDoc = document;
        definition = assembly;
    };
    if (IsPartDoc()) {
        asPart();
    } else if (IsAsseDoc()) {
        asAssembly(Take(oAipApp->ActiveDocument()));
    } else if (IsDrawDoc()) {
        Try(asPart);
        if (!definition)
            Try([&] { asAssembly(ComponentAI()); });
    }
    if (!definition)
        return QString();
    const double mass = Take(definition->MassProperties().Mass());
    return mass > 0 ? MassText(mass, bOnlyKg) : QString();
}

void clsKesp::CenterOfMass()
{
    const auto pump = [] { QCoreApplication::processEvents(); };
    const auto forget = [&] {
        oCurPartDoc.reset();
        oCurAsseDoc.reset();
        oCurDrawDoc.reset();
    };
    forget();
    frmStatus& status = frmStatus::Default();
    status.Show();
    status.lblState->Caption(QStringLiteral("Поиск модели..."));
    pump();

    // Inventor errors are passed over step by step: a step that fails
    // leaves its result empty.
    std::optional<inventor::ComponentDefinition> definition;
    bool noModel = false;
    const auto definitionOf = [&](const std::optional<inventor::Document>& document, int type) {
        if (!document)
            return false;
        bool taken = false;
        Try([&] {
            const inventor::ComponentDefinition found = Take(document->ComponentDefinition());
            if (Take(found.Type()) == type) {
                definition = found;
                taken = true;
            }
        });
        return taken;
    };
    if (IsPartDoc()) {
        oCurPartDoc = ComponentAI();
        if (!oCurPartDoc) {
            status.Unload();
            return;
        }
        definitionOf(oCurPartDoc, inventor::kPartDefinitionObject);
    } else if (IsAsseDoc()) {
        Try([&] { oCurAsseDoc = Take(oAipApp->ActiveDocument()); });
        definitionOf(oCurAsseDoc, inventor::kAssemblyDefinitionObject);
    } else if (IsDrawDoc()) {
        std::optional<inventor::Document> model = ComponentAI();
        if (definitionOf(model, inventor::kPartDefinitionObject)) {
            oCurPartDoc = model;
        } else if (definitionOf(model, inventor::kAssemblyDefinitionObject)) {
            oCurAsseDoc = model;
        } else {
            noModel = true;
        }
    }
    if (!definition && !noModel) {
        status.Unload();
        desktop::MsgBox(QStringLiteral("Нет возможности найти ЦМ модели"), desktop::vbExclamation);
        return;
    }

    std::optional<inventor::WorkPoint> point;
    if (definition) {
        std::optional<inventor::Point3d> centre;
        Try([&] { centre = Take(definition->MassProperties().CenterOfMass()); });
        status.lblState->Caption(QStringLiteral("Поиск старого ЦМ..."));
        pump();
        std::optional<inventor::WorkPoints> points;
        Try([&] { points = Take(definition->WorkPoints()); });
        if (points)
            CenterOfMassOld(*points);
        status.lblState->Caption(QStringLiteral("Создание нового ЦМ..."));
        pump();
        if (points && centre) {
            Try([&] {
                point = Take(points->AddFixed(
                    oAipApp->TransientGeometry().CreatePoint(centre->X, centre->Y, centre->Z), false));
            });
        }
    }
    if (!point) {
        status.Unload();
        desktop::MsgBox(QStringLiteral("Не удалось создать рабочую точку в ЦМ модели."), desktop::vbExclamation);
        forget();
        return;
    }

    // A name another point has is refused; the next number is tried. A point
    // whose name cannot be read at all ends the search.
    const QString mark = QStringLiteral("Центр масс");
    int n = 0;
    QString name;
    for (bool named = false; !named;) {
        ++n;
        Try([&] { Take(point->Name(mark + QStringLiteral(":") + QString::number(n))); });
        const auto read = point->Name();
        if (!read)
            break;
        name = read.Value();
        named = name.contains(mark);
    }
    Try([&] { Take(point->Visible(true)); });
    Try([&] {
        const inventor::AttributeSet set = Take(point->AttributeSets().Add(QStringLiteral("Kesp")));
        Take(set.Add(QStringLiteral("CenterOfMass"), inventor::kIntegerType, qint64(n)));
    });
    status.Unload();
    desktop::MsgBox(QStringLiteral("В ЦМ модели создана новая рабочая точка \"") + name + QStringLiteral("\".\r\n")
                        + QStringLiteral("Для отображения ЦМ на чертеже включите видимость этой точки\r\n")
                        + QStringLiteral("в дереве модели нужного вида."),
                    desktop::vbInformation);
    forget();
}

void clsKesp::CenterOfMassOld(const inventor::WorkPoints& oWorkPoints)
{
    // The marks are gathered first: deleting one renumbers the points.
    QList<inventor::WorkPoint> marks;
    Try([&] {
        for (int i = 1, count = Take(oWorkPoints.Count()); i <= count; ++i) {
            Try([&] {
                const inventor::WorkPoint point = Take(oWorkPoints.Item(i));
                const inventor::AttributeSet set = Take(point.AttributeSets().Item(QStringLiteral("Kesp")));
                if (Take(set.NameIsUsed(QStringLiteral("CenterOfMass"))))
                    marks.append(point);
            });
        }
    });
    for (const inventor::WorkPoint& point : std::as_const(marks)) {
        QString name;
        Try([&] { name = Take(point.Name()); });
        frmStatus* status = frmStatus::Existing();
        if (status)
            status->Hide();
        const int answer = desktop::MsgBox(QStringLiteral("Найдена старая рабочая точка ЦМ — \"") + name
                                               + QStringLiteral("\".\r\nУдалить ее?"),
                                           desktop::vbQuestion | desktop::vbYesNo);
        if (answer == desktop::vbYes)
            Try([&] { Take(point.Delete()); });
        if (status)
            status->Show();
    }
}

QString clsKesp::PartMaterialRead(double& dDensity)
{
    dDensity = 0;
    if (!IsPartDoc() && !IsDrawDoc())
        return QString();
    QString name;
    Try([&] {
        const std::optional<inventor::Document> part = ComponentAI();
        const std::optional<inventor::ComponentDefinition> definition =
            part ? PartDefinition(*part) : std::nullopt;
        if (!definition)
            return;
        const inventor::MaterialData material = DataOf(Take(definition->Material()));
        name = material.name;
        dDensity = material.density;
    });
    return name;
}

basic::StrArray2 clsKesp::PartMateList(basic::StrArray2& arrPartDens)
{
    basic::StrArray2 table(1, 0);
    if (!CurrentPartDefinition())
        return table;
    const inventor::Materials materials = Take(oCurPartDoc->Materials());
    const int count = Take(materials.Count());
    table.ReDim(1, std::max(count - 1, 0));
    for (int i = 1; i <= count; ++i) {
        const inventor::MaterialData material = DataOf(Take(materials.Item(i)));
        table(0, i - 1) = material.name;
        table(1, i - 1) = DensityText(material.density);
    }
    arrPartDens = table;
    qint16 lo = 0, hi = qint16(table.UBound(2));
    ArraySortByTwoColumns(arrPartDens, lo, hi);
    return table;
}

QString clsKesp::DensityByMaterial(const QString& sPartMate)
{
    const std::optional<inventor::MaterialData> material =
        LibraryMaterial([&](const inventor::MaterialData& m) { return m.name == sPartMate; });
    return material ? basic::CStr(material->density) : QString();
}

QString clsKesp::MaterialByDensity(const QString& sPartDens)
{
    const std::optional<inventor::MaterialData> material =
        LibraryMaterial([&](const inventor::MaterialData& m) { return basic::CStr(m.density) == sPartDens; });
    return material ? material->name : QString();
}

std::optional<inventor::MaterialData>
clsKesp::LibraryMaterial(const std::function<bool(const inventor::MaterialData&)>& match)
{
    if (!CurrentPartDefinition())
        return std::nullopt;
    const inventor::Materials materials = Take(oCurPartDoc->Materials());
    for (int i = 1, count = Take(materials.Count()); i <= count; ++i) {
        const inventor::MaterialData material = DataOf(Take(materials.Item(i)));
        if (match(material)) {
            oCurPartDoc.reset();
            return material;
        }
    }
    return std::nullopt;
}

bool clsKesp::MaterialIsCreate(const QString& sMaterAI, const QString& sDensity)
{
    const std::optional<inventor::Document> part = ComponentAI();
    const std::optional<inventor::ComponentDefinition> definition =
        part ? PartDefinition(*part) : std::nullopt;
    if (!definition)
        return false;
    bool made = false;
    Try([&] {
        Take(Take(part->Materials()).Add(sMaterAI, basic::CDbl(sDensity)));
        made = true;
    });
    return made;
}

bool clsKesp::PartMaterialUpdate(const QString& sPartMate)
{
    if (sPartMate.isEmpty())
        return false;
    return desktop::Guarded(desktop::OnError(QStringLiteral("PartMaterialUpdate"), desktop::vbOKOnly), false, [&] {
        const std::optional<inventor::ComponentDefinition> definition = CurrentPartDefinition();
        if (!definition)
            return false;
        const auto done = qScopeGuard([&] { oCurPartDoc.reset(); });
        Take(definition->Material(Take(Take(oCurPartDoc->Materials()).Item(sPartMate))));
        Take(oCurPartDoc->Update());
        return true;
    });
}

void clsKesp::PartNumberUpdate(const std::optional<inventor::Document>& oComponentAI, const QString& sPartNumber)
{
    if (!oComponentAI)
        return;
    Take(Take(Take(oComponentAI->PropertySets().Item(3)).Item(2)).Value(sPartNumber));
    Try([&] { Take(oComponentAI->Update()); });
}

QString clsKesp::PartNumberRead(const std::optional<inventor::Document>& oComponentAI)
{
    return oComponentAI ? DesignTracking(*oComponentAI, 2) : QString();
}
