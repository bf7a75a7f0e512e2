#pragma once
// A formula as stored: parsed, with its references as (sheet, row, column,
// relative flags), and its cached value.
#include "platform/basic/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace excel::detail {

struct SheetData;
struct WorkbookData;

// One side of a reference: the cell it points at, and which parts are
// relative to the formula's cell.
struct RefPart {
    int row = 1, col = 1;
    bool rowRelative = false, colRelative = false;
};

struct FormulaNode {
    enum Kind { Number, String, Boolean, Error, Missing, Ref, Area, Negate, Binary, Call };
    Kind kind = Missing;
    double number = 0;   // Number, Boolean (0/1), Error (CVErr code)
    QString text;        // String, the name of Call
    std::weak_ptr<SheetData> sheet; // Ref, Area: null for the formula's own sheet
    bool otherSheet = false;
    RefPart a, b;        // b: the far corner of an Area
    // Binary: a chain of operands of one precedence, applied from the left
    // (ops[i] between args[i] and args[i + 1]), so that a long sum stays one
    // level deep.
    std::vector<FormulaNode> args;
    std::vector<QString> ops;
};

// Bounds as spreadsheet programs set them: the text of a formula, and how
// deep parentheses, calls and signs nest.
inline constexpr int kMaxFormulaLength = 8192;
inline constexpr int kMaxFormulaNesting = 64;

struct Formula {
    FormulaNode root;
    // Every function is one the stand-in evaluates; else the cached value
    // stands for ever.
    bool evaluable = true;
    basic::Variant cached;
    bool emptyResult = false; // a reference to an empty cell (shown "")
    quint64 generation = 0;    // the workbook's change count it was computed at
    quint64 moves = 0;         // the workbook's count of moves then
    bool evaluating = false;
    bool inCycle = false; // met again while being computed: shows 0
};

// The text of a formula ("=..." or without the sign); false when it is not
// one Excel would take, with the reason in `limit` when it lies beyond the
// bounds ("nests deeper than 64 levels"). Relative parts are counted from (row, col).
bool ParseFormula(QStringView text, const WorkbookData& book, int row, int col, bool r1c1, Formula* out,
                  QString* limit = nullptr);
// A sheet's name before "!" in a reference: "список!", or quoted where the
// name needs it ("'Лист 1'!").
QString SheetPrefix(const QString& name);
// "=..." in A1 or R1C1 as seen from (row, col).
QString FormulaText(const Formula& formula, int row, int col, bool r1c1);

} // namespace excel::detail
