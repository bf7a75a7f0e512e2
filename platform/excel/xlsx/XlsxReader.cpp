#include "platform/excel/xlsx/XlsxReader.h"

#include "platform/excel/CellAddress.h"
#include "platform/excel/Colour.h"
#include "platform/excel/ExcelConstants.h"
#include "platform/excel/NumberText.h"
#include "platform/excel/xlsx/StyleTable.h"
#include "platform/excel/xlsx/XlsxMaps.h"
#include "platform/excel/xlsx/ZipPackage.h"

#include <QDir>
#include <QXmlStreamReader>
#include <map>

namespace excel::detail {

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// A refusal carried out of the nested readers.
struct Refused {
    QString reason;
};

// The stream over one part; a DTD is refused, so no entity is ever expanded.
class Xml : public QXmlStreamReader {
public:
    Xml(const QByteArray& bytes, const QString& part) : QXmlStreamReader(bytes), m_part(part) {}

    // The next start element inside the current one; false at its end.
    bool Child()
    {
        while (!atEnd()) {
            const TokenType t = readNext();
            if (t == DTD)
                throw Refused{QStringLiteral("%1: a document type declaration is not allowed").arg(m_part)};
            if (t == StartElement)
                return true;
            if (t == EndElement)
                return false;
        }
        Check();
        return false;
    }
    bool Root()
    {
        const bool found = Child();
        Check();
        return found;
    }
    void Skip()
    {
        skipCurrentElement();
        Check();
    }
    QString Text()
    {
        const QString text = readElementText(QXmlStreamReader::IncludeChildElements);
        Check();
        return text;
    }
    void Check() const
    {
        if (hasError())
            throw Refused{QStringLiteral("%1: %2 (line %3)").arg(m_part, errorString()).arg(lineNumber())};
    }
    QString Attr(const char* name) const { return attributes().value(QLatin1String(name)).toString(); }
    QString Attr(const QString& ns, const char* name) const { return attributes().value(ns, QLatin1String(name)).toString(); }
    bool Flag(const char* name, bool fallback = false) const
    {
        const QStringView v = attributes().value(QLatin1String(name));
        return v.isEmpty() ? fallback : (v == u"1" || v == u"true");
    }
    double Num(const char* name, double fallback = 0) const
    {
        bool ok = false;
        const double v = attributes().value(QLatin1String(name)).toDouble(&ok);
        return ok ? v : fallback;
    }
    const QString& Part() const { return m_part; }

private:
    QString m_part;
};

// "FFRRGGBB", indexed or auto as a Colour code.
int ColourOf(const Xml& x)
{
    if (x.Flag("auto"))
        return Colour::Automatic().Code();
    const QString indexed = x.Attr("indexed");
    if (!indexed.isEmpty()) {
        const int i = indexed.toInt();
        if (i >= 8 && i <= 63)
            return Colour::Index(i - 7).Code();
        if (i >= 0 && i < 8)
            return Colour::Index(i + 1).Code();
        return Colour::Automatic().Code();
    }
    const QString rgb = x.Attr("rgb");
    if (rgb.size() >= 6) {
        const int v = rgb.right(6).toInt(nullptr, 16);
        return Colour::Rgb(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16)).Code();
    }
    return Colour::Automatic().Code();
}

using Props = std::array<PropValue, kPropCount>;

PropValue& At(Props& p, Prop prop) { return p[size_t(prop)]; }

// The font elements of a font or a run's properties.
void ReadFont(Xml& x, Props* props)
{
    At(*props, Prop::Bold).num = 0;
    while (x.Child()) {
        const QStringView n = x.name();
        const QString val = x.Attr("val");
        const bool on = val.isEmpty() || val == u"1" || val == u"true";
        if (n == u"b")
            At(*props, Prop::Bold).num = on;
        else if (n == u"i")
            At(*props, Prop::Italic).num = on;
        else if (n == u"u")
            At(*props, Prop::Underline).num = val.isEmpty() ? xlUnderlineStyleSingle : UnderlineFromName(val);
        else if (n == u"vertAlign") {
            At(*props, Prop::Superscript).num = val == u"superscript";
            At(*props, Prop::Subscript).num = val == u"subscript";
        } else if (n == u"sz")
            At(*props, Prop::FontSize).num = x.Num("val", 10);
        else if (n == u"color")
            At(*props, Prop::FontColor).num = ColourOf(x);
        else if (n == u"name" || n == u"rFont")
            At(*props, Prop::FontName).text = val;
        x.Skip();
    }
}

