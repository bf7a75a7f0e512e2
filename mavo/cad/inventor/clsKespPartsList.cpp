// The parts lists of the assembly drawing: the item numbers they show are
// read through a temporary parts list for each execution's view, placed
// off the sheet and removed again.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/cad/inventor/KespProgress.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Compare.h"
#include "platform/desktop/MsgBox.h"
#include "platform/inventor/InventorPartsLists.h"
#include "quorvanet/IclsFunc.h"

#include <QScopeGuard>

namespace {

// The temporary list stands beyond any sheet.
constexpr inventor::Point2 kOffSheet = {100, 100};

bool OnlyDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// An item number that is not a natural number is offered for keeping;
// false when the user cancels.
bool ItemTextAccepted(const QString& text)
{
    const QString number = goFunc ? goFunc->ExtractNaturalNumber(text) : QString();
    const QString prompt = number.isEmpty()
        ? QStringLiteral("В Parts List номер позиции ") + text + QStringLiteral(" должен быть натуральным числом")
        : QStringLiteral("В Parts List номер позиции ") + text + QStringLiteral(" не является натуральном числом.\r\n")
            + QStringLiteral("При обновлении номеров позициий вместо ") + text + QStringLiteral("\r\n")
            + QStringLiteral("будет использован номер позиции ") + number + QStringLiteral(".\r\n")
            + QStringLiteral("Или задайте номер позиции натуральным числом.");
    return desktop::MsgBox(prompt, desktop::vbExclamation | desktop::vbOKCancel) != desktop::vbCancel;
}

} // namespace

void clsKesp::SP_PartsListsQuery(const inventor::DrawingDocument& oDrawDoc, const basic::StrArray2& arrVar,
                                 const QString& sTitleItem, forms::StatusBar* sbOccu)
{
    if (arrVar.UBound(1) < 6)
        return;
    for (int v = 0; v <= arrVar.UBound(2); ++v) {
        std::optional<inventor::PartsList> list;
        std::optional<inventor::Sheet> sheet;
        Try([&] {
            bool sheetNumber = false, viewNumber = false;
            const int s = arrVar(0, v).trimmed().toInt(&sheetNumber);
            const int w = arrVar(1, v).trimmed().toInt(&viewNumber);
            if (!sheetNumber || !viewNumber)
                return;
            sheet = Take(oDrawDoc.Sheets().Item(s));
            const inventor::DrawingView view = Take(sheet->DrawingViews().Item(w));
            list = Take(sheet->PartsLists().Add(view, kOffSheet, inventor::kFirstLevelPartsList));
        });
        if (!list)
            continue;
        // The temporary list goes on every way out of this execution's turn.
        const auto remove = qScopeGuard([&] { Try([&] { Take(list->Delete()); }); });

        int itemColumn = 0;
        Try([&] {
            const inventor::PartsListColumns columns = list->PartsListColumns();
            const int count = Take(columns.Count());
            for (int c = 1; c <= count && itemColumn == 0; ++c)
                if (basic::TextEquals(Take(Take(columns.Item(c)).Title()), sTitleItem))
                    itemColumn = c;
        });
        if (itemColumn == 0) {
            desktop::MsgBox(QStringLiteral("В Parts List не найден столбец \"") + sTitleItem
                                + QStringLiteral("\". Проверьте настройки и стиль Parts List."),
                            desktop::vbExclamation | desktop::vbOKOnly);
            continue;
        }
        Try([&] { Take(list->Sort(sTitleItem)); });
        int rows = 0;
        Try([&] { rows = Take(list->PartsListRows().Count()); });
        const QString code = arrVar(5, v);
        for (int r = 1; r <= rows; ++r) {
            QList<inventor::DocumentDescriptor> files;
            QString text;
            Try([&] {
                const inventor::PartsListRow row = Take(list->PartsListRows().Item(r));
                files = Take(row.ReferencedFiles());
                if (!files.isEmpty())
                    text = Take(Take(row.Item(itemColumn)).Value());
            });
            if (files.isEmpty())
                continue;
            KespPanelText(sbOccu, QStringLiteral("rec"), text);
            if (LoopStopRequested())
                return;
            for (const inventor::DocumentDescriptor& file : files) {
                QString ffn;
                Try([&] { ffn = Take(file.FullFileName()); });
                for (qint64 k = 1; k < qint64(goArrOccu.size()); ++k) {
                    clsOccu& record = *OccuAt(k);
                    if (record.VarCode != code || record.FullFileName != ffn)
                        continue;
                    if (!OnlyDigits(text) && !ItemTextAccepted(text)) {
                        gbStop = true;
                        return;
                    }
                    record.PoziOld(text);
                }
            }
        }
    }
}
