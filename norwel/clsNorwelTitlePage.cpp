// The title page that ends a document whose record asks for one: the
// department, the approval note, the product code and special marks, six
// approval blocks, the product name, the document type, the designation
// and the year, framed, with the lower margin strip and the line below.
#include "norwel/EditLayout.h"
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

using norwel::SizePair;

namespace {

// The cells of one approval block on the page range.
struct ApprovalBlock {
    int n; // the record's Stamp, Post, Postf and Postd index
    const char* stamp;
    const char* post;
    const char* signature;
    const char* surname;
    const char* date;
};

// In pairs, the right-hand block first; each pair's two-line cells.
const ApprovalBlock kApprovalBlocks[] = {
    {0, "Q7:Z7", "Q8:Z8", "Q9:R9", "S9:Z9", "Q10:R10"},       {1, "D7:O7", "D8:O8", "D9:H9", "I9:P9", "D10:H10"},
    {2, "Q19:Z19", "Q20:Z20", "Q21:R21", "S21:Z21", "Q22:R22"}, {4, "D19:O19", "D20:O20", "D21:H21", "I21:P21", "D22:H22"},
    {3, "Q25:Z25", "Q26:Z26", "Q27:R27", "S27:Z27", "Q28:R28"}, {5, "D25:O25", "D26:O26", "D27:H27", "I27:P27", "D28:H28"},
};

// Of each pair: the row whose texts decide a second line, and the two
// cells that then span it and the row inserted below.
struct TwoLinePair {
    int row;
    const char* right;
    const char* left;
};

const TwoLinePair kTwoLinePairs[] = {
    {8, "Q8:Z9", "D8:O9"},
    {20, "Q20:Z21", "D20:O21"},
    {25, "Q25:Z26", "D25:O26"},
};

bool CellShowsText(const excel::Range& range) { return !range.Cells(1, 1).Text().toString().isEmpty(); }

} // namespace

