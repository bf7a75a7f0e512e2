#include "platform/excel/command/WorkbookDump.h"

#include "platform/excel/CellAddress.h"
#include "platform/excel/Colour.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/command/DumpFormat.h"

#include <map>
#include <optional>
#include <tuple>

namespace excel::command {
namespace {

using namespace excel::detail;

QString ValueText(Prop p, const PropValue& v)
{
    switch (p) {
    case Prop::FontName:
    case Prop::NumberFormat: return Quoted(v.text);
    case Prop::Bold:
    case Prop::Italic:
    case Prop::Superscript:
    case Prop::Subscript:
    case Prop::Wrap:
    case Prop::Shrink:
    case Prop::AddIndent: return Boolean(v.num != 0);
    case Prop::FontColor:
    case Prop::Fill: {
        const Colour colour = Colour::FromCode(int(v.num));
        return Number(colour.IsRgb() ? colour.VbColor() : colour.IsIndex() ? colour.PaletteIndex() : v.num);
    }
    default: return Number(v.num);
    }
}

void AddKey(QString& line, Prop p, const PropValue& v, const QString& prefix = QString())
{
    const bool rgb = (p == Prop::FontColor || p == Prop::Fill) && Colour::FromCode(int(v.num)).IsRgb();
    line += QLatin1Char(' ') + prefix + FormatKey(p, rgb) + QLatin1Char('=') + ValueText(p, v);
}

// The entries of one layer that differ from the defaults, in key order.
QString LayerKeys(const Formats& layer)
{
    QString keys;
    for (int i = 0; i < kPropCount; ++i) {
        const Prop p = Prop(i);
        const Entry* e = layer.Find(p);
        if (e && e->value != DefaultValue(p))
            AddKey(keys, p, e->value);
    }
    return keys;
}

QString Cell(int r, int c) { return ColumnLetters(c) + QString::number(r); }

QString EdgeKeys(const Edge& e)
{
    QString keys = QStringLiteral(" LineStyle=%1 Weight=%2").arg(LineStyleOf(e.style)).arg(WeightOf(e.style));
    const Colour colour = Colour::FromCode(e.colour);
    if (colour.IsIndex())
        keys += QStringLiteral(" ColorIndex=%1").arg(colour.PaletteIndex());
    else if (colour.IsRgb())
        keys += QStringLiteral(" Color=%1").arg(colour.VbColor());
    return keys;
}

bool SameLine(const Edge& a, const Edge& b) { return a.style == b.style && a.colour == b.colour; }

class SheetDump {
public:
    SheetDump(const excel::Worksheet& handle, QStringList& out) : m_handle(handle), m_sheet(handle.Model()), m_out(out)
    {
        m_rows = int(m_sheet.rows.size()) - 1;
        m_cols = int(m_sheet.cols.size()) - 1;
        for (const auto& [r, row] : m_sheet.rows)
            if (!row.cells.empty())
                m_cols = std::max(m_cols, row.cells.back().col);
        for (const Rect& m : m_sheet.merges) {
            m_rows = std::max(m_rows, m.r2);
            m_cols = std::max(m_cols, m.c2);
        }
    }

    void Write()
    {
        m_out << QStringLiteral("sheet ") + Quoted(m_sheet.name) + LayerKeys(m_sheet.layer);
        View();
        Page();
        Columns();
        Rows();
        Cells();
        Edges();
        QList<Rect> merges(m_sheet.merges.begin(), m_sheet.merges.end());
        std::sort(merges.begin(), merges.end(),
                  [](const Rect& a, const Rect& b) { return std::pair(a.r1, a.c1) < std::pair(b.r1, b.c1); });
        for (const Rect& m : merges)
            m_out << QStringLiteral("merge ") + AreaAddress(m, false, false);
        Links();
        Pictures();
    }

private:
    void View()
    {
        const ViewData& v = m_sheet.view;
        QString keys;
        if (v.splitRow || v.splitCol)
            keys += QStringLiteral(" FreezePanes=") + Cell(v.splitRow + 1, v.splitCol + 1);
        if (!v.gridlines)
            keys += QStringLiteral(" DisplayGridlines=False");
        if (!v.zeros)
            keys += QStringLiteral(" DisplayZeros=False");
        if (v.view != 1)
            keys += QStringLiteral(" View=%1").arg(v.view);
        if (v.zoom != 100)
            keys += QStringLiteral(" Zoom=%1").arg(v.zoom);
        if (!keys.isEmpty())
            m_out << QStringLiteral("view") + keys;
    }

