#include "platform/excel/Names.h"

#include "platform/basic/Compare.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"

#include <QRegularExpression>
#include <algorithm>

namespace excel {

using namespace detail;

namespace {

const QString kPrintArea = QStringLiteral("Print_Area");

// Excel's rule: a letter, "_" or "\" first, then letters, digits, "_", "."
// or "\"; and nothing that reads as a cell.
bool ValidName(const QString& name)
{
    if (name.isEmpty() || name.size() > 255)
        return false;
    const auto allowed = [](QChar c) { return c == QLatin1Char('_') || c == QLatin1Char('\\'); };
    if (!name[0].isLetter() && !allowed(name[0]))
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && !allowed(c) && c != QLatin1Char('.'))
            return false;
    }
    static const QRegularExpression r1c1(QStringLiteral("^([RC]\\d*|R\\d*C\\d*)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    Rect cell;
    return !ParseArea(name, &cell) && !r1c1.match(name).hasMatch();
}

std::shared_ptr<SheetData> SheetNamed(const WorkbookData& book, const QString& name)
{
    for (const auto& sheet : book.sheets) {
        if (basic::TextEquals(sheet->name, name))
            return sheet;
    }
    return nullptr;
}

// Splits "Лист1!$A:$Z" or "'Лист 1'!$A:$Z" (quotes doubled inside) into
// the sheet name and the rest; no sheet leaves the name empty. False for a
// broken quote.
bool SplitSheet(QStringView text, QString* sheet, QStringView* rest)
{
    sheet->clear();
    *rest = text;
    if (!text.startsWith(QLatin1Char('\''))) {
        const qsizetype bang = text.indexOf(QLatin1Char('!'));
        if (bang >= 0) {
            *sheet = text.left(bang).toString();
            *rest = text.mid(bang + 1);
        }
        return true;
    }
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\'')) {
            *sheet += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\'')) {
            *sheet += QLatin1Char('\'');
            ++i;
            continue;
        }
        if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('!'))
            return false;
        *rest = text.mid(i + 2);
        return true;
    }
    return false;
}

bool InScope(const NameData& name, const std::shared_ptr<SheetData>& scope)
{
    return !scope || name.scope.lock() == scope;
}

std::vector<std::shared_ptr<NameData>> Listed(const WorkbookData& book, const std::shared_ptr<SheetData>& scope)
{
    std::vector<std::shared_ptr<NameData>> names;
    for (const auto& name : book.names) {
        if (InScope(*name, scope))
            names.push_back(name);
    }
    return names;
}

void Changed(WorkbookData& book)
{
    book.saved = false;
    ++book.generation;
}

} // namespace

