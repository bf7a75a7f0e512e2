// Document sheets of a project workbook: a new sheet, its name from the
// designation and change, finding it by designation, deleting it with its
// register row, and a row of the edit format.
#include "norwel/NorwelErrors.h"
#include "norwel/SpisColumns.h"
#include "norwel/clsNorwel.h"
#include "platform/basic/Like.h"
#include "quorvanet/IclsAttDoc.h"

namespace {

const QString kSpis = QStringLiteral("список");
const QString kNew = QStringLiteral("Новый");
const QString kNothing = QStringLiteral("Ничего");
const QString kTitle = QStringLiteral("Norwel.dll");
constexpr qint32 kRefusedName = 1004;
constexpr qint32 kRed = 255;

// A workbook saved in the spreadsheet's own format (any letter case).
bool IsSaved(const excel::Workbook& book)
{
    return basic::Like(book.Name(), QStringLiteral("*.[xX][lL][sS][xX]"));
}

// The cell of row 1 whose whole text is the title; error 9 when none is.
excel::Range TitleCell(const excel::Worksheet& spis, const QString& title)
{
    const excel::Range found = spis.Rows(1).Find(title, excel::Range(), excel::xlValues, excel::xlWhole);
    if (found.IsNothing())
        throw basic::BasicError(basic::errSubscript, title);
    return found;
}

// The first cell below the title in its column whose whole text is `what`,
// letter case not distinguished; Nothing when there is none.
excel::Range FindBelow(const excel::Range& title, const QString& what)
{
    const excel::Range found =
        title.EntireColumn().Find(what, title, excel::xlValues, excel::xlWhole, excel::xlByRows);
    return found.IsNothing() || found.Row() == title.Row() ? excel::Range() : found;
}

} // namespace

bool clsNorwel::DocumentIsNew(excel::Worksheet& oWorksheet, const QString& sFontName,
                              excel::Worksheet* oNewWorkSheet)
{
    bool saved = false;
    excel::Workbook book;
    desktop::Guarded(norwel::Box(QStringLiteral("DocumentIsNew")), [&] {
        book = oWorksheet.Parent();
        if (!IsSaved(book)) {
            const basic::Variant answer = book.Application().GetSaveAsFilename(
                book.Name() + QStringLiteral(".xlsx"), QStringLiteral("Книга Microsoft Excel (*.xlsx),*.xlsx"));
            if (answer.toString() != QLatin1String("False"))
                book.SaveAs(answer.toString());
            if (!IsSaved(book)) {
                desktop::MsgBox(QStringLiteral("Для продолжения сохраните один раз файл"), desktop::vbExclamation,
                                kTitle);
                return;
            }
        }
        FindSPIS(book, sFontName);
        saved = true;
    });
    if (oNewWorkSheet)
        *oNewWorkSheet = excel::Worksheet();
    if (!saved)
        return false;
    // From here a failing step is passed over.
    excel::Worksheet existing;
    try {
        existing = book.Worksheets()(kNew);
    } catch (...) {
    }
    if (!existing.IsNothing()) {
        if (oNewWorkSheet)
            *oNewWorkSheet = existing;
        desktop::MsgBox(QStringLiteral("Лист c именем \"Новый\" должен быть удален или переименован"),
                        desktop::vbExclamation, kTitle);
        return false;
    }
    excel::Worksheet added;
    try {
        const excel::Sheets sheets = book.Sheets();
        added = sheets.Add(excel::Worksheet(), sheets(sheets.Count()));
        added.setName(kNew);
    } catch (...) {
    }
    if (oNewWorkSheet)
        *oNewWorkSheet = added;
    return !added.IsNothing();
}

