// After a renaming the drawing's notes and symbol texts still cite the old
// names («вид Б», «разрез А-А», «плоск. В»): every cited old name becomes
// its new one. A name counts only as a word or as a section designation,
// and a name once put in is never taken up again by a later pair, so that
// А → Б and Б → В do not turn the new Б into В.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"

namespace {

// Stands for a blank inside inserted text until the line is done: the
// patterns all begin with a blank, so inserted text cannot match again.
const QString kProtect = QStringLiteral("~~~~");

// A designation with a hyphen or an em dash, blanks around it or not,
// then the name alone; each followed by one of the delimiters.
QStringList NameForms(const QString& x)
{
    const QString blank = QStringLiteral(" ");
    QStringList forms;
    for (const QString& dash : {QStringLiteral("-"), QStringLiteral("—")}) {
        forms.append(blank + x + blank + dash + blank + x);
        forms.append(blank + x + dash + blank + x);
        forms.append(blank + x + blank + dash + x);
        forms.append(blank + x + dash + x);
    }
    forms.append(blank + x);
    return forms;
}

std::array<QString, 45> NamePatterns(const QString& x)
{
    static const std::array<QString, 5> kDelimiters = {QStringLiteral(" "), QStringLiteral(","),
                                                       QStringLiteral(";"), QStringLiteral("."),
                                                       QStringLiteral("(")};
    std::array<QString, 45> patterns;
    const QStringList forms = NameForms(x);
    for (int f = 0; f < forms.size(); ++f)
        for (int d = 0; d < 5; ++d)
            patterns[f * 5 + d] = forms[f] + kDelimiters[d];
    return patterns;
}

void ReportAppend(QString& sReplaced, const QString& entry)
{
    if (!sReplaced.isEmpty())
        sReplaced += QStringLiteral(", ");
    sReplaced += entry;
}

} // namespace

bool clsUlda::RE_ReplaceInLines(QStringList& arrLines, const RenamePatterns& arrOld, const RenamePatterns& arrNew,
                                QString& sReplaced) const
{
    bool result = false;
    // A trailing blank lets a name at the end of a line end a word too.
    for (QString& line : arrLines)
        if (!line.isEmpty())
            line = basic::RTrim(line) + QLatin1Char(' ');

    for (QString& line : arrLines) {
        if (line.isEmpty())
            continue;
        for (int c = 0; c < arrOld.size() && c < arrNew.size(); ++c) {
            for (int p = 0; p < kNamePatterns; ++p) {
                const QString& oldPattern = arrOld[c][p];
                if (oldPattern.isEmpty())
                    continue;
                QStringList pieces = line.split(oldPattern);
                // A designation opening the line, such as "Б-Б(2:1)", has no
                // blank before it.
                if (pieces.size() < 2 && oldPattern.endsWith(QLatin1Char('(')) && !line.startsWith(QLatin1Char(' ')))
                    pieces = (QLatin1Char(' ') + line).split(oldPattern);
                if (pieces.size() < 2)
                    continue;
                QString newText = arrNew[c][p];
                newText.replace(QLatin1Char(' '), kProtect);

                bool replaced = false;
                if (basic::Trim(oldPattern).size() > 1) {
                    line = pieces.join(newText);
                    replaced = true;
                } else {
                    // A lone letter after an abbreviation ("черт. А") is no
                    // name, except after the abbreviations that cite one.
                    QString joined = pieces[0];
                    for (int k = 1; k < pieces.size(); ++k) {
                        const QString before = basic::RTrim(pieces[k - 1]).toLower();
                        bool keep = before.endsWith(QLatin1Char('.'));
                        for (const QString& abbr : sArrAbbr)
                            keep = keep && !before.endsWith(abbr);
                        if (keep) {
                            joined += oldPattern;
                        } else {
                            joined += newText;
                            replaced = true;
                        }
                        joined += pieces[k];
                    }
                    line = joined;
                }
                if (replaced) {
                    ReportAppend(sReplaced, arrRenamePairs.value(c)[0] + QStringLiteral(" --> ") +
                                                arrRenamePairs.value(c)[1]);
                    result = true;
                }
            }
        }
    }
    for (QString& line : arrLines)
        line = basic::RTrim(line.replace(kProtect, QStringLiteral(" ")));
    return result;
}

void clsUlda::RE_PatternTables(RenamePatterns& arrOld, RenamePatterns& arrNew) const
{
    arrOld.clear();
    arrNew.clear();
    // One column per pair, so that a column names its pair in the report;
    // a pair without a new name matches nothing.
    for (const RenamePair& pair : arrRenamePairs) {
        if (pair[1].isEmpty()) {
            arrOld.append(std::array<QString, kNamePatterns>{});
            arrNew.append(std::array<QString, kNamePatterns>{});
        } else {
            arrOld.append(NamePatterns(pair[0]));
            arrNew.append(NamePatterns(pair[1]));
        }
    }
}

