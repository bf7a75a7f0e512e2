#include "platform/excel/command/TemplateDescription.h"

#include "platform/basic/BasicError.h"

#include <QRegularExpression>
#include <cstddef>
#include <optional>

namespace excel::command {
namespace {

struct Value {
    QString text;
    bool quoted = false;

    bool IsTrue() const { return !quoted && text == QLatin1String("True"); }
    bool IsBoolean() const { return !quoted && (text == QLatin1String("True") || text == QLatin1String("False")); }
    int Int() const { return qRound(text.toDouble()); }
    double Double() const { return text.toDouble(); }
};

struct Line {
    int number = 0;
    QString keyword;
    Value address;
    QList<std::pair<QString, Value>> keys;
};

// Reads a quoted text or a bare word starting at `at`.
bool ReadValue(const QString& s, int& at, Value* value)
{
    value->text.clear();
    value->quoted = at < s.size() && s[at] == QLatin1Char('"');
    if (!value->quoted) {
        while (at < s.size() && s[at] != QLatin1Char(' '))
            value->text += s[at++];
        return true;
    }
    for (++at; at < s.size(); ++at) {
        QChar ch = s[at];
        if (ch == QLatin1Char('"')) {
            ++at;
            return true;
        }
        if (ch == QLatin1Char('\\') && at + 1 < s.size()) {
            ch = s[++at];
            if (ch == QLatin1Char('n'))
                ch = QLatin1Char('\n');
        }
        value->text += ch;
    }
    return false; // no closing quote
}

bool ParseLine(const QString& s, Line* line)
{
    int at = int(s.indexOf(QLatin1Char(' ')));
    if (at < 0)
        at = int(s.size());
    line->keyword = s.left(at);
    auto skipSpaces = [&] {
        while (at < s.size() && s[at] == QLatin1Char(' '))
            ++at;
    };
    skipSpaces();
    // The address, unless the line starts with its keys ("view Zoom=80").
    const int equals = int(s.indexOf(QLatin1Char('='), at));
    const int space = int(s.indexOf(QLatin1Char(' '), at));
    const bool hasAddress = at < s.size() && (s[at] == QLatin1Char('"') || equals < 0 || (space >= 0 && space < equals));
    if (hasAddress && !ReadValue(s, at, &line->address))
        return false;
    for (skipSpaces(); at < s.size(); skipSpaces()) {
        const int eq = int(s.indexOf(QLatin1Char('='), at));
        if (eq < 0)
            return false;
        std::pair<QString, Value> key;
        key.first = s.mid(at, eq - at);
        at = eq + 1;
        if (!ReadValue(s, at, &key.second))
            return false;
        line->keys << key;
    }
    return true;
}

// A key of a line and what it sets on the line's object.
template <class Target>
struct KeySetter {
    const char* key;
    void (*set)(const Target& target, const Value& v);
};

// Sets the key on the object; false for a key that the object has not.
template <class Target, std::size_t N>
bool SetKey(const KeySetter<Target> (&setters)[N], const Target& target, const QString& key, const Value& v)
{
    for (const KeySetter<Target>& setter : setters) {
        if (key == QLatin1String(setter.key)) {
            setter.set(target, v);
            return true;
        }
    }
    return false;
}

// The font properties of a range or of part of a cell's text.
const KeySetter<excel::Font> kFontKeys[] = {
    {"Name", [](const excel::Font& f, const Value& v) { f.setName(v.text); }},
    {"Size", [](const excel::Font& f, const Value& v) { f.setSize(v.Double()); }},
    {"Bold", [](const excel::Font& f, const Value& v) { f.setBold(v.IsTrue()); }},
    {"Italic", [](const excel::Font& f, const Value& v) { f.setItalic(v.IsTrue()); }},
    {"Underline", [](const excel::Font& f, const Value& v) { f.setUnderline(v.Int()); }},
    {"Color", [](const excel::Font& f, const Value& v) { f.setColor(v.Int()); }},
    {"ColorIndex", [](const excel::Font& f, const Value& v) { f.setColorIndex(v.Int()); }},
    {"Superscript", [](const excel::Font& f, const Value& v) { f.setSuperscript(v.IsTrue()); }},
    {"Subscript", [](const excel::Font& f, const Value& v) { f.setSubscript(v.IsTrue()); }},
};

const KeySetter<excel::Range> kFormatKeys[] = {
    {"HorizontalAlignment", [](const excel::Range& r, const Value& v) { r.setHorizontalAlignment(v.Int()); }},
    {"VerticalAlignment", [](const excel::Range& r, const Value& v) { r.setVerticalAlignment(v.Int()); }},
    {"Orientation", [](const excel::Range& r, const Value& v) { r.setOrientation(v.Int()); }},
    {"WrapText", [](const excel::Range& r, const Value& v) { r.setWrapText(v.IsTrue()); }},
    {"ShrinkToFit", [](const excel::Range& r, const Value& v) { r.setShrinkToFit(v.IsTrue()); }},
    {"AddIndent", [](const excel::Range& r, const Value& v) { r.setAddIndent(v.IsTrue()); }},
    {"IndentLevel", [](const excel::Range& r, const Value& v) { r.setIndentLevel(v.Int()); }},
    {"ReadingOrder", [](const excel::Range& r, const Value& v) { r.setReadingOrder(v.Int()); }},
    {"NumberFormat", [](const excel::Range& r, const Value& v) { r.setNumberFormat(v.text); }},
    {"Interior.ColorIndex", [](const excel::Range& r, const Value& v) { r.Interior().setColorIndex(v.Int()); }},
    {"Interior.Color", [](const excel::Range& r, const Value& v) { r.Interior().setColor(v.Int()); }},
    {"ColumnWidth", [](const excel::Range& r, const Value& v) { r.setColumnWidth(v.Double()); }},
    {"RowHeight", [](const excel::Range& r, const Value& v) { r.setRowHeight(v.Double()); }},
};

// An edge's keys after its side.
const KeySetter<excel::Border> kBorderKeys[] = {
    {"LineStyle", [](const excel::Border& b, const Value& v) { b.setLineStyle(v.Int()); }},
    {"Weight", [](const excel::Border& b, const Value& v) { b.setWeight(v.Int()); }},
    {"ColorIndex", [](const excel::Border& b, const Value& v) { b.setColorIndex(v.Int()); }},
    {"Color", [](const excel::Border& b, const Value& v) { b.setColor(v.Int()); }},
};

// A view's keys but the frozen panes, which select a cell of the sheet.
const KeySetter<excel::Window> kViewKeys[] = {
    {"DisplayGridlines", [](const excel::Window& w, const Value& v) { w.setDisplayGridlines(v.IsTrue()); }},
    {"DisplayZeros", [](const excel::Window& w, const Value& v) { w.setDisplayZeros(v.IsTrue()); }},
    {"View", [](const excel::Window& w, const Value& v) { w.setView(v.Int()); }},
    {"Zoom", [](const excel::Window& w, const Value& v) { w.setZoom(v.Int()); }},
};

const KeySetter<excel::PageSetup> kPageKeys[] = {
    {"PaperSize", [](const excel::PageSetup& p, const Value& v) { p.setPaperSize(v.Int()); }},
    {"Orientation", [](const excel::PageSetup& p, const Value& v) { p.setOrientation(v.Int()); }},
    {"Zoom", [](const excel::PageSetup& p, const Value& v) { p.setZoom(v.Int()); }},
    {"LeftMargin", [](const excel::PageSetup& p, const Value& v) { p.setLeftMargin(v.Double()); }},
    {"RightMargin", [](const excel::PageSetup& p, const Value& v) { p.setRightMargin(v.Double()); }},
    {"TopMargin", [](const excel::PageSetup& p, const Value& v) { p.setTopMargin(v.Double()); }},
    {"BottomMargin", [](const excel::PageSetup& p, const Value& v) { p.setBottomMargin(v.Double()); }},
    {"CenterHorizontally", [](const excel::PageSetup& p, const Value& v) { p.setCenterHorizontally(v.IsTrue()); }},
    {"CenterVertically", [](const excel::PageSetup& p, const Value& v) { p.setCenterVertically(v.IsTrue()); }},
};

bool ApplyFormatKey(const excel::Range& range, const QString& key, const Value& v)
{
    static const QRegularExpression characters(QStringLiteral(R"(^Characters\((\d+),(\d+)\)\.Font\.(\w+)$)"));
    if (key.startsWith(QLatin1String("Font.")))
        return SetKey(kFontKeys, range.Font(), key.mid(5), v);
    if (const auto m = characters.match(key); m.hasMatch())
        return SetKey(kFontKeys, range.Characters(m.captured(1).toInt(), m.captured(2).toInt()).Font(), m.captured(3),
                      v);
    return SetKey(kFormatKeys, range, key, v);
}

basic::Variant CellValue(const Value& v)
{
    if (v.quoted)
        return basic::Variant(v.text);
    if (v.IsBoolean())
        return basic::Variant(v.IsTrue());
    return basic::Variant(v.Double());
}

int EdgeIndex(const QString& side)
{
    if (side == QLatin1String("Top")) return xlEdgeTop;
    if (side == QLatin1String("Bottom")) return xlEdgeBottom;
    if (side == QLatin1String("Left")) return xlEdgeLeft;
    if (side == QLatin1String("Right")) return xlEdgeRight;
    return 0;
}

// The order lines are applied in, whatever their order in the text: links
// before their cells (a link sets its own font), values before merges,
// breaks before the zoom they would otherwise lower.
int Rank(const QString& keyword)
{
    static const QStringList order = {QStringLiteral("sheet"), QStringLiteral("col"),   QStringLiteral("row"),
                                      QStringLiteral("link"),  QStringLiteral("cell"),  QStringLiteral("edge"),
                                      QStringLiteral("merge"), QStringLiteral("view"),  QStringLiteral("name"),
                                      QStringLiteral("break"), QStringLiteral("pagesetup")};
    return int(order.indexOf(keyword));
}

class Builder {
public:
    explicit Builder(const excel::Workbook& book) : m_book(book) {}

