// Find and replace over the texts of the current drawing: sheet by sheet
// and kind by kind, or over the objects the user selected in the session.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/desktop/MsgBox.h"
#include "platform/proe/Table.h"

namespace {

// The kinds in their search order, with the status name of each.
enum Kind { kFormatCells = 0, kOtherCells = 1, kFreeNotes = 2, kSymbols = 3, kDimensions = 4 };
const std::array<QString, clsUlda::kFindKinds> kKindNames = {
    QStringLiteral("Таблицы форматов... "), QStringLiteral("Таблицы не форматов... "), QStringLiteral("Заметки... "),
    QStringLiteral("Символы... "), QStringLiteral("Размеры... ")};
// The field of the notes list that each note kind searches.
constexpr std::array<int, 3> kNoteFields = {1, 2, 0};

QString PathText(qint32 nSheet, Kind kind)
{
    return QStringLiteral(" > Лист ") + QString::number(nSheet) + QStringLiteral(" > ") + kKindNames[kind];
}
QString FindStatus(qint32 nSheet, Kind kind) { return QStringLiteral("Поиск ") + PathText(nSheet, kind); }
QString ReplaceStatus(qint32 nSheet, Kind kind) { return QStringLiteral("Замена ") + PathText(nSheet, kind); }

} // namespace

void clsUlda::FT_FindReplace(bool bReplace, const QString& sFind, const QString& sReplace, qint32 nCompareMetod,
                             bool bWholeWord, bool bFindByMask, bool bOnlySelected, const QList<bool>& bArrSheets,
                             std::array<bool, kFindKinds>& bArrFindIn, FindCounts& arrFindReplace, bool bSelDim,
                             forms::Panel* pnStatus, qint32& nNullCount)
{
    QString ffn;
    qint32 nSheetsCount = 0;
    qint32 nCurrentSheet = 0;
    std::optional<proe::Drawing> drawing;
    try {
        if (!IsDrawDoc(ffn, nSheetsCount, nCurrentSheet, nullptr, drawing)) {
            desktop::MsgBox(QStringLiteral("Должен быть активным чертеж"), desktop::vbExclamation);
            return;
        }
    } catch (...) {
        return;
    }

    // Steps from taking the selection to the end; false when it ends
    // without regenerating (a stop, no current sheet, nothing selected).
    const auto run = [&]() -> bool {
        const proe::SelectionBuffer buffer = Take(oSession.value().SelectionBuffer());
        if (bOnlySelected) {
            QList<std::optional<proe::Item>> items;
            const proe::Sequence<proe::Selection> contents = Take(buffer.Contents());
            for (const proe::Selection& selection : contents.Items())
                items.append(selection.SelItem);
            if (items.isEmpty()) {
                desktop::MsgBox(QStringLiteral("Нет выделенных объектов"), desktop::vbExclamation);
                return false;
            }
            FT_FindReplaceInSelected(items, nCurrentSheet, bReplace, sFind, sReplace, bArrFindIn, arrFindReplace,
                                     bSelDim, nCompareMetod, bWholeWord, bFindByMask, pnStatus, nNullCount);
        } else {
            // The per-kind searches select every object with a hit.
            Take(buffer.Clear());
            NotesIdList arrNotes;
            if (bArrFindIn[kFormatCells] || bArrFindIn[kOtherCells] || bArrFindIn[kFreeNotes])
                arrNotes = ArrayNotesID(pnStatus);
            QList<qint32> sheets;
            if (bArrSheets.value(0)) {
                const qint32 current = Take(oDrawing.value().CurrentSheetNumber());
                if (current < 1 || current > nSheetsCount) {
                    desktop::MsgBox(QStringLiteral("Текущий лист не доступен"), desktop::vbExclamation);
                    return false;
                }
                sheets.append(current);
            } else {
                for (qint32 s = 1; s <= nSheetsCount; ++s)
                    if (bArrSheets.value(s))
                        sheets.append(s);
            }
            const std::optional<proe::SelectionBuffer> selection = buffer;
            for (const qint32 s : sheets) {
                for (int k = 0; k < kFindKinds; ++k) {
                    if (!bArrFindIn[k])
                        continue;
                    const Kind kind = Kind(k);
                    if (kind <= kFreeNotes)
                        FT_FindReplaceNoteText(arrNotes, s, kNoteFields[k], bReplace, sFind, sReplace,
                                               FindStatus(s, kind), ReplaceStatus(s, kind), arrFindReplace[0][k],
                                               arrFindReplace[1][k], nCompareMetod, bWholeWord, bFindByMask, pnStatus,
                                               selection, -1, -1, false);
                    else if (kind == kSymbols)
                        FT_FindReplaceSymbolText(s, bReplace, sFind, sReplace, FindStatus(s, kind),
                                                 ReplaceStatus(s, kind), arrFindReplace[0][k], arrFindReplace[1][k],
                                                 nCompareMetod, bWholeWord, bFindByMask, pnStatus, selection, -1,
                                                 false);
                    else
                        FT_FindReplaceDimText(s, bSelDim, bReplace, sFind, sReplace, FindStatus(s, kind),
                                              ReplaceStatus(s, kind), arrFindReplace[0][k], arrFindReplace[1][k],
                                              nCompareMetod, bWholeWord, bFindByMask, pnStatus, selection, -1);
                    if (StopRequested())
                        return false;
                }
            }
        }
        Take(oDrawing.value().Regenerate());
        if (const std::optional<proe::Window> window = Take(oSession.value().CurrentWindow()))
            Take(window->Repaint());
        (void)StatusTextSetStop(pnStatus, QString());
        return true;
    };

    // After a lost connection the work is taken up once more from the
    // selection on; a failure of that run too ends the member after its
    // message. Replacing keeps the counts already added, since the texts
    // written are not found again; counting starts them afresh, as do the
    // empty entries of the selection read again, or they would count twice.
    const FindCounts countsOnEntry = arrFindReplace;
    const qint32 nullsOnEntry = nNullCount;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            if (!bReplace)
                arrFindReplace = countsOnEntry;
            nNullCount = nullsOnEntry;
        }
        basic::ErrObject error;
        try {
            run();
            return;
        } catch (...) {
            error = basic::CurrentError();
        }
        desktop::MsgBox(QStringLiteral("FT_FindReplaceText: ") + error.Description, desktop::vbOKOnly);
        if (attempt > 0 || !ReconnectAfterError(error, pnStatus))
            return;
    }
}

