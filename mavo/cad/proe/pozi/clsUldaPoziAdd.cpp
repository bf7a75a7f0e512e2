// Placing position numbers by pointing at components: a leader with the
// component's number beside it, optionally with the elbows of the mounted
// components, or an elbow under an existing shelf; until the designer
// cancels.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "platform/desktop/MsgBox.h"

qint32 clsUlda::SP_PoziAdd(qint32 nPoziType, qint32 nSelType, qint32 nElbowColor, forms::Panel* pnStatus)
{
    if (!IsDrawDoc(pnStatus))
        return 0;
    const bool edge = nSelType == 1;
    const QString sPrompt =
        edge ? QStringLiteral("Выберите кромку компонента") : QStringLiteral("Выберите поверхность компонента");
    const proe::SelectionOptions component =
        proe::SelectionOptions::Create(edge ? QStringLiteral("edge") : QStringLiteral("surface"));
    const proe::SelectionOptions shelf = proe::SelectionOptions::Create(QStringLiteral("dtl_symbol"));
    const auto regenerate = [&] { Try([&] { Take(oDrawing.value().Regenerate()); }); };
    for (;;) {
        StatusTextSet(pnStatus, sPrompt);
        std::optional<proe::Sequence<proe::Selection>> picked;
        Try([&] { picked = Take(oSession.value().Select(component)); });
        if (!picked)
            break;
        StatusTextSet(pnStatus, QStringLiteral("Сделайте движение мышью!"));
        proe::Point optSel{0, 0};
        Try([&] { optSel = Take(oSession.value().MousePosition(0)); });
        std::optional<proe::Selection> oSel;
        Try([&] { oSel = Take(picked->Item(0)); });
        const std::optional<proe::View> oView = oSel ? oSel->SelView2D : std::nullopt;
        QString sInstName;
        SelectionComponentFile(oSel, sInstName);
        Try([&] { Take(Take(oSession.value().SelectionBuffer()).Clear()); });
        CurrentWindowRepaint();
        const QString sPozi = PoziByInstanceName(sInstName);

        if (nPoziType == 0 || nPoziType == 2 || nPoziType == 3) {
            StatusTextSet(pnStatus, QStringLiteral("Укажите точку вставки"));
            std::optional<proe::Point> oPoziPt;
            Try([&] { oPoziPt = Take(oSession.value().NextMousePick(0)); });
            if (!oPoziPt)
                break;
            if (oSel) {
                const std::optional<proe::Selection> leader =
                    SP_PoziPlaceLeader(oView, *oSel, *oPoziPt, optSel, sPozi, nElbowColor);
                if (leader) {
                    PoziNewToOld(sInstName);
                    if (nPoziType == 3)
                        SP_PoziPlaceElbows(*leader, *oSel);
                }
            }
        } else if (nPoziType == 1 || nPoziType == 4) {
            StatusTextSet(pnStatus, QStringLiteral("Укажите полку с выноской"));
            std::optional<proe::Sequence<proe::Selection>> shelves;
            Try([&] { shelves = Take(oSession.value().Select(shelf)); });
            if (!shelves)
                break;
            std::optional<proe::Selection> oShelf;
            Try([&] { oShelf = Take(shelves->Item(0)); });
            if (!IsSameViewOutline(oView, oShelf ? oShelf->SelView2D : std::nullopt))
                desktop::MsgBox(QStringLiteral("Выноска должна указывать на этот же вид"), desktop::vbExclamation,
                                gsProductTitle);
            else if (nPoziType == 4 && oShelf)
                SP_PoziPlace(*oShelf, sInstName);
        }
        regenerate();
    }
    StatusTextSet(pnStatus, QString());
    regenerate();
    return 0;
}

std::optional<proe::Selection> clsUlda::SP_PoziPlaceLeader(std::optional<proe::View> oView, proe::Selection oSelSurf,
                                                           proe::Point oPoziPt, proe::Point optSel, QString sPozi,
                                                           qint32 nElbowColor)
{
    Q_UNUSED(oView);
    std::optional<proe::Selection> leader;
    try {
        const QString sSide = optSel[0] >= oPoziPt[0] ? QStringLiteral("R") : QStringLiteral("L");
        const QString sElbowLen = sPozi.isEmpty() ? QStringLiteral("10") : PoziElbowLength(sPozi);
        proe::Point at = oPoziPt;
        leader = SYM_HolmarLeaderAdd(oSelSurf, at, std::nullopt, sElbowLen, sSide, nElbowColor, false);
        const QString name = QStringLiteral("HOLMAR_ITEM_TEXT_") + sSide;
        const std::optional<proe::SymbolDefinition> def = SymbolDefGetOrLoad(name, -1);
        if (!def) {
            desktop::MsgBox(QStringLiteral("Не доступен символ ") + name, desktop::vbExclamation,
                            gsProductTitle);
            return leader;
        }
        proe::PlacementRecord placement = proe::PlacementRecord::Create();
        placement.ItemAttachment = proe::Attachment::Offset(leader.value(), oPoziPt);
        std::optional<proe::SymbolInstance> created;
        Take(PoziTextSymbolCreate(oDrawing.value(), *def, placement, {sPozi}, created).Show());
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SP_PoziPlace: ") + basic::CurrentError().Description, desktop::vbExclamation);
    }
    return leader;
}
