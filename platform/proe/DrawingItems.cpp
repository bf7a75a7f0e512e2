#include "platform/proe/DrawingItems.h"

namespace proe {
Status Item::Present(const QString& member) const
{
    auto model = Enter(member);
    if (!model)
        return model.Error();
    if (!model.Value()->data.HasItem(ItemKind(), m_id))
        return Failure(cadsession::kDeleted);
    return Success();
}

Result<int> Item::Type() const { return Once(Present(QStringLiteral("Item.Type")), ItemKind()); }
Result<qint64> Item::ID() const { return Once(Present(QStringLiteral("Item.ID")), m_id); }

Result<std::pair<OpenModel*, LayerData*>> Layer::Data(const char* member) const
{
    return Entering("Layer", member, {}, [this](ModelData& data) { return data.FindLayer(m_id); });
}

Result<QString> Layer::Name() const { return FieldOf(Data("Name"), &LayerData::name); }

Result<Sequence<Item>> Layer::ListItems() const
{
    auto layer = Data("ListItems");
    if (!layer)
        return layer.Error();
    QList<Item> items;
    for (const auto& member : layer.Value().second->items) {
        if (layer.Value().first->data.HasItem(int(member[0]), member[1]))
            items.append(Item(m_link, m_document, int(member[0]), member[1]));
    }
    return Sequence<Item>(m_link, items);
}

Status Layer::AddItem(const Handle& item) const
{
    auto layer = Data("AddItem");
    if (!layer)
        return layer.Error();
    if (item.ModelId() != m_document || !layer.Value().first->data.HasItem(item.ItemKind(), item.ItemId()))
        return MemberFailure(QStringLiteral("AddItem"), QStringLiteral("the item is not of this drawing"));
    const std::array<qint64, 2> member{item.ItemKind(), item.ItemId()};
    if (!layer.Value().second->items.contains(member)) {
        layer.Value().second->items.append(member);
        m_session->ContentChanged(*layer.Value().first);
    }
    return Success();
}

Status Layer::RemoveItem(const Handle& item) const
{
    auto layer = Data("RemoveItem");
    if (!layer)
        return layer.Error();
    if (layer.Value().second->items.removeAll(std::array<qint64, 2>{item.ItemKind(), item.ItemId()}) > 0)
        m_session->ContentChanged(*layer.Value().first);
    return Success();
}

Status Layer::Delete() const { return Removing(Data("Delete"), &ModelData::layers, false); }

Result<std::pair<OpenModel*, DimensionData*>> Dimension::Data(const char* member) const
{
    return Entering("Dimension", member, {}, [this](ModelData& data) { return data.FindDimension(m_id); });
}

Result<QStringList> Dimension::Texts() const { return FieldOf(Data("Texts"), &DimensionData::texts); }

Status Dimension::Texts(const QStringList& texts) const
{
    auto dimension = Data("SetTexts");
    if (!dimension)
        return dimension.Error();
    dimension.Value().second->texts = texts;
    m_session->ContentChanged(*dimension.Value().first);
    return Success();
}

Result<bool> Dimension::IsDisplayed() const { return FieldOf(Data("IsDisplayed"), &DimensionData::displayed); }

Result<int> Dimension::Sheet() const
{
    auto dimension = Data("Sheet");
    if (!dimension)
        return dimension.Error();
    const ViewData* view = dimension.Value().first->data.FindView(dimension.Value().second->view);
    if (!view)
        return Failure(QStringLiteral("The dimension has no view"));
    return view->sheet;
}

} // namespace proe
