#include "mavo/drawing/frames/FrameDescriptionReader.h"

#include "platform/basic/tests/TestTexts.h"

#include <gtest/gtest.h>

namespace {

// A small description; each case changes one piece of it.
const char* const kSmall = R"({
  "format": "mavo-eskd-frames", "version": 1, "units": "mm",
  "weights": { "thick": 0.7, "thin": 0.25 },
  "fonts": { "label": 2.5, "cell": 3.5 },
  "frame": { "left": 20, "right": 5, "top": 5, "bottom": 5, "weight": "thick" },
  "blocks": [
    { "id": "form1", "forms": ["1"], "anchor": "frame.rb", "size": [185, 55],
      "lines": [ { "x": [0, 65], "ys": [5, 10], "weight": "thin" }, { "from": [0, 55], "to": [185, 55], "weight": "thick" } ],
      "cells": [ { "graph": 2, "box": [65, 40, 120, 15], "code": "OBOZ" },
                 { "box": [0, 30, 7, 5], "label": "Изм." } ] },
    { "id": "corner", "forms": ["1", "2"], "when": { "any": [ { "paper": "A4" }, { "not": { "orientation": "v" } } ] },
      "anchor": "block:form1.lt", "size": [70, 14],
      "cells": [ { "graph": 26, "box": [0, 0, 70, 14], "code": "OBOZ", "angle": 180 } ] } ] })";

QByteArray Changed(const char* from, const char* to)
{
    QString text = U(kSmall);
    EXPECT_TRUE(text.contains(U(from))) << from;
    return text.replace(U(from), U(to)).toUtf8();
}

} // namespace

TEST(FrameDescriptionReader, ReadsTheSmallDescription)
{
    QString error;
    const std::optional<FrameDescription> d = FrameDescriptionReader::Read(QByteArray(kSmall), error);
    ASSERT_TRUE(d) << error.toStdString();
    ASSERT_EQ(d->blocks.size(), 2);
    const FrameBlock& form1 = d->blocks[0];
    ASSERT_EQ(form1.lines.size(), 3); // the shorthand gives one line per y
    EXPECT_EQ(form1.lines[1].y1, 10);
    EXPECT_EQ(form1.lines[1].x2, 65);
    EXPECT_EQ(form1.cells[0].font, QStringLiteral("cell"));  // a code's default
    EXPECT_EQ(form1.cells[1].font, QStringLiteral("label")); // a label's default
    EXPECT_EQ(form1.cells[1].inset, 1);
    ASSERT_TRUE(d->blocks[1].when);
    EXPECT_EQ(d->blocks[1].when->kind, FrameCondition::Kind::Any);
}

TEST(FrameDescriptionReader, RefusesWhatItDoesNotKnow)
{
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"\"units\": \"mm\",", "\"units\": \"mm\", \"colour\": 1,", "description: unknown key \"colour\""},
        {"\"size\": [185, 55],", "\"size\": [185, 55], \"colour\": 1,", "blocks[0]: unknown key \"colour\""},
        {"\"code\": \"OBOZ\" },", "\"code\": \"OBOZ\", \"bold\": true },", "blocks[0].cells[0]: unknown key \"bold\""},
        {"\"code\": \"OBOZ\" },", "\"code\": \"OBOZ\", \"inventor\": \"LITE\" },",
         "blocks[0].cells[0]: \"inventor\" and \"only\" need version 2"},
        {"\"version\": 1", "\"version\": 3", "version: made by a newer version (3); this one reads up to 2"},
        {"mavo-eskd-frames", "mavo-catia-drawing", "format: not an ESKD frame description"},
        {"\"code\": \"OBOZ\" },", "\"code\": \"OBOS\" },", "blocks[0].cells[0].code: unknown code \"OBOS\""},
        {"\"label\": \"Изм.\"", "\"code\": \"IZME\" }, { \"box\": [0, 0, 1, 1], \"code\": \"IZME\"",
         "blocks[0].cells[2].code: \"IZME\" twice in form 1"},
        {"\"label\": \"Изм.\"", "\"label\": \"page\"", "blocks[0].cells[1].label: \"page\" would read as a code"},
        {"\"label\": \"Изм.\"", "\"label\": \"Изм.\", \"code\": \"IZME\"",
         "blocks[0].cells[1]: either \"code\" or \"label\" is expected"},
        {"\"weight\": \"thin\"", "\"weight\": \"hair\"", "blocks[0].lines[0].weight: unknown weight \"hair\""},
        {"\"angle\": 180", "\"angle\": 180, \"font\": \"huge\"", "blocks[1].cells[0].font: unknown font \"huge\""},
        {"block:form1.lt", "block:form9.lt", "blocks[1].anchor: block \"form9\" is not described before"},
        {"\"frame.rb\"", "\"frame.middle\"",
         "blocks[0].anchor: \"frame.\", \"sheet.\" or \"block:<id>.\" and a corner (lb, rb, lt, rt) is expected"},
        {"\"forms\": [\"1\"]", "\"forms\": [\"3\"]", "blocks[0].forms[0]: \"1\" or \"2\" is expected"},
        {"\"size\": [185, 55]", "\"size\": [185]", "blocks[0].size: 2 numbers are expected"},
        {"{ \"paper\": \"A4\" }", "{ \"paper\": \"A4\", \"orientation\": \"h\" }",
         "blocks[1].when.any[0]: one of \"paper\", \"orientation\", \"any\", \"all\", \"not\" is expected"},
        {"\"orientation\": \"v\"", "\"orientation\": \"q\"", "blocks[1].when.any[1].not.orientation: \"h\" or \"v\" is expected"},
        // A value of the wrong kind names the kind it should be.
        {"\"size\": [185, 55]", "\"size\": [185, \"55\"]", "blocks[0].size[1]: a number is expected"},
        {"\"code\": \"OBOZ\" },", "\"code\": 5 },", "blocks[0].cells[0].code: a text is expected"},
        {"\"size\": [185, 55]", "\"size\": 185", "blocks[0].size: a list is expected"},
        {"{ \"paper\": \"A4\" }", "\"A4\"", "blocks[1].when.any[0]: an object is expected"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(FrameDescriptionReader::Read(Changed(c.from, c.to), error)) << c.message;
        EXPECT_EQ(error, U(c.message));
    }
    QString error;
    EXPECT_FALSE(FrameDescriptionReader::Read("{ \"format\": ", error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("offset "))) << error.toStdString();
}

TEST(FrameDescriptionReader, TheShippedDescriptionReads)
{
    QString error;
    const std::optional<FrameDescription> d = FrameDescriptionReader::ReadFile(QStringLiteral(MAVO_FRAMES_DESCRIPTION), error);
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_EQ(d->version, 2);
    QString missing;
    EXPECT_FALSE(FrameDescriptionReader::ReadFile(QStringLiteral("/nonexistent/eskd-frames.json"), missing));
    EXPECT_EQ(missing, QStringLiteral("Файл /nonexistent/eskd-frames.json не может быть прочитан: файл не найден"));
}
