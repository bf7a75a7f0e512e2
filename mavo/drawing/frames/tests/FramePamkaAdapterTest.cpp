// The generated template drawing through the real CATIA adapter, in a
// stand-in session hosted by the test.
#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/clsMavo.h"
#include "mavo/cad/catia/tests/CatiaAdapterTest.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/catia/SheetSvg.h"
#include "platform/catia/tests/CatiaTestSession.h"
#include "platform/desktop/MsgBox.h"
#include "platform/fs/tests/TestFiles.h"
#include "quorvanet/clsAttDoc.h"

#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The adapter's own set-up, with the generated template in the session's
// program folder.
class FramePamkaAdapter : public CatiaAdapterTest {
protected:
    void SetUp() override
    {
        FormatsTableInit();
        ASSERT_NO_FATAL_FAILURE(CatiaAdapterTest::SetUp());
        templ = session.Path(QStringLiteral("prog/PAMKA.CATDrawing"));
        QDir().mkpath(QFileInfo(templ).path());
        ASSERT_TRUE(QFile::copy(QStringLiteral(MAVO_PAMKA), templ));
    }

    void NewDrawing() { ASSERT_TRUE(session.application->Documents().Value().Add(QStringLiteral("Drawing"))); }
    catia::ViewData Background()
    {
        return Active().Sheets().Item(1).Value().Views().Item("Background View").Value().Data().Value();
    }

    QString templ;
};

} // namespace

TEST_F(FramePamkaAdapter, EveryTemplateIsInsertedAndRecognisedUnderItsName)
{
    const QByteArray before = FileHash(templ);
    QStringList names = TitleBlockNamesList().mid(1);
    names.removeDuplicates();
    desktop::MsgBoxRecorder boxes;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        NewDrawing();
        mavo.TitleBlockInsert(*goAttDoc, templ, name, 0, false, QString(), nullptr);
        QString found;
        EXPECT_TRUE(mavo.TitleBlockIsExist(found));
        EXPECT_EQ(found, name);
        const catia::ViewData background = Background();
        EXPECT_GT(background.texts.size(), 2);
        EXPECT_GT(background.lines.size(), 3);
        ASSERT_TRUE(Active().Close());
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileHash(templ), before) << "the template drawing is never written";
}

