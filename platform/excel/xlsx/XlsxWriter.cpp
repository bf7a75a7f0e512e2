#include "platform/excel/xlsx/XlsxWriter.h"

#include "platform/excel/CellAddress.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/NumberText.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/xlsx/StyleTable.h"
#include "platform/excel/xlsx/XlsxMaps.h"
#include "platform/excel/xlsx/ZipPackage.h"
#include "platform/fs/SafeFile.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamWriter>
#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <unordered_map>

namespace excel::detail {

namespace {

constexpr int kMaxColumns = 16384;
const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// Characters XML 1.0 cannot carry are written as the file format's
// "_xHHHH_" escapes, and so are a carriage return, which a reader would
// fold into the line feed after it, an underscore that would read as one,
// and half of a surrogate pair without its other half (which UTF-8 cannot
// carry, so the text comes back as it was rather than with a "?").
QString Escaped(const QString& text)
{
    const auto loneSurrogate = [&](qsizetype i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate())
            return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
        if (ch.isLowSurrogate())
            return i == 0 || !text[i - 1].isHighSurrogate();
        return false;
    };
    const auto needs = [&](qsizetype i) {
        const QChar ch = text[i];
        return (ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n') || ch.unicode() == 0xFFFE || ch.unicode() == 0xFFFF ||
               (ch == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') || loneSurrogate(i);
    };
    qsizetype first = 0;
    while (first < text.size() && !needs(first))
        ++first;
    if (first == text.size())
        return text; // most texts: shared, not copied
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const bool control = ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n';
        const bool looksEscaped = ch == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_';
        if (control || ch.unicode() == 0xFFFE || ch.unicode() == 0xFFFF || looksEscaped || loneSurrogate(i))
            out += QStringLiteral("_x%1_").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
        else
            out += ch;
    }
    return out;
}

// Text as element content: the file format's escapes, then XML's.
void AppendText(QByteArray& out, const QString& text)
{
    const QByteArray bytes = Escaped(text).toUtf8();
    qsizetype plain = 0; // the start of the characters not yet appended
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        const char* entity = ch == '&' ? "&amp;" : ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : nullptr;
        if (!entity)
            continue;
        out.append(bytes.constData() + plain, i - plain).append(entity);
        plain = i + 1;
    }
    out.append(bytes.constData() + plain, bytes.size() - plain);
}

void WriteText(QXmlStreamWriter& w, const QString& text)
{
    w.writeStartElement(QStringLiteral("t"));
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    w.writeCharacters(Escaped(text));
    w.writeEndElement();
}

QXmlStreamWriter* Begin(QByteArray* xml)
{
    auto* w = new QXmlStreamWriter(xml);
    w->writeStartDocument(QStringLiteral("1.0"), true);
    return w;
}

// Shared strings numbered by first use; rich strings by their runs.
class StringTable {
public:
    int Plain(const QString& text)
    {
        const auto it = m_plain.constFind(text);
        if (it != m_plain.constEnd())
            return it.value();
        QByteArray xml = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace())
                             ? "<t xml:space=\"preserve\">"
                             : "<t>";
        AppendText(xml, text);
        xml += "</t>";
        const int id = int(m_items.size());
        m_items.push_back(xml);
        m_plain.insert(text, id);
        return id;
    }

    int Rich(const SheetData& sheet, int r, int c, const CellData& cell)
    {
        const QString text = cell.value.toString();
        std::set<int> cuts{0, int(text.size())};
        for (const Run& run : cell.runs) {
            cuts.insert(std::clamp(run.start, 0, int(text.size())));
            cuts.insert(std::clamp(run.start + run.length, 0, int(text.size())));
        }
        // Segments of equal fonts are joined, so the same look gives the same runs.
        std::vector<std::pair<QString, std::array<PropValue, kPropCount>>> segments;
        for (auto it = cuts.begin(); std::next(it) != cuts.end(); ++it) {
            const int start = *it, end = *std::next(it);
            std::array<PropValue, kPropCount> font = CellStyle::Default().props;
            for (int p = 0; p < kPropCount; ++p) {
                if (!IsFontProp(Prop(p)))
                    continue;
                const Entry* best = EffectiveEntry(sheet, r, c, Prop(p));
                for (const Run& run : cell.runs) {
                    const Entry* e = run.format.Find(Prop(p));
                    if (e && start >= run.start && start < run.start + run.length && (!best || e->stamp > best->stamp))
                        best = e;
                }
                font[size_t(p)] = best ? best->value : DefaultValue(Prop(p));
            }
            if (!segments.empty() && segments.back().second == font)
                segments.back().first += text.mid(start, end - start);
            else
                segments.emplace_back(text.mid(start, end - start), font);
        }
        // The same texts in the same fonts are one item; its XML is written
        // only the first time.
        QByteArray key = "r";
        for (const auto& [part, font] : segments) {
            key += part.toUtf8() + '\0';
            for (const PropValue& v : font)
                key.append(reinterpret_cast<const char*>(&v.num), sizeof v.num).append(v.text.toUtf8()).append('\0');
        }
        const auto known = m_ids.constFind(key);
        if (known != m_ids.constEnd())
            return known.value();
        if (!m_runWriter) {
            m_runBuffer.open(QIODevice::WriteOnly);
            m_runWriter = std::make_unique<QXmlStreamWriter>(&m_runBuffer);
        }
        m_runBuffer.buffer().clear();
        m_runBuffer.seek(0);
        QXmlStreamWriter& w = *m_runWriter;
        for (const auto& [part, font] : segments) {
            w.writeStartElement(QStringLiteral("r"));
            w.writeStartElement(QStringLiteral("rPr"));
            WriteFontProps(w, font, true);
            w.writeEndElement();
            WriteText(w, part);
            w.writeEndElement();
        }
        const QByteArray body = m_runBuffer.buffer();
        return Intern(key, [&](QXmlStreamWriter&) {}, body);
    }

