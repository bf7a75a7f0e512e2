#pragma once
// The base of every Inventor handle: the session layer's handle of ids
// {session, document, element, owner}.
#include "platform/cadsession/Handle.h"
#include "platform/inventor/InventorSession.h"

namespace inventor {

class TextBox;

using cadsession::kDeleted;

// File status of a referenced file: views' models, occurrences, derived
// sources.
constexpr int kFileResolved = 49665;
constexpr int kFileMissing = 49668;

class Handle : public cadsession::HandleBase<Session> {
public:
    const std::shared_ptr<Session>& SessionPointer() const { return m_session; }
    // The id of the document the handle belongs to.
    const QString& DocumentId() const { return m_document; }

    Handle() = default;
    Handle(std::shared_ptr<Session> session, QString document, qint64 id = 0, qint64 owner = 0)
        : HandleBase(std::move(session), std::move(document), id, owner)
    {
    }

protected:
    // The document's content, or why not.
    Result<DocumentData*> Data() const;
    // An element's formatted `text` set to `formatted`; refused with an
    // unknown tag, and first with the session's planned fault of
    // "FormattedText" where the member takes one (`faultable`).
    Status WriteFormatted(QString& text, const QString& formatted, bool faultable = true) const;
    // SetPromptResultText of a title block or a sketched symbol found: the
    // session's planned fault first, then `text` as the result of the
    // prompted entry `box` of the definition's `sketch` (null: the
    // definition is gone), kept in the element's `prompts`.
    Status SetPromptResultIn(const SketchData* sketch, const TextBox& box, QMap<qint64, QString>& prompts,
                             const QString& text) const;
    // `element` appended to one of the lists of the document's content
    // `data` with the document's next id, the content marked changed; the id.
    template <class T>
    qint64 Append(DocumentData& data, QList<T>& list, T element) const
    {
        const qint64 id = data.Append(list, std::move(element));
        Changed();
        return id;
    }
    // What FullDocumentName gives (`name`, or why not), refused in version
    // 10, which has no such member.
    Result<QString> FullDocumentNameOr(const Result<QString>& name) const
    {
        if (name && m_session->State().extra.version == 10)
            return Failure(QStringLiteral("FullDocumentName: not available in version 10"));
        return name;
    }
    // The element that `match` picks taken out of a list looked up, the
    // content marked changed; kDeleted when it is not in the list.
    template <class T, class Match>
    Status Removing(const Result<QList<T>*>& list, Match match) const
    {
        return Changing(list, [&match](QList<T>& items) -> Status {
            if (items.removeIf(match) == 0)
                return Failure(kDeleted);
            return Success();
        });
    }
};

} // namespace inventor
