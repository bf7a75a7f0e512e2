#pragma once
// The base of every handle of a stand-in: a small copyable value of ids
// {session, document, element, owner} that forwards each call to the
// session. Two handles are the same object exactly when their ids are
// equal, across flushes, reloads and processes.
#include "platform/cadsession/Result.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <algorithm>
#include <initializer_list>
#include <memory>

namespace cadsession {

// What every member of a handle whose object is gone says.
inline const QString kDeleted = QStringLiteral("The object has been deleted");

// The document `id` of a session with its content (null: the session of a
// handle that is gone), or why not.
template <class SessionType>
auto DocumentOf(const std::shared_ptr<SessionType>& session, const QString& id) -> decltype(session->Document(id))
{
    if (!session)
        return Failure(kDeleted);
    return session->Document(id);
}

template <class SessionType>
class HandleBase {
public:
    bool operator==(const HandleBase& other) const
    {
        if (!m_session || !other.m_session)
            return m_session == other.m_session;
        return m_session->SessionId() == other.m_session->SessionId() && m_document == other.m_document
               && m_id == other.m_id && m_owner == other.m_owner;
    }

protected:
    HandleBase() = default;
    HandleBase(std::shared_ptr<SessionType> session, QString document, qint64 id = 0, qint64 owner = 0)
        : m_session(std::move(session)), m_document(std::move(document)), m_id(id), m_owner(owner)
    {
    }

    // The document with its content, or why not.
    auto Doc() const -> decltype(std::declval<SessionType&>().Document(QString()))
    {
        return DocumentOf(m_session, m_document);
    }

    // What `read` gives of an element looked up (a Result holding a pointer
    // to its data), or why the element is not there.
    template <class T, class Found, class Read>
    static Result<T> Reading(const Found& found, Read read)
    {
        if (!found)
            return found.Error();
        return read(*found.Value());
    }

    // `change` applied to an element looked up; the document's content is
    // marked changed unless the element is gone or `change` refused.
    template <class Found, class Change>
    Status Changing(const Found& found, Change change) const
    {
        if (!found)
            return found.Error();
        if (const Status changed = change(*found.Value()); !changed)
            return changed;
        Changed();
        return Success();
    }

    // The session's document `index` (1-based) as `make(id)` makes its
    // handle, once `ready` holds (the session live, or synced); else why not.
    template <class Make>
    auto DocumentAt(const Status& ready, int index, Make make) const -> Result<decltype(make(QString()))>
    {
        if (!ready)
            return ready.Error();
        const auto& documents = m_session->State().documents;
        if (index < 1 || index > documents.size())
            return Failure(QStringLiteral("Item: no document %1").arg(index));
        return make(documents[index - 1].id);
    }

    // Enters a new document as a session change: named by its kind's
    // counter, one past the last number given ("Drawing1", "Drawing2"),
    // and made the active one when `activate`.
    template <class Open>
    void EnterNew(Open document, const QString& counter, bool activate) const
    {
        const int number = m_session->State().counters.value(counter) + 1;
        document.name = counter + QString::number(number);
        m_session->SessionChange([document, counter, number, activate](auto& state) {
            state.counters[counter] = std::max(state.counters.value(counter), number);
            if (!state.Find(document.id))
                state.documents.append(document);
            if (activate)
                state.Activate(document.id);
        });
    }

    // Item `index` (1-based) of a list looked up, or why not: the list's
    // error, or `refusal` (its %1 the index).
    template <class T>
    static Result<T> ItemAt(const Result<QList<T>>& list, int index, const QString& refusal)
    {
        if (!list)
            return list.Error();
        if (index < 1 || index > list.Value().size())
            return Failure(refusal.arg(index));
        return list.Value()[index - 1];
    }

    // A field of an element looked up, as a property reads it.
    template <class Found, class Data, class T>
    static Result<T> Field(const Found& found, T Data::*field)
    {
        return Reading<T>(found, [field](const Data& element) { return element.*field; });
    }

    // A field of an element looked up set to `value`, as a property writes it.
    template <class Found, class Data, class T>
    Status SetField(const Found& found, T Data::*field, T value) const
    {
        return Changing(found, [&](Data& element) -> Status {
            element.*field = std::move(value);
            return Success();
        });
    }

    // A field that holds one of `codes` set to `code`; another code is
    // refused with `refusal` (its %1 the code).
    template <class Found, class Data>
    Status SetCode(const Found& found, int Data::*field, int code, std::initializer_list<int> codes,
                   const QString& refusal) const
    {
        return Changing(found, [&](Data& element) -> Status {
            if (std::find(codes.begin(), codes.end(), code) == codes.end())
                return Failure(refusal.arg(code));
            element.*field = code;
            return Success();
        });
    }

    // A length or factor set by `set` when above 0; else refused with
    // `refusal`.
    template <class Found, class Set>
    Status SetPositive(const Found& found, double value, const QString& refusal, Set set) const
    {
        return Changing(found, [&](auto& element) -> Status {
            if (!(value > 0))
                return Failure(refusal);
            set(element, value);
            return Success();
        });
    }

    // `found` (a look-up, or the session's check), or in its place the
    // test's failure of `member` once it holds.
    template <class Found>
    Found Faulted(Found found, const QString& member) const
    {
        if (found) {
            if (auto fault = m_session->Fault(member))
                return *fault;
        }
        return found;
    }

    // Makes the handle's document the session's active one (a session
    // change, no content change).
    Status ActivateDocument() const
    {
        m_session->DocumentChange(m_document, [](auto& state, auto& document) { state.Activate(document.id); });
        return Success();
    }

    // The handle's document for a save into `path`, or why not: the path
    // ends in the extension of the document's kind (`kindOf` gives a path's
    // kind, `extension` a kind's extension).
    template <class KindOf, class Extension>
    auto SaveTarget(const QString& path, KindOf kindOf, Extension extension) const -> decltype(Doc())
    {
        auto document = Doc();
        if (document && kindOf(path) != document.Value()->kind)
            return Failure(QStringLiteral("SaveAs: '%1' does not end in %2").arg(path, extension(document.Value()->kind)));
        return document;
    }

    // The handle's document saved into the file `fullName` (a session
    // change): its full name and name are the file's, no changes unsaved.
    Status SavedAs(const QString& fullName) const
    {
        const QString name = QFileInfo(fullName).fileName();
        m_session->DocumentChange(m_document, [fullName, name](auto&, auto& document) { document.SavedAs(fullName, name); });
        return Success();
    }

    // Marks the document's content changed.
    void Changed() const
    {
        if (auto document = Doc())
            m_session->ContentChanged(*document.Value());
    }

    std::shared_ptr<SessionType> m_session;
    QString m_document;
    qint64 m_id = 0;
    qint64 m_owner = 0; // the owner of an element (a view, a sheet, a sketch)
};

} // namespace cadsession
