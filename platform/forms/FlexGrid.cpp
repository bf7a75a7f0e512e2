#include "platform/forms/FlexGrid.h"

#include "platform/basic/BasicError.h"
#include "platform/forms/Events.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/InputEvents.h"
#include "platform/forms/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace forms {
namespace {

constexpr double DefaultColWidthTwips = 960;
// The grid's colour beyond its last row and column.
constexpr quint32 BackColorBkg = 0x00808080u;
// Text keeps this far from the edges of its cell or area, pixels.
constexpr int TextInset = 2;

Qt::Alignment QtAlignment(int alignment)
{
    if (alignment < 0 || alignment > 8)
        alignment = flexAlignLeftCenter; // the general alignment of texts
    static constexpr Qt::Alignment across[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment down[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return across[alignment / 3] | down[alignment % 3];
}

QString Lines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString Hex(quint32 bgr) { return QStringLiteral("%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper(); }

template <class T>
QString Own(const std::optional<T>& value)
{
    if (!value)
        return QStringLiteral("-");
    if constexpr (std::is_same_v<T, bool>)
        return *value ? QStringLiteral("1") : QStringLiteral("0");
    else if constexpr (std::is_same_v<T, quint32>)
        return Hex(*value);
    else
        return QString::number(*value);
}

QString Quoted(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
    quoted.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    quoted.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    quoted.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

FlexGrid::FlexGrid(QWidget* container, const QString& name)
    : QAbstractScrollArea(ContainerOf(container)), ControlBase(*this, name)
{
    // No frame: controls placed on the grid count from its cells' corner.
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    m_defaultRowPixels = QFontMetrics(font()).height() + 4;
    m_metrics.emplace(font());
    m_rows.resize(2);
    m_colWidths.assign(2, -1);
    m_colAlignments.assign(2, flexAlignGeneral);
    m_mergeCols.assign(2, false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_settingScrollBar)
            SetTop(value, true);
    });
    RowsChanged();
}

FlexGrid::~FlexGrid() = default;

// ---- checks and the store ----

void FlexGrid::CheckRow(int row) const
{
    if (row < 0 || row >= Rows())
        throw basic::BasicError(basic::errSubscript);
}

void FlexGrid::CheckCol(int col) const
{
    if (col < 0 || col >= Cols())
        throw basic::BasicError(basic::errSubscript);
}

const FlexGrid::Cell* FlexGrid::CellAt(int row, int col) const
{
    const auto& cells = m_rows[std::size_t(row)].cells;
    return std::size_t(col) < cells.size() ? &cells[std::size_t(col)] : nullptr;
}

FlexGrid::Cell& FlexGrid::CellFor(int row, int col)
{
    auto& cells = m_rows[std::size_t(row)].cells;
    if (std::size_t(col) >= cells.size())
        cells.resize(std::size_t(col) + 1);
    return cells[std::size_t(col)];
}

const FlexGrid::Format* FlexGrid::CursorFormatIfAny() const
{
    if (m_row < 0 || m_row >= Rows() || m_col < 0 || m_col >= Cols())
        return nullptr;
    const Cell* cell = CellAt(m_row, m_col);
    return cell ? &cell->format : nullptr;
}

void FlexGrid::Redraw() { viewport()->update(); }

// ---- size ----

void FlexGrid::Rows(int rows)
{
    rows = std::max(rows, m_fixedRows);
    m_rows.resize(std::size_t(rows));
    RowsChanged();
    if (m_row >= rows)
        MoveRow(rows - 1);
    Redraw();
}

void FlexGrid::Cols(int cols)
{
    cols = std::max(cols, m_fixedCols);
    m_colWidths.resize(std::size_t(cols), -1);
    m_colAlignments.resize(std::size_t(cols), flexAlignGeneral);
    m_mergeCols.resize(std::size_t(cols), false);
    for (RowData& row : m_rows)
        if (row.cells.size() > std::size_t(cols))
            row.cells.resize(std::size_t(cols));
    m_col = std::min(m_col, cols - 1);
    Redraw();
}

void FlexGrid::FixedRows(int rows)
{
    m_fixedRows = std::max(rows, 0);
    if (Rows() < m_fixedRows)
        m_rows.resize(std::size_t(m_fixedRows));
    RowsChanged();
    SetTop(m_topRow, true);
    Redraw();
}

void FlexGrid::FixedCols(int cols)
{
    m_fixedCols = std::max(cols, 0);
    if (Cols() < m_fixedCols)
        Cols(m_fixedCols);
    Redraw();
}

void FlexGrid::FormatString(const QString& format)
{
    const QStringList parts = format.split(QLatin1Char('|'));
    Cols(int(parts.size()));
    for (int c = 0; c < int(parts.size()); ++c) {
        QString text = parts[c];
        const QChar sign = text.isEmpty() ? QChar() : text.front();
        const int alignment = sign == QLatin1Char('<')   ? flexAlignLeftCenter
                              : sign == QLatin1Char('^') ? flexAlignCenterCenter
                              : sign == QLatin1Char('>') ? flexAlignRightCenter
                                                         : -1;
        if (alignment >= 0) {
            m_colAlignments[std::size_t(c)] = alignment;
            text.remove(0, 1);
        }
        if (Rows() > 0)
            CellFor(0, c).text = text;
    }
    Redraw();
}

int FlexGrid::ColAlignment(int col) const
{
    CheckCol(col);
    return m_colAlignments[std::size_t(col)];
}

void FlexGrid::ColAlignment(int col, int alignment)
{
    CheckCol(col);
    m_colAlignments[std::size_t(col)] = alignment;
    Redraw();
}

double FlexGrid::ColWidth(int col) const
{
    CheckCol(col);
    const double width = m_colWidths[std::size_t(col)];
    return width < 0 ? DefaultColWidthTwips : width;
}

void FlexGrid::ColWidth(int col, double twips)
{
    CheckCol(col);
    m_colWidths[std::size_t(col)] = std::max(twips, 0.0);
    Redraw();
}

double FlexGrid::RowHeight(int row) const
{
    CheckRow(row);
    const auto& height = m_rows[std::size_t(row)].height;
    return height ? *height : PixelsToTwipsY(m_defaultRowPixels);
}

void FlexGrid::RowHeight(int row, double twips)
{
    CheckRow(row);
    m_rows[std::size_t(row)].height = std::max(twips, 0.0);
    RowsChanged();
    Redraw();
}

int FlexGrid::RowPixels(int row) const
{
    const auto& height = m_rows[std::size_t(row)].height;
    return height ? TwipsToPixelsY(*height) : m_defaultRowPixels;
}

int FlexGrid::ColPixels(int col) const
{
    const double width = m_colWidths[std::size_t(col)];
    return TwipsToPixelsX(width < 0 ? DefaultColWidthTwips : width);
}

int FlexGrid::FixedHeight() const
{
    int height = 0;
    for (int r = 0; r < m_fixedRows && r < Rows(); ++r)
        height += RowPixels(r);
    return height;
}

// ---- texts ----

QString FlexGrid::TextMatrix(int row, int col) const
{
    CheckCell(row, col);
    const Cell* cell = CellAt(row, col);
    return cell ? cell->text : QString();
}

void FlexGrid::TextMatrix(int row, int col, const QString& text)
{
    CheckCell(row, col);
    CellFor(row, col).text = text;
    Redraw();
}

double FlexGrid::TextWidth(const QString& text) const
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return forms::TextWidth(font(), Lines(text));
    return m_metrics->horizontalAdvance(text) * TwipsPerPixelX;
}

// ---- the cursor and scrolling ----

void FlexGrid::MoveRow(int row)
{
    if (row == m_row)
        return;
    m_row = row;
    Redraw();
    Raise(*this, "RowChange", RowChange);
}

void FlexGrid::Row(int row)
{
    CheckRow(row);
    MoveRow(row);
}

void FlexGrid::Col(int col)
{
    CheckCol(col);
    m_col = col;
    Redraw();
}

int FlexGrid::MaxTopRow() const
{
    const int available = height() - FixedHeight();
    int top = Rows();
    int used = 0;
    while (top - 1 >= m_fixedRows && used + RowPixels(top - 1) <= available) {
        used += RowPixels(top - 1);
        --top;
    }
    return std::max(m_fixedRows, std::min(top, Rows() - 1));
}

void FlexGrid::SetTop(int row, bool raise)
{
    const int top = std::clamp(row, m_fixedRows, MaxTopRow());
    const int old = m_topRow;
    m_topRow = top;
    if (verticalScrollBar()->value() != top) {
        m_settingScrollBar = true;
        verticalScrollBar()->setValue(top);
        m_settingScrollBar = false;
    }
    if (top == old)
        return;
    Redraw();
    if (raise)
        Raise(*this, "AfterScroll", AfterScroll, old, LeftCol(), top, LeftCol());
}

void FlexGrid::TopRow(int row) { SetTop(row, true); }

void FlexGrid::RowsChanged()
{
    const int maxTop = MaxTopRow();
    m_settingScrollBar = true;
    verticalScrollBar()->setRange(m_fixedRows, maxTop);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(std::max(1, BottomRow() - m_topRow));
    m_settingScrollBar = false;
    if (m_topRow > maxTop || m_topRow < m_fixedRows)
        SetTop(m_topRow, true);
    else if (verticalScrollBar()->value() != m_topRow)
        SetTop(m_topRow, false);
}

int FlexGrid::BottomRow() const
{
    const int available = height() - FixedHeight();
    int row = m_topRow;
    int used = 0;
    while (row < Rows()) {
        used += RowPixels(row);
        if (used >= available)
            break;
        ++row;
    }
    return std::min(row, Rows() - 1);
}

void FlexGrid::ShowCell(int row, int col)
{
    CheckCell(row, col);
    if (row < m_fixedRows)
        return;
    if (row < m_topRow) {
        TopRow(row);
        return;
    }
    // The smallest scroll that shows the row whole.
    const int available = height() - FixedHeight();
    int top = m_topRow;
    int used = 0;
    for (int r = top; r <= row; ++r)
        used += RowPixels(r);
    while (used > available && top < row) {
        used -= RowPixels(top);
        ++top;
    }
    TopRow(top);
}

// ---- formats of the cursor cell ----

template <class T>
T FlexGrid::OwnOr(std::optional<T> Format::*field, T grids) const
{
    const Format* format = CursorFormatIfAny();
    return format && format->*field ? *(format->*field) : grids;
}

template <class T>
void FlexGrid::SetOwn(std::optional<T> Format::*field, T value)
{
    CursorFormat().*field = value;
    Redraw();
}

int FlexGrid::CellAlignment() const { return OwnOr(&Format::alignment, m_colAlignments[std::size_t(m_col)]); }
void FlexGrid::CellAlignment(int alignment) { SetOwn(&Format::alignment, alignment); }
bool FlexGrid::CellFontBold() const { return OwnOr(&Format::bold, font().bold()); }
void FlexGrid::CellFontBold(bool bold) { SetOwn(&Format::bold, bold); }
bool FlexGrid::CellFontUnderline() const { return OwnOr(&Format::underline, font().underline()); }
void FlexGrid::CellFontUnderline(bool underline) { SetOwn(&Format::underline, underline); }
double FlexGrid::CellFontSize() const { return OwnOr(&Format::size, font().pointSizeF()); }
void FlexGrid::CellFontSize(double points) { SetOwn(&Format::size, points); }

quint32 FlexGrid::CellForeColor() const
{
    return OwnOr(&Format::fore, IsFixed(m_row, m_col) ? m_foreColorFixed : m_foreColor);
}

void FlexGrid::CellForeColor(quint32 bgr) { SetOwn(&Format::fore, bgr); }

quint32 FlexGrid::CellBackColor() const
{
    return OwnOr(&Format::back, IsFixed(m_row, m_col) ? m_backColorFixed : m_backColor);
}

void FlexGrid::CellBackColor(quint32 bgr) { SetOwn(&Format::back, bgr); }

void FlexGrid::CellBorder(quint32 color, int left, int top, int right, int bottom, int vertical, int horizontal)
{
    FlexBorder border{color, left, top, right, bottom, vertical, horizontal};
    if (left == 0 && top == 0 && right == 0 && bottom == 0)
        CursorFormat().border.reset(); // no line of its own
    else
        CursorFormat().border = border;
    Redraw();
}

// ---- merging ----

void FlexGrid::MergeCells(int mode)
{
    m_mergeCells = mode;
    Redraw();
}

bool FlexGrid::MergeRow(int row) const
{
    CheckRow(row);
    return m_rows[std::size_t(row)].merge;
}

void FlexGrid::MergeRow(int row, bool on)
{
    CheckRow(row);
    m_rows[std::size_t(row)].merge = on;
    Redraw();
}

bool FlexGrid::MergeCol(int col) const
{
    CheckCol(col);
    return m_mergeCols[std::size_t(col)];
}

void FlexGrid::MergeCol(int col, bool on)
{
    CheckCol(col);
    m_mergeCols[std::size_t(col)] = on;
    Redraw();
}

bool FlexGrid::MayMerge(int row, int col) const
{
    if (m_mergeCells == flexMergeFree)
        return true;
    if (m_mergeCells == flexMergeFixedOnly)
        return row < m_fixedRows || col < m_fixedCols;
    return false;
}

std::vector<FlexGrid::Area> FlexGrid::MergedAreas(int first, int last) const
{
    std::vector<Area> areas;
    if (m_mergeCells == flexMergeNever || first > last)
        return areas;
    const int cols = Cols();
    auto text = [this](int r, int c) {
        const Cell* cell = CellAt(r, c);
        return cell ? cell->text : QString();
    };
    std::vector<bool> covered(std::size_t((last - first + 1) * cols), false);
    auto cover = [&](int r, int c) { covered[std::size_t((r - first) * cols + c)] = true; };
    auto isCovered = [&](int r, int c) { return bool(covered[std::size_t((r - first) * cols + c)]); };
    // Along the marked rows first.
    for (int r = first; r <= last; ++r) {
        if (!m_rows[std::size_t(r)].merge)
            continue;
        for (int c = 0; c < cols;) {
            const QString t = text(r, c);
            int end = c;
            if (!t.isEmpty() && MayMerge(r, c))
                while (end + 1 < cols && MayMerge(r, end + 1) && text(r, end + 1) == t)
                    ++end;
            if (end > c) {
                areas.push_back({r, c, r, end});
                for (int k = c; k <= end; ++k)
                    cover(r, k);
            }
            c = end + 1;
        }
    }
    // Then down the marked columns, among the cells left single.
    for (int c = 0; c < cols; ++c) {
        if (!m_mergeCols[std::size_t(c)])
            continue;
        for (int r = first; r <= last;) {
            const QString t = text(r, c);
            int end = r;
            if (!t.isEmpty() && !isCovered(r, c) && MayMerge(r, c))
                while (end + 1 <= last && !isCovered(end + 1, c) && MayMerge(end + 1, c) && text(end + 1, c) == t)
                    ++end;
            if (end > r)
                areas.push_back({r, c, end, c});
            r = end + 1;
        }
    }
    return areas;
}

// ---- rows ----

void FlexGrid::AddItem(const QString& item, int index)
{
    if (index < 0)
        index = Rows();
    if (index < m_fixedRows || index > Rows())
        throw basic::BasicError(basic::errSubscript);
    RowData row;
    const QStringList parts = item.split(QLatin1Char('\t'));
    for (int c = 0; c < int(parts.size()) && c < Cols(); ++c) {
        row.cells.resize(std::size_t(c) + 1);
        row.cells.back().text = parts[c];
    }
    m_rows.insert(m_rows.begin() + index, std::move(row));
    if (index <= m_row)
        ++m_row;
    RowsChanged();
    Redraw();
}

void FlexGrid::RemoveItem(int index)
{
    if (index < m_fixedRows || index >= Rows())
        throw basic::BasicError(basic::errSubscript);
    m_rows.erase(m_rows.begin() + index);
    if (index < m_row)
        --m_row;
    RowsChanged();
    if (m_row >= Rows())
        MoveRow(Rows() - 1);
    Redraw();
}

// ---- geometry ----

std::vector<std::pair<int, int>> FlexGrid::ShownRows() const
{
    std::vector<std::pair<int, int>> shown;
    int y = 0;
    for (int r = 0; r < m_fixedRows && r < Rows(); ++r) {
        shown.emplace_back(r, y);
        y += RowPixels(r);
    }
    for (int r = m_topRow; r < Rows() && y < height(); ++r) {
        shown.emplace_back(r, y);
        y += RowPixels(r);
    }
    return shown;
}

std::vector<int> FlexGrid::ColLefts() const
{
    std::vector<int> lefts(std::size_t(Cols()) + 1, 0);
    for (int c = 0; c < Cols(); ++c)
        lefts[std::size_t(c) + 1] = lefts[std::size_t(c)] + ColPixels(c);
    return lefts;
}

QRect FlexGrid::CellRect(int row, int col) const
{
    CheckCell(row, col);
    if (ColPixels(col) == 0)
        return {};
    const std::vector<int> lefts = ColLefts();
    for (const auto& [r, top] : ShownRows())
        if (r == row)
            return QRect(lefts[std::size_t(col)], top, ColPixels(col), RowPixels(row));
    return {};
}

bool FlexGrid::HitTest(const QPoint& at, int& row, int& col) const
{
    const std::vector<int> lefts = ColLefts();
    col = -1;
    for (int c = 0; c < Cols(); ++c)
        if (at.x() >= lefts[std::size_t(c)] && at.x() < lefts[std::size_t(c) + 1])
            col = c;
    row = -1;
    for (const auto& [r, top] : ShownRows())
        if (at.y() >= top && at.y() < top + RowPixels(r))
            row = r;
    return row >= 0 && col >= 0;
}

// ---- the user ----

void FlexGrid::Press(int row, int col, int button, int shift, const QPoint& at)
{
    Raise(*this, "MouseDown", MouseDown, button, shift, PixelsToTwipsX(at.x()), PixelsToTwipsY(at.y()));
    // A right press keeps the cursor: its handler reads the current row.
    if (button != vbLeftButton || row < m_fixedRows || col < m_fixedCols)
        return;
    Col(col);
    MoveRow(row);
}

void FlexGrid::Release(int button)
{
    if (button == vbLeftButton)
        Raise(*this, "Click", Click);
}

void FlexGrid::UserClick(int row, int col, int button)
{
    CheckCell(row, col);
    ShowCell(row, col);
    const QRect cell = CellRect(row, col);
    Press(row, col, button, 0, cell.center());
    Release(button);
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint at = e->position().toPoint() + viewport()->pos();
    int row = -1;
    int col = -1;
    HitTest(at, row, col);
    Press(row, col, VbButton(e->button()), VbShift(e->modifiers()), at);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (viewport()->rect().contains(e->position().toPoint()))
        Release(VbButton(e->button()));
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    const int last = Rows() - 1;
    const int page = std::max(1, BottomRow() - m_topRow);
    int row = m_row;
    switch (e->key()) {
    case Qt::Key_Up: row = m_row - 1; break;
    case Qt::Key_Down: row = m_row + 1; break;
    case Qt::Key_PageUp: row = m_row - page; break;
    case Qt::Key_PageDown: row = m_row + page; break;
    case Qt::Key_Home: row = m_fixedRows; break;
    case Qt::Key_End: row = last; break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // To the next column that shows.
        const int step = e->key() == Qt::Key_Left ? -1 : 1;
        for (int c = m_col + step; c >= m_fixedCols && c < Cols(); c += step)
            if (ColPixels(c) > 0) {
                Col(c);
                ShowCell(m_row, c);
                break;
            }
        return;
    }
    default:
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    if (last < m_fixedRows)
        return;
    row = std::clamp(row, m_fixedRows, last);
    MoveRow(row);
    ShowCell(row, m_col);
}

void FlexGrid::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        m_defaultRowPixels = QFontMetrics(font()).height() + 4;
        m_metrics.emplace(font());
        RowsChanged();
        Redraw();
    }
}

void FlexGrid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    RowsChanged();
}

