#pragma once
// Three workbooks shaped like the printed documents: an A4 specification of
// three framed pages with rotated captions and a logo, an A3 ledger of two
// landscape pages, and a group specification on landscape A4 with a
// registration sheet. Each page ends with "Копировал:" and the format
// under its frame.
#include "platform/excel/CellAddress.h"
#include "platform/excel/Excel.h"

#include <QDir>
#include <QImage>
#include <QString>

namespace samples {

inline constexpr double kGap = 8; // points

struct Grid {
    int paperSize = 9;  // A4
    int orientation = 1; // portrait
    QString format;     // "Формат А4"
    int columns = 26;   // A:Z, the first two the strip of the binding
    double width = 3;   // characters, of each frame column
    int pages = 3;
    int dataRows = 28;  // rows of records on a page
    double headerHeight = 42, rowHeight = 25, blockHeight = 14.5, footHeight = 14; // points
    double topMargin = 2; // points
    int headerOrientation = 90;
    bool records = true; // the heads and records of a specification
};

// A gap row above each frame keeps its top line off the page before: the
// edge above a row is the edge below the row over it.
inline int RowsPerPage(const Grid& g) { return 1 + 1 + g.dataRows + 5 + 1; }

// A framed page per g.pages on the sheet, with manual breaks between them.
inline void FramedPages(const excel::Worksheet& sheet, const Grid& g, const QString& designation)
{
    using namespace excel;
    sheet.Cells().Font().setName(QStringLiteral("ISOCPEUR"));
    sheet.Cells().Font().setSize(10);
    sheet.Columns(1).setColumnWidth(2.43);
    sheet.Columns(2).setColumnWidth(2.43);
    for (int c = 3; c <= g.columns; ++c)
        sheet.Columns(c).setColumnWidth(g.width);
    PageSetup page = sheet.PageSetup();
    page.setPaperSize(g.paperSize);
    page.setOrientation(g.orientation);
    page.setLeftMargin(0);
    page.setRightMargin(0);
    page.setTopMargin(g.topMargin);
    page.setBottomMargin(0);
    page.setCenterHorizontally(true);
    page.setPrintArea(QStringLiteral("$A:$") + excel::detail::ColumnLetters(g.columns));

    const int rows = RowsPerPage(g);
    const int last = g.columns;
    const QString heads[] = {QStringLiteral("Формат"), QStringLiteral("Зона"), QStringLiteral("Поз."),
                             QStringLiteral("Обозначение"), QStringLiteral("Наименование"), QStringLiteral("Кол."),
                             QStringLiteral("Примечание")};
    // Column spans of the heads: three narrow, then the wide ones.
    const int span = (last - 2 - 3 - 1) / 3;
    const int starts[] = {3, 4, 5, 6, 6 + span, 6 + 2 * span, 7 + 2 * span};
    const int ends[] = {3, 4, 5, 5 + span, 5 + 2 * span, 6 + 2 * span, last};
    for (int p = 0; p < g.pages; ++p) {
        const int gap = 1 + p * rows;
        const int top = gap + 1;
        const int block = top + 1 + g.dataRows;  // first title-block row
        const int foot = gap + rows - 1;
        sheet.Rows(gap).setRowHeight(kGap);
        sheet.Rows(top).setRowHeight(g.headerHeight);
        sheet.Rows(QStringLiteral("%1:%2").arg(top + 1).arg(block - 1)).setRowHeight(g.rowHeight);
        sheet.Rows(QStringLiteral("%1:%2").arg(block).arg(foot - 1)).setRowHeight(g.blockHeight);
        sheet.Rows(foot).setRowHeight(g.footHeight);
        if (p > 0)
            sheet.HPageBreaks().Add(sheet.Rows(gap));

        // The heads: the narrow ones read up, the wide ones centred.
        for (int i = 0; i < 7 && g.records; ++i) {
            Range head = sheet.Range(sheet.Cells(top, starts[i]), sheet.Cells(top, ends[i]));
            if (starts[i] != ends[i])
                head.Merge();
            head.setValue(heads[i]);
            head.setHorizontalAlignment(xlCenter);
            head.setVerticalAlignment(xlCenter);
            if (i < 3)
                head.setOrientation(g.headerOrientation);
        }
        // Records, the last one too long for its column: it stays in it.
        for (int r = top + 1; g.records && r < block && r < top + 1 + g.dataRows - 4; ++r) {
            const int n = p * g.dataRows + r - top;
            sheet.Cells(r, 5).setValue(n);
            sheet.Cells(r, 6).setValue(QStringLiteral("%1.%2").arg(designation).arg(n, 3, 10, QLatin1Char('0')));
            sheet.Cells(r, starts[4]).setValue(n % 5 ? QStringLiteral("Деталь %1").arg(n)
                                                     : QStringLiteral("Винт М%1×20 ГОСТ 17473-80").arg(n % 12 + 4));
            sheet.Cells(r, starts[5]).setValue(n % 4 + 1);
        }
        // Subscripts and superscripts in one record.
        if (g.records) {
            Range rich = sheet.Cells(top + 2, ends[6] - 2);
            rich.setValue(QStringLiteral("L1 = 2,5 м2"));
            rich.Characters(2, 1).Font().setSubscript(true);
            rich.Characters(11, 1).Font().setSuperscript(true);
        }
        // The grid: thin verticals between the heads' spans, a medium frame.
        for (int i = 0; i < 7 && g.records; ++i)
            sheet.Range(sheet.Cells(top, starts[i]), sheet.Cells(block - 1, ends[i])).Borders(xlEdgeRight).setLineStyle(xlContinuous);
        sheet.Range(sheet.Cells(top, 3), sheet.Cells(top, last)).Borders(xlEdgeBottom).setLineStyle(xlContinuous);
        sheet.Range(sheet.Cells(top + 1, 3), sheet.Cells(block - 1, last)).Borders(xlInsideHorizontal).setLineStyle(xlContinuous);

        // The title block: five rows, the designation and the sheet number.
        const Range titles = sheet.Range(sheet.Cells(block, 3), sheet.Cells(foot - 1, last));
        titles.Borders().setLineStyle(xlContinuous);
        const QString captions[] = {QStringLiteral("Изм."), QStringLiteral("Лист"), QStringLiteral("№ докум."),
                                    QStringLiteral("Подп."), QStringLiteral("Дата")};
        for (int i = 0; i < 5; ++i) {
            Range caption = sheet.Cells(foot - 1, 3 + i * 2);
            sheet.Range(caption, sheet.Cells(foot - 1, 4 + i * 2)).Merge();
            caption.setValue(captions[i]);
            caption.Font().setSize(8);
            caption.setHorizontalAlignment(xlCenter);
        }
        const Range name = sheet.Range(sheet.Cells(block, 13), sheet.Cells(foot - 1, last - 4));
        name.Merge();
        name.setValue(designation);
        name.Font().setSize(16);
        name.setHorizontalAlignment(xlCenter);
        name.setVerticalAlignment(xlCenter);
        const Range number = sheet.Range(sheet.Cells(block, last - 3), sheet.Cells(foot - 1, last));
        number.Merge();
        number.setValue(QStringLiteral("Лист %1").arg(p + 1));
        number.setHorizontalAlignment(xlCenter);
        number.setVerticalAlignment(xlCenter);
        const Range frame = sheet.Range(sheet.Cells(top, 3), sheet.Cells(foot - 1, last));
        for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeRight, xlEdgeBottom}) {
            frame.Borders(edge).setLineStyle(xlContinuous);
            frame.Borders(edge).setWeight(xlMedium);
        }
        sheet.Range(sheet.Cells(block, 3), sheet.Cells(block, last)).Borders(xlEdgeTop).setWeight(xlMedium);

