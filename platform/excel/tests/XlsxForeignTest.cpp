// Files of other programs: LibreOffice's, read back with their formats,
// and the parts of the format that only other programs write (shared
// formulas, inline strings, theme colours, custom palettes, one-cell and
// absolute anchors, what the model drops).
#include "PackageFixture.h"

namespace {

// Reads workbooks whose XML this program would not write itself and checks the model that results.
// Data gives the path of a stored LibreOffice file, which is opened as it is. The other tests fill
// the fixture's sheet, take its saved parts from Written, patch their XML as bytes and pass them
// through Zip and Open. The patches match exact text, so they depend on how the writer spells its
// markup; a replace that finds nothing changes nothing and gives no error, which is why the main
// ones are preceded by an ASSERT that the text is there.
QString Data(const char* name) { return QStringLiteral(MAVO_EXCEL_TEST_DATA "/") + QLatin1String(name); }

// Adds nothing to PackageTest but a suite name of its own.
class XlsxForeignTest : public PackageTest {};

TEST_F(XlsxForeignTest, ReadsAHandWrittenSheetThatLibreOfficeSaved)
{
    const excel::Workbook read = app.Workbooks().Open(Data("lo-hand-written.xlsx"));
    // Stops the test here if the count is wrong, since the second sheet is fetched by number
    // below.
    ASSERT_EQ(read.Worksheets().Count(), 2);
    const excel::Worksheet ws = read.Worksheets()(1);
    EXPECT_EQ(ws.Name(), "Список");
    EXPECT_EQ(read.Worksheets()(2).Range("A1").Value().toString(), "второй");

    const excel::Range heading = ws.Range("A1");
    EXPECT_EQ(heading.Value().toString(), "Обозначение");
    EXPECT_EQ(heading.MergeArea().Address(), "$A$1:$B$1");
    EXPECT_TRUE(heading.Font().Bold().toBool());
    EXPECT_EQ(heading.Font().Size().toDouble(), 12);
    EXPECT_EQ(heading.Font().Name().toString(), "Arial");
    EXPECT_EQ(heading.HorizontalAlignment().toDouble(), excel::xlCenter);
    EXPECT_EQ(heading.Interior().ColorIndex().toDouble(), 36);
    // The right side of A1 is not in the list, as it lies inside the merged A1:B1.
    for (int edge : {excel::xlEdgeLeft, excel::xlEdgeTop, excel::xlEdgeBottom})
        EXPECT_EQ(heading.Borders(edge).LineStyle().toDouble(), excel::xlContinuous) << edge;

    EXPECT_EQ(ws.Range("C1").Value().toDouble(), 2.5);
    EXPECT_EQ(ws.Range("D1").Formula(), "=C1*2");
    EXPECT_EQ(ws.Range("D1").Value().toDouble(), 5);
    EXPECT_EQ(ws.Range("B2").Formula(), "=UPPER(A2)");
    EXPECT_EQ(ws.Range("B2").Text().toString(), "ДЕТАЛЬ");
    EXPECT_TRUE(ws.Range("C2").Value().toBool());
    EXPECT_EQ(ws.Range("B3").Text().toString(), "Сборка-");
    EXPECT_TRUE(ws.Range("A2").Font().Italic().toBool());
    EXPECT_EQ(ws.Range("A2").Font().Color().toDouble(), 0x0000FF); // red as VB's RGB
    EXPECT_FALSE(ws.Range("A3").Font().Italic().toBool());
    // 2 cm and 4 cm columns, 1 cm and 0.5 cm rows.
    EXPECT_NEAR(ws.Columns(2).ColumnWidth().toDouble(), 2 * ws.Columns(1).ColumnWidth().toDouble() + 0.72, 0.1);
    // Heights are in points, 72 to the inch, so 1 cm is 72 / 2.54 = 28.35.
    EXPECT_NEAR(ws.Rows(1).RowHeight().toDouble(), 28.35, 0.01);
    EXPECT_NEAR(ws.Rows(2).RowHeight().toDouble(), 14.15, 0.01);
    // The default header and footer LibreOffice gives every sheet.
    EXPECT_EQ(read.DroppedParts(), QStringList{"headers and footers"});
}

TEST_F(XlsxForeignTest, ReadsTheStandInsFilesAsLibreOfficeSavedThem)
{
    const excel::Workbook features = app.Workbooks().Open(Data("lo-features.xlsx"));
    const excel::Worksheet ws = features.Worksheets()("Спецификация");
    EXPECT_EQ(features.Worksheets()(2).Name(), "Лист2");
    // The arguments are a start counted from 1 and a length, so this is the second character
    // alone; the next check makes sure the format did not spread to the first.
    EXPECT_TRUE(ws.Range("B1").Characters(2, 1).Font().Subscript().toBool());
    EXPECT_FALSE(ws.Range("B1").Characters(1, 1).Font().Subscript().toBool());
    EXPECT_EQ(ws.Range("D1").Formula(), "=C1*2");
    EXPECT_EQ(ws.Range("B4").MergeArea().Address(), "$B$4:$D$4");
    EXPECT_EQ(ws.Range("B4").HorizontalAlignment().toDouble(), excel::xlCenter);
    EXPECT_EQ(ws.Range("A5").Orientation().toDouble(), excel::xlUpward);
    EXPECT_EQ(ws.Range("A6").Interior().ColorIndex().toDouble(), 6);
    EXPECT_EQ(ws.Range("C8").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("C7").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThin);
    EXPECT_TRUE(ws.Range("A10").Font().Bold().toBool());
    // LibreOffice keeps widths to its own hundredths, the same pixels, and
    // heights to its own grid.
    EXPECT_NEAR(ws.Columns("C").ColumnWidth().toDouble(), 4.5, 0.01);
    EXPECT_NEAR(ws.Rows(2).RowHeight().toDouble(), 43, 0.5);
    ASSERT_EQ(ws.Hyperlinks().Count(), 1);
    EXPECT_EQ(ws.Hyperlinks()(1).SubAddress(), "'Лист2'!A1");

    const excel::Workbook document = app.Workbooks().Open(Data("lo-a4-document.xlsx"));
    const excel::Worksheet page = document.Worksheets()(1);
    EXPECT_EQ(page.PageSetup().PrintArea(), "$A:$Z");
    EXPECT_EQ(page.PageSetup().Zoom(), 98);
    EXPECT_EQ(page.PageSetup().LeftMargin(), 0);
    EXPECT_TRUE(page.PageSetup().CenterHorizontally());
    ASSERT_EQ(page.HPageBreaks().Count(), 2);
    // A break is located by the first row after it: the second page starts at row 38 and the third
    // at row 73, 35 rows on.
    EXPECT_EQ(page.HPageBreaks()(1).Location().Row(), 38);
    EXPECT_EQ(page.HPageBreaks()(2).Location().Row(), 73);
    EXPECT_NEAR(page.Columns(1).ColumnWidth().toDouble(), 3.14, 0.01);
    EXPECT_NEAR(page.Rows(36).RowHeight().toDouble(), 23, 0.5);
    ASSERT_EQ(page.Shapes().Count(), 1);
    const excel::Shape logo = page.Shapes()("LOGO");
    // Placed at (400, 820), 60 x 20 pt when characters were 5.25 pt: in T36,
    // 15 pt below its top, as LibreOffice keeps the anchor while its row
    // heights move the page; across, where LibreOffice shows it, 5.55/5.25
    // of that.
    EXPECT_EQ(logo.TopLeftCell().Address(), "$T$36");
    EXPECT_NEAR(logo.Left(), 422.74, 0.1);
    // Taking off the height of the 35 rows above leaves the offset within row 36, which does not
    // depend on how those heights were rounded.
    EXPECT_NEAR(logo.Top() - page.Rows("1:35").Height(), 15, 0.1);
    // The width stretches with the columns as the left edge does: 60 * 5.55 / 5.25 = 63.43, within
    // the tolerance.
    EXPECT_NEAR(logo.Width(), 63.58, 0.5);
    EXPECT_EQ(document.DroppedParts(), QStringList());
}

TEST_F(XlsxForeignTest, ExpandsSharedFormulasAndReadsInlineStrings)
{
    // With 2 in all three cells each product is 4, which agrees with the results written into the
    // patched formulas below.
    sheet.Range("A1:A3").setValue(basic::Variant(2));
    // Only makes the writer put out a cell B1 that can be exchanged. As the sheet's one text it is
    // shared string 0, which the searched markup relies on.
    sheet.Range("B1").setValue("x");
    auto parts = Written();
    // A reference into the map, so that the edits reach the parts Zip packs.
    QByteArray& data = parts["xl/worksheets/sheet1.xml"];
    // B1 holds the formula and the range that shares it; B2 and B3 give only the group number. The
    // reader has to shift the relative part by the distance from B1 and leave the absolute one:
    // two rows down A1*$A$1 becomes A3*$A$1.
    const QByteArray cells =
        "<c r=\"B1\"><f t=\"shared\" ref=\"B1:B3\" si=\"0\">A1*$A$1</f><v>4</v></c>";
    ASSERT_TRUE(data.contains("<c r=\"B1\" t=\"s\"><v>0</v></c>")) << data.constData();
    data.replace("<c r=\"B1\" t=\"s\"><v>0</v></c>", cells);
    // The new cells go right behind A2, which keeps the row in column order.
    data.replace("<c r=\"A2\"><v>2</v></c>",
                 "<c r=\"A2\"><v>2</v></c><c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>4</v></c>"
                 "<c r=\"C2\" t=\"inlineStr\"><is><t>строка</t></is></c>");
    // C3 comes as two runs, of which only the second is superscript; the value must join them to
    // "м2" and the format must stay on character 2.
    data.replace("<c r=\"A3\"><v>2</v></c>",
                 "<c r=\"A3\"><v>2</v></c><c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>4</v></c>"
                 "<c r=\"C3\" t=\"inlineStr\"><is><r><t>м</t></r><r><rPr><vertAlign val=\"superscript\"/></rPr>"
                 "<t>2</t></r></is></c>");
    const excel::Workbook read = Open(Zip(parts));
    const excel::Worksheet ws = read.Worksheets()(1);
    EXPECT_EQ(ws.Range("B1").Formula(), "=A1*$A$1");
    EXPECT_EQ(ws.Range("B2").Formula(), "=A2*$A$1");
    EXPECT_EQ(ws.Range("B3").Formula(), "=A3*$A$1");
    EXPECT_EQ(ws.Range("C2").Value().toString(), "строка");
    EXPECT_EQ(ws.Range("C3").Value().toString(), "м2");
    EXPECT_TRUE(ws.Range("C3").Characters(2, 1).Font().Superscript().toBool());
    EXPECT_FALSE(ws.Range("C3").Characters(1, 1).Font().Superscript().toBool());
}

// Other programs may give a line between two cells differently on each
// side: the heavier one is read, the right-hand cell's at the same weight.
TEST_F(XlsxForeignTest, ALineTwoCellsGiveDifferentlyReadsAsTheHeavierOne)
{
    struct Side {
        int lineStyle, weight;
    };
    // The last two rows hold the same pair swapped, a continuous hairline and a thin dotted line.
    // The right side is read both times, so those two rank as equally heavy although their weights
    // differ. In the other rows the heavier line wins from either side.
    const struct {
        Side left, right; // B's right side, C's left side
        Side read;
    } cases[] = {
        {{excel::xlContinuous, excel::xlThin}, {excel::xlContinuous, excel::xlThick}, {excel::xlContinuous, excel::xlThick}},
        {{excel::xlContinuous, excel::xlThick}, {excel::xlContinuous, excel::xlThin}, {excel::xlContinuous, excel::xlThick}},
        {{excel::xlContinuous, excel::xlMedium}, {excel::xlContinuous, excel::xlThin}, {excel::xlContinuous, excel::xlMedium}},
        {{excel::xlContinuous, excel::xlThin}, {excel::xlDash, excel::xlMedium}, {excel::xlDash, excel::xlMedium}},
        {{excel::xlDouble, excel::xlThick}, {excel::xlContinuous, excel::xlMedium}, {excel::xlDouble, excel::xlThick}},
        {{excel::xlSlantDashDot, excel::xlMedium}, {excel::xlDot, excel::xlThin}, {excel::xlSlantDashDot, excel::xlMedium}},
        {{excel::xlDash, excel::xlMedium}, {excel::xlContinuous, excel::xlThick}, {excel::xlContinuous, excel::xlThick}},
        {{excel::xlContinuous, excel::xlHairline}, {excel::xlDot, excel::xlThin}, {excel::xlDot, excel::xlThin}},
        {{excel::xlDot, excel::xlThin}, {excel::xlContinuous, excel::xlHairline}, {excel::xlContinuous, excel::xlHairline}},
    };
    // Row r: B's right side and D's left side, each held by its own cell;
    // the file then names D as C, so that both give the line between B and C.
    int r = 1;
    // Each case takes a row of its own, and r ends one past the last, which bounds the patching
    // loop below.
    for (const auto& c : cases) {
        const excel::Border left = sheet.Cells(r, 2).Borders(excel::xlEdgeRight);
        left.setLineStyle(c.left.lineStyle);
        left.setWeight(c.left.weight);
        const excel::Border right = sheet.Cells(r, 4).Borders(excel::xlEdgeLeft);
        right.setLineStyle(c.right.lineStyle);
        right.setWeight(c.right.weight);
        ++r;
    }
    // Has to come after all the borders are set, as it takes the parts as the sheet stands now.
    auto parts = Written();
    QByteArray& data = parts["xl/worksheets/sheet1.xml"];
    for (int row = 1; row < r; ++row) {
        // C stands in the file empty, without sides of its own.
        const QByteArray n = QByteArray::number(row);
        // Spans the whole empty C cell and the start of D's tag. Replacing it by the start of a C
        // tag drops the empty cell and leaves D's remaining attributes, its style among them, to
        // the cell now called C.
        const QByteArray cd = "<c r=\"C" + n + "\"/><c r=\"D" + n + "\"";
        ASSERT_TRUE(data.contains(cd)) << data.constData();
        data.replace(cd, "<c r=\"C" + n + "\"");
    }
    const excel::Worksheet ws = Open(Zip(parts)).Worksheets()(1);
    r = 1;
    for (const auto& c : cases) {
        // B's right side and C's left side are one line, so both must give the same answer,
        // whichever cell the file took it from.
        for (const auto& [col, edge] : {std::pair{2, excel::xlEdgeRight}, std::pair{3, excel::xlEdgeLeft}}) {
            const excel::Border read = ws.Cells(r, col).Borders(edge);
            EXPECT_EQ(read.LineStyle().toDouble(), c.read.lineStyle) << "row " << r << ", column " << col;
            EXPECT_EQ(read.Weight().toDouble(), c.read.weight) << "row " << r << ", column " << col;
        }
        ++r;
    }
}

// Other programs keep a width to 1/256 of a character and write dates with
// a locale prefix: widths come back to the hundredths the callers give, and
// the date shows as a date.
TEST_F(XlsxForeignTest, WidthsToHundredthsAndDatesWithALocalePrefix)
{
    // All three cells hold the same day number, 15 March 2023, so that only the formats can make
    // their texts differ.
    sheet.Range("A1").setValue(45000);
    sheet.Range("A1").setNumberFormat("[$-409]dd\\.mm\\.yy");
    sheet.Range("B1").setValue(45000);
    // A system long date with a locale prefix: the prefix alone must not make it show as the short
    // date.
    sheet.Range("B1").setNumberFormat("[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy");
    sheet.Range("C1").setValue(45000);
    sheet.Range("C1").setNumberFormat("DD.MM.YY");
    auto parts = Written();
    QByteArray& data = parts["xl/worksheets/sheet1.xml"];
    const QByteArray cols = "<cols><col min=\"1\" max=\"1\" width=\"30.71\" customWidth=\"1\"/>"
                            "<col min=\"2\" max=\"2\" width=\"5.2109375\" customWidth=\"1\"/>"
                            "<col min=\"3\" max=\"3\" width=\"3.8515625\" customWidth=\"1\"/>"
                            "<col min=\"4\" max=\"4\" width=\"1.01\" customWidth=\"1\"/></cols>";
    ASSERT_TRUE(data.contains("<sheetData>"));
    // Column widths have to stand before the cell data in a sheet's XML.
    data.replace("<sheetData>", cols + "<sheetData>");
    const excel::Workbook read = Open(Zip(parts));
    const excel::Worksheet ws = read.Worksheets()(1);
    // The file's width includes 5 pixels of padding at 7 pixels a character: 5.2109375 - 5 / 7 =
    // 4.4967, so 4.5 to hundredths. Below one character the padding shrinks in proportion, 12
    // pixels standing for a width of 1: 1.01 * 7 / 12 = 0.589, so 0.59.
    const struct {
        const char* column;
        double width;
    } widths[] = {{"A", 30}, {"B", 4.5}, {"C", 3.14}, {"D", 0.59}};
    // Compared exactly, without a tolerance, so the reader has to round and not merely come close.
    for (const auto& w : widths)
        EXPECT_EQ(ws.Columns(w.column).ColumnWidth().toDouble(), w.width) << w.column;
    EXPECT_EQ(ws.Range("A1").NumberFormat().toString(), "[$-409]dd\\.mm\\.yy") << "the format is kept as written";
    EXPECT_EQ(ws.Range("A1").Text().toString(), "15.03.23");
    EXPECT_EQ(ws.Range("B1").Text().toString(), "45000") << "another format still shows as General";
    EXPECT_EQ(ws.Range("C1").Text().toString(), "15.03.23");
}

TEST_F(XlsxForeignTest, ResolvesThemeColoursAndCustomPalettes)
{
    // The file numbers palette colours 7 higher than the model: index 3 is written as 10 and index
    // 6 as 13.
    sheet.Range("A1").Font().setColorIndex(3);
    sheet.Range("B1").Interior().setColorIndex(6);
    auto parts = Written();
    QByteArray& styles = parts["xl/styles.xml"];
    // The font of A1 becomes accent 1 lightened by 40 %; the palette moves
    // yellow (index 6, the file's 13) to a grey.
    ASSERT_TRUE(styles.contains("<color indexed=\"10\"/>")) << styles.constData();
    // Theme colours count from 0, with the two light and dark pairs first, so 4 is accent 1. A
    // positive tint moves the lightness towards white: about 0.518 * 0.6 + 0.4 = 0.711.
    styles.replace("<color indexed=\"10\"/>", "<color theme=\"4\" tint=\"0.39997558519241921\"/>");
    // Sixty-four entries counted from 0, all black but number 13. B1 keeps its index and must
    // change colour with the palette; a reader off by one would give black.
    QByteArray palette = "<colors><indexedColors>";
    for (int i = 0; i < 64; ++i)
        palette += i == 13 ? "<rgbColor rgb=\"FF808080\"/>" : "<rgbColor rgb=\"FF000000\"/>";
    palette += "</indexedColors></colors>";
    styles.replace("</styleSheet>", palette + "</styleSheet>");
    parts["xl/theme/theme1.xml"] =
        "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
        "<a:clrScheme name=\"x\"><a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
        "<a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1><a:dk2><a:srgbClr val=\"44546A\"/></a:dk2>"
        "<a:lt2><a:srgbClr val=\"E7E6E6\"/></a:lt2><a:accent1><a:srgbClr val=\"4472C4\"/></a:accent1>"
        "</a:clrScheme></a:themeElements></a:theme>";
    // The theme is tied to the workbook through this relationship; its Id must differ from those
    // already in the part.
    QByteArray& rels = parts["xl/_rels/workbook.xml.rels"];
    rels.replace("</Relationships>",
                 "<Relationship Id=\"rId99\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships/theme\" Target=\"theme/theme1.xml\"/></Relationships>");
    const excel::Workbook read = Open(Zip(parts));
    const excel::Worksheet ws = read.Worksheets()(1);
    // 4472C4 at 40 % lighter is 8FAADC; VB's RGB reads it blue first.
    EXPECT_EQ(ws.Range("A1").Font().Color().toDouble(), 0xDCAA8F);
    // The three bytes of the grey are equal, so this check does not depend on the byte order.
    EXPECT_EQ(ws.Range("B1").Interior().Color().toDouble(), 0x808080);
}

TEST_F(XlsxForeignTest, PlacesPicturesOfEveryAnchorAndReportsWhatItDrops)
{
    const QString png = PictureFile(dir.filePath("p.png"));
    // Makes the writer put out the image, its relationship and a drawing, so that the picture
    // markup reused below refers to an image that is really in the package.
    sheet.Shapes().AddPicture(png, false, true, 10, 10, 30, 30);
    auto parts = Written();
    QByteArray& drawing = parts["xl/drawings/drawing1.xml"];
    const qsizetype begin = drawing.indexOf("<xdr:twoCellAnchor>");
    const qsizetype picture = drawing.indexOf("<xdr:pic>");
    const qsizetype end = drawing.indexOf("</xdr:twoCellAnchor>");
    // indexOf gives -1 for a missing tag, so this catches an absent one as well as a wrong order
    // before the offsets are used to cut.
    ASSERT_TRUE(begin > 0 && picture > begin && end > picture);
    const QByteArray pic = drawing.mid(picture, end - picture);
    // A one-cell anchor at B3 + (2, 3) pt, 24 x 12 pt; an absolute one at
    // (100, 50) pt, 48 x 12.75 pt; and a chart.
    const QByteArray anchors =
        "<xdr:oneCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>25400</xdr:colOff><xdr:row>2</xdr:row>"
        "<xdr:rowOff>38100</xdr:rowOff></xdr:from><xdr:ext cx=\"304800\" cy=\"152400\"/>" + pic +
        "<xdr:clientData/></xdr:oneCellAnchor>"
        "<xdr:absoluteAnchor><xdr:pos x=\"1270000\" y=\"635000\"/><xdr:ext cx=\"609600\" cy=\"161925\"/>" + pic +
        "<xdr:clientData/></xdr:absoluteAnchor>"
        "<xdr:twoCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row>"
        "<xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff>"
        "<xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to><xdr:graphicFrame/><xdr:clientData/>"
        "</xdr:twoCellAnchor>";
    // The closing tag's length is added so that the whole old anchor goes and none of its end is
    // left behind the three new ones.
    drawing.replace(begin, end + qsizetype(strlen("</xdr:twoCellAnchor>")) - begin, anchors);
    QByteArray& data = parts["xl/worksheets/sheet1.xml"];
    // Conditional formats come before the page margins in the order of a sheet's XML.
    data.replace("<pageMargins", "<conditionalFormatting sqref=\"A1\"><cfRule type=\"expression\" priority=\"1\">"
                                 "<formula>TRUE</formula></cfRule></conditionalFormatting><pageMargins");
    // Neither this part nor the next gets a relationship here; both are still expected in the
    // report.
    parts["xl/comments1.xml"] = "<comments/>";
    parts["xl/unknown/thing.bin"] = "x";

    const excel::Workbook read = Open(Zip(parts));
    const excel::Worksheet ws = read.Worksheets()(1);
    // The chart's anchor must not turn into a shape, so only the two pictures count.
    ASSERT_EQ(ws.Shapes().Count(), 2);
    // Lengths in the drawing are in units of 12700 to the point, so the offset 25400 is 2 pt and
    // the width 304800 is 24 pt. Columns and rows count from 0 there: column 1, row 2 is B3.
    const excel::Shape one = ws.Shapes()(1);
    // Column A lies to the left: 8.43 characters and 5/7 of padding, at 5.55 pt each, make 50.75
    // pt, and the offset of 2 brings it to 52.75.
    EXPECT_NEAR(one.Left(), (8.43 + 5.0 / 7) * 5.55 + 2, 0.001);
    // Two rows of the default 12.75 pt lie above, so the top is at 28.5.
    EXPECT_NEAR(one.Top(), 2 * 12.75 + 3, 0.001);
    EXPECT_NEAR(one.Width(), 24, 0.001);
    EXPECT_NEAR(one.Height(), 12, 0.001);
    // Given from the sheet's corner, so no column width or row height enters into it.
    const excel::Shape absolute = ws.Shapes()(2);
    EXPECT_NEAR(absolute.Left(), 100, 0.001);
    EXPECT_NEAR(absolute.Top(), 50, 0.001);
    EXPECT_NEAR(absolute.Width(), 48, 0.001);
    EXPECT_NEAR(absolute.Height(), 12.75, 0.001);
    // The list is compared in order. Kinds the reader knows are given by a plain name, the unknown
    // part by its path in the package.
    EXPECT_EQ(read.DroppedParts(),
              QStringList({"charts", "comments", "conditional formats", "xl/unknown/thing.bin"}));
}

} // namespace
