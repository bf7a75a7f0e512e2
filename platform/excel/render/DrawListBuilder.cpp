#include "platform/excel/render/DrawListBuilder.h"

#include "platform/excel/Colour.h"
#include "platform/excel/PagePlan.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/render/FontMapping.h"
#include "platform/excel/render/TextFit.h"
#include "platform/excel/render/TextLayout.h"

#include <QSet>

namespace excel::render {
namespace {

using namespace excel::detail;


QColor ColourOf(int code)
{
    const int vb = Colour::FromCode(code).VbColor(); // red + 256 green + 65536 blue
    return QColor(vb & 0xFF, (vb >> 8) & 0xFF, (vb >> 16) & 0xFF);
}

// Line width in points and dash of a stored edge style; the double line is
// handled by the caller.
void LineOf(EdgeStyle style, double* width, LineDash* dash)
{
    *dash = LineDash::Solid;
    switch (style) {
    case EdgeStyle::Hair: *width = 0.35; return;
    case EdgeStyle::Medium: *width = 1.5; return;
    case EdgeStyle::Thick: *width = 2.25; return;
    case EdgeStyle::Dashed: *width = 0.75; *dash = LineDash::Dash; return;
    case EdgeStyle::Dotted: *width = 0.75; *dash = LineDash::Dot; return;
    case EdgeStyle::DashDot: *width = 0.75; *dash = LineDash::DashDot; return;
    case EdgeStyle::DashDotDot: *width = 0.75; *dash = LineDash::DashDotDot; return;
    case EdgeStyle::MediumDashed: *width = 1.5; *dash = LineDash::Dash; return;
    case EdgeStyle::MediumDashDot:
    case EdgeStyle::SlantDashDot: *width = 1.5; *dash = LineDash::DashDot; return;
    case EdgeStyle::MediumDashDotDot: *width = 1.5; *dash = LineDash::DashDotDot; return;
    default: *width = 0.75; return;
    }
}

class PageBuilder {
public:
    PageBuilder(const SheetData& sheet, const PlannedPage& plan, DrawList& list, QSet<QString>& warned)
        : m_sheet(sheet), m_plan(plan), m_list(list), m_warned(warned)
    {
        const Rect& cells = plan.cells;
        double x = 0;
        for (int c = cells.c1; c <= cells.c2 + 1; ++c) {
            m_xs.push_back(plan.offsetX + x * plan.scale);
            x += ColumnWidthPoints(ColumnWidth(sheet, c));
        }
        double y = 0;
        for (int r = cells.r1; r <= cells.r2 + 1; ++r) {
            m_ys.push_back(plan.offsetY + y * plan.scale);
            y += RowHeight(sheet, r);
        }
        m_page.width = plan.paperWidth;
        m_page.height = plan.paperHeight;
    }

    DrawPage Build()
    {
        const Rect& cells = m_plan.cells;
        for (int r = cells.r1; r <= cells.r2; ++r) {
            for (int c = cells.c1; c <= cells.c2; ++c) {
                if (IsCovered(m_sheet, r, c))
                    continue;
                AddFill(r, c);
                AddText(r, c);
            }
        }
        AddEdges();
        AddPictures();
        return std::move(m_page);
    }

private:
    double X(int c) const { return m_xs[size_t(std::clamp(c, m_plan.cells.c1, m_plan.cells.c2 + 1) - m_plan.cells.c1)]; }
    double Y(int r) const { return m_ys[size_t(std::clamp(r, m_plan.cells.r1, m_plan.cells.r2 + 1) - m_plan.cells.r1)]; }

    // The box of a cell, or of the merged area it starts, cut to the page.
    QRectF BoxOf(int r, int c) const
    {
        Rect area{r, c, r, c};
        if (const Rect* merge = MergeAt(m_sheet, r, c))
            area = *merge;
        return QRectF(QPointF(X(area.c1), Y(area.r1)), QPointF(X(area.c2 + 1), Y(area.r2 + 1)));
    }

    void AddFill(int r, int c)
    {
        const int code = int(EffectiveProp(m_sheet, r, c, Prop::Fill).num);
        const Colour fill = Colour::FromCode(code);
        if (fill.IsNone() || fill.IsAutomatic())
            return;
        const QRectF box = BoxOf(r, c);
        if (!box.isEmpty())
            m_page.fills.push_back({box, ColourOf(code)});
    }

