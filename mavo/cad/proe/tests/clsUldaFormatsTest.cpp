// Drawing formats and sheets: the format a sheet carries, a format put on a
// sheet or on a new one, formats taken from the program's store, and sheets
// deleted.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/clsAttDoc.h"

#include <QDir>
#include <QFile>

namespace {

using namespace ulda_fixtures;

class UldaFormats : public UldaTest {
protected:
    void SetUp() override
    {
        gtArrAttrToModel.ReDim(3, kAttrToModelRows - 1);
        goAttDoc = std::make_shared<clsAttDoc>();
        gsAppPath = host.Path(QStringLiteral("program"));
        host.WriteModelFile(QStringLiteral("program/Formats/ESKD_A3h1.frm.2"), Format(QStringLiteral("ESKD_A3h1")));
        QDir().mkpath(host.Path(QStringLiteral("formats")));
        ASSERT_TRUE(session.SetConfigOption(QStringLiteral("pro_format_dir"), host.Path(QStringLiteral("formats"))));
        Flush();
    }
    void TearDown() override
    {
        goAttDoc.reset();
        UldaTest::TearDown();
    }
    // The korpus drawing with a third sheet, its sheet 1 an A4 whose
    // requirements note stands 20 mm right of and 5 mm above block 1's
    // anchor.
    void OpenSheets(const std::function<void(proe::ModelData&)>& change = {})
    {
        proe::ModelData data = KorpusDrawing();
        proe::SheetData third = data.sheets[1];
        third.number = 3;
        data.sheets.append(third);
        data.sheets[0].paper = proe::kPaperA4;
        data.sheets[0].orientation = proe::kPortrait;
        data.FindNote(20)->attach.at = {210 - 193 + 20, 75 + 5};
        if (change)
            change(data);
        OpenNewDrawing(data);
        ASSERT_TRUE(ulda.IsDrawDoc());
    }
    QList<qint64> FormatTablesOf(const proe::ModelData& data, int sheet)
    {
        QList<qint64> ids;
        for (const proe::TableData& table : data.tables) {
            if (table.sheet == sheet)
                ids.append(table.id);
        }
        return ids;
    }

};

TEST_F(UldaFormats, TheFormatOfTheCurrentSheet)
{
    OpenSheets();
    QString name = QStringLiteral("x"), size, orientation;
    qint32 count = 0;
    EXPECT_TRUE(ulda.FR_FormatIsExist(name, size, orientation, count));
    EXPECT_EQ((QStringList{name, size, orientation}), (QStringList{"ESKD_A3h1", "A4", "v"}));
    EXPECT_EQ(count, 3);

    OpenSheets([](proe::ModelData& data) {
        data.currentSheet = 2;
        data.sheets[1].paper = proe::kPaperUser;
        data.sheets[1].width = 300;
        data.sheets[1].height = 200;
        data.sheets[1].orientation = proe::kLandscape;
    });
    EXPECT_FALSE(ulda.FR_FormatIsExist(name, size, orientation, count));
    EXPECT_EQ((QStringList{name, size, orientation}), (QStringList{"", "A3", "h"})) << "a user paper reads as A3";

    Open(QStringLiteral("korpus.prt"));
    size = QStringLiteral("не тронут");
    EXPECT_FALSE(ulda.FR_FormatIsExist(name, size, orientation, count));
    EXPECT_EQ(size, "не тронут");
}

TEST_F(UldaFormats, AStoreFormatReplacesSheetOnesAndTheRequirementsFollow)
{
    OpenSheets();
    desktop::MsgBoxRecorder boxes;
    for (const QString& bad : {QStringLiteral("ESKD_A3"), QString()})
        ulda.FR_FormatIsInsert(*goAttDoc, QString(), bad, 1, false, panel);
    EXPECT_TRUE(boxes.Boxes().empty());

    ulda.FR_FormatIsInsert(*goAttDoc, QString(), QStringLiteral("ESKD_A3h1"), 1, false, panel);
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join('\n'));
    EXPECT_TRUE(QFile::exists(host.Path(QStringLiteral("formats/eskd_a3h1.frm.2")))) << "copied under its lower-case name";
    const proe::ModelData stored = AdapterDrawing();
    EXPECT_EQ(stored.sheets[0].paper, proe::kPaperA3);
    EXPECT_FALSE(stored.FindTable(3)) << "the old format's table went";
    ASSERT_EQ(FormatTablesOf(stored, 1).size(), 1);
    EXPECT_EQ(stored.FindNote(20)->attach.at, (proe::Point{420 - 193 + 20, 75 + 5})) << "same offsets on the A3";
}

TEST_F(UldaFormats, AddedSheetsTakeTheirPlace)
{
    OpenSheets();
    ulda.FR_FormatIsInsert(*goAttDoc, QString(), QStringLiteral("ESKD_A3h1"), 1, true, panel);
    proe::ModelData stored = AdapterDrawing();
    ASSERT_EQ(stored.sheets.size(), 4);
    EXPECT_EQ(FormatTablesOf(stored, 1).size(), 1) << "the new format's table alone, the copied ones gone";
    EXPECT_EQ(FormatTablesOf(stored, 2), QList<qint64>{3}) << "the former sheet 1";
    EXPECT_EQ(stored.FindNote(20)->sheet, 2);

    ulda.FR_FormatIsInsert(*goAttDoc, QString(), QStringLiteral("ESKD_A3h1"), 10, true, panel);
    EXPECT_EQ(AdapterDrawing().sheets.size(), 5) << "appended";

    desktop::MsgBoxRecorder boxes;
    ulda.FR_FormatIsInsert(*goAttDoc, QString(), QStringLiteral("ESKD_A3h1"), 10, false, panel);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Выбранный лист не найден"});
    EXPECT_EQ(AdapterDrawing().sheets.size(), 5);

    boxes.Clear();
    ulda.FR_FormatIsInsert(*goAttDoc, QString(), QStringLiteral("ESKD_A9h1"), 1, false, panel);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Формат ESKD_A9h1 недоступен"});
}

TEST_F(UldaFormats, SheetsDeleted)
{
    OpenSheets();
    EXPECT_TRUE(ulda.FR_SheetIsDelete(2)) << "the last sheet";
    EXPECT_EQ(AdapterDrawing().sheets.size(), 2);
    EXPECT_EQ(clsUldaTestAccess::Drawing(ulda)->CurrentSheetNumber().Value(), 2);
    EXPECT_TRUE(ulda.FR_SheetIsDelete(1)) << "the first sheet";
    EXPECT_EQ(clsUldaTestAccess::Drawing(ulda)->CurrentSheetNumber().Value(), 1);

    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(ulda.FR_SheetIsDelete(1));
    EXPECT_EQ(boxes.Prompts(), QStringList{"Единственный лист не может быть удален"});
}

} // namespace
