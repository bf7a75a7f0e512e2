// Point references and number lists, the project of a model file, and the
// small look-ups of the specification side.
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"
#include "platform/fs/tests/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using engine_test::EngineTest;

QList<qint16> Used(const ItemNumberList& list)
{
    QList<qint16> used;
    for (qint16 n : list) {
        if (n == 0)
            break;
        used << n;
    }
    return used;
}

class ItemRanges : public EngineTest {};

TEST_F(ItemRanges, ReferencesAfterThePrefixesAreRead)
{
    const QStringList prefixes{"п.", "пп."};
    const struct {
        QString text;
        QList<qint16> numbers;
    } cases[] = {
        {"Выполнить по п. 3, 5-7. См. пп. 9, 11", {3, 5, 6, 7, 9, 11}},
        {"п. 12 настоящих требований", {12}},
        {"п.а", {}},
        {"без ссылок", {}},
        {"п. 3 и 4", {3}},
        {"см.п. 3", {}},
        {"пп. 3, 5", {3, 5}},
        {"пп. 3, 5...7", {3, 5, 6, 7}},
        {"пп. 2, 9—7", {2, 9, 8, 7}},
        {"пп. 2, 4–5", {2, 4, 5}},
        {"пп. 5, 3-7", {5, 3, 4, 6, 7}}, // a range goes on past a number it holds
        {"п. 3-5", {3, 4, 5}},           // a first part that is a range is read whole
        {"п. 3, см. 5", {3}},
        {"пп. 3, , 5", {3, 5}},
        {"Текст\r\nп. 4 и п. 4, 6", {4, 6}},
        {"п. 2. Без пп. номера", {2}}, // "пп." with no number stops its own prefix only
    };
    for (const auto& c : cases)
        EXPECT_EQ(Used(ItemRangesParse(c.text, prefixes)), c.numbers) << c.text.toStdString();
}

TEST_F(ItemRanges, NumbersBeyondSixteenBitsAndOverlongRangesFail)
{
    EXPECT_THROW(ItemRangesParse("п. 40000", {"п."}), basic::BasicError);
    EXPECT_THROW(ItemRangesParse("п. 1-6000", {"п."}), basic::BasicError);
}

TEST(ItemNumberLists, MergeAddsMissingNumbersAndSortsKeepTheEngineOrder)
{
    ItemNumberList target{2, 7};
    ItemNumberList source{4, 2, 0, 9};
    ItemNumbersMerge(target, source);
    EXPECT_EQ(Used(target), (QList<qint16>{2, 7, 4}));

    ItemNumberList full;
    full.fill(1);
    full[0] = 5;
    ItemNumbersMerge(full, ItemNumberList{8});
    EXPECT_EQ(full.back(), 1) << "a full list drops the number";

    std::array<qint16, 4> numbers{5, 3, 9, 1};
    IntArraySort(numbers, 0, 3);
    EXPECT_EQ(numbers, (std::array<qint16, 4>{1, 3, 5, 9}));

    QStringList texts{"b", "B", "а"};
    StrArraySort(texts, 0, 2);
    EXPECT_EQ(texts, (QStringList{"B", "b", "а"}));
}

TEST(ProjectName, TheFirstFolderUpwardsWithAProjectFileIsTheProject)
{
    QTemporaryDir tmp;
    const QString root = QDir::toNativeSeparators(tmp.path());
    const QString sep = QDir::separator();
    const QString projects = root + sep + "Projects";
    Touch(projects + sep + "P1" + sep + "P1.IPJ");
    Touch(projects + sep + "P1" + sep + "sub" + sep + ".hidden.xlsx");
    const QString part = projects + sep + "P1" + sep + "sub" + sep + "deep" + sep + "part.ipt";
    Touch(part);

    QString projDir, dirProjects, relPath;
    EXPECT_EQ(SP_ProjectNameFromFullFileName(part, projDir, dirProjects, &relPath), "P1");
    EXPECT_EQ(projDir, projects + sep + "P1");
    EXPECT_EQ(dirProjects, projects);
    EXPECT_EQ(relPath, sep + "P1" + sep + "sub" + sep + "deep" + sep + "part.ipt");

    Touch(projects + sep + "P1" + sep + "sub" + sep + "deep" + sep + "Книга.xlsx");
    EXPECT_EQ(SP_ProjectNameFromFullFileName(part, projDir, dirProjects), "deep") << "the file's own folder wins";

    QTemporaryDir bare;
    const QString lone = QDir::toNativeSeparators(bare.path()) + sep + "a.ipt";
    Touch(lone);
    projDir = dirProjects = "kept";
    EXPECT_EQ(SP_ProjectNameFromFullFileName(lone, projDir, dirProjects), "");
    EXPECT_EQ(dirProjects, "kept");
    EXPECT_EQ(projDir, sep) << "the last folder tried";

    projDir = "kept";
    EXPECT_EQ(SP_ProjectNameFromFullFileName("", projDir, dirProjects), "");
    EXPECT_EQ(projDir, "kept");
}

