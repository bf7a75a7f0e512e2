// Edit layouts of the A4 lists and ledgers: a one-row heading, the link to
// the register right of the last column.
#include "norwel/EditLayout.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/basic/Text.h"

using norwel::LayoutColumn;
using norwel::LayoutTable;

namespace {

constexpr int kLeft = excel::xlLeft;
constexpr int kCentre = excel::xlCenter;

const char* const kPoziPe = "Поз.\nобозна-\nчение";

// The line-number column of the two file ledgers, cleared whenever the layout runs.
const LayoutColumn kLineNumbers{.columns = "A", .width = 3, .clear = true, .numberFormat = "General",
                                .font = {12, 12}, .head = "A1", .headFont = {8, 8}, .headOrientation = 90,
                                .text = "№ строки"};

const LayoutTable kPeZona{
    {.columns = "A", .width = 3, .head = "A1", .headFont = {14, 11}, .headOrientation = 90, .text = "Зона"},
    {.columns = "B", .width = 11, .shrink = 1, .head = "B1", .headFont = {11, 11}, .headWrap = true, .text = kPoziPe},
    {.columns = "C", .width = 57, .hAlign = kLeft, .hAlignNew = true, .shrink = 0, .text = "Наименование"},
    {.columns = "D", .width = 5, .hAlign = kCentre, .text = "Кол."},
    {.columns = "E", .width = 14.7, .shrink = 1, .text = "Примечание"},
};

const LayoutTable kPeNoZona{
    {.columns = "A", .width = 11, .shrink = 1, .head = "A1", .headFont = {11, 11}, .headWrap = true, .text = kPoziPe},
    {.columns = "B", .width = 60, .hAlign = kLeft, .hAlignNew = true, .shrink = 0, .text = "Наименование"},
    {.columns = "C", .width = 5, .hAlign = kCentre, .text = "Кол."},
    {.columns = "D", .width = 14.7, .shrink = 1, .text = "Примечание"},
};

const LayoutTable kTb{
    {.columns = "A", .width = 11.29, .shrink = 1, .head = "A1", .headFont = {12, 12}, .text = "Проводник"},
    {.columns = "B", .width = 8.29, .shrink = 1, .head = "B1", .headFont = {14, 12}, .text = "Поз."},
    {.columns = "C", .width = 24, .hAlign = kLeft, .hAlignNew = true, .shrink = 0, .head = "C1", .headFont = {14, 12},
     .text = "Откуда идет"},
    {.columns = "D", .width = 24, .hAlign = kLeft, .hAlignNew = true, .shrink = 1, .head = "D1", .headFont = {14, 12},
     .text = "Куда поступает"},
    {.columns = "E", .width = 10, .shrink = 1, .head = "E1", .headFont = {14, 12}, .text = "Длина"},
    {.columns = "F", .width = 14.57, .hAlign = kLeft, .hAlignNew = true, .shrink = 1, .head = "F1",
     .headFont = {14, 12}, .text = "Примечание"},
};

const LayoutTable kVn{
    kLineNumbers,
    {.columns = "B", .width = 41, .shrink = 1, .head = "B1", .headFont = {12, 11},
     .text = "Обозначение, имя файла,\nразмер файла (байт), контрольная сумма"},
    {.columns = "C", .width = 34, .hAlign = kLeft, .hAlignNew = true, .shrink = 0, .head = "C1",
     .text = "Наименование"},
    {.columns = "D", .width = 14.7, .shrink = 1, .head = "D1", .text = "Примечание"},
};

const LayoutTable kVf{
    kLineNumbers,
    {.columns = "B", .width = 41, .hAlign = kLeft, .hAlignNew = true, .shrink = 1, .head = "B1", .text = "Имя файла"},
    {.columns = "C", .width = 34, .hAlign = kLeft, .hAlignNew = true, .shrink = 0, .head = "C1", .text = "Программа"},
    {.columns = "D", .width = 14.7, .shrink = 1, .head = "D1", .text = "Примечание"},
};

const LayoutTable kVe{
    {.columns = "A", .width = 33, .hAlign = kLeft, .hAlignNew = true, .head = "A1", .headFont = {14, 12},
     .text = "Обозначение документа"},
    {.columns = "B", .width = 35, .hAlign = kLeft, .hAlignNew = true, .shrink = 1, .head = "B1", .headFont = {14, 12},
     .text = "Наименование документа"},
    {.columns = "C", .width = 5, .numberFormat = "General", .shrink = 0, .head = "C1", .headFont = {11, 11},
     .text = "Кол.\nэкз.,\nшт."},
    {.columns = "D", .width = 5, .shrink = 1, .head = "D1", .headFont = {12, 12}, .text = "№\nэкз."},
    {.columns = "E", .width = 15, .hAlign = kLeft, .hAlignNew = true, .shrink = 1, .head = "E1", .headFont = {14, 12},
     .text = "Место\nнахождения"},
};

const LayoutTable kUd{
    {.columns = "A", .width = 30, .font = {14, 12}, .head = "A1", .text = "Обозначение"},
    {.columns = "B", .width = 14, .head = "B1", .headFont = {12, 12}, .text = "Разработал"},
    {.columns = "C", .width = 16, .head = "C1", .headFont = {11, 11}, .text = "Изготовил"},
    {.columns = "D", .width = 14, .head = "D1", .headFont = {12, 12}, .text = "Согласовал"},
    {.columns = "E", .width = 16, .shrink = 1, .head = "E1", .headFont = {12, 12}, .text = "Утвердил"},
};

// The ledgers: texts per column, then row 1 centred both ways.
void LayLedger(const excel::Worksheet& ws, const LayoutTable& table, const QString& link, const QString& sFontName,
               bool bEdit)
{
    norwel::LayColumns(ws, table, sFontName, bEdit, false);
    norwel::LinkToRegister(ws.Range(link), sFontName);
    ws.Rows(1).setHorizontalAlignment(kCentre);
    ws.Rows(1).setVerticalAlignment(kCentre);
}

// The lists of elements: the texts in one assignment, centred, row 2 selected.
void LayList(const excel::Worksheet& ws, const LayoutTable& table, const QString& heading, const QString& link,
             const QString& sFontName, bool bEdit)
{
    norwel::LayColumns(ws, table, sFontName, bEdit, false, false);
    norwel::LinkToRegister(ws.Range(link), sFontName);
    norwel::WriteRow(ws, heading, norwel::HeadingTexts(table));
    ws.Range(heading).setHorizontalAlignment(kCentre);
    ws.Range(heading).setVerticalAlignment(kCentre);
    ws.Activate();
    ws.Rows(2).Select();
}

// The ledger's designation: the sheet's name up to its first "(".
QString ObozOfSheetName(const QString& name)
{
    const qsizetype bracket = name.indexOf(QLatin1Char('('));
    return basic::Trim(bracket < 0 ? name : name.left(bracket));
}

} // namespace

