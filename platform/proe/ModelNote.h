#pragma once
// A model note (item kind 9) of a part or an assembly: a name and its
// lines, one text a line. Lines are given as a copy; setting them replaces
// them all.
#include "platform/proe/DrawingItems.h"

namespace proe {

class ModelNote : public Item {
public:
    ModelNote() = default;
    explicit ModelNote(const Item& item) : Item(item) {}
    ModelNote(std::shared_ptr<Link> link, QString model, qint64 id)
        : Item(std::move(link), std::move(model), kItemModelNote, id) {}
    Result<QString> Name() const;
    Status SetName(const QString& name) const;
    Result<QStringList> Lines() const;
    Status Lines(const QStringList& lines) const;
    Status Delete() const;

private:
    Result<std::pair<OpenModel*, ModelNoteData*>> Data(const char* member) const;
};

} // namespace proe