    PropValue Resolved(int r, int c, const Formats* run, Prop p) const
    {
        const Entry* e = Latest({run ? run->Find(p) : nullptr, EffectiveEntry(m_sheet, r, c, p)});
        return e ? e->value : DefaultValue(p);
    }

    TextRun RunOf(int r, int c, const Formats* run, const QString& text)
    {
        TextRun out;
        out.text = text;
        const QString name = Resolved(r, c, run, Prop::FontName).text;
        bool substituted = false;
        out.family = MappedFamily(name, &substituted);
        if (substituted && !m_warned.contains(name)) {
            m_warned.insert(name);
            m_list.log << QStringLiteral("шрифт «%1» заменён на %2").arg(name, out.family);
        }
        double size = Resolved(r, c, run, Prop::FontSize).num;
        out.bold = Resolved(r, c, run, Prop::Bold).num != 0;
        out.italic = Resolved(r, c, run, Prop::Italic).num != 0;
        out.underline = Resolved(r, c, run, Prop::Underline).num != xlUnderlineStyleNone;
        out.colour = ColourOf(int(Resolved(r, c, run, Prop::FontColor).num));
        // Sub- and superscripts at 2/3 size, shifted by a third of the size.
        if (Resolved(r, c, run, Prop::Superscript).num != 0) {
            out.baselineShift = size / 3 * m_plan.scale;
            size = size * 2 / 3;
        } else if (Resolved(r, c, run, Prop::Subscript).num != 0) {
            out.baselineShift = -size / 6 * m_plan.scale;
            size = size * 2 / 3;
        }
        out.size = size * m_plan.scale;
        return out;
    }

    void AddText(int r, int c)
    {
        const QString text = DisplayText(m_sheet, r, c);
        if (text.isEmpty())
            return;
        TextItem item;
        item.box = BoxOf(r, c);
        if (item.box.isEmpty())
            return;
        const CellData* cell = m_sheet.Cell(r, c);
        if (cell && !cell->runs.empty() && cell->value.IsText() && cell->value.toString() == text) {
            int at = 0;
            for (const Run& run : cell->runs) {
                if (run.start > at)
                    item.runs.push_back(RunOf(r, c, nullptr, text.mid(at, run.start - at)));
                item.runs.push_back(RunOf(r, c, &run.format, text.mid(run.start, run.length)));
                at = run.start + run.length;
            }
            if (at < text.size())
                item.runs.push_back(RunOf(r, c, nullptr, text.mid(at)));
        } else {
            item.runs.push_back(RunOf(r, c, nullptr, text));
        }
        switch (int(EffectiveProp(m_sheet, r, c, Prop::HAlign).num)) {
        case xlLeft: item.hAlign = -1; break;
        case xlCenter: item.hAlign = 0; break;
        case xlRight: item.hAlign = 1; break;
        default: // general: numbers right, the rest left
            item.hAlign = cell && CellValue(*cell, m_sheet).IsNumber() ? 1 : -1;
        }
        switch (int(EffectiveProp(m_sheet, r, c, Prop::VAlign).num)) {
        case xlTop: item.vAlign = -1; break;
        case xlCenter: item.vAlign = 0; break;
        default: item.vAlign = 1;
        }
        item.wrap = EffectiveProp(m_sheet, r, c, Prop::Wrap).num != 0 || text.contains(QLatin1Char('\n'));
        const int orientation = int(EffectiveProp(m_sheet, r, c, Prop::Orientation).num);
        if (orientation == 90 || orientation == xlUpward)
            item.rotation = 90;
        else if (orientation == -90 || orientation == xlDownward)
            item.rotation = -90;
        item.clip = item.box;
        if (!item.wrap) {
            const double room = (item.rotation ? item.box.height() : item.box.width()) - 2 * kTextPadding;
            const double width = RunsWidth(item.runs);
            if (width > room && EffectiveProp(m_sheet, r, c, Prop::Shrink).num != 0)
                Shrink(item.runs, room);
            else if (width > room && item.rotation == 0 && !MergeAt(m_sheet, r, c) && cell && CellValue(*cell, m_sheet).IsText())
                item.clip = SpillClip(r, c, item.hAlign, width + 2 * kTextPadding);
        }
        m_page.texts.push_back(std::move(item));
    }

