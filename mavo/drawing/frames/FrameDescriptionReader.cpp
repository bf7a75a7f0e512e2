#include "mavo/drawing/frames/FrameDescriptionReader.h"

#include "platform/fs/SafeFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>

namespace {

const QString kFormatId = QStringLiteral("mavo-eskd-frames");

// A refusal on the way through the file; Read turns it into its message.
struct Refusal {
    QString message;
};

[[noreturn]] void Refuse(const QString& place, const QString& reason) { throw Refusal{place + QStringLiteral(": ") + reason}; }

void KeysAllowed(const QJsonObject& object, const QString& place, std::initializer_list<const char*> allowed)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : allowed)
            known = known || it.key() == QLatin1String(key);
        if (!known)
            Refuse(place, QStringLiteral("unknown key \"%1\"").arg(it.key()));
    }
}

QString Sub(const QString& place, const QString& key) { return place.isEmpty() ? key : place + QLatin1Char('.') + key; }
QString Item(const QString& place, qsizetype i) { return place + QStringLiteral("[%1]").arg(i); }

QJsonValue Required(const QJsonObject& object, const QString& place, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        Refuse(place, QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
    return value;
}

// The value as the kind that the place wants, or a refusal naming the kind.
void KindExpected(bool isKind, const QString& place, const char* kind)
{
    if (!isKind)
        Refuse(place, QStringLiteral("%1 is expected").arg(QLatin1String(kind)));
}

double Number(const QJsonValue& value, const QString& place)
{
    KindExpected(value.isDouble() && std::isfinite(value.toDouble()), place, "a number");
    return value.toDouble();
}

QString Text(const QJsonValue& value, const QString& place)
{
    KindExpected(value.isString(), place, "a text");
    return value.toString();
}

QJsonObject Object(const QJsonValue& value, const QString& place)
{
    KindExpected(value.isObject(), place, "an object");
    return value.toObject();
}

QJsonArray Array(const QJsonValue& value, const QString& place)
{
    KindExpected(value.isArray(), place, "a list");
    return value.toArray();
}

QList<double> Numbers(const QJsonValue& value, const QString& place, qsizetype count = -1)
{
    const QJsonArray array = Array(value, place);
    if (count >= 0 && array.size() != count)
        Refuse(place, QStringLiteral("%1 numbers are expected").arg(count));
    QList<double> numbers;
    for (qsizetype i = 0; i < array.size(); ++i)
        numbers.append(Number(array[i], Item(place, i)));
    return numbers;
}

QMap<QString, double> NamedSizes(const QJsonValue& value, const QString& place)
{
    const QJsonObject object = Object(value, place);
    QMap<QString, double> sizes;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const double size = Number(it.value(), Sub(place, it.key()));
        if (size <= 0)
            Refuse(Sub(place, it.key()), QStringLiteral("a size above 0 is expected"));
        sizes.insert(it.key(), size);
    }
    return sizes;
}

QString Named(const QMap<QString, double>& names, const QJsonValue& value, const QString& place, const char* what)
{
    const QString name = Text(value, place);
    if (!names.contains(name))
        Refuse(place, QStringLiteral("unknown %1 \"%2\"").arg(QLatin1String(what), name));
    return name;
}

FrameCondition Condition(const QJsonValue& value, const QString& place)
{
    const QJsonObject object = Object(value, place);
    KeysAllowed(object, place, {"paper", "orientation", "any", "all", "not"});
    if (object.size() != 1)
        Refuse(place, QStringLiteral("one of \"paper\", \"orientation\", \"any\", \"all\", \"not\" is expected"));
    FrameCondition condition;
    const QString key = object.begin().key();
    const QString sub = Sub(place, key);
    const QJsonValue operand = object.begin().value();
    if (key == QLatin1String("paper") || key == QLatin1String("orientation")) {
        condition.kind = key == QLatin1String("paper") ? FrameCondition::Kind::Paper : FrameCondition::Kind::Orientation;
        condition.value = Text(operand, sub);
        if (condition.kind == FrameCondition::Kind::Orientation && condition.value != QLatin1String("h") &&
            condition.value != QLatin1String("v"))
            Refuse(sub, QStringLiteral("\"h\" or \"v\" is expected"));
    } else if (key == QLatin1String("not")) {
        condition.kind = FrameCondition::Kind::Not;
        condition.operands.append(Condition(operand, sub));
    } else {
        condition.kind = key == QLatin1String("any") ? FrameCondition::Kind::Any : FrameCondition::Kind::All;
        const QJsonArray operands = Array(operand, sub);
        for (qsizetype i = 0; i < operands.size(); ++i)
            condition.operands.append(Condition(operands[i], Item(sub, i)));
    }
    return condition;
}

