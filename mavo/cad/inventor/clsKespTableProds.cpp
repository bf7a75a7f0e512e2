// The executions table of a group assembly drawing, "Таблица исполнений":
// a row per execution with its designation and, where the executions
// differ, its code, figure, litera and mass. A new table is laid out
// whole; an existing one keeps what the user put in it and only its
// columns and the executions' rows are brought up to date. Where the
// table carries litera or mass, the title block refers to it.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/StatusBar.h"

namespace {

const QString kOboz = QStringLiteral("Обозначение");
const QString kPict = QStringLiteral("Рис.");
const QString kStar = QStringLiteral("<*>");
const QString kLite = QStringLiteral("Лит.");
const QString kMass = QStringLiteral("Масса, кг");
constexpr double kRowHeight = 0.7; // cm

// The columns the executions v1 to v2 need beyond the designation: those
// whose values differ from the first execution's, so that a single
// execution never gets one.
struct NeededColumns {
    bool code = false, pict = false, lite = false, mass = false;
};

NeededColumns ColumnsNeeded(const basic::StrArray2& arrVar, qint32 v1, qint32 v2, const QString& sIndexName)
{
    NeededColumns need;
    for (qint32 v = v1 + 1; v <= v2; ++v) {
        need.code = need.code || !sIndexName.isEmpty();
        need.pict = need.pict || arrVar(arrvar::Pict, v) != arrVar(arrvar::Pict, v1);
        need.lite = need.lite || arrVar(arrvar::Lite, v) != arrVar(arrvar::Lite, v1);
        need.mass = need.mass || arrVar(arrvar::Mass, v) != arrVar(arrvar::Mass, v1);
    }
    return need;
}

// How a table's row tells whether its execution's designation carries the
// execution number: a new table looks for a digit 1 to 9 in it, an update
// for a numeric value above 0.
enum class Writing { Creation, Update, AddedRow };

bool CarriesNumber(const QString& number, Writing writing)
{
    if (writing == Writing::Creation) {
        for (QChar c : number) {
            if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
                return true;
        }
        return false;
    }
    return basic::Val(number) > 0;
}

QString FullDesignation(const basic::StrArray2& arrVar, qint32 v, Writing writing)
{
    const QString& base = arrVar(arrvar::Base, v);
    const QString& number = arrVar(arrvar::Var, v);
    return CarriesNumber(number, writing) ? base + QLatin1Char('-') + number : base;
}

QString OrDash(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("—") : value;
}

// The text of execution v's cell in the column of that title. The rows
// after the first show the number alone, indented past the base
// designation, as a group table is read.
QString CellText(const QString& title, const basic::StrArray2& arrVar, qint32 v, qint32 v1,
                 const QString& sIndexName, Writing writing)
{
    if (title == kOboz) {
        if (v == v1)
            return FullDesignation(arrVar, v, writing);
        return basic::Space(basic::Len(arrVar(arrvar::Base, v)) + 2) + QLatin1Char('-') + arrVar(arrvar::Var, v);
    }
    if (!sIndexName.isEmpty() && title == sIndexName)
        return arrVar(arrvar::Code, v);
    if (title == kPict) {
        const QString& pict = arrVar(arrvar::Pict, v);
        return writing == Writing::AddedRow && pict.isEmpty() ? QStringLiteral("?") : pict;
    }
    if (title == kLite)
        return OrDash(arrVar(arrvar::Lite, v));
    if (title == kMass)
        return OrDash(arrVar(arrvar::Mass, v));
    return kStar;
}

void Inform(const QString& prompt)
{
    desktop::MsgBox(prompt, desktop::vbInformation);
}

} // namespace

