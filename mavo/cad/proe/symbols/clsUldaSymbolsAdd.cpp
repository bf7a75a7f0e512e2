// Composite symbols put on the current drawing: a note on a leader, a
// marking or stamping sign
// with its text, the view-direction arrow with the name of the child view
// beside it, and a single symbol of any definition on any layer.
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/cad/proe/UldaItemTools.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"

namespace {

void ShowFailure(const QString& member)
{
    desktop::MsgBox(member + QStringLiteral(": ") + basic::CurrentError().Description, desktop::vbExclamation);
}

// The name of a view from its name note: the text up to the first "(",
// "-", "—" and line break, in that order.
QString ViewNameOf(QString text)
{
    text = text.trimmed();
    for (const QString& stop : {QStringLiteral("("), QStringLiteral("-"), QStringLiteral("—"), QStringLiteral("\r\n")}) {
        const qsizetype at = text.indexOf(stop);
        if (at >= 0)
            text = text.left(at).trimmed();
    }
    return text;
}

} // namespace

void clsUlda::SymbolValueWrite(const proe::SymbolInstance& symbol, const QString& value)
{
    proe::SymbolInstructions instrs = DetailItemInstructions(symbol).value();
    QStringList texts{value};
    SymbolTextValues(&instrs, texts, true);
    const QList<proe::SymbolGroup> groups = Take(symbol.ListGroups(1));
    if (!groups.isEmpty())
        instrs.SetGroups(proe::kGroupsExplicit, groups);
    Take(symbol.Modify(instrs));
}

void clsUlda::SYM_SymbolAddNote(const QString& /*sSymDefName*/, const QString& sContour, const QString& sText,
                                const proe::Selection& oSel, const std::optional<proe::Point>& optSel,
                                proe::Point oPtElbow, qint32 nElbowColor)
{
    try {
        const std::optional<proe::Layer> layer = LayerGetOrCreate(QStringLiteral("HOLMAR_LEADER_NOTE"));
        if (!layer)
            return;
        SheetBox sheet;
        SheetGeometry(oDrawing.value(), sheet, 0);
        const double k = sheet.scale;
        // A pick right of the elbow puts the note left of it.
        const bool toRight = optSel && (*optSel)[0] > oPtElbow[0];
        const double dx = toRight ? -2 : 2;
        const double dy = sheet.textHeight / 2 + 1;
        proe::Point notePt{oPtElbow[0] + dx * k, oPtElbow[1] + dy * k};
        std::optional<proe::Note> note;
        double width = 0;
        double height = 0;
        QString elbowLength;
        if (!sText.isEmpty()) {
            note = SYM_NoteFreeCreate(oPtElbow, sText, k, width, height, toRight ? 2 : 0);
            // The length as the locale writes numbers, which is what
            // EvenNumberText reads.
            elbowLength = EvenNumberText(basic::CStr(std::abs(dx) + width));
        }
        std::optional<proe::Selection> leader;
        std::optional<proe::SymbolInstance> contour;
        QString side;
        if (optSel) {
            if (!sText.isEmpty())
                side = toRight ? QStringLiteral("R") : QStringLiteral("L");
            leader = SYM_HolmarLeaderAdd(oSel, oPtElbow, layer, elbowLength, side, nElbowColor,
                                         sContour == QLatin1String("2"));
            if (sContour == QLatin1String("1") && leader) {
                double h = 0;
                contour = SYM_SymbolCreate(leader, QStringLiteral("HOLMAR_BY_CONTOUR"), oPtElbow, QStringLiteral("0"),
                                           QString(), QString(), QString(), QString(), QString(), QString(), h);
            }
        }
        if (!sText.isEmpty() && leader) {
            // The note hangs on the leader, centred over the shelf.
            if (note)
                Take(note->Delete());
            notePt[0] += width / 2 * k * (side == QLatin1String("R") ? -1 : 1);
            double w = 0;
            double raise = 1;
            note = SYM_NoteOffsetCreate(*leader, notePt, sText, k, w, raise, 1);
        }
        if (note) {
            Take(layer->AddItem(*note));
            Take(note->Show());
        }
        if (contour) {
            Take(layer->AddItem(*contour));
            Take(contour->Show());
        }
    } catch (...) {
        ShowFailure(QStringLiteral("SYM_SymbolAddNote"));
    }
}

void clsUlda::SYM_SymbolAddMark(const QString& sSymDefName, const QString& sText,
                                const std::optional<proe::Selection>& oSelObject,
                                const std::optional<proe::Point>& optMark, const std::optional<proe::Point>& oPtLeader)
{
    try {
        const std::optional<proe::Layer> layer = LayerGetOrCreate(QStringLiteral("HOLMAR_MARK"));
        if (!layer)
            return;
        SheetBox sheet;
        SheetGeometry(oDrawing.value(), sheet, 0);
        const double k = sheet.scale;
        const proe::Point mark = optMark.value_or(proe::Point{0, 0});
        // A stamp turns to the side its leader leaves from.
        QString name = sSymDefName;
        if (oPtLeader && sSymDefName == QLatin1String("HOLMAR_MARK_STAMP")) {
            if ((*oPtLeader)[1] > mark[1])
                name += QStringLiteral("_U");
            else if ((*oPtLeader)[0] < mark[0])
                name += QStringLiteral("_L");
            else if ((*oPtLeader)[0] > mark[0])
                name += QStringLiteral("_R");
        }
        double h = 0;
        const std::optional<proe::SymbolInstance> sign =
            SYM_SymbolCreate(oSelObject, name, mark, QStringLiteral("1"), QString(), QString(), QString(), QString(),
                             QString(), QString(), h);
        if (!sign)
            return;
        Take(layer->AddItem(*sign));
        std::optional<proe::Note> note;
        if (!sText.isEmpty()) {
            proe::Point at = mark;
            if (basic::Like(name, QStringLiteral("*_U"))) {
                at[1] -= (h - 1) * k;
            } else if (basic::Like(name, QStringLiteral("*_L"))) {
                at[0] += 8 * k;
                at[1] += k;
            } else if (basic::Like(name, QStringLiteral("*_R"))) {
                at[0] -= 8 * k;
                at[1] += k;
            } else if (name == QLatin1String("HOLMAR_MARK_MARK")) {
                at[1] -= sheet.textHeight / 2 * k;
            } else if (name == QLatin1String("HOLMAR_MARK_STAMP")) {
                at[1] += k;
            }
            double width = 0;
            double height = 0;
            note = SYM_NoteOffsetCreate(SelectionOf(*sign), at, sText, k, width, height, 1);
            if (note)
                Take(layer->AddItem(*note));
        }
        Take(sign->Show());
        if (note)
            Take(note->Show());
    } catch (...) {
        ShowFailure(QStringLiteral("SYM_SymbolAddMark"));
    }
}

