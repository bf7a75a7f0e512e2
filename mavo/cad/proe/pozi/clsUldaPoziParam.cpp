// Position numbers without elbows: a leader on the picked geometry with a
// text symbol on it, or a text symbol at an offset from a selected item.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"

namespace {

const QString kNoText = QStringLiteral("Символ текста для номера позиции не доступен");

} // namespace

void clsUlda::SP_PoziPlaceParam(proe::View oView, proe::Selection oSelSurf, proe::Point oPoziPt, QString sPozi)
{
    try {
        const std::optional<proe::SymbolDefinition> leaderDef =
            SymbolDefGetOrLoad(QStringLiteral("HOLMAR_ITEM_LEADER"), -1);
        if (!leaderDef) {
            desktop::MsgBox(QStringLiteral("Символ линии-выноски для номера позиции не доступен"),
                            desktop::vbExclamation, gsProductTitle);
            return;
        }
        const std::optional<proe::SymbolDefinition> textDef =
            SymbolDefGetOrLoad(QStringLiteral("HOLMAR_ITEM_TEXT"), -1);
        if (!textDef) {
            desktop::MsgBox(kNoText, desktop::vbExclamation, gsProductTitle);
            return;
        }
        proe::PlacementRecord placement = proe::PlacementRecord::Create();
        placement.Leaders = {proe::Attachment::Parametric(oSelSurf)};
        placement.ItemAttachment = proe::Attachment::Free(oPoziPt, oView);
        proe::SymbolInstructions leaderInstrs = Take(proe::SymbolInstructions::Create(*leaderDef));
        leaderInstrs.Placement = placement;
        const proe::SymbolInstance leader = Take(oDrawing.value().CreateDetailItem(leaderInstrs));

        const proe::Selection onLeader{proe::Item(leader), std::nullopt, std::nullopt, QString(), {}};
        proe::PlacementRecord textPlacement = proe::PlacementRecord::Create();
        textPlacement.ItemAttachment = proe::Attachment::Parametric(onLeader);
        std::optional<proe::SymbolInstance> created;
        const proe::SymbolInstance text =
            PoziTextSymbolCreate(oDrawing.value(), *textDef, textPlacement, {sPozi}, created);

        Take(leader.Show());
        Take(text.Show());
        Take(oDrawing.value().Regenerate());
        CurrentWindowRepaint();
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SP_PoziPlace: ") + basic::CurrentError().Description, desktop::vbExclamation);
    }
}

proe::SymbolInstance clsUlda::PoziTextSymbolCreate(const proe::Drawing& drawing, const proe::SymbolDefinition& def,
                                                   const proe::PlacementRecord& placement, QStringList arrText,
                                                   std::optional<proe::SymbolInstance>& created)
{
    proe::SymbolInstructions instrs = Take(proe::SymbolInstructions::Create(def));
    instrs.Placement = placement;
    const proe::SymbolInstance symbol = Take(drawing.CreateDetailItem(instrs));
    created = symbol;
    std::optional<proe::SymbolInstructions> written = DetailItemInstructions(symbol);
    if (!written)
        written = Take(symbol.GetInstructions());
    SymbolTextValues(&*written, arrText, true);
    Take(symbol.Modify(*written));
    return symbol;
}

std::optional<proe::SymbolInstance> clsUlda::SP_PoziAddText(const proe::Selection& oSel, const proe::Point& oPt,
                                                           const QString& sText)
{
    std::optional<proe::SymbolInstance> result;
    const std::optional<proe::SymbolDefinition> def = SymbolDefGetOrLoad(QStringLiteral("HOLMAR_ITEM_TEXT"), -1);
    if (!def) {
        desktop::MsgBox(kNoText, desktop::vbExclamation, gsProductTitle);
        return result;
    }
    std::optional<proe::PlacementRecord> placement;
    Try([&] {
        placement = proe::PlacementRecord::Create();
        placement->ItemAttachment = proe::Attachment::Offset(oSel, oPt);
    });
    try {
        const std::optional<proe::Model> holder = oSel.SelModel();
        if (!holder || !placement)
            throw basic::BasicError(0, QStringLiteral("the selection is not on a drawing"));
        PoziTextSymbolCreate(Take(proe::Drawing::From(*holder)), *def, *placement, {sText}, result);
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SP_PoziAddText: ") + basic::CurrentError().Description, desktop::vbExclamation,
                        gsProductTitle);
    }
    return result;
}
