// Model -> file -> model: every cell reads back the same, and saving what
// was read gives the same bytes again.
#include "ModelFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

// What a cell shows through the object model, as one comparable text.
QString Describe(const excel::Worksheet& ws, int r, int c)
{
    const excel::Range cell = ws.Cells(r, c);
    QStringList parts;
    const auto add = [&](const basic::Variant& v) {
        parts << QString::number(v.type()) + u':' +
                     (v.IsError() ? QString::number(v.ErrorCode()) : v.IsNull() ? QString() : v.toString());
    };
    add(cell.Value());
    parts << cell.Formula() << cell.Text().toString();
    const excel::Font f = cell.Font();
    for (const basic::Variant& v : {f.Name(), f.Size(), f.Bold(), f.Italic(), f.Underline(), f.Color(),
                                     f.Superscript(), f.Subscript()})
        add(v);
    for (const basic::Variant& v : {cell.HorizontalAlignment(), cell.VerticalAlignment(), cell.Orientation(),
                                     cell.WrapText(), cell.ShrinkToFit(), cell.IndentLevel(), cell.NumberFormat(),
                                     cell.Interior().Color(), cell.MergeCells(), cell.ColumnWidth(), cell.RowHeight()})
        add(v);
    for (int edge : {excel::xlEdgeLeft, excel::xlEdgeTop, excel::xlEdgeBottom, excel::xlEdgeRight}) {
        const excel::Border b = cell.Borders(edge);
        add(b.LineStyle());
        add(b.Weight());
        add(b.Color());
    }
    const QString text = cell.Value().IsText() ? cell.Value().toString() : QString();
    for (int i = 1; i <= text.size(); ++i) {
        const excel::Font cf = cell.Characters(i, 1).Font();
        add(cf.Superscript());
        add(cf.Subscript());
        add(cf.Bold());
    }
    return parts.join(u'|');
}

