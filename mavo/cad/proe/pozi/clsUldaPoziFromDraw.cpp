// The position numbers placed on an assembly drawing: each leader symbol
// with its position-text or elbow symbols, read into the records' numbers
// as shown, or rewritten with the records' new numbers, the elbows of one
// leader stacked again in number order with the counts of their neighbours.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/forms/StatusBar.h"
#include "platform/proe/ProeModel.h"

namespace {

const QString kStatus = QStringLiteral("Номера позиций на полках...");

// One symbol of a position number, as the first pass found it.
struct PoziSymbol {
    proe::SymbolInstance symbol;
    proe::SymbolInstructions instrs;
    std::optional<proe::View> view;
    proe::Point leaderPoint{0, 0};
    std::optional<proe::Selection> leaderSel;
    qint64 leaderId = 0;
    QString number;
};

void StatusText(forms::Panel* pnStatus, const QString& text)
{
    if (pnStatus)
        pnStatus->Text(text);
}

} // namespace

void clsUlda::SP_ArrayPoziFromDraw(proe::Drawing& oDraw, basic::StrArray2& arrVar, forms::Panel* pnStatus,
                                   bool bUpdate)
{
    const int lastVar = arrVar.UBound(2);
    // The texts that cite positions first, while the records still hold the
    // numbers this drawing shows; the drawing becomes the current one, on
    // which the text searches work.
    if (bUpdate && (gbPoziNotesUpdate || gbPoziSymbolsUpdate || gbPoziTablesUpdate)) {
        oDrawing = oDraw;
        SP_PoziRenumberInToDrawingTexts(pnStatus);
    }
    std::optional<proe::Sequence<proe::Item>> items;
    int count = 0;
    Try([&] {
        items = Take(oDraw.ListDetailItems(proe::kDetailSymbolInstance, 0));
        count = Take(items->Count());
    });
    if (!items || count == 0)
        return;
    StatusText(pnStatus, kStatus);
    int nSheet = 0;
    Try([&] { nSheet = Take(oDraw.CurrentSheetNumber()); });
    const auto regenerate = [&] { Try([&] { Take(oDraw.Regenerate()); }); };

    std::vector<std::optional<PoziSymbol>> found(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::optional<PoziSymbol> pozi;
        bool bText = false;
        bool bElbow = false;
        bool bDisplaced = false;
        QStringList arrText;
        Try([&] {
            const proe::Item item = Take(items->Item(i));
            if (Take(item.Type()) != proe::kItemSymbolInstance)
                return;
            const proe::SymbolInstance symbol(item);
            const std::optional<proe::SymbolInstructions> instrs = DetailItemInstructions(symbol);
            if (!instrs)
                return;
            const QString name = Take(instrs->Definition().value().GetInstructions()).Name;
            bText = name.startsWith(QLatin1String("HOLMAR_ITEM_TEXT"), Qt::CaseInsensitive);
            bElbow = name.startsWith(QLatin1String("HOLMAR_ITEM_ELBOW"), Qt::CaseInsensitive);
            if (!bText && !bElbow)
                return;
            const proe::Attachment& offset = instrs->Placement.ItemAttachment;
            if (offset.Type != proe::kAttachOffset || !offset.AttachedGeometry || !offset.AttachedGeometry->SelItem)
                return;
            const proe::SymbolInstance leader(*offset.AttachedGeometry->SelItem);
            const std::optional<proe::SymbolInstructions> leaderInstrs = DetailItemInstructions(leader);
            if (!leaderInstrs)
                return;
            const proe::PlacementRecord& placement = leaderInstrs->Placement;
            // A symbol picked on the sheet carries no view: the leader's
            // own view tells the sheet then.
            const std::optional<proe::View> view = offset.AttachedGeometry->SelView2D
                                                       ? offset.AttachedGeometry->SelView2D
                                                       : placement.ItemAttachment.InView;
            if (view)
                Take(oDraw.CurrentSheetNumber(Take(view->Sheet())));
            if (placement.ItemAttachment.Type != proe::kAttachFree || placement.Leaders.size() != 1 ||
                placement.Leaders.front().Type != proe::kAttachParametric)
                return;
            pozi = PoziSymbol{symbol, *instrs, view, placement.ItemAttachment.Point,
                              placement.Leaders.front().AttachedGeometry, Take(leader.ID()), QString()};
            bDisplaced = bText && offset.Point != pozi->leaderPoint;
            SymbolTextValues(&pozi->instrs, arrText, false);
        });
        if (!pozi)
            continue;

        QString sBefore, sAfter;
        const QString sPoziDraw = PoziFromText(arrText.value(0), sBefore, sAfter);
        StatusText(pnStatus, kStatus + QLatin1Char(' ') + sPoziDraw);
        if (gbStop)
            return;
        QString sInstName;
        if (bText)
            SelectionComponentFile(pozi->leaderSel, sInstName);
        else if (arrText.size() == 2)
            sInstName = arrText[1];
        if (sInstName.isEmpty())
            continue;
        if (bDisplaced)
            pozi->instrs.Placement.ItemAttachment.Point = pozi->leaderPoint;

        if (!bUpdate) {
            for (int v = 0; v <= lastVar; ++v) {
                for (size_t r = 1; r < goArrOccu.size(); ++r) {
                    clsOccu& rec = *goArrOccu[r];
                    if (rec.VarCode == arrVar(5, v) && rec.InstanceName.compare(sInstName, Qt::CaseInsensitive) == 0)
                        rec.PoziOld(sPoziDraw);
                }
            }
        } else {
            bool bChange = false;
            std::optional<QString> tabled;
            for (size_t r = 1; r < goArrOccu.size(); ++r) {
                const clsOccu& rec = *goArrOccu[r];
                if (rec.InstanceName != sInstName || rec.LineNew.startsWith(QStringLiteral("—")))
                    continue;
                const QString sPozi = rec.Pozi.isEmpty() ? QStringLiteral("???") : rec.Pozi;
                if (sPozi == sPoziDraw) {
                    bChange = false;
                    if (bElbow)
                        tabled = sPozi;
                    continue;
                }
                bChange = true;
                StatusText(pnStatus, kStatus + QLatin1Char(' ') + sPoziDraw + QStringLiteral(" --> ") + sPozi);
                if (gbStop)
                    return;
                const QString sNew = sBefore + sPozi + sAfter;
                QStringList written{sNew};
                if (bElbow)
                    written.append(sInstName);
                bool bTaken = false;
                Try([&] {
                    SymbolTextValues(&pozi->instrs, written, true);
                    if (bElbow)
                        SymbolGroupsSelect(&pozi->instrs, sNew, QString(), QString(), QString(), QString(), QString(),
                                           QString());
                    Take(pozi->symbol.Modify(pozi->instrs));
                    regenerate();
                    if (const std::optional<proe::SymbolInstructions> back = DetailItemInstructions(pozi->symbol)) {
                        pozi->instrs = *back;
                        QStringList readBack;
                        SymbolTextValues(&pozi->instrs, readBack, false);
                        bTaken = readBack.value(0) == sNew;
                    }
                });
                // A symbol that did not take the new text still shows the
                // old number: its records keep it.
                if (!bTaken)
                    break;
                for (size_t k = r; k < goArrOccu.size(); ++k) {
                    clsOccu& later = *goArrOccu[k];
                    if (k == r || later.InstanceName.compare(sInstName, Qt::CaseInsensitive) == 0)
                        later.PoziOld(sPozi);
                }
                break;
            }
            if (tabled) {
                pozi->number = *tabled;
                found[size_t(i)] = pozi;
            }
            if (bChange)
                bDisplaced = false;
        }
        if (bDisplaced) {
            Try([&] { Take(pozi->symbol.Modify(pozi->instrs)); });
            regenerate();
        }
    }

    if (bUpdate) {
        SheetBox sheet;
        Try([&] { SheetGeometry(oDraw, sheet, 0); });
        for (size_t i = 0; i < found.size(); ++i) {
            if (!found[i] || found[i]->leaderId < 1)
                continue;
            const qint64 leaderId = found[i]->leaderId;
            std::vector<size_t> members;
            for (size_t j = i; j < found.size(); ++j) {
                if (found[j] && found[j]->leaderId == leaderId) {
                    members.push_back(j);
                    found[j]->leaderId = 0;
                }
            }
            basic::StrArray2 rows(1, int(members.size()) - 1);
            for (size_t m = 0; m < members.size(); ++m) {
                rows(0, int(m)) = QString::number(members[m]);
                rows(1, int(m)) = found[members[m]]->number;
            }
            QuickSortRowsByColumn(rows, 0, int(members.size()) - 1, 1);
            for (int k = 0; k < int(members.size()); ++k) {
                PoziSymbol& pozi = *found[size_t(rows(0, k).toLongLong())];
                Try([&] {
                    proe::Point& at = pozi.instrs.Placement.ItemAttachment.Point;
                    at[0] = pozi.leaderPoint[0];
                    at[1] = pozi.leaderPoint[1] - 10.0 * (k + 1) * sheet.scale;
                    if (pozi.view)
                        Take(oDraw.CurrentSheetNumber(Take(pozi.view->Sheet())));
                    QString sText = rows(1, k).isEmpty() ? QStringLiteral("???") : rows(1, k);
                    const qint32 n = SP_PoziElbowCount(pozi.leaderSel, rows(1, k));
                    if (n > 1)
                        sText += QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
                    QStringList arrText{sText};
                    SymbolTextValues(&pozi.instrs, arrText, true);
                    SymbolGroupsSelect(&pozi.instrs, sText, QString(), QString(), QString(), QString(), QString(),
                                       QString());
                    Take(pozi.symbol.Modify(pozi.instrs));
                    regenerate();
                });
            }
        }
    }
    Try([&] { Take(oDraw.CurrentSheetNumber(nSheet)); });
    regenerate();
}
