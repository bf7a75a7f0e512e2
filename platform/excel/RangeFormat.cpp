// Range members on formats: number format, alignment, font, fill, runs of
// characters, widths and heights.
#include "platform/basic/Convert.h"
#include "platform/excel/Colour.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetOps.h"

#include <algorithm>
#include <cmath>

namespace excel {

using namespace detail;

namespace {

basic::Variant Common(const RangeRef& ref, Prop p, const std::function<basic::Variant(const PropValue&)>& read)
{
    const SheetData& sheet = SheetOf(ref);
    return CommonValue(sheet, ref.rect, [&](int r, int c) { return read(EffectiveProp(sheet, r, c, p)); });
}

basic::Variant AsInt(const PropValue& v) { return basic::Variant(int(v.num)); }
basic::Variant AsBool(const PropValue& v) { return basic::Variant(v.num != 0); }
basic::Variant AsText(const PropValue& v) { return basic::Variant(v.text); }

void Write(const RangeRef& ref, Prop p, double num, const QString& text = QString())
{
    WriteProp(SheetOf(ref), ref.rect, p, PropValue{num, text});
}

// A number as a member takes it: a numeric text converts, anything else is
// a type mismatch.
double NumberOf(const basic::Variant& value)
{
    if (value.IsNumber() || value.IsBoolean() || (value.IsText() && basic::IsNumeric(value.toString())))
        return value.toDouble();
    Raise(Fault::TypeMismatch);
}

} // namespace

basic::Variant Range::NumberFormat() const { return Common(Ref(), Prop::NumberFormat, AsText); }
void Range::setNumberFormat(const QString& value) const { Write(Ref(), Prop::NumberFormat, 0, value); }

basic::Variant Range::HorizontalAlignment() const { return Common(Ref(), Prop::HAlign, AsInt); }

void Range::setHorizontalAlignment(int value) const
{
    static constexpr int kAccepted[] = {xlGeneral, xlLeft,    xlCenter, xlRight, xlFill, xlJustify,
                                        xlCenterAcrossSelection, xlDistributed};
    if (std::find(std::begin(kAccepted), std::end(kAccepted), value) == std::end(kAccepted))
        Raise(Fault::BadValue);
    Write(Ref(), Prop::HAlign, value);
}

basic::Variant Range::VerticalAlignment() const { return Common(Ref(), Prop::VAlign, AsInt); }

void Range::setVerticalAlignment(int value) const
{
    static constexpr int kAccepted[] = {xlTop, xlCenter, xlBottom, xlJustify, xlDistributed};
    if (std::find(std::begin(kAccepted), std::end(kAccepted), value) == std::end(kAccepted))
        Raise(Fault::BadValue);
    Write(Ref(), Prop::VAlign, value);
}

basic::Variant Range::Orientation() const { return Common(Ref(), Prop::Orientation, AsInt); }

void Range::setOrientation(int value) const
{
    const bool named = value == xlHorizontal || value == xlVertical || value == xlUpward || value == xlDownward;
    if (!named && (value < -90 || value > 90))
        Raise(Fault::BadValue);
    Write(Ref(), Prop::Orientation, value);
}

basic::Variant Range::WrapText() const { return Common(Ref(), Prop::Wrap, AsBool); }
void Range::setWrapText(bool value) const { Write(Ref(), Prop::Wrap, value); }
basic::Variant Range::ShrinkToFit() const { return Common(Ref(), Prop::Shrink, AsBool); }
void Range::setShrinkToFit(bool value) const { Write(Ref(), Prop::Shrink, value); }
basic::Variant Range::AddIndent() const { return Common(Ref(), Prop::AddIndent, AsBool); }
void Range::setAddIndent(bool value) const { Write(Ref(), Prop::AddIndent, value); }
basic::Variant Range::IndentLevel() const { return Common(Ref(), Prop::IndentLevel, AsInt); }

void Range::setIndentLevel(int value) const
{
    if (value < 0 || value > 15)
        Raise(Fault::BadValue);
    Write(Ref(), Prop::IndentLevel, value);
}

basic::Variant Range::ReadingOrder() const { return Common(Ref(), Prop::ReadingOrder, AsInt); }

void Range::setReadingOrder(int value) const
{
    if (value != -5002 && value != -5003 && value != -5004) // context, left to right, right to left
        Raise(Fault::BadValue);
    Write(Ref(), Prop::ReadingOrder, value);
}

excel::Font Range::Font() const
{
    Ref();
    return excel::Font(m_ref, 0, 0);
}

excel::Interior Range::Interior() const
{
    Ref();
    return excel::Interior(m_ref);
}

excel::Characters Range::Characters(int Start, std::optional<int> Length) const
{
    Ref();
    if (Start < 1 || Length.value_or(0) < 0)
        Raise(Fault::BadValue);
    return excel::Characters(m_ref, Start, Length.value_or(INT_MAX / 2));
}

basic::Variant Range::ColumnWidth() const
{
    const RangeRef& ref = Ref();
    const SheetData& sheet = SheetOf(ref);
    const double first = detail::ColumnWidth(sheet, ref.rect.c1);
    for (int c = ref.rect.c1 + 1; c <= ref.rect.c2; ++c) {
        if (detail::ColumnWidth(sheet, c) != first)
            return basic::Variant::MakeNull();
    }
    return first;
}

void Range::setColumnWidth(const basic::Variant& value) const
{
    const RangeRef& ref = Ref();
    SheetData& sheet = SheetOf(ref);
    const double width = NumberOf(value);
    if (width < 0 || width > 255)
        Raise(Fault::BadValue);
    if (ref.rect.c1 == 1 && ref.rect.c2 == kMaxColumns) {
        sheet.defaultColWidth = width;
        for (ColumnData& col : sheet.cols)
            col.width = -1;
    } else {
        for (int c = ref.rect.c1; c <= ref.rect.c2; ++c)
            sheet.GetColumn(c).width = width;
    }
    Touch(sheet);
}

basic::Variant Range::RowHeight() const
{
    const RangeRef& ref = Ref();
    const SheetData& sheet = SheetOf(ref);
    const double first = detail::RowHeight(sheet, ref.rect.r1);
    // Rows not stored all have the default height: only the stored ones
    // are looked at, and whether any row between them is not.
    const int last = std::min(ref.rect.r2, int(sheet.rows.size()));
    if (last <= ref.rect.r1)
        return first;
    const auto [from, past] = sheet.rows.Between(ref.rect.r1 + 1, last);
    if (past - from < last - ref.rect.r1 && sheet.defaultRowHeight != first)
        return basic::Variant::MakeNull();
    for (auto it = from; it != past; ++it) {
        if ((it->second.height >= 0 ? it->second.height : sheet.defaultRowHeight) != first)
            return basic::Variant::MakeNull();
    }
    return first;
}

void Range::setRowHeight(const basic::Variant& value) const
{
    const RangeRef& ref = Ref();
    SheetData& sheet = SheetOf(ref);
    const double height = NumberOf(value);
    if (height < 0 || height > 409)
        Raise(Fault::BadValue);
    if (ref.rect.r1 == 1 && ref.rect.r2 == kMaxRows) {
        sheet.defaultRowHeight = height;
        for (auto& [r, row] : sheet.rows)
            row.height = -1;
    } else {
        for (int r = ref.rect.r1; r <= ref.rect.r2; ++r)
            sheet.GetRow(r).height = height;
    }
    Touch(sheet);
}

void Range::AutoFit() const
{
    const RangeRef& ref = Ref();
    if (ref.kind != RangeKind::Columns && !ref.rect.WholeColumns())
        Raise(Fault::BadValue);
    SheetData& sheet = SheetOf(ref);
    const std::optional<Rect> used = UsedRect(sheet);
    if (!used)
        return;
    ApplicationData& app = AppOf(sheet);
    const int c1 = std::max(ref.rect.c1, used->c1), c2 = std::min(ref.rect.c2, used->c2);
    for (int c = c1; c <= c2; ++c) {
        double widest = -1;
        for (int r = used->r1; r <= used->r2; ++r) {
            const QString text = DisplayText(sheet, r, c);
            if (text.isEmpty())
                continue;
            const QString name = EffectiveProp(sheet, r, c, Prop::FontName).text;
            const double size = EffectiveProp(sheet, r, c, Prop::FontSize).num;
            const bool bold = EffectiveProp(sheet, r, c, Prop::Bold).num != 0;
            const bool italic = EffectiveProp(sheet, r, c, Prop::Italic).num != 0;
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                const double width = app.host.measurer ? app.host.measurer(line, name, size, bold, italic)
                                                       : line.size() * size / 11 * 1.1 + 1;
                widest = std::max(widest, width);
            }
        }
        if (widest >= 0)
            sheet.GetColumn(c).width = std::min(255.0, std::round(widest * 100) / 100);
    }
    Touch(sheet);
}