    // An empty text, or the reason the line is refused.
    QString Apply(const Line& line)
    {
        const QString& k = line.keyword;
        if (k == QLatin1String("sheet")) {
            m_sheet = m_sheets == 0 ? m_book.Worksheets()(1)
                                    : m_book.Worksheets().Add(excel::Worksheet(), m_book.Worksheets()(m_sheets));
            ++m_sheets;
            m_sheet.setName(line.address.text);
            return ApplyKeys(line, m_sheet.Cells());
        }
        if (m_sheet.IsNothing())
            return QStringLiteral("строка до первого листа");
        if (k == QLatin1String("col"))
            return ApplyKeys(line, m_sheet.Columns(line.address.text));
        if (k == QLatin1String("row"))
            return ApplyKeys(line, m_sheet.Rows(line.address.text));
        if (k == QLatin1String("cell")) {
            const excel::Range cell = m_sheet.Range(line.address.text);
            Line rest = line;
            for (qsizetype i = 0; i < rest.keys.size(); ++i) {
                if (rest.keys[i].first == QLatin1String("Value"))
                    cell.setValue(CellValue(rest.keys[i].second));
                else if (rest.keys[i].first == QLatin1String("Formula"))
                    cell.setFormula(rest.keys[i].second.text);
                else
                    continue;
                rest.keys.removeAt(i--);
            }
            return ApplyKeys(rest, cell);
        }
        if (k == QLatin1String("edge"))
            return Edge(line);
        if (k == QLatin1String("merge")) {
            m_sheet.Range(line.address.text).Merge();
            return {};
        }
        if (k == QLatin1String("link"))
            return Link(line);
        if (k == QLatin1String("view"))
            return View(line);
        if (k == QLatin1String("pagesetup"))
            return Page(line);
        if (k == QLatin1String("name")) {
            if (line.keys.size() != 1 || line.keys[0].first != QLatin1String("RefersTo"))
                return QStringLiteral("у имени только ключ RefersTo");
            m_sheet.Names().Add(line.address.text, line.keys[0].second.text);
            return {};
        }
        if (k == QLatin1String("break")) {
            m_sheet.HPageBreaks().Add(m_sheet.Rows(line.address.text));
            return {};
        }
        return QStringLiteral("неизвестное слово «%1»").arg(k);
    }

