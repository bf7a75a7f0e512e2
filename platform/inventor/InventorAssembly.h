#pragma once
// Assemblies: occurrences of files and virtual components, and the
// assembly browser with its folders.
//
// `Occurrences` lists the occurrences in the browser's order, folders
// flattened. Occurrence names compare with case ignored: a sibling's name
// or an empty one is an error and the name stays. A virtual occurrence has
// a definition of its own, named after it. The browser pane
// "AmBrowserArrangement" shows "Представления", "Начало координат", then
// the occurrences and folders; below version 14 there are no folders.
#include "platform/inventor/InventorComponents.h"
#include "platform/inventor/InventorDocuments.h"

namespace inventor {

constexpr int kOccurrenceNodeObject = 67113776;

// The occurrence ids of an assembly in browser order, folders flattened.
QList<qint64> BrowserOrder(const AssemblyData& assembly);
// The occurrence of an id; null when gone.
OccurrenceData* FindOccurrence(AssemblyData& assembly, qint64 id);

class Occurrence : public Handle {
public:
    Result<QString> Name() const;
    Status Name(const QString& name) const;
    // The definition of the file (an error when it is missing or not
    // loaded), or the virtual component's.
    Result<ComponentDefinition> Definition() const;
    // ReferencedFileDescriptor.FullFileName: "" for a virtual occurrence.
    Result<QString> FullFileName() const;
    // ReferencedDocumentDescriptor.FullDocumentName; refused in version 10.
    Result<QString> FullDocumentName() const;
    // The occurrence's own structure, else its definition's.
    Result<int> BOMStructure() const;
    Status BOMStructure(int structure) const;
    Result<bool> Suppressed() const;
    Status Suppressed(bool suppressed) const;
    Result<bool> IsVirtual() const;
    inventor::AttributeSets AttributeSets() const;
    qint64 Id() const { return m_id; }

private:
    friend class Occurrences;
    friend class AssemblyDocument;
    using Handle::Handle;
    Result<OccurrenceData*> Find() const;
    QString Folder() const;
};

class Occurrences : public Handle {
public:
    Result<int> Count() const;
    Result<Occurrence> Item(int index) const;
    // Case ignored.
    Result<Occurrence> ItemByName(const QString& name) const;
    // "name:n" with the smallest free n, with a new virtual definition.
    Result<Occurrence> AddVirtual(const QString& name, const Matrix& position) const;
    // c/g: an occurrence of a part or assembly file, named after it, the
    // file loaded as a reference.
    Result<Occurrence> Add(const QString& path, const Matrix& position) const;

private:
    friend class ComponentDefinition;
    using Handle::Handle;
};

// A node of the assembly browser.
struct AssemblyNodeData {
    QString label;
    int type = 0; // NativeObject.Type: 67113776 for an occurrence
    qint64 occurrence = 0;
    QList<AssemblyNodeData> nodes;
};

class BrowserFolder : public Handle {
public:
    Result<QString> Name() const;
    // Puts the folder's occurrences back at its place.
    Status Delete() const;

private:
    friend class AssemblyDocument;
    BrowserFolder(std::shared_ptr<Session> session, QString document, QString name)
        : Handle(std::move(session), std::move(document)), m_name(std::move(name))
    {
    }
    QString m_name;
};

class AssemblyDocument : public Document {
public:
    AssemblyDocument(std::shared_ptr<Session> session, QString document) : Document(std::move(session), std::move(document)) {}

    // Pane 1: "AmBrowserArrangement".
    Result<QString> BrowserPaneName() const;
    Result<AssemblyNodeData> BrowserTopNode() const;
    // Moves `node` before or after `target` within one container.
    Status Reorder(const Occurrence& target, bool before, const Occurrence& node) const;
    // A folder of top-level occurrences at the first one's place; an error
    // below version 14.
    Result<BrowserFolder> AddBrowserFolder(const QString& name, const QList<Occurrence>& occurrences) const;
    // 0 below version 14.
    Result<int> BrowserFoldersCount() const;
    Result<BrowserFolder> BrowserFolders(int index) const;
};

// The assembly of a document, none for another kind.
std::optional<AssemblyDocument> AsAssembly(const Document& document);

} // namespace inventor
