#pragma once
// A range: a live rectangle of a sheet's cells. The sheet moves and resizes
// every range on inserts and deletes; a range whose cells were all deleted
// raises 424.
#include "platform/basic/Variant.h"
#include "platform/excel/Borders.h"
#include "platform/excel/Collection.h"
#include "platform/excel/Font.h"
#include "platform/excel/Handles.h"

#include <QString>
#include <optional>

namespace excel {

class Range : public Enumerable<Range, excel::Range> {
public:
    Range() = default; // Nothing
    bool IsNothing() const { return !m_ref; }
    // The same cells of the same sheet.
    bool operator==(const Range& other) const;

    // Relative to the range's top-left cell; a reference may leave it.
    excel::Range Cells() const;
    excel::Range Cells(int RowIndex, int ColumnIndex) const;
    // The i-th cell by rows (Item(i) of a Rows or Columns view: its i-th row
    // or column).
    excel::Range Item(int index) const;
    excel::Range operator()(int index) const { return Item(index); }
    // Range(Cell1) of a range, relative to it (C++ keeps the class's own
    // name for its constructor).
    excel::Range SubRange(const QString& Cell1) const;
    excel::Range Rows() const;
    excel::Range Rows(int RowIndex) const;
    excel::Range Columns() const;
    excel::Range Columns(int ColumnIndex) const;
    excel::Range Offset(int RowOffset = 0, int ColumnOffset = 0) const;
    excel::Range Resize(std::optional<int> RowSize = std::nullopt, std::optional<int> ColumnSize = std::nullopt) const;
    excel::Range EntireRow() const;
    excel::Range EntireColumn() const;
    excel::Range MergeArea() const;

    int Row() const;
    int Column() const;
    // Cells; rows of a Rows view, columns of a Columns view.
    int Count() const;
    // Absolute A1 ("$D$5", "$A$1:$Z$36", "$1:$2", "$A:$Z").
    QString Address(bool RowAbsolute = true, bool ColumnAbsolute = true) const;

    excel::Worksheet Worksheet() const;
    excel::Worksheet Parent() const;
    excel::Application Application() const;

    // On a sheet that is not active, 1004.
    void Select() const;
    void Activate() const;
    // Scrolls the view to the range when it is out of view.
    void Show() const;

    // Points; hidden rows and columns count 0.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;

    // A scalar of one cell, else a 1-based (row, column) array. Written: a
    // scalar goes to every cell (to the top-left of exactly a merged area),
    // an array's first index to rows; a smaller array leaves #N/A.
    basic::Variant Value() const;
    void setValue(const basic::Variant& value) const;
    // The displayed text; Null when the cells differ.
    basic::Variant Text() const;
    // A formula cell's formula, else its value as text. Written: a text
    // starting with "=" is a formula (an invalid one raises 1004), anything
    // else a value. Formula follows the application's ReferenceStyle;
    // FormulaR1C1 is always R1C1.
    QString Formula() const;
    void setFormula(const QString& value) const;
    QString FormulaR1C1() const;
    void setFormulaR1C1(const QString& value) const;
    void ClearContents() const;
    // Also cell formats, owned edges, merges and hyperlinks.
    void Clear() const;

    // "General", "@", "dd.mm.yy"; other texts are kept and shown as General.
    basic::Variant NumberFormat() const;
    void setNumberFormat(const QString& value) const;
    excel::Characters Characters(int Start = 1, std::optional<int> Length = std::nullopt) const;
    basic::Variant HorizontalAlignment() const;
    void setHorizontalAlignment(int value) const;
    basic::Variant VerticalAlignment() const;
    void setVerticalAlignment(int value) const;
    // Degrees from -90 to 90, or xlVertical, xlUpward, xlDownward.
    basic::Variant Orientation() const;
    void setOrientation(int value) const;
    basic::Variant WrapText() const;
    void setWrapText(bool value) const;
    basic::Variant ShrinkToFit() const;
    void setShrinkToFit(bool value) const;
    basic::Variant AddIndent() const;
    void setAddIndent(bool value) const;
    basic::Variant IndentLevel() const;
    void setIndentLevel(int value) const;
    basic::Variant ReadingOrder() const;
    void setReadingOrder(int value) const;
    excel::Font Font() const;
    excel::Interior Interior() const;
    excel::Borders Borders() const;
    excel::Border Borders(int index) const;

    // Characters of the standard font, 0 to 255; 0 hides the column.
    basic::Variant ColumnWidth() const;
    void setColumnWidth(const basic::Variant& value) const;
    // Points, 0 to 409; 0 hides the row, and a hidden row reads 0.
    basic::Variant RowHeight() const;
    void setRowHeight(const basic::Variant& value) const;
    void AutoFit() const;

    // Grows the range over every merged area it meets, then merges.
    void Merge() const;
    void UnMerge() const;
    basic::Variant MergeCells() const;
    void setMergeCells(bool value) const;

    // Whole rows or columns, or the range's cells shifted down or right.
    void Insert(std::optional<int> Shift = std::nullopt) const;
    // Whole rows or columns, all cells, or the range's cells shifted up or
    // left.
    void Delete(std::optional<int> Shift = std::nullopt) const;
    void Copy(const excel::Range& Destination) const;
    void Cut(const excel::Range& Destination) const;

    // Nothing when no cell matches. LookIn, LookAt and SearchOrder given
    // update the application's held settings; omitted, those apply.
    excel::Range Find(const basic::Variant& What, const excel::Range& After = excel::Range(),
                      std::optional<int> LookIn = std::nullopt, std::optional<int> LookAt = std::nullopt,
                      std::optional<int> SearchOrder = std::nullopt, int SearchDirection = 1,
                      bool MatchCase = false) const;
    excel::Range FindNext(const excel::Range& After = excel::Range()) const;
    // xlCellTypeLastCell: the bottom-right cell of UsedRange.
    excel::Range SpecialCells(int Type) const;

private:
    friend class Worksheet;
    friend class Application;
    friend class Font;
    friend class Interior;
    friend class Characters;
    friend class Border;
    friend class Borders;
    friend class Shapes;
    friend class Hyperlinks;
    friend class Hyperlink;
    explicit Range(std::shared_ptr<detail::RangeRef> ref) : m_ref(std::move(ref)) {}
    // Another range of the same sheet.
    excel::Range Derived(const detail::Rect& rect, detail::RangeKind kind) const;
    excel::Range Derived(const detail::Rect& rect) const;
    detail::RangeRef& Ref() const;
    std::shared_ptr<detail::RangeRef> m_ref;
};

} // namespace excel