TEST_F(FramePamkaAdapter, TheLogoFillsGraphNineAndTheRecordReadsBack)
{
    goAttDoc->aOboz(U("АБВГ.123456.001-01 СБ"));
    goAttDoc->aNaim(U("Корпус редуктора\r\nчервячного двухзаходного\r\nс охлаждением"));
    goAttDoc->aMate(U("Круг\r\n20 ГОСТ 2590-2006\r\n45 ГОСТ 1050-2013"));
    goAttDoc->aFirm(U("АО «Маво-Проект»\r\nКонструкторское\r\nбюро № 5"));
    NewDrawing();
    desktop::MsgBoxRecorder boxes;
    mavo.TitleBlockInsert(*goAttDoc, templ, QStringLiteral("ESKD_A3h1"), 0, false,
                          QStringLiteral(MAVO_CATIA_TEST_DATA "/logo.png"), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
    const catia::ViewData background = Background();
    ASSERT_EQ(background.pictures.size(), 1);
    const catia::PictureData& logo = background.pictures[0];
    EXPECT_EQ(logo.name, QStringLiteral("LOGO"));
    EXPECT_EQ(QRectF(logo.at.x, logo.at.y, logo.width, logo.height), QRectF(420 - 54.75, 5.25, 49.5, 14.5));
    EXPECT_TRUE(QRectF(420 - 55, 5, 50, 15).contains(QRectF(logo.at.x, logo.at.y, logo.width, logo.height)));

    clsAttDoc read;
    mavo.AttribsFromTitleBlock(read, nullptr);
    EXPECT_EQ(read.aOboz(), goAttDoc->aOboz());
    EXPECT_EQ(read.aNaim(), goAttDoc->aNaim());
    EXPECT_EQ(read.aMate(), goAttDoc->aMate());
    EXPECT_EQ(read.aFirm(), goAttDoc->aFirm());
}

namespace {

// Where the ink of the named text of a sheet's picture lies, paper mm with y
// up: its lines' capitals above each base line, about 0.7 × font a
// character across, condensed as drawn.
QRectF InkOf(const QByteArray& svg, const QString& name)
{
    const QString text = QString::fromUtf8(svg);
    const QRegularExpression group(
        QStringLiteral("<g transform=\"translate\\(([-\\d.]+) ([-\\d.]+)\\) scale\\(1 -1\\) rotate\\(0\\)"
                       "(?: scale\\(([\\d.]+) 1\\))?\">\\s*<text data-name=\"%1\"[^>]*font-size=\"([\\d.]+)\"[^>]*"
                       "text-anchor=\"(\\w+)\"><title>[^<]*</title>(.*?)</text>")
            .arg(name),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = group.match(text);
    if (!m.hasMatch())
        return {};
    const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
    const double condense = m.captured(3).isEmpty() ? 1 : m.captured(3).toDouble();
    const double font = m.captured(4).toDouble();
    double top = -1e9, bottom = 1e9, widest = 0;
    const QRegularExpression line(QStringLiteral("<tspan x=\"0\" y=\"([-\\d.]+)\">([^<]*)</tspan>"));
    for (auto it = line.globalMatch(m.captured(6)); it.hasNext();) {
        const QRegularExpressionMatch l = it.next();
        const double base = y - l.captured(1).toDouble();
        top = std::max(top, base + font);
        bottom = std::min(bottom, base - 0.25 * font);
        widest = std::max(widest, double(l.captured(2).size()) * 0.7 * font * condense);
    }
    const double left = m.captured(5) == QLatin1String("middle") ? x - widest / 2
                        : m.captured(5) == QLatin1String("end")  ? x - widest
                                                                 : x;
    return QRectF(left, bottom, widest, top - bottom);
}

} // namespace

// However long a name the editor lets through, its sheet shows it inside
// the name's cell: wrapped to the cell's width, smaller where the lines
// would be too many.
TEST_F(FramePamkaAdapter, ALongNamePrintsInsideItsCell)
{
    // The name's part of graph 1 on A3 landscape: x 295..365, y 28..45.
    const QRectF cell(420 - 5 - 185 + 65, 5 + 23, 70, 17);
    const QString words = U("Кронштейн поворотный регулируемый с фиксатором положения и опорной плитой "
                            "для крепления на вертикальной стене цеха механической обработки деталей");
    NewDrawing();
    desktop::MsgBoxRecorder boxes;
    mavo.TitleBlockInsert(*goAttDoc, templ, QStringLiteral("ESKD_A3h1"), 0, false, QString(), nullptr);
    goAttDoc->aOboz(U("АБВГ.123456.001"));
    for (const qsizetype length : {qsizetype(20), qsizetype(49), qsizetype(120), words.size()}) {
        SCOPED_TRACE(length);
        goAttDoc->aNaim(words.left(length).trimmed());
        mavo.AttribsToTitleBlocks(*goAttDoc, QString(), false);
        catia::SheetData sheet;
        sheet.paperSize = catia::kPaperA3;
        sheet.orientation = 1;
        sheet.views = {Background()};
        const QByteArray svg = catia::SheetSvg(sheet, {});
        const QRectF ink = InkOf(svg, QStringLiteral("NAIM"));
        ASSERT_FALSE(ink.isNull());
        EXPECT_TRUE(cell.contains(ink)) << ink.left() << " " << ink.bottom() << " .. " << ink.right() << " "
                                        << ink.top();
        clsAttDoc read;
        mavo.AttribsFromTitleBlock(read, nullptr);
        EXPECT_EQ(read.aNaim(), goAttDoc->aNaim()) << "the name reads back whole";
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}
