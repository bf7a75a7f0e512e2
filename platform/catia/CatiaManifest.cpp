// CATIA's keys of the session manifest: per document the active sheet and
// views; the file-alert switch and the diagnostics.
#include "platform/catia/SessionState.h"

#include "platform/cadsession/Diagnostics.h"

#include <QJsonArray>

namespace catia {
namespace {

const cadsession::DiagnosticCounter<CatiaExtra> kCounters[] = {
    {"reframes", &CatiaExtra::reframes},
    {"sheetUpdates", &CatiaExtra::sheetUpdates},
};

} // namespace

QString CatiaModel::KindName(Kind kind) { return catia::KindName(kind); }
std::optional<Kind> CatiaModel::KindFromName(const QString& name) { return KindNamed(name); }

void CatiaModel::Loaded(OpenDocument& document) { ApplyActivation(document.state, document.data); }

void CatiaModel::ReadEntry(const QJsonObject& entry, OpenDocument& document)
{
    document.data.kind = document.kind;
    DocumentActivation& activation = document.state;
    activation.activeSheet = entry.value("activeSheet").toInteger();
    const QJsonObject views = entry.value("activeViews").toObject();
    for (auto it = views.begin(); it != views.end(); ++it)
        activation.activeViews.insert(it.key().toLongLong(), it.value().toInteger());
}

void CatiaModel::WriteEntry(const OpenDocument& document, QJsonObject& entry)
{
    const DocumentActivation activation = document.loaded ? ActivationOf(document.data) : document.state;
    QJsonObject views;
    for (auto it = activation.activeViews.begin(); it != activation.activeViews.end(); ++it)
        views.insert(QString::number(it.key()), QJsonValue(it.value()));
    entry.insert("activeSheet", QJsonValue(activation.activeSheet));
    entry.insert("activeViews", views);
}

void CatiaModel::ReadExtra(const QJsonObject& top, CatiaExtra& extra)
{
    extra.displayFileAlerts = top.value("displayFileAlerts").toBool(true);
    const QJsonObject diagnostics = top.value("diagnostics").toObject();
    cadsession::ReadCounters(diagnostics, kCounters, extra);
    for (const QJsonValue& value : diagnostics.value("opens").toArray())
        extra.opens.append({value.toObject().value("file").toString(),
                            value.toObject().value("displayFileAlerts").toBool(true)});
}

void CatiaModel::WriteExtra(const CatiaExtra& extra, QJsonObject& top)
{
    QJsonArray opens;
    for (const OpenRecord& open : extra.opens)
        opens.append(QJsonObject{{"file", open.file}, {"displayFileAlerts", open.displayFileAlerts}});
    top.insert("displayFileAlerts", extra.displayFileAlerts);
    QJsonObject diagnostics = cadsession::CountersJson(kCounters, extra);
    diagnostics.insert("opens", opens);
    top.insert("diagnostics", diagnostics);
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