    int Count() const { return int(m_items.size()); }

    QByteArray Part(int references) const
    {
        QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"" +
                         kMainNs.toLatin1() + "\" count=\"" + QByteArray::number(references) +
                         "\" uniqueCount=\"" + QByteArray::number(qsizetype(m_items.size())) + "\">";
        for (const QByteArray& item : m_items)
            out += "<si>" + item + "</si>";
        return out + "</sst>";
    }

private:
    template <typename F>
    int Intern(const QByteArray& key, F write, const QByteArray& ready = QByteArray())
    {
        const auto it = m_ids.constFind(key);
        if (it != m_ids.constEnd())
            return it.value();
        QByteArray xml = ready;
        if (xml.isEmpty()) {
            QXmlStreamWriter w(&xml);
            write(w);
        }
        const int id = int(m_items.size());
        m_ids.insert(key, id);
        m_items.push_back(xml);
        return id;
    }

    QHash<QByteArray, int> m_ids;
    QHash<QString, int> m_plain; // the plain texts seen, by their own text
    QBuffer m_runBuffer; // one writer for the runs of every rich text
    std::unique_ptr<QXmlStreamWriter> m_runWriter;
    std::vector<QByteArray> m_items;
};

// The props of two layers, the later entry winning.
std::array<PropValue, kPropCount> LayerProps(const Formats& layer, const Formats& sheet)
{
    std::array<PropValue, kPropCount> props;
    for (int p = 0; p < kPropCount; ++p) {
        const Entry* e = Latest({layer.Find(Prop(p)), sheet.Find(Prop(p))});
        props[size_t(p)] = e ? e->value : DefaultValue(Prop(p));
    }
    return props;
}

// One relationship of a part; ids are "rId" and the position from 1.
struct Relationship {
    QString type; // the last word of the type, "worksheet", "hyperlink" ...
    QString target;
    bool external = false;
};

bool RowFormatted(const RowData& row) { return !row.format.Empty() || row.bottom.IsSet() || row.vertical.IsSet(); }

class SheetWriter {
public:
    SheetWriter(const SheetData& sheet, StyleTable& styles, StringTable& strings)
        : m_sheet(sheet), m_styles(styles), m_strings(strings)
    {
    }

    int references = 0;
    std::vector<Relationship> relationships; // of the sheet part

    // A sheet with pictures refers to drawing part drawingNumber.
    QByteArray Part(bool selected, int drawingNumber)
    {
        QByteArray xml;
        // The cells, most of the part, go into the buffer directly, past
        // the stream writer.
        QBuffer buffer(&xml);
        buffer.open(QIODevice::WriteOnly);
        m_buffer = &buffer;
        const auto w = std::make_unique<QXmlStreamWriter>(&buffer);
        w->writeStartDocument(QStringLiteral("1.0"), true);
        w->writeStartElement(QStringLiteral("worksheet"));
        w->writeDefaultNamespace(kMainNs);
        w->writeNamespace(kRelNs, QStringLiteral("r"));
        // No dimension: it is optional, and the cells written for formats
        // alone would widen it after a reading.
        WriteView(*w, selected);
        w->writeEmptyElement(QStringLiteral("sheetFormatPr"));
        w->writeAttribute(QStringLiteral("defaultRowHeight"), XmlNumber(m_sheet.defaultRowHeight));
        if (m_sheet.defaultColWidth != 8.43)
            w->writeAttribute(QStringLiteral("defaultColWidth"), XmlNumber(FileColumnWidth(m_sheet.defaultColWidth)));
        WriteColumns(*w);
        WriteRows(*w);
        WriteMerges(*w);
        WriteLinks(*w);
        WritePage(*w);
        if (!m_sheet.shapes.empty()) {
            relationships.push_back({QStringLiteral("drawing"),
                                     QStringLiteral("../drawings/drawing%1.xml").arg(drawingNumber)});
            w->writeEmptyElement(QStringLiteral("drawing"));
            w->writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(relationships.size()));
        }
        w->writeEndElement();
        w->writeEndDocument();
        return xml;
    }

