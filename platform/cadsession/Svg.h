#pragma once
// What the stand-ins' SVG painters share: a sheet drawn at true size
// (1 user unit = 1 mm) with y up, the paper's origin at its lower left.
// Deterministic: at most 3 decimals, no "-0", nothing time-dependent.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cadsession {

// A box in paper mm that grows to take points.
struct SvgBox {
    double left = 0, bottom = 0, right = 0, top = 0;
    void Take(double x, double y);
    SvgBox Grown(double margin) const { return {left - margin, bottom - margin, right + margin, top + margin}; }
};

class SvgWriter {
public:
    // A number with at most 3 decimals and no trailing zeros.
    static QString N(double value);
    // Text for element content and attributes; characters that XML cannot
    // hold are drawn as visible stand-ins, so the SVG stays well-formed.
    static QString Escape(const QString& text);

    // The <svg> element sized to the box, its <title>, and the group that
    // turns y up.
    void Head(const SvgBox& box, const QString& title);
    // The white paper with its grey edge.
    void Paper(double width, double height);
    // A segment with its name as data-name and tooltip.
    void Line(const QString& name, double x1, double y1, double x2, double y2, double width,
              const QString& stroke = QStringLiteral("black"));
    // Opens a text drawn the right way up at (x, y), turned by `angle`
    // degrees as the drawing gives it (y up), `transform` added to its
    // group's (a condensing scale): a <text> with its name as data-name and
    // tooltip and `attributes` added (a fill). Its lines follow as <tspan>s.
    void OpenText(double x, double y, double angle, const QString& transform, const QString& name, double fontSize,
                  const QString& anchor, const QString& attributes = QString());
    // Closes the text, with its name small above it where `names` is set.
    void CloseText(const QString& name, bool names);
    SvgWriter& operator<<(const QString& line)
    {
        m_lines << line;
        return *this;
    }
    const QStringList& Lines() const { return m_lines; }
    // Closes the flip group and the <svg>; the UTF-8 text with a final LF.
    QByteArray Finish();

private:
    QStringList m_lines;
};

} // namespace cadsession
