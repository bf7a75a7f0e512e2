// Reading every execution's assembly into the occurrence records: the walk
// of an assembly's components (phantom assemblies, and wire assemblies of
// the first level, opened up into the level), the record of one component
// with its drawing, dimensions and mass, and the substitutes components
// name.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/proe/IUldaSpecWindow.h"
#include "mavo/cad/catia/CommonMCADDrawingSizes.h"
#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"

#include <cmath>

namespace {

const QString kExcluded = QStringLiteral("—");

bool IsAssemblyFile(const QString& file) { return file.endsWith(QLatin1String(".asm"), Qt::CaseInsensitive); }

// A cable, harness or wire, excluded or not, by the start of its name line.
bool IsWireName(const QString& line)
{
    const QString name = line.startsWith(kExcluded) ? line.mid(kExcluded.size()) : line;
    for (const char* start : {"Шнур", "Жгут", "Кабел", "Провод"}) {
        if (name.startsWith(QString::fromUtf8(start)))
            return true;
    }
    return false;
}

// A number of pieces raised by one; an empty one counts as none.
QString OneMore(const QString& pieces) { return QString::number(basic::Trim(pieces).toInt() + 1); }

} // namespace

void clsUlda::PanelText(forms::StatusBar* sbOccu, const QString& key, const QString& text)
{
    if (forms::Panel* panel = sbOccu ? sbOccu->Panels(key) : nullptr)
        panel->Text(text);
}

QString clsUlda::Packed(const QStringList& pieces)
{
    QString buffer(512, u' ');
    QString p[10];
    for (int k = 0; k < std::min<int>(10, int(pieces.size())); ++k)
        p[k] = pieces[k];
    BufferPack(buffer, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]);
    return basic::RTrim(buffer);
}

bool clsUlda::InLibrary(const QString& ffn) const
{
    // Without a library folder no file is a library file.
    return !sLibraryDir.isEmpty() && ffn.startsWith(sLibraryDir, Qt::CaseInsensitive);
}

bool clsUlda::SP_OccurrencesQuery(IclsFunc* oFunc, basic::StrArray2& arrVar, basic::StrArray2& arrDoku,
                                  QString& ffnAsseDoc, int& vv, const std::array<QString, 5>& arrAttrNames,
                                  bool bFindPartDraw, const QString& sZagotNaimFrom, const QString& sTitleItem,
                                  forms::StatusBar* sbOccu, qint32& appVer, forms::Timer* oTimer)
{
    Q_UNUSED(sTitleItem);
    Q_UNUSED(appVer);
    const ProjectFoldersListedOnce listedOnce;
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    goArrOccu.push_back(std::make_unique<clsOccu>());

    std::optional<proe::Model> current;
    Try([&] {
        if (SessionReach(nullptr))
            current = Take(oSession->CurrentModel());
    });
    if (!current) {
        desktop::MsgBox(QStringLiteral("Должны быть активными сборочный чертеж или сборочная единица"),
                        desktop::vbExclamation);
        return false;
    }
    const int u = arrVar.UBound(2);
    int type = -1;
    Try([&] { type = Take(current->Type()); });
    if (type != int(proe::Kind::Assembly) && type != int(proe::Kind::Drawing))
        return false;

    basic::StrArray2 arrSyzeAndFile(3, 0);
    qint32 oc = 0;
    qint32 lLevel = -1;
    for (vv = 0; vv <= u; ++vv) {
        const QString asseFile = arrVar(15, vv);
        if (oTimer)
            oTimer->Enabled(true);
        qint16 OccuPosition = 0;
        QString D;
        const QString drawing = SP_FullFileNameVarDrawSB(arrVar(4, vv), arrVar(6, vv), asseFile, D);
        if (!drawing.isEmpty()) {
            PanelText(sbOccu, QStringLiteral("state"),
                      QStringLiteral("Определение формата сборочного чертежа ") + arrVar(5, vv) + QStringLiteral("..."));
            if (StopRequested())
                return true;
            QString P;
            arrVar(13, vv) = SP_DrawingSheetsSize(drawing, P, &D);
            arrVar(11, vv) = drawing;
            arrVar(12, vv) = D;
            arrVar(14, vv) = P;
            if (vv == 0) {
                clsOccu& product = *goArrOccu[0];
                product.DrawSize = arrVar(13, vv);
                product.DrawOboz = D;
                product.DrawPrim = P;
                product.DrawPath = drawing;
            }
        }
        bool wasOpen = false;
        const std::optional<proe::Model> assembly = ModelGetOrRetrieve(asseFile, wasOpen);
        QString sOboz, sNaim, sCode, sLite;
        bool bPhantom = false;
        ObozNaimFromModel(assembly, sOboz, sNaim, sCode, sLite, bPhantom);
        arrVar(9, vv) = sOboz;
        arrVar(10, vv) = sNaim;
        QString sParentName;
        SP_OccurrencesQuery2(assembly, QString(), ParentFolderGet(ffnAsseDoc), oFunc, sParentName, 1, OccuPosition,
                             oc, arrAttrNames, arrDoku, arrVar(3, vv), arrVar(5, vv), arrVar(6, vv), arrVar(7, vv),
                             arrSyzeAndFile, bFindPartDraw, sZagotNaimFrom, lLevel, sbOccu);
        if (assembly && !wasOpen)
            Try([&] { Take(assembly->Erase()); });
        if (StopRequested())
            return true;
    }
    if (type == int(proe::Kind::Drawing)) {
        std::optional<proe::Drawing> drawing;
        Try([&] { drawing = Take(proe::Drawing::From(*current)); });
        if (drawing)
            SP_ArrayPoziFromDraw(*drawing, arrVar, sbOccu ? sbOccu->Panels(QStringLiteral("state")) : nullptr, false);
        if (StopRequested())
            return true;
    }
    PanelText(sbOccu, QStringLiteral("rec"), QString());
    PanelText(sbOccu, QStringLiteral("state"), QString());
    return true;
}

