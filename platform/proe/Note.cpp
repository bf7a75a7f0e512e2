/*
 * Reads and changes one note of an open model. A Note holds an id rather than the data, and its
 * methods look the data up through Data before they work on it. GetInstructions copies the stored
 * note into a NoteInstructions value, the caller edits that copy, and Modify turns it back into
 * stored form; until then the model is untouched. Callers that mean to write back should ask for
 * names, because Modify stores the text as it gets it and resolved references would replace the
 * &name forms.
 */
#include "platform/proe/Note.h"

#include "platform/proe/SheetSvg.h"
#include "platform/proe/Symbol.h"

#include <QRegularExpression>

namespace proe {

// A run with empty text is stored as a single space, so stored runs made here have at least one
// character. FromTextLines does not undo this: "" comes back as " ".
QList<TextLine> ToTextLines(const QList<NoteTextLine>& lines)
{
    QList<TextLine> stored;
    for (const NoteTextLine& line : lines) {
        TextLine runs;
        for (const NoteText& run : line)
            runs.append({run.Text.isEmpty() ? QStringLiteral(" ") : run.Text, run.Height, run.Underline});
        stored.append(runs);
    }
    return stored;
}

QList<NoteTextLine> FromTextLines(const QList<TextLine>& lines)
{
    QList<NoteTextLine> result;
    for (const TextLine& line : lines) {
        NoteTextLine runs;
        for (const TextData& run : line)
            runs.append({run.text, run.height, run.underline});
        result.append(runs);
    }
    return result;
}

// Returns the top edge, then the bottom edge, both from left to right. `line` must be a valid
// index, as it is not checked here.
std::array<std::array<Point, 2>, 2> NoteLineEnvelope(const NoteData& note, int line, double textHeight)
{
    double base = note.attach.at[1];
    for (int i = 0; i < line; ++i)
        base -= 1.6 * TextLineHeight(note.lines[i], textHeight);
    const TextLine& runs = note.lines[line];
    const double height = TextLineHeight(runs, textHeight);
    double width = 0;
    for (const TextData& run : runs)
        width += TextWidth(run.text, run.height > 0 ? run.height : textHeight);
    // Justification 1 centers the line on the attachment point, 2 ends it there and anything else
    // starts it there. For x 100 and width 30, left is 85, 70 or 100.
    const double left = note.attach.at[0] - (note.justification == 1 ? width / 2 : note.justification == 2 ? width : 0);
    return {{{{{left, base + height}, {left + width, base + height}}}, {{{left, base}, {left + width, base}}}}};
}

// Sets no link, so TextLines on such instructions returns the lines without entering the session.
NoteInstructions NoteInstructions::Create(const QList<NoteTextLine>& lines)
{
    NoteInstructions instructions;
    instructions.m_lines = lines;
    return instructions;
}

Result<QList<NoteTextLine>> NoteInstructions::TextLines() const
{
    if (m_link) {
        if (const Status entered = m_link->Enter(QStringLiteral("Instructions.TextLines")); !entered)
            return entered.Error();
    }
    return m_lines;
}

// An index out of range is ignored without an error.
void NoteInstructions::RemoveLine(int index)
{
    if (index >= 0 && index < m_lines.size())
        m_lines.removeAt(index);
}

// The index is clamped: with three lines, -1 inserts at the front and 9 appends.
void NoteInstructions::InsertLine(int index, const NoteTextLine& line)
{
    m_lines.insert(std::clamp<qsizetype>(index, 0, m_lines.size()), line);
}

// The id is searched only if the owner is a detail note. The pointers in the result refer to the
// open model's own data, not to a copy.
Result<std::pair<OpenModel*, NoteData*>> Note::Data(const char* member, const QString& argument) const
{
    return Entering("Note", member, argument, [this](ModelData& data) {
        return m_owner == kItemDetailNote ? data.FindNote(m_id) : nullptr;
    });
}

namespace {

// The model a drawing's references read: its stored model, else its first
// view's; null when not in session.
const ModelData* SolidOf(Session& session, const OpenModel& drawing)
{
    const SessionState& state = session.State();
    const ModelData& data = drawing.data;
    const QString file = !data.currentModel.isEmpty() ? data.currentModel
                                                     : (data.views.isEmpty() ? QString() : data.views.first().model);
    const auto id = InSessionModel(state, drawing, file);
    const OpenModel* model = id ? LoadedModel(session, *id) : nullptr;
    return model ? &model->data : nullptr;
}

// Names match by exact case, unlike model notes and xsec_name in Resolved. The first match wins,
// and the pointer is valid only while the list stays unchanged.
const ParameterData* FindParameter(const QList<ParameterData>& parameters, const QString& name)
{
    for (const ParameterData& parameter : parameters) {
        if (parameter.name == name)
            return &parameter;
    }
    return nullptr;
}

// Replaces &name references. A name is tried as a model note, as xsec_name, as a drawing parameter
// and then as a parameter of the solid; what fits none becomes ***. If mat is a text parameter
// holding Steel and foo is unknown, "&mat, &foo" gives "Steel, ***".
QString Resolved(Session& session, const OpenModel& drawing, const NoteData& note, const QString& text)
{
    const SessionState& state = session.State();
    // With Unicode properties \w covers letters such as ö; without them &Größe would be cut to
    // &Gr.
    static const QRegularExpression reference(QStringLiteral("&(\\w+)"), QRegularExpression::UseUnicodePropertiesOption);
    const ModelData* solid = SolidOf(session, drawing);
    QString result;
    qsizetype last = 0;
    for (auto match = reference.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QString name = found.captured(1);
        QString value = QStringLiteral("***");
        const bool modelNote = solid && std::any_of(solid->modelNotes.begin(), solid->modelNotes.end(), [&](const ModelNoteData& n) {
            return n.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (modelNote) {
            // A model note's name keeps its reference, ampersand included, and hides a parameter
            // of the same name.
            value = found.captured(0);
        } else if (name.compare(QLatin1String("xsec_name"), Qt::CaseInsensitive) == 0) {
            // The attachment's own view comes first, then that of the item it refers to. Without a
            // view or a section the value stays ***.
            const qint64 viewId = note.attach.view ? note.attach.view : (note.attach.to ? note.attach.to->view : 0);
            const ViewData* view = drawing.data.FindView(viewId);
            const auto model = view && view->section ? InSessionModel(state, drawing, view->model) : std::nullopt;
            const OpenModel* shown = model ? LoadedModel(session, *model) : nullptr;
            const NamedItemData* section = shown ? FindById(shown->data.crossSections, view->section) : nullptr;
            if (section)
                value = section->name;
        } else if (const ParameterData* parameter = FindParameter(drawing.data.parameters, name)) {
            value = ParameterText(*parameter);
        } else if (const ParameterData* own = solid ? FindParameter(solid->parameters, name) : nullptr) {
            value = ParameterText(*own);
        }
        // Copies the plain text between the previous match and this one, then the value.
        result += text.mid(last, found.capturedStart() - last) + value;
        last = found.capturedEnd();
    }
    return result + text.mid(last);
}

} // namespace

Result<NoteInstructions> Note::GetInstructions(bool asNames) const
{
    auto note = Data("GetInstructions", asNames ? QStringLiteral("True") : QStringLiteral("False"));
    if (!note)
        return note.Error();
    const auto [model, data] = note.Value();
    NoteInstructions instructions;
    instructions.m_link = m_link;
    instructions.m_lines = FromTextLines(data->lines);
    if (!asNames) {
        for (NoteTextLine& line : instructions.m_lines) {
            for (NoteText& run : line)
                run.Text = Resolved(*m_session, *model, *data, run.Text);
        }
    }
    instructions.IsDisplayed = data->displayed;
    instructions.Color = data->color;
    instructions.Justification = data->justification;
    instructions.TextAngle = data->angle;
    instructions.Leader.ItemAttachment = FromAttachData(m_link, *model, data->attach);
    for (const AttachData& leader : data->leaders)
        instructions.Leader.Leaders.append(FromAttachData(m_link, *model, leader));
    return instructions;
}

Status Note::Modify(const NoteInstructions& instructions) const
{
    auto note = Data("Modify");
    if (!note)
        return note.Error();
    const auto [model, data] = note.Value();
    // Checked before anything is built, so a refused call leaves the note as it was.
    if (instructions.Justification < 0 || instructions.Justification > 2)
        return MemberFailure(QStringLiteral("Modify"), QStringLiteral("justification %1 not supported").arg(instructions.Justification));
    const SessionState& state = m_session->State();
    // Starting from a copy keeps what instructions do not carry, such as id, sheet, cellOf and
    // definition.
    NoteData changed = *data;
    changed.lines = ToTextLines(instructions.m_lines);
    changed.displayed = instructions.IsDisplayed;
    changed.color = instructions.Color;
    changed.justification = instructions.Justification;
    changed.angle = instructions.TextAngle;
    // A note in a table cell keeps its stored attachment and leaders; those in the instructions
    // are ignored.
    if (!data->cellOf) {
        changed.attach = ToAttachData(state, *model, instructions.Leader.ItemAttachment);
        changed.leaders.clear();
        for (const Attachment& leader : instructions.Leader.Leaders)
            changed.leaders.append(ToAttachData(state, *model, leader));
    }
    return Replacing(*model, *data, changed, kItemDetailNote);
}

Status Note::Delete() const { return Removing(Data("Delete"), &ModelData::notes, true); }

Status Note::Show() const { return Counting(Data("Show"), &ProeExtra::repaints); }

// A note without a definition is a success with an empty optional, not an error.
Result<std::optional<SymbolDefinition>> Note::SymbolDef() const
{
    auto note = Data("SymbolDef");
    if (!note)
        return note.Error();
    const qint64 definition = note.Value().second->definition;
    if (!definition)
        return std::optional<SymbolDefinition>();
    return std::optional<SymbolDefinition>(SymbolDefinition(m_link, m_document, definition));
}

Result<std::array<std::array<Point, 2>, 2>> Note::LineEnvelope(int line) const
{
    auto note = Data("LineEnvelope");
    if (!note)
        return note.Error();
    const auto [model, data] = note.Value();
    // Lines count from 0, and this check guards the indexing in NoteLineEnvelope.
    if (line < 0 || line >= data->lines.size())
        return MemberFailure(QStringLiteral("LineEnvelope"), QStringLiteral("no line %1 (0..%2)").arg(line).arg(data->lines.size() - 1));
    return NoteLineEnvelope(*data, line, model->data.textHeight);
}

Result<int> Note::Sheet() const
{
    auto note = Data("Sheet");
    if (!note)
        return note.Error();
    return note.Value().second->sheet;
}

} // namespace proe
