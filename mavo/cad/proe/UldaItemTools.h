#pragma once
// Small tools over a drawing's items that several members of the adapter
// share: an item taken as the table it is, an item as a selection of its
// own, the instructions of a note or a symbol instance, and the "&name"
// texts that stand for a model note or a parameter.
#include "mavo/cad/catia/clsMavoTake.h"
#include "platform/proe/Selection.h"
#include "platform/proe/Table.h"

#include <QString>
#include <optional>

// The item as a table; the caller has checked its kind.
inline proe::Table AsTable(const proe::Item& item) { return proe::Table(item.LinkOf(), item.ModelId(), item.ItemId()); }

// The item selected alone: no view, point or component path.
inline proe::Selection SelectionOf(const proe::Item& item)
{
    proe::Selection selection;
    selection.SelItem = item;
    return selection;
}

// "&" and at least one more character: a text that stands for a model note
// or a parameter of that name.
inline bool IsReference(const QString& text) { return text.size() >= 2 && text.startsWith(QLatin1Char('&')); }

// The instructions of a note or a symbol instance with its names resolved,
// else as stored. Each read runs through `read`, the caller's way with a
// step that fails (skipped with its failure kept, or passed over).
template <class Item, class Read>
auto InstructionsOf(const Item& item, Read&& read)
{
    std::optional<decltype(Take(item.GetInstructions()))> instrs;
    read([&] { instrs = Take(item.GetInstructions()); });
    if (!instrs)
        read([&] { instrs = Take(item.GetInstructions(false)); });
    return instrs;
}
