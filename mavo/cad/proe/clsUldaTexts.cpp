// Texts of the session's objects as arrays of texts: a model note of the
// drawing's model, the texts of a drawing note, the variable texts of a
// symbol, and the name part of a view-name note.
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/cad/proe/UldaItemTools.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "platform/basic/Text.h"
#include "platform/proe/Solid.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString clsUlda::TextSolidModelNote(const QString& name, std::optional<QStringList>& arrText, bool bWrite)
{
    if (!bWrite)
        arrText = QStringList{QString()};
    if (name.isEmpty())
        return QString();
    // An array without elements stands for the empty variant.
    const bool empty = !arrText || arrText->isEmpty();
    QString result;
    Try([&] {
        const std::optional<proe::Model> solid = Take(oDrawing.value().GetCurrentSolid());
        if (!solid)
            return;
        std::optional<proe::ModelNote> note;
        Try([&] {
            if (const std::optional<proe::Item> item = Take(solid->GetItemByName(proe::kItemModelNote, name)))
                note = proe::ModelNote(*item);
        });
        if (!note) {
            if (bWrite && !empty) {
                Try([&] {
                    const proe::ModelNote created = Take(solid->CreateNote(*arrText));
                    Try([&] { Take(created.SetName(name)); });
                    Try([&] { Take(solid->Regenerate()); });
                });
            }
            return;
        }
        if (bWrite && empty) {
            Try([&] { Take(note->Delete()); });
            Try([&] { Take(solid->Regenerate()); });
            return;
        }
        const QStringList lines = Take(note->Lines());
        if (lines.isEmpty())
            return;
        if (!bWrite) {
            arrText = lines;
            result = lines.join(kCrLf);
            return;
        }
        Try([&] { Take(note->Lines(*arrText)); });
        Try([&] { Take(solid->Regenerate()); });
    });
    return result;
}

QString clsUlda::ModelNoteRewrite(const QString& name, const QStringList& lines)
{
    std::optional<QStringList> written = lines;
    TextSolidModelNote(name, written, true);
    std::optional<QStringList> readBack;
    return TextSolidModelNote(name, readBack, false);
}

QString clsUlda::NoteTextLines(proe::NoteInstructions* instrs, QStringList& arrText, bool bWrite)
{
    if (!instrs)
        return QString();
    QList<proe::NoteTextLine> lines = Take(instrs->TextLines());
    if (!bWrite) {
        if (lines.isEmpty())
            return QString();
        arrText = QStringList{QString()};
    } else if (lines.isEmpty()) {
        lines.append(proe::NoteTextLine{proe::NoteText{arrText.value(0)}});
    }
    QString result;
    qsizetype next = 0;
    for (proe::NoteTextLine& line : lines) {
        QString lineText;
        bool atReference = false;
        for (proe::NoteText& text : line) {
            if (bWrite) {
                // The texts after the list's end keep theirs: a reading
                // stops at the first reference, so what follows it was
                // never in the list.
                if (next < arrText.size())
                    text.Text = arrText[next++];
                continue;
            }
            lineText += text.Text;
            if (next == 0)
                arrText[0] = text.Text;
            else
                arrText.append(text.Text);
            ++next;
            if (IsReference(text.Text)) {
                atReference = true;
                break;
            }
        }
        if (bWrite)
            continue;
        // Empty lines before the first text do not show; later ones do.
        result = result.isEmpty() ? lineText : result + kCrLf + lineText;
        if (atReference)
            return result;
    }
    if (bWrite)
        instrs->SetTextLines(lines);
    return result;
}

QString clsUlda::SymbolTextValues(proe::SymbolInstructions* instrs, QStringList& arrText, bool bWrite)
{
    if (!bWrite)
        arrText = QStringList{QString()};
    if (!instrs || instrs->TextValues.isEmpty())
        return QString();
    QStringList values;
    qsizetype next = 0;
    for (proe::VariableText& variable : instrs->TextValues) {
        if (bWrite) {
            if (next >= arrText.size())
                break;
            variable.Value = arrText[next++];
        } else {
            values.append(variable.Value);
        }
    }
    if (bWrite)
        return QString();
    arrText = values;
    return values.join(kCrLf);
}

QString clsUlda::NameBeforeDash(const QString& text)
{
    const QString trimmed = basic::Trim(text);
    for (const QString& sign : {QStringLiteral("-"), QStringLiteral("—"), QStringLiteral("(")}) {
        const qsizetype at = trimmed.indexOf(sign);
        if (at >= 0)
            return basic::Trim(trimmed.left(at));
    }
    return trimmed;
}
