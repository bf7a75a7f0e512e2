// Elbows under a leader symbol: the top of a chain, the point of the next
// elbow, one elbow with its position text, the elbows of the components
// mounted on a picked one, and a number by model file.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"

namespace {


bool IsLeaderName(const QString& name) { return name.startsWith(QLatin1String("HOLMAR_LEADER"), Qt::CaseInsensitive); }

} // namespace

std::optional<proe::Selection> clsUlda::PoziLeaderSymbolFind(const proe::Selection& oSel, QString& sSide)
{
    std::optional<proe::Selection> result;
    Try([&] {
        std::optional<proe::Selection> current = oSel;
        QString name;
        while (current && current->SelItem) {
            const std::optional<proe::SymbolInstructions> instrs =
                DetailItemInstructions(proe::SymbolInstance(*current->SelItem));
            if (!instrs)
                return;
            name = Take(instrs->Definition().value().GetInstructions()).Name;
            if (IsLeaderName(name))
                break;
            const proe::Attachment& attachment = instrs->Placement.ItemAttachment;
            if (attachment.Type != proe::kAttachOffset)
                return;
            current = attachment.AttachedGeometry;
        }
        if (!current || !IsLeaderName(name))
            return;
        result = current;
        sSide = name.mid(name.lastIndexOf(QLatin1Char('_')) + 1);
    });
    return result;
}

std::optional<proe::Point> clsUlda::PoziElbowPoint(const std::optional<proe::Selection>& oSel)
{
    std::optional<proe::Point> result;
    if (!oSel || !oSel->SelItem)
        return result;
    Try([&] {
        const proe::Drawing drawing = Take(proe::Drawing::From(oSel->SelModel().value()));
        const proe::SymbolInstructions instrs = Take(proe::SymbolInstance(*oSel->SelItem).GetInstructions());
        const proe::Attachment& attachment = instrs.Placement.ItemAttachment;
        if (attachment.Type != proe::kAttachFree && attachment.Type != proe::kAttachOffset)
            return;
        SheetBox sheet;
        SheetGeometry(drawing, sheet, 0);
        proe::Point point = attachment.Point;
        point[1] -= 10 * sheet.scale;
        result = point;
    });
    return result;
}

QString clsUlda::PoziElbowText(const QString& sPozi, const std::optional<proe::Selection>& oLeader)
{
    if (gsViewChildCount != QLatin1String("1") || !basic::Like(sPozi, QStringLiteral("[1-9]*")))
        return sPozi;
    std::optional<proe::Selection> geometry;
    if (oLeader && oLeader->SelItem) {
        Try([&] {
            const proe::SymbolInstructions instrs = Take(proe::SymbolInstance(*oLeader->SelItem).GetInstructions());
            if (!instrs.Placement.Leaders.isEmpty())
                geometry = instrs.Placement.Leaders.front().AttachedGeometry;
        });
    }
    const qint32 n = SP_PoziElbowCount(geometry, sPozi);
    if (n <= 1)
        return sPozi;
    return sPozi + QLatin1Char('(') + QString::number(n) +
           (gsViewPieces == QLatin1String("1") ? QStringLiteral(" шт.)") : QStringLiteral(")"));
}

std::optional<proe::Selection> clsUlda::SP_PoziPlace(const proe::Selection& oSel, const QString& sInstName)
{
    try {
        QString sSide;
        const std::optional<proe::Selection> leader = PoziLeaderSymbolFind(oSel, sSide);
        if (!leader) {
            desktop::MsgBox(QStringLiteral("Не определен символ полки с линией-выноской"), desktop::vbExclamation,
                            gsProductTitle);
            return std::nullopt;
        }
        const QString name = QStringLiteral("HOLMAR_ITEM_ELBOW_") + sSide;
        const std::optional<proe::SymbolDefinition> def = SymbolDefGetOrLoad(name, -1);
        if (!def) {
            desktop::MsgBox(QStringLiteral("Не доступен символ ") + name, desktop::vbExclamation, gsProductTitle);
            return std::nullopt;
        }
        const std::optional<proe::Point> point = PoziElbowPoint(oSel);
        if (!point)
            throw basic::BasicError(0, QStringLiteral("no point for the elbow"));
        const QString sPozi = PoziByInstanceName(sInstName);
        const proe::SelectionBuffer buffer = Take(oSession.value().SelectionBuffer());
        Take(buffer.Clear());
        Take(buffer.AddSelection(*leader));

        proe::PlacementRecord placement = proe::PlacementRecord::Create();
        placement.ItemAttachment = proe::Attachment::Offset(*leader, *point);
        proe::SymbolInstructions instrs = Take(proe::SymbolInstructions::Create(*def));
        instrs.Placement = placement;
        const QString sText = PoziElbowText(sPozi, leader);
        SymbolGroupsSelect(&instrs, sText, QString(), QString(), QString(), QString(), QString(), QString());
        const proe::Drawing drawing = Take(proe::Drawing::From(leader->SelModel().value()));
        const proe::SymbolInstance elbow = Take(drawing.CreateDetailItem(instrs));
        std::optional<proe::SymbolInstructions> written = DetailItemInstructions(elbow);
        if (!written)
            written = Take(elbow.GetInstructions());
        QStringList arrText{sText, sInstName};
        SymbolTextValues(&*written, arrText, true);
        SymbolGroupsSelect(&*written, sText, QString(), QString(), QString(), QString(), QString(), QString());
        Take(elbow.Modify(*written));
        Take(buffer.Clear());
        Take(elbow.Show());
        PoziNewToOld(sInstName);
        return proe::Selection{proe::Item(elbow), std::nullopt, std::nullopt, QString(), {}};
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SP_PoziPlace: ") + basic::CurrentError().Description, desktop::vbExclamation);
        return std::nullopt;
    }
}

void clsUlda::SP_PoziPlaceElbows(const proe::Selection& oLeaderSel, const proe::Selection& oSelSurf)
{
    try {
        const std::optional<proe::Feature> feature = SelectionComponentFeature(oSelSurf);
        if (!feature)
            return;
        QStringList arrNames;
        if (FeatureListPoziCount(Take(feature->ListChildren()), arrNames, QString()) == 0)
            return;
        QStringList names;
        for (const QString& name : arrNames) {
            if (!name.isEmpty() && !names.contains(name))
                names.append(name);
        }
        if (names.isEmpty())
            return;
        basic::StrArray2 rows(1, int(names.size()) - 1);
        for (int r = 0; r < int(names.size()); ++r) {
            rows(0, r) = names[r];
            rows(1, r) = PoziByInstanceName(names[r]);
        }
        QuickSortRowsByColumn(rows, 0, int(names.size()) - 1, 1);
        std::optional<proe::Selection> previous;
        for (int r = 0; r < int(names.size()); ++r)
            previous = SP_PoziPlace(previous ? *previous : oLeaderSel, rows(0, r));
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SP_PoziPlaceElbows") + basic::CurrentError().Description,
                        desktop::vbExclamation, gsProductTitle);
    }
}

QString clsUlda::FirstPoziByFullFileName(const QString& ffn)
{
    for (size_t r = 1; r < goArrOccu.size(); ++r) {
        const clsOccu& rec = *goArrOccu[r];
        if (rec.FullFileName.compare(ffn, Qt::CaseInsensitive) == 0 && !rec.Pozi.isEmpty())
            return rec.Pozi;
    }
    return QString();
}