void clsNorwel::TitlePage(const excel::Range& oRange, IclsAttDoc& oAD, qint32 nFirstPageNumber, qint32 lastRow,
                          qint32 nLinesExtWeight, bool bAccoFields, bool bTitleBlock, const QString& sFontName)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        const auto cells = [&](const QString& address) { return oRange.SubRange(address); };
        const auto size = [&](const SizePair& pair) { return norwel::SizeFor(sFontName, pair); };
        const int first = oRange.Row();

        oRange.Font().setSize(size({14, 12}));
        oRange.Rows(1).Font().setSize(size({11, 10}));
        const auto field = [&](const char* address, int hAlign, int vAlign, bool wrap = false) {
            const excel::Range range = cells(QString::fromLatin1(address));
            range.Merge();
            range.setHorizontalAlignment(hAlign);
            range.setVerticalAlignment(vAlign);
            if (wrap)
                range.setWrapText(true);
            return range.Cells(1, 1);
        };
        PutText(field("D2:Y3", excel::xlCenter, excel::xlCenter, true), oAD.TitDepa());
        const excel::Range obozLU = field("D5:P5", excel::xlLeft, excel::xlBottom);
        // The register keeps "Утвержден" and a line feed before the approval
        // sheet's designation: the row of the designation shows it alone,
        // the word stands on its own row above.
        const QString sObozLU = oAD.ObozLU();
        if (IsBuiltFormula(sObozLU))
            obozLU.setFormulaR1C1(QStringLiteral("=CLEAN(SUBSTITUTE(%1,\"Утвержден\",\"\"))").arg(FormulaOperand(sObozLU)));
        else
            PutText(obozLU, sObozLU);
        // The register keeps the approval sheet's designation after its own
        // "Утвержден": the word stands once.
        const QString approved = QStringLiteral("Утвержден");
        const bool approvedAbove = CellShowsText(obozLU) && !obozLU.Text().toString().startsWith(approved);
        field("D4:P4", excel::xlLeft, excel::xlCenter).setValue(approvedAbove ? approved : QString());
        PutText(field("D6:P6", excel::xlLeft, excel::xlCenter), oAD.TitCode());
        PutText(field("Q6:Y6", excel::xlLeft, excel::xlCenter), oAD.TitMark());

        const auto blocks = [&](int pair) {
            for (int i = 2 * pair; i <= 2 * pair + 1; ++i) {
                const ApprovalBlock& b = kApprovalBlocks[i];
                const auto text = [&](const char* stem) {
                    return oAD.Property(QString::fromLatin1(stem) + QString::number(b.n));
                };
                const auto at = [&](const char* address) { return cells(QString::fromLatin1(address)); };
                norwel::RaisingKept([&] {
                    TitlePageOfficialAdd(at(b.stamp), text("Stamp"), at(b.post), text("Post"), at(b.signature),
                                         at(b.surname), text("Postf"), at(b.date), text("Postd"));
                });
            }
            // A text of two lines or more gets a second row for its pair.
            const TwoLinePair& two = kTwoLinePairs[pair];
            const auto hasBreak = [&](const char* column) {
                return cells(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(two.row))
                    .Text()
                    .toString()
                    .contains(QLatin1Char('\n'));
            };
            if (hasBreak("Q") || hasBreak("D")) {
                oRange.Rows(two.row + 1).EntireRow().Insert();
                for (const char* span : {two.right, two.left})
                    norwel::RaisingKept([&] { TitlePagePostRangeMegre(cells(QString::fromLatin1(span)), sFontName); });
            }
        };
        blocks(0);
        const excel::Range name = field("D13:Y14", excel::xlCenter, excel::xlBottom, true);
        name.setFormulaR1C1(UpperFormula(oAD.aNaimDB()));
        PutText(field("D15:Y15", excel::xlCenter, excel::xlBottom), oAD.aTdoc());
        const excel::Range oboz = cells(QStringLiteral("D16:Y16"));
        oboz.Merge();
        oboz.setHorizontalAlignment(excel::xlCenter);
        oboz.Cells(1, 1).setFormulaR1C1(UpperFormula(oAD.aOboz()));
        blocks(1);
        blocks(2);
        const excel::Range year = cells(QStringLiteral("D31:Y31"));
        year.setHorizontalAlignment(excel::xlCenter);
        year.Merge();
        PutText(year.Cells(1, 1), oAD.TitYear());
        year.setVerticalAlignment(excel::xlCenter);
        for (int k = 2; k <= 31; ++k)
            oRange.Worksheet().Rows(first + k - 1).setRowHeight(k % 2 == 0 ? 27.5 : 25.5);

        if (bTitleBlock)
            norwel::RaisingKept([&] { TitleBlockA4Next(oRange, nFirstPageNumber, oAD, sFontName, true); });
        if (bAccoFields) {
            norwel::Frame(cells(QStringLiteral("A%1:B%2").arg(lastRow - 18).arg(lastRow - 1)), nLinesExtWeight);
        }
        excel::Range below = oRange.Rows(lastRow);
        norwel::RaisingKept([&] { CopyFormatInput(below); });
        const excel::Range frame = cells(QStringLiteral("C2:Z%1").arg(lastRow - 1));
        for (int side : {excel::xlEdgeTop, excel::xlEdgeBottom, excel::xlEdgeRight, excel::xlEdgeLeft}) {
            const excel::Border edge = frame.Borders(side);
            edge.setLineStyle(excel::xlContinuous);
            edge.setWeight(nLinesExtWeight);
        }
    });
}

QString clsNorwel::UpperFormula(const QString& sText)
{
    const QString formula = QStringLiteral("=UPPER(%1)").arg(FormulaOperand(sText));
    msetBuiltFormulas.insert(formula);
    return formula;
}

