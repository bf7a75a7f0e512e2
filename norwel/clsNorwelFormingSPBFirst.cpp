// The first sheet of a group specification: the margin strip across the
// top, the table heading with the execution numbers, the per-execution rows
// beside the box of the execution references, the customer's fields, the
// title block of a first sheet on the 31-column grid, and its borders.
#include "norwel/EditLayout.h"
#include "norwel/FormingSteps.h"
#include "norwel/PageGeometry.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/basic/Like.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsFunc.h"

using norwel::Frame;
using norwel::SizePair;

namespace {

// Shared by the change line's date in O20 and the signature dates in O22:O26, both set through the
// dates helper of SpbFirstSheet.
const QString kSpbDateFormat = QStringLiteral("dd.mm.yy");

// The margin strip: caption cells, caption, value cells, the record's
// property of the value ("*" the first use), right-aligned value.
struct SpbStripField {
    // All addresses are on the printed grid and in rows 1 and 2, so they hold only once the
    // columns have been widened and the strip's two rows inserted.
    const char* captionCells;
    const char* caption;
    const char* valueCells;
    const char* property;
    bool right;
};

// Column O belongs to no field: it is the gap between the two frames A1:N2 and P1:AE2 that
// SpbFirstSheet draws round the strip.
const SpbStripField kSpbStripFields[] = {
    {"A1:F1", "Инв. № подл.", "A2:F2", "aInpo", false},
    {"G1", "Подп. и дата", "G2", "aInpd", true},
    {"H1", "Взам. инв. №", "H2", "aInvz", false},
    {"I1:K1", "Инв. № дубл.", "I2:K2", "aIndu", false},
    {"L1:N1", "Подп. и дата", "L2:N2", "aIndd", true},
    {"P1:V1", "Справ. №", "P2:V2", "aSpra", false},
    {"W1:AE1", "Перв. примен.", "W2:AE2", "*", false},
};

// The column groups merged on every content row, and on the rows of the
// per-execution block right of the reference box.
const char* const kSpbContentMerges[] = {"A:B", "C:D", "F:H", "I:N", "Q:R", "W:X", "Y:Z", "AA:AB", "AC:AE"};
// Rows 13 to 16 have the boxes A13:I26 and J13:M16 and the caption column N on their left, so the
// content groups from A to N would cut into them. The groups from Q on are the same as on the
// content rows.
const char* const kSpbExecutionMerges[] = {"Q:R", "W:X", "Y:Z", "AA:AB", "AC:AE"};
// O3:S3 spans the printed columns of executions 1 to 4 (O, P, Q:R, S) and T3:AB3 those of 5 to 10
// (T, U, V, W:X, Y:Z, AA:AB). Groups ending in row 4 span both heading rows.
const char* const kSpbHeadingMerges[] = {"A3:B4", "C3:D4", "F3:H4",  "I3:N4",  "O3:S3", "T3:AB3",
                                         "Q4:R4", "W4:X4", "Y4:Z4",  "AA4:AB4", "AC3:AE4"};

// Builds one address per group, "A:B" on row 5 giving "A5:B5". The count is passed along because
// the array arrives as a bare pointer.
void MergeColumnGroups(const excel::Worksheet& ws, int row, const char* const* groups, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const QStringList ends = QString::fromLatin1(groups[i]).split(QLatin1Char(':'));
        ws.Range(ends[0] + QString::number(row) + QLatin1Char(':') + ends[1] + QString::number(row)).Merge();
    }
}

// Draws only the lines between the rows of the range; its outer edges keep what a frame gave them,
// and a range of one row gets nothing.
void InnerHorizontal(const excel::Range& range, int weight)
{
    const excel::Border inside = range.Borders(excel::xlInsideHorizontal);
    inside.setLineStyle(excel::xlContinuous);
    inside.setWeight(weight);
}

void OuterEdge(const excel::Range& range, int side, int weight)
{
    const excel::Border edge = range.Borders(side);
    edge.setLineStyle(excel::xlContinuous);
    edge.setWeight(weight);
}

} // namespace