private:
    bool SheetLayered() const
    {
        return !m_sheet.layer.Empty() || m_sheet.layerHorizontal.IsSet() || m_sheet.layerVertical.IsSet();
    }

    bool ColumnFormatted(int c) const
    {
        if (SheetLayered())
            return true;
        const ColumnData* col = m_sheet.Column(c);
        return col && (!col->format.Empty() || col->right.IsSet() || col->horizontal.IsSet());
    }

    // The cells of a row or a column mostly take their formats from the same
    // layer entries: the entries that won and the edges drawn are the key
    // of a format already found. The model does not change while it is
    // written, so an entry's place stands for its value.
    struct CellKey {
        std::array<const Entry*, kPropCount> entries;
        std::array<std::pair<int, int>, 4> edges; // style and colour of each side drawn
        bool operator==(const CellKey&) const = default;
    };
    struct CellKeyHash {
        size_t operator()(const CellKey& k) const
        {
            size_t h = 0;
            for (const Entry* e : k.entries)
                h = h * 1000003 ^ std::hash<const void*>()(e);
            for (const auto& [style, colour] : k.edges)
                h = h * 1000003 ^ size_t(style * 65599 + colour);
            return h;
        }
    };

    int CellStyleIndex(int r, int c)
    {
        // Each cell's own sides: a line that the cell below or right of it
        // holds is that cell's top or left.
        const auto own = [](const Edge& edge, quint8 side) { return edge.HeldBy(side) ? edge : Edge(); };
        std::array<Edge, 4> edges;
        edges[CellStyle::Bottom] = own(HorizontalEdge(m_sheet, r, c), kOwnerBefore);
        edges[CellStyle::Right] = own(VerticalEdge(m_sheet, r, c), kOwnerBefore);
        edges[CellStyle::Top] = own(HorizontalEdge(m_sheet, r - 1, c), r == 1 ? kOwnersBoth : kOwnerAfter);
        edges[CellStyle::Left] = own(VerticalEdge(m_sheet, r, c - 1), c == 1 ? kOwnersBoth : kOwnerAfter);
        CellKey key{EffectiveEntries(m_sheet, r, c), {}};
        for (size_t i = 0; i < edges.size(); ++i)
            if (edges[i].HasLine())
                key.edges[i] = {int(edges[i].style), edges[i].colour};
        const auto known = m_cellStyles.find(key);
        if (known != m_cellStyles.end())
            return known->second;
        CellStyle style;
        for (int p = 0; p < kPropCount; ++p)
            style.props[size_t(p)] = key.entries[size_t(p)] ? key.entries[size_t(p)]->value : DefaultValue(Prop(p));
        style.edges = edges;
        const int index = Style(style);
        m_cellStyles.emplace(key, index);
        return index;
    }

    int Style(CellStyle style)
    {
        // Other programs print zeros whatever the view says: on a sheet that
        // hides them, the number format hides them too.
        if (!m_sheet.view.zeros) {
            QString& format = style.props[size_t(Prop::NumberFormat)].text;
            format = ZeroHidingFormat(format);
        }
        for (Edge& e : style.edges) {
            if (!e.HasLine())
                e = Edge();
            e.stamp = 0;
        }
        // Neighbouring cells mostly share a format: the last few are kept.
        const auto same = [&](const std::pair<CellStyle, int>& known) {
            const CellStyle& k = known.first;
            for (size_t i = 0; i < k.edges.size(); ++i)
                if (k.edges[i].style != style.edges[i].style || k.edges[i].colour != style.edges[i].colour)
                    return false;
            return k.props == style.props;
        };
        const auto known = std::find_if(m_recent.begin(), m_recent.end(), same);
        if (known != m_recent.end())
            return known->second;
        const int index = m_styles.Index(style);
        if (m_recent.size() == 8)
            m_recent.erase(m_recent.begin());
        m_recent.emplace_back(std::move(style), index);
        return index;
    }

    // Past the stored rows a column's cells show only the column and the
    // sheet layers.
    int ColumnStyleIndex(int c)
    {
        static const Formats none;
        const ColumnData* col = m_sheet.Column(c);
        CellStyle style;
        style.props = LayerProps(col ? col->format : none, m_sheet.layer);
        const int beyond = int(m_sheet.rows.size());
        style.edges[CellStyle::Bottom] = HorizontalEdge(m_sheet, beyond, c);
        style.edges[CellStyle::Right] = VerticalEdge(m_sheet, beyond, c);
        return Style(style);
    }

    int RowStyleIndex(int r)
    {
        const RowData& row = *m_sheet.Row(r);
        CellStyle style;
        style.props = LayerProps(row.format, m_sheet.layer);
        const int beyond = kMaxColumns + 1;
        style.edges[CellStyle::Bottom] = HorizontalEdge(m_sheet, r, beyond);
        style.edges[CellStyle::Right] = VerticalEdge(m_sheet, r, beyond);
        return Style(style);
    }

    void WriteView(QXmlStreamWriter& w, bool selected)
    {
        const ViewData& v = m_sheet.view;
        w.writeStartElement(QStringLiteral("sheetViews"));
        w.writeStartElement(QStringLiteral("sheetView"));
        if (selected)
            w.writeAttribute(QStringLiteral("tabSelected"), QStringLiteral("1"));
        if (!v.gridlines)
            w.writeAttribute(QStringLiteral("showGridLines"), QStringLiteral("0"));
        if (!v.zeros)
            w.writeAttribute(QStringLiteral("showZeros"), QStringLiteral("0"));
        if (v.view == 2)
            w.writeAttribute(QStringLiteral("view"), QStringLiteral("pageBreakPreview"));
        else if (v.view == 3)
            w.writeAttribute(QStringLiteral("view"), QStringLiteral("pageLayout"));
        const QString topLeft = ColumnLetters(v.scrollCol) + QString::number(v.scrollRow);
        if (v.scrollRow != 1 || v.scrollCol != 1)
            w.writeAttribute(QStringLiteral("topLeftCell"), topLeft);
        if (v.zoom != 100) {
            w.writeAttribute(QStringLiteral("zoomScale"), QString::number(v.zoom));
            w.writeAttribute(v.view == 2 ? QStringLiteral("zoomScaleSheetLayoutView") : QStringLiteral("zoomScaleNormal"),
                             QString::number(v.zoom));
        }
        w.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
        QString pane;
        if (v.splitRow > 0 || v.splitCol > 0) {
            pane = v.splitRow > 0 && v.splitCol > 0 ? QStringLiteral("bottomRight")
                   : v.splitRow > 0                 ? QStringLiteral("bottomLeft")
                                                    : QStringLiteral("topRight");
            w.writeEmptyElement(QStringLiteral("pane"));
            if (v.splitCol > 0)
                w.writeAttribute(QStringLiteral("xSplit"), QString::number(v.splitCol));
            if (v.splitRow > 0)
                w.writeAttribute(QStringLiteral("ySplit"), QString::number(v.splitRow));
            w.writeAttribute(QStringLiteral("topLeftCell"),
                             ColumnLetters(v.scrollCol + v.splitCol) + QString::number(v.scrollRow + v.splitRow));
            w.writeAttribute(QStringLiteral("activePane"), pane);
            w.writeAttribute(QStringLiteral("state"), QStringLiteral("frozen"));
        }
        w.writeEmptyElement(QStringLiteral("selection"));
        if (!pane.isEmpty())
            w.writeAttribute(QStringLiteral("pane"), pane);
        w.writeAttribute(QStringLiteral("activeCell"), ColumnLetters(v.activeCol) + QString::number(v.activeRow));
        w.writeAttribute(QStringLiteral("sqref"), AreaAddress(v.selection, false, false));
        w.writeEndElement();
        w.writeEndElement();
    }

    void WriteColumns(QXmlStreamWriter& w)
    {
        struct Span {
            int min, max, style;
            double width;
        };
        std::vector<Span> spans;
        const auto add = [&](int min, int max, int style, double width) {
            if (width < 0 && style == 0)
                return;
            if (!spans.empty() && spans.back().max == min - 1 && spans.back().style == style &&
                spans.back().width == width)
                spans.back().max = max;
            else
                spans.push_back({min, max, style, width});
        };
        const int stored = int(m_sheet.cols.size());
        for (int c = 1; c < stored; ++c)
            add(c, c, ColumnFormatted(c) ? ColumnStyleIndex(c) : 0, m_sheet.cols[size_t(c)].width);
        // Past the stored columns only the sheet layer is left.
        if (SheetLayered() && stored <= kMaxColumns)
            add(stored, kMaxColumns, ColumnStyleIndex(stored), -1);
        if (spans.empty())
            return;
        w.writeStartElement(QStringLiteral("cols"));
        for (const Span& s : spans) {
            w.writeEmptyElement(QStringLiteral("col"));
            w.writeAttribute(QStringLiteral("min"), QString::number(s.min));
            w.writeAttribute(QStringLiteral("max"), QString::number(s.max));
            const double chars = s.width < 0 ? m_sheet.defaultColWidth : s.width;
            w.writeAttribute(QStringLiteral("width"), XmlNumber(FileColumnWidth(s.width == 0 ? m_sheet.defaultColWidth : chars)));
            if (s.style)
                w.writeAttribute(QStringLiteral("style"), QString::number(s.style));
            if (s.width == 0)
                w.writeAttribute(QStringLiteral("hidden"), QStringLiteral("1"));
            if (s.width >= 0)
                w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
        }
        w.writeEndElement();
    }

    // The columns of row r that must be written as cells.
    std::vector<int> Positions(int r, const RowData& row, int rowStyle)
    {
        std::vector<int> cols;
        cols.reserve(row.cells.size() + 1);
        for (const CellData& cell : row.cells)
            cols.push_back(std::max(cell.col, 1));
        if (r == 1) {
            for (const CellData& cell : m_sheet.rows[0].cells)
                cols.push_back(std::max(cell.col, 1));
        }
        std::sort(cols.begin(), cols.end());
        cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
        const size_t stored = cols.size();
        // Where a formatted row meets a formatted column, the cell shows
        // what the model resolves; the row's style alone would hide the
        // column's newer entries. Columns without entries of their own
        // show the row's style anyway. The top edge of row 1 and the left
        // edge of column A are cell borders only.
        const bool formatted = RowFormatted(row);
        const bool sheetTop = r == 1 && m_sheet.layerHorizontal.HasLine();
        const int last = sheetTop ? kMaxColumns : int(m_sheet.cols.size()) - 1;
        for (int c = 1; (formatted || r == 1) && c <= last; ++c) {
            if (std::binary_search(cols.begin(), cols.begin() + std::ptrdiff_t(stored), c))
                continue;
            const ColumnData* col = m_sheet.Column(c);
            const bool own = col && (!col->format.Empty() || col->right.IsSet() || col->horizontal.IsSet());
            if ((formatted && own && CellStyleIndex(r, c) != rowStyle) ||
                (r == 1 && (own || sheetTop) && HorizontalEdge(m_sheet, 0, c).HasLine()))
                cols.push_back(c);
        }
        if (formatted && VerticalEdge(m_sheet, r, 0).HasLine())
            cols.push_back(1);
        if (cols.size() > stored) {
            std::sort(cols.begin(), cols.end());
            cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
        }
        return cols;
    }

    static void AppendNumber(QByteArray& out, int n)
    {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        out.append(digits, end - digits);
    }

    static void AppendCellName(QByteArray& out, int r, int c)
    {
        char letters[4];
        int n = 0;
        for (int v = c; v > 0; v = (v - 1) / 26)
            letters[n++] = char('A' + (v - 1) % 26);
        while (n > 0)
            out += letters[--n];
        AppendNumber(out, r);
    }

    void WriteCell(QByteArray& out, int r, int c) { WriteCell(out, r, c, CellStyleIndex(r, c)); }
    void WriteCell(QByteArray& out, int r, int c, int style)
    {
        const CellData* cell = m_sheet.Cell(r, c);
        out += "<c r=\"";
        AppendCellName(out, r, c);
        out += '"';
        if (style) {
            out += " s=\"";
            AppendNumber(out, style);
            out += '"';
        }
        if (!cell) {
            out += "/>";
            return;
        }
        const basic::Variant value = CellValue(*cell, m_sheet);
        const char* type = nullptr;
        QString text;
        switch (value.type()) {
        case basic::Variant::Double:
            text = XmlNumber(value.toDouble());
            break;
        case basic::Variant::Boolean:
            type = "b";
            text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case basic::Variant::Error:
            type = "e";
            text = ErrorText(value.ErrorCode());
            break;
        case basic::Variant::String:
            if (cell->formula) {
                type = "str";
                text = value.toString();
            } else {
                ++references;
                const int index = cell->runs.empty() ? m_strings.Plain(value.toString())
                                                     : m_strings.Rich(m_sheet, r, c, *cell);
                out += " t=\"s\"><v>";
                AppendNumber(out, index);
                out += "</v></c>";
                return;
            }
            break;
        default:
            if (cell->formula)
                type = "str"; // an empty result shows as ""
            break;
        }
        if (type)
            out.append(" t=\"").append(type).append('"');
        if (cell->formula) {
            out += "><f>";
            AppendText(out, FormulaText(*cell->formula, r, c, false).mid(1));
            out += "</f><v>";
            AppendText(out, text);
            out += "</v></c>";
        } else if (!value.IsEmpty()) {
            out += "><v>";
            AppendText(out, text);
            out += "</v></c>";
        } else {
            out += "/>";
        }
    }

    static void AppendRowHeight(QByteArray& out, const RowData& row)
    {
        if (row.height > 0)
            out += " ht=\"" + XmlNumber(row.height).toLatin1() + '"';
        if (row.height == 0)
            out += " hidden=\"1\"";
        if (row.height >= 0)
            out += " customHeight=\"1\"";
    }

    // A formatted row that holds no cells, under a row not stored, takes
    // its cells' formats from its own entries and edges and from the
    // columns and the sheet alone. Rows whose entries and edges are alike,
    // and stand alike against the columns' and the sheet's in recency, get
    // the same cells with the same formats: those are found once. Gives
    // null for the other rows.
    const std::vector<std::pair<int, int>>* CellsOfARowAlike(int r, const RowData& row, int rowStyle)
    {
        if (r <= 1 || !row.cells.empty() || m_sheet.rows.Find(r - 1))
            return nullptr;
        if (m_layerStamps.empty()) {
            m_layerStamps.push_back(0);
            for (const ColumnData& col : m_sheet.cols) {
                for (const Entry& e : col.format.Entries())
                    m_layerStamps.push_back(e.stamp);
                m_layerStamps.push_back(col.right.stamp);
                m_layerStamps.push_back(col.horizontal.stamp);
            }
            for (const Entry& e : m_sheet.layer.Entries())
                m_layerStamps.push_back(e.stamp);
            m_layerStamps.push_back(m_sheet.layerHorizontal.stamp);
            m_layerStamps.push_back(m_sheet.layerVertical.stamp);
            std::sort(m_layerStamps.begin(), m_layerStamps.end());
        }
        std::string key;
        const auto add = [&key](auto value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
        // Where a stamp stands among the layers' stamps: which are older,
        // which the same.
        const auto rank = [&](quint64 stamp) {
            add(std::lower_bound(m_layerStamps.begin(), m_layerStamps.end(), stamp) - m_layerStamps.begin());
            add(std::upper_bound(m_layerStamps.begin(), m_layerStamps.end(), stamp) - m_layerStamps.begin());
        };
        add(rowStyle);
        for (const Entry& e : row.format.Entries()) {
            add(int(e.prop));
            add(e.value.num);
            add(e.value.text.size());
            key.append(reinterpret_cast<const char*>(e.value.text.constData()), size_t(e.value.text.size()) * 2);
            rank(e.stamp);
        }
        for (const Edge* e : {&row.bottom, &row.vertical}) {
            add(int(e->style));
            add(e->colour);
            add(e->owners);
            rank(e->stamp);
        }
        const auto known = m_rowsAlike.find(key);
        if (known != m_rowsAlike.end())
            return &known->second;
        std::vector<std::pair<int, int>> cells;
        for (const int c : Positions(r, row, rowStyle))
            cells.emplace_back(c, CellStyleIndex(r, c));
        return &m_rowsAlike.emplace(key, std::move(cells)).first->second;
    }

    void WriteRows(QXmlStreamWriter& w)
    {
        w.writeCharacters(QString()); // ends the element before
        QByteArray& out = m_buffer->buffer();
        qsizetype cells = 0;
        for (const auto& [r, row] : m_sheet.rows)
            cells += qsizetype(row.cells.size());
        out.reserve(out.size() + 64 * cells + 64 * qsizetype(m_sheet.rows.size()) + 64);
        out += "<sheetData>";
        // Edges above row 1 need the row even when it holds nothing else;
        // below it a row that is not stored holds nothing to write, so only
        // the stored rows are walked.
        const int lastRow = std::max(int(m_sheet.rows.size()) - 1, m_sheet.rows[0].cells.empty() ? 0 : 1);
        const auto writeRow = [&](int r, const RowData& row) {
            const bool formatted = RowFormatted(row);
            const int rowStyle = formatted ? RowStyleIndex(r) : 0;
            const std::vector<std::pair<int, int>>* alike = formatted ? CellsOfARowAlike(r, row, rowStyle) : nullptr;
            const std::vector<int> cols = alike ? std::vector<int>() : Positions(r, row, rowStyle);
            if (alike) {
                out += "<row r=\"";
                AppendNumber(out, r);
                out += "\" s=\"" + QByteArray::number(rowStyle) + "\" customFormat=\"1\"";
                AppendRowHeight(out, row);
                if (alike->empty()) {
                    out += "/>";
                    return;
                }
                out += '>';
                for (const auto& [c, style] : *alike)
                    WriteCell(out, r, c, style);
                out += "</row>";
                return;
            }
            if (cols.empty() && !formatted && row.height < 0)
                return;
            out += "<row r=\"";
            AppendNumber(out, r);
            out += '"';
            if (formatted)
                out += " s=\"" + QByteArray::number(rowStyle) + "\" customFormat=\"1\"";
            AppendRowHeight(out, row);
            if (cols.empty()) {
                out += "/>";
                return;
            }
            out += '>';
            for (int c : cols)
                WriteCell(out, r, c);
            out += "</row>";
        };
        if (lastRow >= 1)
            writeRow(1, m_sheet.rows[1]);
        for (auto [it, past] = m_sheet.rows.Between(2, lastRow); it != past; ++it)
            writeRow(it->first, it->second);
        out += "</sheetData>";
        m_buffer->seek(out.size());
    }

    void WriteMerges(QXmlStreamWriter& w)
    {
        if (m_sheet.merges.empty())
            return;
        w.writeStartElement(QStringLiteral("mergeCells"));
        w.writeAttribute(QStringLiteral("count"), QString::number(m_sheet.merges.size()));
        for (const Rect& m : m_sheet.merges) {
            w.writeEmptyElement(QStringLiteral("mergeCell"));
            w.writeAttribute(QStringLiteral("ref"), AreaAddress(m, false, false));
        }
        w.writeEndElement();
    }

    void WriteLinks(QXmlStreamWriter& w)
    {
        if (m_sheet.links.empty())
            return;
        w.writeStartElement(QStringLiteral("hyperlinks"));
        for (const LinkData& link : m_sheet.links) {
            w.writeEmptyElement(QStringLiteral("hyperlink"));
            w.writeAttribute(QStringLiteral("ref"), ColumnLetters(link.col) + QString::number(link.row));
            if (!link.address.isEmpty()) {
                relationships.push_back({QStringLiteral("hyperlink"), link.address, true});
                w.writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(relationships.size()));
            }
            if (!link.subAddress.isEmpty())
                w.writeAttribute(QStringLiteral("location"), link.subAddress);
            if (!link.screenTip.isEmpty())
                w.writeAttribute(QStringLiteral("tooltip"), link.screenTip);
            if (!link.textToDisplay.isEmpty())
                w.writeAttribute(QStringLiteral("display"), link.textToDisplay);
        }
        w.writeEndElement();
    }

    // Centring, margins in inches, paper, orientation and scale, and the
    // manual breaks: a break before row r is the file's break after r - 1.
    void WritePage(QXmlStreamWriter& w)
    {
        const PageSetupData& page = m_sheet.page;
        if (page.centerH || page.centerV) {
            w.writeEmptyElement(QStringLiteral("printOptions"));
            if (page.centerH)
                w.writeAttribute(QStringLiteral("horizontalCentered"), QStringLiteral("1"));
            if (page.centerV)
                w.writeAttribute(QStringLiteral("verticalCentered"), QStringLiteral("1"));
        }
        // Inches to 12 digits, so that points read back and written again
        // give the same text.
        const auto inches = [](double points) { return QString::number(points / 72, 'g', 12); };
        w.writeEmptyElement(QStringLiteral("pageMargins"));
        w.writeAttribute(QStringLiteral("left"), inches(page.left));
        w.writeAttribute(QStringLiteral("right"), inches(page.right));
        w.writeAttribute(QStringLiteral("top"), inches(page.top));
        w.writeAttribute(QStringLiteral("bottom"), inches(page.bottom));
        w.writeAttribute(QStringLiteral("header"), QStringLiteral("0.3"));
        w.writeAttribute(QStringLiteral("footer"), QStringLiteral("0.3"));
        w.writeEmptyElement(QStringLiteral("pageSetup"));
        w.writeAttribute(QStringLiteral("paperSize"), QString::number(page.paperSize));
        if (page.zoom != 100)
            w.writeAttribute(QStringLiteral("scale"), QString::number(page.zoom));
        w.writeAttribute(QStringLiteral("orientation"),
                         page.orientation == xlLandscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        if (page.manualBreaks.empty())
            return;
        w.writeStartElement(QStringLiteral("rowBreaks"));
        w.writeAttribute(QStringLiteral("count"), QString::number(page.manualBreaks.size()));
        w.writeAttribute(QStringLiteral("manualBreakCount"), QString::number(page.manualBreaks.size()));
        for (int row : page.manualBreaks) {
            w.writeEmptyElement(QStringLiteral("brk"));
            w.writeAttribute(QStringLiteral("id"), QString::number(row - 1));
            w.writeAttribute(QStringLiteral("max"), QString::number(kMaxColumns - 1));
            w.writeAttribute(QStringLiteral("man"), QStringLiteral("1"));
        }
        w.writeEndElement();
    }

    const SheetData& m_sheet;
    StyleTable& m_styles;
    StringTable& m_strings;
    QBuffer* m_buffer = nullptr; // the part being written
    std::vector<std::pair<CellStyle, int>> m_recent; // formats met last, with their indexes
    std::unordered_map<CellKey, int, CellKeyHash> m_cellStyles;
    std::vector<quint64> m_layerStamps; // of the columns and the sheet, ascending
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> m_rowsAlike; // their cells and formats
};

