#pragma once
// The workbook's defined names. A name refers to one area of a sheet and
// moves with its cells on inserts, deletes and cuts; once all of them are
// deleted it refers to #REF!. The print area is the sheet-level name
// "Print_Area" of its sheet, which PageSetup.PrintArea reads and writes
// (the file calls it "_xlnm.Print_Area"). A RefersTo that is not one area
// (a constant, a formula, several areas) is kept as written and never moved.
#include "platform/excel/Collection.h"
#include "platform/excel/Handles.h"

#include <QString>

namespace excel {

class Name {
public:
    Name() = default; // Nothing
    bool IsNothing() const { return !m_name; }
    bool operator==(const Name& other) const { return m_name == other.m_name; }

    // The name as added, without its sheet: "Print_Area". (Excel's Name
    // would add the sheet; a member cannot bear its class's name.)
    QString NameLocal() const;
    // The sheet of a sheet-level name; Nothing for a workbook-level one.
    excel::Worksheet Worksheet() const;
    // "=Лист1!$A:$Z" in A1; "=#REF!" once the cells are deleted.
    QString RefersTo() const;
    // A refused text raises 1004; a reference without a sheet is on the
    // name's sheet, or the active one for a workbook-level name.
    void setRefersTo(const QString& value) const;
    void Delete() const;

private:
    friend class Names;
    Name(std::shared_ptr<detail::WorkbookData> book, std::shared_ptr<detail::NameData> name)
        : m_book(std::move(book)), m_name(std::move(name)) {}
    std::shared_ptr<detail::WorkbookData> m_book;
    std::shared_ptr<detail::NameData> m_name;
};

// Workbook.Names holds every name, workbook- and sheet-level, in the order
// they were added; Worksheet.Names only that sheet's own.
class Names : public Enumerable<Names, excel::Name> {
public:
    int Count() const;
    // 1-based, or by name ignoring case (Workbook.Names: the workbook-level
    // names); else error 9.
    excel::Name Item(int index) const;
    excel::Name Item(const QString& name) const;
    excel::Name operator()(int index) const { return Item(index); }
    excel::Name operator()(const QString& name) const { return Item(name); }
    // Through Worksheet.Names a sheet-level name. An existing name of the
    // same scope is redefined. A name Excel refuses (empty, a blank, a
    // leading digit, a cell address such as "A1" or "R1C1") raises 1004.
    excel::Name Add(const QString& Name, const QString& RefersTo) const;

private:
    friend class Workbook;
    friend class Worksheet;
    Names(std::shared_ptr<detail::WorkbookData> book, std::shared_ptr<detail::SheetData> scope)
        : m_book(std::move(book)), m_scope(std::move(scope)) {}
    std::shared_ptr<detail::WorkbookData> m_book;
    std::shared_ptr<detail::SheetData> m_scope; // null: the workbook's collection
};

} // namespace excel
