#include "platform/cadsession/Svg.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace cadsession {

void SvgBox::Take(double x, double y)
{
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
}

QString SvgWriter::N(double value)
{
    double rounded = std::round(value * 1000) / 1000;
    if (rounded == 0)
        rounded = 0; // no "-0"
    static const QRegularExpression kTrailing(QStringLiteral("\\.?0+$"));
    return QString::number(rounded, 'f', 3).remove(kTrailing);
}

QString SvgWriter::Escape(const QString& text)
{
    // XML has no way to write the C0 controls but TAB, LF and CR, nor
    // U+FFFE and U+FFFF, nor half of a surrogate pair, not even as
    // references: they are drawn as their control pictures (U+2400…) and as
    // the replacement character.
    QString shown = text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t u = shown[i].unicode();
        const bool lone = QChar::isHighSurrogate(u) ? i + 1 >= shown.size() || !shown[i + 1].isLowSurrogate()
                          : QChar::isLowSurrogate(u) ? i == 0 || !shown[i - 1].isHighSurrogate()
                                                     : false;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            shown[i] = QChar(char16_t(0x2400 + u));
        else if (u == 0xFFFE || u == 0xFFFF || lone)
            shown[i] = QChar(char16_t(0xFFFD));
    }
    return shown.toHtmlEscaped();
}

void SvgWriter::Head(const SvgBox& box, const QString& title)
{
    const double width = box.right - box.left;
    const double height = box.top - box.bottom;
    m_lines << QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" height=\"%2mm\" "
                              "viewBox=\"%3 %4 %1 %2\">")
                   .arg(N(width), N(height), N(box.left), N(-box.top));
    m_lines << QStringLiteral("<title>%1</title>").arg(title);
    m_lines << QStringLiteral("<g transform=\"scale(1 -1)\">");
}

void SvgWriter::Paper(double width, double height)
{
    m_lines << QStringLiteral("<rect data-name=\"paper\" x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"white\" "
                              "stroke=\"#bbb\" stroke-width=\"0.2\"/>")
                   .arg(N(width), N(height));
}

void SvgWriter::Line(const QString& name, double x1, double y1, double x2, double y2, double width,
                     const QString& stroke)
{
    m_lines << QStringLiteral("<line data-name=\"%1\" x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\" stroke=\"%7\" "
                              "stroke-width=\"%6\"><title>%1</title></line>")
                   .arg(Escape(name), N(x1), N(y1), N(x2), N(y2), N(width), stroke);
}

void SvgWriter::OpenText(double x, double y, double angle, const QString& transform, const QString& name,
                         double fontSize, const QString& anchor, const QString& attributes)
{
    m_lines << QStringLiteral("<g transform=\"translate(%1 %2) scale(1 -1) rotate(%3)%4\">")
                   .arg(N(x), N(y), N(-angle), transform);
    m_lines << QStringLiteral("<text data-name=\"%1\" font-family=\"osifont, sans-serif\" font-size=\"%2\" "
                              "text-anchor=\"%3\"%4><title>%1</title>")
                   .arg(Escape(name), N(fontSize), anchor, attributes);
}

void SvgWriter::CloseText(const QString& name, bool names)
{
    m_lines << QStringLiteral("</text>");
    if (names)
        m_lines << QStringLiteral("<text font-family=\"sans-serif\" font-size=\"1.5\" fill=\"#888\" x=\"0\" y=\"-0.6\">%1"
                                  "</text>")
                       .arg(Escape(name));
    m_lines << QStringLiteral("</g>");
}

QByteArray SvgWriter::Finish()
{
    m_lines << QStringLiteral("</g>") << QStringLiteral("</svg>");
    return m_lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

} // namespace cadsession
