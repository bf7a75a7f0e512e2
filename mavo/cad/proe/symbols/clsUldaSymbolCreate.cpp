// Symbols and notes made on the current drawing and attached free at a
// point (optionally with a leader line), on geometry, or at an offset from
// it; moving them onto a new attachment; the size of a note; what a
// symbol hangs on; and the place beside a view's nearest side.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/proe/UldaItemTools.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"

#include <cmath>

namespace {


void ShowFailure(const QString& member)
{
    desktop::MsgBox(member + QStringLiteral(": ") + basic::CurrentError().Description, desktop::vbExclamation,
                    gsProductTitle);
}

// A zero divisor (no scale, a view without width) is a failure of the
// member, not an infinite measure.
double Quotient(double value, double scale)
{
    if (scale == 0)
        throw basic::BasicError(11, QStringLiteral("Division by zero"));
    return value / scale;
}

} // namespace

std::optional<proe::SymbolInstructions> clsUlda::InstanceInstructions(const proe::SymbolInstance& symbol)
{
    return InstructionsOf(symbol, [](auto&& step) { Try(step); });
}

std::optional<proe::SymbolInstance> clsUlda::SYM_SymbolCreate(const std::optional<proe::Selection>& oSel,
                                                              const QString& name, const proe::Point& oPt,
                                                              const QString& sLeader, const QString& sGroup1,
                                                              const QString& sSubGroup1, const QString& sGroup2,
                                                              const QString& sSubGroup2, const QString& sGroup3,
                                                              const QString& sSubGroup3, double& height)
{
    std::optional<proe::SymbolInstance> result;
    try {
        const std::optional<proe::SymbolDefinition> def = SymbolDefGetOrLoad(name, -1);
        if (!def) {
            desktop::MsgBox(QStringLiteral("Символ ") + name + QStringLiteral(" не доступен"), desktop::vbExclamation,
                            gsProductTitle);
            return std::nullopt;
        }
        const std::optional<proe::View> view = oSel ? oSel->SelView2D : std::nullopt;
        proe::PlacementRecord placement = proe::PlacementRecord::Create();
        if (!oSel) {
            placement.ItemAttachment = proe::Attachment::Free(oPt);
        } else if (name == QLatin1String("HOLMAR_VIEW_ROTATED") || name == QLatin1String("HOLMAR_VIEW_UNFOLDED") ||
                   name == QLatin1String("HOLMAR_VIEW_DIRECTION")) {
            placement.ItemAttachment = proe::Attachment::Free(oPt, view);
        } else if (name == QLatin1String("HOLMAR_SURFACE_1") || name == QLatin1String("HOLMAR_BY_CONTOUR") ||
                   basic::Like(name, QStringLiteral("HOLMAR_MARK_*"))) {
            if (sLeader == QLatin1String("0")) {
                placement.ItemAttachment = proe::Attachment::Free(oPt);
            } else {
                placement.ItemAttachment = proe::Attachment::Free(oPt, view);
                placement.Leaders.append(proe::Attachment::Parametric(*oSel));
            }
        } else if (name == QLatin1String("HOLMAR_HOLE")) {
            placement.ItemAttachment = proe::Attachment::Parametric(*oSel);
        } else {
            placement.ItemAttachment = proe::Attachment::Offset(*oSel, oPt);
        }
        proe::SymbolInstructions instrs = Take(proe::SymbolInstructions::Create(*def));
        instrs.Placement = placement;
        instrs.SetGroups(proe::kGroupsAsDefined, {});
        height = Take(def->GetInstructions()).Height;
        result = Take(oDrawing.value().CreateDetailItem(instrs));
        if (!sGroup1.isEmpty() || !sGroup2.isEmpty() || !sGroup3.isEmpty()) {
            std::optional<proe::SymbolInstructions> shown = InstanceInstructions(*result);
            if (shown && SymbolGroupsSelect(&*shown, QString(), sGroup1, sSubGroup1, sGroup2, sSubGroup2, sGroup3,
                                            sSubGroup3))
                Take(result->Modify(*shown));
        }
    } catch (...) {
        ShowFailure(QStringLiteral("SYM_SymbolCreate"));
    }
    return result;
}

