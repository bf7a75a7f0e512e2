// The search of one kind of drawing text on one sheet, or in one object:
// notes (free and in table cells), the variable texts of symbol instances
// and the texts of dimensions. Each counts into copies of the caller's
// counters and gives them back only when it ends normally, so a stop or a
// lost connection that cannot be mended leaves them as they came.
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/cad/proe/UldaItemTools.h"
#include "mavo/cad/proe/texts/LostAt.h"

#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecSort.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"

namespace {

// Searches the texts of notes, symbol instances and dimensions through the Pro/E connection and,
// on request, writes changed texts back. The note and symbol passes follow one path: read the
// instructions, hand the text to TextReplaceCount (or to SP_ItemsReplace in items mode), write the
// result, then read it back to decide whether the replacement counts. They run inside a restart
// loop, where a lost connection is thrown as LostAt and, once ReconnectAfterError succeeds, the
// pass begins again from its first object. The dimension pass runs once, edits the braced pieces
// of its lines and does not read them back. Objects with hits are added to the selection buffer
// when the caller gives one.
QString IdTail(qint64 id) { return QStringLiteral(" ID") + QString::number(id); }

// "&G" and a digit: a drawing parameter, searched in its resolved text.
bool IsDrawingParameter(const QString& text) { return basic::Like(text, QStringLiteral("&G#*")); }

// A piece of a dimension line, "{n:body" with one or two digits.
bool IsDimensionPiece(const QString& piece)
{
    // The closing brace is already gone when a piece comes here, because the line was split at it.
    // The "?" asks for at least one character after the colon: "{0:@D" and "{12:mm" pass, while
    // "{0:" and "{123:mm" do not.
    return basic::Like(piece, QStringLiteral("{#:*?*")) || basic::Like(piece, QStringLiteral("{##:*?*"));
}

} // namespace

std::optional<proe::NoteInstructions> clsUlda::DetailItemInstructions(const proe::Note& note)
{
    // A failed step is not thrown to the caller but shows as an empty result, with the error left
    // in mErrPending. Callers that must tell a lost connection from an ordinary failure clear
    // mErrPending before the call and test it afterwards.
    return InstructionsOf(note, [this](auto&& step) { Skip(step); });
}

std::optional<proe::SymbolInstructions> clsUlda::DetailItemInstructions(const proe::SymbolInstance& symbol)
{
    return InstructionsOf(symbol, [this](auto&& step) { Skip(step); });
}

