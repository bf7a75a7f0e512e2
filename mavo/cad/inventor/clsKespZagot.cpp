// Blanks: the model a part is derived from, its name, and its record in
// the specification beside the finished part.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/inventor/KespProgress.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "platform/forms/Events.h"
#include "platform/inventor/InventorComponents.h"

namespace {

// The name a blank's line gives for the finished part: its designation
// without what follows the first blank, else its file name so cut (or
// without its extension).
QString FinishedOboz(const clsOccu& finished)
{
    const QString& oboz = finished.ObozNew;
    if (!oboz.isEmpty()) {
        const qsizetype blank = oboz.indexOf(QLatin1Char(' '));
        return blank >= 1 ? oboz.left(blank) : oboz;
    }
    const QString& file = finished.FileName;
    const qsizetype blank = file.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        return file.left(blank);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        throw basic::BasicError(5, QStringLiteral("Invalid procedure call or argument"));
    return file.left(dot);
}

} // namespace

QString clsKesp::SP_FullFileNameZagot(const inventor::Document& oDoc)
{
    std::optional<inventor::ComponentDefinition> definition;
    Try([&] { definition = Take(oDoc.ComponentDefinition()); });
    if (!definition)
        return QString();
    int type = 0;
    Try([&] { type = Take(oDoc.DocumentType()); });
    // A member or factory of a table-driven family is made by its table,
    // not from a blank.
    bool family = false;
    const auto flag = [&](inventor::Result<bool> (inventor::ComponentDefinition::*member)() const) {
        Try([&] { family = family || Take((*definition.*member)()); });
    };
    if (type == inventor::kAssemblyDocumentObject) {
        flag(&inventor::ComponentDefinition::IsiAssemblyMember);
        flag(&inventor::ComponentDefinition::IsiAssemblyFactory);
    } else if (type == inventor::kPartDocumentObject) {
        flag(&inventor::ComponentDefinition::IsiPartMember);
        flag(&inventor::ComponentDefinition::IsiPartFactory);
    }
    if (family)
        return QString();
    const auto first = [&](inventor::Result<inventor::DerivedComponents> (inventor::ComponentDefinition::*member)()
                               const) {
        std::optional<inventor::DerivedComponent> component;
        Try([&] {
            const inventor::DerivedComponents components = Take((*definition.*member)());
            if (Take(components.Count()) > 0)
                component = Take(components.Item(1));
        });
        return component;
    };
    // A derived assembly goes before a derived part.
    std::optional<inventor::DerivedComponent> component = first(&inventor::ComponentDefinition::DerivedAssemblyComponents);
    if (!component)
        component = first(&inventor::ComponentDefinition::DerivedPartComponents);
    if (!component)
        return QString();
    QString result;
    Try([&] {
        if (!Take(component->LinkedToFile()) || Take(component->SuppressLinkToFile()))
            return;
        if (Take(component->FileStatus()) == inventor::kFileMissing)
            return;
        result = Take(component->FullDocumentName());
    });
    return result;
}

QString clsKesp::ZagotNaim(const QString& ffnZagot, const QString& sZagotNaimFrom, const QString& sPnum,
                           const QString& sDesc)
{
    QString sFileName = FileNameFromPath(ffnZagot);
    const qsizetype dot = sFileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        throw basic::BasicError(5, QStringLiteral("Invalid procedure call or argument"));
    sFileName = sFileName.left(dot);
    QString result = sFileName;
    if (sZagotNaimFrom != QLatin1String("0")) {
        QString pnum = sPnum, desc = sDesc;
        if (pnum == QLatin1String(" "))
            pnum = GetPartNumber(ffnZagot, desc);
        if (sZagotNaimFrom == QLatin1String("1")) {
            result = pnum.isEmpty() ? sFileName : pnum;
        } else if (sZagotNaimFrom == QLatin1String("2")) {
            if (!pnum.isEmpty() && !desc.isEmpty())
                result = pnum + QLatin1Char(' ') + desc;
            else if (!pnum.isEmpty())
                result = pnum;
            else if (!desc.isEmpty())
                result = desc;
        } else if (sZagotNaimFrom == QLatin1String("3")) {
            result = !desc.isEmpty() ? desc : !pnum.isEmpty() ? pnum : sFileName;
        }
    }
    QuotesNormalize(result);
    return result;
}