namespace norwel {

// Maps an edit column to the first and last printed column of its merged cell. Edit column 5 is
// moved by the insertions to 9 (I) and gives {9, 14}, the group I:N; edit column 15, the tenth
// execution, lands on 27 (AA) and gives {27, 28}.
std::pair<int, int> SpbPrintedGroup(int editColumn)
{
    const int column = SpbGridColumn(editColumn);
    for (const char* group : kSpbContentMerges) {
        const QStringList ends = QString::fromLatin1(group).split(QLatin1Char(':'));
        const int first = ColumnNumber(ends.first());
        const int last = ColumnNumber(ends.last());
        if (column >= first && column <= last)
            return {first, last};
    }
    // Columns that no group holds stand alone: edit column 6 lands on 15 (O) and gives {15, 15}.
    return {column, column};
}

} // namespace norwel

// Needs the widened grid, and must run before FormingSPB moves the per-execution rows, whose row
// numbers already count the two rows inserted here. Without a record the captions are still
// written and the values stay empty.
void clsNorwel::SpbMarginStrip(IclsAttDoc* oAD, bool bAccoFields, const QString& sFontName)
{
    const excel::Worksheet ws = moWorksheet;
    const auto cells = [&](const char* address) { return ws.Range(QString::fromLatin1(address)); };
    // With the fields switched off, the strip is still filled in, but in white; SpbFirstSheet then
    // leaves out its frames as well.
    const int colour = bAccoFields ? norwel::kFontBlack : norwel::kFontWhite;

    ws.Rows(QStringLiteral("1:2")).Insert();
    const excel::Range captions = ws.Rows(1);
    captions.setRowHeight(norwel::page::kSpbStripCaptionRow);
    captions.Font().setSize(norwel::SizeFor(sFontName, {11, 10}));
    captions.setHorizontalAlignment(excel::xlCenter);
    captions.setVerticalAlignment(excel::xlCenter);
    captions.Font().setColor(colour);
    const excel::Range values = ws.Rows(2);
    // In a cell formatted as text a formula would stay as plain text, so the value row is set to
    // General before anything is put in.
    values.setNumberFormat(QStringLiteral("General"));
    values.setRowHeight(norwel::page::kSpbStripValueRow);
    values.Font().setSize(norwel::SizeFor(sFontName, {12, 11}));
    values.setHorizontalAlignment(excel::xlCenter);
    values.setVerticalAlignment(excel::xlCenter);
    values.Font().setColor(colour);

    for (const SpbStripField& field : kSpbStripFields) {
        const excel::Range caption = cells(field.captionCells);
        caption.Merge();
        caption.Cells(1, 1).setValue(QString::fromUtf8(field.caption));
        const excel::Range value = cells(field.valueCells);
        value.Merge();
        // Overrides the centring of the whole row, so it has to come after it.
        if (field.right)
            value.setHorizontalAlignment(excel::xlRight);
        if (!oAD)
            continue;
        const excel::Range cell = value.Cells(1, 1);
        if (QLatin1String(field.property) == QLatin1String("*"))
            FirstUse(cell, *oAD);
        else
            PutText(cell, oAD->Property(QString::fromLatin1(field.property)));
    }
}

