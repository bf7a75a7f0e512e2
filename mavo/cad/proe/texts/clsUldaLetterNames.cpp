// Letters that point with a leader at the drawing's geometry (the ends of a
// section line, a view direction), made as notes or as symbols with one
// variable text, get new names in the order the drawing lists them. One
// letter map serves notes and symbols, so every occurrence of an old letter
// gets the same new one.
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/cad/proe/texts/LostAt.h"

#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One capital letter, alone or with a number from 1 to 99.
bool IsLetterText(const QString& text)
{
    for (const QString& pattern : {QStringLiteral("[A-ZА-Я]"), QStringLiteral("[A-ZА-Я][1-9]"),
                                   QStringLiteral("[A-ZА-Я][1-9][0-9]")})
        if (basic::Like(text, pattern))
            return true;
    return false;
}

// A letter placed on a symbol points with that symbol's leaders.
bool HasLeader(const proe::PlacementRecord& placement)
{
    if (!placement.Leaders.isEmpty())
        return true;
    const proe::Attachment& attach = placement.ItemAttachment;
    if ((attach.Type != proe::kAttachParametric && attach.Type != proe::kAttachOffset) || !attach.AttachedGeometry ||
        !attach.AttachedGeometry->SelItem)
        return false;
    const proe::Item& item = *attach.AttachedGeometry->SelItem;
    if (Take(item.Type()) != proe::kItemSymbolInstance)
        return false;
    return !Take(proe::SymbolInstance(item).GetInstructions()).Placement.Leaders.isEmpty();
}

QString FirstText(const proe::NoteInstructions& instrs)
{
    const QList<proe::NoteTextLine> lines = Take(instrs.TextLines());
    return !lines.isEmpty() && !lines[0].isEmpty() ? lines[0][0].Text : QString();
}

// The old letters with the new letters they got.
using LetterMap = QList<std::pair<QString, QString>>;

} // namespace

