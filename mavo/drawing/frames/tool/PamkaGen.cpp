// pamka-gen: writes the frame template drawing "PAMKA.CATDrawing", one sheet
// per template name with the frame in its Main View, from the ESKD frame
// description, and with --demo the demo part, product and drawing.
//   pamka-gen --description eskd-frames.json --out PAMKA.CATDrawing [--only NAME,...]
//   pamka-gen --description eskd-frames.json --demo DIR
//   pamka-gen --description eskd-frames.json --inventor PAMKA.idw
//   pamka-gen --description eskd-frames.json --inventor-demo DIR
//   pamka-gen --description eskd-frames.json --proe-formats DIR --proe-tables DIR
#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/drawing/frames/FrameDescriptionReader.h"
#include "mavo/drawing/frames/FrameResolver.h"
#include "mavo/drawing/frames/tool/InventorDemo.h"
#include "mavo/drawing/frames/tool/InventorPamka.h"
#include "mavo/drawing/frames/tool/ProeFormats.h"
#include "platform/catia/CatiaModel.h"
#include "platform/catia/DocumentWriter.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/cadsession/Files.h"
#include "platform/proe/ModelWriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

namespace {

const QString kDemoPart = QStringLiteral("АБВГ.123456.001 Корпус.CATPart");
const QString kDemoProduct = QStringLiteral("АБВГ.123456.000 Сборка.CATProduct");
const QString kDemoDrawing = QStringLiteral("АБВГ.123456.001 Корпус.CATDrawing");

// A refusal of the tool: one line on standard error and exit code 1.
struct Failure {
    QString message;
};

// The ISO paper code of A0 to A4; the multiples get a user size.
int PaperCode(const QString& format)
{
    static const QStringList iso = {"A0", "A1", "A2", "A3", "A4"};
    const qsizetype i = iso.indexOf(format);
    return i < 0 ? catia::kPaperUser : catia::kPaperA0 + int(i);
}

catia::ViewData& ViewOfKind(catia::SheetData& sheet, int kind)
{
    for (catia::ViewData& view : sheet.views) {
        if (view.kind == kind)
            return view;
    }
    throw Failure{QStringLiteral("sheet %1 has no view of kind %2").arg(sheet.name).arg(kind)};
}

// A sheet of the template's paper at scale 1 whose view of `kind` holds the
// resolved frame; the other fixed view stays empty.
catia::SheetData FrameSheet(catia::DrawingData& drawing, const QString& name, const DrawList& frame, int kind)
{
    catia::SheetData sheet =
        drawing.NewSheet(name, PaperCode(frame.format), frame.orientation == QLatin1String("h") ? 1 : 0, 1);
    if (sheet.paperSize == catia::kPaperUser) {
        sheet.width = frame.width;
        sheet.height = frame.height;
    }
    catia::ViewData& view = ViewOfKind(sheet, kind);
    for (const DrawLine& l : frame.lines) {
        catia::LineData line;
        line.id = drawing.NewId();
        line.name = QStringLiteral("Line.%1").arg(view.lines.size() + 1);
        line.from = {l.x1, l.y1};
        line.to = {l.x2, l.y2};
        line.thickness = l.thickness;
        view.lines.append(line);
    }
    for (const DrawText& t : frame.texts) {
        catia::TextData text;
        text.id = drawing.NewId();
        text.name = t.name;
        text.text = t.text;
        text.at = {t.x, t.y};
        text.angle = t.angle;
        text.anchor = t.anchor;
        text.fontSize = t.fontSize;
        text.wrappingWidth = t.wrappingWidth;
        view.texts.append(text);
    }
    return sheet;
}

DrawList Resolved(const FrameDescription& description, const QString& name, FrameCad cad = FrameCad::Catia)
{
    QString error;
    const std::optional<DrawList> frame =
        FrameResolver::Resolve(description, name, FrameResolver::FormatTable(), error, cad);
    if (!frame)
        throw Failure{error};
    return *frame;
}

void Save(const QString& path, const catia::DocumentData& document)
{
    const catia::Status saved = catia::SaveBytes(path, catia::WriteDocument(document));
    if (!saved)
        throw Failure{path + QStringLiteral(": ") + saved.Description()};
}

void WriteTemplates(const FrameDescription& description, const QStringList& names, const QString& out)
{
    catia::DocumentData document;
    document.kind = catia::Kind::Drawing;
    for (const QString& name : names)
        document.drawing.sheets.append(
            FrameSheet(document.drawing, name, Resolved(description, name), catia::kMainViewKind));
    if (document.drawing.sheets.isEmpty())
        throw Failure{QStringLiteral("no template to make")};
    document.drawing.activeSheet = document.drawing.sheets.first().id;
    Save(out, document);
}

// "PAMKA.idw": a drawing without sheets, one title block definition per name.
void WriteInventorTemplates(const FrameDescription& description, const QStringList& names, const QString& out)
{
    inventor::DocumentData document;
    document.kind = inventor::Kind::Drawing;
    document.saves = 1;
    for (const QString& name : names)
        AddInventorDefinition(document, Resolved(description, name, FrameCad::Inventor));
    if (document.drawing.titleBlockDefinitions.isEmpty())
        throw Failure{QStringLiteral("no template to make")};
    const cadsession::Status saved = inventor::SaveBytes(out, inventor::WriteDocument(document));
    if (!saved)
        throw Failure{out + QStringLiteral(": ") + saved.Description()};
}

void SaveProe(const QString& folder, const QString& file, const QByteArray& bytes)
{
    if (!QDir().mkpath(folder))
        throw Failure{folder + QStringLiteral(": the folder cannot be made")};
    const QString path = QDir(folder).filePath(file);
    const cadsession::Status saved = cadsession::SaveBytes(path, bytes);
    if (!saved)
        throw Failure{path + QStringLiteral(": ") + saved.Description()};
}

// The Pro/ENGINEER formats "<name>.frm", unversioned, as the program's store holds them.
void WriteProeFormats(const FrameDescription& description, const QStringList& names, const QString& folder)
{
    for (const QString& name : names) {
        QString error;
        const std::optional<proe::ModelData> format = ProeFormat(Resolved(description, name), error);
        if (!format)
            throw Failure{error};
        SaveProe(folder, name + QStringLiteral(".frm"), proe::WriteModel(*format));
    }
}

void WriteProeTables(const QString& folder)
{
    for (const proe::TableTemplateData& table : ProeTableTemplates())
        SaveProe(folder, table.name + QStringLiteral(".tbl"), proe::WriteTableTemplate(table));
}

// The demo: a steel part of 1.5 cm³ (0.011775 kg), a product of two of
// them, and the part's two-sheet A3 drawing with frames as an insertion
// leaves them and, on sheet 1, a view of the part with starred dimensions.
void WriteDemo(const FrameDescription& description, const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw Failure{folder + QStringLiteral(": the folder cannot be made")};
    const QDir dir(folder);

    catia::DocumentData part;
    part.kind = catia::Kind::Part;
    part.part.volume = 1.5e-6;
    part.part.material = catia::MaterialData{QStringLiteral("Сталь 45"), 7850};
    Save(dir.filePath(kDemoPart), part);

    catia::DocumentData product;
    product.kind = catia::Kind::Product;
    product.product.components = {{kDemoPart, 2}};
    Save(dir.filePath(kDemoProduct), product);

    catia::DocumentData drawing;
    drawing.kind = catia::Kind::Drawing;
    const QStringList frames = {QStringLiteral("ESKD_A3h1"), QStringLiteral("ESKD_A3h2")};
    for (qsizetype i = 0; i < frames.size(); ++i) {
        catia::SheetData sheet = FrameSheet(drawing.drawing, QStringLiteral("Sheet.%1").arg(i + 1),
                                            Resolved(description, frames[i]), catia::kBackgroundViewKind);
        for (catia::TextData& text : ViewOfKind(sheet, catia::kBackgroundViewKind).texts) {
            if (text.name == QLatin1String("PAGE"))
                text.text = QString::number(i + 1);
            else if (text.name == QLatin1String("PAGS"))
                text.text = QString::number(frames.size());
        }
        drawing.drawing.sheets.append(sheet);
    }
    catia::ViewData front;
    front.id = drawing.drawing.NewId();
    front.name = QStringLiteral("Front view");
    front.kind = 1;
    front.origin = {120, 160};
    front.scale = 1;
    front.outline = {160, 100};
    front.link = kDemoPart;
    const std::pair<const char*, catia::Point> marks[] = {{"*", {50, 0}}, {"**", {0, 30}}};
    for (const auto& [stars, to] : marks) {
        catia::DimensionData dimension;
        dimension.id = drawing.drawing.NewId();
        dimension.name = QStringLiteral("Dimension.%1").arg(front.dimensions.size() + 1);
        dimension.from = {0, 0};
        dimension.to = to;
        dimension.value = to.x + to.y;
        dimension.texts = {{QString(), QString::fromLatin1(stars)}};
        front.dimensions.append(dimension);
    }
    drawing.drawing.sheets.first().views.append(front);
    drawing.drawing.activeSheet = drawing.drawing.sheets.first().id;
    Save(dir.filePath(kDemoDrawing), drawing);
}

} // namespace

