#include "platform/excel/FormulaEval.h"

#include "platform/basic/Compare.h"
#include "platform/basic/Convert.h"
#include "platform/excel/ExcelConstants.h"
#include "platform/excel/NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace excel::detail {
namespace {

using basic::Variant;

Variant Err(int code) { return Variant::MakeError(code); }

// Numbers of texts follow the locale, as Excel reads typed numbers.
bool ToNumber(const Variant& v, double* out)
{
    switch (v.type()) {
    case Variant::Empty:
        *out = 0;
        return true;
    case Variant::Double:
        *out = v.toDouble();
        return true;
    case Variant::Boolean:
        *out = v.toBool() ? 1 : 0;
        return true;
    case Variant::String:
        if (!basic::IsNumeric(v.toString()))
            return false;
        *out = basic::CDbl(v.toString());
        return true;
    default:
        return false;
    }
}

QString ToText(const Variant& v)
{
    switch (v.type()) {
    case Variant::Double:
        return GeneralNumber(v.toDouble());
    case Variant::Boolean:
        return v.toBool() ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    case Variant::String:
        return v.toString();
    default:
        return QString();
    }
}

// -1, 0, 1 as Excel orders values: numbers, then texts (ignoring case),
// then Booleans; an empty value is "" beside a text, 0 beside a number.
int CompareValues(Variant a, Variant b)
{
    const auto rank = [](const Variant& v) { return v.IsNumber() ? 0 : v.IsText() ? 1 : 2; };
    if (a.IsEmpty() && b.IsEmpty())
        return 0;
    const auto emptyLike = [](const Variant& other) {
        return other.IsText() ? Variant("") : other.IsBoolean() ? Variant(false) : Variant(0);
    };
    if (a.IsEmpty())
        a = emptyLike(b);
    if (b.IsEmpty())
        b = emptyLike(a);
    if (rank(a) != rank(b))
        return rank(a) < rank(b) ? -1 : 1;
    if (a.IsText())
        return basic::StrComp(a.toString(), b.toString(), basic::CompareMethod::Text);
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

// How deep evaluation has gone, through nodes and the formulas of the
// cells they read. Past the bound a dirty formula is not computed in place
// but deferred: the outermost computation does it first and starts again,
// so that a long chain of cells never exhausts the stack.
int gDepth = 0;
constexpr int kDeferDepth = 2000;

struct Deferred {
    const SheetData* sheet;
    Formula* formula;
};

class Evaluator {
public:
    explicit Evaluator(const SheetData& own) : m_own(own) {}

    Variant Eval(const FormulaNode& node) const
    {
        const struct Level {
            Level() { ++gDepth; }
            ~Level() { --gDepth; }
        } level;
        switch (node.kind) {
        case FormulaNode::Number:
            return node.number;
        case FormulaNode::String:
            return node.text;
        case FormulaNode::Boolean:
            return node.number != 0;
        case FormulaNode::Error:
            return Err(int(node.number));
        case FormulaNode::Missing:
            return 0;
        case FormulaNode::Ref: {
            const SheetData* sheet = SheetOf(node);
            return sheet ? CellResult(*sheet, node.a.row, node.a.col) : Err(xlErrRef);
        }
        case FormulaNode::Area:
            return Err(xlErrValue);
        case FormulaNode::Negate: {
            const Variant v = Eval(node.args[0]);
            double x;
            if (v.IsError())
                return v;
            return ToNumber(v, &x) ? Variant(-x) : Err(xlErrValue);
        }
        case FormulaNode::Binary:
            return Binary(node);
        case FormulaNode::Call:
            return Call(node);
        }
        return Err(xlErrValue);
    }

private:
    const SheetData* SheetOf(const FormulaNode& node) const
    {
        if (!node.otherSheet)
            return &m_own;
        const auto sheet = node.sheet.lock();
        return sheet && sheet->alive ? sheet.get() : nullptr;
    }

    // The chain applied from the left, as Excel groups one precedence.
    Variant Binary(const FormulaNode& node) const
    {
        Variant result = Eval(node.args[0]);
        for (size_t i = 1; i < node.args.size(); ++i)
            result = Apply(node.ops[i - 1], result, Eval(node.args[i]));
        return result;
    }

    static Variant Apply(const QString& op, const Variant& a, const Variant& b)
    {
        if (a.IsError())
            return a;
        if (b.IsError())
            return b;
        if (op == QLatin1String("&"))
            return ToText(a) + ToText(b);
        if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
            op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=")) {
            const int c = CompareValues(a, b);
            if (op == QLatin1String("="))
                return c == 0;
            if (op == QLatin1String("<>"))
                return c != 0;
            if (op == QLatin1String("<"))
                return c < 0;
            if (op == QLatin1String(">"))
                return c > 0;
            if (op == QLatin1String("<="))
                return c <= 0;
            return c >= 0;
        }
        double x, y;
        if (!ToNumber(a, &x) || !ToNumber(b, &y))
            return Err(xlErrValue);
        if (op == QLatin1String("+"))
            return x + y;
        if (op == QLatin1String("-"))
            return x - y;
        if (op == QLatin1String("*"))
            return x * y;
        if (op == QLatin1String("/"))
            return y == 0 ? Err(xlErrDiv0) : Variant(x / y);
        const double p = std::pow(x, y);
        return std::isfinite(p) ? Variant(p) : Err(xlErrNum);
    }

    // A condition as IF, AND, OR and NOT take it.
    bool Condition(const Variant& v, bool* ok) const
    {
        double x;
        *ok = true;
        if (v.IsText()) {
            if (basic::TextEquals(v.toString(), QStringLiteral("TRUE")))
                return true;
            if (basic::TextEquals(v.toString(), QStringLiteral("FALSE")))
                return false;
            *ok = false;
            return false;
        }
        *ok = ToNumber(v, &x);
        return x != 0;
    }

    // An argument taken as a condition; false when it is none, with the
    // error that ends the call: the argument's own, or #VALUE!.
    bool ConditionArg(const FormulaNode& node, bool* yes, Variant* stop) const
    {
        const Variant v = Eval(node);
        if (v.IsError()) {
            *stop = v;
            return false;
        }
        bool ok;
        *yes = Condition(v, &ok);
        if (!ok)
            *stop = Err(xlErrValue);
        return ok;
    }

    Variant Call(const FormulaNode& node) const
    {
        const QString& f = node.text;
        const auto& args = node.args;
        const auto arg = [&](size_t i) { return Eval(args[i]); };
        bool yes;
        Variant stop;
        if (f == QLatin1String("IF")) {
            if (args.empty() || args.size() > 3)
                return Err(xlErrValue);
            if (!ConditionArg(args[0], &yes, &stop))
                return stop;
            if (yes)
                return args.size() > 1 ? Value(arg(1)) : Variant(true);
            return args.size() > 2 ? Value(arg(2)) : Variant(false);
        }
        if (f == QLatin1String("AND") || f == QLatin1String("OR")) {
            const bool isAnd = f == QLatin1String("AND");
            bool result = isAnd;
            for (const FormulaNode& a : args) {
                if (!ConditionArg(a, &yes, &stop))
                    return stop;
                result = isAnd ? result && yes : result || yes;
            }
            return args.empty() ? Err(xlErrValue) : Variant(result);
        }
        if (f == QLatin1String("NOT")) {
            if (args.size() != 1)
                return Err(xlErrValue);
            return ConditionArg(args[0], &yes, &stop) ? Variant(!yes) : stop;
        }
        if (f == QLatin1String("SUBSTITUTE")) {
            if (args.size() != 3)
                return Err(xlErrValue);
            QString texts[3];
            for (size_t i = 0; i < 3; ++i) {
                const Variant v = arg(i);
                if (v.IsError())
                    return v;
                texts[i] = ToText(v);
            }
            return texts[1].isEmpty() ? texts[0] : texts[0].replace(texts[1], texts[2]);
        }
        if (args.size() != 1 && f != QLatin1String("CONCATENATE"))
            return Err(xlErrValue);
        QString joined;
        for (size_t i = 0; i < args.size(); ++i) {
            const Variant v = arg(i);
            if (v.IsError())
                return v;
            joined += ToText(v);
        }
        if (f == QLatin1String("UPPER"))
            return joined.toUpper();
        if (f == QLatin1String("LEN"))
            return int(joined.size());
        if (f == QLatin1String("TRIM"))
            return joined.simplified().isEmpty() ? QString() : TrimSpaces(joined);
        if (f == QLatin1String("CONCATENATE"))
            return joined;
        if (f == QLatin1String("CLEAN")) {
            // The control characters go: line feeds among them.
            QString out;
            for (const QChar c : joined)
                if (c.unicode() >= 32)
                    out.append(c);
            return out;
        }
        return Err(xlErrName);
    }

    // A value inside an expression: an empty cell counts as 0.
    static Variant Value(const Variant& v) { return v.IsEmpty() ? Variant(0) : v; }

    // Excel's TRIM: blanks at the ends go, runs of blanks inside become one.
    static QString TrimSpaces(const QString& text)
    {
        QString out;
        for (const QChar c : text) {
            if (c == QLatin1Char(' ') && (out.isEmpty() || out.endsWith(QLatin1Char(' '))))
                continue;
            out.append(c);
        }
        if (out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        return out;
    }

    const SheetData& m_own;
};

} // namespace

namespace {

// The formulas being computed, innermost last: one met again closes a
// cycle through every formula above it.
std::vector<Formula*> gComputing;
// The formulas the outermost computation does first, the one it was asked
// for at the bottom.
std::vector<Deferred> gPending;

void Compute(const SheetData& sheet, Formula& formula, const WorkbookData& book)
{
    formula.evaluating = true;
    gComputing.push_back(&formula);
    struct Unwind {
        Formula& formula;
        bool done = false;
        ~Unwind()
        {
            gComputing.pop_back();
            formula.evaluating = false;
            if (!done)
                formula.inCycle = false; // deferred: computed again later
        }
    } unwind{formula};
    const Variant result = Evaluator(sheet).Eval(formula.root);
    unwind.done = true;
    formula.generation = book.generation;
    formula.moves = book.moves;
    // The empty-reference rule: a formula that is one reference to an
    // empty cell is empty, not 0.
    formula.emptyResult = result.IsEmpty() && formula.root.kind == FormulaNode::Ref && !formula.inCycle;
    formula.cached = formula.inCycle ? Variant(0)
                     : formula.emptyResult ? Variant("")
                     : result.IsEmpty() ? Variant(0)
                                        : result;
    formula.inCycle = false;
}

} // namespace

void Recalculate(const SheetData& sheet, Formula& formula)
{
    const auto book = sheet.book.lock();
    if (!formula.evaluable || !book)
        return;
    const auto app = book->app.lock();
    const bool automatic = !app || app->calculation != xlCalculationManual;
    // Never computed (new, or reset by Calculate), older than the last move
    // of references or, when automatic, older than the workbook's last
    // change.
    if (formula.generation != 0 && formula.moves == book->moves &&
        (!automatic || formula.generation == book->generation))
        return;
    // A deferred formula waits on the stack of the outermost computation:
    // met again, it closes a cycle through every formula above it there.
    const auto waiting = std::find_if(gPending.begin(), gPending.end(),
                                      [&](const Deferred& d) { return d.formula == &formula; });
    if (formula.evaluating || waiting != gPending.end()) {
        // A cycle: Excel shows 0 in each of its cells and goes on.
        for (auto it = gComputing.rbegin(); it != gComputing.rend(); ++it) {
            (*it)->inCycle = true;
            if (*it == &formula)
                break;
        }
        for (auto it = waiting; it != gPending.end(); ++it)
            it->formula->inCycle = true;
        formula.cached = 0;
        formula.emptyResult = false;
        return;
    }
    if (!gComputing.empty()) {
        if (gDepth > kDeferDepth)
            throw Deferred{&sheet, &formula};
        Compute(sheet, formula, *book);
        return;
    }
    // The outermost computation: deferred formulas first, each of them
    // within the bound, then again the one that needed them.
    std::vector<Deferred>& pending = gPending;
    pending = {{&sheet, &formula}};
    while (!pending.empty()) {
        const Deferred next = pending.back();
        try {
            Compute(*next.sheet, *next.formula, *book);
            pending.pop_back();
        } catch (const Deferred& deferred) {
            pending.push_back(deferred); // never one waiting already: that is a cycle
        }
    }
}

Variant CellResult(const SheetData& sheet, int r, int c)
{
    const CellData* cell = sheet.Cell(r, c);
    if (!cell)
        return Variant();
    if (!cell->formula)
        return cell->value;
    Recalculate(sheet, *cell->formula);
    return cell->formula->emptyResult ? Variant() : cell->formula->cached;
}

void CalculateAll(const WorkbookData& book)
{
    for (const auto& sheet : book.sheets) {
        for (auto [it, past] = std::as_const(sheet->rows).Between(1, kMaxRows); it != past; ++it) {
            for (const CellData& cell : it->second.cells) {
                if (cell.formula)
                    cell.formula->generation = 0;
            }
        }
    }
    for (const auto& sheet : book.sheets) {
        for (auto [it, past] = std::as_const(sheet->rows).Between(1, kMaxRows); it != past; ++it) {
            for (const CellData& cell : it->second.cells) {
                if (cell.formula)
                    Recalculate(*sheet, *cell.formula);
            }
        }
    }
}

} // namespace excel::detail
