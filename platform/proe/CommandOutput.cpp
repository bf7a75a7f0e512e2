#include "platform/proe/CommandOutput.h"

#include "platform/cadsession/Command.h"
#include "platform/proe/Solid.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace proe {
namespace {

using cadsession::Print;

int CurrentNumber(const SessionState& state)
{
    const OpenModel* active = state.Find(state.active);
    return active && active->state.window ? state.Number(active->id) : 0;
}

QString HolderText(const SessionState& state, const OpenModel& model)
{
    QStringList numbers;
    for (const QString& holder : model.state.heldBy)
        numbers.append(QString::number(state.Number(holder)));
    return numbers.isEmpty() ? QStringLiteral("-") : numbers.join(QLatin1Char(','));
}

QString N(double value) { return cadsession::Number(value); }

QString Lines(const QList<TextLine>& lines)
{
    QStringList texts;
    for (const TextLine& line : lines) {
        QString text;
        for (const TextData& run : line)
            text += run.text;
        texts.append(text);
    }
    return texts.join(QLatin1Char('\n'));
}

QString ValueText(const ParameterData& parameter)
{
    switch (parameter.type) {
    case ParamType::Text: return parameter.text;
    case ParamType::Bool: return parameter.boolean ? QStringLiteral("True") : QStringLiteral("False");
    default: return N(parameter.number);
    }
}

void PrintParameters(const QString& owner, const QList<ParameterData>& parameters)
{
    for (const ParameterData& parameter : parameters)
        Print({QStringLiteral("parameter"), owner, parameter.name, ParamTypeWord(parameter.type), ValueText(parameter)});
}

void PrintSheet(const ModelData& drawing, const SheetData& sheet)
{
    const int s = sheet.number;
    const QString number = QString::number(s);
    const Point size = PaperSize(sheet);
    Print({QStringLiteral("sheet"), number, PaperName(sheet.paper), QString::number(sheet.orientation), N(size[0]),
           N(size[1]), N(sheet.m00), N(sheet.origin[0]), N(sheet.origin[1]), N(sheet.scale),
           sheet.format ? sheet.format->name : QStringLiteral("-"),
           drawing.currentSheet == s ? QStringLiteral("current") : QStringLiteral("-")});
    for (const ViewData& view : drawing.views) {
        if (view.sheet == s)
            Print({QStringLiteral("view"), number, QString::number(view.id), view.name,
                   view.model.isEmpty() ? QStringLiteral("-") : view.model, N(view.scale), N(view.outline[0][0]),
                   N(view.outline[0][1]), N(view.outline[1][0]), N(view.outline[1][1])});
    }
    for (const TableData& table : drawing.tables) {
        if (table.sheet != s)
            continue;
        Print({QStringLiteral("table"), number, QString::number(table.id), QString::number(table.rows.size()),
               QString::number(table.columns.size()),
               table.fromFormat ? QStringLiteral("format %1").arg(table.fromFormat) : QStringLiteral("-"),
               N(table.origin[0]), N(table.origin[1])});
        for (const CellData& cell : table.cells) {
            const NoteData* note = drawing.FindNote(cell.note);
            Print({QStringLiteral("cell"), QString::number(table.id), QString::number(cell.row), QString::number(cell.column),
                   QString::number(cell.note), note ? Lines(note->lines) : QString()});
        }
    }
    for (const NoteData& note : drawing.notes) {
        if (note.sheet == s)
            Print({QStringLiteral("note"), number, QString::number(note.id), note.displayed ? "1" : "0",
                   QString::number(note.attach.type), N(note.attach.at[0]), N(note.attach.at[1]),
                   note.cellOf ? QString::number(note.cellOf) : QStringLiteral("-"),
                   note.definition ? QString::number(note.definition) : QStringLiteral("-"), Lines(note.lines)});
    }
    for (const SymbolData& symbol : drawing.symbols) {
        if (symbol.sheet != s)
            continue;
        const QString to = symbol.attach.to ? QStringLiteral("%1:%2").arg(symbol.attach.to->kind).arg(symbol.attach.to->id)
                                            : QStringLiteral("-");
        Print({QStringLiteral("symbol"), number, QString::number(symbol.id), QString::number(symbol.definition),
               symbol.displayed ? "1" : "0", QString::number(symbol.attach.type), N(symbol.attach.at[0]),
               N(symbol.attach.at[1]), to, QString::number(symbol.leaders.size()),
               symbol.groups.isEmpty() ? QStringLiteral("-") : symbol.groups.join(QLatin1Char(',')),
               symbol.values.join(QLatin1Char('|'))});
    }
    for (const DimensionData& dimension : drawing.dimensions) {
        const ViewData* view = drawing.FindView(dimension.view);
        if (view && view->sheet == s)
            Print({QStringLiteral("dimension"), number, QString::number(dimension.id), QString::number(dimension.view),
                   dimension.displayed ? "1" : "0", dimension.texts.join(QLatin1Char('|'))});
    }
}

} // namespace