// Font ----------------------------------------------------------------------

namespace {

// A run of characters covers the character at `pos` (0-based).
bool Covers(const Run& run, int pos) { return pos >= run.start && pos < run.start + run.length; }

// The effective entry of a font property at a character of a cell.
PropValue CharProp(const SheetData& sheet, int r, int c, int pos, Prop p)
{
    const Entry* best = EffectiveEntry(sheet, r, c, p);
    if (const CellData* cell = sheet.Cell(r, c)) {
        for (const Run& run : cell->runs) {
            const Entry* e = run.format.Find(p);
            if (e && Covers(run, pos) && (!best || e->stamp > best->stamp))
                best = e;
        }
    }
    return best ? best->value : DefaultValue(p);
}

// The text of a cell that runs can format; empty for other values.
QString RunText(const SheetData& sheet, int r, int c)
{
    const CellData* cell = sheet.Cell(r, c);
    return cell && cell->value.IsText() ? cell->value.toString() : QString();
}

} // namespace

namespace {

// One reader and one writer serve every font property: over cells (start
// 0), or over characters of the top-left cell.
basic::Variant ReadFont(const RangeRef& ref, int start, int length, Prop p,
                               const std::function<basic::Variant(const PropValue&)>& read)
{
    const SheetData& sheet = SheetOf(ref);
    const int r = ref.rect.r1, c = ref.rect.c1;
    const QString text = RunText(sheet, r, c);
    if (start == 0 || text.isEmpty()) {
        return CommonValue(sheet, start == 0 ? ref.rect : Rect{r, c, r, c}, [&](int row, int col) {
            const QString cellText = RunText(sheet, row, col);
            const basic::Variant first = read(CharProp(sheet, row, col, 0, p));
            for (int pos = 1; pos < cellText.size(); ++pos) {
                if (!(read(CharProp(sheet, row, col, pos, p)) == first))
                    return basic::Variant::MakeNull();
            }
            return first;
        });
    }
    const int from = start - 1, to = std::min<qint64>(text.size(), qint64(from) + length);
    std::optional<basic::Variant> common;
    for (int pos = from; pos < to; ++pos) {
        const basic::Variant v = read(CharProp(sheet, r, c, pos, p));
        if (common && !(*common == v))
            return basic::Variant::MakeNull();
        common = v;
    }
    return common.value_or(read(CharProp(sheet, r, c, from, p)));
}

void WriteFont(const RangeRef& ref, int start, int length, Prop p, const PropValue& value)
{
    SheetData& sheet = SheetOf(ref);
    const int r = ref.rect.r1, c = ref.rect.c1;
    const QString text = RunText(sheet, r, c);
    if (start == 0 || text.isEmpty()) {
        // On a value that is not a text, Characters formats the whole cell.
        WriteProp(sheet, start == 0 ? ref.rect : Rect{r, c, r, c}, p, value);
        return;
    }
    const int from = start - 1;
    const int count = int(std::min<qint64>(text.size() - from, length));
    if (count <= 0)
        return;
    Run run;
    run.start = from;
    run.length = count;
    run.format.Set(p, value, NextStamp());
    sheet.GetCell(r, c).runs.push_back(std::move(run));
    Touch(sheet);
}

} // namespace