// Takes its ids from the records that ArrayNotesID builds. An id of -1 means "not given": nNoteID
// goes before nTableID, and without either the sheet decides. nField is the record column to read,
// and so the kind of note searched; it plays no part when nNoteID is given.
void clsUlda::FT_FindReplaceNoteText(const NotesIdList& arrNotes, qint32 nSheet, int nField, bool bReplace,
                                     const QString& sFind, const QString& sReplace, const QString& sFindStatus,
                                     const QString& sReplaceStatus, int& nFound, int& nReplaced,
                                     qint32 nCompareMetod, bool bWholeWord, bool bFindByMask, forms::Panel* pnStatus,
                                     const std::optional<proe::SelectionBuffer>& oSelBuffer, qint64 nTableID,
                                     qint64 nNoteID, bool bItemsMode)
{
    for (int restart = 0; restart < kRestarts; ++restart) {
        // The copies are made anew for each attempt, so hits from an attempt that broke off are
        // not added twice. With nFound at 5 and three hits before the loss, the next attempt
        // starts from 5 again, not from 8.
        int found = nFound;
        int replaced = nReplaced;
        try {
            for (const std::array<qint64, 6>& record : arrNotes) {
                qint64 id = 0;
                if (nNoteID != -1) {
                    // A single note may be a free one, a cell note of a format table or a cell
                    // note of another table, so all three id columns are compared.
                    if (record[0] != nNoteID && record[1] != nNoteID && record[2] != nNoteID)
                        continue;
                    id = nNoteID;
                } else if (nTableID != -1) {
                    if (record[3] != nTableID)
                        continue;
                    id = record[nField];
                } else {
                    // Sheet 0 takes the records of all sheets.
                    if (record[5] != nSheet && nSheet != 0)
                        continue;
                    id = record[nField];
                }
                // A zero in the chosen column means the record is of another kind. The record {0,
                // 0, 812, 40, 0, 2} gives 812 for nField 2 and is passed over for nField 0. The
                // empty record at the head of a list drops out here too.
                if (id <= 0)
                    continue;
                // A stop leaves the method before the counters are handed back; notes already
                // rewritten stay rewritten.
                if (StatusTextSetStop(pnStatus, sFindStatus + IdTail(id)))
                    return;
                std::optional<proe::Item> item;
                // Two outcomes are kept apart here: a lost connection breaks off the attempt,
                // while any other failure leaves item empty and passes over this one note. The
                // number in LostAt appears in the message and tells which step was lost.
                if (LostIn([&] { item = Take(oDrawing.value().GetItemById(proe::kItemDetailNote, id)); }))
                    throw LostAt{1, mErrPending};
                if (!item)
                    continue;
                const proe::Note note(*item);
                std::optional<proe::NoteInstructions> instrs;
                if (LostIn([&] { instrs = Take(note.GetInstructions(true)); }))
                    throw LostAt{2, mErrPending};
                if (!instrs)
                    continue;
                QStringList runs;
                QString text;
                // With false as its last argument NoteTextLines reads: it returns the whole text
                // and fills runs with the pieces to search. With true, further down, it puts the
                // edited runs back into the instructions.
                Try([&] { text = NoteTextLines(&*instrs, runs, false); });

                // A reference is searched in what it stands for.
                std::optional<QString> modelNote;
                if (IsReference(text)) {
                    if (IsDrawingParameter(text)) {
                        // For a text such as "&G1" the instructions are read again with false,
                        // which gives the resolved text. They replace the first ones in instrs, so
                        // a later write goes out through this second set.
                        if (LostIn([&] { instrs = Take(note.GetInstructions(false)); }))
                            throw LostAt{3, mErrPending};
                        runs.clear();
                        text.clear();
                        if (instrs)
                            Try([&] { text = NoteTextLines(&*instrs, runs, false); });
                    } else {
                        // The first character is dropped and the rest names the model note. From
                        // here modelNote being set also decides the way back: the write goes
                        // through ModelNoteRewrite and not through this drawing note.
                        modelNote = text.mid(1);
                        std::optional<QStringList> lines;
                        text = TextSolidModelNote(*modelNote, lines, false);
                        runs = lines.value_or(QStringList());
                    }
                }
                if (text.isEmpty())
                    continue;

                // The two marks serve different ends: foundBefore tells whether this note had a
                // hit and belongs in the selection, replacedBefore is the value to return to when
                // the write did not take.
                const int foundBefore = found;
                const int replacedBefore = replaced;
                bool changed = false;
                for (QString& run : runs) {
                    if (run.isEmpty())
                        continue;
                    // Items mode does not pass the counters on, so found and replaced stay as they
                    // are and no note is added to the selection in that mode.
                    if (bItemsMode ? SP_ItemsReplace(run, QString())
                                   : TextReplaceCount(run, bReplace, sFind, sReplace, found, replaced,
                                                      nCompareMetod, bWholeWord, bFindByMask))
                        changed = true;
                }
                if (changed) {
                    if (StatusTextSetStop(pnStatus, sReplaceStatus + IdTail(id)))
                        return;
                    QString after;
                    if (modelNote) {
                        // The text returned here is compared with the one read before, just as the
                        // read back is for a note of the drawing.
                        after = ModelNoteRewrite(*modelNote, runs);
                    } else {
                        Try([&] {
                            NoteTextLines(&*instrs, runs, true);
                            Take(note.Modify(*instrs));
                        });
                        // The note is asked again after Modify because a failed write inside Try
                        // raises nothing here; comparing the texts is what shows it.
                        std::optional<proe::NoteInstructions> back;
                        if (LostIn([&] { back = Take(note.GetInstructions(true)); }))
                            throw LostAt{4, mErrPending};
                        if (back) {
                            QStringList backRuns;
                            Try([&] { after = NoteTextLines(&*back, backRuns, false); });
                        }
                    }
                    // A write the drawing did not take replaced nothing.
                    if (after == text)
                        replaced = replacedBefore;
                    // Puts the search message back after the replace message and gives the user
                    // another chance to stop.
                    if (StatusTextSetStop(pnStatus, sFindStatus + IdTail(id)))
                        return;
                }
                if (found > foundBefore && oSelBuffer)
                    Try([&] { Take(oSelBuffer->AddSelection(SelectionOf(*item))); });
            }
            // The sole place where the caller's counters change. The return that follows also ends
            // the restart loop.
            nFound = found;
            nReplaced = replaced;
            StatusTextSet(pnStatus, QString());
            return;
        } catch (LostAt& lost) {
            desktop::MsgBox(QStringLiteral("FT_FindReplaceNoteText: ") + QString::number(lost.point)
                                + QLatin1Char(' ') + lost.error.Description,
                            desktop::vbExclamation, gsProductTitle);
            StatusTextSet(pnStatus, QString());
            // Without a connection the counters stay as they came. With one, the loop goes on to
            // the next attempt, at most kRestarts in all, and starts again at the first record.
            if (!ReconnectAfterError(lost.error, pnStatus))
                return;
        }
    }
}

