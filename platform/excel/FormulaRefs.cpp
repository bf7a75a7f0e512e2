#include "platform/excel/FormulaRefs.h"

#include "platform/excel/ModelAccess.h"

#include <functional>

namespace excel::detail {
namespace {

template <class F>
void ForEachReference(FormulaNode& node, F&& f)
{
    if (node.kind == FormulaNode::Ref || node.kind == FormulaNode::Area)
        f(node);
    for (FormulaNode& arg : node.args)
        ForEachReference(arg, f);
}

// Visits every formula that refers into the sheet, with the sheet it lives
// on, and drops the entries of formulas no cell holds any more.
template <class F>
void ForEachPointing(SheetData& target, F&& f)
{
    std::erase_if(target.pointing, [&](const PlacedFormula& placed) {
        const std::shared_ptr<Formula> formula = placed.formula.lock();
        if (!formula || !placed.sheet->alive)
            return true;
        f(*placed.sheet, formula);
        return false;
    });
    target.pointingKept = target.pointing.size();
}

const SheetData* Target(const SheetData& own, const FormulaNode& node)
{
    return node.otherSheet ? node.sheet.lock().get() : &own;
}

void MakeRefError(FormulaNode& node)
{
    node = FormulaNode();
    node.kind = FormulaNode::Error;
    node.number = 2023; // #REF!
}

} // namespace

void MoveReferences(SheetData& sheet, const ShiftMap& map)
{
    const auto book = sheet.book.lock();
    if (!book)
        return;
    ++book->moves;
    ForEachPointing(sheet, [&](const SheetData& own, const std::shared_ptr<Formula>& formula) {
        ForEachReference(formula->root, [&](FormulaNode& node) {
            if (Target(own, node) != &sheet)
                return;
            Rect rect{node.a.row, node.a.col, node.kind == FormulaNode::Area ? node.b.row : node.a.row,
                      node.kind == FormulaNode::Area ? node.b.col : node.a.col};
            if (!map.MapRect(rect)) {
                MakeRefError(node);
                return;
            }
            node.a.row = rect.r1;
            node.a.col = rect.c1;
            node.b.row = rect.r2;
            node.b.col = rect.c2;
        });
    });
}

void RedirectReferences(const SheetData& source, const Rect& from, const SheetData& target, int toRow, int toCol)
{
    const auto book = source.book.lock();
    if (!book)
        return;
    ++book->moves;
    const std::shared_ptr<SheetData> shared = SharedSheet(*book, target);
    SheetData& sourceSheet = *SharedSheet(*book, source);
    // Formulas that come to refer into the target, which did not before.
    std::vector<std::pair<const SheetData*, std::shared_ptr<Formula>>> entering;
    ForEachPointing(sourceSheet, [&](const SheetData& own, const std::shared_ptr<Formula>& formula) {
        bool intoTarget = false, moved = false;
        ForEachReference(formula->root, [&](FormulaNode& node) {
            if (Target(own, node) == &target)
                intoTarget = true;
            if (Target(own, node) != &source || !from.Contains(node.a.row, node.a.col))
                return;
            const int dr = toRow - from.r1, dc = toCol - from.c1;
            node.a.row += dr;
            node.a.col += dc;
            node.b.row += dr;
            node.b.col += dc;
            node.otherSheet = &target != &own;
            node.sheet = node.otherSheet ? shared : std::shared_ptr<SheetData>();
            moved = true;
        });
        if (moved && !intoTarget && &target != &source)
            entering.emplace_back(&own, formula);
    });
    for (const auto& [own, formula] : entering)
        EnterPointing(*shared, *own, formula);
}

std::shared_ptr<Formula> ShiftedCopy(const Formula& formula, int dr, int dc)
{
    auto copy = std::make_shared<Formula>(formula);
    copy->generation = 0;
    copy->evaluating = false;
    bool outside = false;
    ForEachReference(copy->root, [&](FormulaNode& node) {
        for (RefPart* part : {&node.a, &node.b}) {
            if (part->rowRelative)
                part->row += dr;
            if (part->colRelative)
                part->col += dc;
            outside = outside || part->row < 1 || part->row > kMaxRows || part->col < 1 || part->col > kMaxColumns;
        }
        if (outside)
            MakeRefError(node);
        outside = false;
    });
    return copy;
}

} // namespace excel::detail