int main(int argc, char** argv)
{
    // The Inventor demo draws its previews and duplicates, which takes the
    // fonts of a GUI application; a build has no screen to show on.
    bool drawing = false;
    for (int i = 1; i < argc; ++i)
        drawing = drawing || QByteArray(argv[i]) == "--inventor-demo";
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
        drawing ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the ESKD frame template drawing and the demo documents."));
    parser.addHelpOption();
    const QCommandLineOption descriptionOption(QStringLiteral("description"), QStringLiteral("The frame description."),
                                               QStringLiteral("FILE"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The template drawing to write."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("Only these template names."),
                                        QStringLiteral("NAME,..."));
    const QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("Write the demo documents there."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption inventorOption(QStringLiteral("inventor"),
                                            QStringLiteral("The Inventor template drawing to write."), QStringLiteral("FILE"));
    const QCommandLineOption inventorDemoOption(QStringLiteral("inventor-demo"),
                                                QStringLiteral("Write the Inventor demo product there."),
                                                QStringLiteral("DIR"));
    const QCommandLineOption proeFormatsOption(QStringLiteral("proe-formats"),
                                               QStringLiteral("Write the Pro/ENGINEER drawing formats there."),
                                               QStringLiteral("DIR"));
    const QCommandLineOption proeTablesOption(QStringLiteral("proe-tables"),
                                              QStringLiteral("Write the Pro/ENGINEER table templates there."),
                                              QStringLiteral("DIR"));
    parser.addOptions({descriptionOption, outOption, onlyOption, demoOption, inventorOption, inventorDemoOption,
                       proeFormatsOption, proeTablesOption});
    parser.process(app);
    QTextStream err(stderr);
    if (!parser.isSet(descriptionOption)
        || (!parser.isSet(outOption) && !parser.isSet(demoOption) && !parser.isSet(inventorOption)
            && !parser.isSet(inventorDemoOption) && !parser.isSet(proeFormatsOption)
            && !parser.isSet(proeTablesOption))) {
        err << parser.helpText();
        return 2;
    }
    try {
        QString error;
        const std::optional<FrameDescription> description =
            FrameDescriptionReader::ReadFile(parser.value(descriptionOption), error);
        if (!description)
            throw Failure{error};
        FormatsTableInit();
        // The templates are the distinct names of the system's own list.
        QStringList names = TitleBlockNamesList().mid(1);
        names.removeDuplicates();
        if (parser.isSet(onlyOption))
            names = parser.value(onlyOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parser.isSet(outOption))
            WriteTemplates(*description, names, parser.value(outOption));
        if (parser.isSet(inventorOption))
            WriteInventorTemplates(*description, names, parser.value(inventorOption));
        if (parser.isSet(demoOption))
            WriteDemo(*description, parser.value(demoOption));
        if (parser.isSet(proeFormatsOption))
            WriteProeFormats(*description, names, parser.value(proeFormatsOption));
        if (parser.isSet(proeTablesOption))
            WriteProeTables(parser.value(proeTablesOption));
        if (parser.isSet(inventorDemoOption)) {
            const QString failure = WriteInventorDemo(parser.value(inventorDemoOption), [&](const QString& name) {
                return Resolved(*description, name, FrameCad::Inventor);
            });
            if (!failure.isEmpty())
                throw Failure{failure};
        }
    } catch (const Failure& failure) {
        err << "pamka-gen: " << failure.message << '\n';
        return 1;
    }
    return 0;
}