void clsKesp::TableProdsAddUpdate(const inventor::Sheet& oSheet, basic::StrArray2& arrVar, qint32 v1, qint32 v2,
                                  const QString& sIndexName, const QString& sProj, forms::StatusBar* sbOccu)
{
    desktop::Guarded(desktop::OnError(QStringLiteral("TableProdsAddUpdate"), desktop::vbOKOnly), [&] {
        forms::Panel* state = sbOccu ? sbOccu->Panels(QStringLiteral("state")) : nullptr;
        std::optional<inventor::CustomTable> table;
        if (!TableProdsExist(oSheet, table)) {
            StatusTextSet(state, QStringLiteral("Создание таблицы исполнений..."));
            if (LoopStopRequested())
                return;
            (void)TableProdsAdd(oSheet, arrVar, v1, v2, sIndexName);
            forms::DoEvents();
            return;
        }
        StatusTextSet(state, QStringLiteral("Обновление таблицы исполнений..."));
        if (LoopStopRequested())
            return;

        const NeededColumns need = ColumnsNeeded(arrVar, v1, v2, sIndexName);
        const inventor::TableColumns columns = table->Columns();
        if (Take(columns.Count()) == 0) {
            Inform(QStringLiteral("В таблице исполнений отсутствуют столбцы"));
            return;
        }
        // 1-based, 0 for none; read afresh, as every change moves the others.
        const auto position = [&](const QString& title) {
            if (title.isEmpty())
                return 0;
            const int count = Take(columns.Count());
            for (int i = 1; i <= count; ++i) {
                if (Take(Take(columns.Item(i)).Title()) == title)
                    return i;
            }
            return 0;
        };
        if (position(kOboz) == 0) {
            Inform(QStringLiteral("В таблице исполнений не найдена графа \"Обозначение\""));
            return;
        }
        QString indexName = sIndexName;
        for (const QString& title : {QStringLiteral("Код"), QStringLiteral("Шифр")}) {
            if (position(title) > 0) {
                indexName = title;
                break;
            }
        }
        const auto adjust = [&](const QString& title, bool needed, int target, bool insertBefore, double width) {
            const int at = position(title);
            if (at > 0 && !needed)
                Take(Take(columns.Item(at)).Delete());
            else if (at == 0 && needed)
                Take(columns.Add(title, target, insertBefore, width));
        };
        // Widths in cm. Litera goes before mass, code after the designation
        // and the figure after the code.
        adjust(kMass, need.mass, 0, true, 2.5);
        adjust(kLite, need.lite, position(kMass), true, 1.5);
        adjust(indexName, need.code, position(kOboz), false, 2.5);
        adjust(kPict, need.pict, position(indexName) > 0 ? position(indexName) : position(kOboz), false, 1.5);

        const inventor::TableRows rows = table->Rows();
        if (Take(rows.Count()) == 0) {
            Inform(QStringLiteral("В таблице исполнений отсутствуют строки"));
            return;
        }
        QStringList titles;
        for (int i = 1, count = Take(columns.Count()); i <= count; ++i)
            titles.append(Take(Take(columns.Item(i)).Title()));
        const int obozColumn = int(titles.indexOf(kOboz)) + 1;

        for (qint32 v = v1; v <= v2; ++v) {
            const int p = v - v1 + 1;
            const QString full = FullDesignation(arrVar, v, Writing::Update);
            const QString shortForm = QLatin1Char('-') + arrVar(arrvar::Var, v);
            int found = 0;
            for (int r = p, count = Take(rows.Count()); r <= count && found == 0; ++r) {
                Try([&] {
                    const QString text = basic::Trim(Take(Take(Take(rows.Item(r)).Item(obozColumn)).Value()));
                    if (!text.isEmpty() && (text == full || text == shortForm))
                        found = r;
                });
            }
            if (found > 0) {
                const inventor::TableRow row = Take(rows.Item(found));
                for (const QString& title : {kOboz, indexName, kPict, kLite, kMass}) {
                    const int c = title.isEmpty() ? 0 : int(titles.indexOf(title)) + 1;
                    if (c > 0)
                        Take(Take(row.Item(c)).Value(CellText(title, arrVar, v, v1, indexName, Writing::Update)));
                }
                if (found > p)
                    Take(row.MoveTo(p));
            } else {
                const int target = Take(rows.Count()) < p ? 0 : p;
                const inventor::TableRow row = Take(rows.Add(target, true, kRowHeight));
                for (int c = 1; c <= titles.size(); ++c)
                    Take(Take(row.Item(c))
                             .Value(CellText(titles[c - 1], arrVar, v, v1, indexName, Writing::AddedRow)));
            }
        }

        // Below the executions only the rows the user wrote something in stay.
        const int lastPlace = v2 - v1 + 1;
        for (int r = Take(rows.Count()); r > lastPlace; --r) {
            Try([&] {
                const inventor::TableRow row = Take(rows.Item(r));
                for (int c = 1; c <= titles.size(); ++c) {
                    if (!basic::Trim(Take(Take(row.Item(c)).Value())).isEmpty())
                        return;
                }
                Take(row.Delete());
            });
        }

        if (position(kLite) > 0 || need.lite)
            TitleBlockTextBoxTextUpdate(oSheet, QStringLiteral("*LITE*"), QStringLiteral("См."), QStringLiteral("*L2*"),
                                        QStringLiteral("та"), QStringLiteral("*L3*"), QStringLiteral("бл"));
        if (position(kMass) > 0 || need.mass)
            TitleBlockTextBoxTextUpdate(oSheet, QStringLiteral("*MASS*"), QStringLiteral("См. табл."));
        TableProdsAttribsAdd(*table, arrVar, v1, v2, sProj);
    });
}