constexpr double kEmuPerPoint = 12700;

QString Emu(double points) { return QString::number(qRound64(points * kEmuPerPoint)); }

// The drawing part of a sheet's pictures, each anchored to its from and to
// cells, and the media they embed, numbered from firstImage.
QByteArray DrawingPart(const SheetData& sheet, int firstImage, std::vector<Relationship>* relationships,
                       PackageEntries* media)
{
    const QString xdr = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing");
    const QString a = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
    QByteArray xml;
    std::unique_ptr<QXmlStreamWriter> w(Begin(&xml));
    w->writeNamespace(xdr, QStringLiteral("xdr"));
    w->writeNamespace(a, QStringLiteral("a"));
    w->writeNamespace(kRelNs, QStringLiteral("r"));
    w->writeStartElement(xdr, QStringLiteral("wsDr"));
    const auto corner = [&](const QString& name, int col, double x, int row, double y) {
        w->writeStartElement(xdr, name);
        w->writeTextElement(xdr, QStringLiteral("col"), QString::number(col - 1));
        w->writeTextElement(xdr, QStringLiteral("colOff"), Emu(x));
        w->writeTextElement(xdr, QStringLiteral("row"), QString::number(row - 1));
        w->writeTextElement(xdr, QStringLiteral("rowOff"), Emu(y));
        w->writeEndElement();
    };
    int id = 1;
    for (const auto& shape : sheet.shapes) {
        const int image = firstImage + int(media->size());
        const QString file = QStringLiteral("image%1.%2").arg(image).arg(shape->format);
        media->emplace_back(QStringLiteral("xl/media/") + file, shape->bytes);
        relationships->push_back({QStringLiteral("image"), QStringLiteral("../media/") + file});
        w->writeStartElement(xdr, QStringLiteral("twoCellAnchor"));
        corner(QStringLiteral("from"), shape->fromCol, shape->fromX, shape->fromRow, shape->fromY);
        corner(QStringLiteral("to"), shape->toCol, shape->toX, shape->toRow, shape->toY);
        w->writeStartElement(xdr, QStringLiteral("pic"));
        w->writeStartElement(xdr, QStringLiteral("nvPicPr"));
        w->writeEmptyElement(xdr, QStringLiteral("cNvPr"));
        w->writeAttribute(QStringLiteral("id"), QString::number(++id));
        w->writeAttribute(QStringLiteral("name"), shape->name);
        w->writeStartElement(xdr, QStringLiteral("cNvPicPr"));
        w->writeEmptyElement(a, QStringLiteral("picLocks"));
        w->writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
        w->writeEndElement();
        w->writeEndElement();
        w->writeStartElement(xdr, QStringLiteral("blipFill"));
        w->writeEmptyElement(a, QStringLiteral("blip"));
        w->writeAttribute(kRelNs, QStringLiteral("embed"), QStringLiteral("rId%1").arg(relationships->size()));
        w->writeStartElement(a, QStringLiteral("stretch"));
        w->writeEmptyElement(a, QStringLiteral("fillRect"));
        w->writeEndElement();
        w->writeEndElement();
        const double left = ColumnLeft(sheet, shape->fromCol) + shape->fromX;
        const double top = RowTop(sheet, shape->fromRow) + shape->fromY;
        const double width = ColumnLeft(sheet, shape->toCol) + shape->toX - left;
        const double height = RowTop(sheet, shape->toRow) + shape->toY - top;
        w->writeStartElement(xdr, QStringLiteral("spPr"));
        w->writeStartElement(a, QStringLiteral("xfrm"));
        w->writeEmptyElement(a, QStringLiteral("off"));
        w->writeAttribute(QStringLiteral("x"), Emu(left));
        w->writeAttribute(QStringLiteral("y"), Emu(top));
        w->writeEmptyElement(a, QStringLiteral("ext"));
        w->writeAttribute(QStringLiteral("cx"), Emu(std::max(0.0, width)));
        w->writeAttribute(QStringLiteral("cy"), Emu(std::max(0.0, height)));
        w->writeEndElement();
        w->writeStartElement(a, QStringLiteral("prstGeom"));
        w->writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        w->writeEmptyElement(a, QStringLiteral("avLst"));
        w->writeEndElement();
        w->writeEndElement();
        w->writeEndElement(); // pic
        w->writeEmptyElement(xdr, QStringLiteral("clientData"));
        w->writeEndElement(); // twoCellAnchor
    }
    w->writeEndElement();
    w->writeEndDocument();
    return xml;
}