// Works on the symbol instances of nSheet, or on the single one given by nSymbolID (-1 for all of
// them). Each variable text is searched, written and checked by itself, so one refused text does
// not cost the others their count.
void clsUlda::FT_FindReplaceSymbolText(qint32 nSheet, bool bReplace, const QString& sFind, const QString& sReplace,
                                       const QString& sFindStatus, const QString& sReplaceStatus, int& nFound,
                                       int& nReplaced, qint32 nCompareMetod, bool bWholeWord, bool bFindByMask,
                                       forms::Panel* pnStatus, const std::optional<proe::SelectionBuffer>& oSelBuffer,
                                       qint64 nSymbolID, bool bItemsMode)
{
    for (int restart = 0; restart < kRestarts; ++restart) {
        int found = nFound;
        int replaced = nReplaced;
        try {
            std::optional<proe::Sequence<proe::Item>> symbols;
            if (LostIn([&] { symbols = Take(oDrawing.value().ListDetailItems(3, nSheet)); }))
                throw LostAt{0, mErrPending};
            if (!symbols || symbols->Items().isEmpty())
                return;
            for (const proe::Item& item : symbols->Items()) {
                qint64 id = 0;
                Try([&] { id = Take(item.ID()); });
                if (StatusTextSetStop(pnStatus, sFindStatus + IdTail(id)))
                    return;
                if (nSymbolID != -1 && id != nSymbolID)
                    continue;
                const proe::SymbolInstance symbol(item);
                // An error left from an earlier step would otherwise be taken for a connection
                // lost while reading this symbol.
                mErrPending.Clear();
                std::optional<proe::SymbolInstructions> instrs = DetailItemInstructions(symbol);
                if (IsConnectionLost(mErrPending))
                    throw LostAt{0, mErrPending};
                // Symbols that are not displayed are neither searched nor changed.
                if (!instrs || !instrs->IsDisplayed)
                    continue;
                const int foundBefore = found;
                // The size is asked on each turn because instrs is replaced by what was read back
                // after a change, and that list may have another length.
                for (qsizetype v = 0; v < instrs->TextValues.size(); ++v) {
                    // The hole symbols keep their data there.
                    if (instrs->TextValues[v].Name == QLatin1String("HOLMAR_INFO"))
                        continue;
                    const QString before = instrs->TextValues[v].Value;
                    QString value = before;
                    // Taken per text, not per symbol: if the first text gained two replacements
                    // and the second is refused, the first two still count.
                    const int replacedBefore = replaced;
                    const bool changed = bItemsMode ? SP_ItemsReplace(value, QString())
                                                    : TextReplaceCount(value, bReplace, sFind, sReplace, found,
                                                                       replaced, nCompareMetod, bWholeWord,
                                                                       bFindByMask);
                    if (!changed)
                        continue;
                    if (StatusTextSetStop(pnStatus, sReplaceStatus + IdTail(id)))
                        return;
                    instrs->TextValues[v].Value = value;
                    // The groups as defined are set explicitly in the instructions before Modify
                    // sends them. This has its own Try, so a failure here still lets the text be
                    // written.
                    Try([&] {
                        instrs->SetGroups(proe::kGroupsExplicit, Take(symbol.ListGroups(proe::kGroupsAsDefined)));
                    });
                    Try([&] { Take(symbol.Modify(*instrs)); });
                    mErrPending.Clear();
                    const std::optional<proe::SymbolInstructions> back = DetailItemInstructions(symbol);
                    if (IsConnectionLost(mErrPending))
                        throw LostAt{0, mErrPending};
                    // The index is checked against the list read back, which may be shorter. A
                    // failed read or a missing text gives an empty string.
                    const QString after = back && v < back->TextValues.size() ? back->TextValues[v].Value : QString();
                    // An unchanged or empty value counts as not replaced, and the counter returns
                    // to where it stood before this text.
                    if (after == before || after.isEmpty())
                        replaced = replacedBefore;
                    // The next text is edited on top of what the drawing really holds, so a value
                    // it refused is not sent again with the next write.
                    if (back)
                        instrs = back;
                    if (StatusTextSetStop(pnStatus, sFindStatus + IdTail(id)))
                        return;
                }
                if (found > foundBefore && oSelBuffer)
                    Try([&] { Take(oSelBuffer->AddSelection(SelectionOf(item))); });
            }
            nFound = found;
            nReplaced = replaced;
            return;
        } catch (LostAt& lost) {
            desktop::MsgBox(QStringLiteral("FT_FindReplaceSymbolText: ") + lost.error.Description,
                            desktop::vbExclamation, gsProductTitle);
            if (!ReconnectAfterError(lost.error, pnStatus))
                return;
        }
    }
}

