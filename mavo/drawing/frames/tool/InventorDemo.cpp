/*
 * Writes a small demo product into a folder: models, two drawings and two PDF duplicates. The
 * models go to disk first and are then read back one by one to receive a preview, while the
 * drawings are put together in memory, given a preview and saved. PaintSheet makes both the
 * drawings' previews and the PDF pages, so a change to it shows in both. Sheet data is in
 * centimetres from the lower-left corner with y up; the painting turns it into millimetres times a
 * scale with y down. Helpers that fail throw Failure, which WriteInventorDemo catches and hands
 * back as its message.
 */
#include "InventorDemo.h"

#include "InventorPamka.h"
#include "platform/fs/SafeFile.h"
#include "platform/inventor/DemoProduct.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/FormattedText.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

using namespace inventor;

const QString kAssemblyDrawing = QStringLiteral("АБВГ.301000.000 СБ Кронштейн.idw");
const QString kRibDrawing = QStringLiteral("АБВГ.741234.002 Ребро.idw");

// Thrown by Save, WritePdf and WriteInventorDemo, and caught only in the last, whose caller sees
// just the message.
struct Failure {
    QString message;
};

// The definition named so, added from the resolved template when the
// drawing has none yet.
const TitleBlockDefinitionData& Definition(DocumentData& drawing, const QString& name,
                                           const std::function<DrawList(const QString&)>& frame)
{
    // The template is resolved only on a miss, so sheets that share a name share one definition.
    // The second look-up is dereferenced unchecked: AddInventorDefinition has to register the
    // definition under this very name.
    if (!drawing.drawing.FindDefinition(name))
        AddInventorDefinition(drawing, frame(name));
    return *drawing.drawing.FindDefinition(name);
}

// A bordered sheet with the title block of `name`, its prompted entries
// filled by code (every entry of a code, as the designation stands twice).
void Frame(DocumentData& drawing, qsizetype s, const QString& name, const QMap<QString, QString>& byCode,
           const std::function<DrawList(const QString&)>& frame)
{
    const TitleBlockDefinitionData& definition = Definition(drawing, name, frame);
    // The block refers to its definition by id and holds entries by text box id, not by code,
    // because one code may stand in several boxes. PaintSheet looks both up the same way. A code
    // that byCode lacks gets no entry and is painted blank.
    TitleBlockData block{definition.id, {}};
    for (const TextBoxData& box : definition.sketch.textBoxes) {
        if (const auto code = PromptOf(box.text); code && byCode.contains(*code))
            block.prompts.insert(box.id, byCode.value(*code));
    }
    SheetData& sheet = drawing.drawing.sheets[s];
    sheet.border = BorderData{};
    sheet.titleBlock = block;
}

// The sketch belongs to nothing until the caller appends it. `at` is measured from the origin of
// what it is appended to: a view's centre, or the sheet's lower-left corner.
SketchData Sketch(DocumentData& drawing, const QString& name, const QString& text, Point2 at)
{
    SketchData sketch;
    sketch.id = drawing.NewId();
    sketch.name = name;
    FixtureMaker::AddTextBox(drawing, sketch, text, at, 0.5);
    return sketch;
}

// `at` is the balloon's centre and `to` the point its leader ends at, tied to the view with id
// `view`. PaintSheet shows the item number unless a value carries an override.
BalloonData Balloon(DocumentData& drawing, Point2 at, Point2 to, qint64 view, const QString& file, const QString& item)
{
    BalloonData balloon;
    balloon.id = drawing.NewId();
    balloon.at = at;
    balloon.leader = LeaderData{to, view, false};
    balloon.values = {{file, {}, item, {}}};
    return balloon;
}

// A model's file name as the drawings beside it write it.
QString Name(const QString& path) { return QFileInfo(path).fileName(); }

