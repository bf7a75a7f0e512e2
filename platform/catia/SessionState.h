#pragma once
// What the session manifest (catia/session/session.json) holds: the open
// documents with their working copies, the active one, the window state,
// the name counters and the diagnostics. Read and written by
// ManifestFile; changed in memory by the Session.
#include "platform/catia/CatiaModel.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace catia {

// The active sheet and each sheet's active view as the manifest keeps them.
struct DocumentActivation {
    qint64 activeSheet = 0;
    QHash<qint64, qint64> activeViews; // sheet id -> view id
};

struct OpenDocument {
    QString id;       // given at Open or Add, kept until Close
    Kind kind = Kind::Drawing;
    QString fullName; // empty while never saved
    QString name;
    bool unsaved = false;
    QString copyFile; // the working copy under docs/, empty until the first flush
    qint64 generation = 0;
    DocumentData data;
    // The working copy is read on first use; until then the manifest's
    // activation stands for the content's.
    bool loaded = false;
    DocumentActivation activation;
    bool changed = false; // content changed since the last flush (process memory only)

    QString FullName() const { return fullName.isEmpty() ? name : fullName; }
};

struct OpenRecord {
    QString file;
    bool displayFileAlerts = true;
};

struct SessionState {
    QString sessionId;
    qint64 hostPid = 0;
    bool ended = false;
    qint64 generation = 0;
    bool visible = true;
    bool displayFileAlerts = true;
    QList<OpenDocument> documents; // in opening order
    QStringList activation;        // document ids, the most recent last
    QString active;                // document id or empty
    QMap<QString, int> counters;   // "Drawing" -> the last number given
    qint64 reframes = 0;
    qint64 sheetUpdates = 0;
    QList<OpenRecord> opens; // the last 100

    OpenDocument* Find(const QString& id);
    // Activation is no content change: it goes into the content when the
    // document is loaded and into the manifest's record when not.
    void ActivateSheet(const QString& document, qint64 sheet);
    void ActivateView(const QString& document, qint64 sheet, qint64 view);
    void Activate(const QString& id);
    void Remove(const QString& id);
};

} // namespace catia
