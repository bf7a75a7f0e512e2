// Surface-roughness signs: the sign with its direction sign, finish note,
// roughness text and other sign, all on the layer of the sign's definition,
// the shelf as long as its contents; and the sheet's common sign in its
// upper right corner, read back or deleted with everything attached to it.
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/cad/proe/UldaItemTools.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Convert.h"
#include "platform/desktop/MsgBox.h"

#include <algorithm>
#include <functional>
#include <variant>

namespace {

using GroupNames = std::variant<QString, std::array<QStringList, 2>>;

const QString kCornerDef = QStringLiteral("HOLMAR_SURFACE_CONER");
const QString kDirectionDef = QStringLiteral("HOLMAR_SURFACE_DIRECTION");
const QString kOtherDef = QStringLiteral("HOLMAR_SURFACE_OTHER");
// Sheet millimetres: the width the direction and the other sign take.
constexpr double kDirectionWidth = 5;
constexpr double kOtherWidth = 9;
// The longest shelf a sign's length groups offer.
constexpr double kLongestShelf = 50;

// The name of the one group an instance shows (a direction sign's), else
// the first group without sub-groups.
QString ActiveGroupName(const GroupNames& names)
{
    if (const auto* name = std::get_if<QString>(&names))
        return *name;
    return std::get<std::array<QStringList, 2>>(names)[1].value(0);
}

// The sub-group shown under the group (case-free); none when it is not shown.
std::optional<QString> SubGroupOf(const GroupNames& names, const QString& group)
{
    const auto* table = std::get_if<std::array<QStringList, 2>>(&names);
    if (!table)
        return std::nullopt;
    for (qsizetype i = 0; i < (*table)[0].size(); ++i) {
        if ((*table)[0][i].compare(group, Qt::CaseInsensitive) == 0)
            return (*table)[1].value(i);
    }
    return std::nullopt;
}

} // namespace

