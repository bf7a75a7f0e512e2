#include "platform/excel/xlsx/XlsxWriter.h"

#include "platform/excel/CellAddress.h"
#include "platform/excel/NumberText.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/xlsx/StyleTable.h"
#include "platform/excel/xlsx/XlsxMaps.h"
#include "platform/excel/xlsx/ZipPackage.h"

#include <QHash>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <set>

namespace excel::detail {

namespace {

constexpr int kMaxColumns = 16384;
const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kOfficeDocument =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");

// Characters XML 1.0 cannot carry are written as the file format's
// "_xHHHH_" escapes, and so are a carriage return, which a reader would
// fold into the line feed after it, and an underscore that would read as one.
QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const bool control = ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n';
        const bool looksEscaped = ch == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_';
        if (control || ch.unicode() == 0xFFFE || ch.unicode() == 0xFFFF || looksEscaped)
            out += QStringLiteral("_x%1_").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
        else
            out += ch;
    }
    return out;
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
        const QByteArray key = "p" + text.toUtf8();
        return Intern(key, [&](QXmlStreamWriter& w) { WriteText(w, text); });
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
        QByteArray key = "r";
        QByteArray body;
        {
            QXmlStreamWriter w(&body);
            for (const auto& [part, font] : segments) {
                w.writeStartElement(QStringLiteral("r"));
                w.writeStartElement(QStringLiteral("rPr"));
                WriteFontProps(w, font, true);
                w.writeEndElement();
                WriteText(w, part);
                w.writeEndElement();
            }
        }
        key += body;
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

bool RowFormatted(const RowData& row) { return !row.format.Empty() || row.bottom.IsSet() || row.vertical.IsSet(); }

class SheetWriter {
public:
    SheetWriter(const SheetData& sheet, StyleTable& styles, StringTable& strings)
        : m_sheet(sheet), m_styles(styles), m_strings(strings)
    {
    }

    int references = 0;
    QStringList externalLinks; // the targets of the sheet's relationships

