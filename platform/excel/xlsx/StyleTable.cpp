#include "platform/excel/xlsx/StyleTable.h"

#include "platform/excel/Colour.h"
#include "platform/excel/ExcelConstants.h"
#include "platform/excel/xlsx/XlsxMaps.h"

namespace excel::detail {

namespace {

const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");

const PropValue& P(const std::array<PropValue, kPropCount>& props, Prop p) { return props[size_t(p)]; }

template <typename F>
QByteArray Fragment(F write)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    write(w);
    return xml;
}

void WriteEdge(QXmlStreamWriter& w, const QString& element, const Edge& edge)
{
    w.writeStartElement(element);
    if (edge.style != EdgeStyle::None) {
        w.writeAttribute(QStringLiteral("style"), EdgeStyleName(edge.style));
        WriteColour(w, QStringLiteral("color"), edge.colour);
    }
    w.writeEndElement();
}

void WriteList(const QString& element, const std::vector<QByteArray>& items, QByteArray* out)
{
    out->append("<" + element.toLatin1() + " count=\"" + QByteArray::number(qsizetype(items.size())) + "\">");
    for (const QByteArray& item : items)
        out->append(item);
    out->append("</" + element.toLatin1() + ">");
}

} // namespace

CellStyle CellStyle::Default()
{
    CellStyle s;
    for (int i = 0; i < kPropCount; ++i)
        s.props[size_t(i)] = DefaultValue(Prop(i));
    return s;
}