    void Finish(const QString& active)
    {
        if (!active.isEmpty())
            m_book.Worksheets()(active).Activate();
        else
            m_book.Worksheets()(1).Activate();
    }

private:
    static QString Unknown(const QString& key) { return QStringLiteral("неизвестный ключ «%1»").arg(key); }

    QString ApplyKeys(const Line& line, const excel::Range& range)
    {
        for (const auto& [key, value] : line.keys)
            if (!ApplyFormatKey(range, key, value))
                return Unknown(key);
        return {};
    }

    QString Edge(const Line& line)
    {
        std::optional<excel::Border> border;
        for (const auto& [key, value] : line.keys) {
            if (key == QLatin1String("Side")) {
                const int index = EdgeIndex(value.text);
                if (!index)
                    return QStringLiteral("неизвестная сторона «%1»").arg(value.text);
                border = m_sheet.Range(line.address.text).Borders(index);
            } else if (!border) {
                return QStringLiteral("Side должен идти первым");
            } else if (!SetKey(kBorderKeys, *border, key, value)) {
                return Unknown(key);
            }
        }
        return {};
    }

    QString Link(const Line& line)
    {
        QString address, subAddress, tip, text;
        for (const auto& [key, value] : line.keys) {
            if (key == QLatin1String("Address")) address = value.text;
            else if (key == QLatin1String("SubAddress")) subAddress = value.text;
            else if (key == QLatin1String("ScreenTip")) tip = value.text;
            else if (key == QLatin1String("TextToDisplay")) text = value.text;
            else return Unknown(key);
        }
        m_sheet.Hyperlinks().Add(m_sheet.Range(line.address.text), address, subAddress, tip, text);
        return {};
    }

