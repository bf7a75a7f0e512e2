#pragma once
// What a session manifest holds, for a stand-in described by `Model`: the
// loaded documents with their working copies, the activation order, the
// window state and the name counters, then the model's own per-document
// state (`OpenDocument::state`) and session-wide extras (`extra`).
//
// `Model` is a traits struct:
//   Kind, Data        the document kinds and their content;
//   DocumentState     per-document session state kept in the manifest;
//   Extra             session-wide state kept in the manifest;
//   Selection         per-document state kept in process memory only;
//   kFolder           the session folder under the platform root;
//   kManifestFormat   the manifest's format id;
//   kCopyUnchanged    true: every document gets a working copy; false: a
//                     document without unsaved changes is read from its file;
//   the codec and the manifest hooks (see Manifest.h and Session.h).
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <optional>

namespace cadsession {

template <class Model>
struct OpenDocument {
    QString id; // given at Open or Add, kept until Close
    typename Model::Kind kind{};
    QString fullName; // empty while never saved
    QString name;
    bool unsaved = false;
    QString copyFile; // the working copy under docs/, empty until the first flush
    qint64 generation = 0;
    typename Model::Data data;
    // The content is read on first use; until then the manifest's state
    // stands for what the content would give.
    bool loaded = false;
    typename Model::DocumentState state;
    bool changed = false; // content changed since the last flush (process memory only)

    QString FullName() const { return fullName.isEmpty() ? name : fullName; }

    // Saved into a file of its own: its full name and name are the file's.
    void SavedAs(const QString& file, const QString& fileName)
    {
        fullName = file;
        name = fileName;
        unsaved = false;
    }
};

template <class Model>
struct SessionState {
    QString sessionId;
    qint64 hostPid = 0;
    bool ended = false;
    qint64 generation = 0;
    bool visible = true;
    QList<OpenDocument<Model>> documents; // in order of entry
    QStringList activation;               // document ids, the most recent last
    QString active;                       // document id or empty
    QMap<QString, int> counters;          // "Drawing" -> the last number given
    typename Model::Extra extra;
    QHash<QString, qsizetype> positions; // Find's index into documents (process memory only)

    OpenDocument<Model>* Find(const QString& id)
    {
        // Asked at every member call: the place of each id is kept and
        // checked at each use, as documents come and go in any way.
        if (const auto at = positions.constFind(id);
            at != positions.cend() && *at < documents.size() && documents[*at].id == id)
            return &documents[*at];
        // An id not in session (asked before each entry of a new one) costs
        // a plain scan, not a new index.
        if (std::none_of(documents.cbegin(), documents.cend(),
                         [&id](const OpenDocument<Model>& document) { return document.id == id; }))
            return nullptr;
        positions.clear();
        for (qsizetype i = 0; i < documents.size(); ++i) {
            if (!positions.contains(documents[i].id))
                positions.insert(documents[i].id, i);
        }
        const auto at = positions.constFind(id);
        return at == positions.cend() ? nullptr : &documents[*at];
    }
    const OpenDocument<Model>* Find(const QString& id) const { return const_cast<SessionState*>(this)->Find(id); }

    // The 1-based number of the document of that id in the list, as the
    // commands and the status count them; 0 for none.
    int Number(const QString& id) const
    {
        for (qsizetype n = 0; n < documents.size(); ++n) {
            if (documents[n].id == id)
                return int(n + 1);
        }
        return 0;
    }

    void Activate(const QString& id)
    {
        activation.removeAll(id);
        activation.append(id);
        active = id;
    }

    // The previously active document becomes active.
    void Remove(const QString& id)
    {
        documents.removeIf([&id](const OpenDocument<Model>& document) { return document.id == id; });
        activation.removeAll(id);
        if (active == id)
            active = activation.isEmpty() ? QString() : activation.last();
    }
};

// The diagnostics keep the last opens of a session, so that a long one
// does not grow its manifest without end.
constexpr qsizetype kLastOpens = 100;

// Appends to a list that keeps only its last `most` entries.
template <class List>
void AppendKeepingLast(List& list, typename List::value_type value, qsizetype most)
{
    list.append(std::move(value));
    while (list.size() > most)
        list.removeFirst();
}

// A stand-in's document kinds are a table: a row a kind (`kind`) with its
// words (const char* fields: its name in the manifest, its extension, …).
// The row of `kind`, or null.
template <class Row, std::size_t N>
const Row* RowOfKind(const Row (&rows)[N], decltype(Row::kind) kind)
{
    for (const Row& row : rows) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

// The word `field` of `kind`; empty for a kind not in the table.
template <class Row, std::size_t N>
QString KindWord(const Row (&rows)[N], decltype(Row::kind) kind, const char* const Row::*field)
{
    const Row* row = RowOfKind(rows, kind);
    return row ? QString::fromLatin1(row->*field) : QString();
}

// The kind whose word `field` is `text` (case ignored with `cs`); none for
// another text.
template <class Row, std::size_t N>
std::optional<decltype(Row::kind)> KindWhere(const Row (&rows)[N], const char* const Row::*field, const QString& text,
                                             Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    for (const Row& row : rows) {
        if (text.compare(QLatin1String(row.*field), cs) == 0)
            return row.kind;
    }
    return std::nullopt;
}

// Makes a sheet a drawing's active one. Activation is no content change: it
// goes into the content when the document is loaded and into the
// manifest's record (`state.activeSheet`) when not.
template <class Model>
void ActivateSheet(SessionState<Model>& state, const QString& id, qint64 sheet)
{
    OpenDocument<Model>* document = state.Find(id);
    if (!document || document->kind != Model::Kind::Drawing)
        return;
    if (!document->loaded)
        document->state.activeSheet = sheet;
    else if (document->data.drawing.FindSheet(sheet))
        document->data.drawing.activeSheet = sheet;
}

} // namespace cadsession
