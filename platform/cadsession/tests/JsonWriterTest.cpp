// The fast writer: what Qt's reader reads back, keys sorted, texts
// escaped, numbers in their shortest exact form.
#include "platform/cadsession/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using cadsession::JsonArrayOut;
using cadsession::JsonObjectOut;
using cadsession::JsonText;

TEST(SessionJsonWriter, WritesWhatTheReaderReadsBackInOneForm)
{
    const QString hostile = QStringLiteral("\"quoted\" \\ back\nline\ttab \x01 Лист — end");
    JsonObjectOut inner;
    inner.Add("z", 1).Add("a", hostile);
    JsonObjectOut top;
    top.Add("version", 1)
        .Add("format", QStringLiteral("mavo-test"))
        .Add("numbers", JsonArrayOut().Add(7.85e-06).Add(0.1).Add(120.0).Add(-3.5).Add(1e300))
        .Add("inner", inner)
        .Add("flag", false)
        .Add("nothing", JsonText::Null())
        .AddList("empty", JsonArrayOut());
    const QByteArray bytes = top.Bytes();
    EXPECT_EQ(bytes.left(60), QByteArray("{\"flag\":false,\"format\":\"mavo-test\",\"inner\":{\"a\":\"\\\"quoted\\\" "));
    EXPECT_TRUE(bytes.contains("\"numbers\":[7.85e-06,0.1,120,-3.5,1e+300]")) << bytes.toStdString();
    QJsonParseError error;
    const QJsonObject read = QJsonDocument::fromJson(bytes, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(read.value("inner").toObject().value("a").toString(), hostile);
    EXPECT_EQ(read.value("numbers").toArray().at(0).toDouble(), 7.85e-06);
    EXPECT_EQ(read.value("numbers").toArray().at(1).toDouble(), 0.1);
    EXPECT_FALSE(read.contains("empty")) << "an empty list is left out";
    EXPECT_TRUE(read.value("nothing").isNull());
}

} // namespace