void clsNorwel::NewWorksheetName(excel::Worksheet& oSheetSpec, IclsAttDoc& oAD, QString& sOboz, QString& sIzme,
                                 QString&, qint32& FColor, bool& bExcelDocIsNew, bool& gbNoWorkSheetChange,
                                 const QString& sFontName)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        const excel::Workbook book = oSheetSpec.Parent();
        if (oSheetSpec.Name() == kSpis)
            return;
        QString name = sIzme.isEmpty() ? sOboz : sOboz + QLatin1Char('(') + sIzme + QLatin1Char(')');
        const excel::Range cell = CellSpis(oSheetSpec);
        basic::Err().Raise();
        if (!bExcelDocIsNew && cell.IsNothing())
            return;
        if (!sOboz.isEmpty()) {
            oSheetSpec.setName(name);
            oAD.aShee(name);
        } else {
            oSheetSpec.setName(kNothing);
            name = kNothing;
            oSheetSpec.Move(excel::Worksheet(), book.Worksheets()(kSpis));
        }
        if (!cell.IsNothing()) {
            gbNoWorkSheetChange = true;
            cell.setValue(name);
            cell.Worksheet().Hyperlinks().Add(cell, QString(), norwel::SheetLink(name), QString(), name);
            cell.Font().setItalic(true);
            cell.Font().setName(sFontName);
            cell.Font().setSize(FontSizeByName(sFontName, 14, 12));
            cell.EntireColumn().AutoFit();
            gbNoWorkSheetChange = false;
        }
        // Name order: after the last sheet whose name sorts before the new
        // one, the register passed over.
        const excel::Sheets sheets = book.Sheets();
        const int n = sheets.Count();
        for (int i = 1; i <= n; ++i) {
            const QString name_i = sheets(i).Name();
            if (name_i == kSpis || name.compare(name_i) <= 0)
                continue;
            if (i == n || name.compare(sheets(i + 1).Name()) < 0) {
                oSheetSpec.Move(excel::Worksheet(), sheets(i));
                break;
            }
        }
    });
    gbNoWorkSheetChange = false;
    if (basic::Err().Number == kRefusedName)
        FColor = kRed;
}

excel::Worksheet clsNorwel::SheetSpecByOboz(const excel::Workbook& oBookPj, const QString& sOboz,
                                            const QString& sBazeOboz, const QString& sFontName)
{
    excel::Worksheet result;
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        excel::Workbook book = oBookPj;
        const excel::Worksheet spis = FindSPIS(book, sFontName);
        if (spis.IsNothing())
            return;
        TitleCell(spis, QStringLiteral("Файл"));
        const excel::Range sheetTitle = TitleCell(spis, QStringLiteral("Лист"));
        const excel::Range obozTitle = TitleCell(spis, QStringLiteral("Обозначение"));
        TitleCell(spis, QStringLiteral("Наименование"));
        excel::Range found = FindBelow(obozTitle, sOboz);
        if (found.IsNothing() && !sBazeOboz.isEmpty())
            found = FindBelow(obozTitle, sBazeOboz);
        if (found.IsNothing())
            return;
        const QString sheetName = spis.Cells(found.Row(), sheetTitle.Column()).Value().toString();
        if (!sheetName.isEmpty())
            result = book.Worksheets()(sheetName);
    });
    return result;
}

bool clsNorwel::DocumentIsDelete(excel::Worksheet& oWorksheet)
{
    return desktop::Guarded(desktop::OnError::Kept(), false, [&] {
        const excel::Worksheet spis = oWorksheet.Parent().Worksheets()(kSpis);
        const excel::Range sheetTitle = TitleCell(spis, QStringLiteral("Лист"));
        const excel::Range obozTitle = TitleCell(spis, QStringLiteral("Обозначение"));
        const excel::Range row = FindBelow(sheetTitle, oWorksheet.Name());
        if (row.IsNothing()) {
            desktop::MsgBox(QStringLiteral("Строка атрибутов в листе список не найдена"), desktop::vbExclamation,
                            kTitle);
            return false;
        }
        const QString oboz = spis.Cells(row.Row(), obozTitle.Column()).Text().toString();
        if (desktop::MsgBox(QStringLiteral("Вы действительно хотите безвозвратно удалить\r\nдокумент ") + oboz
                                + QLatin1Char('?'),
                            desktop::vbQuestion | desktop::vbOKCancel)
            != desktop::vbOK)
            return false;
        norwel::AppFlagScope alerts(oWorksheet.Application(), norwel::AppFlagScope::DisplayAlerts, false);
        row.EntireRow().Delete();
        oWorksheet.Delete();
        return true;
    });
}

void clsNorwel::RowInsert(excel::Worksheet& oWorksheet, qint16 r, const QString& sFontName, excel::Range* oRng)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        excel::Range row;
        if (!oRng || oRng->IsNothing()) {
            oWorksheet.Rows(r).Insert();
            row = oWorksheet.Rows(r);
        } else {
            oRng->Rows(r).Insert(excel::xlShiftDown);
            row = oRng->Rows(r);
        }
        constexpr double kRowHeight = 26; // points
        row.setRowHeight(kRowHeight);
        row.Interior().setColorIndex(excel::xlNone);
        row.setVerticalAlignment(excel::xlCenter);
        row.setOrientation(0);
        row.setWrapText(false);
        const excel::Font font = row.Font();
        font.setBold(false);
        font.setColorIndex(excel::xlColorIndexAutomatic);
        font.setName(sFontName);
        font.setSize(FontSizeByName(sFontName, 14, 12));
        font.setUnderline(excel::xlUnderlineStyleNone);
    });
}