struct Styles {
    std::vector<CellStyle> xfs{CellStyle::Default()};
    const CellStyle& Of(int index) const
    {
        return index >= 0 && index < int(xfs.size()) ? xfs[size_t(index)] : xfs.front();
    }
};

Styles ReadStyles(const QByteArray& bytes)
{
    Styles styles;
    if (bytes.isNull())
        return styles;
    Xml x(bytes, QStringLiteral("xl/styles.xml"));
    if (!x.Root())
        return styles;
    std::map<int, QString> formats;
    std::vector<Props> fonts;
    std::vector<int> fills;
    std::vector<std::array<Edge, 4>> borders;
    std::vector<CellStyle> xfs;
    const CellStyle base = CellStyle::Default();
    while (x.Child()) {
        const QStringView section = x.name();
        while (x.Child()) {
            if (section == u"numFmts" && x.name() == u"numFmt") {
                formats[int(x.Num("numFmtId"))] = x.Attr("formatCode");
                x.Skip();
            } else if (section == u"fonts" && x.name() == u"font") {
                Props p = base.props;
                ReadFont(x, &p);
                fonts.push_back(p);
            } else if (section == u"fills" && x.name() == u"fill") {
                int code = Colour::None().Code();
                while (x.Child()) {
                    if (x.name() == u"patternFill" && x.Attr("patternType") == u"solid") {
                        while (x.Child()) {
                            if (x.name() == u"fgColor")
                                code = ColourOf(x);
                            x.Skip();
                        }
                    } else {
                        x.Skip();
                    }
                }
                fills.push_back(code);
            } else if (section == u"borders" && x.name() == u"border") {
                std::array<Edge, 4> edges;
                while (x.Child()) {
                    const QStringView side = x.name();
                    const int i = side == u"left" || side == u"start" ? CellStyle::Left
                                  : side == u"right" || side == u"end" ? CellStyle::Right
                                  : side == u"top"                     ? CellStyle::Top
                                  : side == u"bottom"                  ? CellStyle::Bottom
                                                                       : -1;
                    if (i >= 0) {
                        Edge e;
                        e.style = EdgeStyleFromName(x.Attr("style")).value_or(EdgeStyle::None);
                        while (x.Child()) {
                            if (x.name() == u"color")
                                e.colour = ColourOf(x);
                            x.Skip();
                        }
                        edges[size_t(i)] = e;
                    } else {
                        x.Skip();
                    }
                }
                borders.push_back(edges);
            } else if (section == u"cellXfs" && x.name() == u"xf") {
                CellStyle s = base;
                const int numFmt = int(x.Num("numFmtId"));
                const int font = int(x.Num("fontId")), fill = int(x.Num("fillId")), border = int(x.Num("borderId"));
                if (font >= 0 && font < int(fonts.size()))
                    for (int p = 0; p < kPropCount; ++p)
                        if (IsFontProp(Prop(p)))
                            s.props[size_t(p)] = fonts[size_t(font)][size_t(p)];
                if (fill >= 0 && fill < int(fills.size()))
                    At(s.props, Prop::Fill).num = fills[size_t(fill)];
                if (border >= 0 && border < int(borders.size()))
                    s.edges = borders[size_t(border)];
                const auto custom = formats.find(numFmt);
                const QString builtin = BuiltinFormat(numFmt);
                At(s.props, Prop::NumberFormat).text =
                    custom != formats.end() ? custom->second : builtin.isEmpty() ? QStringLiteral("General") : builtin;
                while (x.Child()) {
                    if (x.name() == u"alignment") {
                        At(s.props, Prop::HAlign).num = HorizontalFromName(x.Attr("horizontal"));
                        At(s.props, Prop::VAlign).num = VerticalFromName(x.Attr("vertical"));
                        At(s.props, Prop::Orientation).num = OrientationFromRotation(int(x.Num("textRotation")));
                        At(s.props, Prop::Wrap).num = x.Flag("wrapText");
                        At(s.props, Prop::Shrink).num = x.Flag("shrinkToFit");
                        At(s.props, Prop::IndentLevel).num = x.Num("indent");
                        At(s.props, Prop::ReadingOrder).num = ReadingOrderFromCode(int(x.Num("readingOrder")));
                    }
                    x.Skip();
                }
                xfs.push_back(s);
            } else {
                x.Skip();
            }
        }
    }
    if (!xfs.empty())
        styles.xfs = std::move(xfs);
    return styles;
}