QString clsUlda::ComponentNameLine(const proe::Model& model, const proe::Feature& feature, const QString& ffn,
                                   QString& sObozForWiring, QString& sPoziAsPrev, QString& sSubstitutePath,
                                   QString& sAdaptedAsse, bool& bPhantomAsse, QString& sQualifier,
                                   QString& sInstanceName)
{
    // Every component starts from nothing, so that one without its
    // parameters never shows those of the component before it.
    QString sSymNoSp, sSect, sPrim;
    sObozForWiring.clear();
    sPoziAsPrev.clear();
    sSubstitutePath.clear();
    sAdaptedAsse.clear();
    SP_ComponentParamsRead(feature, sSymNoSp, sSect, sPrim, sObozForWiring, sPoziAsPrev, sSubstitutePath,
                           sAdaptedAsse);
    QString sOboz, sNaim, sCode, sLite;
    QString text = ObozNaimFromModel(model, sOboz, sNaim, sCode, sLite, bPhantomAsse);
    if (text.isEmpty())
        text = FileNameFromPath(ffn);
    sQualifier = QString::number(Take(feature.ID()));
    sInstanceName = Take(feature.ModelDescr()).InstanceName;

    QString line = sSymNoSp;
    if (!sSect.isEmpty())
        line += sSect + u' ';
    line += text;
    if (!sPrim.isEmpty())
        line += QStringLiteral(" [") + sPrim + u']';
    return line + u':' + sQualifier;
}