    // Lowers every run's size by one factor until the line fits the room.
    static void Shrink(std::vector<TextRun>& runs, double room)
    {
        const std::vector<TextRun> full = runs;
        double factor = std::max(0.0, room) / RunsWidth(full);
        for (int step = 0; step < 50; ++step) {
            for (size_t i = 0; i < runs.size(); ++i) {
                runs[i].size = full[i].size * factor;
                runs[i].baselineShift = full[i].baselineShift * factor;
            }
            if (RunsWidth(runs) <= room)
                return;
            factor *= 0.97; // measured widths do not scale exactly with size
        }
    }

    // A neighbour a text may run over: nothing shown or held, and not merged.
    bool Empty(int r, int c) const
    {
        if (MergeAt(m_sheet, r, c))
            return false;
        const CellData* cell = m_sheet.Cell(r, c);
        return !cell || (cell->value.IsEmpty() && !cell->formula);
    }

    // The cell widened over empty neighbours on the page until the text of
    // that width fits: to the right of a left-aligned text, to the left of a
    // right-aligned one, to both sides of a centred one.
    QRectF SpillClip(int r, int c, int hAlign, double width) const
    {
        const Rect& cells = m_plan.cells;
        int left = c, right = c;
        auto canRight = [&] { return right < cells.c2 && Empty(r, right + 1); };
        auto canLeft = [&] { return left > cells.c1 && Empty(r, left - 1); };
        if (hAlign < 0) {
            while (X(right + 1) - X(c) < width && canRight())
                ++right;
        } else if (hAlign > 0) {
            while ((X(c + 1) - X(left)) < width && canLeft())
                --left;
        } else {
            // Centred: each side needs half of what the cell lacks.
            const double half = (width - (X(c + 1) - X(c))) / 2;
            while (X(c) - X(left) < half && canLeft())
                --left;
            while (X(right + 1) - X(c + 1) < half && canRight())
                ++right;
        }
        return QRectF(QPointF(X(left), Y(r)), QPointF(X(right + 1), Y(r + 1)));
    }

    bool InsideMerge(int r1, int c1, int r2, int c2) const
    {
        const Rect* a = MergeAt(m_sheet, r1, c1);
        return a && a == MergeAt(m_sheet, r2, c2);
    }

    void AddLine(const Edge& edge, QPointF from, QPointF to, bool horizontal)
    {
        if (!edge.HasLine() || from == to)
            return;
        LineItem line;
        LineOf(edge.style, &line.width, &line.dash);
        line.width *= m_plan.scale;
        line.colour = ColourOf(edge.colour);
        if (edge.style == EdgeStyle::Double) {
            // Two hair-thin lines 1.5 points apart.
            line.width = 0.5 * m_plan.scale;
            const QPointF shift = horizontal ? QPointF(0, 0.75 * m_plan.scale) : QPointF(0.75 * m_plan.scale, 0);
            m_page.lines.push_back({from - shift, to - shift, line.width, line.dash, line.colour});
            m_page.lines.push_back({from + shift, to + shift, line.width, line.dash, line.colour});
            return;
        }
        line.from = from;
        line.to = to;
        m_page.lines.push_back(line);
    }

    void AddEdges()
    {
        const Rect& cells = m_plan.cells;
        // A line on the page's border prints when a printed cell holds it:
        // the bottom border of the row above the page is that page's, not
        // this one's.
        const auto printed = [](const Edge& edge, bool first, bool last) {
            if (first && !edge.HeldBy(kOwnerAfter))
                return Edge();
            if (last && !edge.HeldBy(kOwnerBefore))
                return Edge();
            return edge;
        };
        // The edge between rows r and r+1; r1-1 is the page's top edge.
        for (int r = cells.r1 - 1; r <= cells.r2; ++r) {
            for (int c = cells.c1; c <= cells.c2; ++c) {
                if (r >= 1 && InsideMerge(r, c, r + 1, c))
                    continue;
                AddLine(printed(HorizontalEdge(m_sheet, r, c), r == cells.r1 - 1, r == cells.r2), {X(c), Y(r + 1)},
                        {X(c + 1), Y(r + 1)}, true);
            }
        }
        for (int r = cells.r1; r <= cells.r2; ++r) {
            for (int c = cells.c1 - 1; c <= cells.c2; ++c) {
                if (c >= 1 && InsideMerge(r, c, r, c + 1))
                    continue;
                AddLine(printed(VerticalEdge(m_sheet, r, c), c == cells.c1 - 1, c == cells.c2), {X(c + 1), Y(r)},
                        {X(c + 1), Y(r + 1)}, false);
            }
        }
    }