void Lines(const FrameDescription& d, const QJsonValue& value, const QString& place, QList<FrameLine>& lines)
{
    const QJsonArray array = Array(value, place);
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString at = Item(place, i);
        const QJsonObject object = Object(array[i], at);
        KeysAllowed(object, at, {"from", "to", "x", "ys", "y", "xs", "weight"});
        const QString weight = Named(d.weights, Required(object, at, "weight"), Sub(at, QStringLiteral("weight")), "weight");
        if (object.contains(QLatin1String("from"))) {
            const QList<double> from = Numbers(Required(object, at, "from"), Sub(at, QStringLiteral("from")), 2);
            const QList<double> to = Numbers(Required(object, at, "to"), Sub(at, QStringLiteral("to")), 2);
            lines.append({from[0], from[1], to[0], to[1], weight});
        } else if (object.contains(QLatin1String("x"))) {
            // Horizontal lines over one x range, one per y.
            const QList<double> x = Numbers(object.value(QLatin1String("x")), Sub(at, QStringLiteral("x")), 2);
            for (double y : Numbers(Required(object, at, "ys"), Sub(at, QStringLiteral("ys"))))
                lines.append({x[0], y, x[1], y, weight});
        } else if (object.contains(QLatin1String("y"))) {
            // Vertical lines over one y range, one per x.
            const QList<double> y = Numbers(object.value(QLatin1String("y")), Sub(at, QStringLiteral("y")), 2);
            for (double x : Numbers(Required(object, at, "xs"), Sub(at, QStringLiteral("xs"))))
                lines.append({x, y[0], x, y[1], weight});
        } else {
            Refuse(at, QStringLiteral("\"from\" and \"to\", \"x\" and \"ys\", or \"y\" and \"xs\" are expected"));
        }
    }
}

bool IsAlign(const QString& align)
{
    return align.size() == 2 && QStringLiteral("lcr").contains(align[0]) && QStringLiteral("tmb").contains(align[1]);
}

void Cells(const FrameDescription& d, const QJsonValue& value, const QString& place, QList<FrameCell>& cells)
{
    const QJsonArray array = Array(value, place);
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString at = Item(place, i);
        const QJsonObject object = Object(array[i], at);
        KeysAllowed(object, at, {"graph", "box", "code", "label", "align", "inset", "angle", "font", "inventor", "only"});
        FrameCell cell;
        const QList<double> box = Numbers(Required(object, at, "box"), Sub(at, QStringLiteral("box")), 4);
        cell.x = box[0];
        cell.y = box[1];
        cell.w = box[2];
        cell.h = box[3];
        if (object.contains(QLatin1String("graph")))
            cell.graph = int(Number(object.value(QLatin1String("graph")), Sub(at, QStringLiteral("graph"))));
        const bool hasCode = object.contains(QLatin1String("code"));
        if (hasCode == object.contains(QLatin1String("label")))
            Refuse(at, QStringLiteral("either \"code\" or \"label\" is expected"));
        if ((object.contains(QLatin1String("inventor")) || object.contains(QLatin1String("only"))) && d.version < 2)
            Refuse(at, QStringLiteral("\"inventor\" and \"only\" need version 2"));
        if (object.contains(QLatin1String("only"))) {
            if (Text(object.value(QLatin1String("only")), Sub(at, QStringLiteral("only"))) != QLatin1String("inventor"))
                Refuse(Sub(at, QStringLiteral("only")), QStringLiteral("only \"inventor\" is known"));
            cell.inventorOnly = true;
        }
        if (object.contains(QLatin1String("inventor"))) {
            cell.inventorCode = Text(object.value(QLatin1String("inventor")), Sub(at, QStringLiteral("inventor")));
            if (!FrameInventorCodes().contains(cell.inventorCode) || !hasCode)
                Refuse(Sub(at, QStringLiteral("inventor")),
                       QStringLiteral("unknown Inventor code \"%1\"").arg(cell.inventorCode));
        }
        if (hasCode) {
            cell.code = Text(object.value(QLatin1String("code")), Sub(at, QStringLiteral("code")));
            if (!FrameTitleCodes().contains(cell.code) && !(cell.inventorOnly && FrameInventorCodes().contains(cell.code)))
                Refuse(Sub(at, QStringLiteral("code")), QStringLiteral("unknown code \"%1\"").arg(cell.code));
        } else {
            cell.label = Text(object.value(QLatin1String("label")), Sub(at, QStringLiteral("label")));
            // The title-block reader upper-cases names; a label must never
            // be taken for an attribute text.
            if (FrameTitleCodes().contains(cell.label.toUpper()))
                Refuse(Sub(at, QStringLiteral("label")), QStringLiteral("\"%1\" would read as a code").arg(cell.label));
        }
        if (object.contains(QLatin1String("align"))) {
            cell.align = Text(object.value(QLatin1String("align")), Sub(at, QStringLiteral("align")));
            if (!IsAlign(cell.align))
                Refuse(Sub(at, QStringLiteral("align")), QStringLiteral("l, c or r, then t, m or b is expected"));
        }
        if (object.contains(QLatin1String("inset")))
            cell.inset = Number(object.value(QLatin1String("inset")), Sub(at, QStringLiteral("inset")));
        if (object.contains(QLatin1String("angle")))
            cell.angle = Number(object.value(QLatin1String("angle")), Sub(at, QStringLiteral("angle")));
        cell.font = object.contains(QLatin1String("font"))
                        ? Named(d.fonts, object.value(QLatin1String("font")), Sub(at, QStringLiteral("font")), "font")
                        : hasCode ? QStringLiteral("cell") : QStringLiteral("label");
        if (!d.fonts.contains(cell.font))
            Refuse(at, QStringLiteral("the default font \"%1\" is not described").arg(cell.font));
        cells.append(cell);
    }
}

