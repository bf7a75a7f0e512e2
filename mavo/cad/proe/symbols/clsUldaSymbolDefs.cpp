// The symbol definitions the adapter builds itself in the current drawing:
// leader shelves of every length, the stamp sign, and the few definitions
// with a note or a hole edge. Sizes are sheet millimetres; the drawing's own
// units are them over the current sheet's m00.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"

#include <cmath>

namespace {


// The stamp's height comes from this constant, not from the exact pi, so
// that its corners lie where the drawings made so far have them.
constexpr double kPi = 3.14159;

void ShowFailure(const QString& member, const basic::ErrObject& error)
{
    desktop::MsgBox(member + QStringLiteral(": ") + error.Description, desktop::vbExclamation, gsProductTitle);
}

} // namespace

double clsUlda::SymbolDefScale()
{
    const proe::Drawing& drawing = oDrawing.value();
    const proe::SheetTransform transform = Take(drawing.GetSheetTransform(Take(drawing.CurrentSheetNumber())));
    return 1 / transform.m00;
}

proe::SymbolDefinition clsUlda::SymbolDefCreate(const QString& name,
                                                const QList<proe::DefinitionAttachment>& attachments,
                                                std::optional<bool> secondOption)
{
    proe::DefinitionDescription description = proe::DefinitionDescription::Create(name);
    description.Option = QVariant(qint32(0));
    description.FirstOption = false;
    description.SecondOption = secondOption;
    description.Attachments = attachments;
    return Take(oDrawing.value().CreateDetailItem(description));
}

namespace {

// A horizontal shelf from a leader name: its ends and the origin its side
// gives (a point given no coordinates without one).
struct Shelf {
    proe::Point p0{0, 0}, p1{0, 0}, origin{0, 0};
    double length = 0;
};

// The side is the last of `parts` parts, the length the one before it;
// none when the length is no number. The scale is asked only for a shelf.
template <class Scale>
std::optional<Shelf> LeaderShelf(const QString& name, int parts, Scale&& scale)
{
    const QStringList split = name.split(QLatin1Char('_'));
    const QString side = split.size() == parts ? split[parts - 1] : QString();
    if (split.size() < parts - 1)
        throw basic::BasicError(9, QStringLiteral("Subscript out of range"));
    const QString length = split[parts - 2];
    if (!basic::IsNumeric(length))
        return std::nullopt;
    Shelf shelf;
    shelf.length = basic::CDbl(length) * scale();
    shelf.p1 = {shelf.length, 0};
    if (side == QLatin1String("L"))
        shelf.origin = shelf.p0;
    else if (side == QLatin1String("R"))
        shelf.origin = shelf.p1;
    return shelf;
}

std::optional<int> ColorOf(qint32 nColor) { return nColor >= 0 ? std::optional<int>(nColor) : std::nullopt; }

} // namespace

std::optional<proe::SymbolDefinition> clsUlda::SymbolLeaderDefCreate(const QString& name, qint32 nColor)
{
    const std::optional<Shelf> shelf = LeaderShelf(name, 4, [this] { return SymbolDefScale(); });
    if (!shelf)
        return std::nullopt;
    QList<proe::DefinitionAttachment> attachments{proe::DefinitionAttachment::Create(0, shelf->origin)};
    if (shelf->length > 0) {
        attachments.append(proe::DefinitionAttachment::Create(1, shelf->p0));
        attachments.append(proe::DefinitionAttachment::Create(2, shelf->p1));
    }
    const proe::SymbolDefinition def = SymbolDefCreate(name, attachments, std::nullopt);
    if (shelf->length == 0)
        return def;
    SymbolDefAddLine(def, shelf->p0, shelf->p1, ColorOf(nColor));
    return def;
}

std::optional<proe::SymbolDefinition> clsUlda::SymbolLeaderDefCreate2(const QString& name, qint32 nColor)
{
    const std::optional<Shelf> shelf = LeaderShelf(name, 5, [this] { return SymbolDefScale(); });
    if (!shelf)
        return std::nullopt;
    const proe::SymbolDefinition def =
        SymbolDefCreate(name,
                        {proe::DefinitionAttachment::Create(0, shelf->origin),
                         proe::DefinitionAttachment::Create(1, shelf->p0),
                         proe::DefinitionAttachment::Create(2, shelf->p1)},
                        std::nullopt);
    SymbolDefAddLine(def, shelf->p0, shelf->p1, ColorOf(nColor));
    return def;
}

