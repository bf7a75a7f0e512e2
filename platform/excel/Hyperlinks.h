#pragma once
// Hyperlinks on cells: they move with their cell and go with it.
#include "platform/basic/Variant.h"
#include "platform/excel/Collection.h"
#include "platform/excel/Handles.h"

#include <QString>

namespace excel {

class Hyperlink {
public:
    Hyperlink() = default; // Nothing
    bool IsNothing() const { return !m_sheet; }
    QString Address() const;
    QString SubAddress() const;
    QString ScreenTip() const;
    QString TextToDisplay() const;
    excel::Range Range() const;
    void Delete() const;

private:
    friend class Hyperlinks;
    Hyperlink(std::shared_ptr<detail::SheetData> sheet, int row, int column)
        : m_sheet(std::move(sheet)), m_row(row), m_column(column) {}
    std::shared_ptr<detail::SheetData> m_sheet;
    int m_row = 0;
    int m_column = 0;
};

class Hyperlinks : public Enumerable<Hyperlinks, Hyperlink> {
public:
    int Count() const;
    // By rows, 1-based; else error 9.
    Hyperlink Item(int index) const;
    Hyperlink operator()(int index) const { return Item(index); }
    // Replaces any link on the anchor's top-left cell and sets its value to
    // TextToDisplay. An empty Address with a SubAddress links inside the
    // workbook.
    Hyperlink Add(const excel::Range& Anchor, const QString& Address, const QString& SubAddress = QString(),
                  const QString& ScreenTip = QString(), const QString& TextToDisplay = QString()) const;

private:
    friend class Worksheet;
    explicit Hyperlinks(std::shared_ptr<detail::SheetData> sheet) : m_sheet(std::move(sheet)) {}
    std::shared_ptr<detail::SheetData> m_sheet;
};

} // namespace excel
