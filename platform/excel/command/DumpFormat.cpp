#include "platform/excel/command/DumpFormat.h"

namespace excel::command {

using detail::Prop;

QString FormatKey(Prop p, bool rgbColour)
{
    switch (p) {
    case Prop::FontName: return QStringLiteral("Font.Name");
    case Prop::FontSize: return QStringLiteral("Font.Size");
    case Prop::Bold: return QStringLiteral("Font.Bold");
    case Prop::Italic: return QStringLiteral("Font.Italic");
    case Prop::Underline: return QStringLiteral("Font.Underline");
    case Prop::FontColor: return rgbColour ? QStringLiteral("Font.Color") : QStringLiteral("Font.ColorIndex");
    case Prop::Superscript: return QStringLiteral("Font.Superscript");
    case Prop::Subscript: return QStringLiteral("Font.Subscript");
    case Prop::HAlign: return QStringLiteral("HorizontalAlignment");
    case Prop::VAlign: return QStringLiteral("VerticalAlignment");
    case Prop::Orientation: return QStringLiteral("Orientation");
    case Prop::Wrap: return QStringLiteral("WrapText");
    case Prop::Shrink: return QStringLiteral("ShrinkToFit");
    case Prop::AddIndent: return QStringLiteral("AddIndent");
    case Prop::IndentLevel: return QStringLiteral("IndentLevel");
    case Prop::ReadingOrder: return QStringLiteral("ReadingOrder");
    case Prop::NumberFormat: return QStringLiteral("NumberFormat");
    case Prop::Fill: return rgbColour ? QStringLiteral("Interior.Color") : QStringLiteral("Interior.ColorIndex");
    case Prop::Count: break;
    }
    return {};
}

QString Quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar ch : text) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
            out += QLatin1Char('\\') + ch;
        else if (ch == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else
            out += ch;
    }
    return out + QLatin1Char('"');
}

QString Number(double value) { return QString::number(value, 'g', 15); }

QString Boolean(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace excel::command