// A shared string: its text and, for rich ones, the font of each run.
struct SharedString {
    QString text;
    std::vector<std::pair<int, Props>> runs; // start, font
};

// The "_xHHHH_" escapes of the file format.
QString Unescaped(const QString& text)
{
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::vector<SharedString> ReadStrings(const QByteArray& bytes)
{
    std::vector<SharedString> strings;
    if (bytes.isNull())
        return strings;
    Xml x(bytes, QStringLiteral("xl/sharedStrings.xml"));
    if (!x.Root())
        return strings;
    while (x.Child()) {
        SharedString s;
        while (x.Child()) {
            if (x.name() == u"t") {
                s.text += Unescaped(x.Text());
            } else if (x.name() == u"r") {
                Props font = CellStyle::Default().props;
                QString part;
                while (x.Child()) {
                    if (x.name() == u"rPr")
                        ReadFont(x, &font);
                    else if (x.name() == u"t")
                        part += Unescaped(x.Text());
                    else
                        x.Skip();
                }
                s.runs.emplace_back(int(s.text.size()), font);
                s.text += part;
            } else {
                x.Skip();
            }
        }
        strings.push_back(std::move(s));
    }
    return strings;
}

int ErrorCode(const QString& text)
{
    for (int code : {xlErrNull, xlErrDiv0, xlErrValue, xlErrRef, xlErrName, xlErrNum, xlErrNA}) {
        if (ErrorText(code) == text)
            return code;
    }
    return xlErrNA;
}

// Relationships of a part: id -> target, resolved against the part's folder.
std::map<QString, QString> ReadRelationships(const std::map<QString, QByteArray>& parts, const QString& part,
                                            std::map<QString, QString>* types = nullptr)
{
    std::map<QString, QString> targets;
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : part.left(slash + 1);
    const QString relsName = folder + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    const auto it = parts.find(relsName);
    if (it == parts.end())
        return targets;
    Xml x(it->second, relsName);
    if (!x.Root())
        return targets;
    while (x.Child()) {
        QString target = x.Attr("Target");
        if (x.Attr("TargetMode") != u"External") {
            // Targets outside the package are left unresolved.
            target = target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folder + target);
            if (target.startsWith(QStringLiteral("..")))
                target.clear();
        }
        targets[x.Attr("Id")] = target;
        if (types)
            (*types)[x.Attr("Id")] = x.Attr("Type").section(u'/', -1);
        x.Skip();
    }
    return targets;
}

class SheetReader {
public:
    SheetReader(SheetData& sheet, const Styles& styles, const std::vector<SharedString>& strings)
        : m_sheet(sheet), m_styles(styles), m_strings(strings)
    {
    }

    struct PendingFormula {
        int row, col;
        QString text;
        basic::Variant cached;
        bool empty;
    };
    std::vector<PendingFormula> formulas;
    std::map<int, QString> linkIds; // index into links -> relationship id

