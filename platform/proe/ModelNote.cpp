/*
 * Reads and changes the model notes kept in an open model's data. Each ModelNote call goes through
 * Data, which enters the model and looks the note up by id again, so the handle keeps no pointer
 * into the list between calls. Changes are made in place and then reported to the session with
 * ContentChanged. The Model calls find a note by name, add one, or count a regeneration.
 */
#include "platform/proe/ModelNote.h"

#include "platform/proe/Model.h"

namespace proe {

Result<std::pair<OpenModel*, ModelNoteData*>> ModelNote::Data(const char* member) const
{
    auto model = Enter(QStringLiteral("ModelNote.") + QLatin1String(member));
    if (!model)
        return model.Error();
    // The handle can outlive its note: after Delete the id is no longer in the list, and a further
    // call through the same handle ends here with an error.
    ModelNoteData* note = ModelData::FindById(model.Value()->data.modelNotes, m_id);
    if (!note)
        return Failure(QStringLiteral("The object has been deleted"));
    return std::pair{model.Value(), note};
}

Result<QString> ModelNote::Name() const
{
    auto note = Data("Name");
    return note ? Result<QString>(note.Value().second->name) : note.Error();
}

Status ModelNote::SetName(const QString& name) const
{
    auto note = Data("SetName");
    if (!note)
        return note.Error();
    note.Value().second->name = name;
    m_session->ContentChanged(*note.Value().first);
    return Success();
}

Result<QStringList> ModelNote::Lines() const
{
    auto note = Data("Lines");
    return note ? Result<QStringList>(note.Value().second->lines) : note.Error();
}

Status ModelNote::Lines(const QStringList& lines) const
{
    auto note = Data("SetLines");
    if (!note)
        return note.Error();
    note.Value().second->lines = lines;
    m_session->ContentChanged(*note.Value().first);
    return Success();
}

Status ModelNote::Delete() const
{
    auto note = Data("Delete");
    if (!note)
        return note.Error();
    const qint64 id = m_id;
    // Removal ends the life of the entry `note` points to, so the test compares a copied id, and
    // only the model pointer is used afterwards.
    note.Value().first->data.modelNotes.removeIf([id](const ModelNoteData& data) { return data.id == id; });
    m_session->ContentChanged(*note.Value().first);
    return Success();
}

// The model notes of a part or an assembly, reached from the model.

Result<std::optional<Item>> Model::GetItemByName(int kind, const QString& name) const
{
    auto model = Enter(QStringLiteral("Model.GetItemByName"), QString::number(kind));
    if (!model)
        return model.Error();
    // Another kind is an error, while a note name that matches nothing gives an empty optional.
    if (kind != kItemModelNote)
        return MemberFailure(QStringLiteral("GetItemByName"), QStringLiteral("kind %1 not supported").arg(kind));
    for (const ModelNoteData& note : model.Value()->data.modelNotes) {
        if (note.name.compare(name, Qt::CaseInsensitive) == 0)
            return std::optional<Item>(Item(m_link, m_document, kind, note.id));
    }
    return std::optional<Item>();
}

Result<ModelNote> Model::CreateNote(const QStringList& lines) const
{
    auto model = Enter(QStringLiteral("Model.CreateNote"));
    if (!model)
        return model.Error();
    ModelData& data = model.Value()->data;
    if (data.kind != Kind::Part && data.kind != Kind::Assembly)
        return MemberFailure(QStringLiteral("CreateNote"), QStringLiteral("only a part or an assembly has model notes"));
    ModelNoteData note;
    // The id is drawn before the append because the returned handle finds the note by that id
    // alone.
    note.id = data.NewId();
    note.lines = lines;
    data.modelNotes.append(note);
    m_session->ContentChanged(*model.Value());
    return ModelNote(m_link, m_document, note.id);
}

Status Model::Regenerate() const
{
    auto model = Enter(QStringLiteral("Model.Regenerate"));
    if (!model)
        return model.Error();
    m_session->SessionChange([](SessionState& state) { ++state.extra.regenerates; });
    return Success();
}

} // namespace proe