// Searches the typed parts of dimension texts. With bSelDim it also puts the marking around
// override lines, and without it takes the marking off, so lines may be written back even when
// nothing was found.
void clsUlda::FT_FindReplaceDimText(qint32 nSheet, bool bSelDim, bool bReplace, const QString& sFind,
                                    const QString& sReplace, const QString& sFindStatus,
                                    const QString& /*sReplaceStatus*/, int& nFound, int& nReplaced,
                                    qint32 nCompareMetod, bool bWholeWord, bool bFindByMask, forms::Panel* pnStatus,
                                    const std::optional<proe::SelectionBuffer>& oSelBuffer, qint64 nDimID)
{
    int found = nFound;
    int replaced = nReplaced;
    std::optional<proe::Sequence<proe::Item>> dimensions;
    Try([&] { dimensions = Take(oDrawing.value().ListItems(proe::kItemDimension)); });
    if (!dimensions)
        return;
    if (dimensions->Items().isEmpty())
        return;
    // The marking that shows a dimension with an override value.
    const QString mark = QStringLiteral("%%%%%");
    for (const proe::Item& item : dimensions->Items()) {
        const proe::Dimension dimension(item);
        qint64 id = 0;
        Try([&] { id = Take(item.ID()); });
        if (StatusTextSetStop(pnStatus, sFindStatus + IdTail(id)))
            return;
        bool take = false;
        if (nDimID != -1) {
            // A dimension asked for by id is taken whatever its sheet and whether or not it is
            // displayed.
            take = id == nDimID;
        } else {
            Try([&] {
                // A failing call leaves take false and the dimension is passed over. For sheet 0
                // the sheet is not asked at all.
                take = Take(dimension.IsDisplayed()) && (nSheet == 0 || Take(dimension.Sheet()) == nSheet);
            });
        }
        if (!take)
            continue;
        QStringList texts;
        Try([&] { texts = Take(dimension.Texts()); });
        const int foundBefore = found;
        bool anyChanged = false;
        for (QString& line : texts) {
            // Judged on the whole line, before it is split: one "{0:@O}" makes an override line of
            // it, and the marking then goes to its other pieces.
            const bool isOverride = basic::Like(line, QStringLiteral("*{*#:@O}*"))
                || basic::Like(line, QStringLiteral("*{*##:@O}*"));
            if (!line.contains(QLatin1Char('}')))
                continue;
            // "{0:@D}{1: mm}" gives "{0:@D", "{1: mm" and an empty last piece. That empty piece
            // must stay in the list, since joining with "}" restores the final brace through it.
            QStringList pieces = line.split(QLatin1Char('}'));
            bool changed = false;
            for (QString& piece : pieces) {
                if (!IsDimensionPiece(piece))
                    continue;
                const qsizetype colon = piece.indexOf(QLatin1Char(':'));
                // The number and colon are kept apart from the search, so looking for "1" cannot
                // hit or damage the "{1:" that the line needs.
                const QString head = piece.left(colon + 1);
                QString body = piece.mid(colon + 1);
                // These codes stand for values that Pro/E fills in and are not typed text, so they
                // are neither searched nor marked.
                if (body == QLatin1String("@D") || body == QLatin1String("@S") || body == QLatin1String("@O"))
                    continue;
                if (TextReplaceCount(body, bReplace, sFind, sReplace, found, replaced, nCompareMetod, bWholeWord,
                                     bFindByMask))
                    changed = true;
                if (isOverride) {
                    // Old marking goes first, so marking twice does not double it: "%%%%%abc%%%%%"
                    // becomes "abc" and then gets one mark on each side if bSelDim is set. Any
                    // other percent sign in the body goes as well.
                    body.remove(QLatin1Char('%'));
                    if (bSelDim)
                        body = mark + body + mark;
                    // Set even without a hit, because the marking alone may have changed the line.
                    changed = true;
                }
                piece = head + body;
            }
            if (changed) {
                // line refers into texts, so this changes the list that is written back below in
                // one call.
                line = pieces.join(QLatin1Char('}'));
                anyChanged = true;
            }
        }
        if (anyChanged)
            Try([&] { Take(dimension.Texts(texts)); });
        if (found > foundBefore && oSelBuffer)
            Try([&] { Take(oSelBuffer->AddSelection(SelectionOf(item))); });
        // The one dimension asked for has been handled, so the rest of the list need not be
        // walked.
        if (nDimID != -1)
            break;
    }
    nFound = found;
    nReplaced = replaced;
}
