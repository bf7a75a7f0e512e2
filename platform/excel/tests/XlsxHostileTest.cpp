// Damaged and hostile packages: each is refused with one readable reason,
// or read in bounded time where it is valid but reaches the grid's bounds.
#include "PackageFixture.h"

#include "platform/excel/PagePlan.h"

#include <QRandomGenerator>
#include <functional>

namespace {

using namespace excel::detail;

class XlsxHostileTest : public PackageTest {
protected:
    // The parts of a small workbook written by the stand-in.
    std::map<QString, QByteArray> Sample()
    {
        sheet.Range("A1").setValue("текст");
        sheet.Range("B2:C3").Merge();
        const QString png = PictureFile(dir.filePath("p.png"));
        sheet.Shapes().AddPicture(png, false, true, 10, 10, 30, 30);
        return Written();
    }

    static QString Read(const QByteArray& package)
    {
        auto book = std::make_shared<WorkbookData>();
        return ReadXlsx(package, book);
    }
};

TEST_F(XlsxHostileTest, RefusesEachWithItsReason)
{
    const auto good = Sample();
    ASSERT_EQ(Read(Zip(good)), "");
    const QByteArray sheetPart = good.at("xl/worksheets/sheet1.xml");
    const auto with = [&](const QString& part, const QByteArray& bytes) {
        auto parts = good;
        if (bytes.isNull())
            parts.erase(part);
        else
            parts[part] = bytes;
        return Zip(parts);
    };
    QByteArray row2M = sheetPart;
    row2M.replace("<row r=\"1\"", "<row r=\"2000000\"");
    QByteArray overlap = sheetPart;
    overlap.replace("<mergeCell ref=\"B2:C3\"/>", "<mergeCell ref=\"B2:C3\"/><mergeCell ref=\"C3:D4\"/>");
    const QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                              "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
                              "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              "<si><t>&lol2;</t></si></sst>";
    const QByteArray zip = Zip(good);
    const QByteArray drawingRels = good.at("xl/drawings/_rels/drawing1.xml.rels");
    QByteArray toSheet = drawingRels, toItself = good.at("xl/worksheets/_rels/sheet1.xml.rels");
    toSheet.replace("../media/image1.png", "../worksheets/sheet1.xml");
    toItself.replace("../drawings/drawing1.xml", "sheet1.xml");
    QByteArray sheetAsWorkbook = good.at("xl/_rels/workbook.xml.rels");
    sheetAsWorkbook.replace("worksheets/sheet1.xml", "workbook.xml");

    const struct {
        const char* what;
        QByteArray package;
        const char* reason;
    } cases[] = {
        {"not a zip", "это не архив", "not a zip package"},
        {"a truncated zip", zip.left(zip.size() / 2), "not a zip package"},
        {"no content types", with("[Content_Types].xml", QByteArray()), "no content types"},
        {"no workbook part", with("xl/workbook.xml", QByteArray()), "no workbook part"},
        {"a missing sheet part", with("xl/worksheets/sheet1.xml", QByteArray()), "is missing"},
        {"invalid XML", with("xl/worksheets/sheet1.xml", sheetPart.left(sheetPart.size() - 20)), "sheet1.xml"},
        {"entity expansion", with("xl/sharedStrings.xml", laughs), "document type declaration"},
        {"row 2,000,000", with("xl/worksheets/sheet1.xml", row2M), "outside the sheet"},
        {"overlapping merges", with("xl/worksheets/sheet1.xml", overlap), "overlap"},
        {"a picture that is not an image", with("xl/media/image1.png", "<svg/>"), "not a picture"},
        {"a sheet whose drawing is itself", with("xl/worksheets/_rels/sheet1.xml.rels", toItself), "loop"},
        {"a picture that is the sheet", with("xl/drawings/_rels/drawing1.xml.rels", toSheet), "loop"},
        {"a sheet that is the workbook", with("xl/_rels/workbook.xml.rels", sheetAsWorkbook), "loop"},
    };
    for (const auto& c : cases) {
        const QString reason = Read(c.package);
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << c.what << ": " << reason.toStdString();
    }
}

TEST_F(XlsxHostileTest, SizesAreCheckedBeforeInflating)
{
    // 64 MiB of zeros packs into a few kilobytes: refused by its ratio, and
    // by its size under a lower limit.
    const QByteArray bomb = Zip({{"xl/big.xml", QByteArray(64 << 20, '\0')}});
    std::map<QString, QByteArray> parts;
    QString error;
    EXPECT_FALSE(UnzipEntries(bomb, PackageLimits(), &parts, &error));
    EXPECT_TRUE(error.contains("inflates more than 200 times")) << error.toStdString();
    PackageLimits small;
    small.maxEntrySize = 1 << 20;
    EXPECT_FALSE(UnzipEntries(bomb, small, &parts, &error));
    EXPECT_TRUE(error.contains("claims")) << error.toStdString();
    small = PackageLimits();
    small.maxEntries = 1;
    EXPECT_FALSE(UnzipEntries(Zip({{"a", "1"}, {"b", "2"}}), small, &parts, &error));
    EXPECT_TRUE(parts.empty());
}

TEST_F(XlsxHostileTest, NamesThatClimbOutAreIgnored)
{
    std::map<QString, QByteArray> parts;
    QString error;
    ASSERT_TRUE(UnzipEntries(Zip({{"../evil.xml", "x"}, {"/abs.xml", "x"}, {"xl/ok.xml", "x"}}), PackageLimits(),
                             &parts, &error));
    EXPECT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts.count("xl/ok.xml"), 1u);
}