    void Read(Xml& x)
    {
        if (!x.Root())
            throw Refused{QStringLiteral("%1: no worksheet").arg(x.Part())};
        while (x.Child()) {
            const QStringView n = x.name();
            if (n == u"sheetViews")
                ReadViews(x);
            else if (n == u"sheetFormatPr") {
                m_sheet.defaultRowHeight = x.Num("defaultRowHeight", 12.75);
                if (!x.Attr("defaultColWidth").isEmpty())
                    m_sheet.defaultColWidth = ModelColumnWidth(x.Num("defaultColWidth"));
                x.Skip();
            } else if (n == u"cols")
                ReadColumns(x);
            else if (n == u"sheetData")
                ReadRows(x);
            else if (n == u"mergeCells")
                ReadMerges(x);
            else if (n == u"hyperlinks")
                ReadLinks(x);
            else
                x.Skip();
        }
    }

private:
    // Sets every property of a layer, so that it covers the older layers
    // as the file's precedence does.
    static void SetAll(Formats& f, const Props& props, quint64 stamp)
    {
        for (int p = 0; p < kPropCount; ++p)
            f.Set(Prop(p), props[size_t(p)], stamp);
    }
    static Edge Stamped(const Edge& e, quint64 stamp)
    {
        Edge out = e;
        out.stamp = stamp;
        return out;
    }

    static Rect Area(const Xml& x, const QString& text)
    {
        Rect r;
        if (!ParseArea(text, &r))
            throw Refused{QStringLiteral("%1: \"%2\" is not a place on the sheet").arg(x.Part(), text)};
        return r;
    }

    void ReadViews(Xml& x)
    {
        ViewData& v = m_sheet.view;
        while (x.Child()) {
            if (x.name() != u"sheetView") {
                x.Skip();
                continue;
            }
            v.gridlines = x.Flag("showGridLines", true);
            v.zeros = x.Flag("showZeros", true);
            const QString view = x.Attr("view");
            v.view = view == u"pageBreakPreview" ? 2 : view == u"pageLayout" ? 3 : 1;
            v.zoom = int(x.Num("zoomScale", 100));
            if (!x.Attr("topLeftCell").isEmpty()) {
                const Rect r = Area(x, x.Attr("topLeftCell"));
                v.scrollRow = r.r1;
                v.scrollCol = r.c1;
            }
            while (x.Child()) {
                if (x.name() == u"pane" && x.Attr("state").startsWith(QStringLiteral("frozen"))) {
                    v.splitCol = int(x.Num("xSplit"));
                    v.splitRow = int(x.Num("ySplit"));
                } else if (x.name() == u"selection") {
                    if (!x.Attr("activeCell").isEmpty()) {
                        const Rect r = Area(x, x.Attr("activeCell"));
                        v.activeRow = r.r1;
                        v.activeCol = r.c1;
                    }
                    const QString sqref = x.Attr("sqref").section(u' ', 0, 0);
                    if (!sqref.isEmpty())
                        v.selection = Area(x, sqref);
                }
                x.Skip();
            }
        }
    }

    void ReadColumns(Xml& x)
    {
        std::vector<std::tuple<int, int, int, double, bool>> spans;
        while (x.Child()) {
            if (x.name() == u"col") {
                const int min = int(x.Num("min")), max = int(x.Num("max"));
                if (min < 1 || max < min || max > kMaxColumns)
                    throw Refused{QStringLiteral("%1: columns %2 to %3 lie outside the sheet").arg(x.Part()).arg(min).arg(max)};
                const double width = x.Flag("customWidth") || x.Flag("hidden") ? ModelColumnWidth(x.Num("width")) : -1;
                spans.emplace_back(min, max, int(x.Num("style")), x.Flag("hidden") ? 0 : width,
                                   !x.Attr("style").isEmpty());
            }
            x.Skip();
        }
        const quint64 sheetStamp = NextStamp(), stamp = NextStamp();
        for (size_t i = 0; i < spans.size(); ++i) {
            const auto [min, max, style, width, styled] = spans[i];
            // A last span that reaches the sheet's end is the sheet's own
            // format rather than thousands of columns.
            const bool tail = i + 1 == spans.size() && max == kMaxColumns && width < 0 && styled && min > 1;
            if (tail) {
                SetAll(m_sheet.layer, m_styles.Of(style).props, sheetStamp);
                m_sheet.layerHorizontal = Stamped(m_styles.Of(style).edges[CellStyle::Bottom], sheetStamp);
                m_sheet.layerVertical = Stamped(m_styles.Of(style).edges[CellStyle::Right], sheetStamp);
                for (int c = 1; c < min; ++c) {
                    ColumnData& col = m_sheet.GetColumn(c);
                    if (col.format.Empty())
                        SetColumn(col, CellStyle::Default(), stamp);
                }
                m_tailMin = min;
                m_tailStyle = style;
                continue;
            }
            for (int c = min; c <= max; ++c) {
                ColumnData& col = m_sheet.GetColumn(c);
                col.width = width;
                if (styled)
                    SetColumn(col, m_styles.Of(style), stamp);
                m_columnStyle[c] = style;
            }
        }
    }