bool IsCorner(const QString& corner)
{
    return corner == QLatin1String("lb") || corner == QLatin1String("rb") || corner == QLatin1String("lt") ||
           corner == QLatin1String("rt");
}

void Anchor(const QString& anchor, const QSet<QString>& earlierBlocks, const QString& place)
{
    const qsizetype dot = anchor.lastIndexOf(QLatin1Char('.'));
    const QString base = anchor.left(dot);
    const QString corner = dot < 0 ? QString() : anchor.mid(dot + 1);
    if (dot < 0 || !IsCorner(corner))
        Refuse(place, QStringLiteral("\"frame.\", \"sheet.\" or \"block:<id>.\" and a corner (lb, rb, lt, rt) is expected"));
    if (base == QLatin1String("frame") || base == QLatin1String("sheet"))
        return;
    if (!base.startsWith(QLatin1String("block:")))
        Refuse(place, QStringLiteral("unknown anchor \"%1\"").arg(anchor));
    if (!earlierBlocks.contains(base.mid(6)))
        Refuse(place, QStringLiteral("block \"%1\" is not described before").arg(base.mid(6)));
}

FrameBlock Block(const FrameDescription& d, const QJsonValue& value, const QString& at, const QSet<QString>& earlier)
{
    const QJsonObject object = Object(value, at);
    KeysAllowed(object, at, {"id", "forms", "when", "anchor", "corner", "offset", "size", "rotate", "lines", "cells"});
    FrameBlock block;
    block.id = Text(Required(object, at, "id"), Sub(at, QStringLiteral("id")));
    if (block.id.isEmpty() || earlier.contains(block.id))
        Refuse(Sub(at, QStringLiteral("id")), QStringLiteral("a new block id is expected"));
    const QJsonArray forms = Array(Required(object, at, "forms"), Sub(at, QStringLiteral("forms")));
    for (qsizetype i = 0; i < forms.size(); ++i) {
        const QString form = Text(forms[i], Item(Sub(at, QStringLiteral("forms")), i));
        if (form != QLatin1String("1") && form != QLatin1String("2"))
            Refuse(Item(Sub(at, QStringLiteral("forms")), i), QStringLiteral("\"1\" or \"2\" is expected"));
        block.forms.append(form);
    }
    if (object.contains(QLatin1String("when")))
        block.when = std::make_shared<FrameCondition>(Condition(object.value(QLatin1String("when")), Sub(at, QStringLiteral("when"))));
    block.anchor = Text(Required(object, at, "anchor"), Sub(at, QStringLiteral("anchor")));
    Anchor(block.anchor, earlier, Sub(at, QStringLiteral("anchor")));
    if (object.contains(QLatin1String("corner"))) {
        block.corner = Text(object.value(QLatin1String("corner")), Sub(at, QStringLiteral("corner")));
        if (!IsCorner(block.corner))
            Refuse(Sub(at, QStringLiteral("corner")), QStringLiteral("lb, rb, lt or rt is expected"));
    }
    if (object.contains(QLatin1String("offset"))) {
        const QList<double> offset = Numbers(object.value(QLatin1String("offset")), Sub(at, QStringLiteral("offset")), 2);
        block.dx = offset[0];
        block.dy = offset[1];
    }
    const QList<double> size = Numbers(Required(object, at, "size"), Sub(at, QStringLiteral("size")), 2);
    block.w = size[0];
    block.h = size[1];
    if (object.contains(QLatin1String("rotate"))) {
        block.rotate = int(Number(object.value(QLatin1String("rotate")), Sub(at, QStringLiteral("rotate"))));
        if (block.rotate % 90 != 0 || block.rotate < 0 || block.rotate > 270)
            Refuse(Sub(at, QStringLiteral("rotate")), QStringLiteral("0, 90, 180 or 270 is expected"));
    }
    if (object.contains(QLatin1String("lines")))
        Lines(d, object.value(QLatin1String("lines")), Sub(at, QStringLiteral("lines")), block.lines);
    if (object.contains(QLatin1String("cells")))
        Cells(d, object.value(QLatin1String("cells")), Sub(at, QStringLiteral("cells")), block.cells);
    return block;
}

