/*
 * Supplies what the generic cadsession::Session needs to know about these models: reading and
 * writing their files, and carrying each document's entry and the session's extra state to JSON
 * and back. The writing and reading functions come in pairs and must agree on every key. Around
 * them stand the free functions that work on a session: starting it from a config file, finding
 * and erasing models, and dropping connections. A drop works by moving the epoch, which every Link
 * compares with the one it was made at. A drawing's current sheet is held both in the document's
 * state and in its content, and ProeModel::Loaded brings the second in line with the first.
 */
#include "platform/proe/ProeSession.h"

#include "platform/cadsession/Diagnostics.h"
#include "platform/cadsession/Dependents.h"
#include "platform/cadsession/SessionImpl.h"
#include "platform/fs/SafeFile.h"
#include "platform/proe/ModelReader.h"
#include "platform/proe/ModelWriter.h"
#include "platform/proe/VersionedName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

namespace proe {
namespace {

// WriteExtra and ReadExtra both go through this table, so a counter added here is written and read
// without further code. The names are keys in the written state.
const cadsession::DiagnosticCounter<ProeExtra> kCounters[] = {
    {"repaints", &ProeExtra::repaints},
    {"regenerates", &ProeExtra::regenerates},
    {"asks", &ProeExtra::askCount},
    {"macros", &ProeExtra::macroCount},
    {"pen", &ProeExtra::penCount},
};

} // namespace

// Ignores letter case. An unknown option and one set to nothing both give an empty string, so a
// caller cannot tell them apart.
QString ProeExtra::ConfigOption(const QString& name) const
{
    for (const auto& [key, value] : config) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

// A known name keeps its place and its spelling and only gets the new value, so each name occurs
// once and the last setting wins. A new name is stored in lower case.
void ProeExtra::SetConfigOption(const QString& name, const QString& value)
{
    for (auto& [key, old] : config) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            old = value;
            return;
        }
    }
    config.append({name.toLower(), value});
}

std::optional<Kind> ProeModel::KindFromName(const QString& name) { return KindOfWord(name); }

Result<ModelData> ProeModel::Read(const QByteArray& bytes, Kind kind, const QString& file)
{
    return ReadModel(bytes, kind, file);
}

QByteArray ProeModel::Write(const ModelData& data) { return WriteModel(data); }

// The sheet chosen in the session takes precedence over the one stored in the file, but only if
// the drawing has it. With sheets 1 and 2, a state of 2 is taken over, while the 0 that ReadEntry
// gives for a missing value leaves the file's sheet as it is.
void ProeModel::Loaded(OpenModel& document)
{
    ModelData& data = document.data;
    if (document.kind == Kind::Drawing && data.FindSheet(document.state.currentSheet))
        data.currentSheet = document.state.currentSheet;
}

// The number goes into the state even when the content is not loaded; Loaded then applies it once
// the file is read. An unknown id or a model that is no drawing is passed over without an error.
void SetCurrentSheet(SessionState& state, const QString& id, int sheet)
{
    OpenModel* model = state.Find(id);
    if (!model || model->kind != Kind::Drawing)
        return;
    model->state.currentSheet = sheet;
    if (model->loaded)
        ProeModel::Loaded(*model);
}

// The content is replaced only after the file was read and its kind matched, so a failure leaves
// the document's data as it was.
Status ProeModel::ReadClean(OpenModel& document)
{
    auto data = ReadModelFile(document.fullName);
    if (!data)
        return data.Error();
    if (data.Value().kind != document.kind)
        return Failure(document.fullName + QStringLiteral(": not a ") + KindWord(document.kind));
    document.data = std::move(data.Value());
    // Must follow the assignment, which has just overwritten the current sheet with the file's.
    Loaded(document);
    return Success();
}

void ProeModel::WriteEntry(const OpenModel& document, QJsonObject& entry)
{
    entry.insert("heldBy", QJsonArray::fromStringList(document.state.heldBy));
    entry.insert("own", document.state.own);
    entry.insert("window", document.state.window);
    // For a loaded drawing the content's sheet is the one in force. Otherwise the content holds
    // only a default, and the state's number is passed on unchanged.
    entry.insert("currentSheet", document.loaded && document.kind == Kind::Drawing ? document.data.currentSheet
                                                                                  : document.state.currentSheet);
}

// Expects a fresh document, since the holders are appended to what is there. An entry without
// "own" counts as the session's own.
void ProeModel::ReadEntry(const QJsonObject& entry, OpenModel& document)
{
    for (const QJsonValue& id : entry.value("heldBy").toArray())
        document.state.heldBy.append(id.toString());
    document.state.own = entry.value("own").toBool(true);
    document.state.window = entry.value("window").toInt();
    document.state.currentSheet = entry.value("currentSheet").toInt();
    // Until the file is read the content would otherwise claim to be a Part, the default of
    // ModelData.
    document.data.kind = document.kind;
}

