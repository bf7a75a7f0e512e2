#include "platform/excel/Formula.h"

#include "platform/basic/Compare.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/ModelData.h"
#include "platform/excel/NumberText.h"

#include <initializer_list>

namespace excel::detail {
namespace {

const char* const kKnownFunctions[] = {"IF",  "UPPER", "LEN", "TRIM",       "CONCATENATE",
                                      "AND", "OR",    "NOT", "SUBSTITUTE", "CLEAN"};

class Parser {
public:
    Parser(QStringView text, const WorkbookData& book, int row, int col, bool r1c1)
        : m_text(text), m_book(book), m_row(row), m_col(col), m_r1c1(r1c1)
    {
    }

    bool Parse(Formula* out, QString* limit)
    {
        if (m_text.size() > kMaxFormulaLength) {
            if (limit)
                *limit = QStringLiteral("is longer than %1 characters").arg(kMaxFormulaLength);
            return false;
        }
        if (m_text.startsWith(QLatin1Char('=')))
            ++m_pos;
        const bool parsed = Comparison(&out->root);
        if (m_tooDeep && limit)
            *limit = QStringLiteral("nests deeper than %1 levels").arg(kMaxFormulaNesting);
        if (!parsed)
            return false;
        SkipBlanks();
        out->evaluable = m_evaluable;
        return m_pos == m_text.size();
    }

private:
    QChar Peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : QChar();
    }
    void SkipBlanks()
    {
        while (Peek() == QLatin1Char(' '))
            ++m_pos;
    }
    bool Take(QLatin1StringView op)
    {
        SkipBlanks();
        if (m_text.mid(m_pos).startsWith(op)) {
            m_pos += op.size();
            return true;
        }
        return false;
    }

    // Adds an operand to the chain of one precedence that `chain` holds,
    // starting the chain at its second operand.
    static void Chain(FormulaNode* chain, bool* started, const QString& op, FormulaNode right)
    {
        if (!*started) {
            FormulaNode node;
            node.kind = FormulaNode::Binary;
            node.args.push_back(std::move(*chain));
            *chain = std::move(node);
            *started = true;
        }
        chain->ops.push_back(op);
        chain->args.push_back(std::move(right));
    }

    // One level deeper: a parenthesis, a call's arguments or a sign. The
    // recursion of the parser and of everything walking the parsed formula
    // stays within the bound.
    class Deeper {
    public:
        explicit Deeper(Parser& p) : m_p(p) { m_ok = ++m_p.m_depth <= kMaxFormulaNesting; m_p.m_tooDeep |= !m_ok; }
        ~Deeper() { --m_p.m_depth; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
        explicit operator bool() const { return m_ok; }

    private:
        Parser& m_p;
        bool m_ok;
    };

    // One level of left-associative binary operators over the next tighter
    // level; the operators are tried in order, so a longer one that begins
    // like a shorter one comes first.
    using Tighter = bool (Parser::*)(FormulaNode* out);
    bool BinaryLevel(FormulaNode* out, std::initializer_list<const char*> operators, Tighter operand)
    {
        if (!(this->*operand)(out))
            return false;
        bool started = false;
        for (;;) {
            QString op;
            for (const char* candidate : operators) {
                if (Take(QLatin1StringView(candidate))) {
                    op = QString::fromLatin1(candidate);
                    break;
                }
            }
            if (op.isEmpty())
                return true;
            FormulaNode right;
            if (!(this->*operand)(&right))
                return false;
            Chain(out, &started, op, std::move(right));
        }
    }

    bool Comparison(FormulaNode* out)
    {
        return BinaryLevel(out, {"<>", "<=", ">=", "=", "<", ">"}, &Parser::Concatenation);
    }
    bool Concatenation(FormulaNode* out) { return BinaryLevel(out, {"&"}, &Parser::Additive); }
    bool Additive(FormulaNode* out) { return BinaryLevel(out, {"+", "-"}, &Parser::Multiplicative); }
    bool Multiplicative(FormulaNode* out) { return BinaryLevel(out, {"*", "/"}, &Parser::Power); }
    bool Power(FormulaNode* out) { return BinaryLevel(out, {"^"}, &Parser::Unary); }

