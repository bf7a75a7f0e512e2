// Carrying the numbered and edited specification back into the assemblies
// of the executions: every matched occurrence gets the attribute set
// "Kesp", its new browser name, and, for a virtual component, its quantity
// and the finished parts made from it; on request the part numbers follow.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/cad/inventor/KespSheetTools.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Timer.h"
#include "platform/inventor/InventorAssembly.h"

namespace {

constexpr int kPhantomBom = 51971;
constexpr int kIntegerValue = 14593;
constexpr int kTextValue = 14595;
constexpr int kRenameAttempts = 500;

const QString kSetKesp = QStringLiteral("Kesp");
const QString kSetFinishedPaths = QStringLiteral("KespFinishedPaths");

// The file behind an occurrence, by the member this version knows.
QString OccurrenceFileName(const inventor::Occurrence& oOccu, qint32 appVer)
{
    return Take(appVer == 10 ? oOccu.FullFileName() : oOccu.FullDocumentName());
}

// An attribute value that must not be empty: one blank stands for none.
QString BlankForEmpty(const QString& value)
{
    return basic::Trim(value).isEmpty() ? QStringLiteral(" ") : value;
}

// A path inside the projects folder without that folder, so that the model
// stays valid when the projects move.
QString WithoutProjectsFolder(QString path, const QString& dirProjects, Qt::CaseSensitivity cs)
{
    if (!dirProjects.isEmpty() && path.startsWith(dirProjects, cs))
        path.remove(dirProjects, cs);
    return path;
}

// The set of that name on the owner, without attributes; added when missing.
inventor::AttributeSet EmptiedSet(const inventor::AttributeSets& sets, const QString& name)
{
    if (!Take(sets.NameIsUsed(name)))
        return Take(sets.Add(name));
    const inventor::AttributeSet set = Take(sets.Item(name));
    for (int i = Take(set.Count()); i >= 1; --i)
        Take(Take(set.Item(i)).Delete());
    return set;
}

// Sets the occurrence's name and reads it back: whether it took.
bool NameTakes(const inventor::Occurrence& oOccu, const QString& name)
{
    bool took = false;
    Try([&] { Take(oOccu.Name(name)); });
    Try([&] { took = Take(oOccu.Name()) == name; });
    return took;
}

// The part number (design tracking 2) of a virtual component's definition
// after writing it.
QString DefinitionPartNumberWrite(const inventor::ComponentDefinition& oDef, const QString& value)
{
    const inventor::Property pnum = Take(Take(oDef.PropertySets().Item(3)).Item(2));
    Take(pnum.Value(value));
    return Take(pnum.Value());
}

} // namespace

std::optional<inventor::Document> clsKesp::OpenDocumentNamed(const QString& ffn)
{
    std::optional<inventor::Document> document;
    Try([&] { document = Take(Take(Aip().Documents()).ItemByName(ffn)); });
    return document;
}

void clsKesp::SP_OccurrencesUpdate(basic::StrArray2& arrVar, QString& ffnAsseDoc, int& v, bool bPartNumbChange,
                                   bool bInSequence, forms::StatusBar* sbOccu, qint32 appVer, forms::Timer* oTimer)
{
    if (goArrOccu.size() <= 1)
        return;
    desktop::Guarded(desktop::OnError(QStringLiteral("SP_OccurrencesUpdate"), desktop::vbOKOnly), [&] {
        // The session is written once for the whole write-back, not at every
        // pump; an assembly this run opened is saved and closed per execution.
        const std::shared_ptr<void> held = Aip().HoldFlushes();
        qint32 occuCount = 0;
        for (size_t i = 1; i < goArrOccu.size(); ++i) {
            if (!goArrOccu[i]->FullFileName.isEmpty())
                ++occuCount;
        }
        const QString DirProjects = RES_DirProjects();
        qint32 curCount = 0;
        qint32 lLevel = -1;
        PanelText(sbOccu, QStringLiteral("rec"),
                  ProgressText({QStringLiteral("0"), QStringLiteral(" / "), QString::number(occuCount)}));
        PanelText(sbOccu, QStringLiteral("state"), QString());
        for (v = 0; v <= arrVar.UBound(2); ++v) {
            ffnAsseDoc = arrVar(15, v);
            if (oTimer)
                oTimer->Enabled(true);
            std::optional<inventor::Document> oAsseDoc = OpenDocumentNamed(ffnAsseDoc);
            const bool bWasOpen = oAsseDoc.has_value();
            if (!oAsseDoc)
                Try([&] { oAsseDoc = Take(Take(Aip().Documents()).Open(ffnAsseDoc, false)); });
            if (!oAsseDoc)
                ObjectNotSet();
            const inventor::ComponentDefinition oAsseCompDef = Take(oAsseDoc->ComponentDefinition());
            SP_OccurrencesUpdate2(oAsseCompDef, DirProjects, curCount, occuCount, bPartNumbChange, arrVar(5, v),
                                  lLevel, sbOccu, appVer);
            if (bInSequence)
                SP_OccurienceReorder(oAsseCompDef, arrVar(5, v), sbOccu, appVer);
            const bool bStop = LoopStopRequested();
            if (!bWasOpen) {
                // A stopped run leaves the assembly it opened as it was on
                // disk: a half-written model would be read by the next load.
                if (!bStop)
                    Try([&] { Take(oAsseDoc->Save()); });
                Try([&] { Take(oAsseDoc->Close(true)); });
            }
            if (bStop)
                return;
        }
        SaveAfterUpdate(arrVar);
        PanelText(sbOccu, QStringLiteral("rec"), QString());
        PanelText(sbOccu, QStringLiteral("state"), QString());
    });
}

