#include "mavo/common/CLogFont.h"

#include "platform/desktop/Gdi.h"

#include <gtest/gtest.h>

namespace {

StdFont Font(const QString& name = QStringLiteral("ISOCPEUR"), double size = 9.75)
{
    StdFont f;
    f.Name = name;
    f.Size = size;
    return f;
}

class LogFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dpi = desktop::ScreenDpi();
        m_fonts = desktop::FontHandleCount();
        m_dcs = desktop::DeviceContextCount();
    }
    void TearDown() override
    {
        desktop::SetScreenDpi(m_dpi);
        EXPECT_EQ(desktop::FontHandleCount(), m_fonts) << "a font handle was left behind";
        EXPECT_EQ(desktop::DeviceContextCount(), m_dcs) << "a device context was not released";
    }

    int LiveFonts() const { return desktop::FontHandleCount() - m_fonts; }

    qint32 m_dpi = 0;
    int m_fonts = 0;
    int m_dcs = 0;
};

} // namespace

TEST_F(LogFontTest, RecordFollowsSizeResolutionAndAngle)
{
    struct Case {
        double size; // points
        qint32 dpi;
        float rotation; // degrees
        qint16 charset;
        qint32 height;
        qint32 escapement;
        quint8 outCharset;
        quint8 outPrecision;
    };
    const Case cases[] = {
        {9.75, 96, 0.0f, 204, -13, 0, 204, 0},
        {9.75, 120, 0.0f, 204, -16, 0, 204, 0},
        {8.25, 96, 90.0f, 204, -11, 900, 204, 7},
        {8.25, 120, 90.0f, 255, -14, 900, 0, 7}, // OEM cannot turn: ANSI
        {12.0, 96, 180.0f, 0, -16, 1800, 0, 7},
        {10.0, 96, 360.0f, 255, -13, 3600, 255, 0}, // a whole turn is upright
        {10.0, 96, -360.0f, 255, -13, -3600, 255, 0},
        {10.0, 96, 0.04f, 1, -13, 0, 1, 0},
        {10.0, 96, 0.06f, 1, -13, 1, 1, 0},
        {10.0, 96, 359.6f, 255, -13, 3596, 255, 0}, // rounds to 360 degrees
        {1.125, 96, 0.0f, 0, -2, 0, 0, 0},          // 1.5 pixels: the even neighbour
        {0.375, 96, 0.0f, 0, 0, 0, 0, 0},           // 0.5 pixels
    };
    for (const Case& c : cases) {
        desktop::SetScreenDpi(c.dpi);
        CLogFont lf;
        StdFont font = Font(QStringLiteral("ISOCPEUR"), c.size);
        font.Charset = c.charset;
        lf.Rotation(c.rotation);
        lf.LogFont(font);
        ASSERT_NE(lf.Handle(), 0);
        const std::optional<desktop::LogFont> rec = desktop::FontOfHandle(lf.Handle());
        ASSERT_TRUE(rec.has_value());
        const std::string label = std::to_string(c.size) + " pt at " + std::to_string(c.dpi) + " dpi, "
                                  + std::to_string(c.rotation) + " degrees";
        EXPECT_EQ(rec->lfHeight, c.height) << label;
        EXPECT_EQ(rec->lfWidth, 0) << label;
        EXPECT_EQ(rec->lfEscapement, c.escapement) << label;
        EXPECT_EQ(rec->lfOrientation, c.escapement) << label;
        EXPECT_EQ(rec->lfCharSet, c.outCharset) << label;
        EXPECT_EQ(rec->lfOutPrecision, c.outPrecision) << label;
        EXPECT_EQ(rec->lfClipPrecision, 0) << label;
        EXPECT_EQ(rec->lfQuality, 2) << label;
        EXPECT_EQ(rec->lfPitchAndFamily, 0) << label;
    }
}