    void Page()
    {
        const PageSetupData& p = m_sheet.page;
        const PageSetupData defaults;
        QString keys;
        if (p.paperSize != defaults.paperSize)
            keys += QStringLiteral(" PaperSize=%1").arg(p.paperSize);
        if (p.orientation != defaults.orientation)
            keys += QStringLiteral(" Orientation=%1").arg(p.orientation);
        if (p.zoom != defaults.zoom)
            keys += QStringLiteral(" Zoom=%1").arg(p.zoom);
        const std::pair<const char*, std::pair<double, double>> margins[] = {
            {"LeftMargin", {p.left, defaults.left}},
            {"RightMargin", {p.right, defaults.right}},
            {"TopMargin", {p.top, defaults.top}},
            {"BottomMargin", {p.bottom, defaults.bottom}},
        };
        for (const auto& [key, values] : margins)
            if (values.first != values.second)
                keys += QStringLiteral(" %1=%2").arg(QLatin1String(key), Number(values.first));
        if (p.centerH)
            keys += QStringLiteral(" CenterHorizontally=True");
        if (p.centerV)
            keys += QStringLiteral(" CenterVertically=True");
        if (!keys.isEmpty())
            m_out << QStringLiteral("pagesetup") + keys;
        for (const excel::Name& name : m_handle.Names())
            m_out << QStringLiteral("name ") + name.NameLocal() + QStringLiteral(" RefersTo=") + Quoted(name.RefersTo());
        for (int row : p.manualBreaks)
            m_out << QStringLiteral("break %1").arg(row);
    }

    QString ColumnKeys(const ColumnData& col) const
    {
        QString keys;
        if (col.width >= 0)
            keys += QStringLiteral(" ColumnWidth=") + Number(col.width);
        return keys + LayerKeys(col.format);
    }

    void Columns()
    {
        // Equal neighbours share one line, as the grid of a form has many.
        for (int c = 1; c < int(m_sheet.cols.size());) {
            const QString keys = ColumnKeys(m_sheet.cols[size_t(c)]);
            int last = c;
            while (last + 1 < int(m_sheet.cols.size()) && ColumnKeys(m_sheet.cols[size_t(last + 1)]) == keys)
                ++last;
            if (!keys.isEmpty()) {
                const QString span = c == last ? ColumnLetters(c) : ColumnLetters(c) + QLatin1Char(':') + ColumnLetters(last);
                m_out << QStringLiteral("col ") + span + keys;
            }
            c = last + 1;
        }
    }

    void Rows()
    {
        for (int r = 1; r < int(m_sheet.rows.size()); ++r) {
            const RowData& row = m_sheet.rows[size_t(r)];
            QString keys;
            if (row.height >= 0)
                keys += QStringLiteral(" RowHeight=") + Number(row.height);
            keys += LayerKeys(row.format);
            if (!keys.isEmpty())
                m_out << QStringLiteral("row %1").arg(r) + keys;
        }
    }

    void Cells()
    {
        for (int r = 1; r < int(m_sheet.rows.size()); ++r) {
            for (const CellData& cell : m_sheet.rows[size_t(r)].cells) {
                if (cell.value.IsEmpty() && !cell.formula && cell.format.Empty() && cell.runs.empty())
                    continue;
                const QString address = QStringLiteral("cell ") + Cell(r, cell.col);
                QString line = address;
                if (cell.formula)
                    line += QStringLiteral(" Formula=") + Quoted(m_handle.Cells(r, cell.col).Formula());
                else if (cell.value.IsText())
                    line += QStringLiteral(" Value=") + Quoted(cell.value.toString());
                else if (cell.value.IsNumber())
                    line += QStringLiteral(" Value=") + Number(cell.value.toDouble());
                else if (cell.value.IsBoolean())
                    line += QStringLiteral(" Value=") + Boolean(cell.value.toBool());
                else if (cell.value.IsError())
                    line += QStringLiteral(" Value=") + DisplayText(m_sheet, r, cell.col);
                for (int i = 0; i < kPropCount; ++i) {
                    const PropValue v = EffectiveProp(m_sheet, r, cell.col, Prop(i));
                    if (v != DefaultValue(Prop(i)))
                        AddKey(line, Prop(i), v);
                }
                // A run shows only where it differs from its cell.
                for (const Run& run : cell.runs) {
                    const QString prefix = QStringLiteral("Characters(%1,%2).").arg(run.start + 1).arg(run.length);
                    for (int i = 0; i < kPropCount; ++i) {
                        const Entry* e = run.format.Find(Prop(i));
                        if (e && e->value != EffectiveProp(m_sheet, r, cell.col, Prop(i)))
                            AddKey(line, Prop(i), e->value, prefix);
                    }
                }
                if (line != address) // a cell of default formats holds only edges
                    m_out << line;
            }
        }
    }