void clsUlda::SYM_SymbolAddSurf(const QString& sSymDefName, const QString& sType, const QString& sFinish,
                                const QString& sText, QString& sDirec, const QString& sLeader,
                                const QString& sContour, QString* sOther,
                                const std::optional<proe::Selection>& oSelObject,
                                const std::optional<proe::Point>& oPtSurf, const std::optional<proe::Point>& oPtOld,
                                const std::optional<proe::Point>& optSel, qint32 nElbowColor)
{
    try {
        const std::optional<proe::Layer> layer = LayerGetOrCreate(sSymDefName);
        if (!layer)
            return;
        SheetBox sheet;
        SheetGeometry(oDrawing.value(), sheet, 0);
        const double k = sheet.scale;

        double dX = 0;
        double dY = 0;
        proe::Point P{0, 0};
        if (sSymDefName == kCornerDef) {
            dX = 4.5;
            dY = 9;
            P = sheet.corner;
        } else {
            if (sSymDefName == QLatin1String("HOLMAR_SURFACE_1")) {
                dX = 3;
                dY = 6;
            }
            if (!oPtSurf)
                throw basic::BasicError(91, QStringLiteral("Object variable or With block variable not set"));
            P = *oPtSurf;
        }
        if (sContour == QLatin1String("1"))
            dX += 1;

        const QString none;
        double height = 0;
        const std::optional<proe::SymbolInstance> sign =
            SYM_SymbolCreate(oSelObject, sSymDefName, P, QStringLiteral("0"), none, none, none, none, none, none, height);
        if (!sign)
            return;
        Take(layer->AddItem(*sign));
        const proe::Selection signSel = SelectionOf(*sign);
        QList<proe::Item> satellites;

        double wDir = 0, wFin = 0, hFin = 0, wTxt = 0, wOth = 0;
        // "0" is what the sign reports back for none, and what callers pass
        // for none: it asks for no direction sign either.
        if (!sDirec.isEmpty() && sDirec != QLatin1String("0")) {
            const std::optional<proe::SymbolInstance> direction =
                SYM_SymbolCreate(signSel, kDirectionDef, {P[0] + dX * k, P[1] + k}, QStringLiteral("0"), sDirec, none,
                                 none, none, none, none, height);
            if (!direction) {
                sDirec = QStringLiteral("0");
            } else {
                wDir = kDirectionWidth;
                Take(layer->AddItem(*direction));
                satellites.append(*direction);
            }
        }
        // The notes are raised by their own height (height 0 on entry).
        if (!sFinish.isEmpty()) {
            const std::optional<proe::Note> finish = SYM_NoteOffsetCreate(
                signSel, {P[0] + (dX + 1) * k, P[1] + (dY + 1) * k}, sFinish, k, wFin, hFin, 0);
            if (finish) {
                Take(layer->AddItem(*finish));
                satellites.append(*finish);
            }
        }
        if (!sText.isEmpty()) {
            double hTxt = 0;
            const std::optional<proe::Note> text =
                SYM_NoteOffsetCreate(signSel, {P[0] + (dX + wDir) * k, P[1] + k}, sText, k, wTxt, hTxt, 0);
            if (text) {
                Take(layer->AddItem(*text));
                satellites.append(*text);
            }
        }
        if (sOther && *sOther == QLatin1String("1")) {
            const std::optional<proe::SymbolInstance> other =
                SYM_SymbolCreate(signSel, kOtherDef, {P[0] + (dX + wDir + wTxt + 4.5) * k, P[1] + k},
                                 QStringLiteral("0"), none, none, none, none, none, none, height);
            if (!other) {
                *sOther = QStringLiteral("0");
            } else {
                wOth = kOtherWidth;
                Take(layer->AddItem(*other));
                satellites.append(*other);
            }
        }

        // The shelf carries the text with the signs beside it, and the
        // finish note above it.
        double L = 0;
        if (wDir > 0 || wFin > 0 || wTxt > 0)
            L = std::max(wFin + 1, wDir + wTxt + wOth);
        const QString shelf = EvenNumberText(L > kLongestShelf ? QStringLiteral("50") : basic::CStr(L));
        const QString elbow = EvenNumberText(basic::CStr(L + 5));

        proe::SymbolInstructions instrs = DetailItemInstructions(*sign).value();
        SymbolGroupsSelect(&instrs, QString(), QStringLiteral("TYPE"), sType, QStringLiteral("LENGHT"), shelf,
                           QStringLiteral("CONTOUR"), sContour);
        if (oPtOld) {
            if (L == 0)
                L = wOth;
            const double dOffX = (dX + L + 5 + 5) * k;
            const double dOffY = (dY + 1 + hFin + 5 + 5) * k;
            proe::Point old = *oPtOld;
            if (old[0] == 0 && old[1] == 0) {
                P[0] -= dOffX;
                P[1] -= dOffY;
            } else {
                // A sign the user moved keeps its place, unless it now
                // reaches out of the corner.
                if (P[0] - dOffX + 5 * k < old[0])
                    old[0] = P[0] - dOffX;
                if (P[1] - dOffY + 5 * k < old[1])
                    old[1] = P[1] - dOffY;
                P = old;
            }
            instrs.Placement.ItemAttachment.Point = P;
        }
        Take(sign->Modify(instrs));

        if (sLeader == QLatin1String("1")) {
            const QString side = optSel && (*optSel)[0] > P[0] ? QStringLiteral("R") : QStringLiteral("L");
            const std::optional<proe::Selection> leader =
                SYM_HolmarLeaderAdd(oSelObject.value(), P, layer, elbow, side, nElbowColor, false);
            // The sign moves to the shelf's far end.
            if (side == QLatin1String("R"))
                P[0] -= (basic::Val(elbow) - 1) * k;
            else
                P[0] += k;
            if (leader)
                SymbolOffsetAttach(*leader, *sign, P);
        }

        Take(sign->Show());
        for (const proe::Item& item : satellites) {
            if (item.ItemKind() == proe::kItemDetailNote)
                Take(proe::Note(item).Show());
            else
                Take(proe::SymbolInstance(item).Show());
        }
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SYM_SymbolAddSurf: ") + basic::CurrentError().Description,
                        desktop::vbExclamation);
    }
}