void clsUlda::SP_OccurrencesQuery2(const std::optional<proe::Model>& oParentModel, const QString& sDirProjects,
                                   const QString& sDirAsseDoc, IclsFunc* oFunc, QString& sParentName, qint32 i,
                                   qint16& OccuPosition, qint32& oc, const std::array<QString, 5>& arrAttrNames,
                                   basic::StrArray2& arrDoku, const QString& sProjIsp, const QString& sCode,
                                   const QString& sVar, const QString& sLite, basic::StrArray2& arrSyzeAndFile,
                                   bool bFindDraw, const QString& sZagotNaimFrom, qint32& lLevel,
                                   forms::StatusBar* sbOccu, bool bWireParent, QString* sWireUnitQuantity,
                                   QString* sWirePartNumber)
{
    Q_UNUSED(bWireParent);
    QString wireQuantity, wirePartNumber;
    QString& quantity = sWireUnitQuantity ? *sWireUnitQuantity : wireQuantity;
    QString& partNumber = sWirePartNumber ? *sWirePartNumber : wirePartNumber;
    bool raised = false;
    try {
        if (!oParentModel || !oSession)
            throw basic::BasicError(91);
        const proe::Sequence<proe::Feature> features = Take(oParentModel->ListFeaturesByType(true, proe::kFeatureComponent));
        if (StopRequested())
            return;
        const int count = Take(features.Count());
        if (count == 0)
            return;
        ++lLevel;
        raised = true;
        if (oc > 0)
            i = oc + 1;
        const qsizetype colon = sParentName.lastIndexOf(u':');
        if (colon >= 1)
            sParentName.truncate(colon);

        struct Listed {
            proe::Feature feature;
            proe::Model model;
            QString file;
        };
        QList<Listed> listed;
        for (int f = 0; f < count; ++f) {
            const proe::Feature feature = Take(features.Item(f));
            const std::optional<proe::Model> model = Take(oSession->ModelForDescriptor(Take(feature.ModelDescr())));
            const QString file = model ? Take(model->FullFileName()) : QString();
            if (!file.isEmpty() && Take(feature.Number()) != 0)
                listed.append({feature, *model, file});
        }
        // The level's records follow the last one counted; the array may
        // hold an empty record there already (record 1 of a new reading).
        oc += qint32(listed.size());
        while (goArrOccu.size() < size_t(oc) + 1)
            goArrOccu.push_back(std::make_unique<clsOccu>());

        for (const Listed& component : listed) {
            const bool bulk = Take(component.feature.IsBulk());
            QString wiring, poziAsPrev, substitute, adapted, qualifier, instanceName;
            bool phantom = false;
            QString nameLine = ComponentNameLine(component.model, component.feature, component.file, wiring, poziAsPrev,
                                                 substitute, adapted, phantom, qualifier, instanceName);
            clsOccu& record = *goArrOccu[size_t(i)];
            record.Qualifier = qualifier;
            record.InstanceName = instanceName;
            record.ObozForWiringOld(wiring);
            const bool wire = lLevel == 0 && IsAssemblyFile(component.file) && IsWireName(nameLine);

            if (phantom || wire) {
                if (wire)
                    quantity.clear();
                if (IsAssemblyFile(component.file)) {
                    bool wasOpen = false;
                    const std::optional<proe::Model> inner = ModelGetOrRetrieve(component.file, wasOpen);
                    SP_OccurrencesQuery2(inner, sDirProjects, ParentFolderGet(component.file), oFunc, nameLine, i,
                                         OccuPosition, oc, arrAttrNames, arrDoku, sProjIsp, sCode, sVar, sLite,
                                         arrSyzeAndFile, bFindDraw, sZagotNaimFrom, lLevel, sbOccu, wire, &quantity,
                                         &partNumber);
                    if (!wire) {
                        if (inner && !wasOpen)
                            Try([&] { Take(inner->Erase()); });
                        if (StopRequested())
                            return;
                    }
                }
            }
            QString keptSubstitute;
            if (!phantom || wire) {
                if (wire) {
                    if (!quantity.isEmpty())
                        record.Lenght(quantity);
                    if (!partNumber.isEmpty())
                        nameLine = partNumber;
                }
                if (bulk)
                    record.ThisBulkItem = true;
                ++OccuPosition;
                keptSubstitute = substitute;
                if (!poziAsPrev.isEmpty())
                    record.PoziAsPrevOld(poziAsPrev);
                if (!wiring.isEmpty()) {
                    wiring = basic::Trim(wiring);
                    record.ObozForWiringOld(wiring);
                    if (ItemRowFind(arrDoku, sVar, wiring) == -1)
                        record.ObozForWiringOld(QString());
                    else if (record.ForWiring() && gpUldaSpecWindow)
                        gpUldaSpecWindow->MarkWiringTab();
                }
                if (adapted == QLatin1String("1"))
                    record.ThisAdaptedAsseOld(1);
            }
            const bool first = SP_OccurrencesQuery3(component.file, QString(), sDirAsseDoc, nameLine, sParentName, i,
                                                    OccuPosition, oc, bulk, arrAttrNames, QString(), QString(),
                                                    QString(), sProjIsp, sCode, sVar, sLite, arrSyzeAndFile, bFindDraw,
                                                    sZagotNaimFrom, lLevel, sbOccu);
            if (StopRequested())
                return;
            if (first && !keptSubstitute.isEmpty()) {
                clsOccu& replaced = *goArrOccu[size_t(i)];
                QString path = PathCombine(replaced.DirProjects, keptSubstitute);
                replaced.ThisDetachable = true;
                replaced.SubstitutePathOld(path);
                replaced.SubstituteID = oc + 1;
                SP_SubstituteAdd(path, component.file, arrAttrNames, sCode, sVar, sLite, bFindDraw, sZagotNaimFrom,
                                 sbOccu, 0, false);
                oc = qint32(goArrOccu.size()) - 1;
                if (StopRequested())
                    return;
            }
            ++i;
        }
        --lLevel;
    } catch (...) {
        const basic::ErrObject error = basic::CurrentError();
        if (raised)
            --lLevel;
        desktop::MsgBox(QStringLiteral("SP_OccurrencesQuery2: ") + error.Description, desktop::vbOKOnly);
    }
}