void clsKesp::SaveAfterUpdate(const basic::StrArray2& arrVar)
{
    // An assembly this run opened itself is saved already; these are the
    // documents the user had open.
    QStringList files;
    if (gbAsseUpdate && gbAsseSaveAfterUpdate) {
        for (int v = 0; v <= arrVar.UBound(2); ++v)
            files << arrVar(15, v);
    }
    if (gbOccurencesUpdate && gbOccuSaveAfterUpdate) {
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            files << goArrOccu[i]->FullFileName;
    }
    files.removeAll(QString());
    files.removeDuplicates();
    for (const QString& ffn : std::as_const(files)) {
        const std::optional<inventor::Document> oDoc = OpenDocumentNamed(ffn);
        if (oDoc && !Take(oDoc->Saved()))
            Take(oDoc->Save());
    }
}

bool clsKesp::SP_OccurrencesUpdate2(const inventor::ComponentDefinition& oParentCompDef, QString DirProjects,
                                    qint32& curCount, qint32& occuCount, bool bPartNumbChange, QString sCode,
                                    qint32& lLevel, forms::StatusBar* sbOccu, qint32 appVer)
{
    std::optional<inventor::Occurrences> oOccus;
    int count = 0;
    Try([&] {
        oOccus = Take(oParentCompDef.Occurrences());
        count = Take(oOccus->Count());
    });
    if (count == 0)
        return false;
    ++lLevel;
    bool bPhantom = false;
    Try([&] { bPhantom = Take(oParentCompDef.BOMStructure()) == kPhantomBom; });
    const int n = int(goArrOccu.size()) - 1;

    for (int i = 1; i <= count; ++i) {
        std::optional<inventor::Occurrence> oOccu;
        QString sFile, sName;
        Try([&] { oOccu = Take(oOccus->Item(i)); });
        if (oOccu) {
            Try([&] { sFile = OccurrenceFileName(*oOccu, appVer); });
            Try([&] { sName = basic::Trim(Take(oOccu->Name())); });
            bool bPhantomOccu = false;
            Try([&] { bPhantomOccu = Take(oOccu->BOMStructure()) == kPhantomBom; });
            if (bPhantomOccu) {
                Try([&] {
                    if (const std::optional<inventor::Document> oDoc = OpenDocumentNamed(sFile))
                        SP_OccurrencesUpdate2(Take(oDoc->ComponentDefinition()), DirProjects, curCount, occuCount,
                                              bPartNumbChange, sCode, lLevel, sbOccu, appVer);
                });
                if (LoopStopRequested())
                    return false;
            } else {
                for (int k = 1; k <= n; ++k) {
                    const clsOccu& rec = *goArrOccu[size_t(k)];
                    // By the name the occurrence had when it was read: a
                    // wire assembly's line is its wires' mark, and a line
                    // has no "ЭМ " unless it is for wiring.
                    const QString& read = rec.OccuName.isEmpty() ? rec.LineOld : rec.OccuName;
                    if (basic::Trim(read) == sName && basic::Trim(rec.VarCode) == sCode) {
                        if (OccurrenceWriteBack(*oOccu, k, oParentCompDef, DirProjects, bPartNumbChange, bPhantom,
                                                lLevel, sbOccu, appVer))
                            return false;
                        break;
                    }
                }
            }
        }
        ++curCount;
        PanelText(sbOccu, QStringLiteral("rec"),
                  ProgressText({QString::number(curCount), QStringLiteral(" / "), QString::number(occuCount)}));
        PanelText(sbOccu, QStringLiteral("state"),
                  ProgressText({QStringLiteral("Обновление  "), QStringLiteral("  "), sCode, QStringLiteral("  "),
                              QStringLiteral(">"), QStringLiteral("  "), QStringLiteral("\""), sName,
                              QStringLiteral("\""), QStringLiteral("...")}));
        if (i % 10 == 0 && LoopStopRequested())
            return false;
    }

    if (bPartNumbChange) {
        for (int k = 1; k <= n; ++k) {
            const clsOccu& rec = *goArrOccu[size_t(k)];
            if (rec.ThisZagot)
                Try([&] { PartNumberUpdate(OpenDocumentNamed(rec.FullFileName), rec.ObozNew); });
        }
    }
    --lLevel;
    return false;
}