basic::Variant Font::Name() const { return ReadFont(*m_range, m_start, m_length, Prop::FontName, AsText); }
void Font::setName(const QString& value) const
{
    WriteFont(*m_range, m_start, m_length, Prop::FontName, PropValue{0, value});
}

basic::Variant Font::Size() const
{
    return ReadFont(*m_range, m_start, m_length, Prop::FontSize, [](const PropValue& v) { return basic::Variant(v.num); });
}

void Font::setSize(const basic::Variant& value) const
{
    SheetOf(*m_range);
    if (!(value.IsNumber() || (value.IsText() && basic::IsNumeric(value.toString()))))
        Raise(Fault::FontSize);
    const double size = value.toDouble();
    if (size < 1 || size > 409)
        Raise(Fault::FontSize);
    WriteFont(*m_range, m_start, m_length, Prop::FontSize, PropValue{size, {}});
}

basic::Variant Font::Bold() const { return ReadFont(*m_range, m_start, m_length, Prop::Bold, AsBool); }
void Font::setBold(bool value) const { WriteFont(*m_range, m_start, m_length, Prop::Bold, PropValue{double(value), {}}); }
basic::Variant Font::Italic() const { return ReadFont(*m_range, m_start, m_length, Prop::Italic, AsBool); }
void Font::setItalic(bool value) const
{
    WriteFont(*m_range, m_start, m_length, Prop::Italic, PropValue{double(value), {}});
}
basic::Variant Font::Underline() const { return ReadFont(*m_range, m_start, m_length, Prop::Underline, AsInt); }