bool clsUlda::SP_OccurrencesQuery3(const QString& ffnOccu, QString fnOccu, const QString& dirAsseDoc,
                                   QString sOccuLine, const QString& sParentName, qint32& i, qint16& OccuPosition,
                                   qint32& oc, bool bVirtComp, const std::array<QString, 5>& arrAttrNames,
                                   QString sPnum, QString sSnum, QString sDesc, const QString& sProjIsp,
                                   QString sCode, const QString& sVar, const QString& sLite,
                                   basic::StrArray2& arrSyzeAndFile, bool bFindDraw, const QString& sZagotNaimFrom,
                                   qint32& lLevel, forms::StatusBar* sbOccu)
{
    Q_UNUSED(sParentName);
    Q_UNUSED(OccuPosition);
    Q_UNUSED(sZagotNaimFrom);
    bool result = false;
    try {
        clsOccu& record = *goArrOccu.at(size_t(i));
        if (ffnOccu.isEmpty()) {
            record.ProjName = sProjIsp;
        } else {
            QString sProjDir, sDirProjects;
            record.ProjName = SP_ProjectNameFromFullFileName(ffnOccu, sProjDir, sDirProjects);
            fnOccu = FileNameFromPath(ffnOccu);
            record.DirProjects = sDirProjects;
            if (!record.SubstitutePath.isEmpty())
                record.SubstitutePath = PathCombine(sDirProjects, record.SubstitutePath);
        }
        record.OccuID = i;
        record.VarCode = sCode;
        record.VarNumb = sVar;
        record.VarLite = sLite;
        if (sOccuLine.isEmpty())
            sOccuLine = fnOccu;
        record.LineOld = record.ForWiring() ? QStringLiteral("ЭМ ") + sOccuLine : sOccuLine;
        if (sCode.isEmpty() && InLibrary(ffnOccu))
            sCode = QStringLiteral("БИБЛИОТЕКА");
        PanelText(sbOccu, QStringLiteral("rec"), Packed({QString::number(i), QStringLiteral(" / "), QString::number(oc)}));
        PanelText(sbOccu, QStringLiteral("state"),
                  Packed({QStringLiteral("Найдено  "), sCode, QStringLiteral("  >  "), basic::Trim(sOccuLine),
                          QStringLiteral("...")}));
        if (StopRequested())
            return false;
        QuotesNormalize(sOccuLine);
        record.LineNew = sOccuLine;

        int k = 0;
        for (int r = 1; r <= oc && r < int(goArrOccu.size()); ++r) {
            if (r != i && goArrOccu[size_t(r)]->FullFileName == ffnOccu && goArrOccu[size_t(r)]->VarNumb == sVar) {
                k = r;
                break;
            }
        }
        record.FileName = fnOccu;
        record.FullFileName = ffnOccu;

        if (k == 0) {
            result = true;
            if (bFindDraw && !InLibrary(ffnOccu))
                SP_ReadDrawingSize(dirAsseDoc, i, arrSyzeAndFile, fnOccu, ffnOccu, sbOccu);
            bool wasOpen = false;
            std::optional<proe::Model> model = ModelGetOrRetrieve(ffnOccu, wasOpen);
            record.Pieces = QStringLiteral("1");
            if (model) {
                SP_OccuProperties(model, i, arrAttrNames);
                QString sCodeRead, sLiteRead;
                bool bPhantom = false;
                ObozNaimFromModel(model, sPnum, sDesc, sCodeRead, sLiteRead, bPhantom);
            }
            if (lLevel > 0 && bVirtComp) {
                // A bulk item below the first level is listed by its
                // designation without the last part.
                const qsizetype dot = sPnum.lastIndexOf(u'.');
                if (dot > 0 && dot < sPnum.size() - 1)
                    sPnum.truncate(dot);
                if (!sPnum.isEmpty())
                    record.LineNew = sPnum;
            }
            record.ObozOld = sPnum;
            record.SnumOld = sSnum;
            record.DescOld = sDesc;
            QuotesNormalize(sPnum);
            QuotesNormalize(sSnum);
            record.ObozNew = sPnum;
            record.SnumNew = sSnum;
            record.DescNew = sDesc;
            double density = 0, volume = 0;
            QString material;
            const QString mass = GetComponentMass(false, model, density, volume, material);
            if (record.Mass.isEmpty() && !mass.isEmpty()) {
                record.Mass = mass;
                record.Material = material;
            }
            if (density > 0)
                record.Density = QString::number(density, 'f', 2);
            if (model && !wasOpen)
                Try([&] { Take(model->Erase()); });
            return result;
        }

        OccuDrawFieldsCopy(i, k);
        const clsOccu& earlier = *goArrOccu[size_t(k)];
        // An excluded line ("—" and text) adds no piece to the substitute or
        // the blank.
        const bool counted = !(sOccuLine > kExcluded);
        if (earlier.ThisDetachable) {
            record.SubstitutePathOld(earlier.SubstitutePath);
            record.ThisDetachable = true;
            record.SubstituteID = earlier.SubstituteID;
            const int s = earlier.SubstituteID;
            if (counted && s > 0 && s < int(goArrOccu.size())) {
                clsOccu& substitute = *goArrOccu[size_t(s)];
                substitute.Pieces = OneMore(substitute.Pieces);
                if (substitute.LineNew.startsWith(kExcluded))
                    substitute.LineNew.remove(0, kExcluded.size());
                if (substitute.ZagotID != 0 && substitute.ZagotID < int(goArrOccu.size()))
                    goArrOccu[size_t(substitute.ZagotID)]->Pieces = substitute.Pieces;
            }
        }
        if (earlier.ThisFinished) {
            record.ZagotPath = earlier.ZagotPath;
            record.ThisFinished = true;
            record.ZagotID = earlier.ZagotID;
            const int z = earlier.ZagotID;
            if (counted && z > 0 && z < int(goArrOccu.size()))
                goArrOccu[size_t(z)]->Pieces = OneMore(goArrOccu[size_t(z)]->Pieces);
        }
        record.PoziAsPrevOld(earlier.PoziAsPrev);
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SP_OccurrencesQuery3: ") + basic::CurrentError().Description, desktop::vbOKOnly);
    }
    return result;
}