QStringList DescribeBook(const excel::Workbook& book)
{
    QStringList out;
    for (excel::Worksheet ws : book.Worksheets()) {
        out << ws.Name();
        for (int r = 1; r <= 12; ++r)
            for (int c = 1; c <= 8; ++c)
                out << QStringLiteral("%1,%2 ").arg(r).arg(c) + Describe(ws, r, c);
    }
    out << book.Application().ActiveSheet().Name(); // the book is the active one
    return out;
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Feature {
    const char* name;
    std::function<void(excel::Workbook&, excel::Worksheet&)> build;
};

const Feature kFeatures[] = {
    {"values", [](auto&, auto& ws) {
         ws.Range("A1").setValue("текст");
         ws.Range("B1").setValue(2.5);
         ws.Range("C1").setValue(true);
         ws.Range("D1").setValue(basic::Variant::MakeError(excel::xlErrNA));
         ws.Range("E1").setValue(" пробелы ");
         ws.Range("F1").setValue("строка\nвторая");
         ws.Range("G1").setValue(QString::fromUtf16(u"_x0041_ \u0001"));
         ws.Range("H1").setValue("строка\r\nвторая");
     }},
    {"formulas", [](auto&, auto& ws) {
         ws.Range("A1").setValue(3);
         ws.Range("B1").setFormula("=A1*2");
         ws.Range("C1").setFormula("=H12");
         ws.Range("D1").setFormula("=\"a\"&A1");
     }},
    {"fonts and runs", [](auto&, auto& ws) {
         ws.Range("A1:C2").Font().setBold(true);
         ws.Range("A1").Font().setName("ISOCPEUR");
         ws.Range("B1").Font().setSize(14);
         ws.Range("C1").Font().setColorIndex(3);
         ws.Range("A2").Font().setUnderline(excel::xlUnderlineStyleDouble);
         ws.Range("B3").setValue("О1 и м2");
         ws.Range("B3").Characters(2, 1).Font().setSubscript(true);
         ws.Range("B3").Characters(7, 1).Font().setSuperscript(true);
     }},
    {"alignment and fill", [](auto&, auto& ws) {
         ws.Range("A1").setHorizontalAlignment(excel::xlCenter);
         ws.Range("A2").setVerticalAlignment(excel::xlTop);
         ws.Range("A3").setOrientation(excel::xlUpward);
         ws.Range("A4").setOrientation(-45);
         ws.Range("A5").setWrapText(true);
         ws.Range("A6").setShrinkToFit(true);
         ws.Range("B1").Interior().setColorIndex(6);
         ws.Range("B2").Interior().setColor(0x123456);
         ws.Range("C1").setNumberFormat("@");
         ws.Range("C2").setNumberFormat("0.000");
     }},
    {"borders", [](auto&, auto& ws) {
         ws.Range("B2:E6").Borders().setLineStyle(excel::xlContinuous);
         ws.Range("B2:E6").Borders(excel::xlEdgeBottom).setWeight(excel::xlThick);
         ws.Range("A1:C1").Borders(excel::xlEdgeTop).setLineStyle(excel::xlDash);
         ws.Range("A3").Borders(excel::xlEdgeLeft).setWeight(excel::xlMedium);
         ws.Range("C4").Borders(excel::xlEdgeRight).setColorIndex(10);
         ws.Range("D4").Borders(excel::xlEdgeTop).setLineStyle(excel::xlLineStyleNone);
     }},
    {"merges and sizes", [](auto&, auto& ws) {
         ws.Range("B2:D3").Merge();
         ws.Range("B2").setValue("объединено");
         ws.Columns(3).setColumnWidth(4.5);
         ws.Columns(4).setColumnWidth(0.86);
         ws.Columns(5).setColumnWidth(0);
         ws.Rows(1).setRowHeight(43);
         ws.Rows(4).setRowHeight(0);
     }},
    {"row, column and sheet layers", [](auto&, auto& ws) {
         ws.Cells().Font().setName("GOST type A");
         ws.Rows(2).Font().setItalic(true);
         ws.Columns("C").Interior().setColorIndex(4);
         ws.Rows(3).Interior().setColorIndex(5); // newer than the column where they meet
         ws.Columns("D").Font().setBold(true);   // newer than row 2
         ws.Rows(5).Borders(excel::xlEdgeBottom).setLineStyle(excel::xlContinuous);
         ws.Columns("F").Borders(excel::xlEdgeRight).setWeight(excel::xlMedium);
         ws.Range("C3").setValue("x");
     }},
    {"sheets, view and links", [](auto& book, auto& ws) {
         ws.setName("Спецификация");
         excel::Worksheet second = book.Worksheets().Add(excel::Worksheet(), ws);
         second.setName("Лист регистрации");
         ws.Hyperlinks().Add(ws.Range("B2"), "", "'Лист регистрации'!A1", "", "переход");
         ws.Hyperlinks().Add(ws.Range("B3"), "http://example.org/a", "", "", "снаружи");
         second.Activate();
         book.Application().ActiveWindow().setDisplayZeros(false);
         second.Range("A1").setValue(0);
     }},
};

class XlsxRoundTripTest : public ModelTest, public ::testing::WithParamInterface<Feature> {
protected:
    QTemporaryDir dir;
};

TEST_P(XlsxRoundTripTest, ReadsBackWhatWasWrittenAndSavesTheSameBytes)
{
    GetParam().build(book, sheet);
    const QStringList written = DescribeBook(book);
    const QString first = dir.filePath("first.xlsx");
    book.SaveAs(first);
    book.Close(false);

    const excel::Workbook read = app.Workbooks().Open(first);
    EXPECT_EQ(DescribeBook(read).join(u'\n').toStdString(), written.join(u'\n').toStdString());
    EXPECT_TRUE(read.Saved());
    const QString second = dir.filePath("second.xlsx");
    read.SaveAs(second);
    EXPECT_EQ(Bytes(first), Bytes(second));
}

INSTANTIATE_TEST_SUITE_P(Features, XlsxRoundTripTest, ::testing::ValuesIn(kFeatures),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

class XlsxOpenTest : public ModelTest {
protected:
    QTemporaryDir dir;
};

TEST_F(XlsxOpenTest, OpenFollowsTheWorkbookRules)
{
    const QString path = dir.filePath("spec.xlsx");
    book.SaveAs(path);
    // Already open: the same workbook.
    EXPECT_EQ(app.Workbooks().Open(path).FullName(), book.FullName());
    EXPECT_EQ(app.Workbooks().Count(), 1);
    // The same name from another folder is refused.
    ASSERT_TRUE(QDir(dir.path()).mkdir("other"));
    ASSERT_TRUE(QFile::copy(path, dir.filePath("other/spec.xlsx")));
    EXPECT_EQ(ErrorOf([&] { app.Workbooks().Open(dir.filePath("other/spec.xlsx")); }), 1004);
    book.Close(false);
    const excel::Workbook readOnly = app.Workbooks().Open(path, true);
    EXPECT_TRUE(readOnly.ReadOnly());
    EXPECT_EQ(ErrorOf([&] { readOnly.Save(); }), 1004);
    EXPECT_EQ(ErrorOf([&] { app.Workbooks().Open(dir.filePath("missing.xlsx")); }), 1004);
}

TEST_F(XlsxOpenTest, ATemplateOpensAsANewUnsavedWorkbook)
{
    sheet.Range("A1").setValue("бланк");
    const QString path = dir.filePath("norwel.xltx");
    book.SaveAs(path);
    const excel::Workbook made = app.Workbooks().Add(path);
    EXPECT_EQ(made.Name(), "norwel1");
    EXPECT_EQ(made.Path(), "");
    EXPECT_TRUE(made.Saved());
    EXPECT_EQ(made.Worksheets()(1).Range("A1").Value().toString(), "бланк");
    EXPECT_EQ(app.Workbooks().Add(path).Name(), "norwel2");
}

} // namespace
