#pragma once
// What the CATIA session manifest (catia/session/session.json) holds beyond
// the session layer's common keys: each drawing's active sheet and views,
// the file-alert switch and the diagnostics (reframes, sheet updates, the
// last 100 opens). `CatiaModel` tells the layer the kinds, the content,
// this state and the codec.
#include "platform/cadsession/SessionState.h"
#include "platform/catia/CatiaModel.h"
#include "platform/catia/CatiaResult.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace catia {

// The active sheet and each sheet's active view as the manifest keeps them.
struct DocumentActivation {
    qint64 activeSheet = 0;
    QHash<qint64, qint64> activeViews; // sheet id -> view id
};

struct OpenRecord {
    QString file;
    bool displayFileAlerts = true;
};

struct CatiaExtra {
    bool displayFileAlerts = true;
    qint64 reframes = 0;
    qint64 sheetUpdates = 0;
    QList<OpenRecord> opens; // the last 100
};

// What a selection holds: a sheet, a view or an element of a view.
struct Selected {
    enum class Type { Sheet, View, Line, Text, Picture, Dimension } type;
    qint64 owner = 0; // the view of an element
    qint64 id = 0;
    bool operator==(const Selected&) const = default;
};

// The name the session's own messages carry.
constexpr const char* kProductName = "CATIA V5";

struct CatiaModel {
    using Kind = catia::Kind;
    using Data = DocumentData;
    using DocumentState = DocumentActivation;
    using Extra = CatiaExtra;
    using Selection = QList<Selected>; // one per document, in process memory only

    static constexpr const char* kProductName = catia::kProductName;
    static constexpr const char* kFolder = "catia/session";
    static constexpr const char* kManifestFormat = "mavo-catia-session";
    static constexpr bool kCopyUnchanged = true;

    static QString KindName(Kind kind);
    static std::optional<Kind> KindFromName(const QString& name);
    static Result<DocumentData> Read(const QByteArray& bytes, Kind kind, const QString& file);
    static QByteArray Write(const DocumentData& data);
    // Puts the manifest's active sheet and views over the content just read.
    static void Loaded(cadsession::OpenDocument<CatiaModel>& document);
    static void WriteEntry(const cadsession::OpenDocument<CatiaModel>& document, QJsonObject& entry);
    static void ReadEntry(const QJsonObject& entry, cadsession::OpenDocument<CatiaModel>& document);
    static void WriteExtra(const CatiaExtra& extra, QJsonObject& top);
    static void ReadExtra(const QJsonObject& top, CatiaExtra& extra);
};

using OpenDocument = cadsession::OpenDocument<CatiaModel>;
using SessionState = cadsession::SessionState<CatiaModel>;

using cadsession::ActivateSheet;
// Makes a view its sheet's active one; no content change either.
void ActivateView(SessionState& state, const QString& document, qint64 sheet, qint64 view);

// Puts the manifest's active sheet and views over a document's content.
void ApplyActivation(const DocumentActivation& activation, DocumentData& data);
// The activation a loaded document's content gives.
DocumentActivation ActivationOf(const DocumentData& data);

} // namespace catia