bool clsKesp::OccurrenceWriteBack(const inventor::Occurrence& oOccu, int k,
                                  const inventor::ComponentDefinition& oParentCompDef, const QString& DirProjects,
                                  bool bPartNumbChange, bool bPhantom, qint32 lLevel, forms::StatusBar* sbOccu,
                                  qint32 appVer)
{
    clsOccu& rec = *goArrOccu[size_t(k)];
    QString sSubstitute = rec.SubstitutePath;
    sSubstitute = basic::Trim(sSubstitute).isEmpty()
                      ? QStringLiteral(" ")
                      : WithoutProjectsFolder(sSubstitute, rec.DirProjects, Qt::CaseInsensitive);
    rec.OccuPosition = k;
    Try([&] {
        const inventor::AttributeSet set = EmptiedSet(oOccu.AttributeSets(), kSetKesp);
        Take(set.Add(QStringLiteral("OccuPosition"), kIntegerValue, qint64(k)));
        Take(set.Add(QStringLiteral("SubstituteRelativePath"), kTextValue, sSubstitute));
        Take(set.Add(QStringLiteral("PoziAsPrev"), kTextValue, BlankForEmpty(rec.PoziAsPrev)));
        Take(set.Add(QStringLiteral("ObozForWiring"), kTextValue, BlankForEmpty(rec.ObozForWiring)));
        if (rec.ThisAdaptedAsse > 0)
            Take(set.Add(QStringLiteral("ThisAdaptedAssembly"), kIntegerValue, qint64(rec.ThisAdaptedAsse)));
    });

    const QString sNew = rec.ForWiring() ? QStringLiteral("ЭМ ") + rec.LineNew : rec.LineNew;
    if (rec.LineOld == sNew && rec.ObozOld == rec.ObozNew && !rec.ThisVirtComp)
        return false;

    // Renaming. A name ending in ":n" is tried as it stands; a taken one, or
    // one without ":", gets the first free number on its base instead.
    const qsizetype p = sNew.lastIndexOf(QLatin1Char(':'));
    bool bNumbered = p < 0;
    QString sBase = sNew;
    if (p >= 0) {
        QString sCurrent;
        Try([&] { sCurrent = basic::Trim(Take(oOccu.Name())); });
        if (sCurrent != sNew) {
            if (NameTakes(oOccu, sNew)) {
                rec.LineOld = rec.OccuName = sNew;
            } else if (!bPhantom) {
                bNumbered = true;
                sBase = sNew.left(p);
            }
        }
    }
    if (bNumbered) {
        bool bTook = false;
        for (int a = 1; a <= kRenameAttempts && !bTook; ++a) {
            const QString sTry = sBase + QLatin1Char(':') + QString::number(a);
            bTook = NameTakes(oOccu, sTry);
            if (bTook)
                rec.LineNew = rec.LineOld = rec.OccuName = sTry;
            if (a % 75 == 0) {
                PanelText(sbOccu, QStringLiteral("state"),
                          QStringLiteral("Номер попытки переименовать компонент \"") + rec.LineOld
                              + QStringLiteral("\" — ") + QString::number(a));
            } else if (a % 25 == 0) {
                forms::DoEvents();
            }
            if (LoopStopRequested())
                return true;
        }
        if (!bTook)
            desktop::MsgBox(QStringLiteral("Не удалось обновить имя компонента \"") + rec.LineOld
                                + QStringLiteral("\""),
                            desktop::vbExclamation | desktop::vbOKOnly);
    }

    std::optional<inventor::ComponentDefinition> oDef;
    bool bVirtual = false;
    Try([&] {
        oDef = Take(oOccu.Definition());
        bVirtual = rec.ThisVirtComp && Take(oDef->Type()) == inventor::kVirtualDefinitionObject;
    });
    if (bVirtual)
        VirtualComponentWriteBack(*oDef, rec, oParentCompDef, DirProjects);

    if (bPartNumbChange && rec.ObozOld != rec.ObozNew) {
        QString sFile;
        Try([&] { sFile = OccurrenceFileName(oOccu, appVer); });
        // What the model holds after the write: only a designation that is
        // really there may count as written, or the parts-list update would
        // no longer find the virtual component's row by its old number.
        std::optional<QString> sWritten;
        if (!sFile.isEmpty()) {
            Try([&] {
                const std::optional<inventor::Document> oDoc = OpenDocumentNamed(sFile);
                if (!oDoc)
                    return;
                PartNumberUpdate(oDoc, rec.ObozNew);
                sWritten = PartNumberRead(oDoc);
            });
        } else if (bVirtual && lLevel == 0) {
            Try([&] { sWritten = DefinitionPartNumberWrite(*oDef, rec.ObozNew); });
        }
        if (sWritten && !sFile.isEmpty()) {
            for (size_t j = 1; j < goArrOccu.size(); ++j) {
                clsOccu& other = *goArrOccu[j];
                if (other.FullFileName == sFile && other.ObozNew == *sWritten)
                    other.ObozOld = other.ObozNew;
            }
        } else if (sWritten && *sWritten == rec.ObozNew) {
            rec.ObozOld = rec.ObozNew;
        }
    }
    return false;
}

