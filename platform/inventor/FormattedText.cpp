#include "platform/inventor/FormattedText.h"

#include <QHash>
#include <QRegularExpression>

namespace inventor {
namespace {

using cadsession::Failure;
using cadsession::Result;

const QStringList& KnownTags()
{
    static const QStringList tags{
        QStringLiteral("StyleOverride"),    QStringLiteral("Br"),           QStringLiteral("DerivedProperty"),
        QStringLiteral("Property"),         QStringLiteral("Prompt"),       QStringLiteral("Parameter"),
        QStringLiteral("PhysicalProperty"), QStringLiteral("DimensionValue"), QStringLiteral("DrawingViewName"),
        QStringLiteral("DrawingViewScale"), QStringLiteral("Delimiter"),    QStringLiteral("HoleProperty"),
        QStringLiteral("Stack")};
    return tags;
}

struct Token {
    enum class Type { Text, Open, Close, Empty } type = Type::Text;
    QString text; // the decoded text, or the tag's name
    QString raw;  // as written
    QHash<QString, QString> attributes;
};

QString Decode(const QString& text)
{
    static const QList<std::pair<QString, QString>> kEntities{
        {QStringLiteral("&quot;"), QStringLiteral("\"")}, {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},    {QStringLiteral("&apos;"), QStringLiteral("'")},
        {QStringLiteral("&amp;"), QStringLiteral("&")}};
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        bool matched = false;
        if (text[i] == QLatin1Char('&')) {
            for (const auto& [entity, character] : kEntities) {
                if (text.mid(i, entity.size()) == entity) {
                    out += character;
                    i += entity.size();
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            out += text[i++];
    }
    return out;
}

Result<QList<Token>> Tokens(const QString& formatted)
{
    static const QRegularExpression kAttribute(QStringLiteral("([A-Za-z]+)\\s*=\\s*(?:'([^']*)'|\"([^\"]*)\")"));
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < formatted.size()) {
        const qsizetype open = formatted.indexOf(QLatin1Char('<'), i);
        if (open != i) {
            const QString text = formatted.mid(i, open < 0 ? -1 : open - i);
            tokens.append({Token::Type::Text, Decode(text), text, {}});
            if (open < 0)
                break;
        }
        const qsizetype close = formatted.indexOf(QLatin1Char('>'), open);
        QString inside = formatted.mid(open + 1, close < 0 ? -1 : close - open - 1);
        const bool closing = inside.startsWith(QLatin1Char('/'));
        qsizetype nameEnd = closing ? 1 : 0;
        while (nameEnd < inside.size() && inside[nameEnd].isLetter())
            ++nameEnd;
        const QString name = inside.mid(closing ? 1 : 0, nameEnd - (closing ? 1 : 0));
        if (close < 0 || !KnownTags().contains(name))
            return Failure(QStringLiteral("FormattedText: unknown tag '<%1'").arg(closing ? QLatin1Char('/') + name : name));
        Token token;
        token.raw = formatted.mid(open, close - open + 1);
        token.text = name;
        const bool empty = inside.endsWith(QLatin1Char('/'));
        token.type = closing ? Token::Type::Close : empty ? Token::Type::Empty : Token::Type::Open;
        // Every attribute has its "="; a tag without one has none to match.
        const QString rest = inside.mid(nameEnd);
        auto it = rest.contains(QLatin1Char('=')) ? kAttribute.globalMatch(rest) : QRegularExpressionMatchIterator();
        while (it.hasNext()) {
            const auto match = it.next();
            token.attributes.insert(match.captured(1),
                                    Decode(match.capturedStart(2) >= 0 ? match.captured(2) : match.captured(3)));
        }
        tokens.append(token);
        i = close + 1;
    }
    return tokens;
}

// What a computed tag shows; none for a tag that only wraps its content.
std::optional<QString> Computed(const Token& token, const TextContext& context)
{
    if (token.text == QLatin1String("Property")) {
        const QString property = token.attributes.value(QStringLiteral("Name"));
        if (property == QLatin1String("Number of sheets"))
            return context.sheetCount ? QString::number(*context.sheetCount) : QString();
        if (property == QLatin1String("Sheet number"))
            return context.sheetNumber ? QString::number(*context.sheetNumber) : QString();
        return std::nullopt;
    }
    if (token.text == QLatin1String("DrawingViewName"))
        return context.viewName;
    if (token.text == QLatin1String("DrawingViewScale"))
        return context.viewScale;
    if (token.text == QLatin1String("DimensionValue"))
        return context.dimensionValue ? QString::number(*context.dimensionValue, 'g', 12) : QString();
    return std::nullopt;
}

// Walks the tokens: the callback gets text pieces (LF for a break) with the
// style in force. Computed tags replace their content.
template <class Put>
cadsession::Status Walk(const QList<Token>& tokens, const TextContext& context, StyledRun base, bool keepPrompts,
                        Put put)
{
    QList<StyledRun> styles{base};
    int skipping = 0;   // inside a computed tag's content
    int prompting = 0;  // inside a prompt kept verbatim
    for (const Token& token : tokens) {
        const bool prompt = token.text == QLatin1String("Prompt") && token.type != Token::Type::Text;
        if (keepPrompts && (prompting > 0 || prompt)) {
            if (prompt && token.type == Token::Type::Open)
                ++prompting;
            put(token.raw, styles.last());
            if (prompt && token.type == Token::Type::Close && prompting > 0)
                --prompting;
            continue;
        }
        switch (token.type) {
        case Token::Type::Text:
            if (skipping == 0) {
                QString text = token.text;
                text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
                put(text, styles.last());
            }
            break;
        case Token::Type::Open:
        case Token::Type::Empty: {
            if (token.text == QLatin1String("Br")) {
                put(QStringLiteral("\n"), styles.last());
                break;
            }
            if (const auto shown = Computed(token, context)) {
                if (skipping == 0)
                    put(*shown, styles.last());
                if (token.type == Token::Type::Open)
                    ++skipping;
                break;
            }
            if (token.text == QLatin1String("StyleOverride") && token.type == Token::Type::Open) {
                StyledRun style = styles.last();
                const auto flag = [&token](const char* name, bool current) {
                    const QString value = token.attributes.value(QString::fromLatin1(name));
                    return value.isEmpty() ? current : value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
                };
                if (token.attributes.contains(QStringLiteral("FontSize"))) {
                    bool ok = false;
                    const QString size = token.attributes.value(QStringLiteral("FontSize"));
                    const double value = QString(size).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                    if (!ok || value <= 0)
                        return Failure(QStringLiteral("FormattedText: not a font size '%1'").arg(size));
                    style.font = value;
                }
                style.bold = flag("Bold", style.bold);
                style.italic = flag("Italic", style.italic);
                style.underline = flag("Underline", style.underline);
                styles.append(style);
            }
            break;
        }
        case Token::Type::Close:
            if (token.text == QLatin1String("StyleOverride") && styles.size() > 1)
                styles.removeLast();
            else if (Computed(token, context) && skipping > 0)
                --skipping;
            break;
        }
    }
    return cadsession::Success();
}

} // namespace

cadsession::Status CheckFormattedText(const QString& formatted)
{
    // Plain text, without a tag, is always well formed.
    if (!formatted.contains(QLatin1Char('<')))
        return cadsession::Success();
    const auto tokens = Tokens(formatted);
    if (!tokens)
        return tokens.Error();
    return Walk(tokens.Value(), {}, {}, false, [](const QString&, const StyledRun&) {});
}

Result<QString> PlainText(const QString& formatted, const TextContext& context)
{
    const auto tokens = Tokens(formatted);
    if (!tokens)
        return tokens.Error();
    QString plain;
    const cadsession::Status walked = Walk(tokens.Value(), context, {}, true,
                                           [&plain](const QString& text, const StyledRun&) { plain += text; });
    if (!walked)
        return walked.Error();
    return plain.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString FormattedFromPlain(const QString& plain)
{
    QString text = plain;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '\n': out += QLatin1String("<Br/>"); break;
        default: out += c;
        }
    }
    return out;
}

std::optional<QString> PromptOf(const QString& formatted)
{
    const auto tokens = Tokens(formatted);
    if (!tokens)
        return std::nullopt;
    bool inside = false;
    QString code;
    for (const Token& token : tokens.Value()) {
        if (token.text == QLatin1String("Prompt") && token.type == Token::Type::Open) {
            inside = true;
        } else if (token.text == QLatin1String("Prompt") && token.type == Token::Type::Empty) {
            return QString();
        } else if (inside && token.type == Token::Type::Close && token.text == QLatin1String("Prompt")) {
            return code;
        } else if (inside && token.type == Token::Type::Text) {
            code += token.text;
        }
    }
    return inside ? std::optional<QString>(code) : std::nullopt;
}

Result<QList<StyledLine>> StyledLines(const QString& formatted, const TextContext& context, double font)
{
    const auto tokens = Tokens(formatted);
    if (!tokens)
        return tokens.Error();
    QList<StyledLine> lines{StyledLine()};
    StyledRun base;
    base.font = font;
    const cadsession::Status walked =
        Walk(tokens.Value(), context, base, false, [&lines](const QString& text, const StyledRun& style) {
            const QStringList parts = text.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    lines.append(StyledLine());
                if (parts[i].isEmpty())
                    continue;
                StyledRun run = style;
                run.text = parts[i];
                StyledLine& line = lines.last();
                if (!line.isEmpty() && line.last().font == run.font && line.last().bold == run.bold
                    && line.last().italic == run.italic && line.last().underline == run.underline)
                    line.last().text += run.text;
                else
                    line.append(run);
            }
        });
    if (!walked)
        return walked.Error();
    return lines;
}

} // namespace inventor
