#pragma once
// The handles of the session's documents: the collection, a document of
// any kind and its typed casts, the selection of a drawing, and the mass
// and material of parts and products. A document that a generated view
// links to but that is not open is an unloaded stub: name and kind from
// its path, no content, mass 0.
#include "platform/catia/CatiaDrawing.h"

#include <optional>

namespace catia {

class DrawingDocument;
class PartDocument;
class ProductDocument;
class Selection;

class Document : public Handle {
public:
    Document() = default;
    Result<QString> Name() const;
    // Absolute native path; the Name while never saved.
    Result<QString> FullName() const;
    Result<Kind> DocumentKind() const;
    Status Activate() const;
    // Leaves the session without writing anything.
    Status Close() const;
    Status Save() const;
    Status SaveAs(const QString& path) const;
    Result<bool> Saved() const;
    bool IsStub() const { return !m_stub.isEmpty(); }
    // The session's id of the document (empty for a stub).
    const QString& Id() const { return m_document; }

    // Exactly one of the casts succeeds, by kind.
    std::optional<DrawingDocument> AsDrawing() const;
    std::optional<PartDocument> AsPart() const;
    std::optional<ProductDocument> AsProduct() const;

protected:
    friend class Documents;
    friend class View;
    friend class Sheets;
    friend class Inertia;
    friend class Application;
    friend class ElementAccess;
    Document(std::shared_ptr<Session> session, QString id, QString stub = QString())
        : Handle(std::move(session), std::move(id)), m_stub(std::move(stub))
    {
    }
    QString m_stub; // the full name of an unloaded link
};

class DrawingDocument : public Document {
public:
    DrawingDocument() = default;
    catia::Sheets Sheets() const;
    catia::Selection Selection() const;

private:
    friend class Document;
    using Document::Document;
};

class Inertia : public Handle {
public:
    Inertia() = default;
    // kg: a part's volume × density; a product's Σ count × component mass.
    Result<double> Mass() const;

private:
    friend class Product;
    Inertia(const Document& document) : m_of(document) {}
    Document m_of;
};

class Product : public Handle {
public:
    Product() = default;
    // Only "Inertia".
    Result<catia::Inertia> GetTechnologicalObject(const QString& name) const;

private:
    friend class PartDocument;
    friend class ProductDocument;
    Product(const Document& document) : m_of(document) {}
    Document m_of;
};

class Material {
public:
    QString Name() const { return m_data.name; }

private:
    friend class MaterialManager;
    explicit Material(MaterialData data) : m_data(std::move(data)) {}
    MaterialData m_data;
};

class Part;

class MaterialManager {
public:
    MaterialManager() = default;
    // The material applied to the part, or none.
    Result<std::optional<Material>> MaterialOnPart(const Part& part) const;

private:
};

class Part : public Handle {
public:
    Part() = default;
    // Only "CATMatManagerVBExt".
    Result<MaterialManager> GetItem(const QString& name) const;
    // kg/m³: the applied material's, 1000 without one.
    Result<double> Density() const;

private:
    friend class PartDocument;
    friend class MaterialManager;
    using Handle::Handle;
};

class PartDocument : public Document {
public:
    PartDocument() = default;
    catia::Product Product() const;
    // An error for an unloaded stub.
    Result<catia::Part> Part() const;

private:
    friend class Document;
    using Document::Document;
};

class ProductDocument : public Document {
public:
    ProductDocument() = default;
    catia::Product Product() const;

private:
    friend class Document;
    using Document::Document;
};

// One per document, in process memory only.
class Selection : public Handle {
public:
    Selection() = default;
    Status Clear() const;
    Result<int> Count() const;
    Status Add(const Sheet& sheet) const;
    Status Add(const View& view) const;
    Status Add(const Text& text) const;
    Status Add(const Picture& picture) const;
    Status Add(const Line& line) const;
    // The two fixed queries over the active view of the active sheet; the
    // selection is emptied first.
    Status Search(const QString& query) const;
    // Removes the selected elements; the selection is left empty.
    Status Delete() const;
    // Puts the selected elements on the session clipboard.
    Status Copy() const;
    // Into the selected view, or the selected sheet's active view; the
    // pasted elements become the selection.
    Status Paste() const;

private:
    friend class DrawingDocument;
    using Handle::Handle;
};

class Documents : public Handle {
public:
    Documents() = default;
    Result<int> Count() const;
    Result<Document> Item(int index) const;
    Result<Document> Item(const QString& name) const;
    // Only "Drawing": "DrawingN", one A4 portrait sheet; becomes active.
    Result<DrawingDocument> Add(const QString& type) const;
    // Kind by extension; an open file gives its document; becomes active.
    Result<Document> Open(const QString& path) const;

private:
    friend class Application;
    explicit Documents(std::shared_ptr<Session> session) : Handle(std::move(session), QString()) {}
};

} // namespace catia
