#pragma once
// The base of every CATIA handle: the session layer's handle of ids, with
// the drawing, sheet and view an id names.
#include "platform/cadsession/Handle.h"
#include "platform/catia/CatiaResult.h"
#include "platform/catia/Session.h"

#include <QString>
#include <memory>

namespace catia {

class Handle : public cadsession::HandleBase<Session> {
protected:
    Handle() = default;
    Handle(std::shared_ptr<Session> session, QString document, qint64 id = 0, qint64 owner = 0)
        : HandleBase(std::move(session), std::move(document), id, owner)
    {
    }

    Result<DrawingData*> Drawing() const;
    // The sheet of id m_id (or, with owner, of the view m_owner).
    Result<SheetData*> SheetOf(qint64 id) const;
    Result<ViewData*> ViewOf(qint64 id, SheetData** sheet = nullptr) const;

    // An element's place in its collection when last found; a hint only,
    // checked against the id at each use (not part of the identity).
    mutable qsizetype m_at = -1;
};

} // namespace catia
