#include "mavo/cad/catia/CommonMCADTexts.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/tests/FormsTestSupport.h"

#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <span>

TEST(CommonMCADTexts, ZoneLettersListRunsTenPassesOverTheAlphabet)
{
    struct Case {
        const char* language;
        const char* first;
        const char* last;
        const char* at24;
        const char* forbidden;
    };
    const Case cases[] = {
        {"0", "А", "Я9", "А1", "ЁЗЙОХЧЪЫЬ"},
        {"1", "A", "Z9", "A1", "IO"},
    };
    for (const Case& c : cases) {
        gsViewNameLanguage = QLatin1String(c.language);
        const QStringList list = ZoneLettersList();
        ASSERT_EQ(list.size(), 240) << c.language;
        EXPECT_EQ(list.first(), U(c.first));
        EXPECT_EQ(list[23].size(), 1);
        EXPECT_EQ(list[24], U(c.at24));
        EXPECT_EQ(list.last(), U(c.last));
        for (const QChar letter : U(c.forbidden))
            EXPECT_FALSE(list.contains(QString(letter))) << c.language;
    }
    gsViewNameLanguage = QStringLiteral("0");
}

TEST(CommonMCADTexts, TextReplaceCountCountsAndReplacesEachOccurrenceOnce)
{
    struct Case {
        const char* text;
        bool replace;
        const char* find;
        const char* replacement;
        int compare;
        bool mask;
        const char* after;
        int found;
        int replaced;
        bool result;
    };
    const Case cases[] = {
        {"a-a", true, "a", "ba", 0, false, "ba-ba", 2, 2, true},
        {"a-a", false, "a", "ba", 0, false, "a-a", 2, 0, false},
        {"Вал вал ВАЛ", true, "вал", "ось", 1, false, "ось ось ось", 3, 3, true},
        {"Вал вал ВАЛ", true, "вал", "ось", 0, false, "Вал ось ВАЛ", 1, 1, true},
        {"xx", true, "x", "xyx", 0, false, "xyxxyx", 2, 2, true},
        // An empty replacement does not skip the occurrence that moves up.
        {"aa", true, "a", "", 0, false, "", 2, 2, true},
        {"abab-ab", true, "ab", "", 0, false, "-", 3, 3, true},
        // Counting alone, occurrences overlap.
        {"aaa", false, "aa", "", 0, false, "aaa", 2, 0, false},
        {"abc", true, "z", "y", 0, false, "abc", 0, 0, false},
        {"aXa", true, "a", "aa", 0, false, "aaXaa", 2, 2, true},
        {"aaaa", false, "aa", "b", 0, false, "aaaa", 3, 0, false},
        // The inserted text is never searched again, and an empty
        // replacement does not step over the occurrence that follows.
        {"abb", true, "ab", "ba", 0, false, "bab", 1, 1, true},
        {"aa", true, "a", "", 0, false, "", 2, 2, true},
        {"aab", true, "ab", "", 0, false, "a", 1, 1, true},
        {"ababab", true, "ab", "", 0, false, "", 3, 3, true},
        {"", true, "a", "b", 0, false, "", 0, 0, false},
        {"abc", true, "", "b", 0, false, "abc", 0, 0, false},
        // By mask: one match of the whole text at most, never a replacement.
        {"АБВГ.123", true, "АБВГ.###", "x", 0, true, "АБВГ.123", 1, 0, false},
        {"АБВГ.12", true, "АБВГ.###", "x", 0, true, "АБВГ.12", 0, 0, false},
    };
    for (const Case& c : cases) {
        QString text = U(c.text);
        int found = 10;
        int replaced = 20;
        EXPECT_EQ(TextReplaceCount(text, c.replace, U(c.find), U(c.replacement), found, replaced, c.compare, false,
                                   c.mask),
                  c.result)
            << c.text << " / " << c.find;
        EXPECT_EQ(text, U(c.after)) << c.text << " / " << c.find;
        EXPECT_EQ(found, 10 + c.found) << c.text << " / " << c.find;
        EXPECT_EQ(replaced, 20 + c.replaced) << c.text << " / " << c.find;
    }
}

