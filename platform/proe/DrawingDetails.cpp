// The detail items of a drawing: listing, creation and symbol definitions
// retrieved from files.
#include "platform/proe/Drawing.h"
#include "platform/proe/ModelReader.h"
#include "platform/proe/VersionedName.h"

#include <QDir>
#include <QFileInfo>

namespace proe {

Result<Sequence<Item>> Drawing::ListDetailItems(int kind, int sheet) const
{
    auto model = Enter(QStringLiteral("Drawing.ListDetailItems"), QString::number(kind));
    if (!model)
        return model.Error();
    const ModelData& drawing = model.Value()->data;
    const auto onSheet = [sheet](int itemSheet) { return sheet == 0 || itemSheet == sheet; };
    QList<Item> items;
    switch (kind) {
    case kDetailNote:
        for (const NoteData& note : drawing.notes) {
            if (onSheet(note.sheet))
                items.append(Item(m_link, m_document, kItemDetailNote, note.id));
        }
        break;
    case kDetailSymbolDefinition:
        for (const SymbolDefinitionData& definition : drawing.definitions) {
            if (onSheet(definition.sheet))
                items.append(Item(m_link, m_document, kHandleDefinition, definition.id));
        }
        break;
    case kDetailSymbolInstance:
        for (const SymbolData& symbol : drawing.symbols) {
            if (onSheet(symbol.sheet))
                items.append(Item(m_link, m_document, kItemSymbolInstance, symbol.id));
        }
        break;
    default: return MemberFailure(QStringLiteral("ListDetailItems"), QStringLiteral("kind %1 not supported").arg(kind));
    }
    return Sequence<Item>(m_link, items);
}

Result<std::optional<Item>> Drawing::GetDetailItem(int kind, qint64 id) const
{
    auto model = Enter(QStringLiteral("Drawing.GetDetailItem"));
    if (!model)
        return model.Error();
    const ModelData& drawing = model.Value()->data;
    int handleKind = 0;
    switch (kind) {
    case kDetailNote: handleKind = kItemDetailNote; break;
    case kDetailSymbolDefinition: handleKind = kHandleDefinition; break;
    case kDetailSymbolInstance: handleKind = kItemSymbolInstance; break;
    default: return MemberFailure(QStringLiteral("GetDetailItem"), QStringLiteral("kind %1 not supported").arg(kind));
    }
    if (!drawing.HasItem(handleKind, id))
        return std::optional<Item>();
    return std::optional<Item>(Item(m_link, m_document, handleKind, id));
}

Result<Note> Drawing::CreateDetailItem(const NoteInstructions& instructions) const
{
    auto model = Enter(QStringLiteral("Drawing.CreateDetailItem"));
    if (!model)
        return model.Error();
    ModelData& drawing = model.Value()->data;
    if (instructions.Justification < 0 || instructions.Justification > 2)
        return MemberFailure(QStringLiteral("CreateDetailItem"),
                             QStringLiteral("justification %1 not supported").arg(instructions.Justification));
    if (instructions.Lines().isEmpty())
        return MemberFailure(QStringLiteral("CreateDetailItem"), QStringLiteral("a note has text lines"));
    const SessionState& state = m_session->State();
    NoteData note;
    note.id = drawing.NewId();
    note.sheet = drawing.currentSheet;
    note.lines = ToTextLines(instructions.Lines());
    note.displayed = instructions.IsDisplayed;
    note.color = instructions.Color;
    note.justification = instructions.Justification;
    note.angle = instructions.TextAngle;
    note.attach = ToAttachData(state, *model.Value(), instructions.Leader.ItemAttachment);
    for (const Attachment& leader : instructions.Leader.Leaders)
        note.leaders.append(ToAttachData(state, *model.Value(), leader));
    drawing.notes.append(note);
    drawing.PruneReferences();
    m_session->ContentChanged(*model.Value());
    return Note(m_link, m_document, note.id);
}

Result<SymbolInstance> Drawing::CreateDetailItem(const SymbolInstructions& instructions) const
{
    auto model = Enter(QStringLiteral("Drawing.CreateDetailItem"));
    if (!model)
        return model.Error();
    const auto definition = instructions.Definition();
    if (!definition || definition->ModelId() != m_document)
        return MemberFailure(QStringLiteral("CreateDetailItem"), QStringLiteral("the definition is not of this drawing"));
    ModelData& drawing = model.Value()->data;
    SymbolData symbol;
    symbol.definition = definition->ItemId();
    symbol.sheet = drawing.currentSheet;
    auto stored = StoredSymbol(m_session->State(), *model.Value(), instructions, symbol, QStringLiteral("CreateDetailItem"));
    if (!stored)
        return stored.Error();
    symbol = stored.Value();
    symbol.id = drawing.NewId();
    drawing.symbols.append(symbol);
    drawing.PruneReferences();
    m_session->ContentChanged(*model.Value());
    return SymbolInstance(m_link, m_document, symbol.id);
}

namespace {

const SymbolDefinitionData* DefinitionNamed(const ModelData& drawing, const QString& name)
{
    for (const SymbolDefinitionData& definition : drawing.definitions) {
        if (definition.name.compare(name, Qt::CaseInsensitive) == 0)
            return &definition;
    }
    return nullptr;
}

} // namespace

Result<SymbolDefinition> Drawing::CreateDetailItem(const DefinitionDescription& description) const
{
    auto model = Enter(QStringLiteral("Drawing.CreateDetailItem"));
    if (!model)
        return model.Error();
    ModelData& drawing = model.Value()->data;
    if (description.Name.trimmed().isEmpty())
        return MemberFailure(QStringLiteral("CreateDetailItem"), QStringLiteral("a symbol definition has a name"));
    if (const SymbolDefinitionData* taken = DefinitionNamed(drawing, description.Name))
        return MemberFailure(QStringLiteral("CreateDetailItem"), QStringLiteral("the symbol definition '%1' exists").arg(taken->name));
    SymbolDefinitionData definition;
    definition.id = drawing.NewId();
    definition.name = description.Name;
    definition.height = description.Height;
    for (const DefinitionAttachment& attachment : description.Attachments)
        definition.attachments.append({attachment.Type, attachment.At});
    drawing.definitions.append(definition);
    m_session->ContentChanged(*model.Value());
    return SymbolDefinition(m_link, m_document, definition.id);
}

Result<std::optional<SymbolDefinition>> Drawing::RetrieveSymbolDefinition(const QString& name, const QString&,
                                                                          const QVariant&, const QVariant&) const
{
    auto model = Enter(QStringLiteral("Drawing.RetrieveSymbolDefinition"));
    if (!model)
        return model.Error();
    ModelData& drawing = model.Value()->data;
    if (const SymbolDefinitionData* held = DefinitionNamed(drawing, name))
        return std::optional<SymbolDefinition>(SymbolDefinition(m_link, m_document, held->id));
    const ProeExtra& extra = m_session->State().extra;
    const QString option = QString(extra.ConfigOption(QStringLiteral("pro_symbol_dir"))).replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList folders;
    if (!option.isEmpty())
        folders.append(QDir(extra.workingDirectory).absoluteFilePath(option));
    folders.append(QFileInfo(model.Value()->fullName).path());
    for (const QString& folder : folders) {
        const QString file = HighestVersion(QDir(folder).filePath(name + QStringLiteral(".sym")));
        if (file.isEmpty())
            continue;
        auto bytes = ReadFileBytes(file);
        auto read = bytes ? ReadSymbol(bytes.Value(), file) : Result<SymbolFileData>(bytes.Error());
        if (!read)
            continue; // an unreadable file counts as none; the next folder is asked
        SymbolDefinitionData definition = read.Value().definition;
        definition.id = drawing.NewId();
        for (EntityData& entity : definition.entities)
            entity.id = drawing.NewId();
        drawing.definitions.append(definition);
        m_session->ContentChanged(*model.Value());
        return std::optional<SymbolDefinition>(SymbolDefinition(m_link, m_document, definition.id));
    }
    return std::optional<SymbolDefinition>();
}

} // namespace proe