    static void SetColumn(ColumnData& col, const CellStyle& s, quint64 stamp)
    {
        SetAll(col.format, s.props, stamp);
        col.horizontal = Stamped(s.edges[CellStyle::Bottom], stamp);
        col.right = Stamped(s.edges[CellStyle::Right], stamp);
    }

    void ReadRows(Xml& x)
    {
        int lastRow = 0;
        while (x.Child()) {
            if (x.name() != u"row") {
                x.Skip();
                continue;
            }
            const int r = x.Attr("r").isEmpty() ? lastRow + 1 : int(x.Num("r"));
            if (r < 1 || r > kMaxRows)
                throw Refused{QStringLiteral("%1: row %2 lies outside the sheet").arg(x.Part()).arg(r)};
            lastRow = r;
            RowData& row = m_sheet.GetRow(r);
            if (x.Flag("customHeight") || !x.Attr("ht").isEmpty())
                row.height = x.Num("ht", m_sheet.defaultRowHeight);
            if (x.Flag("hidden"))
                row.height = 0;
            int rowStyle = -1;
            if (x.Flag("customFormat")) {
                rowStyle = int(x.Num("s"));
                const quint64 stamp = NextStamp();
                const CellStyle& s = m_styles.Of(rowStyle);
                SetAll(row.format, s.props, stamp);
                m_sheet.GetRow(r).bottom = Stamped(s.edges[CellStyle::Bottom], stamp);
                m_sheet.GetRow(r).vertical = Stamped(s.edges[CellStyle::Right], stamp);
            }
            int lastCol = 0;
            while (x.Child()) {
                if (x.name() == u"c")
                    lastCol = ReadCell(x, r, lastCol, rowStyle);
                else
                    x.Skip();
            }
        }
    }