namespace detail {

std::shared_ptr<NameData> FindName(const WorkbookData& book, const SheetData* scope, const QString& name)
{
    for (const auto& n : book.names) {
        if (n->scope.lock().get() == scope && basic::TextEquals(n->name, name))
            return n;
    }
    return nullptr;
}

bool SetRefersTo(NameData& name, const WorkbookData& book, const std::shared_ptr<SheetData>& own,
                 const QString& text)
{
    const QStringView body = QStringView(text).trimmed();
    if (!body.startsWith(QLatin1Char('=')))
        return false;
    QString sheetName;
    QStringView rest;
    if (!SplitSheet(body.mid(1), &sheetName, &rest))
        return false;
    const std::shared_ptr<SheetData> sheet = sheetName.isEmpty() ? own : SheetNamed(book, sheetName);
    Rect area;
    if (sheet && ParseArea(rest, &area)) {
        name.isArea = true;
        name.sheet = sheet;
        name.area = area;
        name.deleted = false;
        name.text.clear();
        return true;
    }
    if (rest.trimmed() == QLatin1String("#REF!") && (sheet || sheetName.isEmpty())) {
        name.isArea = true;
        name.sheet = sheet;
        name.deleted = true;
        name.text.clear();
        return true;
    }
    Formula formula;
    if (!ParseFormula(body, book, 1, 1, false, &formula))
        return false;
    name.isArea = false;
    name.sheet.reset();
    name.deleted = false;
    name.text = body.toString();
    return true;
}

QString RefersToText(const NameData& name)
{
    if (!name.isArea)
        return name.text;
    const auto sheet = name.sheet.lock();
    const QString prefix = sheet && sheet->alive ? SheetPrefix(sheet->name) : QString();
    return QLatin1Char('=') + prefix + (name.deleted ? QStringLiteral("#REF!") : AreaAddress(name.area));
}

std::optional<Rect> PrintAreaOf(const SheetData& sheet)
{
    const auto book = sheet.book.lock();
    const auto name = book ? FindName(*book, &sheet, kPrintArea) : nullptr;
    if (!name || !name->isArea || name->deleted || name->sheet.lock().get() != &sheet)
        return std::nullopt;
    return name->area;
}

void SetPrintArea(const std::shared_ptr<SheetData>& sheet, const std::optional<Rect>& area)
{
    const auto book = sheet->book.lock();
    if (!book)
        return;
    std::shared_ptr<NameData> name = FindName(*book, sheet.get(), kPrintArea);
    if (!area) {
        if (name) {
            name->alive = false;
            std::erase(book->names, name);
        }
        return;
    }
    if (!name) {
        name = std::make_shared<NameData>();
        name->name = kPrintArea;
        name->scope = sheet;
        book->names.push_back(name);
    }
    name->isArea = true;
    name->sheet = sheet;
    name->area = *area;
    name->deleted = false;
    name->text.clear();
}

void MoveNames(const SheetData& sheet, const ShiftMap& map)
{
    const auto book = sheet.book.lock();
    if (!book)
        return;
    for (const auto& name : book->names) {
        if (name->isArea && !name->deleted && name->sheet.lock().get() == &sheet && !map.MapRect(name->area))
            name->deleted = true;
    }
}

void RedirectNames(const SheetData& source, const Rect& from, const SheetData& target, int toRow, int toCol)
{
    const auto book = source.book.lock();
    if (!book)
        return;
    const std::shared_ptr<SheetData> shared = SharedSheet(*book, target);
    for (const auto& name : book->names) {
        if (!name->isArea || name->deleted || name->sheet.lock().get() != &source || !from.Contains(name->area))
            continue;
        const int dr = toRow - from.r1, dc = toCol - from.c1;
        name->area = Rect{name->area.r1 + dr, name->area.c1 + dc, name->area.r2 + dr, name->area.c2 + dc};
        name->sheet = shared;
    }
}

void DropSheetNames(WorkbookData& book, const SheetData& sheet)
{
    std::erase_if(book.names, [&](const std::shared_ptr<NameData>& name) {
        if (name->scope.lock().get() != &sheet)
            return false;
        name->alive = false;
        return true;
    });
    for (const auto& name : book.names) {
        if (name->isArea && name->sheet.lock().get() == &sheet) {
            name->sheet.reset();
            name->deleted = true;
        }
    }
}

} // namespace detail

QString Name::NameLocal() const { return AliveIn(m_book, m_name).name; }

excel::Worksheet Name::Worksheet() const { return excel::Worksheet(AliveIn(m_book, m_name).scope.lock()); }

QString Name::RefersTo() const { return RefersToText(AliveIn(m_book, m_name)); }

void Name::setRefersTo(const QString& value) const
{
    NameData& name = AliveIn(m_book, m_name);
    WorkbookData& book = *m_book;
    std::shared_ptr<SheetData> own = name.scope.lock();
    if (!own)
        own = book.active.lock();
    NameData changed = name;
    if (!SetRefersTo(changed, book, own, value))
        Raise(Fault::BadFormula);
    name = changed;
    Changed(book);
}

void Name::Delete() const
{
    NameData& name = AliveIn(m_book, m_name);
    name.alive = false;
    std::erase(m_book->names, m_name);
    Changed(*m_book);
}

int Names::Count() const { return int(Listed(Alive(m_book), m_scope).size()); }

excel::Name Names::Item(int index) const
{
    return excel::Name(m_book, ItemAt(Listed(Alive(m_book), m_scope), index));
}

excel::Name Names::Item(const QString& name) const
{
    const auto found = FindName(Alive(m_book), m_scope.get(), name);
    if (!found)
        Raise(Fault::MissingItem);
    return excel::Name(m_book, found);
}

excel::Name Names::Add(const QString& Name, const QString& RefersTo) const
{
    WorkbookData& book = Alive(m_book);
    if (m_scope)
        Alive(m_scope);
    if (!ValidName(Name))
        Raise(Fault::BadValue);
    std::shared_ptr<NameData> name = FindName(book, m_scope.get(), Name);
    NameData changed = name ? *name : NameData();
    changed.name = Name;
    changed.scope = m_scope;
    const std::shared_ptr<SheetData> own = m_scope ? m_scope : book.active.lock();
    if (!SetRefersTo(changed, book, own, RefersTo))
        Raise(Fault::BadFormula);
    if (name) {
        *name = changed;
    } else {
        name = std::make_shared<NameData>(changed);
        book.names.push_back(name);
    }
    Changed(book);
    return excel::Name(m_book, name);
}

excel::Names Workbook::Names() const
{
    Data();
    return excel::Names(m_book, nullptr);
}

excel::Names Worksheet::Names() const
{
    Data();
    return excel::Names(m_sheet->book.lock(), m_sheet);
}

} // namespace excel
