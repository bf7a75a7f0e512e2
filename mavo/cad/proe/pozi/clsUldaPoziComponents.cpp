// What a position number points at: the component under a leader's
// selection, the number inside a position text, the neighbours of a
// component that carry the same number, and a number as now shown.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"
#include "platform/proe/ProeModel.h"
#include "quorvanet/IclsFunc.h"

std::optional<proe::Feature> clsUlda::SelectionComponentFeature(const std::optional<proe::Selection>& oSel)
{
    std::optional<proe::Feature> feature;
    if (!oSel || oSel->Path.isEmpty())
        return feature;
    Try([&] {
        const std::optional<proe::Model> root = Take(oSession.value().ModelFromFileName(oSel->PathRoot));
        if (root)
            feature = Take(root->GetFeatureById(oSel->Path.front()));
    });
    return feature;
}

QString clsUlda::SelectionComponentFile(const std::optional<proe::Selection>& oSel, QString& sInstName)
{
    QString result;
    if (!oSel || (!oSel->SelItem && oSel->Path.isEmpty()))
        return result;
    if (!oSel->Path.isEmpty()) {
        const std::optional<proe::Feature> feature = SelectionComponentFeature(oSel);
        if (!feature)
            return result;
        Try([&] {
            const proe::ComponentDescriptor descriptor = Take(feature->ModelDescr());
            sInstName = descriptor.InstanceName;
            result = ModelFileName(Take(oSession.value().ModelForDescriptor(descriptor)));
        });
        return result;
    }
    Try([&] {
        if (Take(oSel->SelItem->Type()) != proe::kItemSymbolInstance)
            return;
        const proe::SymbolInstructions instrs = Take(proe::SymbolInstance(*oSel->SelItem).GetInstructions());
        const QString name = Take(instrs.Definition().value().GetInstructions()).Name + QLatin1Char('.');
        for (size_t r = 1; r < goArrOccu.size(); ++r) {
            if (goArrOccu[r]->FullFileName.contains(name, Qt::CaseInsensitive)) {
                result = goArrOccu[r]->FullFileName;
                return;
            }
        }
    });
    return result;
}

QString clsUlda::PoziFromText(const QString& sText, QString& sBefore, QString& sAfter)
{
    sBefore.clear();
    sAfter.clear();
    if (basic::Like(sText, QStringLiteral("[1-9]*")))
        return goFunc->ExtractNaturalNumber(sText, &sBefore, &sAfter);
    const QString lower = sText.toLower();
    if (!basic::Like(lower, QStringLiteral("*поз.[1-9]*")) && !basic::Like(lower, QStringLiteral("*поз. [1-9]*")))
        return QString();
    const QString mark = QStringLiteral("поз.");
    const qsizetype at = sText.indexOf(mark, 0, Qt::CaseInsensitive);
    QString before;
    const QString number = goFunc->ExtractNaturalNumber(sText.mid(at + mark.size()), &before, &sAfter);
    sBefore = sText.left(at) + mark + before;
    return number;
}

qint32 clsUlda::FeatureListPoziCount(const std::optional<proe::Sequence<proe::Feature>>& oList, QStringList& arrNames,
                                     const QString& sPozi)
{
    arrNames.clear();
    int count = 0;
    Try([&] { count = oList ? Take(oList->Count()) : 0; });
    if (count == 0)
        return 0;
    for (int i = 0; i < count; ++i)
        arrNames.append(QString());
    qint32 found = 0;
    for (int i = 0; i < count; ++i) {
        Try([&] {
            const proe::Feature feature = Take(oList->Item(i));
            if (Take(feature.FeatType()) != proe::kFeatureComponent)
                return;
            const QString id = QString::number(Take(feature.ID()));
            for (size_t r = 1; r < goArrOccu.size(); ++r) {
                const clsOccu& rec = *goArrOccu[r];
                if (rec.Qualifier != id)
                    continue;
                if (rec.LineNew.startsWith(QStringLiteral("—")))
                    return;
                if (sPozi.isEmpty()) {
                    ++found;
                    arrNames[i] = rec.InstanceName;
                } else if (rec.Pozi == sPozi) {
                    ++found;
                }
                return;
            }
        });
    }
    return found;
}

qint32 clsUlda::SP_PoziElbowCount(const std::optional<proe::Selection>& oSel, const QString& sPozi)
{
    try {
        const std::optional<proe::Feature> feature = SelectionComponentFeature(oSel);
        if (!feature)
            return 0;
        QStringList names;
        return FeatureListPoziCount(Take(feature->ListChildren()), names, sPozi) +
               FeatureListPoziCount(Take(feature->ListParents()), names, sPozi);
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SP_PoziElbowCount: ") + basic::CurrentError().Description,
                        desktop::vbExclamation, gsProductTitle);
        return 0;
    }
}

qint32 clsUlda::PoziNewToOld(QString sInstName)
{
    for (size_t r = 1; r < goArrOccu.size(); ++r) {
        clsOccu& rec = *goArrOccu[r];
        if (rec.InstanceName == sInstName) {
            rec.PoziOld(rec.Pozi);
            break;
        }
    }
    return 0;
}