void clsKesp::SP_ZagotAdd(const inventor::Document& oDoc, const QString& sOccuName, qint32 i, qint16& OccuPosition,
                          qint32& z, const std::array<QString, 5>& arrAttrNames, const QString& sProjIsp,
                          const QString& sCode, const QString& sVar, const QString& sLite, bool bFindDraw,
                          const QString& sZagotNaimFrom, forms::StatusBar* sbOccu)
{
    Q_UNUSED(sProjIsp);
    Q_UNUSED(bFindDraw);
    int definitions = 1;
    Try([&] { definitions = Take(oDoc.ComponentDefinitionsCount()); });
    if (definitions == 0)
        return;
    const QString ffnZagot = SP_FullFileNameZagot(oDoc);
    if (ffnZagot.isEmpty() || !oAipApp)
        return;
    std::optional<inventor::Document> oZagotDoc;
    Try([&] { oZagotDoc = Take(Take(oAipApp->Documents()).ItemByName(ffnZagot)); });
    if (!oZagotDoc)
        return;
    ++z;
    const QString count = QString::number(z);
    QString buffer(512, QLatin1Char(' '));
    BufferPack(buffer, count, QStringLiteral(" / "), count, {}, {}, {}, {}, {}, {}, {});
    KespPanelText(sbOccu, QStringLiteral("rec"), buffer.trimmed());
    BufferPack(buffer, QStringLiteral("Найдено  "), sCode, QStringLiteral("  >  "), QStringLiteral("Заготовка"),
               QStringLiteral(" "), QStringLiteral("\""), sOccuName.trimmed(), QStringLiteral("\""),
               QStringLiteral("..."), {});
    KespPanelText(sbOccu, QStringLiteral("state"), basic::RTrim(buffer));
    if (LoopStopRequested())
        return;

    goArrOccu.resize(size_t(z) + 1);
    goArrOccu[size_t(z)] = std::make_unique<clsOccu>();
    clsOccu& zagot = *goArrOccu[size_t(z)];
    zagot.ThisZagot = true;
    zagot.FileName = FileNameFromPath(ffnZagot);
    zagot.FullFileName = ffnZagot;
    Try([&] {
        QString sProjDir, sDirProjects;
        zagot.ProjName = SP_ProjectNameFromFullFileName(ffnZagot, sProjDir, sDirProjects);
    });
    zagot.VarCode = sCode;
    zagot.VarNumb = sVar;
    zagot.VarLite = sLite;
    zagot.Pieces = QStringLiteral("1");
    ++OccuPosition;
    zagot.OccuPosition = OccuPosition;
    zagot.OccuID = z;

    QString sPartNumber, sStockNumber, sDescription;
    SP_OccuPropertySets(*oZagotDoc, z, arrAttrNames, sPartNumber, sStockNumber, sDescription);
    zagot.ObozNew = zagot.ObozOld = sPartNumber;
    zagot.SnumNew = zagot.SnumOld = sStockNumber;
    zagot.DescNew = zagot.DescOld = sDescription;
    clsOccu* finished = i >= 0 && i < z && goArrOccu[size_t(i)] ? goArrOccu[size_t(i)].get() : nullptr;
    if (finished) {
        zagot.FinishedPath = finished->FullFileName;
        finished->ThisFinished = true;
        finished->ZagotPath = ffnZagot;
        finished->ZagotID = z;
        Try([&] {
            zagot.LineNew = zagot.LineOld = ZagotNaim(ffnZagot, sZagotNaimFrom, sPartNumber, sDescription)
                                            + QStringLiteral(" (Заготовка для ") + FinishedOboz(*finished)
                                            + QLatin1Char(')');
        });
    }

    double mass = 0, volume = 0;
    Try([&] {
        const inventor::MassProperties properties = Take(oZagotDoc->ComponentDefinition()).MassProperties();
        mass = Take(properties.Mass());
        volume = Take(properties.Volume());
    });
    if (zagot.Mass.isEmpty())
        zagot.Mass = MassText(mass, false);
    if (volume > 0)
        zagot.Density = basic::Format(mass * 1000 / volume, QStringLiteral("0.00"));
    KespPanelText(sbOccu, QStringLiteral("state"), QString());
    forms::DoEvents();
}
