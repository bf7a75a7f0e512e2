// The walk over an assembly's levels: one record per occurrence of the
// level, kept in a block of slots at the end of goArrOccu; phantom
// assemblies are listed in their place, the wires of a top-level wire or
// cable assembly are totalled into its record.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/cad/inventor/KespProgress.h"
#include "mavo/cad/inventor/KespProjectPath.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Format.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/inventor/InventorAssembly.h"
#include "quorvanet/IclsFunc.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QString kKesp = QStringLiteral("Kesp");
constexpr int kMaxFinishedPaths = 1001;

bool IsAssemblyFile(const QString& file) { return basic::Like(file, QStringLiteral("*.[iI][aA][mM]")); }

// Wire and cable assemblies are known by their names, excluded ones too.
bool IsWireName(const QString& name)
{
    for (const char* start : {"Провод*", "Кабел*", "Жгут*", "Шнур*"}) {
        const QString pattern = QString::fromUtf8(start);
        if (basic::Like(name, pattern) || basic::Like(name, QStringLiteral("—") + pattern))
            return true;
    }
    return false;
}

// A part number without its execution suffix: the text before its last
// ".", when that stands neither first nor last.
QString WithoutSuffix(const QString& pnum)
{
    const qsizetype dot = pnum.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && dot < pnum.size() - 1 ? pnum.left(dot) : pnum;
}

// Gives back a slot of the level that no record took: the last one of its
// block. Records already added after the block move up one place, and
// every index that points past the slot follows them.
void SlotGiveBack(qint32& blockLast, qint32& oc)
{
    if (blockLast < 1 || blockLast >= qint32(goArrOccu.size()))
        return;
    goArrOccu.erase(goArrOccu.begin() + blockLast);
    for (qint32 k = 0; k < qint32(goArrOccu.size()); ++k) {
        clsOccu& record = *goArrOccu[size_t(k)];
        if (k >= blockLast && record.OccuID == k + 1)
            record.OccuID = k;
        if (record.SubstituteID > blockLast)
            --record.SubstituteID;
        if (record.ZagotID > blockLast)
            --record.ZagotID;
    }
    --blockLast;
    --oc;
}

QString TextAttribute(const inventor::AttributeSet& set, const QString& name)
{
    return Take(Take(set.Item(name)).Value()).toString();
}

// The finished parts a virtual blank is made into, those of them that exist.
QStringList FinishedPathsRead(const inventor::AttributeSet& set, const QString& DirProjects)
{
    QStringList kept;
    const int count = Take(set.Count());
    for (int k = 1; k <= count && kept.size() < kMaxFinishedPaths; ++k) {
        Try([&] {
            const inventor::Attribute attribute = Take(set.Item(k));
            if (!Take(attribute.Name()).startsWith(QLatin1String("Path")))
                return;
            const QString path = ProjectPathCombine(DirProjects, Take(attribute.Value()).toString().trimmed());
            if (!path.isEmpty() && QFileInfo::exists(path))
                kept.append(path);
        });
    }
    return kept;
}

} // namespace