// The group assembly drawing: sheet 1 shows execution 00 with the items,
// sheet 2 execution 01.
DocumentData AssemblyDrawing(const DemoModels& models, const std::function<DrawList(const QString&)>& frame)
{
    DocumentData drawing = FixtureMaker::Drawing(2);
    drawing.saves = 1;
    Frame(drawing, 0, QStringLiteral("ESKD_A3h1"),
          {{"OBOZ", "АБВГ.301000.000 СБ"}, {"NAIM1", "Кронштейн"}, {"TDOC", "Сборочный чертеж"}, {"DESI", "Иванов"},
           {"SCAL", "1:2"}, {"LITE", "О"}},
          frame);
    // The second sheet repeats only the designation; the other prompted entries of its title block
    // stay blank.
    Frame(drawing, 1, QStringLiteral("ESKD_A3h2"), {{"OBOZ", "АБВГ.301000.000 СБ"}}, frame);

    // This id is used below as the second view's parent and as the view that the dimension, the
    // balloons and the leader note hang on, so the view has to be added first.
    const qint64 base = FixtureMaker::AddView(drawing, 0, QStringLiteral("А[Исп.=00][Лит.=О]"), Name(models.execution00), {13, 19},
                                              {16, 12}, 0.5);
    FixtureMaker::AddView(drawing, 0, QStringLiteral("В"), Name(models.execution00), {31, 19}, {8, 12}, 0.5);
    // Taken after both views are added; views[0] and views[1] follow the order of the AddView
    // calls. The reference must not outlive a change in the number of sheets.
    SheetData& first = drawing.drawing.sheets[0];
    first.views[1].viewType = 10502;
    first.views[1].parent = base;
    // Measured from the view's centre: (13 - 1.5, 19 - 6.5) gives (11.5, 12.5), half a centimetre
    // under the view's lower edge at 19 - 6 = 13.
    first.views[0].sketches.append(Sketch(drawing, QStringLiteral("Sketch1"), QStringLiteral("Рис. 1"), {-1.5, -6.5}));
    SketchData tt;
    tt.id = drawing.NewId();
    // The demo test finds the sketch by this name and reads its first text box, so the name and
    // the box's place are relied on.
    tt.name = QStringLiteral("Технические требования");
    tt.attributeSets.append({QStringLiteral("TT"), {AttributeData{QStringLiteral("TT"), kStringType, 0, QStringLiteral("TT")}}});
    // Laid out as the adapter writes the requirements: each point's row
    // starts with three blanks, which is where a reading splits them.
    const qint64 box = FixtureMaker::AddTextBox(
        drawing, tt, QStringLiteral("   1. *Размеры для справок.<Br/>   2. Болты затянуть моментом 40 Н·м."), {22.7, 7.5});
    // The anchor is the bottom of the text, so the rows stack upwards from y = 7.5 and a further
    // point would grow the block up, not down.
    tt.textBoxes.last().vertical = kLowerJustify;
    Q_UNUSED(box);
    first.sketches.append(tt);
    // The star after the value pairs this dimension with the starred first requirement; the demo
    // test checks that the two match. PaintSheet draws no dimensions, so neither the preview nor
    // the PDF shows it.
    first.dimensions.append(
        {drawing.NewId(), 117454848, 120, QStringLiteral("<DimensionValue/>*"), base, {7, 14.5}, {13, 14.5}});
    // The order sets the item numbers: entry i gets balloon i + 1. The note about items 4 and 5
    // below therefore means the bolt and the washer, and reordering the list changes what it says.
    const QString items[] = {Name(models.plate),
                             Name(models.rib),
                             QStringLiteral("АБВГ.711234.001 Втулка.ipt"),
                             QStringLiteral("Стандартные/Болт М10х30 ГОСТ 7798-70.ipt"),
                             QStringLiteral("Стандартные/Шайба 10 ГОСТ 11371-78.ipt"),
                             QStringLiteral("Стандартные/Гайка М10 ГОСТ 5915-70.ipt")};
    // The balloons stand in a row at y = 27.5 while their leaders end at heights 22, 20 and 18 in
    // turn. For i = 5 the balloon is at x = 24 and its leader ends at (19.5, 18), still inside the
    // view. The bound has to match the length of items.
    for (int i = 0; i < 6; ++i)
        first.balloons.append(Balloon(drawing, {6.5 + 3.5 * i, 27.5}, {7 + 2.5 * i, 22 - (i % 3) * 2.0}, base, items[i],
                                      QString::number(i + 1)));
    first.notes.append({drawing.NewId(), {3, 9}, QStringLiteral("Поз. 4, 5 ставить на краску"), {}, {}});
    NoteData grease{drawing.NewId(), {30, 12}, QStringLiteral("Смазка ЦИАТИМ-201 ГОСТ 6267-74"),
                    LeaderData{{18, 16}, base, false}, {}};
    // The X and Y in this text repeat the note's position in millimetres: (30, 12) cm is 300 and
    // 120. Moving the note means changing the text too.
    grease.attributeSets = {
        {QStringLiteral("Kesp"),
         {AttributeData{QStringLiteral("OccuNaim"), kStringType, 0, QStringLiteral("{Leader Note}: X = 300 мм  Y = 120 мм")},
          AttributeData{QStringLiteral("OccuKoli"), kStringType, 0, QStringLiteral("0,01 кг")}}}};
    first.notes.append(grease);

    FixtureMaker::AddView(drawing, 1, QStringLiteral("Б[Исп.=01][Лит.=О]"), Name(models.execution01), {15, 18}, {16, 12}, 0.5);
    // From the centre (15, 18) this lands at (11, 11.5), again half a centimetre under the view.
    drawing.drawing.sheets[1].views[0].sketches.append(
        Sketch(drawing, QStringLiteral("Sketch1"), QStringLiteral("Рис. 2 (остальное см. рис. 1)"), {-4, -6.5}));
    return drawing;
}

