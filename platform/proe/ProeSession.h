#pragma once
// Pro/ENGINEER's session: the session layer's template over ProeModel. A
// model without unsaved changes keeps no working copy and is read from its
// Origin. Per model the manifest keeps the Origin, the models holding it
// (an assembly's components, a drawing's view models) and its window;
// session-wide the connection epoch, the configuration options, the
// working directory, PRO_DIRECTORY, the armed drops and the counters.
#include "platform/cadsession/Files.h"
#include "platform/cadsession/Session.h"
#include "platform/cadsession/SessionState.h"
#include "platform/proe/ProeModel.h"

#include <QJsonObject>
#include <QMap>
#include <QStringList>

namespace proe {

using cadsession::Failure;
using cadsession::Result;
using cadsession::Status;
using cadsession::Success;

struct ModelEntry {
    QStringList heldBy;  // ids of the models holding it
    bool own = true;     // retrieved for itself, not only as a dependent
    int window = 0;      // its window's number, 0: none
    int currentSheet = 0; // a drawing's current sheet, 0: the file's (a switch is no content change)
};

// A drop armed at the n-th call of a member, counted across clients.
struct ArmedDrop {
    QString member;
    int after = 1;
    int calls = 0;
    qint32 number = 0;
};

// A pick as the answer queue and the selection buffer keep it: an item by
// kind and id (kind -2 a view) of a model in session (its FileName; empty:
// the current model), with the view, the point and the path it was picked
// with; or, `near`, the item of the fitting kind nearest to the point on a
// sheet (0: the current one).
struct PickData {
    QString model;
    int kind = 0;
    qint64 id = 0;
    qint64 view = 0;
    std::optional<Point> at;
    QString root;
    QList<qint64> path;
    bool near = false;
    int sheet = 0;
    bool operator==(const PickData&) const = default;
};

// One answer for the interactive asks: "select", "cancel", "pick", "move"
// or "file".
struct AnswerData {
    QString what;
    PickData pick;  // select
    Point at{0, 0}; // pick, move
    QString file;   // file
    bool operator==(const AnswerData&) const = default;
};

// An ask as logged: the ask, the keyword, the most it takes, the answer.
struct AskData {
    QString ask;
    QString keyword;
    int max = 1;
    QString answer;
    bool operator==(const AskData&) const = default;
};

// A pen call as logged: "CurrentGraphicsMode", "SetPenPosition", "DrawLine".
struct PenData {
    QString call;
    std::array<double, 3> at{0, 0, 0};
    bool operator==(const PenData&) const = default;
};

struct ProeExtra {
    qint64 epoch = 1;
    QMap<qint64, qint32> lostWith;           // an ended epoch -> the number its calls fail with
    QList<std::pair<QString, QString>> config; // in the order first set
    QString workingDirectory;
    QString proDirectory;
    QString picks = QStringLiteral("script"); // how an empty answer queue answers: "script" or "wait"
    QList<ArmedDrop> drops;
    int windows = 0; // the last window number given
    qint64 repaints = 0;
    qint64 regenerates = 0;
    QList<AnswerData> answers;
    QList<PickData> selection; // the selection buffer
    std::optional<AskData> waiting; // an ask blocked in wait mode
    std::optional<Point> lastPoint; // of the last select or pick
    QList<AskData> asks;  // the last 100
    QStringList macros;   // the last 100
    QList<PenData> pen;   // the last 500
    qint64 askCount = 0, macroCount = 0, penCount = 0;

    QString ConfigOption(const QString& name) const;
    void SetConfigOption(const QString& name, const QString& value);
};

struct ProeModel {
    using Kind = proe::Kind;
    using Data = ModelData;
    using DocumentState = ModelEntry;
    using Extra = ProeExtra;
    struct Selection {};

    static constexpr const char* kFolder = "proe/session";
    static constexpr const char* kManifestFormat = "mavo-proe-session";
    static constexpr bool kCopyUnchanged = false;

    static QString KindName(Kind kind) { return KindWord(kind); }
    static std::optional<Kind> KindFromName(const QString& name);
    static Result<ModelData> Read(const QByteArray& bytes, Kind kind, const QString& file);
    static QByteArray Write(const ModelData& data);
    // Puts the manifest's current sheet over the content just read.
    static void Loaded(cadsession::OpenDocument<ProeModel>& document);
    // Reads the Origin of a model without unsaved changes.
    static Status ReadClean(cadsession::OpenDocument<ProeModel>& document);
    static void Cleaned(cadsession::OpenDocument<ProeModel>&) {}
    static void WriteEntry(const cadsession::OpenDocument<ProeModel>& document, QJsonObject& entry);
    static void ReadEntry(const QJsonObject& entry, cadsession::OpenDocument<ProeModel>& document);
    static void WriteExtra(const ProeExtra& extra, QJsonObject& top);
    static void ReadExtra(const QJsonObject& top, ProeExtra& extra);
};

using OpenModel = cadsession::OpenDocument<ProeModel>;
using SessionState = cadsession::SessionState<ProeModel>;
using Session = cadsession::Session<ProeModel>;

// Makes a sheet the drawing's current one; no content change.
void SetCurrentSheet(SessionState& state, const QString& id, int sheet);

using cadsession::CleanPath;
// "name.ext" of an Origin: the version cut.
QString FileNameOf(const QString& origin);
// Folder + "name.ext": the Origin without its version.
QString FullFileNameOf(const QString& origin);

// The files a model holds in session, resolved against its folder (without
// version): an assembly's components, a drawing's view models.
QStringList DependentFiles(const ModelData& data, const QString& folder);

// The id of the in-session model of a file name as a model holding it
// writes it (relative to the holder's folder or absolute, without version).
std::optional<QString> InSessionModel(const SessionState& state, const OpenModel& holder, const QString& file);

// The model of that id with its content read; null when it cannot be.
OpenModel* LoadedModel(Session& session, const QString& id);

// Removes a model and the dependents nothing else holds; the ids removed.
QStringList EraseModel(SessionState& state, const QString& id);
// The models holding it.
QStringList HoldersOf(const SessionState& state, const QString& id);

// Moves the epoch now: every Connection made before is lost, its calls
// failing with `number`; the new epoch.
qint64 DropConnections(Session& session, qint32 number);
// Arms a drop at the `after`-th call of the member from now, across
// clients; a member already armed is armed anew.
void ArmDrop(Session& session, const QString& member, int after, qint32 number);

// Starts a session: options from the config file ("name value" a line,
// "!" comments, later lines win, relative values against the file's
// folder), the working directory (default the config's folder), and
// PRO_DIRECTORY.
struct SessionStart {
    QString configFile;
    QString workingDirectory;
    QString proDirectory;
    QString picks = QStringLiteral("script");
};
Status StartSession(const SessionStart& start);
// Reads the options of a config file.
Result<QList<std::pair<QString, QString>>> ReadConfigFile(const QString& path);

} // namespace proe

extern template class cadsession::Session<proe::ProeModel>;
