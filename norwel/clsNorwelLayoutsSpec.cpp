// Edit layouts of the specification (form A) and the group specification
// (form B), and the link back to the register sheet.
#include "norwel/EditLayout.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"

using norwel::LayoutTable;

namespace {

constexpr int kLeft = excel::xlLeft;
constexpr int kCentre = excel::xlCenter;

// Rotation and centring of the form-A heading, and the left alignment of
// its text columns, only on a fresh blank.
const LayoutTable kSpa{
    {.columns = "A", .width = 3, .font = {13, 13}, .head = "A1", .headFont = {11, 9}, .headOrientation = 90,
     .headNew = true, .text = "Формат"},
    {.columns = "B", .width = 3, .head = "B1", .headFont = {14, 11}, .headOrientation = 90, .headNew = true,
     .text = "Зона"},
    // A long position number prints smaller rather than cut.
    {.columns = "C", .width = 4, .font = {12, 12}, .shrink = 1, .head = "C1", .headFont = {14, 11},
     .headOrientation = 90, .headHAlign = kCentre, .headNew = true, .text = "Поз."},
    {.columns = "D", .width = 30, .hAlign = kLeft, .hAlignNew = true, .shrink = 1, .head = "D1",
     .headHAlign = kCentre, .headNew = true, .text = "Обозначение"},
    // A word wider than the name column prints smaller rather than cut.
    {.columns = "E", .width = 34, .hAlign = kLeft, .hAlignNew = true, .shrink = 1, .head = "E1", .headHAlign = kCentre,
     .headNew = true, .text = "Наименование"},
    {.columns = "F", .width = 5, .shrink = 1, .head = "F1", .headOrientation = 90, .headHAlign = kCentre,
     .headNew = true, .text = "Кол."},
    {.columns = "G", .width = 13.5, .shrink = 1, .head = "G1", .headHAlign = kCentre, .headNew = true,
     .text = "Приме-\nчание"},
};

const LayoutTable kSpb{
    {.columns = "A", .width = 3, .font = {13, 13}, .head = "A1:A2", .merge = true, .headFont = {11, 9},
     .headOrientation = 90, .headVAlign = excel::xlBottom, .text = "Формат"},
    {.columns = "B", .width = 3, .head = "B1:B2", .merge = true, .headFont = {14, 11}, .headOrientation = 90,
     .headHAlign = kCentre, .headVAlign = kCentre, .text = "Зона"},
    {.columns = "C", .width = 4, .font = {12, 12}, .head = "C1:C2", .merge = true, .headFont = {14, 11},
     .headOrientation = 90, .headVAlign = kCentre, .text = "Поз."},
    {.columns = "D", .width = 30, .hAlign = kLeft, .shrink = 1, .head = "D1:D2", .merge = true,
     .headHAlign = kCentre, .headVAlign = kCentre, .text = "Обозначение"},
    {.columns = "E", .width = 32, .hAlign = kLeft, .shrink = 1, .head = "E1:E2", .merge = true, .headHAlign = kCentre,
     .headVAlign = kCentre, .text = "Наименование"},
    // The ten executions under one title; J1:O1 takes the sheet's name on
    // a rolled-back sheet.
    {.columns = "F:O", .width = 4.5, .vAlign = kCentre, .head = "F1:I1", .merge = true,
     .headHAlign = excel::xlRight, .text = "Кол. на исполн."},
    {.head = "J1:O1", .merge = true, .headHAlign = kLeft},
    {.columns = "P", .width = 15, .hAlign = kLeft, .shrink = 1, .head = "P1:P2", .merge = true, .headHAlign = kCentre,
     .headVAlign = kCentre, .text = "Примечание"},
};

// Rows 1 to 4 of form B, points.
constexpr double kSpbRowHeights[] = {20, 23, 15, 57};
constexpr double kExecutionWidth = 4.5;

} // namespace

void clsNorwel::ColumnsWidthAndHead_SPA(const QString& sFontName, bool bEdit)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_SPA"), [&](const excel::Worksheet& ws) {
        norwel::LayColumns(ws, kSpa, sFontName, bEdit, mbFontItalic, false);
        norwel::LinkToRegister(ws.Range(QStringLiteral("H1")), sFontName);
        norwel::WriteRow(ws, QStringLiteral("A1:G1"), norwel::HeadingTexts(kSpa));
        ws.Range(QStringLiteral("G1")).setWrapText(true);
        ws.Range(QStringLiteral("A1:G1")).setVerticalAlignment(kCentre);
        ws.Activate();
        ws.Rows(2).Select();
    });
}

void clsNorwel::ColumnsWidthAndHead_SPB(const QString& sFontName, bool bToEdit, qint32 nVarsCount)
{
    Layout(QStringLiteral("ColumnsWidthAndHead_SPB"), [&](const excel::Worksheet& ws) {
        norwel::LayColumns(ws, kSpb, sFontName, false, mbFontItalic);
        if (bToEdit)
            ws.Range(QStringLiteral("J1")).setValue(ws.Name() + QLatin1Char('-'));
        ws.Range(QStringLiteral("F2:O2")).setNumberFormat(QStringLiteral("@"));
        if (nVarsCount <= 10) {
            norwel::LinkToRegister(ws.Range(QStringLiteral("Q1")), sFontName);
        } else {
            // Executions from the eleventh on, right of the note column.
            const int pColumn = ws.Range(QStringLiteral("P1")).Column();
            for (int i = 1; i <= nVarsCount - 10; ++i) {
                const excel::Range column = ws.Columns(pColumn + i);
                column.setColumnWidth(kExecutionWidth);
                ws.Cells(2, pColumn + i).setNumberFormat(QStringLiteral("@"));
                column.setVerticalAlignment(kCentre);
            }
        }
        for (int row = 1; row <= 4; ++row)
            ws.Rows(row).setRowHeight(kSpbRowHeights[row - 1]);
        ws.Rows(4).setOrientation(90);
        ws.Rows(4).setShrinkToFit(true);
    });
}

void clsNorwel::HyperlinkOnSpisok(const excel::Range& oRange, const QString& sFontName)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] { norwel::LinkToRegister(oRange, sFontName); });
}