    int ReadCell(Xml& x, int r, int lastCol, int rowStyle)
    {
        int c = lastCol + 1;
        if (!x.Attr("r").isEmpty()) {
            const Rect at = Area(x, x.Attr("r"));
            if (at.r1 != r)
                throw Refused{QStringLiteral("%1: cell %2 is not in row %3").arg(x.Part(), x.Attr("r")).arg(r)};
            c = at.c1;
        }
        const int style = int(x.Num("s"));
        const QString type = x.Attr("t");
        QString value, formula, inlineText;
        bool hasFormula = false;
        while (x.Child()) {
            if (x.name() == u"v")
                value = x.Text();
            else if (x.name() == u"f") {
                hasFormula = true;
                formula = Unescaped(x.Text());
            } else if (x.name() == u"is")
                inlineText = Unescaped(x.Text());
            else
                x.Skip();
        }
        CellData& cell = m_sheet.GetCell(r, c);
        const quint64 stamp = NextStamp();
        // A cell whose format is what its row or column gives needs no
        // entries of its own.
        const int layerStyle = rowStyle >= 0          ? rowStyle
                               : c >= m_tailMin         ? m_tailStyle
                               : m_columnStyle.count(c) ? m_columnStyle[c]
                                                        : 0;
        const CellStyle& s = m_styles.Of(style);
        if (style != layerStyle) {
            SetAll(cell.format, s.props, stamp);
            cell.bottom = Stamped(s.edges[CellStyle::Bottom], stamp);
            cell.right = Stamped(s.edges[CellStyle::Right], stamp);
        }
        if (s.edges[CellStyle::Top].style != EdgeStyle::None)
            m_sheet.GetCell(r - 1, c).bottom = Stamped(s.edges[CellStyle::Top], stamp);
        if (s.edges[CellStyle::Left].style != EdgeStyle::None)
            m_sheet.GetCell(r, c - 1).right = Stamped(s.edges[CellStyle::Left], stamp);
        CellData& target = m_sheet.GetCell(r, c); // the edges above may have moved the cell
        basic::Variant v;
        if (type == u"s") {
            const int index = value.toInt();
            if (index >= 0 && index < int(m_strings.size())) {
                const SharedString& str = m_strings[size_t(index)];
                v = basic::Variant(str.text);
                for (size_t i = 0; i < str.runs.size(); ++i) {
                    const int start = str.runs[i].first;
                    const int end = i + 1 < str.runs.size() ? str.runs[i + 1].first : int(str.text.size());
                    Run run{start, end - start, {}};
                    const quint64 runStamp = NextStamp();
                    for (int p = 0; p < kPropCount; ++p)
                        if (IsFontProp(Prop(p)))
                            run.format.Set(Prop(p), str.runs[i].second[size_t(p)], runStamp);
                    target.runs.push_back(run);
                }
            }
        } else if (type == u"b") {
            v = basic::Variant(value == u"1");
        } else if (type == u"e") {
            v = basic::Variant::MakeError(ErrorCode(value));
        } else if (type == u"str") {
            v = basic::Variant(Unescaped(value));
        } else if (type == u"inlineStr") {
            v = basic::Variant(inlineText);
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double d = value.toDouble(&ok);
            v = ok ? basic::Variant(d) : basic::Variant(value);
        }
        if (hasFormula && !formula.isEmpty())
            formulas.push_back({r, c, formula, v, type == u"str" && value.isEmpty()});
        else
            target.value = v;
        return c;
    }

    void ReadMerges(Xml& x)
    {
        while (x.Child()) {
            if (x.name() == u"mergeCell") {
                const Rect area = Area(x, x.Attr("ref"));
                for (const Rect& m : m_sheet.merges) {
                    if (m.r1 <= area.r2 && area.r1 <= m.r2 && m.c1 <= area.c2 && area.c1 <= m.c2)
                        throw Refused{QStringLiteral("%1: merged areas %2 and %3 overlap")
                                          .arg(x.Part(), AreaAddress(m, false, false), x.Attr("ref"))};
                }
                m_sheet.merges.push_back(area);
            }
            x.Skip();
        }
    }

    void ReadLinks(Xml& x)
    {
        while (x.Child()) {
            if (x.name() == u"hyperlink") {
                const Rect at = Area(x, x.Attr("ref"));
                LinkData link;
                link.row = at.r1;
                link.col = at.c1;
                link.subAddress = x.Attr("location");
                link.screenTip = x.Attr("tooltip");
                link.textToDisplay = x.Attr("display");
                const QString id = x.Attr(kRelNs, "id");
                if (!id.isEmpty())
                    linkIds[int(m_sheet.links.size())] = id;
                m_sheet.links.push_back(link);
            }
            x.Skip();
        }
    }

    SheetData& m_sheet;
    const Styles& m_styles;
    const std::vector<SharedString>& m_strings;
    std::map<int, int> m_columnStyle;
    int m_tailMin = kMaxColumns + 1, m_tailStyle = 0; // the sheet's own format, from this column on
};

