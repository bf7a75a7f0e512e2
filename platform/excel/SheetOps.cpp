#include "platform/excel/SheetOps.h"

#include "platform/excel/Colour.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/FormulaEval.h"
#include "platform/excel/NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace excel::detail {

CellData* RowData::Find(int col)
{
    const auto it = std::lower_bound(cells.begin(), cells.end(), col, [](const CellData& c, int v) { return c.col < v; });
    return it != cells.end() && it->col == col ? &*it : nullptr;
}

const CellData* RowData::Find(int col) const { return const_cast<RowData*>(this)->Find(col); }

CellData& RowData::Get(int col)
{
    const auto it = std::lower_bound(cells.begin(), cells.end(), col, [](const CellData& c, int v) { return c.col < v; });
    if (it != cells.end() && it->col == col)
        return *it;
    CellData cell;
    cell.col = col;
    return *cells.insert(it, std::move(cell));
}

bool RowData::IsEmpty() const
{
    return height < 0 && format.Empty() && !bottom.IsSet() && !vertical.IsSet() && cells.empty();
}

namespace {

bool EntryBefore(const RowStore::Entry& entry, int r) { return entry.first < r; }

} // namespace

const RowData* RowStore::Find(int r) const
{
    if (r < 0 || m_rows.empty())
        return nullptr;
    for (size_t at = m_hint; at < m_rows.size() && at <= m_hint + 1; ++at) {
        if (m_rows[at].first == r) {
            m_hint = at;
            return &m_rows[at].second;
        }
        // Between two neighbours: not stored.
        if (m_rows[at].first < r && (at + 1 == m_rows.size() || m_rows[at + 1].first > r))
            return nullptr;
    }
    // Numbers ascend from 0 without repeating, so row r stands at r or
    // before; where every row is stored it stands at r.
    const size_t guess = std::min(size_t(r), m_rows.size() - 1);
    if (m_rows[guess].first == r) {
        m_hint = guess;
        return &m_rows[guess].second;
    }
    const auto it = std::lower_bound(m_rows.begin(), m_rows.begin() + std::ptrdiff_t(guess), r, EntryBefore);
    m_hint = size_t(std::min(it, m_rows.end() - 1) - m_rows.begin());
    return it != m_rows.end() && it->first == r ? &it->second : nullptr;
}

RowData* RowStore::Find(int r) { return const_cast<RowData*>(std::as_const(*this).Find(r)); }

const RowData& RowStore::operator[](size_t r) const
{
    static const RowData empty;
    const RowData* row = Find(int(r));
    return row ? *row : empty;
}

RowData& RowStore::Get(int r)
{
    if (RowData* row = Find(r))
        return *row;
    m_end = std::max(m_end, r + 1);
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), r, EntryBefore);
    return m_rows.insert(it, Entry(r, RowData()))->second;
}

std::pair<RowStore::iterator, RowStore::iterator> RowStore::Between(int first, int last)
{
    const auto from = std::lower_bound(m_rows.begin(), m_rows.end(), first, EntryBefore);
    return {from, std::lower_bound(from, m_rows.end(), last + 1, EntryBefore)};
}

std::pair<RowStore::const_iterator, RowStore::const_iterator> RowStore::Between(int first, int last) const
{
    const auto from = std::lower_bound(m_rows.begin(), m_rows.end(), first, EntryBefore);
    return {from, std::lower_bound(from, m_rows.end(), last + 1, EntryBefore)};
}

