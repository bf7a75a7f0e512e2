#include "platform/excel/xlsx/XlsxReader.h"

#include "platform/excel/CellAddress.h"
#include "platform/excel/Colour.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/ExcelConstants.h"
#include "platform/excel/NumberText.h"
#include "platform/excel/PagePlan.h"
#include "platform/excel/SheetNames.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/xlsx/FileColours.h"
#include "platform/excel/xlsx/StyleTable.h"
#include "platform/excel/xlsx/XlsxMaps.h"
#include "platform/excel/xlsx/ZipPackage.h"

#include <QDir>
#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <set>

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
    // A whole number; the fallback also for one out of int's range.
    int Int(const char* name, int fallback = 0) const
    {
        bool ok = false;
        const int v = attributes().value(QLatin1String(name)).toInt(&ok);
        return ok ? v : fallback;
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

// A colour element as a Colour code.
int ColourOf(const Xml& x, const FileColours& colours)
{
    return colours.Resolve(x.Flag("auto"), x.Attr("indexed"), x.Attr("rgb"), x.Attr("theme"), x.Attr("tint"));
}

using Props = std::array<PropValue, kPropCount>;

PropValue& At(Props& p, Prop prop) { return p[size_t(prop)]; }

// The font elements of a font or a run's properties.
void ReadFont(Xml& x, const FileColours& colours, Props* props)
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
            At(*props, Prop::FontSize).num = std::clamp(x.Num("val", 10), 1.0, 409.0);
        else if (n == u"color")
            At(*props, Prop::FontColor).num = ColourOf(x, colours);
        else if (n == u"name" || n == u"rFont")
            At(*props, Prop::FontName).text = val;
        x.Skip();
    }
}

struct Styles {
    std::vector<CellStyle> xfs{CellStyle::Default()};
    bool Has(int index) const { return index >= 0 && index < int(xfs.size()); }
    const CellStyle& Of(int index) const { return Has(index) ? xfs[size_t(index)] : xfs.front(); }
};

// The custom palette, which the part lists after the formats using it.
QStringList CustomPalette(const QByteArray& bytes)
{
    QStringList palette;
    Xml x(bytes, QStringLiteral("xl/styles.xml"));
    if (!x.Root())
        return palette;
    while (x.Child()) {
        if (x.name() != u"colors") {
            x.Skip();
            continue;
        }
        while (x.Child()) {
            if (x.name() != u"indexedColors") {
                x.Skip();
                continue;
            }
            while (x.Child()) {
                if (x.name() == u"rgbColor")
                    palette << x.Attr("rgb");
                x.Skip();
            }
        }
    }
    return palette;
}

