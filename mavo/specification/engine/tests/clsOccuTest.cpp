// The occurrence record: the read/edited pairs, the quantity fallback, the
// normalised dimensions, the sort qualifier and the write-back test.
#include "mavo/specification/engine/clsOccu.h"

#include <gtest/gtest.h>

namespace {

TEST(clsOccu, ANewRecordNeedsNoUpdateAndListsOneEmptyFinishedPath)
{
    clsOccu rec;
    EXPECT_EQ(rec.FinishedPaths(), QStringList{QString()});
    EXPECT_FALSE(rec.CompToUpdate());
    EXPECT_EQ(rec.QualifierForSort(), QString(10, u' '));
    EXPECT_FALSE(rec.ForWiring());
}

TEST(clsOccu, AnOldSetterLoadsTheReadCopyAndTheCurrentValueTogether)
{
    clsOccu rec;
    rec.PoziOld("12");
    EXPECT_EQ(rec.Pozi, "12");
    rec.Pozi = "14";
    EXPECT_EQ(rec.PoziOld(), "12");

    rec.ObozForWiringOld("АБВГ.461111.001Э3");
    rec.SubstitutePathOld("/p/a.iam");
    rec.PoziAsPrevOld("1");
    rec.ThisAdaptedAsseOld(1);
    EXPECT_TRUE(rec.ForWiring());
    EXPECT_EQ(rec.SubstitutePath, "/p/a.iam");
    EXPECT_EQ(rec.ThisAdaptedAsse, 1);
    EXPECT_FALSE(rec.CompToUpdate());
}

TEST(clsOccu, QuantityFallsBackToMassOnlyWhenItsOwnTextIsEmpty)
{
    clsOccu rec;
    rec.Mass = "2.5";
    EXPECT_EQ(rec.Quantity(), "2.5");
    rec.Quantity(" ");
    EXPECT_EQ(rec.Quantity(), " ");
    rec.Quantity("0");
    EXPECT_EQ(rec.Quantity(), "0");
    rec.Quantity("3");
    EXPECT_EQ(rec.Quantity(), "3");
}

TEST(clsOccu, DimensionsAreStoredNormalised)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"12.500 mm", "12.5 мм"}, {"10,0 m", "10 м"},   {"100 mm", "100 мм"}, {"5.0", "5"},
        {"2.50 dm", "2.5 дм"},     {"0.0 cm", "0 см"},   {".", ""},            {"", ""},
        {"7, mm", "7 мм"},         {"3 MM", "3 MM"},     {" 5 mm", "5 мм"},    {"5 ", "5"},
        {"1.20 kg", "1.2 kg"},
    };
    for (const auto& c : cases) {
        clsOccu rec;
        rec.Lenght(c.in);
        rec.Width(c.in);
        rec.Height(c.in);
        EXPECT_EQ(rec.Lenght(), c.out) << c.in.toStdString();
        EXPECT_EQ(rec.Width(), c.out);
        EXPECT_EQ(rec.Height(), c.out);
    }
}

TEST(clsOccu, QualifierPutsTheExecutionFirstAndTheInstanceRightAligned)
{
    const struct {
        QString line, numb, key;
    } cases[] = {
        {"Болт М6:3", "01", "01       3"},
        {"Болт М6:", "01", "01        "},
        {"Болт М6", "01", "01        "},
        {"Вал:12345678901", "", "1234567890"},
        {"Вал:123456789", "00", "0023456789"},
        {"Вал:7", "12345678901", "1234567890"},
    };
    for (const auto& c : cases) {
        clsOccu rec;
        rec.LineNew = c.line;
        rec.VarNumb = c.numb;
        EXPECT_EQ(rec.QualifierForSort(), c.key) << c.line.toStdString();
    }
}

TEST(clsOccu, CompToUpdateComparesMarkersAndFlagsButNotTexts)
{
    const struct {
        QString oldLine, newLine;
        bool update;
    } lines[] = {
        {"—Вал:1", "Вал:1", true},
        {"Вал — шлицевой:1", "Вал—шлицевой:1", true}, // the dash moved
        {"СБ Корпус:1", "ДЕ Корпус:1", true},
        {"СБ Корпус:1", "Корпус:1", true},
        {"Вал [А]:1", "Вал [Б]:1", true},
        {"Вал [А]:1", "Вал:1", true},
        {"Вал []:1", "Вал:1", false}, // "[]" is no bracket part
        {"Вал:1", "Вал упругий:2", false},
        {"Вал [А] [Б]:1", "Вал [А] [В]:1", false}, // only the first bracket counts
    };
    for (const auto& c : lines) {
        clsOccu rec;
        rec.LineOld = c.oldLine;
        rec.LineNew = c.newLine;
        EXPECT_EQ(rec.CompToUpdate(), c.update) << c.oldLine.toStdString() << " / " << c.newLine.toStdString();
    }

    clsOccu rec;
    rec.LineOld = rec.LineNew = "Вал:1";
    rec.SubstitutePathOld("/P/Вал.ipt");
    rec.SubstitutePath = "/p/вал.IPT";
    EXPECT_FALSE(rec.CompToUpdate()) << "the substitute path compares without regard to case";
    rec.PoziAsPrev = "0";
    EXPECT_TRUE(rec.CompToUpdate()) << "the as-previous mark compares exactly";
    rec.PoziAsPrev.clear();
    rec.ObozForWiring = "x";
    EXPECT_TRUE(rec.CompToUpdate());
    rec.ObozForWiring.clear();
    rec.ThisAdaptedAsse = 1;
    EXPECT_TRUE(rec.CompToUpdate());
}

} // namespace
