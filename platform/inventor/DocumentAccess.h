#pragma once
// The document access component ("Inventor.DocumentAccess"): it opens
// files on its own, without a running session, with the same readers and
// writers, and saves them through a save set. One is created per use; its
// documents live as long as it does or until CloseAll. It takes the
// running session's version, else 14.
#include "platform/cadsession/Result.h"
#include "platform/com/ComObject.h"
#include "platform/inventor/InventorModel.h"
#include "platform/inventor/TransientObjects.h"

#include <memory>

namespace inventor {

constexpr const char* kAccessProgId = "Inventor.DocumentAccess";

struct AccessState;

// A file a document references.
class AccessReference {
public:
    QString FullFileName() const;
    // 49665 resolved, 49668 missing.
    int Status() const;
    bool Suppressed() const;
    // Repoints every use of the file; a missing file or one of another kind
    // is an error.
    cadsession::Status ReplaceReference(const QString& path);

private:
    friend class AccessDocument;
    AccessReference(std::shared_ptr<AccessState> state, int document, QString path)
        : m_state(std::move(state)), m_document(document), m_path(std::move(path))
    {
    }
    std::shared_ptr<AccessState> m_state;
    int m_document = 0;
    QString m_path; // clean absolute
};

struct AccessSheet {
    QString name; // "Лист:1"
    double width = 0, height = 0; // cm
};

class AccessDocument {
public:
    QString FullFileName() const;
    Kind DocumentKind() const;
    // The file's save counter.
    qint64 SaveCount() const;
    // The value of a property of set 1-4 by position; "" when there is none.
    QString PropertyValue(int set, int position) const;
    QList<AccessSheet> Sheets() const;
    // Distinct files in file order.
    QList<AccessReference> ReferencedFileDescriptors() const;

private:
    friend class DocumentAccess;
    friend class AccessSaveSet;
    AccessDocument(std::shared_ptr<AccessState> state, int index) : m_state(std::move(state)), m_index(index) {}
    std::shared_ptr<AccessState> m_state;
    int m_index = 0;
};

class AccessSaveSet {
public:
    void AddFileToSave(const AccessDocument& document, const QString& path);
    // Writes each file at once or not at all and raises its counter; a write
    // refused (a read-only folder) fails and that counter stays.
    cadsession::Status ExecuteSave();

private:
    friend class DocumentAccess;
    explicit AccessSaveSet(std::shared_ptr<AccessState> state) : m_state(std::move(state)) {}
    std::shared_ptr<AccessState> m_state;
};

class DocumentAccess final : public com::IObject {
public:
    DocumentAccess();
    // None for a missing, corrupt or newer file.
    std::optional<AccessDocument> Open(const QString& path);
    // The same with options; refused in version 10.
    cadsession::Result<std::optional<AccessDocument>> Open(const QString& path, const NameValueMap& options);
    AccessSaveSet SaveSet();
    void CloseAll();
    int Version() const;

private:
    std::shared_ptr<AccessState> m_state;
};

// Points the uses of `old` (clean absolute) in a document of `folder` at
// `path`: occurrences, derived sources and the models of drawing views.
void RepointReferences(DocumentData& data, const QString& folder, const QString& old, const QString& path);

} // namespace inventor
