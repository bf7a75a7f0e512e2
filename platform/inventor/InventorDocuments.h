#pragma once
// The session's documents. A document stays loaded while it has a window,
// explicit invisible opens, or a loaded document that references it (an
// occurrence's file, a derived part's source): opening a file also loads,
// invisibly, every file it references, recursively, each right after the
// one that first needed it. `Close` never writes and drops what nothing
// holds any more; `Save` writes the document and its loaded dependents
// that have unsaved changes.
#include "platform/inventor/InventorSets.h"

namespace inventor {

class ComponentDefinition;
class Materials;
class SelectSet;

class Document : public Handle {
public:
    Document() = default;
    Document(std::shared_ptr<Session> session, QString document) : Handle(std::move(session), std::move(document)) {}

    // An absolute path, "" before the first save.
    Result<QString> FullFileName() const;
    // The full file name; before the first save the display name. Refused
    // in version 10.
    Result<QString> FullDocumentName() const;
    // The file name with its extension ("Drawing1" before the first save).
    Result<QString> DisplayName() const;
    // 12290 part, 12291 assembly, 12292 drawing.
    Result<int> DocumentType() const;
    Result<Kind> DocumentKind() const;
    // True while there are no unsaved changes (c/g).
    Result<bool> Saved() const;

    inventor::PropertySets PropertySets() const;
    inventor::AttributeSets AttributeSets() const;

    // Counted.
    Status Update() const;
    // An error for a document without a window.
    Status Activate() const;
    // Writes the file and every loaded dependent with unsaved changes; an
    // error for a document never saved.
    Status Save() const;
    // With `copy`, writes a copy and the document stays as it is.
    Status SaveAs(const QString& path, bool copy) const;
    // Drops the window and one explicit open; never writes.
    Status Close(bool skipSave = false) const;

    // A part's or an assembly's definition; an error for a drawing.
    Result<inventor::ComponentDefinition> ComponentDefinition() const;
    // ComponentDefinitions.Count: 1, 0 for a drawing.
    Result<int> ComponentDefinitionsCount() const;
    // A part's materials; an error for another kind.
    Result<inventor::Materials> Materials() const;
    // Kept in the session, not in the file: no content change.
    inventor::SelectSet SelectSet() const;
};

class Documents : public Handle {
public:
    explicit Documents(std::shared_ptr<Session> session) : Handle(std::move(session), QString()) {}

    // Every loaded document (window, invisible, reference) in order of entry.
    Result<int> Count() const;
    Result<Document> Item(int index) const;
    // The loaded document of that full file name; an error when none is.
    Result<Document> ItemByName(const QString& fullFileName) const;
    // The kind by extension must match the file's format. Loads the
    // references. A loaded document is returned; `visible` gives it a
    // window and activates it.
    Result<Document> Open(const QString& path, bool visible = true) const;
    // 12290, 12291 or 12292: "Part1", "Assembly1", "Drawing1" (counted per
    // session); a drawing has one bare sheet "Лист", A3 landscape; a
    // template file gives its content. Unsaved, FullFileName "".
    Result<Document> Add(int documentType, const QString& templateFile = QString(), bool visible = true) const;
};

} // namespace inventor