void FlexGrid::scrollContentsBy(int, int)
{
    // The top row moved (through the scroll bar): everything is painted anew.
    Redraw();
}

// ---- colours ----

void FlexGrid::ForeColorFixed(quint32 bgr)
{
    m_foreColorFixed = bgr;
    Redraw();
}

void FlexGrid::BackColorFixed(quint32 bgr)
{
    m_backColorFixed = bgr;
    Redraw();
}

void FlexGrid::GridColor(quint32 bgr)
{
    m_gridColor = bgr;
    Redraw();
}

void FlexGrid::ForeColor(quint32 bgr)
{
    m_foreColor = bgr;
    Redraw();
}

void FlexGrid::BackColor(quint32 bgr)
{
    m_backColor = bgr;
    Redraw();
}

// ---- painting ----

void FlexGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), VbColor(BackColorBkg));
    const std::vector<int> lefts = ColLefts();
    const auto shown = ShownRows();
    if (shown.empty() || Cols() == 0)
        return;
    // Where each shown row lies, by row number.
    std::vector<int> tops(std::size_t(Rows()), -1);
    for (const auto& [r, top] : shown)
        tops[std::size_t(r)] = top;
    const int lastShown = shown.back().first;
    const QColor grid = VbColor(m_gridColor);
    QColor light = palette().color(QPalette::Highlight);
    light.setAlpha(50);

    auto paintArea = [&](int r1, int c1, int r2, int c2) {
        const int x = lefts[std::size_t(c1)];
        const int w = lefts[std::size_t(c2) + 1] - x;
        const int y = tops[std::size_t(r1)];
        const int h = tops[std::size_t(r2)] + RowPixels(r2) - y;
        if (w <= 0 || h <= 0)
            return;
        const QRect rect(x, y, w, h);
        const Cell* cell = CellAt(r1, c1);
        const Format none;
        const Format& f = cell ? cell->format : none;
        const bool fixed = IsFixed(r1, c1);
        p.fillRect(rect, VbColor(f.back ? *f.back : fixed ? m_backColorFixed : m_backColor));
        if (!fixed && r1 <= m_row && m_row <= r2)
            p.fillRect(rect, light); // the current row
        if (cell && !cell->text.isEmpty()) {
            QFont cellFont = font();
            if (f.bold)
                cellFont.setBold(*f.bold);
            if (f.underline)
                cellFont.setUnderline(*f.underline);
            if (f.size)
                cellFont.setPointSizeF(*f.size);
            p.setFont(cellFont);
            p.setPen(VbColor(f.fore ? *f.fore : fixed ? m_foreColorFixed : m_foreColor));
            QRect inner = rect.adjusted(TextInset, TextInset, -TextInset, -TextInset);
            // A row lower than a line of its font (form B's litera row)
            // gives the text its whole height up to the grid line, or the
            // letters lose their tops and feet.
            if (inner.height() < QFontMetrics(cellFont).height()) {
                inner.setTop(rect.top());
                inner.setBottom(rect.bottom() - 1);
            }
            p.save();
            p.setClipRect(inner);
            p.drawText(inner, int(QtAlignment(f.alignment ? *f.alignment : m_colAlignments[std::size_t(c1)])),
                       Lines(cell->text));
            p.restore();
        }
        p.setPen(grid);
        p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    };

    // Each band (the fixed rows, then the scrollable rows shown) merges
    // within itself.
    const int firstScrollable = m_fixedRows < Rows() ? m_topRow : Rows();
    const std::pair<int, int> bands[] = {{0, std::min(m_fixedRows, Rows()) - 1},
                                         {firstScrollable, firstScrollable <= lastShown ? lastShown : -1}};
    for (const auto& [first, last] : bands) {
        if (last < first)
            continue;
        std::vector<bool> inArea(std::size_t((last - first + 1) * Cols()), false);
        for (const Area& a : MergedAreas(first, last)) {
            paintArea(a.top, a.left, a.bottom, a.right);
            for (int r = a.top; r <= a.bottom; ++r)
                for (int c = a.left; c <= a.right; ++c)
                    inArea[std::size_t((r - first) * Cols() + c)] = true;
        }
        for (int r = first; r <= last; ++r)
            for (int c = 0; c < Cols(); ++c)
                if (!inArea[std::size_t((r - first) * Cols() + c)])
                    paintArea(r, c, r, c);
    }

    // A cell's own lines go over the grid lines, its neighbours' included.
    for (const auto& [r, top] : shown) {
        const auto& cells = m_rows[std::size_t(r)].cells;
        for (int c = 0; c < int(cells.size()); ++c) {
            const auto& border = cells[std::size_t(c)].format.border;
            const int w = ColPixels(c);
            if (!border || w == 0)
                continue;
            const int x = lefts[std::size_t(c)];
            const int h = RowPixels(r);
            const QColor color = VbColor(border->color);
            if (border->left)
                p.fillRect(x - 1, top, border->left, h, color);
            if (border->top)
                p.fillRect(x, top - 1, w, border->top, color);
            if (border->right)
                p.fillRect(x + w - border->right, top, border->right, h, color);
            if (border->bottom)
                p.fillRect(x, top + h - border->bottom, w, border->bottom, color);
        }
    }

    // The focus frame on the cursor cell.
    if (m_row >= m_fixedRows && m_col >= m_fixedCols && m_row < Rows() && tops[std::size_t(m_row)] >= 0) {
        const QRect cell(lefts[std::size_t(m_col)], tops[std::size_t(m_row)], ColPixels(m_col), RowPixels(m_row));
        if (cell.width() > 2) {
            QPen pen(palette().color(QPalette::Text));
            pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            p.drawRect(cell.adjusted(1, 1, -2, -2));
        }
    }
}