    // Unary minus binds tighter than ^, as in Excel (-2^2 is 4).
    bool Unary(FormulaNode* out)
    {
        if (Take(QLatin1StringView("-"))) {
            const Deeper deeper(*this);
            FormulaNode operand;
            if (!deeper || !Unary(&operand))
                return false;
            out->kind = FormulaNode::Negate;
            out->args.push_back(std::move(operand));
            return true;
        }
        if (Take(QLatin1StringView("+"))) {
            const Deeper deeper(*this);
            return deeper && Unary(out);
        }
        return Primary(out);
    }

    bool Primary(FormulaNode* out)
    {
        SkipBlanks();
        const QChar ch = Peek();
        if (ch == QLatin1Char('(')) {
            ++m_pos;
            const Deeper deeper(*this);
            return deeper && Comparison(out) && Take(QLatin1StringView(")"));
        }
        if (ch == QLatin1Char('"'))
            return StringLiteral(out);
        if (ch.isDigit() || (ch == QLatin1Char('.') && Peek(1).isDigit()))
            return NumberLiteral(out);
        if (ch == QLatin1Char('#'))
            return ErrorLiteral(out);
        return NameOrReference(out);
    }

    // A text in quotes from the opening quote at the position, a doubled
    // quote standing for one; false when it does not close.
    bool Quoted(QChar quote, QString* text)
    {
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                return false;
            const QChar c = m_text[m_pos++];
            if (c == quote) {
                if (Peek() != quote)
                    return true;
                ++m_pos;
            }
            text->append(c);
        }
    }

    bool StringLiteral(FormulaNode* out)
    {
        QString text;
        if (!Quoted(QLatin1Char('"'), &text))
            return false;
        out->kind = FormulaNode::String;
        out->text = text;
        return true;
    }

    bool NumberLiteral(FormulaNode* out)
    {
        const qsizetype start = m_pos;
        while (Peek().isDigit() || Peek() == QLatin1Char('.'))
            ++m_pos;
        if ((Peek() == QLatin1Char('E') || Peek() == QLatin1Char('e')) &&
            (Peek(1).isDigit() || ((Peek(1) == QLatin1Char('+') || Peek(1) == QLatin1Char('-')) && Peek(2).isDigit()))) {
            m_pos += 2;
            while (Peek().isDigit())
                ++m_pos;
        }
        bool ok = false;
        out->number = m_text.mid(start, m_pos - start).toDouble(&ok);
        out->kind = FormulaNode::Number;
        return ok;
    }

    bool ErrorLiteral(FormulaNode* out)
    {
        for (const auto& [code, name] : kErrorNames) {
            if (Take(QLatin1StringView(name))) {
                out->kind = FormulaNode::Error;
                out->number = code;
                return true;
            }
        }
        return false;
    }

    static bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'); }

    bool NameOrReference(FormulaNode* out)
    {
        SkipBlanks();
        const qsizetype start = m_pos;
        // A quoted sheet name.
        if (Peek() == QLatin1Char('\'')) {
            QString name;
            if (!Quoted(QLatin1Char('\''), &name))
                return false;
            if (Peek() != QLatin1Char('!'))
                return false;
            ++m_pos;
            return SheetReference(name, out);
        }
        while (IsNameChar(Peek()) || Peek() == QLatin1Char('$') || Peek() == QLatin1Char('[') ||
               Peek() == QLatin1Char(']') || (Peek() == QLatin1Char('-') && m_pos > start &&
                                              m_text[m_pos - 1] == QLatin1Char('[')))
            ++m_pos;
        const QString word = m_text.mid(start, m_pos - start).toString();
        if (word.isEmpty())
            return false;
        if (Peek() == QLatin1Char('!')) {
            ++m_pos;
            return SheetReference(word, out);
        }
        SkipBlanks();
        if (Peek() == QLatin1Char('('))
            return Call(word, out);
        if (basic::TextEquals(word, QStringLiteral("TRUE")) || basic::TextEquals(word, QStringLiteral("FALSE"))) {
            out->kind = FormulaNode::Boolean;
            out->number = basic::TextEquals(word, QStringLiteral("TRUE")) ? 1 : 0;
            return true;
        }
        m_pos = start;
        return Reference(out);
    }