void clsKesp::VirtualComponentWriteBack(const inventor::ComponentDefinition& oDef, const clsOccu& rec,
                                        const inventor::ComponentDefinition& oParentCompDef,
                                        const QString& DirProjects)
{
    const inventor::AttributeSets sets = oDef.AttributeSets();
    if (!rec.Pieces.isEmpty()) {
        Try([&] {
            inventor::Document oAsseDoc(oParentCompDef.SessionPointer(), oParentCompDef.DocumentId());
            inventor::ComponentDefinition oCompOccu = oDef;
            QString sQty = rec.Pieces;
            SP_ItemQuantityBOM(oAsseDoc, oCompOccu, sQty);
        });
        Try([&] { Take(Take(Take(sets.Item(kSetKesp)).Item(QStringLiteral("Quantity"))).Delete()); });
    } else if (!rec.Quantity().isEmpty()) {
        Try([&] {
            const inventor::AttributeSet set =
                Take(sets.NameIsUsed(kSetKesp)) ? Take(sets.Item(kSetKesp)) : Take(sets.Add(kSetKesp));
            if (Take(set.NameIsUsed(QStringLiteral("Quantity"))))
                Take(Take(set.Item(QStringLiteral("Quantity"))).Value(rec.Quantity()));
            else
                Take(set.Add(QStringLiteral("Quantity"), kTextValue, rec.Quantity()));
        });
    }

    Try([&] {
        const QStringList paths = rec.FinishedPaths();
        const bool bPaths = !paths.isEmpty() && !paths.first().isEmpty();
        std::optional<inventor::AttributeSet> set;
        if (Take(sets.NameIsUsed(kSetFinishedPaths))) {
            if (bPaths) {
                set = EmptiedSet(sets, kSetFinishedPaths);
            } else {
                Take(Take(sets.Item(kSetFinishedPaths)).Delete());
            }
        } else if (bPaths) {
            set = Take(sets.Add(kSetFinishedPaths));
        }
        if (!set)
            return;
        int j = 0;
        for (const QString& path : paths) {
            if (path.isEmpty())
                continue;
            Take(set->Add(QStringLiteral("Path") + QString::number(j++), kTextValue,
                          WithoutProjectsFolder(path, DirProjects, Qt::CaseSensitive)));
        }
    });
}
