// Range members on formulas.
#include "platform/excel/CellValues.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/NumberText.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetOps.h"

namespace excel {

using namespace detail;

namespace {

// A constant as Formula shows it: numbers with a point, as formulas write
// them.
QString ConstantText(const basic::Variant& value)
{
    if (value.IsNumber())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.IsBoolean())
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (value.IsError())
        return ErrorText(value.ErrorCode());
    return value.IsEmpty() ? QString() : value.toString();
}

QString ReadFormula(const RangeRef& ref, bool r1c1)
{
    const SheetData& sheet = SheetOf(ref);
    const CellData* cell = sheet.Cell(ref.rect.r1, ref.rect.c1);
    if (!cell)
        return QString();
    if (cell->formula)
        return FormulaText(*cell->formula, ref.rect.r1, ref.rect.c1, r1c1);
    return ConstantText(cell->value);
}

void WriteFormula(const RangeRef& ref, const QString& text, bool r1c1)
{
    SheetData& sheet = SheetOf(ref);
    if (!text.startsWith(QLatin1Char('='))) {
        for (int r = ref.rect.r1; r <= ref.rect.r2; ++r) {
            for (int c = ref.rect.c1; c <= ref.rect.c2; ++c)
                SetCellValue(sheet, r, c, text);
        }
        return;
    }
    // Every cell gets the formula as written for it: relative parts count
    // from each cell, as Excel fills a range.
    for (int r = ref.rect.r1; r <= ref.rect.r2; ++r) {
        for (int c = ref.rect.c1; c <= ref.rect.c2; ++c) {
            if (!SetCellFormula(sheet, r, c, text, r1c1))
                Raise(Fault::BadFormula);
        }
    }
}

bool UsesR1C1(const SheetData& sheet) { return AppOf(sheet).referenceStyle == xlR1C1; }

} // namespace

QString Range::Formula() const { return ReadFormula(Ref(), UsesR1C1(SheetOf(Ref()))); }
void Range::setFormula(const QString& value) const { WriteFormula(Ref(), value, UsesR1C1(SheetOf(Ref()))); }
QString Range::FormulaR1C1() const { return ReadFormula(Ref(), true); }
void Range::setFormulaR1C1(const QString& value) const { WriteFormula(Ref(), value, true); }

} // namespace excel
