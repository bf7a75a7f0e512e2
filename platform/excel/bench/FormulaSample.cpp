#include "platform/excel/bench/FormulaSample.h"

#include "platform/excel/Excel.h"

#include <QFile>
#include <QTextStream>

namespace bench {
namespace {

// The register: row 5 filled as a document with a change, row 6 a document
// without one (every attribute empty).
void FillRegister(const excel::Worksheet& spis)
{
    const struct {
        const char* cell;
        const char* value;
    } values[] = {
        {"A5", "Книга1.xlsx"}, {"B5", "Лист1"}, {"C5", "АБВГ.001"}, {"D5", "Изделие"}, {"E5", "проект 7"},
        {"F5", "АБВГ.000"}, {"R5", "3"}, {"S5", "зам."}, {"T5", "ИЗВ-12"}, {"U5", "01.02.24"},
        {"A6", "Книга1.xlsx"}, {"B6", "Лист2"},
    };
    spis.Cells().setNumberFormat(QStringLiteral("@"));
    for (const auto& v : values)
        spis.Range(QString::fromUtf8(v.cell)).setValue(QString::fromUtf8(v.value));
}

// The same R1C1 formula for both register rows: "R5" becomes "R6".
void Both(const excel::Worksheet& sheet, int row, const QString& formula)
{
    sheet.Cells(row, 1).setFormulaR1C1(formula);
    QString empty = formula;
    empty.replace(QStringLiteral("!R5C"), QStringLiteral("!R6C"));
    sheet.Cells(row, 2).setFormulaR1C1(empty);
}

} // namespace

void WriteFormulaSample(excel::Application& app, const QDir& dir)
{
    const excel::Workbook book = app.Workbooks().Add();
    const excel::Worksheet sheet = book.Sheets()(1);
    sheet.setName(QStringLiteral("Документ"));
    const excel::Worksheet spis = book.Worksheets().Add(excel::Worksheet(), sheet);
    spis.setName(QStringLiteral("список"));
    FillRegister(spis);

    // Columns A (the register row with a change) and B (the one without):
    // the first page's and the following pages' title blocks, the title page.
    const QString forms[] = {
        QStringLiteral("=список!R5C3"),
        QStringLiteral("=список!R5C6 & \"     \" & список!R5C5"),
        QStringLiteral("=список!R5C3 & \"-\""),
        QStringLiteral("=IF(список!R5C19=\"Зам.\",список!R5C18,)"),
        QStringLiteral("=IF(список!R5C19=\"Зам.\",список!R5C21,)"),
        QStringLiteral("=UPPER(список!R5C4)"),
        QStringLiteral("=UPPER(\"ёлка \"\"Ель\"\"\")"),
        QStringLiteral("=LEN(список!R5C3)"),
        QStringLiteral("=список!R5C3=0"),
        QStringLiteral("=список!R5C3=\"\""),
    };
    int row = 1;
    for (const QString& f : forms)
        Both(sheet, row++, f);

    // The change line of a revision page, rows 20 (with a change) and 21:
    // C the change, Q the document, and the four formulas beside them.
    for (const int r : {20, 21}) {
        const QString reg = QString::number(r == 20 ? 5 : 6);
        sheet.Cells(r, 3).setFormulaR1C1(QStringLiteral("=список!R%1C18").arg(reg));
        sheet.Cells(r, 17).setFormulaR1C1(QStringLiteral("=список!R%1C20").arg(reg));
        sheet.Cells(r, 5).setFormulaR1C1(QStringLiteral("=IF(RC[-2]=\"\",\"\",\"-\")"));
        sheet.Cells(r, 8).setFormulaR1C1(QStringLiteral("=IF(RC[-5]=\"\",\"\",\"Все\")"));
        sheet.Cells(r, 15).setFormulaR1C1(QStringLiteral("=IF(RC[-7]=\"Все\",\"-\",\"\")"));
        sheet.Cells(r, 18).setFormulaR1C1(QStringLiteral("=IF(RC[-1]=\"\",\"\",\"-\")"));
    }

    // A registration sheet's entry column, from row 33: E (with a change)
    // and F.
    for (const int c : {5, 6}) {
        const QString reg = QString::number(c == 5 ? 5 : 6);
        sheet.Cells(33, c).setFormulaR1C1(QStringLiteral("=список!R%1C18").arg(reg));
        sheet.Cells(53, c).setFormulaR1C1(QStringLiteral("=список!R%1C20").arg(reg));
        sheet.Cells(36, c).setFormulaR1C1(QStringLiteral("=IF(R[-3]C=\"\",\"\",\"-\")"));
        sheet.Cells(39, c).setFormulaR1C1(QStringLiteral("=IF(R[-6]C=\"\",\"\",\"-\")"));
        sheet.Cells(43, c).setFormulaR1C1(QStringLiteral("=IF(R[-10]C=\"\",\"\",\"Все\")"));
        sheet.Cells(57, c).setFormulaR1C1(QStringLiteral("=IF(R[-4]C=\"\",\"\",\"-\")"));
    }

    // Two formulas reading each other.
    sheet.Range(QStringLiteral("H1")).setFormula(QStringLiteral("=I1+1"));
    sheet.Range(QStringLiteral("I1")).setFormula(QStringLiteral("=H1"));

    QFile file(dir.filePath(QStringLiteral("formulas-ours.tsv")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&file);
        for (int r = 1; r <= 60; ++r) {
            for (int c = 1; c <= 18; ++c) {
                const excel::Range cell = sheet.Cells(r, c);
                if (cell.Formula().startsWith(QLatin1Char('='))) // no text on the sheet starts so
                    out << sheet.Name() << '\t' << cell.Address(false, false) << '\t' << cell.Formula() << '\t'
                        << cell.Text().toString() << '\n';
            }
        }
    }
    sheet.Activate();
    book.SaveAs(dir.filePath(QStringLiteral("formulas.xlsx")));
    book.Close(false);
}

} // namespace bench