void clsUlda::FT_FindReplaceInSelected(const QList<std::optional<proe::Item>>& arrItems, qint32 nCurrentSheet,
                                       bool bReplace, const QString& sFind, const QString& sReplace,
                                       std::array<bool, kFindKinds>& bArrFindIn, FindCounts& arrFindReplace,
                                       bool bSelDim, qint32 nCompareMetod, bool bWholeWord, bool bFindByMask,
                                       forms::Panel* pnStatus, qint32& nNullCount)
{
    try {
        bool notesNeeded = false;
        for (const std::optional<proe::Item>& item : arrItems) {
            if (!item)
                continue;
            const int type = Take(item->Type());
            notesNeeded = notesNeeded || type == proe::kItemTable || type == proe::kItemDetailNote;
        }
        const NotesIdList arrNotes = notesNeeded ? ArrayNotesID(pnStatus) : NotesIdList{{}};
        for (const std::optional<proe::Item>& item : arrItems) {
            if (!item) {
                ++nNullCount;
                continue;
            }
            const qint64 id = Take(item->ID());
            const int type = Take(item->Type());
            if (type == proe::kItemDimension) {
                bArrFindIn[kDimensions] = true;
                FT_FindReplaceDimText(nCurrentSheet, bSelDim, bReplace, sFind, sReplace,
                                      FindStatus(nCurrentSheet, kDimensions), ReplaceStatus(nCurrentSheet, kDimensions),
                                      arrFindReplace[0][kDimensions], arrFindReplace[1][kDimensions], nCompareMetod,
                                      bWholeWord, bFindByMask, pnStatus, std::nullopt, id);
            } else if (type == proe::kItemTable) {
                const proe::Table table(item->LinkOf(), item->ModelId(), id);
                const Kind kind = Take(table.CheckIfIsFromFormat(nCurrentSheet)) ? kFormatCells : kOtherCells;
                bArrFindIn[kind] = true;
                FT_FindReplaceNoteText(arrNotes, nCurrentSheet, kNoteFields[kind], bReplace, sFind, sReplace,
                                       FindStatus(nCurrentSheet, kind), ReplaceStatus(nCurrentSheet, kind),
                                       arrFindReplace[0][kind], arrFindReplace[1][kind], nCompareMetod, bWholeWord,
                                       bFindByMask, pnStatus, std::nullopt, id, -1, false);
            } else if (type == proe::kItemDetailNote) {
                bArrFindIn[kFreeNotes] = true;
                FT_FindReplaceNoteText(arrNotes, 0, kNoteFields[kFreeNotes], bReplace, sFind, sReplace,
                                       FindStatus(nCurrentSheet, kFreeNotes), ReplaceStatus(nCurrentSheet, kFreeNotes),
                                       arrFindReplace[0][kFreeNotes], arrFindReplace[1][kFreeNotes], nCompareMetod,
                                       bWholeWord, bFindByMask, pnStatus, std::nullopt, -1, id, false);
            } else if (type == proe::kItemSymbolInstance) {
                bArrFindIn[kSymbols] = true;
                FT_FindReplaceSymbolText(nCurrentSheet, bReplace, sFind, sReplace, FindStatus(nCurrentSheet, kSymbols),
                                         ReplaceStatus(nCurrentSheet, kSymbols), arrFindReplace[0][kSymbols],
                                         arrFindReplace[1][kSymbols], nCompareMetod, bWholeWord, bFindByMask,
                                         pnStatus, std::nullopt, id, false);
            } else {
                continue;
            }
            if (StopRequested())
                return;
        }
    } catch (...) {
        desktop::MsgBox(QStringLiteral("FT_FindReplaceInSelected: ") + basic::CurrentError().Description,
                        desktop::vbOKOnly);
    }
}
