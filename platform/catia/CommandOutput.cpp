#include "platform/catia/CommandOutput.h"

#include "platform/catia/CatiaMass.h"
#include "platform/catia/Session.h"
#include "platform/catia/TextLayout.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>

namespace catia {
namespace {

QString Orientation(int orientation) { return orientation == 1 ? QStringLiteral("landscape") : QStringLiteral("portrait"); }

QString Resolve(const QString& folder, const QString& link) { return QDir::cleanPath(QDir(folder).absoluteFilePath(link)); }

const OpenDocument* OpenOf(Session* session, const QString& path)
{
    if (!session)
        return nullptr;
    for (const OpenDocument& open : std::as_const(session->State().documents)) {
        if (!open.fullName.isEmpty() && QDir::cleanPath(open.fullName) == path)
            return &open;
    }
    return nullptr;
}

QString Runs(const QList<RunData>& runs)
{
    if (runs.isEmpty())
        return QStringLiteral("-");
    QStringList out;
    for (const RunData& run : runs)
        out << QStringLiteral("%1:%2:%3:%4").arg(run.property).arg(run.first).arg(run.length).arg(run.value);
    return out.join(QLatin1Char(','));
}

// A text's fixed frame width and how the text is laid out in it, as
// "<width>:<lines>:<horizontal scale>"; "-" without one.
QString Frame(const TextData& text)
{
    if (text.wrappingWidth <= 0)
        return QStringLiteral("-");
    const TextLayout layout = LayOut(text);
    return QStringLiteral("%1:%2:%3")
        .arg(Number(text.wrappingWidth), QString::number(layout.lines.size()), Number(layout.condense));
}

void PrintView(const QString& s, int v, const ViewData& view, const SheetData& sheet, const QString& folder,
               Session* session)
{
    const double scale = view.kind == kMainViewKind ? sheet.scale : view.kind == kBackgroundViewKind ? 1 : view.scale;
    QString state = QStringLiteral("-");
    if (view.link)
        state = OpenOf(session, Resolve(folder, *view.link)) ? QStringLiteral("open") : QStringLiteral("stub");
    const QString vs = QString::number(v);
    Print({QStringLiteral("view"), s, vs, view.name, QString::number(view.kind), Number(view.origin.x),
           Number(view.origin.y), Number(scale), view.id == sheet.activeView ? QStringLiteral("active") : QStringLiteral("-"),
           view.link.value_or(QStringLiteral("-")), state});
    int i = 0;
    for (const TextData& text : view.texts)
        Print({QStringLiteral("text"), s, vs, QString::number(++i), text.name, Number(text.at.x), Number(text.at.y),
               Number(text.angle), QString::number(text.anchor), Number(text.fontSize), QString::number(text.display),
               QString::number(text.propertiesDisplay), Runs(text.runs), Frame(text), text.text});
    i = 0;
    for (const PictureData& picture : view.pictures)
        Print({QStringLiteral("picture"), s, vs, QString::number(++i), picture.name, Number(picture.at.x),
               Number(picture.at.y), Number(picture.width), Number(picture.height), picture.media,
               QString::number(picture.data.size())});
    i = 0;
    for (const LineData& line : view.lines)
        Print({QStringLiteral("line"), s, vs, QString::number(++i), line.name, Number(line.from.x), Number(line.from.y),
               Number(line.to.x), Number(line.to.y), Number(line.thickness)});
    i = 0;
    for (const DimensionData& dimension : view.dimensions) {
        const DimensionTextData texts = dimension.texts.value(0);
        Print({QStringLiteral("dimension"), s, vs, QString::number(++i), dimension.name,
               QString::number(dimension.filter), Number(dimension.value), texts.before, texts.after});
    }
}

} // namespace

QString KindWord(Kind kind)
{
    const QString name = KindName(kind);
    return name.isEmpty() ? QStringLiteral("none") : name;
}

void PrintDocument(Application& application, const Document& document)
{
    const SessionState& state = application.SessionOf()->State();
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        const OpenDocument& open = state.documents[n];
        if (open.id != document.Id())
            continue;
        Print({QStringLiteral("document"), QString::number(n + 1), KindWord(open.kind),
               open.unsaved ? QStringLiteral("unsaved") : QStringLiteral("saved"),
               open.id == state.active ? QStringLiteral("active") : QStringLiteral("-"), open.name, open.FullName()});
    }
}