namespace {

QJsonArray PointJson(const Point& point) { return QJsonArray{point[0], point[1]}; }
// A missing or short array gives 0 for each absent coordinate, so callers with an optional point
// must test for the key first.
Point PointFromJson(const QJsonValue& value) { return {value.toArray().at(0).toDouble(), value.toArray().at(1).toDouble()}; }

QJsonObject PickJson(const PickData& pick)
{
    QJsonObject json{{"model", pick.model}, {"kind", pick.kind}, {"id", QJsonValue(pick.id)}, {"view", QJsonValue(pick.view)},
                     {"root", pick.root}, {"near", pick.near}, {"sheet", pick.sheet}};
    // Written only when set: a missing key means no point, which (0, 0) could not express.
    // PickFromJson tests for the key accordingly.
    if (pick.at)
        json.insert("at", PointJson(*pick.at));
    QJsonArray path;
    for (qint64 id : pick.path)
        path.append(QJsonValue(id));
    json.insert("path", path);
    return json;
}

PickData PickFromJson(const QJsonObject& json)
{
    PickData pick;
    pick.model = json.value("model").toString();
    pick.kind = json.value("kind").toInt();
    // Ids are 64-bit, so they are read with toInteger; toInt would give 0 for one beyond the int
    // range.
    pick.id = json.value("id").toInteger();
    pick.view = json.value("view").toInteger();
    if (json.contains("at"))
        pick.at = PointFromJson(json.value("at"));
    pick.root = json.value("root").toString();
    for (const QJsonValue& id : json.value("path").toArray())
        pick.path.append(id.toInteger());
    pick.near = json.value("near").toBool();
    pick.sheet = json.value("sheet").toInt();
    return pick;
}

QJsonObject AskJson(const AskData& ask)
{
    return QJsonObject{{"ask", ask.ask}, {"keyword", ask.keyword}, {"max", ask.max}, {"answer", ask.answer}};
}

AskData AskFromJson(const QJsonObject& json)
{
    // Filled by position: the values must stay in the order of AskData's fields. A missing "max"
    // counts as 1.
    return {json.value("ask").toString(), json.value("keyword").toString(), json.value("max").toInt(1),
            json.value("answer").toString()};
}

} // namespace

// Everything a session has beyond its documents. ReadExtra takes the same keys back, so a field
// added here needs its counterpart there, or it is lost on the next reading.
void ProeModel::WriteExtra(const ProeExtra& extra, QJsonObject& top)
{
    // JSON keys are strings, so the epoch is written as text: epoch 3 lost with 462 becomes "3":
    // 462, and ReadExtra turns the key back into a number.
    QJsonObject lost;
    for (auto it = extra.lostWith.begin(); it != extra.lostWith.end(); ++it)
        lost.insert(QString::number(it.key()), it.value());
    // An array of pairs rather than an object, because an object would sort the options by name
    // and lose their order.
    QJsonArray config;
    for (const auto& [name, value] : extra.config)
        config.append(QJsonArray{name, value});
    QJsonArray drops;
    // The calls counted so far are written too, so an armed drop goes on counting after a reload
    // instead of starting over.
    for (const ArmedDrop& drop : extra.drops)
        drops.append(QJsonObject{{"member", drop.member}, {"after", drop.after}, {"calls", drop.calls},
                                 {"number", drop.number}});
    top.insert("epoch", QJsonValue(extra.epoch));
    top.insert("lostWith", lost);
    top.insert("config", config);
    top.insert("workingDirectory", extra.workingDirectory);
    top.insert("proDirectory", extra.proDirectory);
    top.insert("picks", extra.picks);
    top.insert("drops", drops);
    top.insert("windows", extra.windows);
    top.insert("diagnostics", cadsession::CountersJson(kCounters, extra));
    QJsonArray answers;
    for (const AnswerData& answer : extra.answers)
        answers.append(QJsonObject{{"what", answer.what}, {"pick", PickJson(answer.pick)}, {"at", PointJson(answer.at)},
                                   {"file", answer.file}});
    top.insert("answers", answers);
    QJsonArray selection;
    for (const PickData& pick : extra.selection)
        selection.append(PickJson(pick));
    top.insert("selection", selection);
    if (extra.waiting)
        top.insert("waiting", AskJson(*extra.waiting));
    if (extra.lastPoint)
        top.insert("lastPoint", PointJson(*extra.lastPoint));
    QJsonArray asks;
    for (const AskData& ask : extra.asks)
        asks.append(AskJson(ask));
    top.insert("asks", asks);
    top.insert("macros", QJsonArray::fromStringList(extra.macros));
    QJsonArray pen;
    for (const PenData& call : extra.pen)
        pen.append(QJsonArray{call.call, call.at[0], call.at[1], call.at[2]});
    top.insert("pen", pen);
}

