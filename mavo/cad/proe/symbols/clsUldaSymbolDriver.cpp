// Placing symbols as the user picks: the prompt and the selection keyword of
// the kind of pick, the insertion point, the hole's edge and axis, the child
// view's name note, and the member that builds each kind of symbol; the
// sheet's corner roughness sign replaced without a pick.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/forms/Form.h"

namespace {

const QString kCornerDef = QStringLiteral("HOLMAR_SURFACE_CONER");
const QString kHoleDef = QStringLiteral("HOLMAR_HOLE");
const QString kWaiting = QStringLiteral("Ожидаем...");

struct PickKind {
    QString prompt;
    QString keyword;
};

PickKind PickKindOf(qint32 nSelType, const QString& sSymDefName)
{
    switch (nSelType) {
    case 0: return {QStringLiteral("Укажите место на поле чертежа"), QString()};
    case 1: return {QStringLiteral("Выберите осевую линию"), QStringLiteral("axis")};
    case 2: return {QStringLiteral("Выберите поверхность"), QStringLiteral("sldface")};
    case 3:
        return {sSymDefName == kHoleDef ? QStringLiteral("Выберите кромку отверстия") : QStringLiteral("Выберите кромку"),
                QStringLiteral("edge")};
    case 4: return {QStringLiteral("Выберите линию чертежа"), QStringLiteral("draft_ent")};
    case 5: return {QStringLiteral("Выберите символ"), QStringLiteral("dtl_symbol")};
    case 6:
        return {sSymDefName == QLatin1String("HOLMAR_VIEW_DIRECTION") ? QStringLiteral("Выберите родительский вид")
                                                                     : QStringLiteral("Выберите вид"),
                QStringLiteral("dwg_view")};
    default: return {};
    }
}

} // namespace