void clsNorwel::ColumnsWidthAndHead_PE_Zona(const QString& sFontName, bool bEdit)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_PE_Zona"), [&](const excel::Worksheet& ws) {
        ws.Cells().Font().setName(sFontName);
        LayList(ws, kPeZona, QStringLiteral("A1:E1"), QStringLiteral("F1"), sFontName, bEdit);
    });
}

void clsNorwel::ColumnsWidthAndHead_PE_NoZona(const QString& sFontName, bool bEdit)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_PE_NoZona"), [&](const excel::Worksheet& ws) {
        LayList(ws, kPeNoZona, QStringLiteral("A1:D1"), QStringLiteral("E1"), sFontName, bEdit);
    });
}

void clsNorwel::ColumnsWidthAndHead_TB(const QString& sFontName, bool bEdit)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_TB"), [&](const excel::Worksheet& ws) {
        LayLedger(ws, kTb, QStringLiteral("G1"), sFontName, bEdit);
    });
}

void clsNorwel::ColumnsWidthAndHead_VN(const QString& sFontName, bool bEdit)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_VN"), [&](const excel::Worksheet& ws) {
        LayLedger(ws, kVn, QStringLiteral("E1"), sFontName, bEdit);
    });
}

void clsNorwel::ColumnsWidthAndHead_VF(const QString& sFontName, bool bEdit)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_VF"), [&](const excel::Worksheet& ws) {
        LayLedger(ws, kVf, QStringLiteral("E1"), sFontName, bEdit);
    });
}

void clsNorwel::ColumnsWidthAndHead_VE(const QString& sFontName, bool bEdit)
{
    Layout(QStringLiteral("VE_ColumnsWidthAndHead"), [&](const excel::Worksheet& ws) {
        const QString sheetName = ws.Name();
        LayLedger(ws, kVe, QStringLiteral("F1"), sFontName, bEdit);
        if (!bEdit) {
            // The ledger's own first entry: the general documentation and the ledger itself.
            const excel::Range section = ws.Range(QStringLiteral("B3"));
            section.setValue(QStringLiteral("Документация общая"));
            section.setHorizontalAlignment(kCentre);
            section.Font().setUnderline(excel::xlUnderlineStyleSingle);
            ws.Range(QStringLiteral("A5")).setValue(ObozOfSheetName(sheetName));
            ws.Range(QStringLiteral("B5")).setValue(QStringLiteral("Ведомость эксплуатационных"));
            ws.Range(QStringLiteral("B6")).setValue(QStringLiteral("документов"));
        }
        ws.Range(QStringLiteral("C5")).setValue(1);
    });
}

void clsNorwel::ColumnsWidthAndHead_UD(const QString& sFontName, bool)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_UD"), [&](const excel::Worksheet& ws) {
        LayLedger(ws, kUd, QStringLiteral("F1"), sFontName, false);
    });
}

void clsNorwel::SpaColumnsRead(const excel::Worksheet& oWorksheet, SpaColumns& tCols) const
{
    const struct {
        const char* title;
        qint16 SpaColumns::*field;
    } kTitles[] = {
        {"Формат", &SpaColumns::nFrmt},      {"Зона", &SpaColumns::nZona},         {"Поз.", &SpaColumns::nPozi},
        {"Обозначение", &SpaColumns::nOboz}, {"Наименование", &SpaColumns::nNaim}, {"Кол.", &SpaColumns::nKoli},
        {"Приме-\nчание", &SpaColumns::nPrim},
    };
    const int columns = oWorksheet.UsedRange().Columns().Count();
    for (int i = 1; i <= columns; ++i) {
        const QString text = basic::Trim(oWorksheet.Cells(1, i).Text().toString());
        for (const auto& title : kTitles)
            if (text == QString::fromUtf8(title.title))
                tCols.*title.field = qint16(i);
    }
}