    QString View(const Line& line)
    {
        m_sheet.Activate();
        const excel::Window window = m_book.Window();
        for (const auto& [key, value] : line.keys) {
            if (key == QLatin1String("FreezePanes")) {
                m_sheet.Range(value.text).Select();
                window.setFreezePanes(true);
            } else if (!SetKey(kViewKeys, window, key, value)) {
                return Unknown(key);
            }
        }
        m_sheet.Range(QStringLiteral("A1")).Select();
        return {};
    }

    QString Page(const Line& line)
    {
        const excel::PageSetup page = m_sheet.PageSetup();
        for (const auto& [key, value] : line.keys)
            if (!SetKey(kPageKeys, page, key, value))
                return Unknown(key);
        return {};
    }

    excel::Workbook m_book;
    excel::Worksheet m_sheet;
    int m_sheets = 0;
};

} // namespace

QString BuildFromDescription(const QString& description, const excel::Workbook& book)
{
    // Lines of each sheet in the order they are applied.
    QList<QList<Line>> sheets;
    QString active;
    const QStringList texts = description.split(QLatin1Char('\n'));
    for (int i = 0; i < texts.size(); ++i) {
        const QString text = texts[i].trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        Line line;
        line.number = i + 1;
        if (!ParseLine(text, &line))
            return QStringLiteral("строка %1: не разобрать").arg(line.number);
        if (line.keyword == QLatin1String("workbook")) {
            for (const auto& [key, value] : line.keys)
                if (key == QLatin1String("Active"))
                    active = value.text;
            continue;
        }
        if (line.keyword == QLatin1String("picture"))
            continue;
        if (Rank(line.keyword) < 0)
            return QStringLiteral("строка %1: неизвестное слово «%2»").arg(line.number).arg(line.keyword);
        if (line.keyword == QLatin1String("sheet"))
            sheets.append(QList<Line>());
        else if (sheets.isEmpty())
            return QStringLiteral("строка %1: строка до первого листа").arg(line.number);
        sheets.back() << line;
    }
    Builder builder(book);
    for (QList<Line>& lines : sheets) {
        std::stable_sort(lines.begin(), lines.end(),
                         [](const Line& a, const Line& b) { return Rank(a.keyword) < Rank(b.keyword); });
        for (const Line& line : lines) {
            try {
                const QString refused = builder.Apply(line);
                if (!refused.isEmpty())
                    return QStringLiteral("строка %1: %2").arg(line.number).arg(refused);
            } catch (const basic::BasicError& e) {
                return QStringLiteral("строка %1: %2").arg(line.number).arg(e.Description);
            }
        }
    }
    try {
        builder.Finish(active);
    } catch (const basic::BasicError& e) {
        return e.Description;
    }
    return {};
}

} // namespace excel::command
