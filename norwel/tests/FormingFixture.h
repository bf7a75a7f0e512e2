#pragma once
// Edit sheets to form and the record of their title blocks: a fresh
// workbook per sheet, the kind's blank, a few records, and a double of the
// library that records the page builders it is asked for.
#include "NorwelFixture.h"
#include "quorvanet/clsAttDoc.h"

#include <QStringList>

#include <span>

namespace norwel::tests {

// The library with its page builders and the other formings recorded
// instead of run. Following pages keep the real row plan: the heading row
// at range row 2 and the title block's five rows from range row 32.
class RecordingNorwel : public clsNorwel {
public:
    QStringList calls;

    bool FormingA4(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32 sod, qint32 nFirstPageNumber,
                   bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                   const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                   const QString& sLogoPath) override
    {
        if (!formA4)
            calls << QStringLiteral("FormingA4 %1").arg(sod);
        else
            clsNorwel::FormingA4(oAD, oWorksheet, sod, nFirstPageNumber, bCustFields, bAccoFields, bForPrint,
                                 bPageRevi, sLinesIntWeight, sLinesExtWeight, sFontName, sLogoPath);
        return false;
    }
    bool FormingA3(IclsAttDoc&, excel::Worksheet&, qint32& sod, qint32, bool, bool, bool, bool, const QString&,
                   const QString&, const QString&, const QString&) override
    {
        calls << QStringLiteral("FormingA3 %1").arg(sod);
        return false;
    }
    void MovingSectionsOnNewPage(excel::Worksheet&, const QString& sColOboz, const QString& sPeda,
                                 qint32 ContentRows1, qint32 ContentRows2, qint32 rMin, const QString& sUsta,
                                 const QString& sColPrim) override
    {
        calls << QStringLiteral("Moving %1|%2|%3|%4|%5|%6|%7")
                     .arg(sColOboz, sPeda)
                     .arg(ContentRows1)
                     .arg(ContentRows2)
                     .arg(rMin)
                     .arg(sUsta, sColPrim);
    }
    void TitlePage(const excel::Range& oRange, IclsAttDoc&, qint32 nFirstPageNumber, qint32 lastRow, qint32,
                   bool, bool bTitleBlock, const QString&) override
    {
        calls << QStringLiteral("TitlePage row %1 first %2 last %3 block %4")
                     .arg(oRange.Row())
                     .arg(nFirstPageNumber)
                     .arg(lastRow)
                     .arg(bTitleBlock);
    }
    void FormingRolledMetal(excel::Worksheet& oSheet) override
    {
        calls << QStringLiteral("FormingRolledMetal");
        clsNorwel::FormingRolledMetal(oSheet);
    }
    bool formA4 = true;
    using clsNorwel::TitleBlockA3Next;

protected:
    void FormingSPB(IclsAttDoc*, excel::Worksheet&, const QString& sProjIndexName, qint32, bool, bool, bool, bool,
                    const QString&, const QString&, const QString&, const QString&, bool bPageSpliterUpdate) override
    {
        calls << QStringLiteral("FormingSPB %1 %2").arg(sProjIndexName).arg(bPageSpliterUpdate);
    }
    void PageNextA4(qint32 pageNumber, excel::Range& oRange, IclsAttDoc&, const QString&) override
    {
        calls << QStringLiteral("PageNextA4 %1 row %2").arg(pageNumber).arg(oRange.Row());
        oRange.Rows(2).EntireRow().Insert();
        const int r = oRange.Row();
        oRange.Worksheet().Rows(QStringLiteral("%1:%2").arg(r + 31).arg(r + 35)).Insert();
    }
    void PageReviA4(excel::Range& oRange, IclsAttDoc&, qint32 pageNumber, qint32 lastRow, qint32, bool,
                    const QString&) override
    {
        calls << QStringLiteral("PageReviA4 %1 row %2 last %3").arg(pageNumber).arg(oRange.Row()).arg(lastRow);
    }
};

class FormingFixture : public NorwelTest {
protected:
    // A new sheet of the kind's blank, with a text in the given column of
    // each of the rows.
    excel::Worksheet EditSheet(qint32 sod, const std::vector<int>& rows = {2}, int column = 2)
    {
        excel::Worksheet ws = book.Worksheets().Add();
        norwel.DocumentBlank(ws, sod, QStringLiteral("ISOCPEUR"), true);
        for (int r : rows)
            ws.Cells(r, column).setValue(QStringLiteral("строка %1").arg(r));
        return ws;
    }
    // The forming with the program's usual settings.
    void Form(clsNorwel& lib, excel::Worksheet& ws, bool bForPrint = false, bool bPageRevi = false,
              qint32 nFirstPageNumber = 1, const QString& font = QStringLiteral("ISOCPEUR"),
              const QString& logo = QString(), bool bAccoFields = true, bool bCustFields = true)
    {
        EXPECT_FALSE(lib.Forming(record, ws, QStringLiteral("Код"), nFirstPageNumber, bCustFields, bAccoFields,
                                 bForPrint, bPageRevi, QStringLiteral("1"), QStringLiteral("3"), font, true, false,
                                 false, logo));
    }
    QString Merge(const excel::Worksheet& ws, const QString& cell) const
    {
        return ws.Range(cell).MergeArea().Address(false, false);
    }
    QString Shown(const excel::Worksheet& ws, const QString& cell) const
    {
        return ws.Range(cell).Text().toString();
    }
    // A cell of a formed page: the text it shows and the merged area it
    // stands in.
    struct ShownCell {
        const char* cell;
        const char* text;
        const char* merge;
    };
    void ExpectCells(const excel::Worksheet& ws, std::span<const ShownCell> cells) const
    {
        for (const ShownCell& c : cells) {
            EXPECT_EQ(Shown(ws, c.cell), c.text) << c.cell;
            EXPECT_EQ(Merge(ws, c.cell), c.merge) << c.cell;
        }
    }
    // The same formed pages: the texts and merged areas of rows 1 to
    // lastRow over the columns, and the page breaks.
    static void ExpectSamePages(const excel::Worksheet& ws, const excel::Worksheet& expected, int lastRow,
                                int lastColumn)
    {
        for (int r = 1; r <= lastRow; ++r) {
            for (int c = 1; c <= lastColumn; ++c) {
                ASSERT_EQ(ws.Cells(r, c).Text(), expected.Cells(r, c).Text()) << r << "," << c;
                ASSERT_EQ(ws.Cells(r, c).MergeArea().Address(), expected.Cells(r, c).MergeArea().Address())
                    << r << "," << c;
            }
        }
        ASSERT_EQ(ws.HPageBreaks().Count(), expected.HPageBreaks().Count());
        for (int i = 1; i <= expected.HPageBreaks().Count(); ++i)
            EXPECT_EQ(ws.HPageBreaks()(i).Location().Row(), expected.HPageBreaks()(i).Location().Row()) << i;
    }

    clsAttDoc record;
};

} // namespace norwel::tests