// One A4 portrait sheet or more of a part's drawing with a view of it.
DocumentData PartDrawing(const QString& part, const QMap<QString, QString>& byCode, int sheets,
                         const std::function<DrawList(const QString&)>& frame)
{
    DocumentData drawing = FixtureMaker::Drawing(sheets);
    drawing.saves = 1;
    for (int s = 0; s < sheets; ++s) {
        drawing.drawing.sheets[s].size = kA4SheetSize;
        drawing.drawing.sheets[s].orientation = kPortraitOrientation;
        // The first sheet takes all the entries, later ones another definition with the
        // designation alone.
        Frame(drawing, s, s == 0 ? QStringLiteral("ESKD_A4v1") : QStringLiteral("ESKD_A4v2"),
              s == 0 ? byCode : QMap<QString, QString>{{"OBOZ", byCode.value("OBOZ")}}, frame);
    }
    // Only the first sheet gets a view, so `sheets` must be at least 1; further sheets hold just
    // their frame and title block.
    FixtureMaker::AddView(drawing, 0, QStringLiteral("А"), part, {11, 18}, {10, 8}, 1);
    return drawing;
}

// --- pictures

QFont Font(double pixels)
{
    QFont font(QStringLiteral("osifont"));
    font.setStyleHint(QFont::SansSerif);
    // Qt refuses a pixel size of zero or less, hence the floor of 1. Sizes are whole pixels: a 3.5
    // mm note is 2.13 in the preview of a 420 mm sheet and becomes 2, while in the PDF 9.92
    // becomes 10.
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    return font;
}

// A text at a justification point, in device units; y down.
void PutText(QPainter& painter, const QString& plain, QPointF at, double pixels, int horizontal, int vertical,
             double rotation)
{
    if (plain.isEmpty())
        return;
    painter.save();
    painter.setFont(Font(pixels));
    const QFontMetricsF metrics(painter.font());
    // The pair comes first in the pattern, or a CR LF would count as two breaks and leave an empty
    // line between.
    const QStringList lines = plain.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    const double pitch = metrics.height();
    const double height = pitch * lines.size();
    painter.translate(at);
    // The translation comes first, so the text turns about its anchor. Qt turns clockwise for
    // positive angles when y points down; the minus makes a positive rotation counter-clockwise.
    painter.rotate(-rotation);
    // The justification places the whole block of lines: two lines with a pitch of 10 start at 0,
    // -10 or -20 for upper, middle and any other value. Each line is then justified sideways by
    // its own width.
    double top = vertical == kUpperJustify ? 0 : vertical == kMiddleJustify ? -height / 2 : -height;
    for (const QString& line : lines) {
        const double width = metrics.horizontalAdvance(line);
        const double left = horizontal == kLeftJustify ? 0 : horizontal == kCenterJustify ? -width / 2 : -width;
        // drawText takes the baseline, so the ascent is added to the line's top.
        painter.drawText(QPointF(left, top + metrics.ascent()), line);
        top += pitch;
    }
    painter.restore();
}