class RecordLookups : public EngineTest {};

TEST_F(RecordLookups, ItemNumberByInstanceNameAndTheCopyOfModelFields)
{
    clsOccu& a = AddOccu("Вал", "3");
    a.InstanceName = "VAL_1";
    a.Pozi = "4";
    AddOccu("Ось", "3").InstanceName = "OS_1";
    EXPECT_EQ(PoziByInstanceName("VAL_1"), "4");
    EXPECT_EQ(PoziByInstanceName("OS_1"), "???");
    EXPECT_EQ(PoziByInstanceName("val_1"), "???");

    a.Mass = "2.5";
    a.DrawPath = "/d/val.idw";
    a.Lenght("12.50 mm");
    a.Pieces = "3";
    OccuDrawFieldsCopy(2, 1);
    const clsOccu& b = *goArrOccu[2];
    EXPECT_EQ(b.DrawPath, "/d/val.idw");
    EXPECT_EQ(b.Quantity(), "2.5") << "the effective quantity is copied";
    EXPECT_EQ(b.Lenght(), "12.5 мм");
    EXPECT_EQ(b.Pieces, "3");
    EXPECT_EQ(b.InstanceName, "OS_1");
}

TEST(FormHelpers, UnitsAndWiringNotes)
{
    for (const char* unit : {"мм", "м2", "kg", "т", "m", "см3", "мт", "g", "dm"})
        EXPECT_TRUE(IsUnitText(QString::fromUtf8(unit))) << unit;
    for (const char* unit : {"шт", "М", "", "мм2 ", "км4", "л"})
        EXPECT_FALSE(IsUnitText(QString::fromUtf8(unit))) << unit;
    EXPECT_EQ(WiringNoteText("АБВГ.461111.001Э3"), "Устанавливают при электромонтаже");
    EXPECT_EQ(WiringNoteText("АБВГ.461111.001Э4"), "Устанавливают по АБВГ.461111.001Э4");
}

TEST(FormHelpers, ADocumentationRowIsFoundForItsExecution)
{
    basic::StrArray2 doku(11, 2);
    doku(2, 0) = "АБВГ.301121.001";
    doku(4, 0) = "Э3";
    doku(1, 1) = "01";
    doku(2, 1) = "АБВГ.301121.001";
    doku(3, 1) = "01";
    doku(4, 1) = "Э4";
    doku(1, 2) = "02";
    doku(2, 2) = "АБВГ.301121.001";
    doku(3, 2) = "00";
    doku(4, 2) = "Э3";
    const struct {
        QString numb, oboz;
        int row;
    } cases[] = {
        {"00", "АБВГ.301121.001 Э3", 0},
        {"", "АБВГ.301121.001 Э3", 0},
        {"00.00", "АБВГ.301121.001 Э3", 0},
        {"01", "АБВГ.301121.001 Э3", -1},
        {"01", "АБВГ.301121.001-01 Э4", 1},
        {"01", "АБВГ.301121.001 Э4", -1},
        {"02", "АБВГ.301121.001-05 Э3", 2}, // an all-zero version stands for any
        {"00", "АБВГ.301121.001 Э5", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemRowFind(doku, c.numb, c.oboz), c.row) << c.numb.toStdString() << " " << c.oboz.toStdString();
}

} // namespace
