// The name box rule: only the breaks of a name may change.
#include "mavo/specification/dialogs/frmSectTextBoxKeyUp.h"

#include "platform/basic/tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(NameKeyUpRule, OnlyBreaksChange)
{
    const QString initial = QStringLiteral("Сборочный чертеж\r\nизделия");
    struct Case {
        const char* name;
        QString text; // the box after the key
        int caret;
        int key;
        NameKeyUp::Outcome outcome;
        QString result;
        int resultCaret;
    } cases[] = {
        {"an arrow key", "Сборочный чертежизделия", 5, 37, NameKeyUp::None, "", 0},
        {"Home", "x", 0, 36, NameKeyUp::None, "", 0},
        {"the text unchanged", initial, 3, 65, NameKeyUp::None, "", 0},
        {"a letter typed", "Сборочныйы чертеж\r\nизделия", 10, 65, NameKeyUp::Restored, initial, 10},
        {"a letter deleted", "Сборочны чертеж\r\nизделия", 8, 46, NameKeyUp::Restored, initial, 8},
        {"a letter removed by Backspace", "Сборочны чертеж\r\nизделия", 8, 8, NameKeyUp::Restored, initial, 9},
        {"Enter inside a word", "Сбор\r\nочный чертеж\r\nизделия", 6, 13, NameKeyUp::Restored, initial, 4},
        {"Enter after a blank", "Сборочный \r\nчертеж\r\nизделия", 12, 13, NameKeyUp::Changed,
         "Сборочный\r\nчертеж\r\nизделия", 11},
        {"Enter before a blank", "Сборочный\r\n чертеж\r\nизделия", 11, 13, NameKeyUp::Changed,
         "Сборочный\r\nчертеж\r\nизделия", 11},
        {"Backspace removes a break", "Сборочный чертежизделия", 16, 8, NameKeyUp::Changed,
         "Сборочный чертеж изделия", 17},
        {"Delete removes a break", "Сборочный чертежизделия", 16, 46, NameKeyUp::Changed,
         "Сборочный чертеж изделия", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NameKeyUp res = NameKeyUpRule(c.text, c.caret, initial, c.key);
        EXPECT_EQ(res.outcome, c.outcome);
        if (c.outcome == NameKeyUp::None)
            continue;
        EXPECT_EQ(res.text, c.result);
        EXPECT_EQ(res.caret, c.resultCaret);
    }
}

TEST(NameKeyUpRule, NothingWithoutAnInitialText)
{
    EXPECT_EQ(NameKeyUpRule(QStringLiteral("abc"), 1, QString(), 65).outcome, NameKeyUp::None);
}

} // namespace