void clsUlda::RE_ReplaceInTexts(NotesIdList& arrNotesID, ItemsIdList& arrSymbolsID, QString& sReport,
                                forms::Panel* pnStatus)
{
    RenamePatterns arrOld;
    RenamePatterns arrNew;
    RE_PatternTables(arrOld, arrNew);
    QString sReplaced;
    RE_ReplaceInNotes(arrNotesID, arrOld, arrNew, sReplaced, pnStatus);
    RE_ReplaceInSymbols(arrSymbolsID, arrOld, arrNew, sReplaced, pnStatus);
    StatusClear(pnStatus);
    if (!sReport.isEmpty())
        sReport += QStringLiteral("\r\n");
    sReport += sReplaced.isEmpty() ? QStringLiteral("На поле чертежа имена для замены не найдены.")
                                   : QStringLiteral("Замены на поле чертежа: ") + sReplaced;
}

void clsUlda::RE_ReplaceInNotes(const NotesIdList& arrNotesID, const RenamePatterns& arrOld,
                                const RenamePatterns& arrNew, QString& sReplaced, forms::Panel* pnStatus)
{
    for (const std::array<qint64, 6>& row : arrNotesID) {
        const qint64 id = row[2] > 0 ? row[2] : row[0];
        if (id <= 0)
            continue;
        (void)StatusTextSetStop(pnStatus, QStringLiteral("Поиск/земена в тексте заметкок на поле чертежа... ID") +
                                              QString::number(id));
        std::optional<proe::Note> note;
        std::optional<proe::NoteInstructions> instrs;
        if (LostIn([&] {
                if (const std::optional<proe::Item> item = Take(oDrawing.value().GetDetailItem(proe::kDetailNote, id)))
                    note = proe::Note(*item);
                if (note)
                    instrs = Take(note->GetInstructions(true));
            }))
            return;
        if (!note || !instrs)
            continue;

        Skip([&] {
            QStringList lines;
            QString text = NoteTextLines(&*instrs, lines, false);
            // A free note that stands for a note of the model: the model's
            // note holds the text.
            std::optional<QString> modelNote;
            if (row[0] > 0 && basic::Like(text, QStringLiteral("&*?*"))) {
                modelNote = text.mid(1);
                std::optional<QStringList> noteLines;
                text = TextSolidModelNote(*modelNote, noteLines, false);
                lines = noteLines.value_or(QStringList());
            }
            const qsizetype reportBefore = sReplaced.size();
            if (text.isEmpty() || !RE_ReplaceInLines(lines, arrOld, arrNew, sReplaced))
                return;
            QString after;
            if (modelNote) {
                after = ModelNoteRewrite(*modelNote, lines);
            } else {
                NoteTextLines(&*instrs, lines, true);
                Take(note->Modify(*instrs));
                proe::NoteInstructions readBack = Take(note->GetInstructions(true));
                QStringList readLines;
                after = NoteTextLines(&readBack, readLines, false);
            }
            // A note the session did not change reports nothing.
            if (after == text)
                sReplaced.truncate(reportBefore);
        });
    }
}

void clsUlda::RE_ReplaceInSymbols(const ItemsIdList& arrSymbolsID, const RenamePatterns& arrOld,
                                  const RenamePatterns& arrNew, QString& sReplaced, forms::Panel* pnStatus)
{
    for (const std::array<qint64, 2>& row : arrSymbolsID) {
        const qint64 id = row[0];
        if (id <= 0)
            continue;
        (void)StatusTextSetStop(pnStatus, QStringLiteral("Поиск/земена в тексте символов на поле чертежа... ID") +
                                              QString::number(id));
        std::optional<proe::SymbolInstance> symbol;
        std::optional<proe::SymbolInstructions> instrs;
        if (LostIn([&] {
                if (const std::optional<proe::Item> item =
                        Take(oDrawing.value().GetDetailItem(proe::kDetailSymbolInstance, id)))
                    symbol = proe::SymbolInstance(*item);
            }))
            return;
        if (!symbol)
            continue;
        mErrPending.Clear();
        instrs = DetailItemInstructions(*symbol);
        if (IsConnectionLost(mErrPending))
            return;
        if (!instrs)
            continue;

        Skip([&] {
            QStringList values;
            SymbolTextValues(&*instrs, values, false);
            // The view-name symbols hold view letters of their own.
            if (const std::optional<proe::SymbolDefinition> definition = instrs->Definition())
                if (Take(definition->GetInstructions()).Name == QLatin1String("HOLMAR_VIEW_NAME"))
                    return;
            const qsizetype reportBefore = sReplaced.size();
            if (!RE_ReplaceInLines(values, arrOld, arrNew, sReplaced))
                return;
            SymbolTextValues(&*instrs, values, true);
            const QList<proe::SymbolGroup> groups = Take(symbol->ListGroups(1));
            if (!groups.isEmpty())
                instrs->SetGroups(proe::kGroupsExplicit, groups);
            Take(symbol->Modify(*instrs));
            std::optional<proe::SymbolInstructions> readBack = DetailItemInstructions(*symbol);
            QStringList after;
            if (readBack)
                SymbolTextValues(&*readBack, after, false);
            if (after != values)
                sReplaced.truncate(reportBefore);
        });
    }
}
