#include "platform/catia/ManifestFile.h"

#include "platform/catia/DocumentReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace catia {
namespace {

QString KindName(Kind kind)
{
    switch (kind) {
    case Kind::Drawing: return QStringLiteral("drawing");
    case Kind::Part: return QStringLiteral("part");
    case Kind::Product: return QStringLiteral("product");
    case Kind::None: break;
    }
    return QString();
}

std::optional<Kind> KindFromName(const QString& name)
{
    for (Kind kind : {Kind::Drawing, Kind::Part, Kind::Product}) {
        if (KindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

// A working-copy name must stay inside docs/.
bool PlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'));
}

} // namespace

Result<Manifest> ReadManifest(const QByteArray& bytes, const QString& file)
{
    const auto refuse = [&file](const QString& reason) { return Failure(file + QStringLiteral(": ") + reason); };
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return refuse(QStringLiteral("not a session manifest"));
    const QJsonObject top = json.object();
    if (top.value("format").toString() != QLatin1String("mavo-catia-session"))
        return refuse(QStringLiteral("not a session manifest"));
    if (top.value("version").toInt() > kFormatVersion)
        return refuse(QStringLiteral("made by a newer version (%1); this one reads up to %2")
                          .arg(top.value("version").toInt())
                          .arg(kFormatVersion));
    Manifest manifest;
    SessionState& state = manifest.state;
    state.sessionId = top.value("sessionId").toString();
    state.hostPid = top.value("hostPid").toInteger();
    state.ended = top.value("state").toString() != QLatin1String("running");
    state.generation = top.value("generation").toInteger();
    state.visible = top.value("visible").toBool(true);
    state.displayFileAlerts = top.value("displayFileAlerts").toBool(true);
    for (const QJsonValue& value : top.value("documents").toArray()) {
        const QJsonObject entry = value.toObject();
        OpenDocument document;
        document.id = entry.value("id").toString();
        const auto kind = KindFromName(entry.value("kind").toString());
        document.copyFile = entry.value("copy").toString();
        if (document.id.isEmpty() || !kind || !PlainFileName(document.copyFile))
            return refuse(QStringLiteral("documents: a broken entry"));
        document.kind = *kind;
        document.data.kind = *kind;
        document.fullName = entry.value("fullName").toString();
        document.name = entry.value("name").toString();
        document.unsaved = entry.value("unsaved").toBool();
        document.generation = entry.value("generation").toInteger();
        DocumentActivation& activation = document.activation;
        activation.activeSheet = entry.value("activeSheet").toInteger();
        const QJsonObject views = entry.value("activeViews").toObject();
        for (auto it = views.begin(); it != views.end(); ++it)
            activation.activeViews.insert(it.key().toLongLong(), it.value().toInteger());
        state.documents.append(document);
    }
    for (const QJsonValue& id : top.value("activation").toArray()) {
        if (state.Find(id.toString()))
            state.activation.append(id.toString());
    }
    state.active = top.value("active").toString();
    if (!state.active.isEmpty() && !state.Find(state.active))
        return refuse(QStringLiteral("active: no such document"));
    const QJsonObject counters = top.value("counters").toObject();
    for (auto it = counters.begin(); it != counters.end(); ++it)
        state.counters.insert(it.key(), it.value().toInt());
    const QJsonObject diagnostics = top.value("diagnostics").toObject();
    state.reframes = diagnostics.value("reframes").toInteger();
    state.sheetUpdates = diagnostics.value("sheetUpdates").toInteger();
    for (const QJsonValue& value : diagnostics.value("opens").toArray())
        state.opens.append({value.toObject().value("file").toString(),
                            value.toObject().value("displayFileAlerts").toBool(true)});
    return manifest;
}

QByteArray WriteManifest(const SessionState& state)
{
    QJsonArray documents;
    for (const OpenDocument& document : state.documents) {
        const DocumentActivation activation = document.loaded ? ActivationOf(document.data) : document.activation;
        QJsonObject views;
        for (auto it = activation.activeViews.begin(); it != activation.activeViews.end(); ++it)
            views.insert(QString::number(it.key()), QJsonValue(it.value()));
        const qint64 activeSheet = activation.activeSheet;
        documents.append(QJsonObject{
            {"id", document.id},
            {"kind", KindName(document.kind)},
            {"fullName", document.fullName.isEmpty() ? QJsonValue() : QJsonValue(document.fullName)},
            {"name", document.name},
            {"unsaved", document.unsaved},
            {"copy", document.copyFile},
            {"generation", QJsonValue(document.generation)},
            {"activeSheet", QJsonValue(activeSheet)},
            {"activeViews", views},
        });
    }
    QJsonObject counters;
    for (auto it = state.counters.begin(); it != state.counters.end(); ++it)
        counters.insert(it.key(), it.value());
    QJsonArray opens;
    for (const OpenRecord& open : state.opens)
        opens.append(QJsonObject{{"file", open.file}, {"displayFileAlerts", open.displayFileAlerts}});
    const QJsonObject top{
        {"format", "mavo-catia-session"},
        {"version", kFormatVersion},
        {"sessionId", state.sessionId},
        {"hostPid", QJsonValue(state.hostPid)},
        {"state", state.ended ? "ended" : "running"},
        {"generation", QJsonValue(state.generation)},
        {"visible", state.visible},
        {"displayFileAlerts", state.displayFileAlerts},
        {"documents", documents},
        {"activation", QJsonArray::fromStringList(state.activation)},
        {"active", state.active},
        {"counters", counters},
        {"diagnostics",
         QJsonObject{{"reframes", QJsonValue(state.reframes)},
                     {"sheetUpdates", QJsonValue(state.sheetUpdates)},
                     {"opens", opens}}},
    };
    return QJsonDocument(top).toJson(QJsonDocument::Compact) + '\n';
}

DocumentActivation ActivationOf(const DocumentData& data)
{
    DocumentActivation activation;
    if (data.kind != Kind::Drawing)
        return activation;
    activation.activeSheet = data.drawing.activeSheet;
    for (const SheetData& sheet : data.drawing.sheets)
        activation.activeViews.insert(sheet.id, sheet.activeView);
    return activation;
}

void ApplyActivation(const DocumentActivation& activation, DocumentData& data)
{
    if (data.kind != Kind::Drawing)
        return;
    DrawingData& drawing = data.drawing;
    if (drawing.FindSheet(activation.activeSheet))
        drawing.activeSheet = activation.activeSheet;
    for (SheetData& sheet : drawing.sheets) {
        const qint64 view = activation.activeViews.value(sheet.id);
        for (const ViewData& candidate : sheet.views) {
            if (candidate.id == view)
                sheet.activeView = view;
        }
    }
}

} // namespace catia
