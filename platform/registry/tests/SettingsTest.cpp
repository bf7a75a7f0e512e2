/*
 * Exercises saving, reading and deleting of text settings, each addressed by application, section
 * and key. GoogleTest builds a new fixture for every test, so its TempPlatformRoot exists before
 * the body's first call and goes after its last. A lookup that finds nothing answers the caller's
 * default, so the tests pass defaults that differ from the saved texts to tell a missing key from
 * a stored one.
 */
#include "platform/registry/Settings.h"
#include "platform/registry/TempPlatformRoot.h"

#include <gtest/gtest.h>

using namespace registry;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    TempPlatformRoot root;
};

TEST_F(SettingsTest, AbsentKeysGiveTheDefault)
{
    EXPECT_EQ(GetSetting(QStringLiteral("mavo"), QStringLiteral("Settings"), QStringLiteral("LogoPath")), QString());
    EXPECT_EQ(GetSetting(QStringLiteral("mavo"), QStringLiteral("Settings"), QStringLiteral("FirstItem"), QStringLiteral("1")),
              QStringLiteral("1"));
    // The key exists, but only under "Other"; reading it under "Settings" must still give "d".
    ASSERT_TRUE(SaveSetting(QStringLiteral("mavo"), QStringLiteral("Other"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(GetSetting(QStringLiteral("mavo"), QStringLiteral("Settings"), QStringLiteral("k"), QStringLiteral("d")),
              QStringLiteral("d")) << "another section";
}

TEST_F(SettingsTest, SavedTextsComeBackExactly)
{
    const QStringList values = {QStringLiteral("0"), QString(), QStringLiteral(" Зам. "),
                                QStringLiteral("1,1,1,1,1,1"), QStringLiteral("C:\\Logo \"x\".bmp"),
                                QString(300, QLatin1Char('y'))};
    // Every pass writes the same key, so this also checks that a save replaces the previous text.
    // The empty text must come back empty and not as "d"; QString's == treats null and empty as
    // equal.
    for (const QString& v : values) {
        ASSERT_TRUE(SaveSetting(QStringLiteral("mavo"), QStringLiteral("Settings"), QStringLiteral("Key"), v));
        EXPECT_EQ(GetSetting(QStringLiteral("mavo"), QStringLiteral("Settings"), QStringLiteral("Key"), QStringLiteral("d")), v);
    }
}

TEST_F(SettingsTest, ApplicationsKeepTheirOwnSettings)
{
    ASSERT_TRUE(SaveSetting(QStringLiteral("mavo"), QStringLiteral("Settings"), QStringLiteral("k"), QStringLiteral("a")));
    ASSERT_TRUE(SaveSetting(QStringLiteral("other"), QStringLiteral("Settings"), QStringLiteral("k"), QStringLiteral("b")));
    EXPECT_EQ(GetSetting(QStringLiteral("mavo"), QStringLiteral("Settings"), QStringLiteral("k")), QStringLiteral("a"));
    EXPECT_EQ(GetSetting(QStringLiteral("other"), QStringLiteral("Settings"), QStringLiteral("k")), QStringLiteral("b"));
}

TEST_F(SettingsTest, DeleteKeySectionOrApplication)
{
    // ASSERT_TRUE returns from the lambda only, so a failed save is reported while the test goes
    // on.
    const auto save = [](const char* section, const char* key) {
        ASSERT_TRUE(SaveSetting(QStringLiteral("mavo"), QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("v")));
    };
    const auto get = [](const char* section, const char* key) {
        return GetSetting(QStringLiteral("mavo"), QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("gone"));
    };
    save("S1", "a");
    save("S1", "b");
    save("S2", "c");
    ASSERT_TRUE(DeleteSetting(QStringLiteral("mavo"), QStringLiteral("S1"), QStringLiteral("a")));
    EXPECT_EQ(get("S1", "a"), QStringLiteral("gone"));
    EXPECT_EQ(get("S1", "b"), QStringLiteral("v"));
    // Without a key the whole section goes, here the remaining "b", while S2 stays.
    ASSERT_TRUE(DeleteSetting(QStringLiteral("mavo"), QStringLiteral("S1")));
    EXPECT_EQ(get("S1", "b"), QStringLiteral("gone"));
    EXPECT_EQ(get("S2", "c"), QStringLiteral("v"));
    // With the application alone, its remaining sections go too.
    ASSERT_TRUE(DeleteSetting(QStringLiteral("mavo")));
    EXPECT_EQ(get("S2", "c"), QStringLiteral("gone"));
}

TEST_F(SettingsTest, AnEmptyNameIsNoSetting)
{
    EXPECT_FALSE(SaveSetting(QStringLiteral("mavo"), QStringLiteral("Settings"), QString(), QStringLiteral("v")));
    EXPECT_EQ(GetSetting(QStringLiteral("mavo"), QStringLiteral("Settings"), QString(), QStringLiteral("d")), QStringLiteral("d"));
}

} // namespace