void WriteColour(QXmlStreamWriter& w, const QString& element, int code)
{
    const Colour colour = Colour::FromCode(code);
    w.writeStartElement(element);
    if (colour.IsIndex()) {
        w.writeAttribute(QStringLiteral("indexed"), QString::number(colour.PaletteIndex() + 7));
    } else if (colour.IsRgb()) {
        const int vb = colour.VbColor();
        const int rgb = ((vb & 0xFF) << 16) | (vb & 0xFF00) | ((vb >> 16) & 0xFF);
        w.writeAttribute(QStringLiteral("rgb"), QStringLiteral("FF%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper());
    } else {
        w.writeAttribute(QStringLiteral("auto"), QStringLiteral("1"));
    }
    w.writeEndElement();
}

void WriteFontProps(QXmlStreamWriter& w, const std::array<PropValue, kPropCount>& props, bool run)
{
    if (P(props, Prop::Bold).num != 0)
        w.writeEmptyElement(QStringLiteral("b"));
    if (P(props, Prop::Italic).num != 0)
        w.writeEmptyElement(QStringLiteral("i"));
    const QString underline = UnderlineName(int(P(props, Prop::Underline).num));
    if (!underline.isEmpty()) {
        w.writeEmptyElement(QStringLiteral("u"));
        if (underline != u"single")
            w.writeAttribute(QStringLiteral("val"), underline);
    }
    const bool sup = P(props, Prop::Superscript).num != 0, sub = P(props, Prop::Subscript).num != 0;
    if (sup || sub) {
        w.writeEmptyElement(QStringLiteral("vertAlign"));
        w.writeAttribute(QStringLiteral("val"), sup ? QStringLiteral("superscript") : QStringLiteral("subscript"));
    }
    w.writeEmptyElement(QStringLiteral("sz"));
    w.writeAttribute(QStringLiteral("val"), XmlNumber(P(props, Prop::FontSize).num));
    if (!Colour::FromCode(int(P(props, Prop::FontColor).num)).IsAutomatic())
        WriteColour(w, QStringLiteral("color"), int(P(props, Prop::FontColor).num));
    w.writeEmptyElement(run ? QStringLiteral("rFont") : QStringLiteral("name"));
    w.writeAttribute(QStringLiteral("val"), P(props, Prop::FontName).text);
}

StyleTable::StyleTable()
{
    // Format 0 is the Normal style; fill 1 is the pattern every file carries.
    Index(CellStyle::Default());
    m_fills.push_back("<fill><patternFill patternType=\"gray125\"/></fill>");
}

int StyleTable::Intern(QHash<QByteArray, int>& seen, std::vector<QByteArray>& list, const QByteArray& xml)
{
    const auto it = seen.constFind(xml);
    if (it != seen.constEnd())
        return it.value();
    const int id = int(list.size());
    seen.insert(xml, id);
    list.push_back(xml);
    return id;
}

int StyleTable::Index(const CellStyle& style)
{
    QByteArray raw;
    raw.reserve(512);
    for (const PropValue& v : style.props) {
        raw.append(reinterpret_cast<const char*>(&v.num), sizeof v.num);
        raw.append(reinterpret_cast<const char*>(v.text.constData()), v.text.size() * 2).append('\0');
    }
    for (const Edge& e : style.edges)
        raw.append(char(e.style)).append(reinterpret_cast<const char*>(&e.colour), sizeof e.colour);
    const auto known = m_known.constFind(raw);
    if (known != m_known.constEnd())
        return known.value();
    const int index = Build(style);
    m_known.insert(raw, index);
    return index;
}

int StyleTable::Build(const CellStyle& style)
{
    const auto& props = style.props;
    const int font = Intern(m_fontIds, m_fonts, Fragment([&](QXmlStreamWriter& w) {
                                w.writeStartElement(QStringLiteral("font"));
                                WriteFontProps(w, props, false);
                                w.writeEndElement();
                            }));
    const int fillCode = int(P(props, Prop::Fill).num);
    int fill = 0;
    if (!Colour::FromCode(fillCode).IsNone()) {
        // Fill 1 is taken by the gray pattern before any colour comes.
        fill = Intern(m_fillIds, m_fills, Fragment([&](QXmlStreamWriter& w) {
                          w.writeStartElement(QStringLiteral("fill"));
                          w.writeStartElement(QStringLiteral("patternFill"));
                          w.writeAttribute(QStringLiteral("patternType"), QStringLiteral("solid"));
                          WriteColour(w, QStringLiteral("fgColor"), fillCode);
                          w.writeEmptyElement(QStringLiteral("bgColor"));
                          w.writeAttribute(QStringLiteral("indexed"), QStringLiteral("64"));
                          w.writeEndElement();
                          w.writeEndElement();
                      }));
    } else if (m_fills.empty()) {
        m_fills.push_back("<fill><patternFill patternType=\"none\"/></fill>");
    }
    const int border = Intern(m_borderIds, m_borders, Fragment([&](QXmlStreamWriter& w) {
                                  w.writeStartElement(QStringLiteral("border"));
                                  WriteEdge(w, QStringLiteral("left"), style.edges[CellStyle::Left]);
                                  WriteEdge(w, QStringLiteral("right"), style.edges[CellStyle::Right]);
                                  WriteEdge(w, QStringLiteral("top"), style.edges[CellStyle::Top]);
                                  WriteEdge(w, QStringLiteral("bottom"), style.edges[CellStyle::Bottom]);
                                  w.writeEmptyElement(QStringLiteral("diagonal"));
                                  w.writeEndElement();
                              }));
    const QString& format = P(props, Prop::NumberFormat).text;
    int numFmt = BuiltinFormatId(format);
    if (numFmt < 0) {
        for (const auto& [id, text] : m_numFmts) {
            if (text == format)
                numFmt = id;
        }
        if (numFmt < 0) {
            numFmt = 164 + int(m_numFmts.size());
            m_numFmts.emplace_back(numFmt, format);
        }
    }

    const QString h = HorizontalName(int(P(props, Prop::HAlign).num));
    const QString v = VerticalName(int(P(props, Prop::VAlign).num));
    const int rotation = TextRotation(int(P(props, Prop::Orientation).num));
    const bool wrap = P(props, Prop::Wrap).num != 0, shrink = P(props, Prop::Shrink).num != 0;
    const int indent = int(P(props, Prop::IndentLevel).num);
    const int order = ReadingOrderCode(int(P(props, Prop::ReadingOrder).num));
    const bool aligned = !h.isEmpty() || !v.isEmpty() || rotation || wrap || shrink || indent || order;
    return Intern(m_xfIds, m_xfs, Fragment([&](QXmlStreamWriter& w) {
                      w.writeStartElement(QStringLiteral("xf"));
                      w.writeAttribute(QStringLiteral("numFmtId"), QString::number(numFmt));
                      w.writeAttribute(QStringLiteral("fontId"), QString::number(font));
                      w.writeAttribute(QStringLiteral("fillId"), QString::number(fill));
                      w.writeAttribute(QStringLiteral("borderId"), QString::number(border));
                      w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
                      const auto apply = [&](const char* name, bool on) {
                          if (on)
                              w.writeAttribute(QString::fromLatin1(name), QStringLiteral("1"));
                      };
                      apply("applyNumberFormat", numFmt != 0);
                      apply("applyFont", font != 0);
                      apply("applyFill", fill != 0);
                      apply("applyBorder", border != 0);
                      apply("applyAlignment", aligned);
                      if (aligned) {
                          w.writeEmptyElement(QStringLiteral("alignment"));
                          if (!h.isEmpty())
                              w.writeAttribute(QStringLiteral("horizontal"), h);
                          if (!v.isEmpty())
                              w.writeAttribute(QStringLiteral("vertical"), v);
                          if (rotation)
                              w.writeAttribute(QStringLiteral("textRotation"), QString::number(rotation));
                          apply("wrapText", wrap);
                          if (indent)
                              w.writeAttribute(QStringLiteral("indent"), QString::number(indent));
                          apply("shrinkToFit", shrink);
                          if (order)
                              w.writeAttribute(QStringLiteral("readingOrder"), QString::number(order));
                      }
                      w.writeEndElement();
                  }));
}

QByteArray StyleTable::Part() const
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet xmlns=\"" +
                     kMainNs.toLatin1() + "\">";
    if (!m_numFmts.empty()) {
        out += "<numFmts count=\"" + QByteArray::number(qsizetype(m_numFmts.size())) + "\">";
        for (const auto& [id, text] : m_numFmts) {
            out += Fragment([&](QXmlStreamWriter& w) {
                w.writeEmptyElement(QStringLiteral("numFmt"));
                w.writeAttribute(QStringLiteral("numFmtId"), QString::number(id));
                w.writeAttribute(QStringLiteral("formatCode"), text);
            });
        }
        out += "</numFmts>";
    }
    WriteList(QStringLiteral("fonts"), m_fonts, &out);
    WriteList(QStringLiteral("fills"), m_fills, &out);
    WriteList(QStringLiteral("borders"), m_borders, &out);
    out += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    WriteList(QStringLiteral("cellXfs"), m_xfs, &out);
    out += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
    out += "</styleSheet>";
    return out;
}

} // namespace excel::detail