qint32 clsUlda::RE_RenameOther(const QStringList& arrNames, qint32& nName, NotesIdList& arrNotesID,
                               ItemsIdList& arrSymbolsID, std::optional<proe::SelectionBuffer>& oSelBuffer,
                               QString& sReport, forms::Panel* pnStatus)
{
    // What was renamed before a lost connection stays renamed: the run
    // after the reconnection finds those objects by their ids with the
    // letters they had, so that it ends as a run without the loss would.
    LetterMap letters;
    QMap<qint64, QString> renamedFrom;
    for (int restart = 0; restart < kRestarts; ++restart) {
        qint32 count = 0;
        QString list;
        try {
            StatusTextSet(pnStatus, QStringLiteral("Поиск заметок с выносками..."));
            struct LetterNote {
                proe::Note note;
                qint64 id;
                QString letter; // as it was before this command
                QString now;
            };
            QList<LetterNote> notes;
            std::optional<proe::Sequence<proe::Item>> listed;
            Try([&] { listed = Take(oDrawing.value().ListDetailItems(proe::kDetailNote, 0)); });
            int noteCount = 0;
            if (listed)
                Try([&] { noteCount = Take(listed->Count()); });
            for (int i = 0; i < noteCount; ++i) {
                // A failing note is passed over; a lost connection ends the search.
                try {
                    const proe::Note note(Take(listed->Item(i)));
                    const qint64 id = Take(note.ID());
                    if (Take(note.SymbolDef()) || RE_NoteInTable(arrNotesID, id))
                        continue;
                    (void)StatusTextSetStop(pnStatus,
                                            QStringLiteral("Поиск заметок с выносками... ID") + QString::number(id));
                    std::optional<proe::NoteInstructions> instrs;
                    if (LostIn([&] { instrs = Take(note.GetInstructions(true)); }))
                        throw LostAt{4, mErrPending};
                    if (!instrs || !instrs->IsDisplayed || !HasLeader(instrs->Leader))
                        continue;
                    QStringList runs;
                    const QString text = NoteTextLines(&*instrs, runs, false);
                    if (IsLetterText(text))
                        notes.append({note, id, renamedFrom.value(id, text), text});
                } catch (const LostAt&) {
                    throw;
                } catch (...) {
                }
            }

            // The new letter of an old one: the one it got before, else the
            // next name. False when the names are used up.
            const auto newLetter = [&](const QString& old, QString& letter, bool& isNew) {
                isNew = true;
                for (const auto& pair : letters) {
                    if (pair.first == old) {
                        letter = pair.second;
                        isNew = false;
                    }
                }
                if (isNew) {
                    if (nName < 0 || nName >= arrNames.size())
                        return false;
                    letter = arrNames[nName++];
                    letters.append({old, letter});
                }
                StatusTextSet(pnStatus, QStringLiteral("Переименование ") + old + QStringLiteral(" --> ") + letter +
                                            QStringLiteral("..."));
                return true;
            };
            // A rename that did not take frees a letter it took, for the
            // next object that needs one.
            const auto settle = [&](const proe::Item& item, qint64 id, const QString& old, const QString& letter,
                                    bool isNew, const QString& now) {
                if (now != letter) {
                    desktop::MsgBox(QStringLiteral("Объект ") + now + QStringLiteral(" не переименован"),
                                    desktop::vbExclamation, gsProductTitle);
                    if (isNew) {
                        --nName;
                        letters.removeLast();
                    }
                    return;
                }
                renamedFrom.insert(id, old);
                RE_SelectObject(item, oSelBuffer);
                ++count;
                if (!list.isEmpty())
                    list += QStringLiteral(", ");
                list += letter;
                if (isNew)
                    RE_PairAdd(old, letter);
            };

            // One object: its new letter written where it has another (write
            // false leaves the object and settles nothing), then read back
            // and settled. False when the names are used up.
            const auto renameOne = [&](const proe::Item& item, qint64 id, const QString& old, const QString& now,
                                       const auto& write, const auto& readBack) {
                QString letter;
                bool isNew = false;
                if (!newLetter(old, letter, isNew))
                    return false;
                Skip([&] {
                    if (letter != now && !write(letter))
                        return;
                    settle(item, id, old, letter, isNew, readBack());
                });
                return true;
            };

            for (const LetterNote& entry : notes) {
                const auto write = [&](const QString& letter) {
                    proe::NoteInstructions instrs = Take(entry.note.GetInstructions(true));
                    QList<proe::NoteTextLine> lines = Take(instrs.TextLines());
                    if (lines.isEmpty() || lines[0].isEmpty())
                        return false;
                    lines[0][0].Text = letter;
                    instrs.SetTextLines(lines);
                    Take(entry.note.Modify(instrs));
                    return true;
                };
                const auto readBack = [&] {
                    QString now;
                    Try([&] { now = FirstText(Take(entry.note.GetInstructions(true))); });
                    return now;
                };
                if (!renameOne(entry.note, entry.id, entry.letter, entry.now, write, readBack))
                    break;
            }

            StatusTextSet(pnStatus, QStringLiteral("Поиск ссылок в символах... "));
            struct LetterSymbol {
                proe::SymbolInstance symbol;
                qint64 id;
                QString letter;
                QString now;
            };
            QList<LetterSymbol> symbols;
            for (const std::array<qint64, 2>& row : arrSymbolsID) {
                if (row[0] < 1)
                    continue;
                (void)StatusTextSetStop(pnStatus, QStringLiteral("Поиск ссылок в символах... ") + QStringLiteral(" ID") +
                                                      QString::number(row[0]));
                std::optional<proe::SymbolInstance> symbol;
                if (LostIn([&] {
                        if (const std::optional<proe::Item> item =
                                Take(oDrawing.value().GetDetailItem(proe::kDetailSymbolInstance, row[0])))
                            symbol = proe::SymbolInstance(*item);
                    }))
                    throw LostAt{1, mErrPending};
                if (!symbol)
                    continue;
                mErrPending.Clear();
                const std::optional<proe::SymbolInstructions> instrs = DetailItemInstructions(*symbol);
                if (IsConnectionLost(mErrPending))
                    throw LostAt{1, mErrPending};
                Skip([&] {
                    if (!instrs || instrs->TextValues.size() != 1 || !HasLeader(instrs->Placement))
                        return;
                    const QString text = basic::Trim(instrs->TextValues[0].Value);
                    if (IsLetterText(text))
                        symbols.append({*symbol, row[0], renamedFrom.value(row[0], text), text});
                });
            }

            for (const LetterSymbol& entry : symbols) {
                const auto write = [&](const QString& letter) {
                    std::optional<proe::SymbolInstructions> instrs = DetailItemInstructions(entry.symbol);
                    if (instrs) {
                        instrs->SetGroups(proe::kGroupsExplicit, Take(entry.symbol.ListGroups(1)));
                        instrs->TextValues[0].Value = letter;
                        Take(entry.symbol.Modify(*instrs));
                    }
                    return true;
                };
                const auto readBack = [&] {
                    QString now;
                    const std::optional<proe::SymbolInstructions> back = DetailItemInstructions(entry.symbol);
                    if (back && !back->TextValues.isEmpty())
                        now = back->TextValues[0].Value;
                    return now;
                };
                if (!renameOne(entry.symbol, entry.id, entry.letter, entry.now, write, readBack))
                    break;
            }
        } catch (const LostAt& lost) {
            desktop::MsgBox(QStringLiteral("RE_RenameOther: ") + QString::number(lost.point) + QLatin1Char(' ') +
                                lost.error.Description,
                            desktop::vbExclamation);
            basic::ErrObject error = lost.error;
            if (ReconnectAfterError(error, pnStatus)) {
                RE_SelBufferRenew(oSelBuffer);
                continue;
            }
            return 0;
        }

        if (!sReport.isEmpty())
            sReport += kCrLf;
        sReport += count > 0 ? RE_CountPhrase(QString::number(count), QStringLiteral(" объекту чертежа:"),
                                              QStringLiteral(" объектам чертежа:"), list)
                             : QStringLiteral("Заметки с выносками для переименования не найдены");
        sReport += kCrLf;
        StatusClear(pnStatus);
        return count;
    }
    return 0;
}
