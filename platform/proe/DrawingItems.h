#pragma once
// Items of a drawing by kind and id (`Type`, "ID"), and the two kinds
// whose members are few: layers (8), whose deletion leaves their members,
// and dimensions (10) with their texts.
#include "platform/proe/ProeHandle.h"

#include <QStringList>

namespace proe {

class Item : public Handle {
public:
    Item() = default;
    Item(std::shared_ptr<Link> link, QString model, int kind, qint64 id) : Handle(std::move(link), std::move(model), kind, id) {}
    Result<int> Type() const;
    Result<qint64> ID() const;

private:
    // Enters `member`; "The object has been deleted" once the item has left
    // its model.
    Status Present(const QString& member) const;
};

class Layer : public Item {
public:
    Layer() = default;
    explicit Layer(const Item& item) : Item(item) {}
    Layer(std::shared_ptr<Link> link, QString model, qint64 id) : Item(std::move(link), std::move(model), kItemLayer, id) {}
    Result<QString> Name() const;
    Result<Sequence<Item>> ListItems() const;
    // An item of this drawing; a member already there stays once.
    Status AddItem(const Handle& item) const;
    Status RemoveItem(const Handle& item) const;
    Status Delete() const;

private:
    Result<std::pair<OpenModel*, LayerData*>> Data(const char* member) const;
};

class Dimension : public Item {
public:
    Dimension() = default;
    explicit Dimension(const Item& item) : Item(item) {}
    Result<QStringList> Texts() const;
    Status Texts(const QStringList& texts) const;
    Result<bool> IsDisplayed() const;
    // The sheet of the view that shows it.
    Result<int> Sheet() const;

private:
    Result<std::pair<OpenModel*, DimensionData*>> Data(const char* member) const;
};

} // namespace proe