void Font::setUnderline(int value) const
{
    if (value != xlUnderlineStyleNone && value != xlUnderlineStyleSingle && value != xlUnderlineStyleDouble)
        Raise(Fault::BadValue);
    WriteFont(*m_range, m_start, m_length, Prop::Underline, PropValue{double(value), {}});
}

basic::Variant Font::Color() const
{
    return ReadFont(*m_range, m_start, m_length, Prop::FontColor,
                    [](const PropValue& v) { return basic::Variant(Colour::FromCode(int(v.num)).VbColor()); });
}

void Font::setColor(int value) const
{
    WriteFont(*m_range, m_start, m_length, Prop::FontColor, PropValue{double(Colour::Rgb(value).Code()), {}});
}

basic::Variant Font::ColorIndex() const
{
    return ReadFont(*m_range, m_start, m_length, Prop::FontColor,
                    [](const PropValue& v) { return basic::Variant(Colour::FromCode(int(v.num)).ColorIndex()); });
}

void Font::setColorIndex(int value) const
{
    WriteFont(*m_range, m_start, m_length, Prop::FontColor, PropValue{double(LineColourOfIndex(value).Code()), {}});
}

basic::Variant Font::Superscript() const { return ReadFont(*m_range, m_start, m_length, Prop::Superscript, AsBool); }
void Font::setSuperscript(bool value) const
{
    WriteFont(*m_range, m_start, m_length, Prop::Superscript, PropValue{double(value), {}});
}
basic::Variant Font::Subscript() const { return ReadFont(*m_range, m_start, m_length, Prop::Subscript, AsBool); }
void Font::setSubscript(bool value) const
{
    WriteFont(*m_range, m_start, m_length, Prop::Subscript, PropValue{double(value), {}});
}

// Interior ------------------------------------------------------------------

basic::Variant Interior::ColorIndex() const
{
    return Common(*m_range, Prop::Fill,
                  [](const PropValue& v) { return basic::Variant(Colour::FromCode(int(v.num)).ColorIndex()); });
}

void Interior::setColorIndex(int value) const
{
    Colour colour = Colour::None();
    if (value >= 1 && value <= 56)
        colour = Colour::Index(value);
    else if (value != xlColorIndexNone && value != xlColorIndexAutomatic)
        Raise(Fault::BadValue);
    Write(*m_range, Prop::Fill, colour.Code());
}

basic::Variant Interior::Color() const
{
    return Common(*m_range, Prop::Fill,
                  [](const PropValue& v) { return basic::Variant(Colour::FromCode(int(v.num)).VbColor()); });
}

void Interior::setColor(int value) const { Write(*m_range, Prop::Fill, Colour::Rgb(value).Code()); }

// Characters ----------------------------------------------------------------

excel::Font Characters::Font() const
{
    SheetOf(*m_range);
    return excel::Font(m_range, m_start, m_length);
}

QString Characters::Text() const
{
    const RangeRef& ref = *m_range;
    const SheetData& sheet = SheetOf(ref);
    const QString text = DisplayText(sheet, ref.rect.r1, ref.rect.c1);
    return text.mid(m_start - 1, m_length);
}

void Characters::setText(const QString& value) const
{
    const RangeRef& ref = *m_range;
    SheetData& sheet = SheetOf(ref);
    CellData& cell = sheet.GetCell(ref.rect.r1, ref.rect.c1);
    const QString text = cell.value.IsText() ? cell.value.toString() : DisplayText(sheet, ref.rect.r1, ref.rect.c1);
    const int from = std::min<int>(m_start - 1, int(text.size()));
    const int count = int(std::min<qint64>(text.size() - from, m_length));
    const int added = int(value.size());
    // The new characters take the format of the first one they replace.
    for (Run& run : cell.runs) {
        const int a = run.start, b = run.start + run.length;
        const bool coversFirst = a <= from && from < b;
        if (b <= from)
            continue;
        if (a >= from + count) {
            run.start += added - count;
            continue;
        }
        if (coversFirst) {
            const int tail = std::max(0, b - (from + count));
            run.length = (from - a) + added + tail;
        } else {
            const int tail = std::max(0, b - (from + count));
            run.start = from + added;
            run.length = tail;
        }
    }
    std::erase_if(cell.runs, [](const Run& run) { return run.length <= 0; });
    cell.value = basic::Variant(text.left(from) + value + text.mid(from + count));
    if (value.contains(QLatin1Char('\n')))
        cell.format.Set(Prop::Wrap, PropValue{1, {}}, NextStamp());
    Touch(sheet);
}

} // namespace excel