// Draws a sheet with `unit` device units a mm, its lower-left corner at
// the device's (0, height).
void PaintSheet(QPainter& painter, const DrawingData& drawing, const SheetData& sheet, double unit)
{
    // In millimetres, as `at` needs it to flip y: on a sheet 297 mm high the point (11, 18) cm
    // goes to (110, 117) times unit.
    const double height = sheet.Height() * 10;
    const auto at = [&](double x, double y) { return QPointF(x * 10 * unit, (height - y * 10) * unit); };
    // Widths are in millimetres but never under half a device unit, which keeps thin lines visible
    // in a preview: 0.25 mm at about 0.61 units a mm would be 0.15. Flat caps end a line exactly
    // at its end points.
    const auto pen = [&](double mm, Qt::PenStyle style = Qt::SolidLine) {
        QPen p(Qt::black, std::max(mm * unit, 0.5), style);
        p.setCapStyle(Qt::FlatCap);
        painter.setPen(p);
    };
    painter.fillRect(QRectF(0, 0, sheet.Width() * 10 * unit, height * unit), Qt::white);
    TextContext context;
    context.sheetCount = 0;
    // The sheet's number is the count reached when the loop meets it, and the loop goes on to
    // complete the total. With the second of three sheets excluded the numbers are 1, 1 and 2 and
    // the total is 2.
    for (const SheetData& other : drawing.sheets) {
        if (!other.excludeFromCount)
            context.sheetCount = *context.sheetCount + 1;
        if (other.id == sheet.id)
            context.sheetNumber = *context.sheetCount;
    }
    const auto box = [&](const TextBoxData& text, double dx, double dy, const QString& shown) {
        PutText(painter, shown, at(text.at[0] + dx, text.at[1] + dy), text.font * 10 * unit, text.horizontal,
                text.vertical, text.rotation);
    };
    // Paints a sketch with its origin moved to (dx, dy). `block` is given only for a title block,
    // where prompted boxes show the sheet's entries instead of their own text.
    const auto sketch = [&](const SketchData& data, double dx, double dy, const TitleBlockData* block) {
        for (const LineData& line : data.lines) {
            pen(line.weight * 10);
            painter.drawLine(at(line.from[0] + dx, line.from[1] + dy), at(line.to[0] + dx, line.to[1] + dy));
        }
        painter.setPen(Qt::black);
        for (const TextBoxData& text : data.textBoxes) {
            const auto code = PromptOf(text.text);
            // A missing entry, or a text that PlainText cannot read, comes out as an empty string,
            // which PutText skips.
            box(text, dx, dy,
                block && code ? block->prompts.value(text.id) : PlainText(text.text, context).ValueOr(QString()));
        }
    };
    // The title block's origin is the lower-right corner of the border, or of the paper when the
    // sheet has no border.
    double right = sheet.Width(), bottom = 0;
    if (sheet.border) {
        const BorderData& border = *sheet.border;
        pen(0.7);
        painter.drawRect(QRectF(at(border.left, sheet.Height() - border.top),
                                at(sheet.Width() - border.right, border.bottom)));
        right -= border.right;
        bottom = border.bottom;
    }
    if (sheet.titleBlock) {
        if (const TitleBlockDefinitionData* definition = drawing.FindDefinition(sheet.titleBlock->definition))
            sketch(definition->sketch, right, bottom, &*sheet.titleBlock);
    }
    for (const SketchData& data : sheet.sketches)
        sketch(data, 0, 0, nullptr);
    for (const ViewData& view : sheet.views) {
        // A dashed rectangle of the view's size stands for the model's picture. The view's own
        // sketches follow, placed from its centre.
        pen(0.25, Qt::DashLine);
        painter.drawRect(QRectF(at(view.centre[0] - view.size[0] / 2, view.centre[1] + view.size[1] / 2),
                                at(view.centre[0] + view.size[0] / 2, view.centre[1] - view.size[1] / 2)));
        for (const SketchData& data : view.sketches)
            sketch(data, view.centre[0], view.centre[1], nullptr);
    }
    for (const NoteData& note : sheet.notes) {
        pen(0.25);
        if (note.leader)
            painter.drawLine(at(note.at[0], note.at[1]), at(note.leader->to[0], note.leader->to[1]));
        // With a leader the text sits above its point, clear of the line that starts there;
        // without one it hangs below.
        PutText(painter, PlainText(note.text).ValueOr(QString()), at(note.at[0], note.at[1]), 3.5 * unit, kLeftJustify,
                note.leader ? kLowerJustify : kUpperJustify, 0);
    }
    for (const BalloonData& balloon : sheet.balloons) {
        pen(0.35);
        // The leader starts at the bottom of the circle, 0.5 cm under the centre, which is the 5
        // mm radius used below.
        if (balloon.leader)
            painter.drawLine(at(balloon.at[0], balloon.at[1] - 0.5), at(balloon.leader->to[0], balloon.leader->to[1]));
        painter.setBrush(Qt::white);
        painter.drawEllipse(at(balloon.at[0], balloon.at[1]), 5 * unit, 5 * unit);
        // The painter may go on to another sheet, where a brush left white would fill the view
        // rectangles and cover the sketches painted before them.
        painter.setBrush(Qt::NoBrush);
        QStringList values;
        for (const BalloonValueData& value : balloon.values)
            values << (value.overrideValue.isEmpty() ? value.item : value.overrideValue);
        PutText(painter, values.join(' '), at(balloon.at[0], balloon.at[1]), 5 * unit, kCenterJustify, kMiddleJustify,
                0);
    }
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The first sheet, 256 pixels on its long side.
QByteArray DrawingPreview(const DocumentData& drawing)
{
    const SheetData& sheet = drawing.drawing.sheets.first();
    // The scale makes the long side 256 pixels. On a sheet of 420 by 297 mm it is about 0.61, and
    // the short side's 181.03 is rounded up to 182 so that no part of the sheet is cut off.
    const double unit = 256 / (std::max(sheet.Width(), sheet.Height()) * 10);
    QImage image(int(std::ceil(sheet.Width() * 10 * unit)), int(std::ceil(sheet.Height() * 10 * unit)),
                 QImage::Format_RGB32);
    // The sheet ends inside the last pixel column: that column is white
    // paper too, not whatever the picture's memory held.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintSheet(painter, drawing.drawing, sheet, unit);
    painter.end();
    return Png(image);
}

// A shaded block for a part, three for an assembly, with the description.
QByteArray ModelPreview(const DocumentData& model)
{
    QImage image(256, 192, QImage::Format_RGB32);
    image.fill(QColor(0xee, 0xf0, 0xf4));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // (x, y) is the front face's upper-left corner and d the depth: the back edges are shifted
    // right by d and up by 0.6 d. The part's block with d = 40 thus reaches up from y = 70 to 46.
    // The top is lighter and the side darker than the front.
    const auto block = [&](double x, double y, double w, double h, double d, QColor colour) {
        const QPointF a(x, y), b(x + w, y), c(x + w, y + h), e(x, y + h);
        const QPointF shift(d, -d * 0.6);
        painter.setPen(QPen(QColor(0x33, 0x33, 0x44), 1.2));
        painter.setBrush(colour.lighter(130));
        painter.drawPolygon(QPolygonF({a, a + shift, b + shift, b}));
        painter.setBrush(colour.darker(115));
        painter.drawPolygon(QPolygonF({b, b + shift, c + shift, c}));
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF({a, b, c, e}));
    };
    if (model.kind == Kind::Assembly) {
        // The base goes first because later blocks paint over earlier ones; the two uprights end
        // at y = 90, the upper edge of its front.
        block(40, 90, 120, 30, 40, QColor(0x7a, 0x8f, 0xb0));
        block(60, 60, 20, 30, 20, QColor(0xb0, 0x8a, 0x5a));
        block(120, 60, 20, 30, 20, QColor(0xb0, 0x8a, 0x5a));
    } else {
        block(60, 70, 110, 50, 40, QColor(0x8f, 0x9c, 0xab));
    }
    painter.setPen(Qt::black);
    // The text hangs from y = 150, below the blocks, which end at y = 120. A model without this
    // property gets the picture alone.
    PutText(painter, model.properties.designTracking.value(14), QPointF(128, 150), 14, kCenterJustify, kUpperJustify,
            0);
    painter.end();
    return Png(image);
}

