// The component list's rules that need no window: icon keys, check marks,
// the item-number column, the section buttons, the standard-item picker,
// the row under the mouse, the display name of a line and the painted
// image list.
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/NaimForList.h"
#include "mavo/specification/window/OccuListRules.h"
#include "mavo/specification/window/SpecIcons.h"
#include "platform/forms/Application.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Screenshot.h"
#include "quorvanet/clsFunc.h"

#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace {


TEST(OccuListRules, IconKeyByKindSectionAndPlace)
{
    const struct {
        const char* sect;
        const char* file;
        const char* full;
        const char* dirPj;
        bool virt, zagot, subst;
        const char* key;
    } cases[] = {
        {"3", "Вал.ipt", "/Проекты/Кронштейн/Вал.ipt", "/Проекты/Кронштейн", false, false, false, "deta"},
        {"3", "Вал.ipt", "/ПРОЕКТЫ/кронштейн/Вал.ipt", "/Проекты/Кронштейн", false, false, false, "deta"},
        {"4", "Болт.ipt", "/Библиотека/Болт.ipt", "/Проекты/Кронштейн", false, false, false, "stan_adop"},
        {"4", "Болт.ipt", "/Библиотека/Болт.ipt", "", false, false, false, "stan"}, // an empty folder holds all
        {"6", "Лист.ipt", "/Проекты/Кронштейн/Лист.ipt", "/Проекты/Кронштейн", false, true, false, "mate_lock"},
        {"3", "Ось.ipt", "/Библиотека/Ось.ipt", "/Проекты/Кронштейн", false, false, true, "deta_adop_lock"},
        {"2", "", "", "/Проекты/Кронштейн", false, false, false, "nocompsbor"},
        {"5", "<Virtual Component>1", "", "/Проекты/Кронштейн", true, false, false, "vcprch"},
        {"5", "<Virtual Component>1", "", "/Проекты/Кронштейн", true, true, false, "vcprch"}, // no lock
        {"9", "{Leader Note}12:4", "", "/Проекты/Кронштейн", false, false, false, "lnothe"},
        {"7", "Комплект.ipt", "/Проекты/Кронштейн/Комплект.ipt", "/Проекты/Кронштейн", false, false, false, "komt"},
        {"1", "Схема.ipt", "/Проекты/Кронштейн/Схема.ipt", "/Проекты/Кронштейн", false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        clsOccu rec;
        rec.Sect = c.sect;
        rec.FileName = QString::fromUtf8(c.file);
        rec.FullFileName = QString::fromUtf8(c.full);
        rec.ThisVirtComp = c.virt;
        rec.ThisZagot = c.zagot;
        rec.ThisSubstitute = c.subst;
        EXPECT_EQ(OccuIconKey(rec, QString::fromUtf8(c.dirPj)), QString::fromUtf8(c.key));
    }
}

TEST(OccuListRules, CheckMarkByExclusionSectionAndWiring)
{
    const struct {
        const char* line;
        const char* sect;
        const char* wiring;
        bool forWiring;
        bool checked;
    } cases[] = {
        {"Вал", "3", "", false, true},
        {"—Вал", "3", "", false, false},
        {"Прочее", "9", "", false, false},
        {"Вал", "3", "", true, false},                  // wiring mode, not listed under a document
        {"Вал", "3", "АБВГ.301121.001Э3", true, true},
        {"—Вал", "3", "АБВГ.301121.001Э3", true, false},
        {"Вал", "3", "АБВГ.301121.001Э3", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " " + c.sect + " " + c.wiring);
        clsOccu rec;
        rec.LineNew = QString::fromUtf8(c.line);
        rec.Sect = c.sect;
        rec.ObozForWiring = QString::fromUtf8(c.wiring);
        EXPECT_EQ(OccuCheckState(rec, c.forWiring), c.checked);
    }
}

TEST(OccuListRules, ItemNumberColumnWidensAndNeverNarrows)
{
    EXPECT_EQ(PoziColumnWidth(400, QStringLiteral("12")), 400);
    EXPECT_EQ(PoziColumnWidth(400, QStringLiteral("(7)")), 550);
    EXPECT_EQ(PoziColumnWidth(400, QStringLiteral("123")), 550);
    EXPECT_EQ(PoziColumnWidth(400, QStringLiteral("1234")), 550);
    EXPECT_EQ(PoziColumnWidth(400, QStringLiteral("1234A")), 700);
    EXPECT_EQ(PoziColumnWidth(550, QStringLiteral("1234A")), 700);
    EXPECT_EQ(PoziColumnWidth(700, QStringLiteral("123")), 700);
    EXPECT_EQ(PoziColumnWidth(700, QStringLiteral("1")), 700);
    EXPECT_EQ(PoziColumnWidth(900, QStringLiteral("12345")), 900);
}

TEST(OccuListRules, BlankTextIsOnlyBlanksAndLineBreakPairs)
{
    EXPECT_TRUE(TextIsEmpty(QString()));
    EXPECT_TRUE(TextIsEmpty(QStringLiteral("  \r\n \r\n  ")));
    EXPECT_FALSE(TextIsEmpty(QStringLiteral(" \r ")));
    EXPECT_FALSE(TextIsEmpty(QStringLiteral(" \n ")));
    EXPECT_FALSE(TextIsEmpty(QStringLiteral(" а ")));
}

// Enabled buttons as six digits in the order СЕ, Д, СИ, ПИ, М, ?.
TEST(OccuListRules, SectionButtonsEnablingTruthTable)
{
    const struct {
        const char* key;
        bool S, R, Z, U, eq;
        const char* enabled;
    } cases[] = {
        // Ordinary records without recognition: any section but the standard one.
        {"sbor", false, false, false, false, false, "110111"},
        {"deta", false, false, false, false, false, "110111"},
        {"prch", false, false, false, false, false, "110111"},
        {"othe", false, false, false, false, false, "110111"},
        // Recognition on: assembly units and details keep their own section.
        {"sbor", false, true, false, false, false, "100000"},
        {"deta", false, true, false, false, false, "010000"},
        {"mate", false, true, false, false, false, "000111"},
        // A standard name: standard items, other items, materials.
        {"stan", true, false, false, false, false, "001010"},
        {"stan", true, false, false, false, true, "011010"}, // a name with "=" may also be a detail
        {"deta", true, true, false, false, false, "011010"},
        // A blank (section "6"): other items only, the standard by its name.
        {"mate_lock", false, false, true, false, false, "000100"},
        {"mate_lock", true, false, true, false, false, "001100"},
        // A substitute: neither other items nor materials.
        {"deta_lock", false, false, false, true, false, "110001"},
        // A leader note: neither assembly unit nor detail.
        {"lnothe", false, false, false, false, false, "000111"},
    };
    for (const auto& c : cases) {
        const auto buttons = SectionButtons(OccuKindOfKey(QLatin1String(c.key)), c.S, c.R, c.Z, c.U, c.eq);
        QString enabled, on;
        for (const SectionButton& b : buttons) {
            enabled += b.enabled ? u'1' : u'0';
            on += b.value ? u'1' : u'0';
        }
        EXPECT_EQ(enabled, QLatin1String(c.enabled)) << c.key << " S" << c.S << " R" << c.R << " Z" << c.Z << " U" << c.U;
        EXPECT_EQ(on.count(u'1'), 1) << c.key << ": exactly the record's own section is on";
    }
}

TEST(OccuListRules, SectionCaptionUpperForTheRecordsSection)
{
    EXPECT_EQ(SectionCaption(QStringLiteral("&Сборочные единицы"), true), QStringLiteral("&СБОРОЧНЫЕ ЕДИНИЦЫ"));
    EXPECT_EQ(SectionCaption(QStringLiteral("&СБОРОЧНЫЕ ЕДИНИЦЫ"), false), QStringLiteral("&Сборочные единицы"));
    EXPECT_EQ(SectionCaption(QStringLiteral("С&ТАНДАРТНЫЕ ИЗДЕЛИЯ"), false), QStringLiteral("С&тандартные изделия"));
}

TEST(OccuListRules, StandardItemPickerByStandardAndThreadSize)
{
    clsFunc func;
    EXPECT_EQ(ThreadSizeOfFileName(QStringLiteral("Bolt M6x20"), func), QStringLiteral("M6"));
    EXPECT_EQ(ThreadSizeOfFileName(QStringLiteral("Bolt M10"), func), QStringLiteral("M10"));
    EXPECT_EQ(ThreadSizeOfFileName(QStringLiteral("Болт М6х20"), func), QString()) << "Cyrillic М is no thread";
    EXPECT_EQ(ThreadSizeOfFileName(QStringLiteral("MM6"), func), QString()) << "two pieces only";
    EXPECT_EQ(ThreadSizeOfFileName(QStringLiteral("Bolt Mx"), func), QString()) << "no number after the M";

    basic::StrArray2 arrStan(3, 5);
    const char* const texts[] = {"Болт M6x25 ГОСТ 7798-70", "Болт M8x20 ГОСТ 7798-70", "",
                                 "Винт M6x10 ГОСТ 1491-80", "Болт М6х20 ГОСТ 7798-70", "Шайба 6 ГОСТ 11371-78"};
    for (int r = 0; r <= 5; ++r)
        arrStan(2, r) = QString::fromUtf8(texts[r]);
    const QString gost = QStringLiteral("ГОСТ 7798-70");
    EXPECT_EQ(StanPickerEntries(arrStan, gost, QStringLiteral("M6")), QStringList{"Болт M6x25 ГОСТ 7798-70"});
    EXPECT_EQ(StanPickerEntries(arrStan, gost, QString()),
              QStringList({"Болт M6x25 ГОСТ 7798-70", "Болт M8x20 ГОСТ 7798-70", "Болт М6х20 ГОСТ 7798-70"}));
    EXPECT_EQ(StanPickerEntries(arrStan, QString(), QStringLiteral("M6")),
              QStringList({"Болт M6x25 ГОСТ 7798-70", "Винт M6x10 ГОСТ 1491-80"}));
    EXPECT_EQ(StanPickerEntries(arrStan, QString(), QString()).size(), 5) << "every entry but the empty one";
}

TEST(OccuListRules, RowUnderPointerAndRowShownAfterACheck)
{
    // Rows of 17 pixels, the second row at the top of the window.
    EXPECT_EQ(RowUnderPointer(2, 0, 17, 30), 2);
    EXPECT_EQ(RowUnderPointer(2, 16, 17, 30), 2);
    EXPECT_EQ(RowUnderPointer(2, 17, 17, 30), 3);
    EXPECT_EQ(RowUnderPointer(1, 500, 17, 5), 5) << "below the last row: the last row";
    EXPECT_EQ(RowUnderPointer(0, 0, 17, 0), 1);

    EXPECT_EQ(LastIndexAfterCheck(0, 5000, 255, 40), 0);
    EXPECT_EQ(LastIndexAfterCheck(1, 5100, 255, 40), 18);
    EXPECT_EQ(LastIndexAfterCheck(30, 5100, 255, 40), 40) << "at most the last row";
}

TEST(OccuListRules, DisplayNameOfALine)
{
    const struct {
        const char* line;
        const char* naim;
    } cases[] = {
        {"", ""},
        {"—ДЕ Вал: 3", "Вал: 3"},
        {"——Вал", "Вал"},
        {"Болт [оцинк.", "Болт"},
        {"Шайба [A] Б", "Шайба  Б"},
        {"—СБ Корпус [покрытие] : 2", "Корпус: 2"},
        {"Пластина (Заготовка для АБВГ.711141.001) {X}", "Пластина (Заготовка для АБВГ.711141.001) {X}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NaimForList(QString::fromUtf8(c.line)), QString::fromUtf8(c.naim)) << c.line;
    QString field;
    NaimForList(QString(600, u'а'), &field);
    EXPECT_EQ(field.size(), 512) << "a longer line is cut";
}

TEST(OccuListRules, ImageListHoldsTheKeysInOrderAndAComputedKeyItLacksGivesNoPicture)
{
    forms::EnsureApplication();
    const QStringList keys = OccuImageKeys();
    ASSERT_EQ(keys.size(), 104);
    EXPECT_EQ(keys.mid(0, 7), QStringList({"sbor", "deta", "stan", "prch", "mate", "othe", "sbor_adop"}));
    EXPECT_EQ(keys.at(18), "sbor_adop_lock");
    EXPECT_EQ(keys.at(24), "note");
    EXPECT_EQ(keys.at(34), "sborup");
    EXPECT_EQ(keys.at(46), "headsbor");
    EXPECT_EQ(keys.at(56), "nocompsbor");
    EXPECT_EQ(keys.at(62), "nocompsborlock");
    EXPECT_EQ(keys.at(68), "nocompmatedown");
    EXPECT_EQ(keys.at(72), "spa");
    EXPECT_EQ(keys.at(79), "attrvolume");
    EXPECT_EQ(keys.at(80), "vcsbor");
    EXPECT_EQ(keys.at(86), "vcsborlock");
    EXPECT_EQ(keys.at(92), "lnsbor");
    EXPECT_EQ(keys.last(), "lnothelock");
    EXPECT_EQ(QStringList(keys).removeDuplicates(), 0);

    forms::ImageList ilOccu(nullptr, QStringLiteral("ilOccu"));
    OccuImagesFill(ilOccu);
    EXPECT_EQ(ilOccu.Keys(), OccuImageKeys());
    for (const QString& key : OccuImageKeys())
        EXPECT_FALSE(ilOccu.Picture(key).pixmap(16, 16).toImage().isNull()) << key.toStdString();
    // Two keys that differ only in their lock look different.
    EXPECT_NE(ilOccu.Picture("deta").pixmap(16, 16).toImage(), ilOccu.Picture("deta_lock").pixmap(16, 16).toImage());
    // A sheet of every picture, eight times as large, for a person to look at.
    QPixmap sheet(13 * 40, 8 * 40);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        for (int i = 0; i < 104; ++i)
            p.drawPixmap(QRect(i % 13 * 40 + 4, i / 13 * 40 + 4, 32, 32), ilOccu.Picture(keys.at(i)).pixmap(16, 16));
    }
    QLabel label;
    label.setPixmap(sheet);
    label.resize(sheet.size());
    forms::SaveScreenshot(label, QStringLiteral("ilOccu"));

    EXPECT_TRUE(ilOccu.Picture(QStringLiteral("komt")).isNull());
    EXPECT_TRUE(ilOccu.Picture(QStringLiteral("nocompdeta_lock")).isNull());
}

} // namespace