// Appends to the lists, so `extra` must come in empty. Keys that are absent get a usable start:
// epoch 1, picks by "script", and a drop at the first call.
void ProeModel::ReadExtra(const QJsonObject& top, ProeExtra& extra)
{
    extra.epoch = top.value("epoch").toInteger(1);
    const QJsonObject lost = top.value("lostWith").toObject();
    for (auto it = lost.begin(); it != lost.end(); ++it)
        extra.lostWith.insert(it.key().toLongLong(), it.value().toInt());
    for (const QJsonValue& option : top.value("config").toArray())
        extra.config.append({option.toArray().at(0).toString(), option.toArray().at(1).toString()});
    extra.workingDirectory = top.value("workingDirectory").toString();
    extra.proDirectory = top.value("proDirectory").toString();
    extra.picks = top.value("picks").toString(QStringLiteral("script"));
    for (const QJsonValue& value : top.value("drops").toArray()) {
        const QJsonObject drop = value.toObject();
        extra.drops.append({drop.value("member").toString(), drop.value("after").toInt(1), drop.value("calls").toInt(),
                            drop.value("number").toInt()});
    }
    extra.windows = top.value("windows").toInt();
    const QJsonObject diagnostics = top.value("diagnostics").toObject();
    cadsession::ReadCounters(diagnostics, kCounters, extra);
    for (const QJsonValue& value : top.value("answers").toArray()) {
        const QJsonObject answer = value.toObject();
        extra.answers.append({answer.value("what").toString(), PickFromJson(answer.value("pick").toObject()),
                              PointFromJson(answer.value("at")), answer.value("file").toString()});
    }
    for (const QJsonValue& value : top.value("selection").toArray())
        extra.selection.append(PickFromJson(value.toObject()));
    // The test for the key keeps "nothing is waiting" apart from an ask with empty fields.
    if (top.contains("waiting"))
        extra.waiting = AskFromJson(top.value("waiting").toObject());
    if (top.contains("lastPoint"))
        extra.lastPoint = PointFromJson(top.value("lastPoint"));
    for (const QJsonValue& value : top.value("asks").toArray())
        extra.asks.append(AskFromJson(value.toObject()));
    for (const QJsonValue& value : top.value("macros").toArray())
        extra.macros.append(value.toString());
    for (const QJsonValue& value : top.value("pen").toArray()) {
        const QJsonArray call = value.toArray();
        extra.pen.append({call.at(0).toString(), {call.at(1).toDouble(), call.at(2).toDouble(), call.at(3).toDouble()}});
    }
}

QString FileNameOf(const QString& origin) { return VersionedName::Parse(QFileInfo(origin).fileName()).base; }

// Only the last part of the path is reduced to its base name; the folder stays, and a relative
// path stays relative.
QString FullFileNameOf(const QString& origin)
{
    const QFileInfo info(origin);
    return QDir::toNativeSeparators(QDir(info.path()).filePath(FileNameOf(origin)));
}

// Gives only the files named directly by this model, each once and in the order of first mention;
// it does not open them to look for more. Parts and formats give an empty list.
QStringList DependentFiles(const ModelData& data, const QString& folder)
{
    QStringList files;
    const auto add = [&](const QString& file) {
        if (file.isEmpty())
            return;
        // Names may be written with backslashes, which QDir takes for separators only on Windows,
        // hence the replacement. From the folder "/work/asm", "..\std\bolt.prt" becomes
        // "/work/std/bolt.prt"; an absolute name ignores the folder.
        const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(QString(file).replace('\\', '/')));
        if (!files.contains(path))
            files.append(path);
    };
    if (data.kind == Kind::Assembly) {
        for (const ComponentData& component : data.components)
            add(component.model);
    } else if (data.kind == Kind::Drawing) {
        for (const ViewData& view : data.views)
            add(view.model);
        // Comes after the views, so a current model that some view already shows adds nothing.
        add(data.currentModel);
    }
    return files;
}

// A relative `file` is taken from the folder of the model that mentions it, not from the working
// directory. Letter case is ignored, and the first match in the session's order wins.
std::optional<QString> InSessionModel(const SessionState& state, const OpenModel& holder, const QString& file)
{
    if (file.isEmpty())
        return std::nullopt;
    const QString path = CleanPath(QDir(QFileInfo(holder.fullName).path()).absoluteFilePath(QString(file).replace('\\', '/')));
    for (const OpenModel& model : state.documents) {
        // The open model's name is reduced to its base first, because references carry no version
        // while `fullName` may.
        if (CleanPath(FullFileNameOf(model.fullName)).compare(path, Qt::CaseInsensitive) == 0)
            return model.id;
    }
    return std::nullopt;
}