// Makes the missing folders before writing, and throws Failure with the path in front of the
// reason.
void Save(const QString& path, const DocumentData& data)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw Failure{path + QStringLiteral(": the folder cannot be made")};
    const auto saved = SaveBytes(path, WriteDocument(data));
    if (!saved)
        throw Failure{path + QStringLiteral(": ") + saved.Description()};
}

// An electronic duplicate: each sheet one page of its paper.
void WritePdf(const QString& path, const DocumentData& drawing, const QList<qsizetype>& sheets)
{
    // `sheets` holds indexes into the drawing's sheets in page order and must not be empty, as its
    // first entry sets up the first page.
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw Failure{path + QStringLiteral(": the folder cannot be made")};
    fs::SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure{file.errorString()};
    {
        // The block around the writer and painter closes both before the commit below, so
        // everything they write is in the file by then.
        QPdfWriter writer(&file);
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setCreator(QStringLiteral("pamka-gen"));
        // At 72 dots an inch a device unit is one point, which is why PaintSheet is given 72 /
        // 25.4 units a mm.
        writer.setResolution(72);
        const auto layout = [](const SheetData& sheet) {
            const bool landscape = sheet.Width() > sheet.Height();
            // The page size is always given upright, since the landscape orientation swaps its
            // sides; a size already lying down would be turned back to portrait. The empty margins
            // put the painter's origin at the paper's corner.
            const QSizeF portrait = landscape ? QSizeF(sheet.Height() * 10, sheet.Width() * 10)
                                              : QSizeF(sheet.Width() * 10, sheet.Height() * 10);
            return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                               landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
        };
        // Beginning the painter opens the first page, so its layout has to be set before that.
        // Later pages likewise get theirs before newPage.
        writer.setPageLayout(layout(drawing.drawing.sheets[sheets.first()]));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Failure{path + QStringLiteral(": the PDF cannot be begun")};
        for (qsizetype i = 0; i < sheets.size(); ++i) {
            const SheetData& sheet = drawing.drawing.sheets[sheets[i]];
            if (i > 0) {
                writer.setPageLayout(layout(sheet));
                writer.newPage();
            }
            PaintSheet(painter, drawing.drawing, sheet, 72 / 25.4);
        }
        painter.end();
    }
    if (QString error; !file.commit(&error))
        throw Failure{error};
}

} // namespace

