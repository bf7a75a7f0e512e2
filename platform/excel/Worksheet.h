#pragma once
// A worksheet: its name and place, its cells and what lies on them.
#include "platform/excel/Handles.h"

#include <QString>

namespace excel {

class Worksheet {
public:
    Worksheet() = default; // Nothing
    bool IsNothing() const { return !m_sheet; }
    bool operator==(const Worksheet& other) const { return m_sheet == other.m_sheet; }
    // The sheet's data, for the printed-page renderer beside the model;
    // raises 91 for Nothing and 424 for a deleted sheet.
    const detail::SheetData& Model() const { return Data(); }

    QString Name() const;
    // A refused name raises 1004 and the name stays.
    void setName(const QString& value) const;
    int Index() const;
    Workbook Parent() const;
    excel::Application Application() const;
    void Move(const Worksheet& Before = Worksheet(), const Worksheet& After = Worksheet()) const;
    // Also activates the sheet's workbook.
    void Activate() const;
    // Asks the prompter when alerts are on and the sheet is not empty;
    // deleting the last sheet raises 1004.
    void Delete() const;

    excel::Range Cells() const;
    excel::Range Cells(int RowIndex, int ColumnIndex) const;
    // "A1", "A1:BK1", "$A:$Z", "A:B", "1:2".
    excel::Range Range(const QString& Cell1) const;
    excel::Range Range(const QString& Cell1, const QString& Cell2) const;
    excel::Range Range(const excel::Range& Cell1, const excel::Range& Cell2) const;
    excel::Range Rows() const;
    excel::Range Rows(int RowIndex) const;
    excel::Range Rows(const QString& rows) const;
    excel::Range Columns() const;
    excel::Range Columns(int ColumnIndex) const;
    // A letter ("C") or a span ("A:B").
    excel::Range Columns(const QString& columns) const;
    // The bounding box of the cells with a value, a cell format, an owned
    // edge or a hyperlink; A1 when there is none.
    excel::Range UsedRange() const;

    excel::PageSetup PageSetup() const;
    excel::HPageBreaks HPageBreaks() const;
    excel::Shapes Shapes() const;
    excel::Hyperlinks Hyperlinks() const;
    // The sheet-level names, "Print_Area" among them once set.
    excel::Names Names() const;

    // Through the host's printer: a printer's refusal raises 1004 with its
    // text. An empty ActivePrinter is the default printer.
    void PrintOut(int Copies = 1, const QString& ActivePrinter = QString(), bool Collate = true) const;
    void PrintPreview() const;

    // State only.
    bool DisplayAutomaticPageBreaks() const;
    void setDisplayAutomaticPageBreaks(bool value) const;

private:
    friend class Sheets;
    friend class Workbook;
    friend class Range;
    friend class Application;
    friend class Window;
    friend class Shapes;
    friend class Hyperlinks;
    friend class Hyperlink;
    friend class Shape;
    friend class HPageBreak;
    friend class Name;
    friend class Names;
    explicit Worksheet(std::shared_ptr<detail::SheetData> sheet) : m_sheet(std::move(sheet)) {}
    detail::SheetData& Data() const;
    std::shared_ptr<detail::SheetData> m_sheet;
};

} // namespace excel