    // Where the edges along a line can change: the stored positions and the
    // one after each, and the starts of runs of equal whole-row or
    // whole-column edges. Between two of them every edge is alike, so a
    // far cell or a merge of the whole sheet costs what is stored, not the
    // grid.
    static std::vector<int> Breaks(std::vector<int> positions, const std::vector<int>& runStarts, int last)
    {
        const size_t stored = positions.size();
        for (size_t i = 0; i < stored; ++i)
            positions.push_back(positions[i] + 1);
        positions.insert(positions.end(), runStarts.begin(), runStarts.end());
        positions.push_back(1);
        std::erase_if(positions, [&](int p) { return p < 1 || p > last; });
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        return positions;
    }

    // The starts of runs of equal edges, of `count` layer entries.
    template <class EdgeOf>
    static std::vector<int> RunStarts(int count, EdgeOf edgeOf)
    {
        std::vector<int> starts;
        const Edge* previous = nullptr;
        for (int i = 1; i < count; ++i) {
            const Edge& e = edgeOf(i);
            if (!previous || e.stamp != previous->stamp || !SameLine(e, *previous))
                starts.push_back(i);
            previous = &e;
        }
        if (count > 0)
            starts.push_back(count); // past the stored ones
        return starts;
    }

    // Lines along one row or column: (first, last, edge) of each drawn run,
    // equal neighbours joined.
    template <class EdgeAt>
    static std::vector<std::tuple<int, int, Edge>> Lines(const std::vector<int>& breaks, int last, EdgeAt edgeAt)
    {
        std::vector<std::tuple<int, int, Edge>> lines;
        Edge open;
        int start = 0;
        for (size_t i = 0; i < breaks.size(); ++i) {
            const Edge e = edgeAt(breaks[i]);
            if (start && SameLine(e, open))
                continue;
            if (start && open.HasLine())
                lines.emplace_back(start, breaks[i] - 1, open);
            open = e;
            start = breaks[i];
        }
        if (start && open.HasLine())
            lines.emplace_back(start, last, open);
        return lines;
    }