void clsUlda::SymbolAttach(const QString& member, const proe::SymbolInstance& symbol,
                           const proe::Attachment& attachment)
{
    try {
        proe::SymbolInstructions instrs = InstanceInstructions(symbol).value();
        instrs.Placement = proe::PlacementRecord::Create();
        instrs.Placement.ItemAttachment = attachment;
        // The groups shown survive the move.
        const QList<proe::SymbolGroup> groups = Take(symbol.ListGroups(1));
        if (!groups.isEmpty())
            instrs.SetGroups(proe::kGroupsExplicit, groups);
        Take(symbol.Modify(instrs));
    } catch (...) {
        ShowFailure(member);
    }
}

void clsUlda::SymbolParametricAttach(const proe::Selection& oSel, const proe::SymbolInstance& symbol)
{
    SymbolAttach(QStringLiteral("SymbolParametricAttach"), symbol, proe::Attachment::Parametric(oSel));
}

void clsUlda::SymbolOffsetAttach(const proe::Selection& oSel, const proe::SymbolInstance& symbol,
                                 const proe::Point& oPt)
{
    SymbolAttach(QStringLiteral("SymbolOffsetAttach"), symbol, proe::Attachment::Offset(oSel, oPt));
}

void clsUlda::NoteOffsetAttach(const proe::Selection& oSel, const proe::Note& note, int justification)
{
    try {
        // The texts are read as written: resolved, a parameter's reference
        // would be replaced by its present value when the note is modified.
        proe::NoteInstructions instrs = Take(note.GetInstructions(true));
        if (instrs.Leader.ItemAttachment.Type != proe::kAttachFree)
            throw basic::BasicError(13, QStringLiteral("Type mismatch"));
        instrs.Leader.ItemAttachment = proe::Attachment::Offset(oSel, instrs.Leader.ItemAttachment.Point);
        instrs.Justification = justification;
        Take(note.Modify(instrs));
    } catch (...) {
        ShowFailure(QStringLiteral("NoteOffsetAttach"));
    }
}

void clsUlda::NoteParametricAttach(const proe::Selection& oSel, const proe::Note& note, int justification)
{
    try {
        proe::NoteInstructions instrs = Take(note.GetInstructions(true));
        instrs.Leader.ItemAttachment = proe::Attachment::Parametric(oSel);
        instrs.Justification = justification;
        Take(note.Modify(instrs));
    } catch (...) {
        ShowFailure(QStringLiteral("NoteParametricAttach"));
    }
}

std::optional<proe::Note> clsUlda::NoteCreate(const QString& member, const proe::Drawing& drawing,
                                              proe::PlacementRecord placement, const QString& text, double scale,
                                              double& width, double* raiseHeight, double& height, int justification)
{
    std::optional<proe::Note> note;
    try {
        QStringList lines = text.split(QStringLiteral("\r\n"));
        proe::NoteInstructions instrs = proe::NoteInstructions::Create(NoteTextLinesCreate(lines, 0));
        if (raiseHeight && *raiseHeight == 0) {
            const double th = Take(drawing.TextHeight());
            const qsizetype n = lines.size();
            const double raise = n == 1 || text.isEmpty() ? th / 2 : th * (1.5 * double(n) - 1);
            placement.ItemAttachment.Point[1] += raise * scale;
        }
        instrs.Leader = placement;
        instrs.Justification = justification;
        NoteTextLines(&instrs, lines, true);
        note = Take(drawing.CreateDetailItem(instrs));
        double w = 0, h = 0;
        NoteExtents(note, w, h);
        width = Quotient(w, scale);
        height = Quotient(h, scale);
    } catch (...) {
        ShowFailure(member);
    }
    return note;
}

