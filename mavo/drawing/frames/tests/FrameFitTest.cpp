#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "mavo/drawing/frames/FrameDescriptionReader.h"
#include "mavo/drawing/frames/FrameResolver.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/catia/TextLayout.h"
#include "quorvanet/clsAttDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The estimate of a text's extent: characters x 0.7 x font size wide,
// lines x 1.4 x font size high.
bool Fits(const QString& text, const DrawText& cell)
{
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    qsizetype longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, line.size());
    const bool across = std::fmod(cell.angle, 180.0) == 0;
    const double room = across ? cell.boxW : cell.boxH;
    const double depth = across ? cell.boxH : cell.boxW;
    return longest * 0.7 * cell.fontSize <= room && lines.size() * 1.4 * cell.fontSize <= depth;
}

} // namespace

// A text typed without line breaks, longer than its cell, is laid out inside
// the cell's width by the CAD system (wrapped, then condensed): each cell
// text carries the width of its cell.
TEST(FrameFit, ALongTextWithoutLineBreaksIsLaidOutInsideItsCell)
{
    FormatsTableInit();
    QString error;
    const std::optional<FrameDescription> description =
        FrameDescriptionReader::ReadFile(QStringLiteral(MAVO_FRAMES_DESCRIPTION), error);
    ASSERT_TRUE(description) << error.toStdString();
    struct Case {
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {"NAIM", "Корпус редуктора червячного"},
        {"OBOZ", "АБВГ.123456.001-01 СБ изм. 2"},
        {"MATE", "Круг 20 ГОСТ 2590-2006 45 ГОСТ 1050-2013"},
        {"DESI", "Константинопольский"},
        {"DESD", "12.05.2025"},
    };
    for (const char* name : {"ESKD_A3h1", "ESKD_A4v1", "ESKD_A1v2"}) {
        const std::optional<DrawList> sheet =
            FrameResolver::Resolve(*description, QLatin1String(name), FrameResolver::FormatTable(), error);
        ASSERT_TRUE(sheet) << error.toStdString();
        for (const DrawText& cell : sheet->texts) {
            const bool across = std::fmod(cell.angle, 180.0) == 0;
            EXPECT_NEAR(cell.wrappingWidth, (across ? cell.boxW : cell.boxH) - 2, 1e-9)
                << name << " " << cell.name.toStdString();
            for (const Case& c : cases) {
                if (cell.name != QLatin1String(c.code))
                    continue;
                catia::TextData text;
                text.text = U(c.text);
                text.fontSize = cell.fontSize;
                text.wrappingWidth = cell.wrappingWidth;
                const catia::TextLayout layout = catia::LayOut(text);
                EXPECT_LE(layout.width, (across ? cell.boxW : cell.boxH) - 2 + 1e-9)
                    << name << " " << c.code << " graph " << cell.graph;
            }
        }
    }
}

TEST(FrameFit, AFullLengthRecordStaysInsideItsCellsAndReadsBack)
{
    FormatsTableInit();
    QString error;
    const std::optional<FrameDescription> description =
        FrameDescriptionReader::ReadFile(QStringLiteral(MAVO_FRAMES_DESCRIPTION), error);
    ASSERT_TRUE(description) << error.toStdString();
    for (int row = 0; row < kAttrToModelRows; ++row)
        gtArrAttrToModel(kAttrToModelFlag, row) = QStringLiteral("1");
    gbCatiaMode = true;
    goAttDoc = std::make_shared<clsAttDoc>();
    // The longest designation (base, version and document code), a
    // three-line name, the material as a fraction, a three-line organisation.
    goAttDoc->aOboz(U("АБВГ.123456.001-01 СБ"));
    goAttDoc->aNaim(U("Корпус редуктора\r\nчервячного двухзаходного\r\nс охлаждением"));
    goAttDoc->aMate(U("Круг\r\n20 ГОСТ 2590-2006\r\n45 ГОСТ 1050-2013"));
    goAttDoc->aFirm(U("АО «Маво-Проект»\r\nКонструкторское\r\nбюро № 5"));
    const std::shared_ptr<IclsAttDoc> written = goAttDoc;

    for (const char* name : {"ESKD_A3h1", "ESKD_A3h2", "ESKD_A4v1", "ESKD_A4x3v2"}) {
        const std::optional<DrawList> sheet = FrameResolver::Resolve(*description, QLatin1String(name),
                                                                     FrameResolver::FormatTable(), error);
        ASSERT_TRUE(sheet) << error.toStdString();
        clsAttDoc read;
        int checked = 0;
        for (const DrawText& cell : sheet->texts) {
            if (!QStringList{"OBOZ", "NAIM", "MATE", "FIRM"}.contains(cell.name))
                continue;
            bool write = false, fraction = false;
            QString profile, size, grade;
            const QString text = AttribToTitleText(cell.name, write, true, 1, 1, fraction, profile, size, grade);
            ASSERT_TRUE(write) << name << " " << cell.name.toStdString();
            EXPECT_TRUE(Fits(text, cell)) << name << " " << cell.name.toStdString() << " graph " << cell.graph << ": "
                                          << text.toStdString();
            AttribFromTitleText(read, cell.name, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                QString(), QString(), 1, std::fmod(cell.angle, 360.0) == 0, true);
            ++checked;
        }
        EXPECT_GE(checked, QLatin1String(name).endsWith(QLatin1Char('1')) ? 5 : 2) << name;
        EXPECT_EQ(read.aOboz(), written->aOboz()) << name;
        if (QLatin1String(name).endsWith(QLatin1Char('1'))) {
            EXPECT_EQ(read.aNaim(), written->aNaim()) << name;
            EXPECT_EQ(read.aMate(), written->aMate()) << name;
            EXPECT_EQ(read.aFirm(), written->aFirm()) << name;
        }
    }
    goAttDoc.reset();
    gbCatiaMode = false;
}