// The type URIs of the relationships the writer makes.
QString RelationshipType(const QString& word)
{
    if (word == u"extended-properties")
        return QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties");
    return QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") + word;
}

QByteArray Relationships(const std::vector<Relationship>& relationships)
{
    QByteArray xml;
    std::unique_ptr<QXmlStreamWriter> w(Begin(&xml));
    w->writeStartElement(QStringLiteral("Relationships"));
    w->writeDefaultNamespace(kPackageRelNs);
    for (size_t i = 0; i < relationships.size(); ++i) {
        const Relationship& r = relationships[i];
        w->writeEmptyElement(QStringLiteral("Relationship"));
        w->writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(i + 1));
        w->writeAttribute(QStringLiteral("Type"), RelationshipType(r.type));
        w->writeAttribute(QStringLiteral("Target"), r.target);
        if (r.external)
            w->writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
    }
    w->writeEndElement();
    w->writeEndDocument();
    return xml;
}

QByteArray ContentTypes(int sheets, int drawings, const std::set<QString>& imageFormats, bool asTemplate)
{
    const QString ns = QStringLiteral("application/vnd.openxmlformats-officedocument.");
    QByteArray xml;
    std::unique_ptr<QXmlStreamWriter> w(Begin(&xml));
    w->writeStartElement(QStringLiteral("Types"));
    w->writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    const auto def = [&](const QString& ext, const QString& type) {
        w->writeEmptyElement(QStringLiteral("Default"));
        w->writeAttribute(QStringLiteral("Extension"), ext);
        w->writeAttribute(QStringLiteral("ContentType"), type);
    };
    const auto over = [&](const QString& part, const QString& type) {
        w->writeEmptyElement(QStringLiteral("Override"));
        w->writeAttribute(QStringLiteral("PartName"), part);
        w->writeAttribute(QStringLiteral("ContentType"), type);
    };
    def(QStringLiteral("rels"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    def(QStringLiteral("xml"), QStringLiteral("application/xml"));
    for (const QString& format : imageFormats)
        def(format, QStringLiteral("image/") + format);
    over(QStringLiteral("/xl/workbook.xml"),
         ns + (asTemplate ? QStringLiteral("spreadsheetml.template.main+xml") : QStringLiteral("spreadsheetml.sheet.main+xml")));
    for (int i = 1; i <= sheets; ++i)
        over(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(i), ns + QStringLiteral("spreadsheetml.worksheet+xml"));
    for (int i = 1; i <= drawings; ++i)
        over(QStringLiteral("/xl/drawings/drawing%1.xml").arg(i), ns + QStringLiteral("drawing+xml"));
    over(QStringLiteral("/xl/styles.xml"), ns + QStringLiteral("spreadsheetml.styles+xml"));
    over(QStringLiteral("/xl/sharedStrings.xml"), ns + QStringLiteral("spreadsheetml.sharedStrings+xml"));
    over(QStringLiteral("/docProps/app.xml"), ns + QStringLiteral("extended-properties+xml"));
    w->writeEndElement();
    w->writeEndDocument();
    return xml;
}

QByteArray AppProperties()
{
    QByteArray xml;
    std::unique_ptr<QXmlStreamWriter> w(Begin(&xml));
    w->writeStartElement(QStringLiteral("Properties"));
    w->writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
    // Not "Microsoft Excel": LibreOffice rounds every row height of a file
    // from Excel down to whole pixels (26 points become 25.5), so a
    // document saved there again would lose the heights that tell its
    // record rows from its form rows. Named as ours, the heights stay exact.
    w->writeTextElement(QStringLiteral("Application"), QStringLiteral("Mavo"));
    w->writeEndElement();
    w->writeEndDocument();
    return xml;
}

QByteArray WorkbookPart(const WorkbookData& book)
{
    QByteArray xml;
    std::unique_ptr<QXmlStreamWriter> w(Begin(&xml));
    w->writeStartElement(QStringLiteral("workbook"));
    w->writeDefaultNamespace(kMainNs);
    w->writeNamespace(kRelNs, QStringLiteral("r"));
    const auto active = book.active.lock();
    int activeTab = 0;
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        if (book.sheets[i] == active)
            activeTab = int(i);
    }
    w->writeStartElement(QStringLiteral("bookViews"));
    w->writeEmptyElement(QStringLiteral("workbookView"));
    if (activeTab)
        w->writeAttribute(QStringLiteral("activeTab"), QString::number(activeTab));
    w->writeEndElement();
    w->writeStartElement(QStringLiteral("sheets"));
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        w->writeEmptyElement(QStringLiteral("sheet"));
        w->writeAttribute(QStringLiteral("name"), book.sheets[i]->name);
        w->writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
        w->writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
    }
    w->writeEndElement();
    // Defined names in the order added; the print area is the file's
    // built-in "_xlnm.Print_Area" of its sheet.
    bool names = false;
    for (const auto& name : book.names) {
        if (!name->alive)
            continue;
        const auto scope = name->scope.lock();
        const auto at = std::find(book.sheets.begin(), book.sheets.end(), scope);
        if (scope && at == book.sheets.end())
            continue;
        if (!names)
            w->writeStartElement(QStringLiteral("definedNames"));
        names = true;
        const bool printArea = scope && name->name.compare(QStringLiteral("Print_Area"), Qt::CaseInsensitive) == 0;
        w->writeStartElement(QStringLiteral("definedName"));
        w->writeAttribute(QStringLiteral("name"), printArea ? QStringLiteral("_xlnm.Print_Area") : name->name);
        if (scope)
            w->writeAttribute(QStringLiteral("localSheetId"), QString::number(at - book.sheets.begin()));
        w->writeCharacters(Escaped(RefersToText(*name).mid(1)));
        w->writeEndElement();
    }
    if (names)
        w->writeEndElement();
    w->writeEmptyElement(QStringLiteral("calcPr"));
    w->writeAttribute(QStringLiteral("calcId"), QStringLiteral("191029"));
    w->writeEndElement();
    w->writeEndDocument();
    return xml;
}

} // namespace