void RowStore::Insert(int at, int count, const RowData& proto, bool append)
{
    if (at >= m_end && !append)
        return;
    m_end += count;
    const auto from = std::lower_bound(m_rows.begin(), m_rows.end(), at, EntryBefore);
    for (auto it = from; it != m_rows.end(); ++it)
        it->first += count;
    if (proto.IsEmpty())
        return;
    std::vector<Entry> added;
    added.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        added.emplace_back(at + i, proto);
    m_rows.insert(from, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

void RowStore::Erase(int at, int count)
{
    if (at >= m_end)
        return;
    m_end -= std::min(m_end - at, count);
    const auto [from, past] = Between(at, at + count - 1);
    const auto next = m_rows.erase(from, past);
    for (auto it = next; it != m_rows.end(); ++it)
        it->first -= count;
}

void RowStore::DropAfter(int last)
{
    if (m_end <= last + 1)
        return;
    m_end = last + 1;
    m_rows.erase(std::lower_bound(m_rows.begin(), m_rows.end(), last + 1, EntryBefore), m_rows.end());
}

void RowStore::Reset()
{
    m_rows.assign(1, Entry(0, RowData()));
    m_end = 1;
}

RowData& SheetData::GetRow(int r) { return rows.Get(r); }

ColumnData& SheetData::GetColumn(int c)
{
    if (c >= int(cols.size()))
        cols.resize(size_t(c) + 1);
    return cols[size_t(c)];
}

const CellData* SheetData::Cell(int r, int c) const
{
    const RowData* row = Row(r);
    return row ? row->Find(c) : nullptr;
}

void Touch(SheetData& sheet)
{
    if (const auto book = sheet.book.lock()) {
        book->saved = false;
        ++book->generation;
    }
}

namespace {

template <class F>
void ForEachReferenceNode(const FormulaNode& node, F&& f)
{
    if (node.kind == FormulaNode::Ref || node.kind == FormulaNode::Area)
        f(node);
    for (const FormulaNode& arg : node.args)
        ForEachReferenceNode(arg, f);
}

} // namespace

void EnterPointing(SheetData& target, const SheetData& own, const std::shared_ptr<Formula>& formula)
{
    auto& pointing = target.pointing;
    if (pointing.size() > 2 * target.pointingKept + 64) {
        std::erase_if(pointing, [](const PlacedFormula& placed) { return placed.Dead(); });
        target.pointingKept = pointing.size();
    }
    pointing.push_back(PlacedFormula{&own, formula});
}

namespace {

// Marks the workbook changed; true when the sheet's used area was known
// before, and is still taken as known.
bool TouchKeepingUsed(SheetData& sheet)
{
    const auto book = sheet.book.lock();
    const bool known = book && sheet.usedGeneration == book->generation;
    Touch(sheet);
    if (known)
        sheet.usedGeneration = book->generation;
    return known;
}

} // namespace

void TouchLayout(SheetData& sheet) { TouchKeepingUsed(sheet); }

void TouchGrowing(SheetData& sheet, const Rect& grown)
{
    if (!TouchKeepingUsed(sheet))
        return;
    if (!sheet.used) {
        sheet.used = grown;
        return;
    }
    Rect& used = *sheet.used;
    used = Rect{std::min(used.r1, grown.r1), std::min(used.c1, grown.c1), std::max(used.r2, grown.r2),
                std::max(used.c2, grown.c2)};
}

void PlaceFormula(SheetData& sheet, CellData& cell, std::shared_ptr<Formula> formula)
{
    if (formula) {
        // Each sheet it refers to lists it once.
        std::vector<SheetData*> targets;
        ForEachReferenceNode(formula->root, [&](const FormulaNode& node) {
            const std::shared_ptr<SheetData> other = node.otherSheet ? node.sheet.lock() : nullptr;
            SheetData* target = node.otherSheet ? other.get() : &sheet;
            if (target && std::find(targets.begin(), targets.end(), target) == targets.end())
                targets.push_back(target);
        });
        for (SheetData* target : targets)
            EnterPointing(*target, sheet, formula);
    }
    cell.formula = std::move(formula);
}

ApplicationData& AppOf(const SheetData& sheet)
{
    const auto book = sheet.book.lock();
    const auto app = book ? book->app.lock() : nullptr;
    if (!app || !app->alive)
        Raise(Fault::Gone);
    return *app;
}

const Entry* EffectiveEntry(const SheetData& sheet, int r, int c, Prop p)
{
    const RowData* row = sheet.Row(r);
    const CellData* cell = row ? row->Find(c) : nullptr;
    const ColumnData* col = sheet.Column(c);
    return Latest({cell ? cell->format.Find(p) : nullptr, row ? row->format.Find(p) : nullptr,
                   col ? col->format.Find(p) : nullptr, sheet.layer.Find(p)});
}

PropValue EffectiveProp(const SheetData& sheet, int r, int c, Prop p)
{
    const Entry* e = EffectiveEntry(sheet, r, c, p);
    return e ? e->value : DefaultValue(p);
}

std::array<const Entry*, kPropCount> EffectiveEntries(const SheetData& sheet, int r, int c)
{
    const RowData* row = sheet.Row(r);
    const CellData* cell = row ? row->Find(c) : nullptr;
    const ColumnData* col = sheet.Column(c);
    // The layers in EffectiveEntry's order, so that equal stamps resolve alike.
    std::array<const Entry*, kPropCount> best{};
    for (const Formats* layer : {cell ? &cell->format : nullptr, row ? &row->format : nullptr,
                                 col ? &col->format : nullptr, &sheet.layer}) {
        if (!layer)
            continue;
        for (const Entry& e : layer->Entries()) {
            const Entry*& b = best[size_t(e.prop)];
            if (!b || e.stamp > b->stamp)
                b = &e;
        }
    }
    return best;
}

std::array<PropValue, kPropCount> EffectiveProps(const SheetData& sheet, int r, int c)
{
    const std::array<const Entry*, kPropCount> best = EffectiveEntries(sheet, r, c);
    std::array<PropValue, kPropCount> props;
    for (int p = 0; p < kPropCount; ++p)
        props[size_t(p)] = best[size_t(p)] ? best[size_t(p)]->value : DefaultValue(Prop(p));
    return props;
}

void WriteProp(SheetData& sheet, const Rect& rect, Prop p, const PropValue& value)
{
    const quint64 stamp = NextStamp();
    if (rect.WholeRows() && rect.WholeColumns()) {
        sheet.layer.Set(p, value, stamp);
    } else if (rect.WholeRows()) {
        for (int r = rect.r1; r <= rect.r2; ++r)
            sheet.GetRow(r).format.Set(p, value, stamp);
    } else if (rect.WholeColumns()) {
        for (int c = rect.c1; c <= rect.c2; ++c)
            sheet.GetColumn(c).format.Set(p, value, stamp);
    } else {
        for (int r = rect.r1; r <= rect.r2; ++r) {
            RowData& row = sheet.GetRow(r);
            for (int c = rect.c1; c <= rect.c2; ++c)
                row.Get(c).format.Set(p, value, stamp);
        }
        TouchGrowing(sheet, rect);
        return;
    }
    // Layers never make a cell used.
    TouchLayout(sheet);
}

namespace {

// The columns of a row that stand for the row within c1..c2.
std::vector<int> RowPositions(const SheetData& sheet, const RowData* row, int c1, int c2)
{
    std::vector<int> columns;
    if (row) {
        for (const CellData& cell : row->cells) {
            if (cell.col >= c1 && cell.col <= c2)
                columns.push_back(cell.col);
        }
    }
    const int lastCol = std::min(c2, int(sheet.cols.size()) - 1);
    // Column 0 is virtual and never formatted.
    for (int c = std::max(c1, 1); c <= lastCol; ++c) {
        if (!sheet.cols[size_t(c)].IsDefault())
            columns.push_back(c);
    }
    AddOtherColumn(columns, c1, c2);
    return columns;
}

} // namespace

void AddOtherColumn(std::vector<int>& columns, int c1, int c2)
{
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    int other = c1;
    for (const int c : columns) {
        if (c == other)
            ++other;
        else if (c > other)
            break;
    }
    if (other <= c2)
        columns.insert(std::lower_bound(columns.begin(), columns.end(), other), other);
}

std::vector<int> RepresentativeColumns(const SheetData& sheet, int r, int c1, int c2)
{
    return RowPositions(sheet, sheet.Row(r), c1, c2);
}

std::vector<int> RepresentativeRows(const SheetData& sheet, int r1, int r2)
{
    // A row not stored has only the column and sheet layers, as all the
    // others not stored: the first of them stands for them all.
    std::vector<int> rows;
    int unstored = r1;
    bool standIn = false;
    for (auto [it, past] = sheet.rows.Between(r1, r2); it != past; ++it) {
        if (!standIn && it->first > unstored) {
            rows.push_back(unstored);
            standIn = true;
        }
        rows.push_back(it->first);
        unstored = it->first + 1;
    }
    if (!standIn && unstored <= r2)
        rows.push_back(unstored);
    return rows;
}

void ForEachPosition(const SheetData& sheet, const Rect& rect, const std::function<bool(int r, int c)>& visit)
{
    for (const int r : RepresentativeRows(sheet, rect.r1, rect.r2)) {
        for (const int c : RowPositions(sheet, sheet.Row(r), rect.c1, rect.c2)) {
            if (!visit(r, c))
                return;
        }
    }
}

basic::Variant CommonValue(const SheetData& sheet, const Rect& rect,
                           const std::function<basic::Variant(int r, int c)>& f)
{
    std::optional<basic::Variant> common;
    bool mixed = false;
    ForEachPosition(sheet, rect, [&](int r, int c) {
        const basic::Variant v = f(r, c);
        if (!common)
            common = v;
        else if (!(*common == v))
            mixed = true;
        return !mixed;
    });
    if (mixed || !common)
        return basic::Variant::MakeNull();
    return *common;
}

namespace {

const Edge& LatestEdge(std::initializer_list<const Edge*> edges)
{
    static const Edge kNone;
    const Edge* best = &kNone;
    for (const Edge* e : edges) {
        if (e && e->stamp > best->stamp)
            best = e;
    }
    return *best;
}

} // namespace

Edge HorizontalEdge(const SheetData& sheet, int r, int c)
{
    const RowData* row = sheet.Row(r);
    const CellData* cell = row ? row->Find(c) : nullptr;
    const ColumnData* col = sheet.Column(c);
    return LatestEdge({cell ? &cell->bottom : nullptr, row ? &row->bottom : nullptr,
                       col ? &col->horizontal : nullptr, &sheet.layerHorizontal});
}

Edge VerticalEdge(const SheetData& sheet, int r, int c)
{
    const RowData* row = sheet.Row(r);
    const CellData* cell = row ? row->Find(c) : nullptr;
    const ColumnData* col = sheet.Column(c);
    return LatestEdge({cell ? &cell->right : nullptr, row ? &row->vertical : nullptr, col ? &col->right : nullptr,
                       &sheet.layerVertical});
}

double RowHeight(const SheetData& sheet, int r)
{
    const RowData* row = sheet.Row(r);
    return row && row->height >= 0 ? row->height : sheet.defaultRowHeight;
}

double ColumnWidth(const SheetData& sheet, int c)
{
    const ColumnData* col = sheet.Column(c);
    return col && col->width >= 0 ? col->width : sheet.defaultColWidth;
}

double FileColumnWidth(double characters)
{
    return characters >= 1 ? characters + kColumnPadding : characters * kNarrowColumn;
}

double ColumnWidthPoints(double width)
{
    return FileColumnWidth(width) * kCharacterPoints;
}

double ColumnLeft(const SheetData& sheet, int c)
{
    double left = 0;
    for (int i = 1; i < c; ++i)
        left += ColumnWidthPoints(ColumnWidth(sheet, i));
    return left;
}

double RowsHeight(const SheetData& sheet, int r1, int r2)
{
    // Down the stored rows, a run of rows not stored between them at once.
    double height = 0;
    int next = r1;
    for (auto [it, past] = sheet.rows.Between(r1, r2); it != past; ++it) {
        if (it->first > next)
            height += sheet.defaultRowHeight * (it->first - next);
        height += it->second.height >= 0 ? it->second.height : sheet.defaultRowHeight;
        next = it->first + 1;
    }
    if (r2 >= next)
        height += sheet.defaultRowHeight * (r2 - next + 1);
    return height;
}

double RowTop(const SheetData& sheet, int r) { return RowsHeight(sheet, 1, r - 1); }

QString PictureFormat(const QByteArray& bytes)
{
    // Told apart by signature: the model links no image library.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpeg");
    if (bytes.startsWith("BM") && bytes.size() > 14)
        return QStringLiteral("bmp");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    return QString();
}

namespace {

// The cell a distance in points falls in, and the offset inside it.
template <class Size>
std::pair<int, double> Locate(double points, int limit, Size&& size)
{
    int index = 1;
    double start = 0;
    while (index < limit) {
        const double s = size(index);
        if (points < start + s)
            break;
        start += s;
        ++index;
    }
    return {index, points - start};
}

} // namespace

void PlacePicture(const SheetData& sheet, double left, double top, double width, double height, ShapeData* shape)
{
    const auto columnWidth = [&](int c) { return ColumnWidthPoints(ColumnWidth(sheet, c)); };
    const auto rowHeight = [&](int r) { return RowHeight(sheet, r); };
    std::tie(shape->fromCol, shape->fromX) = Locate(left, kMaxColumns, columnWidth);
    std::tie(shape->fromRow, shape->fromY) = Locate(top, kMaxRows, rowHeight);
    std::tie(shape->toCol, shape->toX) = Locate(left + width, kMaxColumns, columnWidth);
    std::tie(shape->toRow, shape->toY) = Locate(top + height, kMaxRows, rowHeight);
}

const Rect* MergeAt(const SheetData& sheet, int r, int c) { return sheet.merges.At(r, c); }

bool IsCovered(const SheetData& sheet, int r, int c)
{
    const Rect* m = MergeAt(sheet, r, c);
    return m && (m->r1 != r || m->c1 != c);
}

QString DisplayText(const SheetData& sheet, int r, int c)
{
    const CellData* cell = sheet.Cell(r, c);
    if (!cell || IsCovered(sheet, r, c))
        return QString();
    if (cell->formula && cell->formula->emptyResult)
        return QString();
    const basic::Variant v = CellValue(*cell, sheet);
    switch (v.type()) {
    case basic::Variant::String:
        return v.toString();
    case basic::Variant::Boolean:
        return v.toBool() ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    case basic::Variant::Error:
        return ErrorText(v.ErrorCode());
    case basic::Variant::Double: {
        const double number = v.toDouble();
        if (number == 0 && !sheet.view.zeros)
            return QString();
        if (IsDateFormat(EffectiveProp(sheet, r, c, Prop::NumberFormat).text))
            return SerialDate(number);
        return GeneralNumber(number);
    }
    default:
        return QString();
    }
}

basic::Variant CellValue(const CellData& cell, const SheetData& sheet)
{
    if (!cell.formula)
        return cell.value;
    Recalculate(sheet, *cell.formula);
    return cell.formula->cached;
}

const LinkData* LinkAt(const SheetData& sheet, int r, int c)
{
    for (const LinkData& link : sheet.links) {
        if (link.row == r && link.col == c)
            return &link;
    }
    return nullptr;
}

namespace {

bool CountsAsUsed(const CellData& cell)
{
    return cell.col >= 1 && (!cell.value.IsEmpty() || cell.formula || !cell.format.Empty() || cell.ownsEdge);
}

std::optional<Rect> ComputedUsedRect(const SheetData& sheet)
{
    std::optional<Rect> used;
    const auto add = [&](int r, int c) {
        if (!used)
            used = Rect{r, c, r, c};
        used->r1 = std::min(used->r1, r);
        used->r2 = std::max(used->r2, r);
        used->c1 = std::min(used->c1, c);
        used->c2 = std::max(used->c2, c);
    };
    const auto counts = CountsAsUsed;
    // A row's cells are sorted: its first and last used cell bound it.
    for (auto [it, past] = sheet.rows.Between(1, kMaxRows); it != past; ++it) {
        const int r = it->first;
        const std::vector<CellData>& cells = it->second.cells;
        const auto first = std::find_if(cells.begin(), cells.end(), counts);
        if (first == cells.end())
            continue;
        add(r, first->col);
        add(r, std::find_if(cells.rbegin(), cells.rend(), counts)->col);
    }
    for (const LinkData& link : sheet.links)
        add(link.row, link.col);
    return used;
}

} // namespace

std::optional<int> LastUsedRowWithin(const SheetData& sheet, int c1, int c2)
{
    std::optional<int> last;
    for (const LinkData& link : sheet.links)
        if (link.col >= c1 && link.col <= c2)
            last = std::max(last.value_or(0), link.row);
    // From the bottom up, so that the rows above the last one used within
    // the columns are never looked at.
    const auto within = [&](const CellData& cell) { return cell.col >= c1 && cell.col <= c2 && CountsAsUsed(cell); };
    for (auto it = sheet.rows.end(); it != sheet.rows.begin();) {
        --it;
        // Row 0 holds the edges above row 1 only.
        if (it->first < 1 || (last && it->first <= *last))
            break;
        const std::vector<CellData>& cells = it->second.cells;
        const auto from = std::lower_bound(cells.begin(), cells.end(), c1,
                                           [](const CellData& cell, int c) { return cell.col < c; });
        if (std::any_of(from, cells.end(), within))
            return it->first;
    }
    return last;
}

std::optional<Rect> UsedRect(const SheetData& sheet)
{
    const auto book = sheet.book.lock();
    if (!book)
        return ComputedUsedRect(sheet);
    if (sheet.usedGeneration != book->generation) {
        sheet.used = ComputedUsedRect(sheet);
        sheet.usedGeneration = book->generation;
    }
    return sheet.used;
}

} // namespace excel::detail