    QByteArray Part(bool selected)
    {
        QByteArray xml;
        std::unique_ptr<QXmlStreamWriter> w(Begin(&xml));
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

    int CellStyleIndex(int r, int c)
    {
        CellStyle style;
        for (int p = 0; p < kPropCount; ++p)
            style.props[size_t(p)] = EffectiveProp(m_sheet, r, c, Prop(p));
        style.edges[CellStyle::Bottom] = HorizontalEdge(m_sheet, r, c);
        style.edges[CellStyle::Right] = VerticalEdge(m_sheet, r, c);
        if (r == 1)
            style.edges[CellStyle::Top] = HorizontalEdge(m_sheet, 0, c);
        if (c == 1)
            style.edges[CellStyle::Left] = VerticalEdge(m_sheet, r, 0);
        return Style(style);
    }

    int Style(CellStyle style)
    {
        for (Edge& e : style.edges) {
            if (!e.HasLine())
                e = Edge();
            e.stamp = 0;
        }
        return m_styles.Index(style);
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
        std::set<int> cols;
        for (const CellData& cell : row.cells)
            cols.insert(std::max(cell.col, 1));
        if (r == 1) {
            for (const CellData& cell : m_sheet.rows[0].cells)
                cols.insert(std::max(cell.col, 1));
        }
        // Where a formatted row meets a formatted column, the cell shows
        // what the model resolves; the row's style alone would hide the
        // column's newer entries. Columns without entries of their own
        // show the row's style anyway. The top edge of row 1 and the left
        // edge of column A are cell borders only.
        const bool formatted = RowFormatted(row);
        const bool sheetTop = r == 1 && m_sheet.layerHorizontal.HasLine();
        const int last = sheetTop ? kMaxColumns : int(m_sheet.cols.size()) - 1;
        for (int c = 1; (formatted || r == 1) && c <= last; ++c) {
            if (cols.count(c))
                continue;
            const ColumnData* col = m_sheet.Column(c);
            const bool own = col && (!col->format.Empty() || col->right.IsSet() || col->horizontal.IsSet());
            if ((formatted && own && CellStyleIndex(r, c) != rowStyle) ||
                (r == 1 && (own || sheetTop) && HorizontalEdge(m_sheet, 0, c).HasLine()))
                cols.insert(c);
        }
        if (formatted && VerticalEdge(m_sheet, r, 0).HasLine())
            cols.insert(1);
        return {cols.begin(), cols.end()};
    }

    void WriteCell(QXmlStreamWriter& w, int r, int c)
    {
        const CellData* cell = m_sheet.Cell(r, c);
        w.writeStartElement(QStringLiteral("c"));
        w.writeAttribute(QStringLiteral("r"), ColumnLetters(c) + QString::number(r));
        if (const int style = CellStyleIndex(r, c))
            w.writeAttribute(QStringLiteral("s"), QString::number(style));
        if (!cell) {
            w.writeEndElement();
            return;
        }
        const basic::Variant value = CellValue(*cell, m_sheet);
        QString type, text;
        switch (value.type()) {
        case basic::Variant::Double:
            text = XmlNumber(value.toDouble());
            break;
        case basic::Variant::Boolean:
            type = QStringLiteral("b");
            text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case basic::Variant::Error:
            type = QStringLiteral("e");
            text = ErrorText(value.ErrorCode());
            break;
        case basic::Variant::String:
            if (cell->formula) {
                type = QStringLiteral("str");
                text = value.toString();
            } else {
                type = QStringLiteral("s");
                ++references;
                text = QString::number(cell->runs.empty() ? m_strings.Plain(value.toString())
                                                          : m_strings.Rich(m_sheet, r, c, *cell));
            }
            break;
        default:
            if (cell->formula)
                type = QStringLiteral("str"); // an empty result shows as ""
            break;
        }
        if (!type.isEmpty())
            w.writeAttribute(QStringLiteral("t"), type);
        if (cell->formula) {
            w.writeTextElement(QStringLiteral("f"), Escaped(FormulaText(*cell->formula, r, c, false).mid(1)));
            w.writeTextElement(QStringLiteral("v"), Escaped(text));
        } else if (!value.IsEmpty()) {
            w.writeTextElement(QStringLiteral("v"), text);
        }
        w.writeEndElement();
    }

    void WriteRows(QXmlStreamWriter& w)
    {
        w.writeStartElement(QStringLiteral("sheetData"));
        static const RowData empty;
        // Edges above row 1 need the row even when it holds nothing else.
        const int lastRow = std::max(int(m_sheet.rows.size()) - 1, m_sheet.rows[0].cells.empty() ? 0 : 1);
        for (int r = 1; r <= lastRow; ++r) {
            const RowData& row = r < int(m_sheet.rows.size()) ? m_sheet.rows[size_t(r)] : empty;
            const bool formatted = RowFormatted(row);
            const int rowStyle = formatted ? RowStyleIndex(r) : 0;
            const std::vector<int> cols = Positions(r, row, rowStyle);
            if (cols.empty() && !formatted && row.height < 0)
                continue;
            w.writeStartElement(QStringLiteral("row"));
            w.writeAttribute(QStringLiteral("r"), QString::number(r));
            if (formatted) {
                w.writeAttribute(QStringLiteral("s"), QString::number(rowStyle));
                w.writeAttribute(QStringLiteral("customFormat"), QStringLiteral("1"));
            }
            if (row.height > 0)
                w.writeAttribute(QStringLiteral("ht"), XmlNumber(row.height));
            if (row.height == 0)
                w.writeAttribute(QStringLiteral("hidden"), QStringLiteral("1"));
            if (row.height >= 0)
                w.writeAttribute(QStringLiteral("customHeight"), QStringLiteral("1"));
            for (int c : cols)
                WriteCell(w, r, c);
            w.writeEndElement();
        }
        w.writeEndElement();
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
                externalLinks << link.address;
                w.writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(externalLinks.size()));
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

    const SheetData& m_sheet;
    StyleTable& m_styles;
    StringTable& m_strings;
};

QByteArray Relationships(const QStringList& types, const QStringList& targets, bool external = false)
{
    QByteArray xml;
    std::unique_ptr<QXmlStreamWriter> w(Begin(&xml));
    w->writeStartElement(QStringLiteral("Relationships"));
    w->writeDefaultNamespace(kPackageRelNs);
    for (qsizetype i = 0; i < types.size(); ++i) {
        w->writeEmptyElement(QStringLiteral("Relationship"));
        w->writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(i + 1));
        w->writeAttribute(QStringLiteral("Type"), types[i]);
        w->writeAttribute(QStringLiteral("Target"), targets[i]);
        if (external)
            w->writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
    }
    w->writeEndElement();
    w->writeEndDocument();
    return xml;
}

QByteArray ContentTypes(int sheets, bool asTemplate)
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
    over(QStringLiteral("/xl/workbook.xml"),
         ns + (asTemplate ? QStringLiteral("spreadsheetml.template.main+xml") : QStringLiteral("spreadsheetml.sheet.main+xml")));
    for (int i = 1; i <= sheets; ++i)
        over(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(i), ns + QStringLiteral("spreadsheetml.worksheet+xml"));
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
    w->writeTextElement(QStringLiteral("Application"), QStringLiteral("Microsoft Excel"));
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
    std::vector<QStringList> sheetLinks;
    int references = 0;
    for (const auto& sheet : book.sheets) {
        SheetWriter writer(*sheet, styles, strings);
        sheetParts.push_back(writer.Part(sheet == active));
        sheetLinks.push_back(writer.externalLinks);
        references += writer.references;
    }

    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    QStringList types, targets;
    for (size_t i = 0; i < sheetParts.size(); ++i) {
        types << rel + QStringLiteral("worksheet");
        targets << QStringLiteral("worksheets/sheet%1.xml").arg(i + 1);
    }
    types << rel + QStringLiteral("styles") << rel + QStringLiteral("sharedStrings");
    targets << QStringLiteral("styles.xml") << QStringLiteral("sharedStrings.xml");

    PackageEntries entries;
    entries.emplace_back(QStringLiteral("[Content_Types].xml"), ContentTypes(int(sheetParts.size()), asTemplate));
    entries.emplace_back(QStringLiteral("_rels/.rels"),
                         Relationships({kOfficeDocument, rel + QStringLiteral("extended-properties")},
                                       {QStringLiteral("xl/workbook.xml"), QStringLiteral("docProps/app.xml")}));
    entries.emplace_back(QStringLiteral("docProps/app.xml"), AppProperties());
    entries.emplace_back(QStringLiteral("xl/workbook.xml"), WorkbookPart(book));
    entries.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"), Relationships(types, targets));
    for (size_t i = 0; i < sheetParts.size(); ++i) {
        entries.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheetParts[i]);
        if (!sheetLinks[i].isEmpty()) {
            const QStringList linkTypes(sheetLinks[i].size(), rel + QStringLiteral("hyperlink"));
            entries.emplace_back(QStringLiteral("xl/worksheets/_rels/sheet%1.xml.rels").arg(i + 1),
                                 Relationships(linkTypes, sheetLinks[i], true));
        }
    }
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
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: %2").arg(fileName, file.errorString());
    if (file.write(package) != package.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(fileName, file.errorString());
    return {};
}

} // namespace excel::detail