int PrintStatus(Application& application)
{
    (void)application.Documents(); // picks up the others' changes
    const SessionState& state = application.SessionOf()->State();
    const int active = state.Number(state.active);
    Print({QStringLiteral("session"), QStringLiteral("running"), QString::number(state.hostPid),
           state.visible ? QStringLiteral("visible") : QStringLiteral("hidden"),
           state.extra.displayFileAlerts ? QStringLiteral("alerts-on") : QStringLiteral("alerts-off"),
           QString::number(state.documents.size()), QString::number(active)});
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        const OpenDocument& open = state.documents[n];
        const auto loaded = application.SessionOf()->Document(open.id);
        if (!loaded)
            Err() << "catia: " << loaded.Description() << '\n';
        Print({QStringLiteral("document"), QString::number(n + 1), KindWord(open.kind),
               !loaded ? QStringLiteral("damaged") : open.unsaved ? QStringLiteral("unsaved") : QStringLiteral("saved"),
               open.id == state.active ? QStringLiteral("active") : QStringLiteral("-"), open.name, open.FullName()});
        if (open.kind != Kind::Drawing || !loaded)
            continue;
        const DrawingData& drawing = loaded.Value()->data.drawing;
        int s = 0;
        for (const SheetData& sheet : drawing.sheets) {
            QString activeView;
            for (const ViewData& view : sheet.views) {
                if (view.id == sheet.activeView)
                    activeView = view.name;
            }
            Print({QStringLiteral("sheet"), QString::number(n + 1), QString::number(++s), sheet.name, sheet.PaperName(),
                   Orientation(sheet.orientation), Number(sheet.PaperWidth()), Number(sheet.PaperHeight()),
                   Number(sheet.scale),
                   sheet.id == drawing.activeSheet ? QStringLiteral("active") : QStringLiteral("-"), activeView});
        }
    }
    int alertsOff = 0;
    for (const OpenRecord& record : state.extra.opens)
        alertsOff += record.displayFileAlerts ? 0 : 1;
    Print({QStringLiteral("diagnostics"), QString::number(state.extra.reframes), QString::number(state.extra.sheetUpdates),
           QString::number(state.extra.opens.size()), QString::number(alertsOff)});
    return 0;
}

int PrintStatusJson(Application& application)
{
    (void)application.Documents(); // picks up the others' changes
    const SessionState& state = application.SessionOf()->State();
    QJsonArray documents;
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        const OpenDocument& open = state.documents[n];
        const auto loaded = application.SessionOf()->Document(open.id);
        const QJsonArray sheets =
            cadsession::DrawingSheetsJson(loaded, [](const DrawingData& drawing, const SheetData& sheet, int number) {
                QString activeView;
                for (const ViewData& view : sheet.views) {
                    if (view.id == sheet.activeView)
                        activeView = view.name;
                }
                return QJsonObject{{"number", number},
                                   {"name", sheet.name},
                                   {"paper", sheet.PaperName()},
                                   {"paperSize", sheet.paperSize},
                                   {"orientation", Orientation(sheet.orientation)},
                                   {"width", sheet.PaperWidth()},
                                   {"height", sheet.PaperHeight()},
                                   {"scale", sheet.scale},
                                   {"active", sheet.id == drawing.activeSheet},
                                   {"activeView", activeView}};
            });
        QJsonObject entry{{"number", int(n + 1)},
                          {"kind", KindWord(open.kind)},
                          {"saved", !open.unsaved},
                          {"active", open.id == state.active},
                          {"name", open.name},
                          {"fullName", open.FullName()},
                          {"sheets", sheets}};
        if (!loaded)
            entry.insert("damaged", loaded.Description());
        documents.append(entry);
    }
    QJsonArray opens;
    int alertsOff = 0;
    for (const OpenRecord& record : state.extra.opens) {
        opens.append(QJsonObject{{"file", record.file}, {"displayFileAlerts", record.displayFileAlerts}});
        alertsOff += record.displayFileAlerts ? 0 : 1;
    }
    return cadsession::PrintStatusJson(QStringLiteral("catia"),
                                       {{"hostPid", QJsonValue(state.hostPid)},
                                        {"visible", state.visible},
                                        {"displayFileAlerts", state.extra.displayFileAlerts},
                                        {"documentCount", int(state.documents.size())},
                                        {"activeDocument", state.Number(state.active)}},
                                       {{"documents", documents},
                                        {"diagnostics", QJsonObject{{"reframes", QJsonValue(state.extra.reframes)},
                                                                    {"sheetUpdates", QJsonValue(state.extra.sheetUpdates)},
                                                                    {"opensWithAlertsOff", alertsOff},
                                                                    {"opens", opens}}}});
}