TEST(CommonMCADTexts, DesignationsAndVersionsFromFileNames)
{
    const QString dir = QDir::toNativeSeparators(QStringLiteral("/proj/Детали/"));
    struct Case {
        const char* name;
        const char* base;
        const char* version;
    };
    const Case fromFullName[] = {
        {"АБВГ.123456.001-01 Корпус.ipt", "АБВГ.123456.001", "01"},
        {"АБВГ.123456.001.ipt", "АБВГ.123456.001", "00     "},
        {"АБВГ.123456.001—01.02 Корпус.iam", "АБВГ.123456.001", "01.02"},
        {"АБВГ.123456.001-002.ipt", "АБВГ.123456.001", "002"},
        {"АБВГ.123456.001  Корпус.ipt", "АБВГ.123456.001", "00     "},
        {"1-01.02 Корпус.ipt", "1", "01.02"},
        {"АБВГ-1 Корпус.ipt", "АБВГ-1", "00     "},
    };
    const Case fromFileName[] = {
        {"АБВГ.123456.001-002.CATDrawing", "АБВГ.123456.001", "002"},
        {"АБВГ.123456.001.CATDrawing", "АБВГ.123456.001", "00"},
        {"АБВГ.123456.001-01 СБ.CATDrawing", "АБВГ.123456.001", "01"},
        {"1-01.02.CATDrawing", "1", "01.02"},
        {"АБВГ.123456.001-1.CATDrawing", "АБВГ.123456.001-1", "00"},
    };
    const Case split[] = {
        {"АБВГ.123456.001—01.02 СБ", "АБВГ.123456.001", "01.02"},
        {"АБВГ.123456.001 СБ", "АБВГ.123456.001", "unchanged"},
        {"АБВГ.123456.001-03", "АБВГ.123456.001", "03"},
        {"1-01.02", "1", "01.02"},
        {"", "", "unchanged"},
    };
    // Each reader over its cases: the full file name in a folder, the file
    // name alone, and a designation.
    const struct {
        const char* reader;
        QString (*read)(const QString&, QString&);
        QString folder;
        std::span<const Case> cases;
    } readers[] = {
        {"ObozFromFileName", ObozFromFileName, dir, fromFullName},
        {"ObozVersionFromFileName", ObozVersionFromFileName, QString(), fromFileName},
        {"ObozVersionSplit", ObozVersionSplit, QString(), split},
    };
    for (const auto& r : readers) {
        for (const Case& c : r.cases) {
            QString version = QStringLiteral("unchanged");
            EXPECT_EQ(r.read(r.folder + U(c.name), version), U(c.base)) << r.reader << ": " << c.name;
            EXPECT_EQ(version, U(c.version)) << r.reader << ": " << c.name;
        }
    }

    QString version = QStringLiteral("unchanged");
    EXPECT_EQ(ObozFromFileName(QString(), version), QString());
    EXPECT_EQ(ObozVersionFromFileName(QString(), version), QString());
    EXPECT_EQ(version, QStringLiteral("unchanged"));
    // A name without its "." is an error for the caller's handler.
    EXPECT_THROW(ObozFromFileName(QStringLiteral("ABCD"), version), basic::BasicError);
    EXPECT_THROW(ObozVersionFromFileName(QStringLiteral("ABCD"), version), basic::BasicError);
}

class CommonMCADStatus : public FormsTest {};

TEST_F(CommonMCADStatus, StatusTextSetStopShowsTheTextAndSeesAStopClickedMeanwhile)
{
    QWidget bar;
    forms::Panel panel(&bar, QStringLiteral("state"), 1);
    gbStop = false;
    EXPECT_FALSE(StatusTextSetStop(&panel, U("Поиск...")));
    EXPECT_EQ(panel.Text(), U("Поиск..."));
    // A click on Stop waiting in the event queue is handled before the answer.
    QTimer::singleShot(0, [] { gbStop = true; });
    EXPECT_TRUE(StatusTextSetStop(&panel, U("Замена...")));
    gbStop = false;
    EXPECT_THROW(StatusTextSetStop(nullptr, U("x")), basic::BasicError);
}
