// Edit layouts of the three ledgers printed on A3 sheets: a two-row
// heading over a line-number column. The layout is the same on a fresh
// blank and on a rolled-back sheet.
#include "norwel/EditLayout.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"

using norwel::LayoutColumn;
using norwel::LayoutTable;

namespace {

constexpr int kLeft = excel::xlLeft;
constexpr int kCentre = excel::xlCenter;

// Column A of every ledger: the line numbers, cleared whenever the layout runs.
const LayoutColumn kLineNumbers{.columns = "A", .width = 3, .clear = true, .numberFormat = "General", .italic = true,
                                .font = {12, 12}, .hAlign = kCentre, .vAlign = kCentre, .head = "A1:A2",
                                .merge = true, .headFont = {11, 12}, .headOrientation = 90, .text = "№ строки"};

// A merged two-row heading, centred both ways, in the size of the text.
LayoutColumn Heading(const char* columns, double width, int hAlign, const char* head, const char* text,
                     bool centreBoth = true)
{
    return {.columns = columns, .width = width, .hAlign = hAlign, .head = head, .merge = true, .headFont = {14, 12},
            .headHAlign = centreBoth ? kCentre : 0, .headVAlign = kCentre, .text = text};
}

const LayoutTable& Vsa()
{
    static const LayoutTable table{
        kLineNumbers,
        {.columns = "B", .width = 38.4, .font = {14, 12}, .hAlign = kLeft, .head = "B1:B2", .merge = true,
         .headFont = {14, 12}, .headHAlign = kCentre, .headVAlign = kCentre, .text = "Обозначение"},
        {.columns = "C", .width = 68.26, .font = {14, 12}, .hAlign = kLeft, .head = "C1:C2", .merge = true,
         .headFont = {14, 12}, .headHAlign = kCentre, .headVAlign = kCentre, .text = "Наименование"},
        {.columns = "D", .width = 35.79, .font = {14, 12}, .hAlign = kLeft, .head = "D2", .headHAlign = kCentre,
         .headVAlign = kCentre, .text = "Обозначение"},
        {.columns = "E", .width = 4.5, .hAlign = kCentre, .head = "E2", .headFont = {12, 11}, .headVAlign = kCentre,
         .text = "Кол."},
        {.head = "D1:E1", .merge = true, .headFont = {14, 12}, .headHAlign = kCentre, .headVAlign = kCentre,
         .text = "Куда входит"},
        {.columns = "F", .width = 6, .head = "F1:F2", .merge = true, .headFont = {13, 12}, .headOrientation = 90,
         .headHAlign = kCentre, .headVAlign = kCentre, .text = "Общее\nкол."},
        {.columns = "G", .width = 42.2, .font = {14, 12}, .hAlign = kLeft, .head = "G1:G2", .merge = true,
         .headHAlign = kCentre, .headVAlign = kCentre, .text = "Примечание"},
    };
    return table;
}

const LayoutTable& Vpa()
{
    static const LayoutTable table{
        kLineNumbers,
        Heading("B", 38, kLeft, "B1:B2", "Наименование"),
        Heading("C", 19.5, 0, "C1:C2", "Код продукции"),
        Heading("D", 32.25, kCentre, "D1:D2", "Обозначение\nдокумента\nна поставку", false),
        Heading("E", 26.7, kCentre, "E1:E2", "Поставщик"),
        Heading("F", 35.5, kCentre, "F1:F2", "Куда входит\n(обозначение)"),
        {.columns = "G:J", .width = 7.75, .hAlign = kCentre, .head = "G1:J1", .merge = true, .headFont = {14, 12},
         .headVAlign = kCentre, .text = "Количество"},
        {.head = "G2:J2", .headFont = {11, 11}, .headVAlign = kCentre},
        Heading("K", 12, kCentre, "K1:K2", "Приме-\nчание"),
    };
    return table;
}

const LayoutTable& Vi()
{
    static const LayoutTable table{
        kLineNumbers,
        Heading("B", 48.2, kLeft, "B1:B2", "Наименование"),
        Heading("C", 38, kLeft, "C1:C2", "Обозначение\nдокумента\nна поставку"),
        Heading("D", 38, kLeft, "D1:D2", "Организация,\nвыдавшая\nразрешение"),
        Heading("E", 19.8, kCentre, "E1:E2", "№ прото-\nкола раз-\nрешения\nи дата"),
        Heading("F", 37.2, kLeft, "F1:F2", "Куда входит\n(обозначение)"),
        Heading("G", 17.2, kLeft, "G1:G2", "Приме-\nчание"),
    };
    return table;
}

// Heading rows 1 and 2, points.
constexpr double kRow1Height = 24;
constexpr double kRow2Height = 50;

void LayLedger(const excel::Worksheet& ws, const LayoutTable& table, const QString& sFontName, bool bFontItalic)
{
    norwel::LayColumns(ws, table, sFontName, false, bFontItalic);
    ws.Rows(1).setRowHeight(kRow1Height);
    ws.Rows(2).setRowHeight(kRow2Height);
}

} // namespace

void clsNorwel::ColumnsWidthAndHead_VSA(const QString& sFontName, bool)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_VSA"), [&](const excel::Worksheet& ws) {
        LayLedger(ws, Vsa(), sFontName, mbFontItalic);
        norwel::LinkToRegister(ws.Range(QStringLiteral("H1:H2")), sFontName);
    });
}

void clsNorwel::ColumnsWidthAndHead_VPA(const QString& sFontName, bool)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_VPA"), [&](const excel::Worksheet& ws) {
        const excel::Window window = ws.Application().ActiveWindow();
        window.setFreezePanes(false);
        ws.Cells().Font().setSize(FontSizeByName(sFontName, 12, 12));
        ws.Cells().setVerticalAlignment(excel::xlBottom);
        LayLedger(ws, Vpa(), sFontName, mbFontItalic);
        norwel::WriteRow(ws, QStringLiteral("G2:J2"),
                         {QStringLiteral("на из-\nделие"), QStringLiteral("в ком-\nплекты"),
                          QStringLiteral("на ре-\nгулир."), QStringLiteral("всего")});
        norwel::LinkToRegister(ws.Range(QStringLiteral("L1:L2")), sFontName);
        ws.Activate();
        ws.Rows(3).Select();
        window.setFreezePanes(true);
    });
}

void clsNorwel::ColumnsWidthAndHead_VI(const QString& sFontName, bool)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_VI"), [&](const excel::Worksheet& ws) {
        LayLedger(ws, Vi(), sFontName, mbFontItalic);
        norwel::LinkToRegister(ws.Range(QStringLiteral("H1:H2")), sFontName);
        ws.Rows(QStringLiteral("1:2")).setVerticalAlignment(kCentre);
    });
}