// Expects the strip in rows 1 and 2, the heading in 3 and 4, content in 5 to 12 and the
// per-execution block in 13 to 16. It inserts rows 17 to 27, so whatever followed row 16 starts at
// row 28, where the next sheet begins.
void clsNorwel::SpbFirstSheet(IclsAttDoc* oAD, const QString& sProjIndexName, bool bCustFields, bool bAccoFields,
                              qint32 inner, qint32 outer, const QString& sFontName, const QString& sLogoPath)
{
    const excel::Worksheet ws = moWorksheet;
    const auto cells = [&](const char* address) { return ws.Range(QString::fromLatin1(address)); };
    const auto size = [&](const SizePair& pair) { return norwel::SizeFor(sFontName, pair); };
    // A missing record leaves the cell untouched, so the empty form can be drawn without one.
    const auto put = [&](const excel::Range& cell, const char* property) {
        if (oAD)
            PutText(cell, oAD->Property(QString::fromLatin1(property)));
    };
    const auto dates = [&](const excel::Range& range) {
        range.Font().setSize(size({8, 7}));
        range.setHorizontalAlignment(excel::xlCenter);
        range.setNumberFormat(kSpbDateFormat);
        range.setShrinkToFit(true);
    };

    // The litera caption beside the per-execution rows, and the index.
    const excel::Range literaRows = ws.Rows(QStringLiteral("13:15"));
    literaRows.setRowHeight(15);
    literaRows.Font().setUnderline(excel::xlUnderlineStyleNone);
    const excel::Range literaCaption = cells("N13:N15");
    literaCaption.setOrientation(90);
    literaCaption.Merge();
    literaCaption.Cells(1, 1).setValue(QStringLiteral("Лит."));
    literaCaption.setHorizontalAlignment(excel::xlCenter);
    literaCaption.setVerticalAlignment(excel::xlCenter);
    ws.Rows(3).setRowHeight(norwel::page::kSpbHeadUpperRow);
    ws.Rows(4).setRowHeight(norwel::page::kSpbHeadLowerRow);
    ws.Rows(16).setRowHeight(norwel::page::kSpbIndexRow);
    cells("N16").setValue(sProjIndexName);
    cells("N16").setHorizontalAlignment(excel::xlCenter);
    cells("N16").setVerticalAlignment(excel::xlCenter);

    // The title-block rows and the customer's fields above them.
    ws.Rows(QStringLiteral("17:27")).Insert();
    // Inserted rows take on the formatting of the row above them, here a row of the per-execution
    // block, so number format, font, rotation and fill are all reset. The range is taken after the
    // insertion, since an earlier one would have moved down with its rows.
    const excel::Range block = ws.Rows(QStringLiteral("17:27"));
    block.setNumberFormat(QStringLiteral("General"));
    const excel::Font font = block.Font();
    font.setUnderline(excel::xlUnderlineStyleNone);
    font.setBold(false);
    font.setColor(norwel::kFontBlack);
    font.setName(sFontName);
    block.setOrientation(0);
    block.setShrinkToFit(false);
    block.Interior().setColorIndex(excel::xlNone);
    ws.Rows(17).setRowHeight(40);
    ws.Rows(18).setRowHeight(23);
    const excel::Range titleRows = ws.Rows(QStringLiteral("19:27"));
    titleRows.Font().setSize(size({11, 10}));
    titleRows.setHorizontalAlignment(excel::xlCenter);
    titleRows.setVerticalAlignment(excel::xlCenter);
    titleRows.setRowHeight(norwel::page::kSpbTitleRow);
    // Row 27 is also among the title rows sized just above, so its own height must be set after
    // theirs.
    ws.Rows(27).setRowHeight(norwel::page::kSpbCopyRow);
    cells("P17:Q17").Merge();
    for (const auto& [address, property] : {std::pair{"R17:W17", "aAlit"}, std::pair{"X17:AE17", "aAdoc"}}) {
        const excel::Range field = cells(address);
        field.Merge();
        field.setHorizontalAlignment(excel::xlCenter);
        field.Font().setSize(size({11, 11}));
        put(field.Cells(1, 1), property);
    }
    const excel::Range customer = cells("P18:AE18");
    customer.Merge();
    customer.setHorizontalAlignment(excel::xlRight);
    customer.Font().setSize(size({20, 18}));
    put(cells("P18"), "aIcus");
    // As in the margin strip, switched-off customer's fields keep their values and are only turned
    // white.
    cells("P17:AE18").Font().setColor(bCustFields ? norwel::kFontBlack : norwel::kFontWhite);

    // The change lines and their captions.
    static const char* const kCaptions[] = {"Изм.", "Лист", "№ докум.", "Подп.", "", "Дата"};
    // The six captions go to columns 10 to 15, J to O. The fifth is empty because N21 is merged
    // into M21 below, and a merge keeps only the upper left value.
    for (int i = 0; i < 6; ++i)
        ws.Cells(21, 10 + i).setValue(QString::fromUtf8(kCaptions[i]));
    cells("J21").Font().setSize(size({10, 8}));
    put(cells("J20"), "aIzme");
    put(cells("K20"), "aIzml");
    put(cells("L20"), "aNdoc");
    put(cells("O20"), "aIzmd");
    cells("L20").setShrinkToFit(true);
    dates(cells("O20"));
    // Rows 19 to 21 keep J and K apart, as the change lines have a value in each; from row 22 on
    // the signature rows use the two as one cell.
    for (int r = 19; r <= 26; ++r) {
        if (r >= 22)
            ws.Range(QStringLiteral("J%1:K%1").arg(r)).Merge();
        ws.Range(QStringLiteral("M%1:N%1").arg(r)).Merge();
    }
    cells("J22:L26").setHorizontalAlignment(excel::xlLeft);

    // The signature rows; a long surname also covers the signature.
    SignatureRows(oAD, 22, 10, 12, 15, 14, sFontName);
    dates(cells("O22:O26"));

    // The designation prefix over the executions 5 to 10.
    const excel::Range prefix = cells("T3:AB3");
    prefix.Merge();
    const QString oboz = oAD ? oAD->aOboz() : QString();
    // A designation that is a formula is extended as a formula, so the prefix keeps following its
    // source. The new formula is entered in msetBuiltFormulas before PutText receives it.
    if (IsBuiltFormula(oboz)) {
        const QString formula = oboz + QStringLiteral(" & \"-\"");
        msetBuiltFormulas.insert(formula);
        PutText(prefix.Cells(1, 1), formula);
    } else if (!oboz.isEmpty()) {
        // For a plain designation, BaseOboz supplies the part before the hyphen. If moFunc is not
        // set or the result is empty, the cell is left as it is, so no lone hyphen appears.
        QString base;
        if (moFunc)
            moFunc->BaseOboz(oboz, &base);
        if (!base.isEmpty())
            prefix.Cells(1, 1).setValue(base + QLatin1Char('-'));
    }

    // The designation, the name, the litera, the sheets and the organisation.
    const excel::Range designation = cells("P19:AE21");
    designation.Merge();
    designation.Font().setSize(size({20, 18}));
    put(cells("P19"), "aOboz");
    const excel::Range name = cells("P22:X26");
    name.Merge();
    name.setWrapText(true);
    put(cells("P22"), "aNaimDB");
    // The size depends on the text the cell displays, which for a formula is its result, so the
    // name has to be put in first.
    name.Font().setSize(ObozFontSize(cells("P22").Text().toString(), sFontName));
    cells("Y22:AA22").Merge();
    cells("Y22").setValue(QStringLiteral("Лит."));
    if (oAD) {
        // Position "1" selects the middle cell Z23, "2" the right one AA23; an empty or other
        // value falls to the left one, Y23.
        const QString litePos = oAD->aLitePos();
        const excel::Range litera = cells(litePos == QLatin1String("1")   ? "Z23"
                                          : litePos == QLatin1String("2") ? "AA23"
                                                                          : "Y23");
        const QString lite = oAD->aLite();
        PutText(litera, lite);
        // A letter with one digit, such as "А1", gets the digit as a subscript. Formulas are left
        // out, because Excel cannot format single characters of a formula's result.
        if (!IsBuiltFormula(lite) && basic::Like(lite, QStringLiteral("[А-ЯA-Z][0-9]"))) {
            litera.Characters(2, 1).Font().setSubscript(true);
            litera.setVerticalAlignment(excel::xlBottom);
        }
    }
    for (const auto& [address, caption] : {std::pair{"AB22:AC22", "Лист"}, std::pair{"AD22:AE22", "Листов"}}) {
        cells(address).Merge();
        cells(address).Cells(1, 1).setValue(QString::fromUtf8(caption));
    }
    // The sheet number and the sheet count stay empty here; FormingSPB writes them once the
    // following sheets are formed and their number is known.
    cells("AB23:AC23").Merge();
    cells("AD23:AE23").Merge();
    const excel::Range firm = cells("Y24:AE26");
    firm.Merge();
    firm.Font().setSize(size({12, 11}));
    firm.setWrapText(true);
    put(cells("Y24"), "aFirmDB");
    // The logo is given the place and size of the merged organisation cell, measured in points, so
    // the row heights and the merge must already be in force.
    excel::Worksheet logoSheet = ws;
    LogoPictureAdd(logoSheet, sLogoPath, float(firm.Left()), float(firm.Top()), float(firm.Width()),
                   float(firm.Height()));

    // The line below the frame.
    cells("A27:O27").Merge();
    cells("P27:X27").Merge();
    cells("P27:X27").setHorizontalAlignment(excel::xlLeft);
    cells("P27").setValue(QStringLiteral("Копировал:"));
    cells("Y27:AE27").Merge();
    cells("Y27:AE27").setHorizontalAlignment(excel::xlRight);
    cells("Y27").setValue(QStringLiteral("Формат А4"));

    // The heading's merges, the reference box and the approval sheet.
    for (const char* address : kSpbHeadingMerges)
        cells(address).Merge();
    // Only the box is prepared here. Its text, the execution references, is gathered while the
    // following sheets are formed and written afterwards by FormingSPB.
    const excel::Range references = cells("A13:I26");
    references.Merge();
    references.setHorizontalAlignment(excel::xlLeft);
    references.Font().setSize(size({14, 14}));
    cells("J13:M16").Merge();
    const excel::Range approval = cells("J17:O18");
    approval.Merge();
    put(cells("J17"), "ObozLU");
    approval.Font().setSize(size({13, 13}));
    approval.setHorizontalAlignment(excel::xlLeft);
    approval.setVerticalAlignment(excel::xlCenter);
    approval.setWrapText(true);

    for (int r = 5; r <= 12; ++r)
        MergeColumnGroups(ws, r, kSpbContentMerges, std::size(kSpbContentMerges));
    for (int r = 13; r <= 16; ++r)
        MergeColumnGroups(ws, r, kSpbExecutionMerges, std::size(kSpbExecutionMerges));

    // The borders.
    if (bAccoFields) {
        Frame(cells("A1:N2"), outer);
        Frame(cells("P1:AE2"), outer);
    }
    Frame(cells("A3:AE12"), outer);
    // Follows the table's frame, so that no line stays between O3:S3 and T3:AB3 and the two read
    // as one heading over all ten executions.
    cells("O3:AB3").Borders(excel::xlInsideVertical).setLineStyle(excel::xlNone);
    InnerHorizontal(cells("A5:AE12"), inner);
    Frame(cells("N13:AE16"), outer);
    // Without the customer's frame the right edge is still drawn, or the sheet's outer line would
    // break off between rows 16 and 19.
    if (bCustFields)
        Frame(cells("P17:AE18"), outer);
    else
        OuterEdge(cells("P17:AE18"), excel::xlEdgeRight, outer);
    Frame(cells("J19:AE26"), outer);
    // Two rows give a single line, the one between 19 and 20; the call below rules between the
    // signature rows 22 to 26.
    InnerHorizontal(cells("J19:O20"), inner);
    InnerHorizontal(cells("J22:O26"), inner);
    // Left and bottom are enough: the table's frame already closes the top of the reference box at
    // row 12, and the title block's left edge bounds it from row 19 down.
    OuterEdge(cells("A13:I26"), excel::xlEdgeLeft, outer);
    OuterEdge(cells("A13:I26"), excel::xlEdgeBottom, outer);
}