Styles ReadStyles(const QByteArray& bytes, FileColours& colours)
{
    Styles styles;
    if (bytes.isNull())
        return styles;
    colours.SetPalette(CustomPalette(bytes));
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
                formats[x.Int("numFmtId")] = x.Attr("formatCode");
                x.Skip();
            } else if (section == u"fonts" && x.name() == u"font") {
                Props p = base.props;
                ReadFont(x, colours, &p);
                fonts.push_back(p);
            } else if (section == u"fills" && x.name() == u"fill") {
                int code = Colour::None().Code();
                while (x.Child()) {
                    if (x.name() == u"patternFill" && x.Attr("patternType") == u"solid") {
                        while (x.Child()) {
                            if (x.name() == u"fgColor")
                                code = ColourOf(x, colours);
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
                                e.colour = ColourOf(x, colours);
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
                const int numFmt = x.Int("numFmtId");
                const int font = x.Int("fontId"), fill = x.Int("fillId"), border = x.Int("borderId");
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
                        At(s.props, Prop::Orientation).num = OrientationFromRotation(x.Int("textRotation"));
                        At(s.props, Prop::Wrap).num = x.Flag("wrapText");
                        At(s.props, Prop::Shrink).num = x.Flag("shrinkToFit");
                        At(s.props, Prop::IndentLevel).num = x.Num("indent");
                        At(s.props, Prop::ReadingOrder).num = ReadingOrderFromCode(x.Int("readingOrder"));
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

// A string item, shared ("si") or inline ("is"): plain text or runs;
// phonetic parts are left out.
SharedString ReadStringItem(Xml& x, const FileColours& colours)
{
    SharedString s;
    while (x.Child()) {
        if (x.name() == u"t") {
            s.text += Unescaped(x.Text());
        } else if (x.name() == u"r") {
            Props font = CellStyle::Default().props;
            QString part;
            while (x.Child()) {
                if (x.name() == u"rPr")
                    ReadFont(x, colours, &font);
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
    return s;
}

std::vector<SharedString> ReadStrings(const QByteArray& bytes, const FileColours& colours)
{
    std::vector<SharedString> strings;
    if (bytes.isNull())
        return strings;
    Xml x(bytes, QStringLiteral("xl/sharedStrings.xml"));
    if (!x.Root())
        return strings;
    while (x.Child())
        strings.push_back(ReadStringItem(x, colours));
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

// What the model does not hold, by the sheet elements that carry it.
QString DroppedElement(QStringView name)
{
    static const std::map<QString, QString> kKinds = {
        {QStringLiteral("conditionalFormatting"), QStringLiteral("conditional formats")},
        {QStringLiteral("dataValidations"), QStringLiteral("validation")},
        {QStringLiteral("autoFilter"), QStringLiteral("filters")},
        {QStringLiteral("sortState"), QStringLiteral("filters")},
        {QStringLiteral("tableParts"), QStringLiteral("tables")},
        {QStringLiteral("legacyDrawing"), QStringLiteral("comments")},
        {QStringLiteral("sheetProtection"), QStringLiteral("protection")},
        {QStringLiteral("protectedRanges"), QStringLiteral("protection")},
        {QStringLiteral("colBreaks"), QStringLiteral("column page breaks")},
        {QStringLiteral("headerFooter"), QStringLiteral("headers and footers")},
        {QStringLiteral("oleObjects"), QStringLiteral("embedded objects")},
        {QStringLiteral("controls"), QStringLiteral("controls")},
        {QStringLiteral("scenarios"), QStringLiteral("scenarios")},
    };
    // Elements that only repeat what the model derives, or hold nothing.
    static const QStringList kQuiet = {QStringLiteral("sheetPr"),     QStringLiteral("dimension"),
                                       QStringLiteral("sheetCalcPr"), QStringLiteral("phoneticPr"),
                                       QStringLiteral("ignoredErrors"), QStringLiteral("extLst"),
                                       QStringLiteral("customSheetViews")};
    const auto it = kKinds.find(name.toString());
    if (it != kKinds.end())
        return it->second;
    return kQuiet.contains(name.toString()) ? QString() : name.toString();
}

class SheetReader {
public:
    SheetReader(SheetData& sheet, const Styles& styles, const std::vector<SharedString>& strings,
                const FileColours& colours)
        : m_sheet(sheet), m_styles(styles), m_strings(strings), m_colours(colours)
    {
    }

    struct PendingFormula {
        int row, col;
        QString text;
        basic::Variant cached;
        bool empty;
        int shared = -1;      // the shared formula it belongs to
        int masterRow = 0, masterCol = 0; // where that formula's text stands
    };
    std::vector<PendingFormula> formulas;
    std::map<int, QString> linkIds; // index into links -> relationship id
    QString drawingId;
    std::set<QString> dropped;

    void Read(Xml& x)
    {
        if (!x.Root() || x.name() != u"worksheet")
            throw Refused{QStringLiteral("%1: no worksheet").arg(x.Part())};
        // The file's first format is its Normal style; where it is not the
        // model's, it is the sheet's oldest layer.
        const CellStyle& normal = m_styles.Of(0);
        if (normal.props != CellStyle::Default().props)
            SetAll(m_sheet.layer, normal.props, NextStamp());
        while (x.Child()) {
            const QStringView n = x.name();
            if (n == u"sheetViews")
                ReadViews(x);
            else if (n == u"sheetFormatPr") {
                m_sheet.defaultRowHeight = Height(x, x.Num("defaultRowHeight", 12.75));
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
            else if (n == u"printOptions") {
                m_sheet.page.centerH = x.Flag("horizontalCentered");
                m_sheet.page.centerV = x.Flag("verticalCentered");
                x.Skip();
            } else if (n == u"pageMargins") {
                ReadMargins(x);
            } else if (n == u"pageSetup") {
                ReadPageSetup(x);
            } else if (n == u"rowBreaks") {
                ReadBreaks(x);
            } else if (n == u"drawing") {
                drawingId = x.Attr(kRelNs, "id");
                x.Skip();
            } else if (n == u"headerFooter") {
                // Other programs write empty ones by default.
                if (!x.Text().trimmed().isEmpty())
                    dropped.insert(DroppedElement(n));
            } else {
                const QString kind = DroppedElement(n);
                if (!kind.isEmpty())
                    dropped.insert(kind);
                x.Skip();
            }
        }
        if (!m_sheet.view.zeros)
            ShowZeroFormats();
        // Shared formulas name their text once.
        for (PendingFormula& f : formulas) {
            if (f.shared < 0 || !f.text.isEmpty())
                continue;
            const auto master = m_shared.find(f.shared);
            if (master != m_shared.end()) {
                f.masterRow = master->second.row;
                f.masterCol = master->second.col;
                f.text = master->second.text;
            }
        }
    }

private:
    // A sheet that hides zeros wrote its number formats with an empty zero
    // section: the model keeps them as they were given.
    void ShowZeroFormats()
    {
        const auto restore = [](Formats& formats) {
            const Entry* e = formats.Find(Prop::NumberFormat);
            if (!e)
                return;
            const QString shown = ZeroShowingFormat(e->value.text);
            if (shown != e->value.text) {
                PropValue value = e->value;
                value.text = shown;
                formats.Set(Prop::NumberFormat, value, e->stamp);
            }
        };
        restore(m_sheet.layer);
        for (auto& [r, row] : m_sheet.rows) {
            restore(row.format);
            for (CellData& cell : row.cells)
                restore(cell.format);
        }
        for (ColumnData& col : m_sheet.cols)
            restore(col.format);
    }

    // Inches, kept to millionths of a point so that the model's values
    // come back exact.
    void ReadMargins(Xml& x)
    {
        const auto points = [&](const char* name, double fallback) {
            const double inches = x.Num(name, fallback / 72);
            if (!std::isfinite(inches) || inches < 0 || inches > 100)
                throw Refused{QStringLiteral("%1: the %2 margin is not a margin").arg(x.Part(), QLatin1String(name))};
            return std::round(inches * 72 * 1e6) / 1e6;
        };
        PageSetupData& page = m_sheet.page;
        page.left = points("left", page.left);
        page.right = points("right", page.right);
        page.top = points("top", page.top);
        page.bottom = points("bottom", page.bottom);
        x.Skip();
    }

    void ReadPageSetup(Xml& x)
    {
        PageSetupData& page = m_sheet.page;
        double w = 0, h = 0;
        const int paper = x.Int("paperSize", 9);
        if (PaperPoints(paper, &w, &h))
            page.paperSize = paper;
        page.orientation = x.Attr("orientation") == u"landscape" ? xlLandscape : xlPortrait;
        page.zoom = std::clamp(x.Int("scale", 100), 10, 400);
        x.Skip();
    }

    void ReadBreaks(Xml& x)
    {
        std::set<int> rows;
        while (x.Child()) {
            if (x.name() == u"brk" && x.Flag("man")) {
                const double id = x.Num("id", -1);
                if (id < 1 || id >= kMaxRows)
                    throw Refused{QStringLiteral("%1: a page break after row %2 lies outside the sheet")
                                      .arg(x.Part(), x.Attr("id"))};
                rows.insert(int(id) + 1);
            }
            x.Skip();
        }
        m_sheet.page.manualBreaks.assign(rows.begin(), rows.end());
    }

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

    // A cell's side as the file gives it, over what its neighbour gave of the
    // same line: a line both give is held by both, the heavier one kept.
    static Edge Held(const Edge& slot, const Edge& side, quint8 owner, quint64 stamp)
    {
        if (side.style == EdgeStyle::None && slot.HasLine() && (slot.owners & owner) == 0)
            return slot;
        Edge out = Stamped(side, stamp);
        out.owners = owner;
        if (slot.HasLine() && out.HasLine()) {
            out.owners = kOwnersBoth;
            if (WeightRank(slot.style) > WeightRank(out.style))
                out.style = slot.style, out.colour = slot.colour;
        }
        return out;
    }
    // By the weight the line reads back with: thick over medium over thin
    // and hair.
    static int WeightRank(EdgeStyle style)
    {
        if (style == EdgeStyle::None)
            return 0;
        const int weight = WeightOf(style);
        return weight == xlThick ? 3 : weight == xlMedium ? 2 : 1;
    }

    // The column of a plain cell reference ("AB12") and its row; 0 for
    // anything else, which the full address parser then reads.
    static int CellColumn(QStringView ref, int* row)
    {
        qsizetype i = 0;
        int col = 0, r = 0;
        while (i < ref.size() && i < 3 && ref[i] >= u'A' && ref[i] <= u'Z')
            col = col * 26 + (ref[i++].unicode() - 'A' + 1);
        const qsizetype digits = i;
        while (i < ref.size() && i - digits < 7 && ref[i] >= u'0' && ref[i] <= u'9')
            r = r * 10 + (ref[i++].unicode() - '0');
        if (digits == 0 || i == digits || i != ref.size() || col > kMaxColumns || r < 1 || r > kMaxRows)
            return 0;
        *row = r;
        return col;
    }

    // Points, 0 to 409 as the program allows.
    static double Height(const Xml& x, double points)
    {
        if (!(points >= 0 && points <= 409))
            throw Refused{QStringLiteral("%1: a row height of %2 points").arg(x.Part()).arg(points)};
        return points;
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
            v.zoom = std::clamp(x.Int("zoomScale", 100), 10, 400);
            if (!x.Attr("topLeftCell").isEmpty()) {
                const Rect r = Area(x, x.Attr("topLeftCell"));
                v.scrollRow = r.r1;
                v.scrollCol = r.c1;
            }
            while (x.Child()) {
                if (x.name() == u"pane" && x.Attr("state").startsWith(QStringLiteral("frozen"))) {
                    v.splitCol = std::clamp(x.Int("xSplit"), 0, kMaxColumns - 1);
                    v.splitRow = std::clamp(x.Int("ySplit"), 0, kMaxRows - 1);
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
                const int min = x.Int("min"), max = x.Int("max");
                if (min < 1 || max < min || max > kMaxColumns)
                    throw Refused{QStringLiteral("%1: columns %2 to %3 lie outside the sheet").arg(x.Part()).arg(min).arg(max)};
                const double width = x.Flag("customWidth") || x.Flag("hidden") ? ModelColumnWidth(x.Num("width")) : -1;
                if (width != -1 && !(width >= 0 && width <= 255))
                    throw Refused{QStringLiteral("%1: a column width of %2").arg(x.Part(), x.Attr("width"))};
                spans.emplace_back(min, max, x.Int("style"), x.Flag("hidden") ? 0 : width,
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
                const CellStyle& s = StyleOf(style, 0, min);
                SetAll(m_sheet.layer, s.props, sheetStamp);
                m_sheet.layerHorizontal = Stamped(s.edges[CellStyle::Bottom], sheetStamp);
                m_sheet.layerVertical = Stamped(s.edges[CellStyle::Right], sheetStamp);
                for (int c = 1; c < min; ++c) {
                    ColumnData& col = m_sheet.GetColumn(c);
                    if (col.format.Empty())
                        SetColumn(col, CellStyle::Default(), stamp);
                }
                m_tailMin = min;
                m_tailStyle = style;
                continue;
            }
            const CellStyle& s = styled ? StyleOf(style, 0, min) : m_styles.Of(0);
            for (int c = min; c <= max; ++c) {
                ColumnData& col = m_sheet.GetColumn(c);
                col.width = width;
                if (styled)
                    SetColumn(col, s, stamp);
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
            const int r = x.Int("r", lastRow + 1);
            if (r < 1 || r > kMaxRows)
                throw Refused{QStringLiteral("%1: row %2 lies outside the sheet").arg(x.Part()).arg(r)};
            lastRow = r;
            RowData& row = m_sheet.GetRow(r);
            if (x.Flag("customHeight") || !x.Attr("ht").isEmpty())
                row.height = Height(x, x.Num("ht", m_sheet.defaultRowHeight));
            if (x.Flag("hidden"))
                row.height = 0;
            int rowStyle = -1;
            if (x.Flag("customFormat")) {
                rowStyle = x.Int("s");
                const quint64 stamp = NextStamp();
                const CellStyle& s = StyleOf(rowStyle, r, 0);
                SetAll(row.format, s.props, stamp);
                m_sheet.GetRow(r).bottom = Stamped(s.edges[CellStyle::Bottom], stamp);
                m_sheet.GetRow(r).bottom.owners = kOwnerBefore;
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
        const QStringView ref = x.attributes().value(QLatin1String("r"));
        if (!ref.isEmpty()) {
            int row = 0;
            c = CellColumn(ref, &row);
            if (!c) {
                const Rect at = Area(x, ref.toString());
                c = at.c1;
                row = at.r1;
            }
            if (row != r)
                throw Refused{QStringLiteral("%1: cell %2 is not in row %3").arg(x.Part(), ref).arg(r)};
        }
        if (c < 1 || c > kMaxColumns)
            throw Refused{QStringLiteral("%1: a cell of row %2 lies outside the sheet").arg(x.Part()).arg(r)};
        const int style = x.Int("s");
        const QString type = x.Attr("t");
        QString value, formula;
        SharedString inlineString;
        bool hasFormula = false;
        int shared = -1;
        while (x.Child()) {
            if (x.name() == u"v")
                value = x.Text();
            else if (x.name() == u"f") {
                hasFormula = true;
                if (x.Attr("t") == u"shared" && !x.Attr("si").isEmpty())
                    shared = x.Int("si");
                formula = Unescaped(x.Text());
                if (shared >= 0 && !formula.isEmpty())
                    m_shared[shared] = {r, c, formula};
            } else if (x.name() == u"is")
                inlineString = ReadStringItem(x, m_colours);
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
        const CellStyle& s = StyleOf(style, r, c);
        if (style != layerStyle) {
            // Only what differs from the layer beneath, which the newer
            // cell entries would otherwise repeat.
            const CellStyle& beneath = m_styles.Of(layerStyle);
            for (int p = 0; p < kPropCount; ++p) {
                if (s.props[size_t(p)] != beneath.props[size_t(p)])
                    cell.format.Set(Prop(p), s.props[size_t(p)], stamp);
            }
            // A side the neighbour already has is held by both cells.
            cell.bottom = Held(cell.bottom, s.edges[CellStyle::Bottom], kOwnerBefore, stamp);
            cell.right = Held(cell.right, s.edges[CellStyle::Right], kOwnerBefore, stamp);
        }
        if (s.edges[CellStyle::Top].style != EdgeStyle::None) {
            Edge& slot = m_sheet.GetCell(r - 1, c).bottom;
            slot = Held(slot, s.edges[CellStyle::Top], kOwnerAfter, stamp);
        }
        if (s.edges[CellStyle::Left].style != EdgeStyle::None) {
            Edge& slot = m_sheet.GetCell(r, c - 1).right;
            slot = Held(slot, s.edges[CellStyle::Left], kOwnerAfter, stamp);
        }
        CellData& target = m_sheet.GetCell(r, c); // the edges above may have moved the cell
        basic::Variant v;
        if (type == u"s") {
            bool number = false;
            const int index = value.toInt(&number);
            if (number && index >= 0 && index < int(m_strings.size()))
                v = StringValue(m_strings[size_t(index)], target);
            else if (m_missingStrings++ == 0)
                m_firstMissingString = QStringLiteral("%1%2").arg(SheetPrefix(m_sheet.name), AreaAddress({r, c, r, c}, false, false));
        } else if (type == u"inlineStr") {
            v = StringValue(inlineString, target);
        } else if (type == u"b") {
            v = basic::Variant(value == u"1");
        } else if (type == u"e") {
            v = basic::Variant::MakeError(ErrorCode(value));
        } else if (type == u"str") {
            v = basic::Variant(Unescaped(value));
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double d = value.toDouble(&ok);
            v = ok ? basic::Variant(d) : basic::Variant(value);
        }
        if (hasFormula && (!formula.isEmpty() || shared >= 0))
            formulas.push_back({r, c, formula, v, type == u"str" && value.isEmpty(), shared, r, c});
        else
            target.value = v;
        return c;
    }

    // The text of a string item, with its runs on the cell.
    static basic::Variant StringValue(const SharedString& str, CellData& cell)
    {
        for (size_t i = 0; i < str.runs.size(); ++i) {
            const int start = str.runs[i].first;
            const int end = i + 1 < str.runs.size() ? str.runs[i + 1].first : int(str.text.size());
            Run run{start, end - start, {}};
            const quint64 runStamp = NextStamp();
            for (int p = 0; p < kPropCount; ++p)
                if (IsFontProp(Prop(p)))
                    run.format.Set(Prop(p), str.runs[i].second[size_t(p)], runStamp);
            cell.runs.push_back(run);
        }
        return basic::Variant(str.text);
    }

    void ReadMerges(Xml& x)
    {
        while (x.Child()) {
            if (x.name() == u"mergeCell") {
                const Rect area = Area(x, x.Attr("ref"));
                if (const std::vector<int> meeting = m_sheet.merges.Meeting(area); !meeting.empty())
                    throw Refused{QStringLiteral("%1: merged areas %2 and %3 overlap")
                                      .arg(x.Part(), AreaAddress(m_sheet.merges.Slot(meeting.front()), false, false),
                                           x.Attr("ref"))};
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

    struct SharedFormula {
        int row, col;
        QString text;
    };

    SheetData& m_sheet;
    // Cells whose shared string does not exist, and the first of them.
    int m_missingStrings = 0;
    QString m_firstMissingString;

public:
    // What the cells of missing shared strings lost, for the report.
    QString MissingStrings() const
    {
        if (m_missingStrings == 0)
            return QString();
        return m_missingStrings == 1
                   ? QStringLiteral("the text of %1 (no such shared string)").arg(m_firstMissingString)
                   : QStringLiteral("the texts of %1 cells without their shared string, the first %2")
                         .arg(m_missingStrings)
                         .arg(m_firstMissingString);
    }

    // The places whose cell style the file does not have, for the report:
    // they keep the default format.
    QString MissingStyles() const
    {
        if (m_missingStyles == 0)
            return QString();
        return m_missingStyles == 1
                   ? QStringLiteral("the format of %1 (no such cell style %2)").arg(m_firstMissingStyle).arg(m_firstMissingIndex)
                   : QStringLiteral("the formats of %1 places without their cell style, the first %2 (%3)")
                         .arg(m_missingStyles)
                         .arg(m_firstMissingStyle)
                         .arg(m_firstMissingIndex);
    }

private:
    // The style of a cell (r, c), a row (c 0) or columns from c on (r 0).
    const CellStyle& StyleOf(int index, int r, int c)
    {
        if (!m_styles.Has(index) && m_missingStyles++ == 0) {
            const QString place = r == 0   ? ColumnLetters(c) + QLatin1Char(':') + ColumnLetters(c)
                                  : c == 0 ? QStringLiteral("%1:%1").arg(r)
                                           : AreaAddress({r, c, r, c}, false, false);
            m_firstMissingStyle = SheetPrefix(m_sheet.name) + place;
            m_firstMissingIndex = index;
        }
        return m_styles.Of(index);
    }
    int m_missingStyles = 0;
    int m_firstMissingIndex = 0;
    QString m_firstMissingStyle;

    const Styles& m_styles;
    const std::vector<SharedString>& m_strings;
    const FileColours& m_colours;
    std::map<int, SharedFormula> m_shared;
    std::map<int, int> m_columnStyle;
    int m_tailMin = kMaxColumns + 1, m_tailStyle = 0; // the sheet's own format, from this column on
};

constexpr double kEmuPerPoint = 12700;

// Points from EMU, kept to the EMU that the writer rounds to.
double Points(const QString& emu, const Xml& x)
{
    bool ok = false;
    const qint64 v = emu.toLongLong(&ok);
    if (!ok || v < 0 || v > (qint64(1) << 40))
        throw Refused{QStringLiteral("%1: \"%2\" is not a distance").arg(x.Part(), emu)};
    return v / kEmuPerPoint;
}

// A drawing's anchor cell: 0-based column and row with EMU offsets.
void ReadCorner(Xml& x, int* col, double* colOff, int* row, double* rowOff)
{
    while (x.Child()) {
        const QString text = x.Text().trimmed();
        const QStringView n = x.name();
        if (n == u"col" || n == u"row") {
            bool ok = false;
            const int v = text.toInt(&ok);
            const int limit = n == u"col" ? kMaxColumns : kMaxRows;
            if (!ok || v < 0 || v >= limit)
                throw Refused{QStringLiteral("%1: anchor %2 %3 lies outside the sheet").arg(x.Part(), n, text)};
            *(n == u"col" ? col : row) = v + 1;
        } else if (n == u"colOff") {
            *colOff = Points(text, x);
        } else if (n == u"rowOff") {
            *rowOff = Points(text, x);
        }
    }
}

// Where a drawing or its pictures point back into the chain that led to
// them, the package is refused rather than read in a circle.
void CheckChain(const std::vector<QString>& chain, const QString& target)
{
    if (std::find(chain.begin(), chain.end(), target) != chain.end())
        throw Refused{QStringLiteral("%1: a relationship loop through %2").arg(chain.back(), target)};
}

// The pictures of a drawing part, in z-order, in any of the three
// anchors; other drawing objects go into the report.
void ReadDrawing(const std::map<QString, QByteArray>& parts, const QString& target, std::vector<QString> chain,
                 SheetData& sheet, std::set<QString>* dropped)
{
    CheckChain(chain, target);
    const auto it = parts.find(target);
    if (it == parts.end())
        return;
    chain.push_back(target);
    const auto media = ReadRelationships(parts, target);
    Xml x(it->second, target);
    if (!x.Root() || x.name() != u"wsDr")
        throw Refused{QStringLiteral("%1: not a drawing").arg(target)};
    while (x.Child()) {
        const QStringView anchor = x.name();
        if (anchor != u"twoCellAnchor" && anchor != u"oneCellAnchor" && anchor != u"absoluteAnchor") {
            x.Skip();
            continue;
        }
        auto shape = std::make_shared<ShapeData>();
        bool hasTo = false, picture = false;
        double x0 = 0, y0 = 0, cx = 0, cy = 0;
        QString embed;
        while (x.Child()) {
            const QStringView n = x.name();
            if (n == u"from") {
                ReadCorner(x, &shape->fromCol, &shape->fromX, &shape->fromRow, &shape->fromY);
            } else if (n == u"to") {
                ReadCorner(x, &shape->toCol, &shape->toX, &shape->toRow, &shape->toY);
                hasTo = true;
            } else if (n == u"pos") {
                x0 = Points(x.Attr("x"), x);
                y0 = Points(x.Attr("y"), x);
                x.Skip();
            } else if (n == u"ext") {
                cx = Points(x.Attr("cx"), x);
                cy = Points(x.Attr("cy"), x);
                x.Skip();
            } else if (n == u"pic") {
                picture = true;
                while (x.Child()) {
                    if (x.name() == u"nvPicPr") {
                        while (x.Child()) {
                            if (x.name() == u"cNvPr")
                                shape->name = x.Attr("name");
                            x.Skip();
                        }
                    } else if (x.name() == u"blipFill") {
                        while (x.Child()) {
                            if (x.name() == u"blip")
                                embed = x.Attr(kRelNs, "embed");
                            x.Skip();
                        }
                    } else {
                        x.Skip();
                    }
                }
            } else if (n == u"graphicFrame") {
                dropped->insert(QStringLiteral("charts"));
                x.Skip();
            } else if (n == u"sp" || n == u"cxnSp" || n == u"grpSp") {
                dropped->insert(QStringLiteral("shapes"));
                x.Skip();
            } else {
                x.Skip();
            }
        }
        if (!picture)
            continue;
        const auto m = media.find(embed);
        const QString file = m == media.end() ? QString() : m->second;
        CheckChain(chain, file);
        const auto bytes = parts.find(file);
        if (bytes == parts.end()) {
            dropped->insert(QStringLiteral("linked pictures"));
            continue;
        }
        shape->bytes = bytes->second;
        shape->format = PictureFormat(shape->bytes);
        if (shape->format.isEmpty()) {
            // Pictures in formats the model does not hold are dropped; bytes
            // that are no picture at all are a damaged file.
            static const QStringList kForeign = {QStringLiteral("emf"), QStringLiteral("wmf"), QStringLiteral("svg"),
                                                 QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("wdp")};
            if (!kForeign.contains(file.section(u'.', -1).toLower()))
                throw Refused{QStringLiteral("%1: not a picture").arg(file)};
            dropped->insert(QStringLiteral("pictures in %1").arg(file.section(u'.', -1).toUpper()));
            continue;
        }
        if (anchor == u"absoluteAnchor")
            PlacePicture(sheet, x0, y0, cx, cy, shape.get());
        else if (!hasTo)
            PlacePicture(sheet, ColumnLeft(sheet, shape->fromCol) + shape->fromX,
                         RowTop(sheet, shape->fromRow) + shape->fromY, cx, cy, shape.get());
        sheet.shapes.push_back(shape);
    }
}

// The report of what a package holds beyond the model, by the parts left
// unread.
void ReportParts(const std::map<QString, QByteArray>& parts, const std::set<QString>& read, std::set<QString>* dropped)
{
    static const std::vector<std::pair<QString, QString>> kKinds = {
        {QStringLiteral("xl/charts/"), QStringLiteral("charts")},
        {QStringLiteral("xl/chartsheets/"), QStringLiteral("chart sheets")},
        {QStringLiteral("xl/comments"), QStringLiteral("comments")},
        {QStringLiteral("xl/threadedComments/"), QStringLiteral("comments")},
        {QStringLiteral("xl/drawings/vmlDrawing"), QStringLiteral("comments")},
        {QStringLiteral("xl/tables/"), QStringLiteral("tables")},
        {QStringLiteral("xl/pivot"), QStringLiteral("pivot tables")},
        {QStringLiteral("xl/externalLinks/"), QStringLiteral("external links")},
        {QStringLiteral("xl/vbaProject"), QStringLiteral("VBA")},
        {QStringLiteral("customXml/"), QStringLiteral("custom XML")},
        {QStringLiteral("xl/embeddings/"), QStringLiteral("embedded objects")},
    };
    // Parts that hold nothing the model keeps or derives anew.
    static const QStringList kQuiet = {QStringLiteral("[Content_Types].xml"), QStringLiteral("docProps/"),
                                       QStringLiteral("xl/theme/"), QStringLiteral("xl/calcChain.xml"),
                                       QStringLiteral("xl/printerSettings/"), QStringLiteral("xl/media/")};
    for (const auto& [name, bytes] : parts) {
        if (read.count(name) || name.endsWith(QStringLiteral(".rels")))
            continue;
        if (std::any_of(kQuiet.begin(), kQuiet.end(), [&](const QString& q) { return name.startsWith(q); }))
            continue;
        const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return name.startsWith(k.first); });
        dropped->insert(kind != kKinds.end() ? kind->second : name);
    }
}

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
    std::set<QString> read{workbookPart}, dropped;

    std::map<QString, QString> types;
    const auto rels = ReadRelationships(parts, workbookPart, &types);
    const auto part = [&](const char* type) {
        for (const auto& [id, target] : rels) {
            if (types[id] == QLatin1String(type)) {
                const auto it = parts.find(target);
                if (it == parts.end())
                    return QByteArray();
                if (target == workbookPart)
                    throw Refused{QStringLiteral("%1: a relationship loop through itself").arg(workbookPart)};
                read.insert(target);
                return it->second;
            }
        }
        return QByteArray();
    };
    FileColours colours;
    colours.ReadTheme(part("theme"));
    const Styles styles = ReadStyles(part("styles"), colours);
    const std::vector<SharedString> strings = ReadStrings(part("sharedStrings"), colours);

    Xml x(wb->second, workbookPart);
    if (!x.Root() || x.name() != u"workbook")
        throw Refused{QStringLiteral("%1: no workbook").arg(workbookPart)};
    int activeTab = 0;
    struct SheetEntry {
        QString name, target;
    };
    std::vector<SheetEntry> sheets;
    std::vector<int> fileIndex; // the workbook's sheet position of each sheet read
    struct PendingName {
        QString name, text;
        int sheet; // the workbook's sheet position of its scope; -1 the workbook
    };
    std::vector<PendingName> names;
    int position = 0;
    while (x.Child()) {
        if (x.name() == u"bookViews") {
            while (x.Child()) {
                if (x.name() == u"workbookView")
                    activeTab = x.Int("activeTab");
                x.Skip();
            }
        } else if (x.name() == u"sheets") {
            while (x.Child()) {
                if (x.name() == u"sheet") {
                    const QString id = x.Attr(kRelNs, "id");
                    const auto target = rels.find(id);
                    if (target != rels.end() && types[id] != u"worksheet") {
                        dropped.insert(QStringLiteral("chart sheets"));
                    } else {
                        sheets.push_back({x.Attr("name"), target == rels.end() ? QString() : target->second});
                        fileIndex.push_back(position);
                    }
                    ++position;
                }
                x.Skip();
            }
        } else if (x.name() == u"definedNames") {
            while (x.Child()) {
                if (x.name() == u"definedName") {
                    const QString name = x.Attr("name");
                    const QString sheetId = x.Attr("localSheetId");
                    const QString text = x.Text();
                    // A filter's hidden name goes with the filter.
                    if (!name.startsWith(QStringLiteral("_xlnm._FilterDatabase"), Qt::CaseInsensitive))
                        names.push_back({name, Unescaped(text), sheetId.isEmpty() ? -1 : sheetId.toInt()});
                } else {
                    x.Skip();
                }
            }
        } else {
            x.Skip();
        }
    }
    if (sheets.empty())
        throw Refused{QStringLiteral("%1: the workbook has no sheets").arg(workbookPart)};

    std::vector<std::unique_ptr<SheetReader>> readers;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const SheetEntry& entry = sheets[i];
        const auto it = parts.find(entry.target);
        if (entry.target.isEmpty() || it == parts.end())
            throw Refused{QStringLiteral("the part of sheet \"%1\" is missing").arg(entry.name)};
        if (read.count(entry.target))
            throw Refused{QStringLiteral("%1: a relationship loop through %2").arg(workbookPart, entry.target)};
        if (!IsAcceptedSheetName(*book, entry.name, nullptr))
            throw Refused{QStringLiteral("%1: \"%2\" is not a sheet name of its own").arg(workbookPart, entry.name)};
        read.insert(entry.target);
        auto sheet = std::make_shared<SheetData>();
        sheet->book = book;
        sheet->name = entry.name;
        book->sheets.push_back(sheet);
        readers.push_back(std::make_unique<SheetReader>(*sheet, styles, strings, colours));
        SheetReader& reader = *readers.back();
        Xml sx(it->second, entry.target);
        reader.Read(sx);
        for (const QString& kind : reader.dropped)
            dropped.insert(kind);
        if (const QString missing = reader.MissingStrings(); !missing.isEmpty())
            dropped.insert(missing);
        if (const QString missing = reader.MissingStyles(); !missing.isEmpty())
            dropped.insert(missing);
        const auto sheetRels = ReadRelationships(parts, entry.target);
        for (const auto& [index, id] : reader.linkIds) {
            const auto l = sheetRels.find(id);
            if (l != sheetRels.end())
                sheet->links[size_t(index)].address = l->second;
        }
        const auto drawing = sheetRels.find(reader.drawingId);
        if (!reader.drawingId.isEmpty() && drawing != sheetRels.end()) {
            ReadDrawing(parts, drawing->second, {workbookPart, entry.target}, *sheet, &dropped);
            read.insert(drawing->second);
        }
    }
    for (const auto& sheet : book->sheets)
        sheet->pictureCounter = int(sheet->shapes.size());
    // Names refer to any sheet, so they come once all are there.
    for (const PendingName& pending : names) {
        auto name = std::make_shared<NameData>();
        std::shared_ptr<SheetData> scope;
        if (pending.sheet >= 0) {
            const auto at = std::find(fileIndex.begin(), fileIndex.end(), pending.sheet);
            if (at == fileIndex.end())
                continue; // a name of a dropped chart sheet
            scope = book->sheets[size_t(at - fileIndex.begin())];
        }
        name->name = scope && pending.name.compare(QStringLiteral("_xlnm.Print_Area"), Qt::CaseInsensitive) == 0
                         ? QStringLiteral("Print_Area")
                         : pending.name;
        name->scope = scope;
        if (FindName(*book, scope.get(), name->name))
            throw Refused{QStringLiteral("%1: the name \"%2\" is defined twice").arg(workbookPart, pending.name)};
        const QString text = QLatin1Char('=') + pending.text.trimmed();
        if (!SetRefersTo(*name, *book, scope, text)) {
            name->isArea = false;
            name->text = text;
        }
        book->names.push_back(name);
    }
    // Formulas refer across sheets, so they are parsed once all are there.
    // One beyond the bounds keeps its cached value, and the report names the
    // first such cell.
    QString beyond;
    int beyondCount = 0;
    for (size_t i = 0; i < readers.size(); ++i) {
        SheetData& sheet = *book->sheets[i];
        for (const auto& f : readers[i]->formulas) {
            auto formula = std::make_shared<Formula>();
            CellData& cell = sheet.GetCell(f.row, f.col);
            QString limit;
            bool parsed = !f.text.isEmpty() &&
                          ParseFormula(f.text, *book, f.masterRow, f.masterCol, false, formula.get(), &limit);
            if (!limit.isEmpty() && beyondCount++ == 0)
                beyond = QStringLiteral("the formula in %1%2 %3")
                             .arg(SheetPrefix(sheet.name), AreaAddress({f.row, f.col, f.row, f.col}, false, false), limit);
            if (parsed && (f.masterRow != f.row || f.masterCol != f.col)) {
                // A shared formula's other cells: the same relative
                // references from their own place.
                const QString r1c1 = FormulaText(*formula, f.masterRow, f.masterCol, true);
                formula = std::make_shared<Formula>();
                parsed = ParseFormula(r1c1, *book, f.row, f.col, true, formula.get());
            }
            if (parsed) {
                formula->cached = f.cached;
                formula->emptyResult = f.empty;
                formula->generation = book->generation;
                PlaceFormula(sheet, cell, formula);
            } else {
                cell.value = f.cached; // a formula the stand-in cannot parse keeps its value
            }
        }
    }
    if (beyondCount == 1)
        dropped.insert(beyond);
    else if (beyondCount > 1)
        dropped.insert(QStringLiteral("%1 formulas beyond the bounds; %2").arg(beyondCount).arg(beyond));
    ReportParts(parts, read, &dropped);
    book->droppedParts = QStringList(dropped.begin(), dropped.end());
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
        book->droppedParts.clear();
        return refused.reason;
    }
    return {};
}

} // namespace excel::detail
