// Writing the edited specification back into the models: the
// specification parameters into every component of every execution's
// assembly, designation and name into the component models, then saving
// them as the Execute options say.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"

#include <QFile>

namespace {

const QString kExcluded = QStringLiteral("—");
const QString kNoUpdate = QStringLiteral("Не обновлять!");

} // namespace

void clsUlda::ModelSave(const std::optional<proe::Model>& model, bool bSave, bool bPrevVerDelete)
{
    if (!model || !bSave)
        return;
    Try([&] {
        const QString before = Take(model->Origin());
        Take(model->Save());
        if (bPrevVerDelete && Take(model->Origin()) != before)
            QFile::remove(before);
    });
}

void clsUlda::SP_OccurrencesUpdate(basic::StrArray2& arrVar, QString& ffnAsseDoc, int& v, bool bPartNumbChange,
                                   bool bInSequence, forms::StatusBar* sbOccu, qint32 appVer, forms::Timer* oTimer)
{
    Q_UNUSED(bPartNumbChange);
    Q_UNUSED(bInSequence);
    Q_UNUSED(appVer);
    const int n = int(goArrOccu.size()) - 1;
    if (n <= 0)
        return;
    qint32 occuCount = 0;
    for (int r = 1; r <= n; ++r) {
        if (!goArrOccu[size_t(r)]->FullFileName.isEmpty())
            ++occuCount;
    }
    QString sPjDir, sDirProjects;
    Try([&] { SP_ProjectNameFromFullFileName(ffnAsseDoc, sPjDir, sDirProjects); });
    qint32 curCount = 0;
    qint32 lLevel = -1;
    PanelText(sbOccu, QStringLiteral("rec"), Packed({QString::number(curCount), QStringLiteral(" / "), QString::number(occuCount)}));
    PanelText(sbOccu, QStringLiteral("state"), QString());
    if (StopRequested())
        return;
    Try([&] { SessionReach(nullptr); });
    try {
        for (v = 0; v <= arrVar.UBound(2); ++v) {
            ffnAsseDoc = arrVar(15, v);
            if (oTimer)
                oTimer->Enabled(true);
            bool wasOpen = false;
            const std::optional<proe::Model> assembly = ModelGetOrRetrieve(ffnAsseDoc, wasOpen);
            const QString sCode = arrVar(5, v);
            SP_OccurrencesUpdate2(assembly, sPjDir, curCount, occuCount, sCode, lLevel, sbOccu);
            const QString saving = QStringLiteral("Сохранение ") + sCode + QStringLiteral("...");
            if (wasOpen) {
                if (gbAsseSaveAfterUpdate) {
                    PanelText(sbOccu, QStringLiteral("state"), saving);
                    if (StopRequested())
                        return;
                }
                ModelSave(assembly, gbAsseSaveAfterUpdate, gbAssePrevVerDeleteAfterSave);
            } else if (assembly) {
                // What the member brought into the session it saves and
                // takes out again: its changes would be lost otherwise.
                PanelText(sbOccu, QStringLiteral("state"), saving);
                if (StopRequested())
                    return;
                ModelSave(assembly, true, gbAssePrevVerDeleteAfterSave);
                Take(assembly->Erase());
            }
            if (StopRequested())
                return;
        }
        for (int r = 1; r <= n; ++r)
            goArrOccu[size_t(r)]->ModelIsUpdated = false;
        PanelText(sbOccu, QStringLiteral("rec"), QString());
        PanelText(sbOccu, QStringLiteral("state"), QString());
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SP_OccurrencesUpdate: ") + basic::CurrentError().Description, desktop::vbOKOnly);
    }
}