void PrintContent(const DocumentData& data, const QString& fullName, const QString& sheetFilter,
                  const QString& viewFilter, Session* session)
{
    const QString folder = QFileInfo(fullName).path();
    switch (data.kind) {
    case Kind::Drawing: {
        int s = 0;
        for (const SheetData& sheet : data.drawing.sheets) {
            const QString ss = QString::number(++s);
            if (!sheetFilter.isEmpty() && sheetFilter != sheet.name && sheetFilter != ss)
                continue;
            Print({QStringLiteral("sheet"), ss, sheet.name, sheet.PaperName(), Orientation(sheet.orientation),
                   Number(sheet.PaperWidth()), Number(sheet.PaperHeight()), Number(sheet.scale),
                   sheet.id == data.drawing.activeSheet ? QStringLiteral("active") : QStringLiteral("-")});
            int v = 0;
            for (const ViewData& view : sheet.views) {
                ++v;
                if (viewFilter.isEmpty() || viewFilter == view.name)
                    PrintView(ss, v, view, sheet, folder, session);
            }
        }
        break;
    }
    case Kind::Part:
        Print({QStringLiteral("part"), Number(data.part.volume),
               data.part.material ? data.part.material->name : QStringLiteral("-"),
               Number(data.part.material ? data.part.material->density : 1000.0),
               Number(data.part.volume * (data.part.material ? data.part.material->density : 1000.0))});
        break;
    case Kind::Product: {
        int i = 0;
        for (const ComponentData& component : data.product.components) {
            const QString path = Resolve(folder, component.document);
            Print({QStringLiteral("component"), QString::number(++i), component.document,
                   QString::number(component.count),
                   OpenOf(session, path)    ? QStringLiteral("open")
                   : QFileInfo::exists(path) ? QStringLiteral("file")
                                             : QStringLiteral("missing")});
        }
        Print({QStringLiteral("mass"), Number(MassOf(session, data, fullName).ValueOr(0))});
        break;
    }
    case Kind::None: break;
    }
}

QStringList LinkedFiles(const Document& drawing)
{
    QStringList files;
    const auto typed = drawing.AsDrawing();
    const QString folder = QFileInfo(drawing.FullName().ValueOr(QString())).path();
    const int sheets = typed->Sheets().Count().ValueOr(0);
    for (int s = 1; s <= sheets; ++s) {
        const auto sheet = typed->Sheets().Item(s);
        const int views = sheet ? sheet.Value().Views().Count().ValueOr(0) : 0;
        for (int v = 1; v <= views; ++v) {
            const auto data = sheet.Value().Views().Item(v).Value().Data();
            if (data && data.Value().link && !files.contains(Resolve(folder, *data.Value().link)))
                files.append(Resolve(folder, *data.Value().link));
        }
    }
    return files;
}

QString LinkedOpenName(Session* session, const QString& folder, const QString& link)
{
    const OpenDocument* open = OpenOf(session, Resolve(folder, link));
    return open ? open->name : QString();
}

} // namespace catia