    // Edges as they print, joined along their line: the horizontal ones row
    // by row, then the vertical ones column by column.
    void Edges()
    {
        const std::vector<int> columnRuns = RunStarts(int(m_sheet.cols.size()),
                                                      [&](int c) -> const Edge& { return m_sheet.cols[size_t(c)].horizontal; });
        for (int r = 0; r <= m_rows; ++r) {
            std::vector<int> stored;
            if (const RowData* row = m_sheet.Row(r))
                for (const CellData& cell : row->cells)
                    stored.push_back(cell.col);
            const auto lines = Lines(Breaks(stored, columnRuns, m_cols), m_cols,
                                     [&](int c) { return HorizontalEdge(m_sheet, r, c); });
            const int row = std::max(r, 1);
            for (const auto& [first, last, e] : lines)
                m_out << QStringLiteral("edge %1 Side=%2").arg(AreaAddress({row, first, row, last}, false, false),
                                                                 r == 0 ? QStringLiteral("Top") : QStringLiteral("Bottom"))
                             + EdgeKeys(e);
        }
        // The rows of each column's stored cells, and the runs of equal
        // whole-row vertical edges.
        std::map<int, std::vector<int>> cellRows;
        for (int r = 1; r < int(m_sheet.rows.size()); ++r)
            for (const CellData& cell : m_sheet.rows[size_t(r)].cells)
                cellRows[cell.col].push_back(r);
        const std::vector<int> rowRuns = RunStarts(int(m_sheet.rows.size()),
                                                   [&](int r) -> const Edge& { return m_sheet.rows[size_t(r)].vertical; });
        // Columns without stored cells or whole-column edges of their own
        // are alike but for their letter: their lines are found once.
        std::optional<std::vector<std::tuple<int, int, Edge>>> plain;
        for (int c = 0; c <= m_cols; ++c) {
            const auto rows = cellRows.find(c);
            const ColumnData* column = m_sheet.Column(c);
            const bool own = rows != cellRows.end() || (column && column->right.IsSet());
            std::vector<std::tuple<int, int, Edge>> found;
            if (own || !plain) {
                found = Lines(Breaks(rows != cellRows.end() ? rows->second : std::vector<int>(), rowRuns, m_rows), m_rows,
                              [&](int r) { return VerticalEdge(m_sheet, r, c); });
                if (!own)
                    plain = found;
            }
            const int col = std::max(c, 1);
            for (const auto& [first, last, e] : own ? found : *plain)
                m_out << QStringLiteral("edge %1 Side=%2").arg(AreaAddress({first, col, last, col}, false, false),
                                                                 c == 0 ? QStringLiteral("Left") : QStringLiteral("Right"))
                             + EdgeKeys(e);
        }
    }

    void Links()
    {
        QList<LinkData> links(m_sheet.links.begin(), m_sheet.links.end());
        std::sort(links.begin(), links.end(),
                  [](const LinkData& a, const LinkData& b) { return std::pair(a.row, a.col) < std::pair(b.row, b.col); });
        for (const LinkData& link : links) {
            QString line = QStringLiteral("link ") + Cell(link.row, link.col);
            const std::pair<const char*, QString> keys[] = {{"Address", link.address},
                                                            {"SubAddress", link.subAddress},
                                                            {"ScreenTip", link.screenTip},
                                                            {"TextToDisplay", link.textToDisplay}};
            for (const auto& [key, text] : keys)
                if (!text.isEmpty())
                    line += QLatin1Char(' ') + QLatin1String(key) + QLatin1Char('=') + Quoted(text);
            m_out << line;
        }
    }

    void Pictures()
    {
        for (const auto& shape : m_sheet.shapes) {
            if (!shape->alive)
                continue;
            m_out << QStringLiteral("picture %1 Name=%2 Format=%3 Bytes=%4 FromX=%5 FromY=%6 ToX=%7 ToY=%8")
                         .arg(AreaAddress({shape->fromRow, shape->fromCol, shape->toRow, shape->toCol}, false, false),
                              Quoted(shape->name), Quoted(shape->format))
                         .arg(shape->bytes.size())
                         .arg(Number(shape->fromX), Number(shape->fromY), Number(shape->toX), Number(shape->toY));
        }
    }

    const excel::Worksheet& m_handle;
    const SheetData& m_sheet;
    QStringList& m_out;
    int m_rows = 0, m_cols = 0; // the extent whose edges are listed
};

} // namespace

QString DumpWorkbook(const excel::Workbook& book, const QList<excel::Worksheet>& sheets)
{
    QStringList out;
    const excel::Sheets all = book.Worksheets();
    QString active;
    for (const excel::Worksheet& sheet : all)
        if (const auto data = sheet.Model().book.lock(); data && data->active.lock().get() == &sheet.Model())
            active = sheet.Name();
    QString line = QStringLiteral("workbook %1 Sheets=%2 Active=%3").arg(Quoted(book.Name())).arg(all.Count()).arg(Quoted(active));
    // What the file held that the model does not, such as a formula beyond
    // the bounds, named by its cell.
    if (!book.DroppedParts().isEmpty())
        line += QStringLiteral(" Dropped=") + Quoted(book.DroppedParts().join(QStringLiteral("; ")));
    out << line;
    for (const excel::Worksheet& sheet : all)
        if (sheets.isEmpty() || sheets.contains(sheet))
            SheetDump(sheet, out).Write();
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace excel::command
