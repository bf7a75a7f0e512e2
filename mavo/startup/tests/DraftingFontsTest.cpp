// The drafting fonts of the program folder, drawn letter by letter: every
// Cyrillic and Latin letter stands at its height (capitals h, small letters
// 7/10 h, ascenders and descenders beyond), and none is a filled block.
#include "platform/forms/Application.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct InkBox {
    double top = 0, bottom = 0; // above the baseline, in units of h
    double filled = 0;          // share of the box that is ink
};

// The letter drawn large on white; its ink box measured from the pixels.
InkBox InkOf(const QFont& font, QChar letter, double capHeightPx)
{
    const QFontMetricsF metrics(font);
    QImage image(int(metrics.height() * 2), int(metrics.height() * 2), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    const int baseline = int(metrics.height() * 1.3);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(metrics.height() * 0.3, baseline), QString(letter));
    }
    int top = image.height(), bottom = -1, left = image.width(), right = -1, ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++ink;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (bottom < 0)
        return {};
    const double area = double(bottom - top + 1) * (right - left + 1);
    return {(baseline - top) / capHeightPx, (baseline - bottom - 1) / capHeightPx, ink / area};
}

class DraftingFonts : public ::testing::TestWithParam<const char*> {
protected:
    // The user's font folder of a home of this test's own: other tests install
    // the same families into the shared test home meanwhile, and a family
    // found there half-written or under a temporary name that is renamed
    // away would be drawn in a fallback font.
    void SetUp() override
    {
        ASSERT_TRUE(m_data.isValid());
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        forms::EnsureApplication();
    }

private:
    QTemporaryDir m_data;
};

TEST_P(DraftingFonts, EveryLetterStandsAtItsHeightAndNoneIsABlock)
{
    const QString file = QStringLiteral(MAVO_PROGRAM_DIR "/") + QString::fromLatin1(GetParam());
    const int id = QFontDatabase::addApplicationFont(file);
    ASSERT_GE(id, 0) << file.toStdString();
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(200);
    font.setHintingPreference(QFont::PreferNoHinting);
    const double h = InkOf(font, u'Н', 1).top; // a capital without overshoot

    const QString capitals = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЧШЪЫЬЭЮЯ") + "ABCDEFGHIKLMNOPRSTUVWXYZ";
    // Small letters without ascender, and those whose stroke rises to h.
    const QString small = QStringLiteral("авгеёжзийклмнопстхцчшщъыьэюя") + "acemnorsuvwxz";
    const QString tall = QStringLiteral("б") + "bdfhkl";
    for (const QChar c : capitals + small + tall + QStringLiteral("ЁЙёйрудф") + "ijgpqy") {
        SCOPED_TRACE(QString(c).toStdString());
        const InkBox ink = InkOf(font, c, h);
        // A letter of strokes leaves most of its box white; a block fills
        // it (a single upright stroke is no test of it).
        if (!QStringLiteral("IJijl").contains(c)) {
            EXPECT_LT(ink.filled, 0.8) << "a filled block";
        }
        if (capitals.contains(c) || tall.contains(c)) {
            EXPECT_NEAR(ink.top, 1.0, 0.04);
        } else if (small.contains(c) && !QStringLiteral("ёй").contains(c)) {
            EXPECT_NEAR(ink.top, 0.7, 0.04);
        }
        if ((capitals.contains(c) && !QStringLiteral("ДЦЩQJ").contains(c)) ||
            QStringLiteral("авгеёжзийклмнопстхчшъыьэюя").contains(c)) {
            EXPECT_NEAR(ink.bottom, 0.0, 0.03) << "stands on the baseline";
        }
    }
    // Marks above: the dots of "ё" and the breve of "й" rise over the small
    // letters, those of "Ё" and "Й" over the capitals.
    EXPECT_GT(InkOf(font, u'ё', h).top, 0.85);
    EXPECT_GT(InkOf(font, u'Ё', h).top, 1.15);
    EXPECT_NEAR(InkOf(font, u'Ё', h).top, InkOf(font, u'Й', h).top, 0.12);
}

INSTANTIATE_TEST_SUITE_P(ProgramFolder, DraftingFonts, ::testing::Values("isocpeur.ttf", "gost_a.ttf", "gost_b.ttf"));

} // namespace