QString WriteXlsx(const WorkbookData& book, bool asTemplate, QByteArray* package)
{
    StyleTable styles;
    StringTable strings;
    const auto active = book.active.lock();
    std::vector<QByteArray> sheetParts;
    std::vector<std::vector<Relationship>> sheetRelationships;
    PackageEntries drawings, media;
    std::set<QString> imageFormats;
    int references = 0;
    for (const auto& sheet : book.sheets) {
        SheetWriter writer(*sheet, styles, strings);
        sheetParts.push_back(writer.Part(sheet == active, int(drawings.size()) / 2 + 1));
        sheetRelationships.push_back(writer.relationships);
        references += writer.references;
        if (sheet->shapes.empty())
            continue;
        std::vector<Relationship> pictures;
        PackageEntries images;
        const QByteArray drawing = DrawingPart(*sheet, int(media.size()) + 1, &pictures, &images);
        const int number = int(drawings.size()) / 2 + 1; // each drawing with its relationships
        drawings.emplace_back(QStringLiteral("xl/drawings/drawing%1.xml").arg(number), drawing);
        drawings.emplace_back(QStringLiteral("xl/drawings/_rels/drawing%1.xml.rels").arg(number),
                              Relationships(pictures));
        for (const auto& shape : sheet->shapes)
            imageFormats.insert(shape->format);
        media.insert(media.end(), images.begin(), images.end());
    }

    std::vector<Relationship> workbookRelationships;
    for (size_t i = 0; i < sheetParts.size(); ++i)
        workbookRelationships.push_back({QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet%1.xml").arg(i + 1)});
    workbookRelationships.push_back({QStringLiteral("styles"), QStringLiteral("styles.xml")});
    workbookRelationships.push_back({QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml")});

    PackageEntries entries;
    entries.emplace_back(QStringLiteral("[Content_Types].xml"),
                         ContentTypes(int(sheetParts.size()), int(drawings.size() / 2), imageFormats, asTemplate));
    entries.emplace_back(QStringLiteral("_rels/.rels"),
                         Relationships({{QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")},
                                        {QStringLiteral("extended-properties"), QStringLiteral("docProps/app.xml")}}));
    entries.emplace_back(QStringLiteral("docProps/app.xml"), AppProperties());
    entries.emplace_back(QStringLiteral("xl/workbook.xml"), WorkbookPart(book));
    entries.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"), Relationships(workbookRelationships));
    for (size_t i = 0; i < sheetParts.size(); ++i) {
        entries.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheetParts[i]);
        if (!sheetRelationships[i].empty())
            entries.emplace_back(QStringLiteral("xl/worksheets/_rels/sheet%1.xml.rels").arg(i + 1),
                                 Relationships(sheetRelationships[i]));
    }
    entries.insert(entries.end(), drawings.begin(), drawings.end());
    entries.insert(entries.end(), media.begin(), media.end());
    entries.emplace_back(QStringLiteral("xl/styles.xml"), styles.Part());
    entries.emplace_back(QStringLiteral("xl/sharedStrings.xml"), strings.Part(references));

    QString error;
    if (!ZipEntries(entries, package, &error))
        return error;
    return {};
}

QString SaveXlsx(const WorkbookData& book, const QString& fileName, bool asTemplate)
{
    QByteArray package;
    const QString error = WriteXlsx(book, asTemplate, &package);
    if (!error.isEmpty())
        return error;
    QString reason;
    if (!fs::WriteFileBytes(fileName, package, &reason))
        return reason;
    return {};
}

} // namespace excel::detail