void Parse(const std::map<QString, QByteArray>& parts, const std::shared_ptr<WorkbookData>& book)
{
    QString workbookPart;
    {
        // The package's own relationships, "_rels/.rels".
        std::map<QString, QString> types;
        const auto rels = ReadRelationships(parts, QString(), &types);
        for (const auto& [id, target] : rels) {
            if (types[id] == u"officeDocument")
                workbookPart = target;
        }
    }
    if (parts.find(QStringLiteral("[Content_Types].xml")) == parts.end())
        throw Refused{QStringLiteral("the package has no content types")};
    const auto wb = parts.find(workbookPart);
    if (workbookPart.isEmpty() || wb == parts.end())
        throw Refused{QStringLiteral("the package holds no workbook part")};

    std::map<QString, QString> types;
    const auto rels = ReadRelationships(parts, workbookPart, &types);
    const auto part = [&](const char* type) {
        for (const auto& [id, target] : rels) {
            if (types[id] == QLatin1String(type)) {
                const auto it = parts.find(target);
                return it == parts.end() ? QByteArray() : it->second;
            }
        }
        return QByteArray();
    };
    const Styles styles = ReadStyles(part("styles"));
    const std::vector<SharedString> strings = ReadStrings(part("sharedStrings"));

    Xml x(wb->second, workbookPart);
    if (!x.Root())
        throw Refused{QStringLiteral("%1: no workbook").arg(workbookPart)};
    int activeTab = 0;
    std::vector<std::pair<QString, QString>> sheets; // name, target
    while (x.Child()) {
        if (x.name() == u"bookViews") {
            while (x.Child()) {
                if (x.name() == u"workbookView")
                    activeTab = int(x.Num("activeTab"));
                x.Skip();
            }
        } else if (x.name() == u"sheets") {
            while (x.Child()) {
                if (x.name() == u"sheet") {
                    const auto target = rels.find(x.Attr(kRelNs, "id"));
                    sheets.emplace_back(x.Attr("name"), target == rels.end() ? QString() : target->second);
                }
                x.Skip();
            }
        } else {
            x.Skip();
        }
    }
    if (sheets.empty())
        throw Refused{QStringLiteral("%1: the workbook has no sheets").arg(workbookPart)};

    std::vector<std::unique_ptr<SheetReader>> readers;
    for (const auto& [name, target] : sheets) {
        const auto it = parts.find(target);
        if (target.isEmpty() || it == parts.end())
            throw Refused{QStringLiteral("the part of sheet \"%1\" is missing").arg(name)};
        auto sheet = std::make_shared<SheetData>();
        sheet->book = book;
        sheet->name = name;
        book->sheets.push_back(sheet);
        readers.push_back(std::make_unique<SheetReader>(*sheet, styles, strings));
        Xml sx(it->second, target);
        readers.back()->Read(sx);
        if (!readers.back()->linkIds.empty()) {
            const auto links = ReadRelationships(parts, target);
            for (const auto& [index, id] : readers.back()->linkIds) {
                const auto l = links.find(id);
                if (l != links.end())
                    sheet->links[size_t(index)].address = l->second;
            }
        }
    }
    // Formulas refer across sheets, so they are parsed once all are there.
    for (size_t i = 0; i < readers.size(); ++i) {
        SheetData& sheet = *book->sheets[i];
        for (const auto& f : readers[i]->formulas) {
            auto formula = std::make_shared<Formula>();
            CellData& cell = sheet.GetCell(f.row, f.col);
            if (ParseFormula(f.text, *book, f.row, f.col, false, formula.get())) {
                formula->cached = f.cached;
                formula->emptyResult = f.empty;
                formula->generation = book->generation;
                cell.formula = formula;
            } else {
                cell.value = f.cached; // a formula the stand-in cannot parse keeps its value
            }
        }
    }
    book->active = book->sheets[size_t(std::clamp(activeTab, 0, int(book->sheets.size()) - 1))];
}

} // namespace

QString ReadXlsx(const QByteArray& package, const std::shared_ptr<WorkbookData>& book)
{
    std::map<QString, QByteArray> parts;
    QString error;
    if (!UnzipEntries(package, PackageLimits(), &parts, &error))
        return error;
    try {
        Parse(parts, book);
    } catch (const Refused& refused) {
        book->sheets.clear();
        return refused.reason;
    }
    return {};
}

} // namespace excel::detail
