// Damaged and hostile packages: each is refused with one readable reason.
#include "PackageFixture.h"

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

} // namespace