std::optional<proe::SymbolDefinition> clsUlda::SymbolNoteDefCreate(const QString& name)
{
    std::optional<proe::SymbolDefinition> def;
    try {
        const double k = SymbolDefScale();
        const double w = 0.2 * k;
        const proe::Point p0{0, 0};
        const proe::Point p1{w, 0};
        proe::Point text{0, 0};
        proe::Point origin{w / 2, 0};
        int justification = 1;
        if (basic::Like(name, QStringLiteral("*_L"))) {
            origin = p0;
            text[0] = k;
            justification = 0;
        } else if (basic::Like(name, QStringLiteral("*_R"))) {
            origin = p1;
            text[0] = -k;
            justification = 2;
        }
        if (basic::Like(name, QStringLiteral("*_TOP_*")) || basic::Like(name, QStringLiteral("*_BOT_*")))
            text[1] = k;
        def = SymbolDefCreate(name,
                              {proe::DefinitionAttachment::Create(0, origin), proe::DefinitionAttachment::Create(1, p0),
                               proe::DefinitionAttachment::Create(2, p1)},
                              true);
        SymbolDefAddNote(*def, text, justification);
        SymbolDefAddLine(*def, p0, p1, std::nullopt);
    } catch (...) {
        // The two builders have shown one prefix for their failures ever
        // since they shared their handler.
        ShowFailure(QStringLiteral("SymbolMarkDefCreate"), basic::CurrentError());
    }
    return def;
}

std::optional<proe::SymbolDefinition> clsUlda::SymbolMarkDefCreate(const QString& name)
{
    std::optional<proe::SymbolDefinition> def;
    try {
        const double k = SymbolDefScale();
        const double s = 16 * k;
        const double r = 14 * k;
        const proe::Point pa{0, 0};
        const proe::Point pb{s, 0};
        const proe::Point pc{s / 2, (s / 2) * std::tan(kPi / 3)};
        proe::Point left = pa, right = pb;
        proe::Point origin{s / 2, 0};
        if (basic::Like(name, QStringLiteral("*_U"))) {
            origin = left = right = pc;
        } else if (basic::Like(name, QStringLiteral("*_L"))) {
            origin = pa;
        } else if (basic::Like(name, QStringLiteral("*_R"))) {
            origin = pb;
        }
        QList<proe::DefinitionAttachment> attachments{proe::DefinitionAttachment::Create(0, origin)};
        const int color = 2;
        if (basic::Like(name, QStringLiteral("*MARK"))) {
            def = SymbolDefCreate(name, attachments, true);
            SymbolDefAddCircle(*def, pa, r, color);
            SymbolDefAddArc(*def, pa, r, 1.0, 2.0, std::nullopt);
        } else if (basic::Like(name, QStringLiteral("*STAMP*"))) {
            attachments.append(proe::DefinitionAttachment::Create(1, left));
            attachments.append(proe::DefinitionAttachment::Create(2, right));
            def = SymbolDefCreate(name, attachments, true);
            SymbolDefAddLine(*def, pa, pb, color);
            SymbolDefAddLine(*def, pb, pc, color);
            SymbolDefAddLine(*def, pc, pa, color);
        }
    } catch (...) {
        ShowFailure(QStringLiteral("SymbolMarkDefCreate"), basic::CurrentError());
    }
    return def;
}

std::optional<proe::SymbolDefinition> clsUlda::SymbolHoleEdgeDefCreate(const QString& name)
{
    std::optional<proe::SymbolDefinition> def;
    try {
        const double k = SymbolDefScale();
        const proe::Point p0{0, 0};
        const proe::Point p1{0, 0.2 * k};
        def = SymbolDefCreate(name, {proe::DefinitionAttachment::Create(5, p0)}, false);
        SymbolDefAddLine(*def, p0, p1, std::nullopt);
    } catch (...) {
        ShowFailure(QStringLiteral("SymbolHoleEdgeDefCreate"), basic::CurrentError());
    }
    return def;
}

proe::Entity clsUlda::SymbolDefAddLine(const proe::SymbolDefinition& def, const proe::Point& start,
                                       const proe::Point& end, std::optional<int> color)
{
    proe::EntityDescription entity;
    entity.Curve = proe::kCurveLine;
    entity.Start = start;
    entity.End = end;
    entity.Color = color;
    return Take(def.AddItem(entity));
}

std::optional<proe::Entity> clsUlda::SymbolDefAddCircle(const proe::SymbolDefinition& def, const proe::Point& centre,
                                                        double radius, std::optional<int> color)
{
    try {
        proe::EntityDescription entity;
        entity.Curve = proe::kCurveCircle;
        entity.Center = centre;
        entity.Radius = radius;
        entity.Color = color;
        return Take(def.AddItem(entity));
    } catch (...) {
        ShowFailure(QStringLiteral("SymbolDefAddCircle"), basic::CurrentError());
    }
    return std::nullopt;
}

proe::Entity clsUlda::SymbolDefAddArc(const proe::SymbolDefinition& def, const proe::Point& centre, double a,
                                      double b, double c, std::optional<int> color)
{
    // The arc takes its radius and its two angles in this order.
    proe::EntityDescription entity;
    entity.Curve = proe::kCurveArc;
    entity.Center = centre;
    entity.Radius = a;
    entity.StartAngle = b;
    entity.EndAngle = c;
    entity.Color = color;
    return Take(def.AddItem(entity));
}

proe::Note clsUlda::SymbolDefAddNote(const proe::SymbolDefinition& def, const proe::Point& point, int justification)
{
    proe::NoteInstructions note = proe::NoteInstructions::Create(NoteTextLinesCreate({QStringLiteral(" ")}, 0));
    note.Leader = proe::PlacementRecord::Create();
    note.Leader.ItemAttachment = proe::Attachment::Free(point);
    note.Justification = justification;
    return Take(def.AddNote(note));
}