proe::Point clsUlda::SYM_SymbolConerData(const QString& sSymDefName, QString* sType, QString* sFinish, QString* sText,
                                         QString* sDirec, QString* sOther, bool bConerDel, forms::Panel* pnStatus)
{
    proe::Point result{0, 0};
    if (!IsDrawDoc(pnStatus))
        return result;
    std::optional<proe::Layer> layer;
    Try([&] { layer = LayerGetOrCreate(sSymDefName); });
    std::optional<proe::Sequence<proe::Item>> items;
    if (layer)
        Try([&] { items = Take(layer->ListItems()); });
    int count = 0;
    if (items)
        Try([&] { count = Take(items->Count()); });
    if (count <= 0)
        return result;
    StatusTextSet(pnStatus, QStringLiteral("Поиск знака шероховатости в углу чертежа..."));
    const auto set = [](QString* target, const QString& value) {
        if (target)
            *target = value;
    };

    // The notes hang on the sign at an offset: the finish above the
    // shelf, the text on it.
    struct SignNote {
        QString text;
        double y = 0;
    };
    // Each item of the kind on the layer, in list order; a failing step
    // passes over the rest of that item.
    const auto each = [&](int kind, const std::function<void(const proe::Item&)>& step) {
        for (int i = 0; i < count; ++i) {
            Try([&] {
                const proe::Item item = Take(items->Item(i));
                if (Take(item.Type()) == kind)
                    step(item);
            });
        }
    };
    QList<SignNote> notes;
    each(proe::kItemDetailNote, [&](const proe::Item& item) {
        const proe::Note note(item);
        std::optional<proe::NoteInstructions> instrs = DetailItemInstructions(note);
        if (!instrs)
            return;
        const proe::Attachment& at = instrs->Leader.ItemAttachment;
        if (at.Type != proe::kAttachOffset || !IsAttachedToDef(at, sSymDefName))
            return;
        if (bConerDel) {
            Take(note.Delete());
        } else if (notes.size() < 2) {
            QStringList lines;
            notes.append({NoteTextLines(&*instrs, lines, false), at.Point[1]});
        }
    });

    // The groups a symbol shows.
    const auto shown = [](const proe::SymbolInstance& symbol) {
        const QList<proe::SymbolGroup> groups = Take(symbol.ListGroups(1));
        GroupNames names;
        SymbolGroupNames(&groups, names);
        return names;
    };
    QList<proe::SymbolInstance> signs;
    each(proe::kItemSymbolInstance, [&](const proe::Item& item) {
        const proe::SymbolInstance symbol(item);
        const std::optional<proe::SymbolInstructions> instrs = DetailItemInstructions(symbol);
        if (!instrs)
            return;
        const proe::Attachment& at = instrs->Placement.ItemAttachment;
        const QString name = SymbolDefName(*instrs);
        if (at.Type == proe::kAttachFree && name.compare(sSymDefName, Qt::CaseInsensitive) == 0) {
            result = at.Point;
            if (bConerDel) {
                signs.append(symbol);
                return;
            }
            Try([&] {
                if (const std::optional<QString> type = SubGroupOf(shown(symbol), QStringLiteral("TYPE")))
                    set(sType, *type);
            });
            if (notes.size() == 2) {
                const bool secondAbove = notes[1].y >= notes[0].y;
                set(sFinish, notes[secondAbove ? 1 : 0].text);
                set(sText, notes[secondAbove ? 0 : 1].text);
            } else if (notes.size() == 1) {
                // Drawing units: the definition's height is in sheet
                // millimetres.
                double half = 0;
                Try([&] {
                    SheetBox sheet;
                    SheetGeometry(oDrawing.value(), sheet, 0);
                    half = Take(instrs->Definition().value().GetInstructions()).Height * sheet.scale / 2;
                });
                set(notes[0].y > at.Point[1] + half ? sFinish : sText, notes[0].text);
            }
        } else if (at.Type == proe::kAttachOffset && IsAttachedToDef(at, sSymDefName)) {
            if (bConerDel) {
                Take(symbol.Delete());
            } else if (name == kDirectionDef) {
                Try([&] { set(sDirec, ActiveGroupName(shown(symbol))); });
            } else if (name == kOtherDef) {
                set(sOther, QStringLiteral("1"));
            }
        }
    });

    if (bConerDel) {
        for (const proe::SymbolInstance& sign : signs)
            Try([&] { Take(sign.Delete()); });
        std::optional<proe::Sequence<proe::Item>> after;
        Try([&] { after = Take(layer->ListItems()); });
        if (!after)
            return result;
        int left = count;
        Try([&] { left = Take(after->Count()); });
        if (left != count && left == 0)
            Try([&] { Take(layer->Delete()); });
    }
    StatusTextSet(pnStatus, QString());
    return result;
}