        // The binding strip: captions reading up in framed boxes.
        const QString strip[] = {QStringLiteral("Инв. № подл."), QStringLiteral("Подп. и дата"),
                                 QStringLiteral("Взам. инв. №")};
        for (int i = 0; i < 3; ++i) {
            const int r2 = foot - 1 - i * 5, r1 = r2 - 4;
            for (int c = 1; c <= 2; ++c) {
                const Range box = sheet.Range(sheet.Cells(r1, c), sheet.Cells(r2, c));
                box.Merge();
                box.setOrientation(90);
                box.setHorizontalAlignment(xlCenter);
                box.setVerticalAlignment(xlCenter);
                box.Font().setSize(8);
                box.Borders().setLineStyle(xlContinuous);
                box.Borders().setWeight(xlMedium);
                if (c == 1)
                    box.setValue(strip[i]);
            }
        }
        // Under the frame.
        sheet.Cells(foot, 8).setValue(QStringLiteral("Копировал:"));
        sheet.Cells(foot, last - 5).setValue(g.format);
        for (const Range& below : {sheet.Cells(foot, 8), sheet.Cells(foot, last - 5)}) {
            below.Font().setName(QStringLiteral("Arial"));
            below.Font().setSize(9);
        }
    }
}

// The logo in the title block of the first page, inset by 1 % of its width.
inline void AddLogo(const excel::Worksheet& sheet, const Grid& g, const QString& folder)
{
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 160));
    for (int x = 0; x < 120; ++x)
        for (int y = 14; y < 26; ++y)
            logo.setPixelColor(x, y, QColor(240, 200, 0));
    const QString file = QDir(folder).filePath(QStringLiteral("logo.png"));
    logo.save(file);
    const int block = 3 + g.dataRows;
    const excel::Range box = sheet.Range(sheet.Cells(block, g.columns - 3), sheet.Cells(block + 1, g.columns));
    const double inset = box.Width() * 0.01;
    excel::Shape shape = sheet.Shapes().AddPicture(file, false, true, box.Left() + inset,
                                                   box.Top() + inset, box.Width() - 2 * inset,
                                                   box.Height() - 2 * inset);
    shape.setName(QStringLiteral("LOGO"));
}