bool clsUlda::SP_OccurrencesUpdate2(const std::optional<proe::Model>& oParentModel, const QString& sPjDir,
                                    qint32& curCount, qint32& occuCount, const QString& sCode, qint32& lLevel,
                                    forms::StatusBar* sbOccu)
{
    std::optional<proe::Sequence<proe::Feature>> features;
    int count = 0;
    Try([&] {
        if (!oParentModel || !oSession)
            return;
        features = Take(oParentModel->ListFeaturesByType(false, proe::kFeatureComponent));
        count = Take(features->Count());
    });
    if (!features || count == 0)
        return false;
    ++lLevel;
    const int n = int(goArrOccu.size()) - 1;
    for (int i = 0; i < count; ++i) {
        proe::Feature feature;
        std::optional<proe::Model> model;
        QString origin, file;
        int number = 0;
        Try([&] {
            feature = Take(features->Item(i));
            model = Take(oSession->ModelForDescriptor(Take(feature.ModelDescr())));
            if (model) {
                origin = Take(model->Origin());
                file = Take(model->FullFileName());
            }
            number = Take(feature.Number());
        });
        if (number <= 0 || origin.isEmpty())
            continue;
        QString sOboz, sNaim, sCodeRead, sLite;
        bool phantom = false;
        ObozNaimFromModel(model, sOboz, sNaim, sCodeRead, sLite, phantom);
        if (phantom) {
            SP_OccurrencesUpdate2(model, sPjDir, curCount, occuCount, sCode, lLevel, sbOccu);
            if (StopRequested())
                return false;
        } else {
            QString id;
            Try([&] { id = QString::number(Take(feature.ID())); });
            // Identifiers are unique only inside one assembly: a phantom's
            // component may carry the identifier of a component above it,
            // so the record must also be of this component's file.
            clsOccu* record = nullptr;
            for (int j = 1; j <= n && !id.isEmpty(); ++j) {
                clsOccu& candidate = *goArrOccu[size_t(j)];
                if (candidate.Qualifier == id && basic::Trim(candidate.VarCode) == sCode
                    && candidate.FullFileName == file) {
                    record = &candidate;
                    break;
                }
            }
            if (record)
                OccurrenceUpdate(*record, feature, model, origin, sPjDir, curCount, occuCount, sCode, sbOccu);
        }
        if (i % 10 == 0) {
            forms::DoEvents();
            if (StopRequested())
                return false;
        }
    }
    --lLevel;
    return false;
}

void clsUlda::OccurrenceUpdate(clsOccu& record, const proe::Feature& feature, const std::optional<proe::Model>& model,
                               const QString& origin, const QString& sPjDir, qint32& curCount, qint32& occuCount,
                               const QString& sCode, forms::StatusBar* sbOccu)
{
    ++curCount;
    PanelText(sbOccu, QStringLiteral("rec"), Packed({QString::number(curCount), QStringLiteral(" / "), QString::number(occuCount)}));
    PanelText(sbOccu, QStringLiteral("state"),
              Packed({QStringLiteral("Обновление  "), QStringLiteral("  "), sCode, QStringLiteral("  "),
                      QStringLiteral(">"), QStringLiteral("  "), record.LineNew, QStringLiteral("...")}));
    forms::DoEvents();
    record.OccuPosition = 1;

    if (gbAsseUpdate && record.CompToUpdate()) {
        if (!record.LineNew.startsWith(kExcluded)) {
            if (!ComponentParamsWrite(feature, record))
                record.LineNew.prepend(kExcluded);
        } else if (!SP_ComponentParamsDel(feature)) {
            // A parameter left on the component means a new reading lists
            // it again: the record says so too.
            record.LineNew.remove(0, kExcluded.size());
        }
    }
    if (!gbOccurencesUpdate)
        return;
    // An empty library option is in every name, so nothing is written
    // then; an empty project folder holds every file.
    const bool writable = !origin.contains(sLibraryDir, Qt::CaseInsensitive)
                          && origin.startsWith(sPjDir, Qt::CaseInsensitive);
    if (!writable)
        return;
    for (size_t r = 1; r < goArrOccu.size(); ++r) {
        if (goArrOccu[r]->FullFileName == record.FullFileName && goArrOccu[r]->ModelIsUpdated)
            return;
    }
    record.ModelIsUpdated = true;
    QString sBrace, sBracket, sZagot, sTail;
    QString sNaim = NaimFromNaimLine(record.LineNew, sBrace, sBracket, sZagot, sTail);
    QString sOboz = sBrace;
    if (record.Sect == QLatin1String("2") || record.Sect == QLatin1String("3")) {
        const qsizetype blank = sNaim.indexOf(u' ');
        if (blank >= 1) {
            sOboz = basic::Trim(sNaim.left(blank));
            sNaim = basic::Trim(sNaim.mid(blank + 1));
        }
    }
    ObozNaimToModel(model, sOboz, sNaim, kNoUpdate, kNoUpdate);
    ModelSave(model, gbOccuSaveAfterUpdate, gbOccuPrevVerDeleteAfterSave);
}