// ---- the test seam ----

QString FlexGrid::Dump() const
{
    QStringList lines;
    lines << QStringLiteral("rows %1 cols %2 fixed %3 %4 top %5 row %6 col %7")
                 .arg(Rows()).arg(Cols()).arg(m_fixedRows).arg(m_fixedCols).arg(m_topRow).arg(m_row).arg(m_col);
    for (int r = 0; r < Rows(); ++r) {
        const auto& cells = m_rows[std::size_t(r)].cells;
        for (int c = 0; c < int(cells.size()); ++c) {
            const Cell& cell = cells[std::size_t(c)];
            if (cell.text.isEmpty() && cell.format.Empty())
                continue;
            const Format& f = cell.format;
            QString border = QStringLiteral("-");
            if (f.border)
                border = QStringLiteral("%1/%2,%3,%4,%5,%6,%7")
                             .arg(Hex(f.border->color)).arg(f.border->left).arg(f.border->top)
                             .arg(f.border->right).arg(f.border->bottom).arg(f.border->vertical)
                             .arg(f.border->horizontal);
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                         .arg(r).arg(c).arg(Quoted(cell.text), Own(f.alignment), Own(f.bold), Own(f.underline),
                                            Own(f.size), Own(f.fore), Own(f.back), border);
        }
    }
    const int fixedLast = std::min(m_fixedRows, Rows()) - 1;
    for (const auto& [first, last] : {std::pair{0, fixedLast}, std::pair{m_fixedRows, Rows() - 1}})
        for (const Area& a : MergedAreas(first, last))
            lines << QStringLiteral("merge %1 %2 %3 %4 %5")
                         .arg(a.top).arg(a.left).arg(a.bottom).arg(a.right).arg(Quoted(TextMatrix(a.top, a.left)));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace forms