void clsNorwel::TitlePageOfficialAdd(const excel::Range& oStamp, const QString& sStamp, const excel::Range& oPost,
                                     const QString& sPost, const excel::Range& oPosts, const excel::Range& oPostf,
                                     const QString& sPostf, const excel::Range& oPostd, const QString& sPostd)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        bool shown = false;
        const auto write = [&](auto&& member) {
            norwel::RaisingKept([&] { shown = member() || shown; });
        };
        write([&] { return TitlePageStamp(oStamp, sStamp); });
        write([&] { return TitlePagePost(oPost, sPost); });
        write([&] { return TitlePagePosts(oPosts, QString()); });
        write([&] { return TitlePagePostf(oPostf, sPostf); });
        write([&] { return TitlePagePostd(oPostd, sPostd); });
        // A block without any text leaves no lines behind.
        if (!shown) {
            oPosts.Borders().setLineStyle(excel::xlNone);
            oPostd.Borders().setLineStyle(excel::xlNone);
        }
    });
}

bool clsNorwel::TitlePageStamp(const excel::Range& oStampRange, const QString& sStamp)
{
    return desktop::Guarded(desktop::OnError::Kept(), false, [&] {
        if (sStamp.isEmpty())
            return false;
        oStampRange.setHorizontalAlignment(excel::xlLeft);
        oStampRange.Merge();
        oStampRange.Cells(1, 1).setFormulaR1C1(UpperFormula(sStamp));
        oStampRange.setVerticalAlignment(excel::xlBottom);
        return CellShowsText(oStampRange);
    });
}

bool clsNorwel::TitlePagePost(const excel::Range& oPostRange, const QString& sPost)
{
    return desktop::Guarded(desktop::OnError::Kept(), false, [&] {
        oPostRange.setNumberFormat(QStringLiteral("General"));
        oPostRange.setHorizontalAlignment(excel::xlLeft);
        oPostRange.Merge();
        PutText(oPostRange.Cells(1, 1), sPost);
        oPostRange.setVerticalAlignment(excel::xlCenter);
        return CellShowsText(oPostRange);
    });
}

bool clsNorwel::TitlePagePosts(const excel::Range& oPostsRange, const QString&)
{
    return desktop::Guarded(desktop::OnError::Kept(), false, [&] {
        const excel::Border line = oPostsRange.Borders(excel::xlEdgeBottom);
        line.setLineStyle(excel::xlContinuous);
        oPostsRange.setHorizontalAlignment(excel::xlLeft);
        oPostsRange.Merge();
        oPostsRange.setVerticalAlignment(excel::xlBottom);
        return false;
    });
}

bool clsNorwel::TitlePagePostf(const excel::Range& oPostfRange, const QString& sPostf)
{
    return desktop::Guarded(desktop::OnError::Kept(), false, [&] {
        oPostfRange.setHorizontalAlignment(excel::xlLeft);
        oPostfRange.Merge();
        PutText(oPostfRange.Cells(1, 1), sPostf);
        oPostfRange.setVerticalAlignment(excel::xlBottom);
        oPostfRange.setWrapText(true);
        return CellShowsText(oPostfRange);
    });
}

bool clsNorwel::TitlePagePostd(const excel::Range& oPostdRange, const QString& sPostd)
{
    return desktop::Guarded(desktop::OnError::Kept(), false, [&] {
        const excel::Border line = oPostdRange.Borders(excel::xlEdgeBottom);
        line.setLineStyle(excel::xlContinuous);
        oPostdRange.setHorizontalAlignment(excel::xlCenter);
        oPostdRange.Merge();
        PutText(oPostdRange.Cells(1, 1), sPostd);
        oPostdRange.setVerticalAlignment(excel::xlBottom);
        return CellShowsText(oPostdRange);
    });
}

void clsNorwel::TitlePagePostRangeMegre(const excel::Range& oPostRange, const QString& sFontName)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        const qsizetype lines = oPostRange.Cells(1, 1).Text().toString().split(QLatin1Char('\n')).size();
        oPostRange.Merge();
        oPostRange.setWrapText(true);
        if (lines >= 3)
            oPostRange.Font().setSize(norwel::SizeFor(sFontName, {13, 13}));
    });
}