    // Sheet points of a cell corner plus an offset, mapped to the paper.
    QPointF Paper(int r, int c, double dx, double dy) const
    {
        const Rect& cells = m_plan.cells;
        const double x = ColumnLeft(m_sheet, c) - ColumnLeft(m_sheet, cells.c1) + dx;
        const double y = RowTop(m_sheet, r) - RowTop(m_sheet, cells.r1) + dy;
        return {m_plan.offsetX + x * m_plan.scale, m_plan.offsetY + y * m_plan.scale};
    }

    void AddPictures()
    {
        const Rect& cells = m_plan.cells;
        for (const auto& shape : m_sheet.shapes) {
            if (!shape->alive)
                continue;
            const Rect anchor{shape->fromRow, shape->fromCol, shape->toRow, shape->toCol};
            if (!cells.Intersects(anchor))
                continue;
            const QRectF rect(Paper(shape->fromRow, shape->fromCol, shape->fromX, shape->fromY),
                              Paper(shape->toRow, shape->toCol, shape->toX, shape->toY));
            m_page.pictures.push_back({rect.normalized(), shape->bytes});
        }
    }

    const SheetData& m_sheet;
    const PlannedPage& m_plan;
    DrawList& m_list;
    QSet<QString>& m_warned;
    std::vector<double> m_xs, m_ys; // paper points of column lefts and row tops
    DrawPage m_page;
};

// A landscape page whose texts mostly read down is a portrait form laid on
// its side (the group specification's registration sheet): it is put on
// portrait paper turned a quarter counter-clockwise, so that it reads
// upright in a viewer and prints the same. Texts reading up, which would
// stand on their heads, and pictures keep a page as it is.
bool ReadsSideways(const DrawPage& page)
{
    if (page.width <= page.height || !page.pictures.empty())
        return false;
    int down = 0, level = 0;
    for (const TextItem& text : page.texts) {
        if (text.rotation == 90)
            return false;
        (text.rotation == -90 ? down : level) += 1;
    }
    return down > level;
}

void TurnUpright(DrawPage& page)
{
    const double w = page.width;
    const auto point = [w](QPointF p) { return QPointF(p.y(), w - p.x()); };
    const auto rect = [w](const QRectF& r) { return QRectF(r.top(), w - r.right(), r.height(), r.width()); };
    for (FillItem& fill : page.fills)
        fill.rect = rect(fill.rect);
    for (LineItem& line : page.lines) {
        line.from = point(line.from);
        line.to = point(line.to);
    }
    for (TextItem& text : page.texts) {
        text.box = rect(text.box);
        text.clip = rect(text.clip);
        // The alignments stay where they were along and across the text.
        const int h = text.hAlign, v = text.vAlign;
        if (text.rotation == -90) {
            text.rotation = 0;
            text.hAlign = v;
            text.vAlign = -h;
        } else {
            text.rotation = 90;
            text.hAlign = v;
            text.vAlign = -h;
        }
    }
    std::swap(page.width, page.height);
}

} // namespace

DrawList BuildDrawList(const excel::Worksheet& sheet)
{
    const SheetData& data = sheet.Model();
    DrawList list;
    QSet<QString> warned;
    int number = 0;
    for (const PlannedPage& plan : PlanPages(data)) {
        ++number;
        if (plan.scale != 1)
            list.log << QStringLiteral("%1, страница %2: масштаб %3 %")
                            .arg(data.name).arg(number).arg(qRound(plan.scale * 100));
        list.pages.push_back(PageBuilder(data, plan, list, warned).Build());
        for (const CutText& cut : CutTexts(list.pages.back()))
            list.log << QStringLiteral("%1, страница %2: текст «%3» не помещается (%4 пт из %5)")
                            .arg(data.name).arg(number).arg(cut.text)
                            .arg(cut.width, 0, 'f', 1).arg(cut.room, 0, 'f', 1);
        if (ReadsSideways(list.pages.back()))
            TurnUpright(list.pages.back());
    }
    return list;
}

} // namespace excel::render
