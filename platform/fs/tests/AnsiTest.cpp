#include "platform/fs/Ansi.h"

#include <gtest/gtest.h>

namespace {

TEST(Ansi, TextToWindows1251AndBack)
{
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {QStringLiteral("abc 123"), QByteArray("abc 123")},
        {QStringLiteral("АЯая"), QByteArray("\xC0\xDF\xE0\xFF")},
        {QStringLiteral("Ёё№"), QByteArray("\xA8\xB8\xB9")},
        {QStringLiteral("«»—€"), QByteArray("\xAB\xBB\x97\x88")},
        {QStringLiteral("Ўў Її Єє Ґґ"), QByteArray("\xA1\xA2 \xAF\xBF \xAA\xBA \xA5\xB4")},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(fs::ToAnsi(text), bytes) << text.toStdString();
        EXPECT_EQ(fs::FromAnsi(bytes), text) << text.toStdString();
    }
}

TEST(Ansi, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(fs::ToAnsi(fs::FromAnsi(all)), all);
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(fs::ToAnsi(QStringLiteral("x\u4E2D\u00E9y")), QByteArray("x??y"));
    EXPECT_EQ(fs::AnsiCode(QChar(0x4E2D)), -1);
}

} // namespace