std::optional<proe::Note> clsUlda::SYM_NoteOffsetCreate(const proe::Selection& oSel, const proe::Point& oPt,
                                                        const QString& text, double scale, double& width,
                                                        double& height, int justification)
{
    const QString member = QStringLiteral("SYM_NoteOffsetCreate");
    std::optional<proe::Drawing> drawing;
    try {
        drawing = Take(proe::Drawing::From(oSel.SelModel().value()));
    } catch (...) {
        ShowFailure(member);
        return std::nullopt;
    }
    proe::PlacementRecord placement = proe::PlacementRecord::Create();
    placement.ItemAttachment = proe::Attachment::Offset(oSel, oPt);
    double entry = height;
    return NoteCreate(member, *drawing, placement, text, scale, width, &entry, height, justification);
}

std::optional<proe::Note> clsUlda::SYM_NoteFreeCreate(const proe::Point& oPt, const QString& text, double scale,
                                                      double& width, double& height, int justification)
{
    proe::PlacementRecord placement = proe::PlacementRecord::Create();
    placement.ItemAttachment = proe::Attachment::Free(oPt);
    return NoteCreate(QStringLiteral("SYM_NoteFreeCreate"), oDrawing.value(), placement, text, scale, width, nullptr,
                      height, justification);
}

std::optional<proe::Note> clsUlda::SYM_NoteParamCreate(const proe::Selection& oSel, const QString& text,
                                                       double scale, double& width, double& height,
                                                       int justification)
{
    proe::PlacementRecord placement = proe::PlacementRecord::Create();
    placement.ItemAttachment = proe::Attachment::Parametric(oSel);
    return NoteCreate(QStringLiteral("SYM_NoteParamCreate"), oDrawing.value(), placement, text, scale, width,
                      nullptr, height, justification);
}

void clsUlda::NoteExtents(const std::optional<proe::Note>& note, double& width, double& height)
{
    width = 0;
    height = 0;
    if (!note)
        return;
    Try([&] {
        const qsizetype count = Take(Take(note->GetInstructions(false)).TextLines()).size();
        for (int i = 0; i < int(count); ++i) {
            Try([&] {
                const auto envelope = Take(note->LineEnvelope(i));
                const double lineWidth = envelope[0][1][0] - envelope[0][0][0];
                const double lineHeight = envelope[0][0][1] - envelope[1][0][1];
                if (lineWidth > width)
                    width = lineWidth;
                height += lineHeight;
            });
        }
    });
}

bool clsUlda::IsAttachedToDef(const std::optional<proe::Attachment>& attachment, const QString& name)
{
    if (!attachment)
        return false;
    QString defName;
    Try([&] {
        const proe::SymbolInstance symbol(attachment->AttachedGeometry.value().SelItem.value());
        const proe::SymbolInstructions instrs = InstanceInstructions(symbol).value();
        defName = Take(instrs.Definition().value().GetInstructions()).Name;
    });
    return defName.compare(name, Qt::CaseInsensitive) == 0;
}

proe::Point clsUlda::ViewSidePosition(const proe::View& view, const proe::Point& picked, QString& angle)
{
    const double x = picked[0], y = picked[1];
    SheetBox sheet;
    SheetGeometry(oDrawing.value(), sheet, 0);
    ViewBox box;
    ViewOutline(view, box);
    const double d = Quotient(box.height, box.width);
    const double offset = 8 * sheet.scale;
    const proe::Point above{box.xc, box.y1 + offset};
    const proe::Point below{box.xc, box.y0 - offset};
    // The diagonals through the corners part the four sides; a point on
    // one of them belongs to the left or the right side.
    const double rise = d * std::abs(x - box.xc);
    if (x != box.xc && y > box.yc + rise) {
        angle = QStringLiteral("270");
        return above;
    }
    if (x != box.xc && y < box.yc - rise) {
        angle = QStringLiteral("90");
        return below;
    }
    if (x > box.xc) {
        angle = QStringLiteral("180");
        return {box.x1 + offset, box.yc};
    }
    if (x < box.xc) {
        angle = QStringLiteral("0");
        return {box.x0 - offset, box.yc};
    }
    angle = y > box.yc ? QStringLiteral("270") : QStringLiteral("90");
    return y > box.yc ? above : below;
}