// A code may stand once on a sheet of each form; the designation stands
// twice (graph 2 and its repeat, graph 26).
void CodesOncePerForm(const FrameDescription& d)
{
    for (const char* form : {"1", "2"}) {
        QSet<QString> seen;
        for (qsizetype b = 0; b < d.blocks.size(); ++b) {
            if (!d.blocks[b].forms.contains(QLatin1String(form)))
                continue;
            for (qsizetype c = 0; c < d.blocks[b].cells.size(); ++c) {
                const QString& code = d.blocks[b].cells[c].code;
                if (code.isEmpty() || code == QLatin1String("OBOZ"))
                    continue;
                if (seen.contains(code))
                    Refuse(QStringLiteral("blocks[%1].cells[%2].code").arg(b).arg(c),
                           QStringLiteral("\"%1\" twice in form %2").arg(code, QLatin1String(form)));
                seen.insert(code);
            }
        }
    }
}

FrameDescription Description(const QJsonObject& root)
{
    KeysAllowed(root, QStringLiteral("description"),
                {"format", "version", "units", "weights", "fonts", "frame", "blocks"});
    if (Text(Required(root, QStringLiteral("description"), "format"), QStringLiteral("format")) != kFormatId)
        Refuse(QStringLiteral("format"), QStringLiteral("not an ESKD frame description"));
    FrameDescription d;
    d.version = int(Number(Required(root, QString(), "version"), QStringLiteral("version")));
    if (d.version > FrameDescriptionReader::kVersion)
        Refuse(QStringLiteral("version"), QStringLiteral("made by a newer version (%1); this one reads up to %2")
                                              .arg(d.version)
                                              .arg(FrameDescriptionReader::kVersion));
    if (d.version < 1)
        Refuse(QStringLiteral("version"), QStringLiteral("version 1 or later is expected"));
    if (Text(Required(root, QString(), "units"), QStringLiteral("units")) != QLatin1String("mm"))
        Refuse(QStringLiteral("units"), QStringLiteral("\"mm\" is expected"));
    d.weights = NamedSizes(Required(root, QString(), "weights"), QStringLiteral("weights"));
    d.fonts = NamedSizes(Required(root, QString(), "fonts"), QStringLiteral("fonts"));

    const QJsonObject frame = Object(Required(root, QString(), "frame"), QStringLiteral("frame"));
    KeysAllowed(frame, QStringLiteral("frame"), {"left", "right", "top", "bottom", "weight"});
    d.frameLeft = Number(Required(frame, QStringLiteral("frame"), "left"), QStringLiteral("frame.left"));
    d.frameRight = Number(Required(frame, QStringLiteral("frame"), "right"), QStringLiteral("frame.right"));
    d.frameTop = Number(Required(frame, QStringLiteral("frame"), "top"), QStringLiteral("frame.top"));
    d.frameBottom = Number(Required(frame, QStringLiteral("frame"), "bottom"), QStringLiteral("frame.bottom"));
    d.frameWeight = Named(d.weights, Required(frame, QStringLiteral("frame"), "weight"), QStringLiteral("frame.weight"), "weight");

    const QJsonArray blocks = Array(Required(root, QString(), "blocks"), QStringLiteral("blocks"));
    QSet<QString> ids;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        d.blocks.append(Block(d, blocks[i], Item(QStringLiteral("blocks"), i), ids));
        ids.insert(d.blocks.last().id);
    }
    CodesOncePerForm(d);
    return d;
}

} // namespace

std::optional<FrameDescription> FrameDescriptionReader::Read(const QByteArray& json, QString& error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = QStringLiteral("offset %1: %2").arg(parse.offset).arg(parse.errorString());
        return std::nullopt;
    }
    if (!document.isObject()) {
        error = QStringLiteral("description: an object is expected");
        return std::nullopt;
    }
    try {
        return Description(document.object());
    } catch (const Refusal& refusal) {
        error = refusal.message;
        return std::nullopt;
    }
}

std::optional<FrameDescription> FrameDescriptionReader::ReadFile(const QString& path, QString& error)
{
    QFile file(path);
    if (!fs::OpenForReading(file, &error)) {
        return std::nullopt;
    }
    const std::optional<FrameDescription> description = Read(file.readAll(), error);
    if (!description)
        error = path + QStringLiteral(": ") + error;
    return description;
}