void clsKesp::SP_OccurrencesQuery2(const inventor::ComponentDefinition& oParentCompDef, const QString& DirProjects,
                                   const QString& dirAsseDoc, IclsFunc* oFunc, QString& sParentName, qint32 i,
                                   qint16& OccuPosition, qint32& oc, const std::array<QString, 5>& arrAttrNames,
                                   const basic::StrArray2& arrDoku, const QString& sProjIsp, const QString& sCode,
                                   const QString& sVar, const QString& sLite, basic::StrArray2& arrSyzeAndFile,
                                   bool bFindDraw, const QString& sZagotNaimFrom, qint32& lLevel,
                                   forms::StatusBar* sbOccu, qint32& appVer, bool bWireParent,
                                   QString* sWireUnitQuantity, QString* sWirePartNumber)
{
    if (bWireParent) {
        // A failing step ends the totalling: the quantity then stays empty.
        double total = 0;
        QString unit;
        bool compare = true;
        if (sWirePartNumber)
            sWirePartNumber->clear();
        try {
            const inventor::Occurrences occurrences = Take(oParentCompDef.Occurrences());
            const int n = Take(occurrences.Count());
            for (int k = 1; k <= n; ++k) {
                const inventor::ComponentDefinition definition = Take(Take(occurrences.Item(k)).Definition());
                if (Take(definition.Type()) != inventor::kVirtualDefinitionObject)
                    continue;
                const QString quantity = Take(definition.BOMQuantity());
                QString wireUnit;
                const QString number = oFunc ? oFunc->ExtractRealNumber(quantity, &wireUnit) : QString();
                unit = wireUnit.trimmed();
                if (compare && sWirePartNumber) {
                    const QString pnum =
                        WithoutSuffix(Take(Take(Take(definition.PropertySets().Item(3)).Item(2)).Value()));
                    if (sWirePartNumber->isEmpty()) {
                        *sWirePartNumber = pnum;
                    } else if (pnum != *sWirePartNumber) {
                        if (!sParentName.startsWith(QStringLiteral("—")))
                            desktop::MsgBox(QStringLiteral("Сборка \"") + sParentName
                                                + QStringLiteral("\" содержит провода или кабели разных марок"),
                                            desktop::vbInformation | desktop::vbOKOnly);
                        sWirePartNumber->clear();
                        compare = false;
                    }
                }
                if (!number.isEmpty())
                    total += QString(number).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            }
            if (sWireUnitQuantity)
                *sWireUnitQuantity = basic::Format(total, QStringLiteral("0")) + QLatin1Char(' ') + unit;
        } catch (...) {
        }
        return;
    }

    std::optional<inventor::Occurrences> occurrences;
    int n = 0;
    Try([&] {
        occurrences = Take(oParentCompDef.Occurrences());
        n = Take(occurrences->Count());
    });
    if (n == 0) {
        bool part = false;
        Try([&] { part = Take(oParentCompDef.Type()) == inventor::kPartDefinitionObject; });
        if (part)
            desktop::MsgBox(QStringLiteral("oParentCompDef.Type = kPartComponentDefinitionObject"), desktop::vbOKOnly);
        return;
    }

    ++lLevel;
    // The level's block of slots; the first reading after the assembly's
    // own record reuses the record the driver made at 1.
    const qint32 oldOc = oc;
    if (oldOc > 0)
        i = oldOc + 1;
    oc = oldOc + n;
    while (qint32(goArrOccu.size()) < oc + 1)
        goArrOccu.push_back(std::make_unique<clsOccu>());
    qint32 blockLast = oc;
    const qsizetype colon = sParentName.lastIndexOf(QLatin1Char(':'));
    if (colon > 0)
        sParentName = sParentName.left(colon);
    const inventor::Document levelDocument(oParentCompDef.SessionPointer(), oParentCompDef.DocumentId());
    int virtualNumber = 0;

    for (int k = 1; k <= n; ++k) {
        std::optional<inventor::Occurrence> occurrence;
        Try([&] { occurrence = Take(occurrences->Item(k)); });
        QString file, name;
        if (occurrence) {
            Try([&] { file = Take(appVer == 10 ? occurrence->FullFileName() : occurrence->FullDocumentName()); });
            Try([&] { name = Take(occurrence->Name()).trimmed(); });
        }
        const QString browserName = name;
        if (name.startsWith(QStringLiteral("ЭМ ")))
            name.remove(0, 3);
        const bool wire = lLevel == 0 && IsWireName(name) && IsAssemblyFile(file);
        bool phantom = false;
        if (occurrence)
            Try([&] { phantom = Take(occurrence->BOMStructure()) == inventor::kPhantomBom; });

        QString wireQuantity, wirePartNumber;
        std::unique_ptr<DocumentForReading> wireDocument;
        if (phantom || wire) {
            if (!wire)
                SlotGiveBack(blockLast, oc);
            if (IsAssemblyFile(file)) {
                auto document = std::make_unique<DocumentForReading>(oAipApp.get(), file);
                if (document->Document()) {
                    Try([&] {
                        const inventor::ComponentDefinition definition = Take(document->Document()->ComponentDefinition());
                        QString levelName = name;
                        SP_OccurrencesQuery2(definition, DirProjects, ParentFolderGet(file), oFunc, levelName, i,
                                             OccuPosition, oc, arrAttrNames, arrDoku, sProjIsp, sCode, sVar, sLite,
                                             arrSyzeAndFile, bFindDraw, sZagotNaimFrom, lLevel, sbOccu, appVer, wire,
                                             &wireQuantity, &wirePartNumber);
                    });
                }
                if (!wire) {
                    document.reset();
                    if (LoopStopRequested()) {
                        --lLevel;
                        return;
                    }
                    continue;
                }
                wireDocument = std::move(document);
            }
            if (!wire)
                continue;
        }
        clsOccu* record = OccuAt(i);
        if (!record)
            break;
        record->OccuName = browserName;
        if (wire) {
            if (!wireQuantity.isEmpty())
                record->Lenght(wireQuantity);
            if (!wirePartNumber.isEmpty())
                name = wirePartNumber;
        }

        std::optional<inventor::ComponentDefinition> definition;
        bool virtualComponent = false;
        if (occurrence)
            Try([&] {
                definition = Take(occurrence->Definition());
                virtualComponent = Take(definition->Type()) == inventor::kVirtualDefinitionObject;
            });
        if (file.isEmpty() && !virtualComponent) {
            SlotGiveBack(blockLast, oc);
            continue;
        }

        QString virtualFileName, pnum, snum, desc;
        if (virtualComponent) {
            record->ThisVirtComp = true;
            virtualFileName = QStringLiteral("<Virtual Component> %1").arg(++virtualNumber);
            Try([&] { SP_OccuPropertySets(*definition, i, arrAttrNames, pnum, snum, desc); });
            record->Pieces.clear();
            record->Quantity(QString());
            QString quantity;
            bool quantityRead = false;
            Try([&] {
                quantity = TextAttribute(Take(definition->AttributeSets().Item(kKesp)), QStringLiteral("Quantity"));
                quantityRead = true;
            });
            Try([&] {
                const inventor::AttributeSets sets = definition->AttributeSets();
                if (!Take(sets.NameIsUsed(QStringLiteral("KespFinishedPaths")))) {
                    record->ThisZagot = false;
                    return;
                }
                const QStringList kept = FinishedPathsRead(Take(sets.Item(QStringLiteral("KespFinishedPaths"))), DirProjects);
                record->ThisZagot = !kept.isEmpty();
                record->FinishedPaths(kept.isEmpty() ? QStringList{QString()} : kept);
            });
            if (!quantityRead)
                Try([&] { record->Pieces = SP_ItemQuantityBOM(levelDocument, *definition); });
            else
                record->Quantity(quantity);
            // The quantity is the component's amount: the size it was also
            // read into does not count twice.
            if (!record->Lenght().isEmpty())
                record->Lenght(QString());
            else if (!record->Area.isEmpty())
                record->Area.clear();
            else if (!record->Volume.isEmpty())
                record->Volume.clear();
            else if (!record->Mass.isEmpty())
                record->Mass.clear();
        }

        ++OccuPosition;
        QString substitutePath;
        std::optional<inventor::AttributeSets> sets;
        bool hasKesp = false;
        Try([&] {
            const inventor::AttributeSets occurrenceSets = occurrence->AttributeSets();
            hasKesp = Take(occurrenceSets.NameIsUsed(kKesp));
            sets = occurrenceSets;
        });
        if (!sets) {
            record->OccuPosition = OccuPosition;
        } else if (hasKesp) {
            Try([&] {
                const inventor::AttributeSet set = Take(sets->Item(kKesp));
                Try([&] {
                    if (Take(set.NameIsUsed(QStringLiteral("OccuPosition")))) {
                        record->OccuPosition = qint32(Take(Take(set.Item(QStringLiteral("OccuPosition"))).Value()).toLongLong());
                    } else {
                        Take(set.Add(QStringLiteral("OccuPosition"), inventor::kIntegerType, qint64(OccuPosition)));
                        record->OccuPosition = OccuPosition;
                    }
                });
                Try([&] { substitutePath = TextAttribute(set, QStringLiteral("SubstituteRelativePath")).trimmed(); });
                Try([&] { record->PoziAsPrevOld(TextAttribute(set, QStringLiteral("PoziAsPrev")).trimmed()); });
                Try([&] {
                    record->ObozForWiringOld(TextAttribute(set, QStringLiteral("ObozForWiring")).trimmed());
                    if (ItemRowFind(arrDoku, sVar, record->ObozForWiring) < 0) {
                        record->ObozForWiringOld(QString());
                        return;
                    }
                    forms::TabStrip* tabs = sbOccu ? sbOccu->window()->findChild<forms::TabStrip*>(QStringLiteral("tsVars")) : nullptr;
                    if (!tabs || !record->ForWiring())
                        return;
                    const int selected = tabs->SelectedItem();
                    if (tabs->TabImage(selected).contains(QLatin1String("wire"))) {
                        tabs->TabImage(selected, QStringLiteral("headsborwire"));
                        QCoreApplication::processEvents();
                    }
                });
                Try([&] {
                    record->ThisAdaptedAsseOld(
                        qint16(Take(Take(set.Item(QStringLiteral("ThisAdaptedAssembly"))).Value()).toLongLong()));
                });
            });
        } else {
            Try([&] {
                const inventor::AttributeSet set = Take(sets->Add(kKesp));
                Take(set.Add(QStringLiteral("OccuPosition"), inventor::kIntegerType, qint64(OccuPosition)));
                for (const char* attribute : {"SubstituteRelativePath", "PoziAsPrev", "ObozForWiring"})
                    Take(set.Add(QString::fromLatin1(attribute), inventor::kStringType, QStringLiteral(" ")));
            });
            record->OccuPosition = OccuPosition;
        }

        const bool firstOfFile =
            SP_OccurrencesQuery3(file, virtualFileName, dirAsseDoc, name, sParentName, i, OccuPosition, oc,
                                 virtualComponent, arrAttrNames, pnum, snum, desc, sProjIsp, sCode, sVar, sLite,
                                 arrSyzeAndFile, bFindDraw, sZagotNaimFrom, lLevel, sbOccu, appVer);
        wireDocument.reset();
        if (firstOfFile && !substitutePath.isEmpty()) {
            QString refusal;
            QString ffnSubstitute = ProjectPathCombine(record->DirProjects, substitutePath, &refusal);
            if (ffnSubstitute.isEmpty()) {
                KespPanelText(sbOccu, QStringLiteral("state"), refusal);
            } else {
                record->ThisDetachable = true;
                record->SubstitutePathOld(ffnSubstitute);
                record->SubstituteID = oc + 1;
                Try([&] {
                    SP_SubstituteAdd(ffnSubstitute, file, arrAttrNames, sCode, sVar, sLite, bFindDraw, sZagotNaimFrom,
                                     sbOccu, appVer);
                });
                oc = qint32(goArrOccu.size()) - 1;
            }
        }
        ++i;
    }
    --lLevel;
}
