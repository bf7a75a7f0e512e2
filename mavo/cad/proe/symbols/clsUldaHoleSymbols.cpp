// Hole symbols: the diameter of a hole's circular edge and the sub-group
// text of its size on paper (thread edges by the thread table's hole
// diameter), the symbol placed on a hole axis, and the work on whole hole
// groups at once: select, delete, or bring the sub-groups up to date while
// collecting each group's diameters.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Numbers.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>

namespace {

const QString kHoleDef = QStringLiteral("HOLMAR_HOLE");
const QString kHoleSearch = QStringLiteral("Поиск символов отверстий...");
// The diameter handed back for a thread edge is this many times the hole
// diameter, which tells thread edges apart.
constexpr double kThreadFactor = 10000;
constexpr int kDiameterCells = 1000;
constexpr int kWaitCursor = 11;
constexpr int kDefaultCursor = 0;

// Members without a title of their own.
void ShowFailure(const QString& member)
{
    desktop::MsgBox(member + QStringLiteral(": ") + basic::CurrentError().Description, desktop::vbExclamation);
}

} // namespace

bool clsUlda::EdgeDiameter(const std::optional<proe::Edge>& edge, const QString& sWarning, double& diameter)
{
    diameter = 0;
    if (!edge)
        return false;
    const int curve = Take(edge->CurveType());
    if (curve == proe::kCurveCircle || curve == proe::kCurveArc)
        diameter = 2 * Take(edge->Radius());
    else if (!sWarning.isEmpty())
        desktop::MsgBox(sWarning, desktop::vbExclamation, gsProductTitle);
    return diameter > 0;
}

QString clsUlda::HoleSizeText(double v)
{
    // To whole or half units, halves of the rounding going to the even side.
    const double r0 = basic::Round(v);
    const double r1 = basic::Round(v, 1);
    if (r1 > r0)
        v = r1 - r0 >= 0.5 ? r0 + 0.5 : r0;
    else
        v = r0 - r1 >= 0.5 ? r0 - 0.5 : r0;
    return QString::number(std::min(2 * v, 30.0));
}

QString clsUlda::SYM_SymbolHoleSubGroupByEdge(const std::optional<proe::Edge>& edge,
                                              const std::optional<proe::View>& view, double& diameter)
{
    try {
        if (!edge)
            return QString();
        double d = 0;
        if (!EdgeDiameter(edge, QString(), d))
            return QString();
        double factor = 1;
        Try([&] {
            const QList<proe::Item> surfaces = Take(edge->Surfaces());
            int owned = 0;
            for (const proe::Item& surface : surfaces) {
                Try([&] {
                    if (Take(proe::Surface(surface).Owner()))
                        ++owned;
                });
            }
            if (surfaces.size() == 2 && owned == 1)
                factor = kThreadFactor;
        });
        double scale = 0;
        Try([&] {
            scale = Take(view.value().Scale());
            if (scale == 0)
                scale = Take(oDrawing.value().GetSheetScale(Take(view->Sheet()), QVariant()));
        });
        if (scale == 0)
            scale = 1;
        if (factor > 1) {
            for (std::size_t i = 0; i < dArrThreads[0].size(); ++i) {
                if (dArrThreads[0][i] == d) {
                    d = dArrThreads[1][i];
                    break;
                }
            }
        }
        const QString text = HoleSizeText(scale * d);
        diameter = factor * d;
        return text;
    } catch (...) {
        ShowMemberFailure(QStringLiteral("SYM_SymbolHoleSubGroupByEdge"), basic::CurrentError());
        return QString();
    }
}

void clsUlda::SYM_SymbolAddHole(const QString& sSymDefName, const QString& sType,
                                const std::optional<proe::Edge>& oEdge, const proe::Selection& oSelAxis)
{
    try {
        if (!oEdge)
            return;
        double diameter = 0;
        const QString size = SYM_SymbolHoleSubGroupByEdge(oEdge, oSelAxis.SelView2D, diameter);
        const QString id = QString::number(Take(oEdge->ID()));
        const std::optional<proe::Layer> layer = LayerGetOrCreate(sSymDefName);
        if (!layer)
            return;
        double height = 0;
        const std::optional<proe::SymbolInstance> symbol =
            SYM_SymbolCreate(oSelAxis, sSymDefName, proe::Point{0, 0}, QStringLiteral("0"), sType, size, QString(),
                             QString(), QString(), QString(), height);
        if (!symbol)
            return;
        Take(layer->AddItem(*symbol));
        SymbolValueWrite(*symbol, id);
        Take(symbol->Show());
    } catch (...) {
        ShowFailure(QStringLiteral("SYM_SymbolAddHole"));
    }
}

