// A specification of long names and notes written, formed and drawn as its
// printed pages: every text of every page prints whole, a name or note too
// long for its column continuing on the next line of the column.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecArrayText.h"
#include "mavo/specification/engine/SpecLineFit.h"
#include "mavo/specification/engine/tests/SpecWorkbookFixture.h"
#include "platform/excel/render/DrawListBuilder.h"
#include "platform/excel/render/TextFit.h"

#include <QGuiApplication>

namespace {

using workbook_test::SpecWorkbookTest;

const char* const kLongNames[] = {
    "Болт М10х30 ГОСТ 7798-70",
    "Лист 10 ГОСТ 19903-2015",
    "Клей БФ-2 ГОСТ 12172-74",
    "Фиксатор пружинный самоустанавливающийся ФП-8 ТУ 4112-001-12345678-2010",
    "Шайба стопорная с лапкой для круглых шлицевых гаек 10 ГОСТ 13463-77",
    "Соединительнаякоробкараспределительнаявзрывозащищённая КР-12",
    "Круг 30 ГОСТ 2590-2006 В1 (Заготовка для АБВГ.301003.000, АБВГ.301004.000 или АБВГ.301005.000)",
};
const char* const kLongNotes[] = {"", "Поставляется комплектно с крепежом", "Допускается замена на аналог"};

class PrintedSpecification : public SpecWorkbookTest {
protected:
    void SetUp() override
    {
        SpecWorkbookTest::SetUp();
        SetSpecLineMeasure(PrintedLineMeasure());
    }
    void TearDown() override
    {
        SetSpecLineMeasure({});
        SpecWorkbookTest::TearDown();
    }

    // A form-A array of records, one empty row between two records.
    static SpecArray Records(int count)
    {
        SpecArray arr(count * 8 + 4, 6);
        const QStringList headings{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Приме-\nчание"};
        for (int c = 0; c <= 6; ++c)
            arr(0, c) = headings[c];
        arr(2, 4) = QStringLiteral("Стандартные изделия");
        int row = 4;
        for (int i = 0; i < count; ++i) {
            arr(row, 2) = QString::number(i + 1);
            arr(row, 3) = i % 5 == 0 ? QStringLiteral("АБВГ.30%1.000СБ").arg(i, 4, 10, QLatin1Char('0')) : QString();
            arr(row, 5) = QString::number(i % 7 + 1);
            int lastNameRow = row;
            NaimToArrayByLines(QString::fromUtf8(kLongNames[i % std::size(kLongNames)]),
                               QString::fromUtf8(kLongNotes[i % std::size(kLongNotes)]), row, arr, kNoteColumnA,
                               lastNameRow);
            row += 2;
        }
        return arr;
    }

    static QStringList CutOnPages(const excel::Worksheet& sheet, int* pages)
    {
        const excel::render::DrawList list = excel::render::BuildDrawList(sheet);
        *pages = int(list.pages.size());
        QStringList cut;
        for (size_t p = 0; p < list.pages.size(); ++p)
            for (const excel::render::CutText& text : excel::render::CutTexts(list.pages[p]))
                cut << QStringLiteral("page %1: %2 (%3 of %4 pt)").arg(p + 1).arg(text.text).arg(text.width).arg(text.room);
        return cut;
    }
};

TEST_F(PrintedSpecification, AThousandRecordsOfLongNamesPrintEveryTextWhole)
{
    const SpecArray arr = Records(1000);
    ASSERT_TRUE(Write(arr, false, true));
    const excel::Worksheet sheet = Running().ActiveSheet();
    ASSERT_EQ(goNorwel->StateOfDocument(const_cast<excel::Worksheet*>(&sheet)), goNorwel->SPA_FORM());
    int pages = 0;
    const QStringList cut = CutOnPages(sheet, &pages);
    EXPECT_GT(pages, 100);
    EXPECT_TRUE(cut.isEmpty()) << cut.mid(0, 20).join(QLatin1Char('\n')).toStdString();
}

TEST_F(PrintedSpecification, ANameTooLongForTheColumnContinuesOnTheNextLineWithItsStandardWhole)
{
    ASSERT_TRUE(Write(Records(7), false, true));
    const excel::Worksheet sheet = Running().ActiveSheet();
    QStringList names;
    for (int r = 1; r <= 80; ++r)
        if (const QString text = sheet.Range(QStringLiteral("P%1").arg(r)).Text().toString(); !text.isEmpty())
            names << text;
    // Each name too long for the column on two lines or more, none cut in
    // its standard; a name that fits the printed column stays on one line.
    for (const char* line : {"Болт М10х30", "ГОСТ 7798-70", "ТУ 4112-001-12345678-2010",
                             "(Заготовка для", "Лист 10 ГОСТ 19903-2015", "Клей БФ-2 ГОСТ 12172-74"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(line))) << line << "\n"
                                                              << names.join(QLatin1Char('\n')).toStdString();
    int pages = 0;
    EXPECT_EQ(CutOnPages(sheet, &pages), QStringList());
}

} // namespace

int main(int argc, char** argv)
{
    // Texts are measured with the fonts the pages are drawn with; no
    // display is needed for that (nor for listing the tests).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