    bool SheetReference(const QString& name, FormulaNode* out)
    {
        bool found = false;
        for (const auto& sheet : m_book.sheets) {
            if (basic::TextEquals(sheet->name, name)) {
                found = true;
                out->sheet = sheet;
            }
        }
        if (!found)
            return false;
        out->otherSheet = true;
        return Reference(out);
    }

    bool Call(const QString& name, FormulaNode* out)
    {
        ++m_pos; // (
        const Deeper deeper(*this);
        if (!deeper)
            return false;
        out->kind = FormulaNode::Call;
        out->text = name.toUpper();
        bool known = false;
        for (const char* f : kKnownFunctions)
            known = known || out->text == QLatin1String(f);
        m_evaluable = m_evaluable && known;
        SkipBlanks();
        if (Take(QLatin1StringView(")")))
            return true;
        for (;;) {
            SkipBlanks();
            FormulaNode arg;
            if (Peek() != QLatin1Char(',') && Peek() != QLatin1Char(')')) {
                if (!Comparison(&arg))
                    return false;
            }
            out->args.push_back(std::move(arg));
            if (Take(QLatin1StringView(")")))
                return true;
            if (!Take(QLatin1StringView(",")))
                return false;
        }
    }

    // A cell or an area, in the style the text is written in.
    bool Reference(FormulaNode* out)
    {
        RefPart a;
        if (!Part(&a))
            return false;
        out->a = a;
        out->kind = FormulaNode::Ref;
        if (Peek() == QLatin1Char(':')) {
            ++m_pos;
            if (!Part(&out->b))
                return false;
            out->kind = FormulaNode::Area;
        }
        return true;
    }

    bool Part(RefPart* part) { return m_r1c1 ? PartR1C1(part) : PartA1(part); }

    bool PartA1(RefPart* part)
    {
        const auto dollar = [&] {
            if (Peek() == QLatin1Char('$')) {
                ++m_pos;
                return true;
            }
            return false;
        };
        part->colRelative = !dollar();
        const qsizetype letters = m_pos;
        while (Peek().isLetter() && Peek().unicode() < 128)
            ++m_pos;
        part->col = ColumnNumber(m_text.mid(letters, m_pos - letters));
        part->rowRelative = !dollar();
        const qsizetype digits = m_pos;
        while (Peek().isDigit())
            ++m_pos;
        bool ok = false;
        part->row = m_text.mid(digits, m_pos - digits).toInt(&ok);
        return part->col != 0 && ok && part->row >= 1 && part->row <= kMaxRows && !IsNameChar(Peek());
    }

    // R5, R[-10], R (this row); then C3, C[-2], C.
    bool PartR1C1(RefPart* part)
    {
        const auto axis = [&](QChar letter, int here, int limit, int* value, bool* relative) {
            if (Peek().toUpper() != letter)
                return false;
            ++m_pos;
            if (Peek() == QLatin1Char('[')) {
                ++m_pos;
                const qsizetype start = m_pos;
                if (Peek() == QLatin1Char('-') || Peek() == QLatin1Char('+'))
                    ++m_pos;
                while (Peek().isDigit())
                    ++m_pos;
                bool ok = false;
                const int offset = m_text.mid(start, m_pos - start).toInt(&ok);
                if (!ok || Peek() != QLatin1Char(']'))
                    return false;
                ++m_pos;
                *value = here + offset;
                *relative = true;
            } else if (Peek().isDigit()) {
                const qsizetype start = m_pos;
                while (Peek().isDigit())
                    ++m_pos;
                *value = m_text.mid(start, m_pos - start).toInt();
                *relative = false;
            } else {
                *value = here;
                *relative = true;
            }
            return *value >= 1 && *value <= limit;
        };
        return axis(QLatin1Char('R'), m_row, kMaxRows, &part->row, &part->rowRelative) &&
               axis(QLatin1Char('C'), m_col, kMaxColumns, &part->col, &part->colRelative) && !IsNameChar(Peek());
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    const WorkbookData& m_book;
    int m_row, m_col;
    bool m_r1c1;
    bool m_evaluable = true;
    int m_depth = 0;
    bool m_tooDeep = false;
};

} // namespace

bool ParseFormula(QStringView text, const WorkbookData& book, int row, int col, bool r1c1, Formula* out,
                  QString* limit)
{
    *out = Formula();
    return Parser(text, book, row, col, r1c1).Parse(out, limit);
}

} // namespace excel::detail