std::optional<inventor::CustomTable> clsKesp::TableProdsAdd(const inventor::Sheet& oSheet, basic::StrArray2& arrVar,
                                                            qint32 v1, qint32 v2, const QString& sIndexName)
{
    std::optional<inventor::CustomTable> none;
    return desktop::Guarded(desktop::OnError(QStringLiteral("TableProdsAdd"), desktop::vbOKOnly), none,
                            [&]() -> std::optional<inventor::CustomTable> {
        if (arrVar(arrvar::Base, v1).isEmpty())
            return std::nullopt;
        const NeededColumns need = ColumnsNeeded(arrVar, v1, v2, sIndexName);
        // Widths in cm.
        QStringList titles{kOboz};
        QList<double> widths{5};
        const auto column = [&](bool needed, const QString& title, double width) {
            if (needed) {
                titles.append(title);
                widths.append(width);
            }
        };
        column(need.code, sIndexName, 2.5);
        column(need.pict, kPict, 1.5);
        column(true, kStar, 2);
        column(need.lite, kLite, 1.5);
        column(need.mass, kMass, 2.5);

        QStringList contents;
        QList<double> heights;
        for (qint32 v = v1; v <= v2; ++v) {
            for (const QString& title : titles)
                contents.append(CellText(title, arrVar, v, v1, sIndexName, Writing::Creation));
            heights.append(kRowHeight);
        }
        Take(oSheet.Activate());
        // The top-left corner, cm: 18 from the sheet's right edge, above
        // the title block.
        const inventor::Point2 at{Take(oSheet.Width()) - 18, 20};
        const inventor::CustomTable table =
            Take(oSheet.CustomTables().Add(QStringLiteral("Таблица исполнений"), at, int(titles.size()),
                                           v2 - v1 + 1, titles, contents, widths, heights));
        Take(table.ShowTitle(false));
        const inventor::TableColumns columns = table.Columns();
        for (int c = 1; c <= titles.size(); ++c)
            Take(Take(columns.Item(c))
                     .ValueHorizontalJustification(c == 1 ? inventor::kCenterJustify : inventor::kLeftJustify));
        TableProdsAttribsAdd(table, arrVar, v1, v2, arrVar(arrvar::Proj, v1));
        return table;
    });
}

void clsKesp::TitleBlockTextBoxTextUpdate(const inventor::Sheet& oSheet, const QString& sMaskName1,
                                          const QString& sValue1, const QString& sMaskName2, const QString& sValue2,
                                          const QString& sMaskName3, const QString& sValue3)
{
    Try([&] {
        const std::optional<inventor::TitleBlock> block = Take(oSheet.TitleBlock());
        if (!block)
            return;
        const inventor::TitleBlockDefinition definition = Take(block->Definition());
        // Only the first-sheet forms carry the litera and mass boxes.
        if (!basic::Like(Take(definition.Name()), QStringLiteral("*[hv]1")))
            return;
        const inventor::TextBoxes boxes = definition.Sketch().TextBoxes();
        const int count = Take(boxes.Count());
        for (int i = 1; i <= count; ++i) {
            Try([&] {
                const inventor::TextBox box = Take(boxes.Item(i));
                const QString text = Take(box.Text());
                if (!basic::Like(text, QStringLiteral("*Prompt*")))
                    return;
                const auto matches = [&](const QString& mask) { return !mask.isEmpty() && basic::Like(text, mask); };
                if (matches(sMaskName1)) {
                    // A mass the user wrote between blanks stays, unless
                    // the box is to refer to the table.
                    bool keep = false;
                    if (sMaskName1 == QLatin1String("*MASS*") && sValue1 != QStringLiteral("См. табл."))
                        Try([&] { keep = basic::Like(Take(block->GetResultText(box)), QStringLiteral(" * ")); });
                    if (!keep)
                        Try([&] { Take(block->SetPromptResultText(box, sValue1)); });
                }
                if (matches(sMaskName2))
                    Try([&] { Take(block->SetPromptResultText(box, sValue2)); });
                if (matches(sMaskName3))
                    Try([&] { Take(block->SetPromptResultText(box, sValue3)); });
            });
        }
    });
}
