// The SVG writer's primitives, byte for byte.
#include "platform/cadsession/Svg.h"

#include <gtest/gtest.h>

namespace cadsession {
namespace {

TEST(SvgWriterPrimitives, NumbersBoxesAndTheFrameOfAPicture)
{
    const struct {
        double value;
        const char* text;
    } numbers[] = {{0, "0"}, {-0.0004, "0"}, {1.5, "1.5"}, {2.0005, "2.001"}, {-3.25, "-3.25"}, {1e6, "1000000"}};
    for (const auto& n : numbers)
        EXPECT_EQ(SvgWriter::N(n.value).toStdString(), n.text) << n.value;
    EXPECT_EQ(SvgWriter::Escape("a<b & \"c\""), "a&lt;b &amp; &quot;c&quot;");
    // What XML cannot hold is drawn visibly; TAB, LF and CR stay.
    const QString controls = QString(QChar(0)) + QChar(0x1) + QChar(0x1f) + QChar(0xfffe) + QChar(0xffff) + "\t\n\r";
    EXPECT_EQ(SvgWriter::Escape(controls),
              QString(QChar(0x2400)) + QChar(0x2401) + QChar(0x241f) + QChar(0xfffd) + QChar(0xfffd) + "\t\n\r");
    // Half of a surrogate pair cannot be written: the replacement character,
    // never a "?"; a whole pair stays.
    const QString halves = QString(QChar(0xd83d)) + "x" + QChar(0xde00) + QChar(0xd83d) + QChar(0xde00);
    EXPECT_EQ(SvgWriter::Escape(halves), QString(QChar(0xfffd)) + "x" + QChar(0xfffd) + QChar(0xd83d) + QChar(0xde00));

    SvgBox box{0, 0, 420, 297};
    box.Take(-3, 300.5);
    SvgWriter out;
    out.Head(box.Grown(5), "Лист:1 &amp; A3");
    out.Paper(420, 297);
    out.Line("Line 1", 0, 0, 10.25, 0, 0.7);
    out << QStringLiteral("<g/>");
    EXPECT_EQ(out.Finish().toStdString(),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"433mm\" height=\"310.5mm\" viewBox=\"-8 -305.5 433 310.5\">\n"
              "<title>Лист:1 &amp; A3</title>\n"
              "<g transform=\"scale(1 -1)\">\n"
              "<rect data-name=\"paper\" x=\"0\" y=\"0\" width=\"420\" height=\"297\" fill=\"white\" stroke=\"#bbb\" "
              "stroke-width=\"0.2\"/>\n"
              "<line data-name=\"Line 1\" x1=\"0\" y1=\"0\" x2=\"10.25\" y2=\"0\" stroke=\"black\" stroke-width=\"0.7\">"
              "<title>Line 1</title></line>\n"
              "<g/>\n"
              "</g>\n"
              "</svg>\n");
}

} // namespace
} // namespace cadsession
