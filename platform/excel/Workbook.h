#pragma once
// A workbook and its sheets collection (Sheets and Worksheets are one: there
// are no chart sheets).
#include "platform/excel/Collection.h"
#include "platform/excel/Handles.h"
#include "platform/excel/Worksheet.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace excel {

class Sheets : public Enumerable<Sheets, Worksheet> {
public:
    Sheets() = default;
    int Count() const;
    // 1-based, or by name ignoring case; else error 9.
    Worksheet Item(int index) const;
    Worksheet Item(const QString& name) const;
    Worksheet operator()(int index) const;
    Worksheet operator()(const QString& name) const;
    // Before the active sheet unless Before or After is given; the new sheet
    // is active and named "Лист" + (1 + the highest n of the sheets "Лист"n).
    Worksheet Add(const Worksheet& Before = Worksheet(), const Worksheet& After = Worksheet()) const;

private:
    friend class Workbook;
    explicit Sheets(std::shared_ptr<detail::WorkbookData> book) : m_book(std::move(book)) {}
    std::shared_ptr<detail::WorkbookData> m_book;
};

class Workbook {
public:
    Workbook() = default; // Nothing
    bool IsNothing() const { return !m_book; }
    bool operator==(const Workbook& other) const { return m_book == other.m_book; }

    // Unsaved: Name = FullName and Path is empty.
    QString Name() const;
    QString FullName() const;
    QString Path() const;
    excel::Sheets Sheets() const;
    excel::Sheets Worksheets() const;
    // The sheet last activated or added in this workbook.
    Worksheet ActiveSheet() const;
    excel::Application Application() const;
    excel::Application Parent() const;
    excel::Window Window() const; // the workbook's one window
    // Every defined name, the sheets' print areas included (Names.h).
    excel::Names Names() const;
    void Activate() const;

    bool ReadOnly() const;
    // False after any change of content, format or structure.
    bool Saved() const;
    void setSaved(bool value) const;
    // 51 (".xlsx") unless SaveAs was given another accepted format.
    int FileFormat() const;
    // The stand-in's report of what the opened file held beyond the model
    // (charts, comments ...), for the host to log; empty for its own files.
    QStringList DroppedParts() const;
    void Save() const;
    // Always Office Open XML; the extension (".xlsx" or ".xltx") decides.
    void SaveAs(const QString& Filename, std::optional<int> FileFormat = std::nullopt) const;
    // Without SaveChanges a changed workbook goes to the prompter while
    // alerts are on and is discarded while they are off.
    void Close(std::optional<bool> SaveChanges = std::nullopt) const;

private:
    friend class Workbooks;
    friend class Sheets;
    friend class Worksheet;
    friend class Application;
    friend class Names;
    explicit Workbook(std::shared_ptr<detail::WorkbookData> book) : m_book(std::move(book)) {}
    detail::WorkbookData& Data() const;
    std::shared_ptr<detail::WorkbookData> m_book;
};

} // namespace excel
