// The view-direction arrow with the name of the child view beside it, and a
// single symbol of any definition on any layer.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "platform/desktop/MsgBox.h"

namespace {

const QString kTitle = QStringLiteral("Маво 1.01");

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

proe::Selection SelectionOf(const proe::Item& item)
{
    return proe::Selection{item, std::nullopt, std::nullopt, QString(), {}};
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

void clsUlda::SYM_SymbolAddView(const QString& sSymDefName, const proe::Selection& oSelView,
                                const proe::Selection& oSelNote)
{
    try {
        const std::optional<proe::View> arrowView = oSelView.SelView2D;
        const std::optional<proe::View> noteView = oSelNote.SelView2D;
        if (!noteView) {
            desktop::MsgBox(QStringLiteral("Заметка не привязана к виду"), desktop::vbExclamation, kTitle);
            return;
        }
        if (IsSameViewOutline(arrowView, noteView)) {
            desktop::MsgBox(QStringLiteral("Должно быть указано имя дочернего вида"), desktop::vbExclamation, kTitle);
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
