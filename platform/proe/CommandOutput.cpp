#include "platform/proe/CommandOutput.h"

#include "platform/cadsession/Command.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace proe {
namespace {

using cadsession::Print;

// The 1-based number of a model in the session's list; 0 when none.
int NumberOf(const SessionState& state, const QString& id)
{
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        if (state.documents[n].id == id)
            return int(n + 1);
    }
    return 0;
}

int CurrentNumber(const SessionState& state)
{
    const OpenModel* active = state.Find(state.active);
    return active && active->state.window ? NumberOf(state, active->id) : 0;
}

QString HolderText(const SessionState& state, const OpenModel& model)
{
    QStringList numbers;
    for (const QString& holder : model.state.heldBy)
        numbers.append(QString::number(NumberOf(state, holder)));
    return numbers.isEmpty() ? QStringLiteral("-") : numbers.join(QLatin1Char(','));
}

} // namespace

const OpenModel* FindModel(const SessionState& state, const QString& name)
{
    const QString cleaned = CleanPath(name);
    for (const OpenModel& model : state.documents) {
        if (CleanPath(model.fullName) == cleaned || CleanPath(FullFileNameOf(model.fullName)) == cleaned)
            return &model;
    }
    for (const OpenModel& model : state.documents) {
        if (FileNameOf(model.fullName).compare(name, Qt::CaseInsensitive) == 0)
            return &model;
    }
    return nullptr;
}

void PrintModelRecord(const SessionState& state, qsizetype index)
{
    const OpenModel& model = state.documents[index];
    const int current = CurrentNumber(state);
    Print({QStringLiteral("model"), QString::number(index + 1), KindWord(model.kind),
           model.unsaved ? QStringLiteral("modified") : QStringLiteral("saved"),
           current == index + 1 ? QStringLiteral("current") : QStringLiteral("-"),
           model.state.window ? QStringLiteral("window") : QStringLiteral("nowindow"), FileNameOf(model.fullName),
           QDir::toNativeSeparators(model.fullName), HolderText(state, model)});
}

int PrintStatus(Session& session, bool json)
{
    (void)session.Sync();
    const SessionState& state = session.State();
    if (json) {
        QJsonArray models;
        for (qsizetype n = 0; n < state.documents.size(); ++n) {
            const OpenModel& model = state.documents[n];
            models.append(QJsonObject{{"number", int(n + 1)},
                                      {"kind", KindWord(model.kind)},
                                      {"modified", model.unsaved},
                                      {"window", model.state.window},
                                      {"fileName", FileNameOf(model.fullName)},
                                      {"origin", QDir::toNativeSeparators(model.fullName)}});
        }
        const QJsonObject top{{"format", "mavo-proe-status"},
                              {"version", 1},
                              {"session", QJsonObject{{"state", "running"},
                                                      {"pid", QJsonValue(state.hostPid)},
                                                      {"epoch", QJsonValue(state.extra.epoch)},
                                                      {"current", CurrentNumber(state)}}},
                              {"models", models}};
        cadsession::Out() << QString::fromUtf8(QJsonDocument(top).toJson(QJsonDocument::Compact)) << '\n';
        return cadsession::kDone;
    }
    Print({QStringLiteral("session"), QStringLiteral("running"), QString::number(state.hostPid),
           QString::number(state.extra.epoch), QStringLiteral("script"), QString::number(state.documents.size()),
           QString::number(CurrentNumber(state)), QStringLiteral("0")});
    for (qsizetype n = 0; n < state.documents.size(); ++n)
        PrintModelRecord(state, n);
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        const OpenModel& model = state.documents[n];
        if (model.state.window)
            Print({QStringLiteral("window"), QString::number(model.state.window), QString::number(n + 1),
                   state.active == model.id ? QStringLiteral("active") : QStringLiteral("-")});
    }
    Print({QStringLiteral("diagnostics"), QString::number(state.extra.repaints), QString::number(state.extra.regenerates),
           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    return cadsession::kDone;
}

} // namespace proe
