#include "platform/proe/Selection.h"

namespace proe {

std::optional<Model> Selection::SelModel() const
{
    if (!SelItem)
        return std::nullopt;
    return Model(SelItem->LinkOf(), SelItem->ModelId());
}

namespace {

// The model at the end of a path: the root as the drawing writes it, then
// the model of each component feature in turn.
std::optional<QString> ModelAtPath(Session& session, const OpenModel& drawing, const QString& root,
                                   const QList<qint64>& path)
{
    const SessionState& state = session.State();
    std::optional<QString> id = InSessionModel(state, drawing, root);
    for (qint64 feature : path) {
        if (!id)
            return std::nullopt;
        const OpenModel* model = LoadedModel(session, *id);
        const ComponentData* component = model ? FindById(model->data.components, feature) : nullptr;
        if (!component)
            return std::nullopt;
        id = InSessionModel(state, *model, component->model);
    }
    return id;
}

} // namespace

RefData ToRefData(const SessionState& state, const OpenModel& drawing, const Selection& selection)
{
    RefData ref;
    if (selection.SelItem) {
        ref.kind = selection.SelItem->ItemKind();
        ref.id = selection.SelItem->ItemId();
        if (selection.SelItem->ModelId() != drawing.id) {
            ref.root = selection.PathRoot;
            ref.path = selection.Path;
            if (ref.root.isEmpty()) {
                if (const OpenModel* model = state.Find(selection.SelItem->ModelId()))
                    ref.root = FileNameOf(model->fullName);
                ref.path.clear();
            }
        }
    }
    if (selection.SelView2D && selection.SelView2D->ModelId() == drawing.id)
        ref.view = selection.SelView2D->ItemId();
    ref.at = selection.Point;
    return ref;
}

Selection FromRefData(const std::shared_ptr<Link>& link, const OpenModel& drawing,
                      const RefData& ref)
{
    Selection selection;
    if (ref.root.isEmpty()) {
        if (drawing.data.HasItem(ref.kind, ref.id))
            selection.SelItem = Item(link, drawing.id, ref.kind, ref.id);
    } else if (const auto model = ModelAtPath(*link->SessionOf(), drawing, ref.root, ref.path)) {
        const OpenModel* holder = LoadedModel(*link->SessionOf(), *model);
        if (holder && holder->data.HasItem(ref.kind, ref.id))
            selection.SelItem = Item(link, *model, ref.kind, ref.id);
        selection.PathRoot = ref.root;
        selection.Path = ref.path;
    }
    if (ref.view && drawing.data.FindView(ref.view))
        selection.SelView2D = View(link, drawing.id, ref.view);
    selection.Point = ref.at;
    return selection;
}

AttachData ToAttachData(const SessionState& state, const OpenModel& drawing, const Attachment& attachment)
{
    AttachData data;
    data.type = attachment.Type;
    data.at = attachment.Point;
    if (attachment.InView && attachment.InView->ModelId() == drawing.id)
        data.view = attachment.InView->ItemId();
    if (attachment.Type != kAttachFree && attachment.AttachedGeometry) {
        data.to = ToRefData(state, drawing, *attachment.AttachedGeometry);
        if (!data.view && data.to->view)
            data.view = data.to->view;
    }
    return data;
}

Attachment FromAttachData(const std::shared_ptr<Link>& link, const OpenModel& drawing,
                          const AttachData& data)
{
    Attachment attachment;
    attachment.Type = data.type;
    attachment.Point = data.at;
    if (data.view && drawing.data.FindView(data.view) && data.type == kAttachFree)
        attachment.InView = View(link, drawing.id, data.view);
    if (data.to)
        attachment.AttachedGeometry = FromRefData(link, drawing, *data.to);
    return attachment;
}

} // namespace proe