// Returns an empty string on success, otherwise the message of the first failure, which ends the
// run; files written before it stay. `frame` supplies the resolved template for a definition's
// name.
QString WriteInventorDemo(const QString& folder, const std::function<DrawList(const QString&)>& frame)
{
    try {
        const QDir project(QDir(folder).filePath(QStringLiteral("Проекты/Кронштейн")));
        const auto models = WriteDemoModels(project.path());
        if (!models)
            throw Failure{models.Description()};
        // The models take their previews where the stand-in wrote them.
        QDirIterator files(project.path(), {QStringLiteral("*.ipt"), QStringLiteral("*.iam")}, QDir::Files,
                           QDirIterator::Subdirectories);
        // The drawings are not matched by these patterns, but a model already in the folder from
        // before is, and gets a new preview too.
        while (files.hasNext()) {
            const QString path = files.next();
            auto data = ReadDocumentFile(path);
            if (!data)
                throw Failure{data.Description()};
            data.Value().preview = ModelPreview(data.Value());
            Save(path, data.Value());
        }

        DocumentData assembly = AssemblyDrawing(models.Value(), frame);
        // The preview is stored inside the document, so it has to be set before Save.
        assembly.preview = DrawingPreview(assembly);
        Save(project.filePath(kAssemblyDrawing), assembly);
        DocumentData rib = PartDrawing(Name(models.Value().rib),
                                       {{"OBOZ", "АБВГ.741234.002"}, {"NAIM1", "Ребро"}, {"MATE1", "Сталь 3 ГОСТ 380-2005"},
                                        {"DESI", "Иванов"}, {"SCAL", "1:1"}, {"LITE", "О"}},
                                       1, frame);
        rib.preview = DrawingPreview(rib);
        Save(project.filePath(kRibDrawing), rib);

        // The plate's drawing is never saved as a document, so it needs no preview; it serves only
        // as the source of its two-page duplicate.
        const DocumentData plate = PartDrawing(
            Name(models.Value().plate),
            {{"OBOZ", "АБВГ.741234.001"}, {"NAIM1", "Плита"}, {"MATE1", "Сталь 3 ГОСТ 380-2005"}, {"DESI", "Иванов"},
             {"SCAL", "1:2"}, {"LITE", "О"}},
            2, frame);
        WritePdf(project.filePath(QStringLiteral("ДУБЛИКАТЫ/АБВГ.741234.001 Плита.pdf")), plate, {0, 1});
        // Only the first sheet goes in, giving one landscape page; the demo test counts the pages
        // and checks the paper's orientation.
        WritePdf(project.filePath(QStringLiteral("ДУБЛИКАТЫ/АБВГ.301000.000 СБ Сборочный чертеж.pdf")), assembly, {0});
    } catch (const Failure& failure) {
        return failure.message;
    }
    return QString();
}