QString clsUlda::SYM_SymbolHoleNewSubGroup(proe::SymbolInstructions& instrs, const proe::Selection& oSel,
                                           double& diameter)
{
    try {
        const proe::Sequence<proe::Model> models = Take(oDrawing.value().ListModels());
        const int count = Take(models.Count());
        if (count <= 0)
            return QString();
        QStringList texts;
        qint32 edgeId = 0;
        if (!IsLong(SymbolTextValues(&instrs, texts, false), &edgeId))
            return QString();
        std::optional<proe::Item> item;
        for (int i = 0; i < count && !item; ++i)
            item = Take(Take(models.Item(i)).GetItemById(proe::kItemEdge, edgeId));
        if (!item || !oSel.SelView2D)
            return QString();
        return SYM_SymbolHoleSubGroupByEdge(proe::Edge(*item), oSel.SelView2D, diameter);
    } catch (...) {
        ShowMemberFailure(QStringLiteral("SYM_SymbolHoleNewSubGroup"), basic::CurrentError());
        return QString();
    }
}

qint32 clsUlda::SYM_SymbolHoleData(HoleTable& arrHole, qint32& nSymCount, forms::Panel* pnStatus, bool bSelect,
                                   bool bDelete)
{
    nSymCount = 0;
    qint32 result = 0;
    if (!IsDrawDoc(pnStatus))
        return 0;
    const auto cursor = [](int pointer) {
        if (goFrmSymsUlda && goFrmSymsUlda->MousePointer() != pointer) {
            goFrmSymsUlda->MousePointer(pointer);
            if (pointer == kWaitCursor)
                QCoreApplication::processEvents();
        }
    };
    try {
        const std::optional<proe::Layer> layer = LayerGetOrCreate(kHoleDef);
        if (!layer)
            return 0;
        std::optional<proe::Sequence<proe::Item>> items;
        Try([&] { items = Take(layer->ListItems()); });
        const int count = items ? Take(items->Count()) : 0;
        if (count <= 0) {
            Take(layer->Delete());
            return 0;
        }
        cursor(kWaitCursor);
        StatusTextSet(pnStatus, kHoleSearch);
        const bool bUpdate = !bSelect && !bDelete;
        const proe::SelectionBuffer buffer = Take(oSession.value().SelectionBuffer());
        if (bSelect)
            Take(buffer.Clear());
        const int lastGroup = int(arrHole.size()) - 1;
        for (int i = 0; i < count; ++i) {
            const proe::Item item = Take(items->Item(i));
            if (Take(item.Type()) != proe::kItemSymbolInstance)
                throw basic::BasicError(13, QStringLiteral("Type mismatch"));
            const proe::SymbolInstance symbol(item);
            std::optional<proe::SymbolInstructions> instrs = DetailItemInstructions(symbol);
            if (!instrs || SymbolDefName(*instrs).compare(kHoleDef, Qt::CaseInsensitive) != 0)
                continue;
            const QList<proe::SymbolGroup> groups = Take(symbol.ListGroups(1));
            GroupNames names;
            SymbolGroupNames(&groups, names);
            const auto* table = std::get_if<std::array<QStringList, 2>>(&names);
            if (!table)
                continue;
            const QString s = (*table)[0].value(0);
            const QString g = (*table)[1].value(0);
            qint32 n = 0;
            if (s.isEmpty() || g.isEmpty() || !IsLong(s, &n) || n <= 0 || n > lastGroup)
                continue;
            ++result;
            StatusTextSet(pnStatus, kHoleSearch + QString::number(Take(symbol.ID())));
            QList<double>& column = arrHole[n];
            if (column.value(0) >= 0)
                continue;
            ++nSymCount;
            // A selection of a detail item carries the view it is placed in.
            const proe::Attachment& at = instrs->Placement.ItemAttachment;
            const std::optional<proe::View> view =
                at.InView ? at.InView : (at.AttachedGeometry ? at.AttachedGeometry->SelView2D : std::nullopt);
            const proe::Selection selection{proe::Item(symbol), view, std::nullopt, QString(), {}};
            if (bSelect) {
                Take(buffer.AddSelection(selection));
            } else if (bDelete) {
                column[0] -= 1;
                Take(symbol.Delete());
            } else if (bUpdate) {
                // Each symbol starts from no diameter: one whose edge is not
                // found records nothing rather than the previous symbol's.
                double diameter = 0;
                const QString sub = SYM_SymbolHoleNewSubGroup(*instrs, selection, diameter);
                if (sub != g && SymbolGroupsSelect(&*instrs, QString(), s, sub, QString(), QString(), QString(),
                                                   QString()))
                    Take(symbol.Modify(*instrs));
                column[0] -= 1;
                for (int j = 1; j <= kDiameterCells && j < column.size(); ++j) {
                    if (column[j] == 0) {
                        column[j] = diameter;
                        break;
                    }
                    if (column[j] == diameter)
                        break;
                }
            }
        }
        std::optional<proe::Sequence<proe::Item>> after;
        Try([&] { after = Take(layer->ListItems()); });
        if (!after)
            return result;
        const int left = Take(after->Count());
        if (left != count && left == 0)
            Take(layer->Delete());
        Take(oDrawing.value().Regenerate());
        StatusTextSet(pnStatus, QString());
        cursor(kDefaultCursor);
    } catch (...) {
        StatusTextSet(pnStatus, QString());
        cursor(kDefaultCursor);
        ShowFailure(QStringLiteral("SYM_SymbolHoleData"));
    }
    return result;
}