void PrintContent(const ModelData& model, int sheet, Session* session, const OpenModel* holder)
{
    PrintParameters(QStringLiteral("model"), model.parameters);
    if (model.kind == Kind::Drawing) {
        for (const SheetData& data : model.sheets) {
            if (sheet == 0 || data.number == sheet)
                PrintSheet(model, data);
        }
        for (const SymbolDefinitionData& definition : model.definitions) {
            QStringList groups;
            for (const GroupData& group : definition.groups)
                groups.append(group.name);
            Print({QStringLiteral("definition"), QString::number(definition.id), definition.name,
                   groups.isEmpty() ? QStringLiteral("-") : groups.join(QLatin1Char(',')),
                   definition.variableTexts.join(QLatin1Char('|'))});
        }
        for (const LayerData& layer : model.layers) {
            QStringList items;
            for (const auto& item : layer.items)
                items.append(QStringLiteral("%1:%2").arg(item[0]).arg(item[1]));
            Print({QStringLiteral("layer"), QString::number(layer.id), layer.name, items.join(QLatin1Char(','))});
        }
        return;
    }
    for (qsizetype i = 0; i < model.components.size(); ++i) {
        const ComponentData& component = model.components[i];
        const bool inSession = session && holder && InSessionModel(session->State(), *holder, component.model);
        Print({QStringLiteral("component"), QString::number(i), QString::number(component.id),
               QString::number(component.number), component.instance, component.model,
               inSession ? QStringLiteral("insession") : QStringLiteral("missing"), component.bulk ? "1" : "0",
               component.visible ? "1" : "0"});
        PrintParameters(QString::number(component.id), component.parameters);
    }
    if (model.kind == Kind::Part || model.kind == Kind::Assembly) {
        OpenModel alone;
        alone.data = model;
        alone.kind = model.kind;
        const MassProperty mass = MassOfModel(holder ? session : nullptr, holder ? *holder : alone);
        const bool material = model.kind == Kind::Part && !model.material.isEmpty();
        Print({QStringLiteral("mass"), N(mass.Mass), N(mass.Density), N(mass.Volume),
               material ? model.material : QStringLiteral("-")});
    }
    for (const ModelNoteData& note : model.modelNotes)
        Print({QStringLiteral("note"), QString::number(note.id), note.name, note.lines.join(QLatin1Char('\n'))});
    for (const DatumData& datum : model.datums)
        Print({QStringLiteral("datum"), QString::number(datum.id), QString::number(datum.kind), datum.name,
               datum.visible ? "1" : "0"});
    for (const EdgeData& edge : model.edges)
        Print({QStringLiteral("edge"), QString::number(edge.id), QString::number(edge.curve), N(edge.radius)});
}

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
        return cadsession::PrintStatusJson(QStringLiteral("proe"),
                                           {{"pid", QJsonValue(state.hostPid)},
                                            {"epoch", QJsonValue(state.extra.epoch)},
                                            {"picks", state.extra.picks},
                                            {"current", CurrentNumber(state)},
                                            {"answers", int(state.extra.answers.size())}},
                                           {{"models", models}});
    }
    Print({QStringLiteral("session"), QStringLiteral("running"), QString::number(state.hostPid),
           QString::number(state.extra.epoch), state.extra.picks, QString::number(state.documents.size()),
           QString::number(CurrentNumber(state)), QString::number(state.extra.answers.size())});
    for (qsizetype n = 0; n < state.documents.size(); ++n)
        PrintModelRecord(state, n);
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        const OpenModel& model = state.documents[n];
        if (model.state.window)
            Print({QStringLiteral("window"), QString::number(model.state.window), QString::number(n + 1),
                   state.active == model.id ? QStringLiteral("active") : QStringLiteral("-")});
    }
    if (state.extra.waiting)
        Print({QStringLiteral("waiting"), state.extra.waiting->ask, state.extra.waiting->keyword,
               QString::number(state.extra.waiting->max)});
    Print({QStringLiteral("diagnostics"), QString::number(state.extra.repaints), QString::number(state.extra.regenerates),
           QString::number(state.extra.macroCount), QString::number(state.extra.penCount),
           QString::number(state.extra.askCount)});
    return cadsession::kDone;
}

} // namespace proe
