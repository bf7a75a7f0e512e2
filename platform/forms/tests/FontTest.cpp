// The windows' own families, missing on this machine, keep their names
// while the family behind them draws, letter for letter, in every size and
// weight; an installed family is never taken for another.
#include "FormsTestSupport.h"

#include "platform/forms/Font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

using namespace forms;

namespace {

class WindowFonts : public FormsTest {};

QImage TextDrawnIn(const QFont& font)
{
    QImage picture(360, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.drawText(4, 28, QStringLiteral("Обозначение Ёё Designation 0123"));
    return picture;
}

// What draws when none of the window's families is installed.
QFont StandInOf(const QFont& font)
{
    QFont standIn = font;
    standIn.setFamilies(font.families().mid(1));
    return standIn;
}

} // namespace

TEST_F(WindowFonts, AMissingWindowFamilyKeepsItsNameAndDrawsInTheFamilyBehindIt)
{
    const struct {
        const char* family;
        double points;
        bool bold;
    } cases[] = {{"MS Sans Serif", 8.25, false}, {"MS Sans Serif", 8.25, true}, {"MS Sans Serif", 13.5, false},
                 {"Tahoma", 8.25, false},        {"Tahoma", 10, true}};
    for (const auto& c : cases) {
        const QString family = QString::fromLatin1(c.family);
        if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
            GTEST_SKIP() << c.family << " is installed here";
        SCOPED_TRACE(testing::Message() << c.family << " " << c.points << (c.bold ? " bold" : ""));
        const QFont font = MakeFont(family, c.points, c.bold);
        EXPECT_EQ(font.family(), family);
        EXPECT_EQ(QFontInfo(font).family(), QFontInfo(StandInOf(font)).family());
        EXPECT_EQ(TextDrawnIn(font), TextDrawnIn(StandInOf(font)));
    }
    // The desktop's list of fonts still lacks them.
    EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")));
    EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
}

TEST_F(WindowFonts, AnInstalledFamilyDrawsItself)
{
    for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
        if (!QFontDatabase::families().contains(QLatin1String(family)))
            GTEST_SKIP() << family << " is not installed here";
        EXPECT_EQ(QFontInfo(MakeFont(QLatin1String(family), 8.25)).family(), QLatin1String(family));
    }
}