QString clsUlda::ModelDrawingFind(const QString& ffn)
{
    const QString model = FileBaseName(ffn);
    const QString folder = ffn.left(ffn.size() - FileNameFromPath(ffn).size() - 1);
    const QString drawing = DrawingOfModel(folder, model, false);
    if (!drawing.isEmpty())
        return drawing;
    // A drawing of the parent folder is taken only by its number: one
    // without a number there belongs to some other model.
    return DrawingOfModel(ParentFolderGet(folder), model, true);
}

void clsUlda::SP_ReadDrawingSize(const QString& dirAsseDoc, qint32& i, basic::StrArray2& arrSyzeAndFile,
                                 const QString& fnComp, const QString& ffnComp, forms::StatusBar* sbOccu)
{
    Q_UNUSED(dirAsseDoc);
    Q_UNUSED(fnComp);
    Try([&] {
        const QString drawing = ModelDrawingFind(ffnComp);
        if (drawing.isEmpty())
            return;
        clsOccu& record = *goArrOccu.at(size_t(i));
        record.DrawPath = drawing;
        if (DrawingSizesCached(arrSyzeAndFile, drawing, record))
            return;
        PanelText(sbOccu, QStringLiteral("state"), QStringLiteral("Определение формата документа ..."));
        if (StopRequested())
            return;
        QString sOboz, sPrim;
        record.DrawSize = SP_DrawingSheetsSize(drawing, sPrim, &sOboz);
        record.DrawOboz = sOboz;
        record.DrawPrim = sPrim;
        DrawingSizesCache(arrSyzeAndFile, drawing, record);
    });
}