void clsUlda::SYM_SymbolAddView(const QString& sSymDefName, const proe::Selection& oSelView,
                                const proe::Selection& oSelNote)
{
    try {
        const std::optional<proe::View> arrowView = oSelView.SelView2D;
        const std::optional<proe::View> noteView = oSelNote.SelView2D;
        if (!noteView) {
            desktop::MsgBox(QStringLiteral("Заметка не привязана к виду"), desktop::vbExclamation, gsProductTitle);
            return;
        }
        if (IsSameViewOutline(arrowView, noteView)) {
            desktop::MsgBox(QStringLiteral("Должно быть указано имя дочернего вида"), desktop::vbExclamation,
                            gsProductTitle);
            return;
        }
        const proe::Drawing& drawing = oDrawing.value();
        const int arrowSheet = Take(arrowView.value().Sheet());
        Take(drawing.CurrentSheetNumber(arrowSheet));
        const proe::Note note(oSelNote.SelItem.value());
        const QString id = QString::number(Take(note.ID()));
        const std::optional<proe::Layer> layer = LayerGetOrCreate(QStringLiteral("HOLMAR_VN"));
        if (!layer)
            return;
        QString name;
        if (std::optional<proe::NoteInstructions> instrs = DetailItemInstructions(note)) {
            QStringList lines;
            name = ViewNameOf(NoteTextLines(&*instrs, lines, false));
        }
        SheetBox sheet;
        SheetGeometry(drawing, sheet, 0);
        const double k = sheet.scale;
        QString angle;
        const proe::Point place = ViewSidePosition(*arrowView, oSelView.Point.value_or(proe::Point{0, 0}), angle);
        const QString noteSheet = QString::number(Take(noteView->Sheet()));
        double height = 0;
        const std::optional<proe::SymbolInstance> arrow =
            SYM_SymbolCreate(oSelView, sSymDefName, place, QStringLiteral("0"), QStringLiteral("10"), angle,
                             QString(), QString(), QString(), QString(), height);
        if (!arrow)
            return;
        if (!id.isEmpty())
            SymbolValueWrite(*arrow, id);
        Take(layer->AddItem(*arrow));
        std::optional<proe::SymbolInstance> label;
        if (!name.isEmpty()) {
            proe::Point at = place;
            QString group = QStringLiteral("LEFT");
            if (angle == QLatin1String("0")) {
                at[1] += 2 * k;
                group = QStringLiteral("RIGHT");
            } else if (angle == QLatin1String("180")) {
                at[1] += 2 * k;
            } else if (angle == QLatin1String("90")) {
                at[0] += 2 * k;
                at[1] -= 6 * k;
            } else if (angle == QLatin1String("270")) {
                at[0] += 2 * k;
            }
            label = SYM_SymbolCreate(SelectionOf(*arrow), QStringLiteral("HOLMAR_VIEW_NAME"), at, QStringLiteral("0"),
                                     group, QString(), QString(), QString(), QString(), QString(), height);
            if (label) {
                Take(layer->AddItem(*label));
                // A child view on another sheet is named with that sheet.
                if (noteSheet != QString::number(arrowSheet))
                    name += QStringLiteral("(") + noteSheet + QStringLiteral(")");
                SymbolValueWrite(*label, name);
            }
        }
        Take(arrow->Show());
        if (label)
            Take(label->Show());
        Take(drawing.Regenerate());
    } catch (...) {
        ShowFailure(QStringLiteral("SYM_SymbolAddView"));
    }
}

std::optional<proe::SymbolInstance> clsUlda::SYM_SymbolAdd(const QString& sSymDefName, const QString& sLayerName,
                                                           const QString& sGroup,
                                                           const std::optional<proe::Selection>& oSelObject,
                                                           const std::optional<proe::Point>& oPtSym)
{
    std::optional<proe::SymbolInstance> symbol;
    try {
        const std::optional<proe::Layer> layer = LayerGetOrCreate(sLayerName);
        if (!layer)
            return std::nullopt;
        double height = 0;
        symbol = SYM_SymbolCreate(oSelObject, sSymDefName, oPtSym.value_or(proe::Point{0, 0}), QStringLiteral("0"),
                                  sGroup, QString(), QString(), QString(), QString(), QString(), height);
        if (!symbol)
            return std::nullopt;
        Take(layer->AddItem(*symbol));
        Take(symbol->Show());
    } catch (...) {
        ShowFailure(QStringLiteral("SYM_SymbolAdd"));
    }
    return symbol;
}
