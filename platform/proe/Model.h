#pragma once
// A model in session, of any kind. Its two names: `Origin` the absolute
// path with version, `FullFileName` folder + "name.ext" without;
// `FileName` "name.ext" and "FullName" the model name stored in the file.
#include "platform/proe/ProeHandle.h"

namespace proe {

class Item;
class ModelNote;

class Model : public Handle {
public:
    Model() = default;
    Model(std::shared_ptr<Link> link, QString id) : Handle(std::move(link), std::move(id)) {}

    Result<int> Type() const;
    Result<QString> Origin() const;
    Result<QString> FileName() const;
    Result<QString> FullFileName() const;
    Result<QString> FullName() const;
    Result<bool> IsModified() const;
    // Writes "name.ext.(N+1)" beside the highest version and moves Origin
    // there; an unmodified model writes nothing. A failed save keeps Origin
    // and the mark.
    Status Save() const;
    Status Display() const;
    // Drops the model and its unsaved changes, closes its window, and takes
    // the dependents nothing else holds; a model another holds stays.
    Status Erase() const;

    // Model notes (kind 9) of a part or an assembly, by name (case-free);
    // none when absent. A new note has no name until SetName.
    Result<std::optional<Item>> GetItemByName(int kind, const QString& name) const;
    Result<ModelNote> CreateNote(const QStringList& lines) const;
    // Counted; moves nothing.
    Status Regenerate() const;

    const std::shared_ptr<Link>& LinkOf() const { return m_link; }
};

} // namespace proe
