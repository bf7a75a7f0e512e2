// The change-registration sheet that ends a document of three sheets or
// more: the change register's headings, the typed line of the record's
// change, tall columns for the changes entered by hand, and the title
// block of a following sheet; and the line below a page's frame.
#include "norwel/EditLayout.h"
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

using norwel::SizePair;

namespace {

constexpr int xlContext = -5002; // reading order by context

// The register's headings: cells, text (line feeds between its lines) and
// the size where it differs from the rows' 12/11.
struct ReviHeading {
    const char* cells;
    const char* text;
    SizePair size{};
};

const ReviHeading kReviHeadings[] = {
    {"C2:Z2", "Лист регистрации изменений"},
    {"E3:N3", "Номера листов (страниц)"},
    {"C3:D4", "Изм."},
    {"E4:G4", "изменен-\nных", {11, 9}},
    {"H4:I4", "заменен-\nных", {11, 9}},
    {"J4:L4", "новых", {11, 9}},
    // One point under its neighbours: the longest word of the heading row
    // would otherwise run past its column.
    {"M4:N4", "аннулиро-\nванных", {9, 8}},
    {"O3:P4", "Всего\nлистов\n(страниц)\nв докум.", {10, 9}},
    {"Q3:Q4", "№\nдокум."},
    {"R3:U4", "Входящий №\nсопроводительного\nдокум. и дата", {9, 8}},
    {"V3:X4", "Подп."},
    {"Y3:Z4", "Дата"},
};

// The typed line's cells that follow the change by formulas.
const std::pair<const char*, const char*> kReviFormulas[] = {
    {"E5", "=IF(RC[-2]=\"\",\"\",\"-\")"},
    {"H5", "=IF(RC[-5]=\"\",\"\",\"Все\")"},
    {"O5", "=IF(RC[-7]=\"Все\",\"-\",\"\")"},
    {"R5", "=IF(RC[-1]=\"\",\"\",\"-\")"},
};

const char* const kReviColumns[] = {"C5:D31", "E5:G31", "H5:I31", "J5:L31", "M5:N31",
                                    "O5:P31", "Q5:Q31", "R5:U31", "V5:X31", "Y5:Z31"};

} // namespace

void clsNorwel::CopyFormatInput(excel::Range& oRowCopyFormat)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        const auto cells = [&](const char* address) { return oRowCopyFormat.SubRange(QString::fromLatin1(address)); };
        cells("A1:L1").Merge();
        const excel::Range copied = cells("M1:R1");
        copied.Merge();
        copied.setHorizontalAlignment(excel::xlLeft);
        copied.setValue(QStringLiteral("Копировал:"));
        const excel::Range format = cells("S1:Z1");
        format.setHorizontalAlignment(excel::xlRight);
        format.Merge();
        format.setValue(QStringLiteral("Формат А4"));
    });
}

void clsNorwel::PageReviA4(excel::Range& oRange, IclsAttDoc& oAD, qint32 pageNumber, qint32 lastRow,
                           qint32 nLinesExtWeight, bool bAccoFields, const QString& sFontName)
{
    const auto cells = [&](const QString& address) { return oRange.SubRange(address); };
    const auto size = [&](const SizePair& pair) { return norwel::SizeFor(sFontName, pair); };
    const excel::Worksheet ws = oRange.Worksheet();
    const int first = oRange.Row();
    const auto row = [&](int k) { return ws.Rows(first + k - 1); };

    oRange.Font().setSize(size({11, 10}));
    row(1).Font().setSize(size({11, 10}));
    const excel::Range heading = ws.Rows(QStringLiteral("%1:%2").arg(first + 1).arg(first + 3));
    heading.setHorizontalAlignment(excel::xlCenter);
    heading.setVerticalAlignment(excel::xlCenter);
    heading.setOrientation(0);
    heading.setAddIndent(false);
    heading.setIndentLevel(0);
    heading.setReadingOrder(xlContext);
    heading.Font().setSize(size({12, 11}));
    static const std::pair<int, double> kHeights[] = {{2, 25.4}, {3, 25.4}, {4, 43}, {5, 25}};
    for (const auto& [k, height] : kHeights)
        row(k).setRowHeight(height);
    for (const ReviHeading& head : kReviHeadings) {
        const excel::Range range = cells(QString::fromLatin1(head.cells));
        if (head.size.isocpeur > 0)
            range.Font().setSize(size(head.size));
        range.Merge();
        range.setValue(QString::fromUtf8(head.text));
    }

    const excel::Range line = cells(QStringLiteral("C5:Y5"));
    line.setNumberFormat(QStringLiteral("General"));
    line.setHorizontalAlignment(excel::xlCenter);
    line.setVerticalAlignment(excel::xlTop);
    line.setWrapText(false);
    PutText(cells(QStringLiteral("C5")), oAD.aIzme());
    PutText(cells(QStringLiteral("Q5")), oAD.aNdoc());
    cells(QStringLiteral("Q5")).setShrinkToFit(true);
    PutText(cells(QStringLiteral("Y5")), oAD.aIzmd());
    for (const auto& [address, formula] : kReviFormulas)
        cells(QString::fromLatin1(address)).setFormulaR1C1(QString::fromUtf8(formula));
    for (const char* columns : kReviColumns)
        cells(QString::fromLatin1(columns)).Merge();

    norwel::RaisingKept([&] { TitleBlockA4Next(oRange, pageNumber, oAD, sFontName, false); });
    if (bAccoFields) {
        const excel::Range strip = cells(QStringLiteral("A%1:B%2").arg(lastRow - 18).arg(lastRow - 1));
        norwel::Frame(strip, nLinesExtWeight);
        strip.Font().setColor(norwel::kFontBlack);
    }
    excel::Range below = oRange.Rows(lastRow);
    norwel::RaisingKept([&] { CopyFormatInput(below); });
    norwel::Frame(cells(QStringLiteral("C2:Z%1").arg(lastRow - 1)), nLinesExtWeight);
}