// Valid files at the bounds of the grid and of formulas: deep nesting, huge
// formulas, chains of cells, a far cell, a merge of the whole sheet. Each
// opens, keeps the rest of its workbook, names what it could not take, and
// answers the members that print and show it in bounded time.
TEST_F(XlsxHostileTest, FilesAtTheBoundsOpenAndAnswerInBoundedTime)
{
    sheet.Range("B1").setValue("соседка");
    const auto good = Written();
    const QByteArray sheetPart = good.at("xl/worksheets/sheet1.xml");
    ASSERT_TRUE(sheetPart.contains("<sheetData>"));
    // The sheet with A1 given, B1 kept, and more after the cells.
    const auto with = [&](const QByteArray& a1, const QByteArray& rows = {}, const QByteArray& after = {}) {
        QByteArray part = sheetPart;
        part.replace("<row r=\"1\">", "<row r=\"1\">" + a1);
        part.replace("</sheetData>", rows + "</sheetData>" + after);
        auto parts = good;
        parts["xl/worksheets/sheet1.xml"] = part;
        return Zip(parts);
    };
    const auto formula = [](const QByteArray& f, const QByteArray& cached) {
        return "<c r=\"A1\"><f>" + f + "</f><v>" + cached + "</v></c>";
    };
    // Terms that do not compress into a zip bomb.
    QRandomGenerator random(7);
    const auto terms = [&](int n) {
        QByteArray f = "1";
        for (int i = 1; i < n; ++i)
            f += '+' + QByteArray::number(random.bounded(100000, 999999));
        return f;
    };
    QByteArray chain;
    for (int r = 2; r <= 50000; ++r)
        chain += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><f>A" +
                 QByteArray::number(r + 1) + "+1</f><v>0</v></c></row>";
    const QByteArray far = "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"inlineStr\"><is><t>далеко</t></is></c></row>";
    const QByteArray wholeMerge = "<mergeCells count=\"1\"><mergeCell ref=\"A1:XFD1048576\"/></mergeCells>";

    const struct {
        const char* what;
        QByteArray package;
        const char* dropped; // part of the report naming the cell, or empty
        std::function<void(const excel::Worksheet&)> check;
    } cases[] = {
        {"5,000 nested parentheses", with(formula(QByteArray(5000, '(') + "1" + QByteArray(5000, ')'), "1")),
         "the formula in Лист1!A1 ",
         [](const excel::Worksheet& ws) { EXPECT_EQ(ws.Range("A1").Value().toDouble(), 1) << "the cached value"; }},
        {"3,000 nested UPPER", with("<c r=\"A1\" t=\"str\"><f>" + QByteArray("UPPER(").repeated(3000) + "\"a\"" +
                                    QByteArray(3000, ')') + "</f><v>A</v></c>"),
         "the formula in Лист1!A1 ",
         [](const excel::Worksheet& ws) { EXPECT_EQ(ws.Range("A1").Text().toString(), "A"); }},
        {"2,000 nested parentheses", with(formula(QByteArray(2000, '(') + "1" + QByteArray(2000, ')'), "1")),
         "the formula in Лист1!A1 nests deeper than 64 levels",
         [](const excel::Worksheet& ws) { EXPECT_EQ(ws.Range("A1").Formula(), "1"); }},
        {"a formula of 60,000 terms", with(formula(terms(60000), "42")),
         "the formula in Лист1!A1 is longer than 8192 characters",
         [](const excel::Worksheet& ws) { EXPECT_EQ(ws.Range("A1").Formula(), "42"); }},
        {"a formula of 1,000 terms", with(formula("1" + QByteArray("+1").repeated(999), "0")), "",
         [](const excel::Worksheet& ws) {
             ws.Application().Calculate();
             EXPECT_EQ(ws.Range("A1").Value().toDouble(), 1000);
         }},
        {"a chain of 50,000 cells", with(formula("A2+1", "0"), chain), "",
         [](const excel::Worksheet& ws) {
             ws.Application().Calculate();
             EXPECT_EQ(ws.Range("A1").Value().toDouble(), 50000);
         }},
        {"a cell at XFD1048576", with({}, far), "",
         [](const excel::Worksheet& ws) {
             EXPECT_EQ(ws.UsedRange().Address(), "$B:$XFD");
             EXPECT_EQ(excel::detail::PlanPages(ws.Model()).size(), 2u) << "the page of B1 and the far one";
         }},
        {"a shared string that does not exist", with("<c r=\"A1\" t=\"s\"><v>999</v></c>"),
         "the text of Лист1!A1 (no such shared string)",
         [](const excel::Worksheet& ws) { EXPECT_TRUE(ws.Range("A1").Value().IsEmpty()); }},
        {"a cell style that does not exist", with("<c r=\"A1\" s=\"57\" t=\"inlineStr\"><is><t>текст</t></is></c>"),
         "the format of Лист1!A1 (no such cell style 57)",
         [](const excel::Worksheet& ws) {
             EXPECT_EQ(ws.Range("A1").Value().toString(), "текст") << "the cell is kept, with the default format";
             EXPECT_EQ(ws.Range("A1").Font().Bold().toBool(), false);
         }},
        {"a merge of the whole sheet", with("<c r=\"A1\" t=\"inlineStr\"><is><t>всё</t></is></c>", {}, wholeMerge), "",
         [](const excel::Worksheet& ws) {
             EXPECT_EQ(ws.Range("C3").MergeArea().Address(), "$A$1:$XFD$1048576");
             EXPECT_EQ(excel::detail::PlanPages(ws.Model()).size(), 1u);
         }},
    };
    for (const auto& c : cases) {
        const excel::Workbook read = Open(c.package, QStringLiteral("bounds.xlsx"));
        const excel::Worksheet ws = read.Worksheets()(1);
        EXPECT_EQ(ws.Range("B1").Value().toString(), "соседка") << c.what << ": the rest is read";
        const QString dropped = read.DroppedParts().join(QStringLiteral("; "));
        if (*c.dropped)
            EXPECT_TRUE(dropped.contains(QString::fromUtf8(c.dropped))) << c.what << ": " << dropped.toStdString();
        else
            EXPECT_EQ(dropped, "") << c.what;
        c.check(ws);
        read.Close(false);
    }
}

} // namespace
