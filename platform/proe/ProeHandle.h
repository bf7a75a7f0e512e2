#pragma once
// What every object of a Connection shares: the link to the session at
// the epoch the Connection was made at. Each member call enters through
// it: the host lives, the epoch has not moved, no drop fires at this call;
// else the lost connection (0x800706BE, or 462 for a drop armed so).
// Handles are small values of ids {model, item kind, item id}.
#include "platform/cadsession/FaultPlan.h"
#include "platform/cadsession/Handle.h"
#include "platform/proe/ProeSession.h"

#include <memory>
#include <utility>

namespace proe {

template <class T>
class Sequence;

constexpr qint32 kConnectionLost = -2147023170; // 0x800706BE
constexpr qint32 kServerUnavailable = 462;

// The lost connection with its description.
basic::ErrObject LostConnection(qint32 number = kConnectionLost);
// "Member: reason" as the automation failure.
basic::ErrObject MemberFailure(const QString& member, const QString& reason);

class Link {
public:
    Link(std::shared_ptr<Session> session, std::shared_ptr<cadsession::FaultPlan> faults);

    // The start of every member call; `argument` tells calls apart
    // ("Drawing.ListDetailItems" with "3" also counts as
    // "Drawing.ListDetailItems(3)").
    Status Enter(const QString& member, const QString& argument = QString());
    bool Lost();
    void Disconnect() { m_disconnected = true; }

    const std::shared_ptr<Session>& SessionOf() const { return m_session; }
    qint64 Epoch() const { return m_epoch; }

private:
    // Moves the session's epoch: every Connection made before is lost.
    void Drop(qint32 number);
    Status Count(const QString& member);

    std::shared_ptr<Session> m_session;
    std::shared_ptr<cadsession::FaultPlan> m_faults;
    qint64 m_epoch = 0;
    bool m_disconnected = false;
};

// The base of the handles: the link, the model's document id, the item.
class Handle : public cadsession::HandleBase<Session> {
public:
    const QString& ModelId() const { return m_document; }
    qint64 ItemId() const { return m_id; }
    int ItemKind() const { return int(m_owner); }
    const std::shared_ptr<Link>& LinkOf() const { return m_link; }

protected:
    Handle() = default;
    Handle(std::shared_ptr<Link> link, QString model, int kind = 0, qint64 id = 0)
        : HandleBase(link ? link->SessionOf() : nullptr, std::move(model), id, kind), m_link(std::move(link))
    {
    }
    // Enters the member and gives the model's content.
    Result<OpenModel*> Enter(const QString& member, const QString& argument = QString()) const;
    Status EnterOnly(const QString& member, const QString& argument = QString()) const;

    // Enters the member "kind.member" ("Layer.Name") and finds the
    // handle's element in the model's content by `find` (null when it is
    // gone: "The object has been deleted"); the model with the element.
    template <class Find>
    auto Entering(const char* kind, const char* member, const QString& argument, Find find) const
        -> Result<std::pair<OpenModel*, decltype(find(std::declval<ModelData&>()))>>
    {
        auto model = Enter(QLatin1String(kind) + QLatin1Char('.') + QLatin1String(member), argument);
        if (!model)
            return model.Error();
        const auto element = find(model.Value()->data);
        if (!element)
            return Failure(cadsession::kDeleted);
        return std::pair{model.Value(), element};
    }

    // A field of an element looked up (`found`: its model and its data), as
    // a property reads it.
    template <class Found, class Data, class T>
    static Result<T> FieldOf(const Found& found, T Data::*field)
    {
        if (!found)
            return found.Error();
        return found.Value().second->*field;
    }

    // The handles of a list of the content, one each as `make` gives it.
    template <class T, class Items, class Make>
    Sequence<T> SequenceOf(const Items& items, Make make) const
    {
        QList<T> handles;
        for (const auto& item : items)
            handles.append(make(item));
        return Sequence<T>(m_link, handles);
    }

    // Enters `member` and gives the handles of the model's list `items`.
    template <class T, class Item, class Make>
    Result<Sequence<T>> Listing(const QString& member, QList<Item> ModelData::*items, Make make) const
    {
        auto model = Enter(member);
        if (!model)
            return model.Error();
        return SequenceOf<T>(model.Value()->data.*items, make);
    }

    // Puts `changed` over the model's attached item `data` (of the kind
    // `kind`): what is offset from it moves with its attach point; a
    // content change only when it changes.
    template <class Data>
    Status Replacing(OpenModel& model, Data& data, const Data& changed, int kind) const
    {
        if (changed == data)
            return Success();
        const Point delta{changed.attach.at[0] - data.attach.at[0], changed.attach.at[1] - data.attach.at[1]};
        data = changed;
        model.data.MoveOffsetItems(kind, data.id, delta);
        model.data.PruneReferences();
        m_session->ContentChanged(model);
        return Success();
    }

    // `value` once the member call's look-up `found` holds.
    template <class T, class Found>
    static Result<T> Once(const Found& found, T value)
    {
        if (!found)
            return found.Error();
        return value;
    }

    // Takes an element looked up (`found`: its model and its data) out of
    // the model's list `items`, a content change; with `prune`, the
    // references to it go too.
    template <class Found, class Item>
    Status Removing(const Found& found, QList<Item> ModelData::*items, bool prune) const
    {
        if (!found)
            return found.Error();
        const auto [model, data] = found.Value();
        const qint64 id = data->id;
        (model->data.*items).removeIf([id](const Item& item) { return item.id == id; });
        if (prune)
            model->data.PruneReferences();
        m_session->ContentChanged(*model);
        return Success();
    }

    // Counts a repaint or a regeneration of the session (`counter`) once
    // the member call's look-up `found` holds.
    template <class Found>
    Status Counting(const Found& found, qint64 ProeExtra::*counter) const
    {
        if (!found)
            return found.Error();
        m_session->SessionChange([counter](SessionState& state) { ++(state.extra.*counter); });
        return Success();
    }

    std::shared_ptr<Link> m_link;
};

// A snapshot of handles, 0-based ("Sequence.Count", "Sequence.Item").
template <class T>
class Sequence {
public:
    Sequence() = default;
    Sequence(std::shared_ptr<Link> link, QList<T> items) : m_link(std::move(link)), m_items(std::move(items)) {}
    Result<int> Count() const
    {
        if (const Status entered = m_link->Enter(QStringLiteral("Sequence.Count")); !entered)
            return entered.Error();
        return int(m_items.size());
    }
    Result<T> Item(int index) const
    {
        if (const Status entered = m_link->Enter(QStringLiteral("Sequence.Item")); !entered)
            return entered.Error();
        if (index < 0 || index >= m_items.size())
            return MemberFailure(QStringLiteral("Item"), QStringLiteral("index %1 outside 0..%2").arg(index).arg(m_items.size() - 1));
        return m_items[index];
    }
    const QList<T>& Items() const { return m_items; }

private:
    std::shared_ptr<Link> m_link;
    QList<T> m_items;
};

} // namespace proe