inline Grid SpecificationA4() { return Grid{9, 1, QStringLiteral("Формат А4")}; }

inline Grid LedgerA3()
{
    Grid g{8, 2, QStringLiteral("Формат А3")};
    g.columns = 46;
    g.width = 4;
    g.pages = 2;
    g.dataRows = 24;
    g.headerHeight = 60;
    g.rowHeight = 26;
    g.topMargin = 58;
    return g;
}

inline Grid GroupA4Landscape()
{
    Grid g{9, 2, QStringLiteral("Формат А4")};
    g.columns = 31;
    g.width = 3.5;
    g.pages = 2;
    g.dataRows = 17;
    g.rowHeight = 26.5;
    g.topMargin = 5;
    g.headerOrientation = -90;
    return g;
}

// The registration sheet of a group specification: its heads read down.
inline void RegistrationSheet(const excel::Worksheet& sheet)
{
    using namespace excel;
    Grid g = SpecificationA4();
    g.pages = 1;
    g.records = false;
    FramedPages(sheet, g, QStringLiteral("АБВГ.123456.002"));
    const Range title = sheet.Range(QStringLiteral("C3:Z3"));
    title.Merge();
    title.setValue(QStringLiteral("Лист регистрации изменений"));
    title.Font().setSize(14);
    title.setHorizontalAlignment(xlCenter);
    for (int c = 3; c <= 26; ++c)
        sheet.Cells(3, c).Borders(xlEdgeBottom).setLineStyle(xlContinuous);
    sheet.Rows(4).setRowHeight(90);
    sheet.Rows(QStringLiteral("5:12")).setRowHeight(17); // the page keeps its height
    const QString heads[] = {QStringLiteral("Изм."), QStringLiteral("измененных"), QStringLiteral("замененных"),
                             QStringLiteral("новых"), QStringLiteral("аннулированных")};
    for (int i = 0; i < 5; ++i) {
        Range head = sheet.Cells(4, 3 + i);
        head.setValue(heads[i]);
        head.setOrientation(-90);
        head.setVerticalAlignment(xlCenter);
        head.setHorizontalAlignment(xlCenter);
    }
}

} // namespace samples