void clsUlda::SYM_SymbolsAdd(qint32 nSelType, const QString& sSymDefName, const QString& sType,
                             const QString& sLeader, const QString& sContour, const QString& sFinish,
                             const QString& sText, QString* sDirec, QString* sOther, bool bConerDel,
                             forms::Panel* pnStatus, qint32 nElbowColor)
{
    if (!IsDrawDoc())
        return;
    QString ownDirec = QStringLiteral("0");
    QString ownOther = QStringLiteral("0");
    QString& direc = sDirec ? *sDirec : ownDirec;
    QString& other = sOther ? *sOther : ownOther;
    const auto regenerate = [&] { Try([&] { Take(oDrawing.value().Regenerate()); }); };

    if (sSymDefName == kCornerDef) {
        QString type = sType;
        QString finish = sFinish;
        QString text = sText;
        const proe::Point old = SYM_SymbolConerData(sSymDefName, &type, &finish, &text, &direc, &other, true);
        if (!bConerDel)
            SYM_SymbolAddSurf(sSymDefName, type, finish, text, direc, QStringLiteral("0"), QStringLiteral("0"), &other,
                              std::nullopt, std::nullopt, old, std::nullopt, -1);
        regenerate();
        return;
    }

    const bool hole = sSymDefName == kHoleDef;
    const PickKind kind = PickKindOf(nSelType, sSymDefName);
    const proe::SelectionOptions mainPick = proe::SelectionOptions::Create(kind.keyword);
    const proe::SelectionOptions axisPick = proe::SelectionOptions::Create(QStringLiteral("axis"));
    const proe::SelectionOptions notePick = proe::SelectionOptions::Create(QStringLiteral("any_note"));
    // One selection of the options; none when the user ends it or it fails.
    const auto select = [&](const proe::SelectionOptions& options) {
        std::optional<proe::Selection> selection;
        Try([&] {
            if (const std::optional<proe::Sequence<proe::Selection>> picked = Take(oSession.value().Select(options)))
                selection = Take(picked->Item(0));
        });
        return selection;
    };
    const auto mousePick = [&] {
        std::optional<proe::Point> point;
        Try([&] { point = Take(oSession.value().NextMousePick(0)); });
        return point;
    };

    QString leader = sLeader;
    std::optional<proe::Point> mouse;
    std::optional<proe::Edge> edge;
    // Builds the symbol of one pick; false when a further pick was ended.
    const auto build = [&](const std::optional<proe::Selection>& selection,
                           std::optional<proe::Point> insertion) -> bool {
        if (sSymDefName == QLatin1String("HOLMAR_LEADER_NOTE")) {
            if (insertion)
                SYM_SymbolAddNote(sSymDefName, sContour, sText, selection.value_or(proe::Selection{}), mouse,
                                  *insertion, nElbowColor);
        } else if (sSymDefName.startsWith(QLatin1String("HOLMAR_MARK_"))) {
            SYM_SymbolAddMark(sSymDefName, sText, selection, insertion, mouse);
        } else if (hole) {
            StatusTextSet(pnStatus, QStringLiteral("Укажите ось отверстия"));
            const std::optional<proe::Selection> axis = select(axisPick);
            if (!axis)
                return false;
            SYM_SymbolAddHole(sSymDefName, sType, edge, *axis);
        } else if (sSymDefName == QLatin1String("HOLMAR_VIEW_ROTATED") ||
                   sSymDefName == QLatin1String("HOLMAR_VIEW_UNFOLDED")) {
            // Above the middle of the view's top side, wherever it was picked.
            Try([&] {
                ViewBox box;
                ViewOutline(selection.value().SelView2D.value(), box);
                insertion = proe::Point{box.xTop, box.yTop + 10};
            });
            SYM_SymbolAdd(sSymDefName, QStringLiteral("HOLMAR_SYMBOLS"), QString(), selection, insertion);
        } else if (sSymDefName == QLatin1String("HOLMAR_VIEW_DIRECTION")) {
            StatusTextSet(pnStatus, QStringLiteral("Укажите имя дочернего вида"));
            const std::optional<proe::Selection> note = select(notePick);
            if (!note)
                return false;
            StatusTextSet(pnStatus, kWaiting);
            if (selection)
                SYM_SymbolAddView(sSymDefName, *selection, *note);
        } else {
            // Each sign of the sheet's own stands without the other sign.
            QString noOther = QStringLiteral("0");
            SYM_SymbolAddSurf(sSymDefName, sType, sFinish, sText, direc, leader, sContour, &noOther, selection,
                              insertion, std::nullopt, mouse, nElbowColor);
        }
        return true;
    };

    for (;;) {
        StatusTextSet(pnStatus, kind.prompt);
        std::optional<proe::Selection> selection;
        std::optional<proe::Point> insertion;
        if (nSelType == 0) {
            insertion = mousePick();
            // An ended pick places nothing.
            if (!insertion)
                break;
            leader = QStringLiteral("0");
        } else {
            bool picked = false;
            while (!picked) {
                selection = select(mainPick);
                if (!selection)
                    break;
                picked = true;
                if (hole && nSelType == 3) {
                    // Only a circular edge is a hole's: the prompt warns and
                    // the user picks again.
                    std::optional<proe::Edge> candidate;
                    if (selection->SelItem)
                        candidate = proe::Edge(*selection->SelItem);
                    double diameter = 0;
                    picked = false;
                    Try([&] { picked = EdgeDiameter(candidate, kind.prompt, diameter); });
                    if (picked)
                        edge = candidate;
                }
            }
            if (!picked)
                break;
            if (!hole && nSelType == 6) {
                insertion = selection->Point;
            } else if (!hole) {
                StatusTextSet(pnStatus, kWaiting);
                Try([&] { mouse = Take(oSession.value().MousePosition(0)); });
                Try([&] { Take(Take(oSession.value().SelectionBuffer()).Clear()); });
                CurrentWindowRepaint();
                if (leader != QLatin1String("1")) {
                    insertion = mouse;
                } else {
                    StatusTextSet(pnStatus, QStringLiteral("Укажите точку вставки"));
                    insertion = mousePick();
                    if (!insertion)
                        break;
                }
            }
            StatusTextSet(pnStatus, kWaiting);
        }
        if (!build(selection, insertion) || nSelType == 0)
            break;
        regenerate();
    }

    if (hole && goFrmSymsUlda)
        QMetaObject::invokeMethod(goFrmSymsUlda, "cmdRecount_Click", Qt::DirectConnection, Q_ARG(qint16, 0));
    StatusTextSet(pnStatus, QString());
    regenerate();
    CurrentWindowRepaint();
}