void clsUlda::SP_OccuProperties(const std::optional<proe::Model>& oModel, qint32& i,
                                const std::array<QString, 5>& arrAttrNames)
{
    if (!oModel)
        return;
    Try([&] {
        clsOccu& record = *goArrOccu.at(size_t(i));
        for (size_t a = 0; a < arrAttrNames.size(); ++a) {
            for (const QString& name : arrAttrNames[a].split(u',')) {
                if (!ParameterNameIsValid(name, false))
                    continue;
                std::optional<proe::Parameter> parameter;
                Try([&] { parameter = Take(oModel->GetParam(name)); });
                if (!parameter)
                    continue;
                QString value;
                Try([&] { value = QString::number(Take(parameter->Value()).DoubleValue); });
                if (value.isEmpty())
                    continue;
                switch (a) {
                case 0:
                    if (record.Lenght().isEmpty())
                        record.Lenght(value + QStringLiteral("мм"));
                    break;
                case 1:
                    if (record.Width().isEmpty())
                        record.Width(value + QStringLiteral("мм"));
                    break;
                case 2:
                    if (record.Height().isEmpty())
                        record.Height(value + QStringLiteral("мм"));
                    break;
                case 3:
                    if (record.Area.isEmpty())
                        record.Area = value + QStringLiteral("мм^2");
                    break;
                default:
                    if (record.Volume.isEmpty())
                        record.Volume = value + QStringLiteral("мм^3");
                    break;
                }
            }
        }
    });
}

bool clsUlda::IsDouble(const QString& sStr, double* dDouble)
{
    bool ok = false;
    const double value = basic::Trim(sStr).toDouble(&ok);
    if (dDouble)
        *dDouble = ok ? value : 0;
    return ok;
}

bool clsUlda::IsLong(const QString& sStr, qint32* nLong)
{
    double value = 0;
    const bool ok = IsDouble(sStr, &value) && value >= -2147483648.5 && value < 2147483647.5;
    if (nLong)
        *nLong = ok ? qint32(std::nearbyint(value)) : 0;
    return ok;
}

void clsUlda::SP_SubstituteAdd(QString& ffnSubstitute, const QString& ffnDetachable,
                               const std::array<QString, 5>& gsArrAttrNames, const QString& sCode,
                               const QString& sVarN, const QString& sLite, bool bFindDraw,
                               const QString& sZagotNaimFrom, forms::StatusBar* sbOccu, qint32 appVer,
                               bool bAddFromMenu)
{
    Q_UNUSED(appVer);
    qint32 n = qint32(goArrOccu.size());
    goArrOccu.push_back(std::make_unique<clsOccu>());
    basic::StrArray2 arrSyzeAndFile(3, 0);
    qint32 oc = n;
    qint16 position = 0;
    qint32 level = 0;
    SP_OccurrencesQuery3(ffnSubstitute, QString(), QString(), QString(), QString(), n, position, oc, false,
                         gsArrAttrNames, QString(), QString(), QString(), QString(), sCode, sVarN, sLite,
                         arrSyzeAndFile, bFindDraw, sZagotNaimFrom, level, sbOccu);
    if (gbStop)
        return;
    int count = 0;
    if (bAddFromMenu) {
        for (qint32 k = 1; k <= n; ++k) {
            clsOccu& record = *goArrOccu[size_t(k)];
            if (record.VarNumb != sVarN)
                continue;
            if (record.FullFileName == ffnDetachable) {
                record.ThisDetachable = true;
                record.SubstitutePath = ffnSubstitute;
                if (!record.LineNew.startsWith(kExcluded))
                    ++count;
            } else if (record.FinishedPath == ffnDetachable) {
                record.ThisDetachable = true;
            }
        }
    }
    clsOccu& substitute = *goArrOccu[size_t(n)];
    substitute.Pieces = bAddFromMenu ? QString::number(count) : QStringLiteral("1");
    const QString line = basic::Trim(substitute.ObozNew + u' ' + substitute.DescNew);
    substitute.LineNew = line;
    substitute.LineOld = line;
    substitute.ThisSubstitute = true;
    substitute.DetachablePath = ffnDetachable;
}