// The reason of a failure is dropped here; a caller that has to report it must ask
// Session::Document itself.
OpenModel* LoadedModel(Session& session, const QString& id)
{
    auto model = session.Document(id);
    return model ? model.Value() : nullptr;
}

// The shared release code knows nothing of this state, so it is handed two accessors: the holders,
// by reference so that they can be edited, and whether the session has the model as its own.
QStringList EraseModel(SessionState& state, const QString& id)
{
    return cadsession::ReleaseWithDependents(
        state, id, [](OpenModel& model) -> QStringList& { return model.state.heldBy; },
        [](const OpenModel& model) { return model.state.own; });
}

QStringList HoldersOf(const SessionState& state, const QString& id)
{
    return cadsession::HoldersOf(state, id, [](OpenModel& model) -> QStringList& { return model.state.heldBy; });
}

// Loses every connection made so far and returns the epoch that new ones will get.
qint64 DropConnections(Session& session, qint32 number)
{
    session.SessionChange([number](SessionState& state) {
        // The number is filed under the old epoch before the step up, since that is the epoch the
        // lost connections carry. At epoch 4 with 462, lostWith gets 4: 462 and the epoch becomes
        // 5; in the reverse order the number would be filed under the epoch of the new
        // connections.
        state.extra.lostWith.insert(state.extra.epoch, number);
        ++state.extra.epoch;
    });
    (void)session.Flush();
    return session.State().extra.epoch;
}

// One drop per member name: arming it again replaces the earlier one and starts its count at 0.
// Names are compared exactly, so "Drawing.ListDetailItems" and "Drawing.ListDetailItems(3)" can be
// armed side by side.
void ArmDrop(Session& session, const QString& member, int after, qint32 number)
{
    session.SessionChange([member, after, number](SessionState& state) {
        state.extra.drops.removeIf([&member](const ArmedDrop& drop) { return drop.member == member; });
        state.extra.drops.append({member, after, 0, number});
    });
    (void)session.Flush();
}

// One option per line: the name up to the first white space, the rest its value. A name alone gets
// an empty value.
Result<QList<std::pair<QString, QString>>> ReadConfigFile(const QString& path)
{
    QFile file(path);
    if (!fs::OpenForReading(file))
        return Failure(path + QStringLiteral(": cannot be read"));
    const QDir folder = QFileInfo(path).absoluteDir();
    // Used only for its SetConfigOption, so that a name repeated in the file follows the same rule
    // as one set later: the last value wins.
    ProeExtra options;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Also takes off the carriage return that Windows line ends leave after the split.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('!')))
            continue;
        const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        const QString name = blank < 0 ? line : line.left(blank);
        QString value = blank < 0 ? QString() : line.mid(blank).trimmed();
        // Values that start with "./" or "../" are taken from the config file's folder, not from
        // the process's. In "/cfg/site", "../lib/" becomes "/cfg/lib/": cleanPath strips the final
        // slash, so it is put back. Other values stay as written.
        if (value.startsWith(QLatin1String("./")) || value.startsWith(QLatin1String("../")))
            value = QDir::toNativeSeparators(QDir::cleanPath(folder.absoluteFilePath(value)))
                    + (value.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString());
        options.SetConfigOption(name, value);
    }
    return options.config;
}

// File and folder are checked before Session::Start is called, so a failure in either starts
// nothing.
Status StartSession(const SessionStart& start)
{
    QList<std::pair<QString, QString>> config;
    // A config file that does not exist is no error and gives no options; one that exists but
    // cannot be read stops the start.
    if (!start.configFile.isEmpty() && (QFile::exists(start.configFile))) {
        auto read = ReadConfigFile(start.configFile);
        if (!read)
            return read.Error();
        config = read.Value();
    }
    QString directory = start.workingDirectory;
    // Without a given folder the session works in that of the config file if this exists, else in
    // the process's current one.
    if (directory.isEmpty())
        directory = !start.configFile.isEmpty() && QFile::exists(start.configFile)
                        ? QFileInfo(start.configFile).absolutePath()
                        : QDir::currentPath();
    if (!QFileInfo(directory).isDir())
        return Failure(directory + QStringLiteral(": no such folder"));
    return Session::Start(true, [&](SessionState& state) {
        state.extra.config = config;
        state.extra.workingDirectory = QDir::toNativeSeparators(CleanPath(directory)) + QLatin1Char('/');
        state.extra.proDirectory = start.proDirectory;
        state.extra.picks = start.picks;
    });
}

} // namespace proe

// Instantiates all members of the session template for these models in this one place, where
// SessionImpl.h is included. It stands outside namespace proe because an explicit instantiation
// must be in a namespace that encloses the template.
template class cadsession::Session<proe::ProeModel>;
