#pragma once
// The base of every handle: a small copyable value of ids that forwards
// each call to the session. Two handles are the same object exactly when
// their ids are equal, across flushes, reloads and processes.
#include "platform/catia/CatiaResult.h"

#include <QString>
#include <memory>

namespace catia {

class Session;
struct OpenDocument;
struct DrawingData;
struct SheetData;
struct ViewData;

class Handle {
public:
    bool operator==(const Handle& other) const;

protected:
    Handle() = default;
    Handle(std::shared_ptr<Session> session, QString document, qint64 id = 0, qint64 owner = 0)
        : m_session(std::move(session)), m_document(std::move(document)), m_id(id), m_owner(owner)
    {
    }

    Result<OpenDocument*> Doc() const;
    Result<DrawingData*> Drawing() const;
    // The sheet of id m_id (or, with owner, of the view m_owner).
    Result<SheetData*> SheetOf(qint64 id) const;
    Result<ViewData*> ViewOf(qint64 id, SheetData** sheet = nullptr) const;
    // Marks the document's content changed.
    void Changed() const;

    std::shared_ptr<Session> m_session;
    QString m_document;
    qint64 m_id = 0;
    qint64 m_owner = 0; // the view of an element, the sheet of a view
};

} // namespace catia