TEST_F(LogFontTest, StyleAndFaceNameReachTheRecord)
{
    struct Case {
        QString name;
        QString face;
        qint16 weight;
        bool italic;
        bool underline;
        bool strike;
    };
    const QString long40 = QStringLiteral("A123456789B123456789C123456789D123456789");
    const Case cases[] = {
        {"ISOCPEUR", "ISOCPEUR", 400, false, false, false},
        {"GOST 2.304-81 type A", "GOST 2.304-81 type A", 700, true, false, false},
        {QStringLiteral("Шрифт ГОСТ"), QStringLiteral("Шрифт ГОСТ"), 300, false, true, true},
        {long40, long40.left(32), 400, false, false, true},
    };
    for (const Case& c : cases) {
        CLogFont lf;
        StdFont font = Font(c.name);
        font.Weight = c.weight;
        font.Bold = c.weight >= 700;
        font.Italic = c.italic;
        font.Underline = c.underline;
        font.Strikethrough = c.strike;
        lf.LogFont(font);
        const std::optional<desktop::LogFont> rec = desktop::FontOfHandle(lf.Handle());
        ASSERT_TRUE(rec.has_value());
        EXPECT_EQ(rec->FaceName(), c.face);
        EXPECT_EQ(rec->lfWeight, c.weight);
        EXPECT_EQ(rec->lfItalic, c.italic ? 1 : 0);
        EXPECT_EQ(rec->lfUnderline, c.underline ? 1 : 0);
        EXPECT_EQ(rec->lfStrikeOut, c.strike ? 1 : 0);
        EXPECT_EQ(lf.LogFont(), font);
    }
}

TEST_F(LogFontTest, HandlesAreMadeOnlyWhenNeededAndNeverLeft)
{
    {
        CLogFont lf;
        EXPECT_EQ(lf.Handle(), 0);
        EXPECT_EQ(lf.Rotation(), 0.0f);
        EXPECT_FALSE(lf.LogFont().has_value());

        lf.Rotation(90.0f); // no font yet: no handle
        EXPECT_EQ(lf.Handle(), 0);
        EXPECT_EQ(LiveFonts(), 0);

        lf.LogFont(Font());
        const qint32 first = lf.Handle();
        ASSERT_NE(first, 0);
        EXPECT_EQ(desktop::FontOfHandle(first)->lfEscapement, 900);
        EXPECT_EQ(LiveFonts(), 1);

        lf.Rotation(90.0f); // the same angle again keeps the handle
        EXPECT_EQ(lf.Handle(), first);

        lf.Rotation(180.0f);
        EXPECT_NE(lf.Handle(), first);
        EXPECT_FALSE(desktop::FontOfHandle(first).has_value()) << "the old handle was deleted";
        EXPECT_EQ(LiveFonts(), 1);

        lf.LogFont(Font(QStringLiteral("ISOCPEUR"), 12));
        EXPECT_EQ(LiveFonts(), 1);

        lf.LogFont(std::nullopt);
        EXPECT_EQ(lf.Handle(), 0);
        EXPECT_FALSE(lf.LogFont().has_value());
        EXPECT_EQ(LiveFonts(), 0);

        lf.LogFont(Font());
        EXPECT_EQ(LiveFonts(), 1);
    }
    EXPECT_EQ(LiveFonts(), 0) << "the end of the object deletes its handle";
}

TEST_F(LogFontTest, TheCopyIsTheObjectsOwn)
{
    CLogFont lf;
    StdFont font = Font();
    lf.LogFont(font);
    const qint32 handle = lf.Handle();
    font.Name = QStringLiteral("Other");
    font.Size = 20;
    EXPECT_EQ(lf.LogFont()->Name, QStringLiteral("ISOCPEUR"));
    EXPECT_EQ(lf.Handle(), handle);
    EXPECT_EQ(desktop::FontOfHandle(handle)->FaceName(), QStringLiteral("ISOCPEUR"));
}

TEST_F(LogFontTest, AFontThatCannotBeMadeGivesNoHandle)
{
    CLogFont lf;
    lf.LogFont(Font(QStringLiteral("ISOCPEUR"), 20000)); // beyond what the screen can make
    EXPECT_EQ(lf.Handle(), 0);
    lf.LogFont(Font());
    lf.Rotation(3.0e9f); // no whole number of tenths
    EXPECT_EQ(lf.Handle(), 0);
    lf.Rotation(45.0f);
    EXPECT_NE(lf.Handle(), 0);
}
