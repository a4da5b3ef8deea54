/*
 * Tests the cloud client's transport helpers on plain values, with no network. It covers the JSON
 * body builder and its string escaping, and the curl callbacks that report progress, feed an
 * upload from a string and collect a reply up to a size bound. It also covers the reply parser,
 * which accepts only an object with distinct keys, the range-checked number readers, and the
 * configuration read from environment variables with built-in defaults. Each callback is called
 * directly with the status struct curl would pass it, and the test then checks that struct's
 * fields.
 */
#include "CloudClient/CurlCallbacks.h"
#include "CloudClient/JsonBody.h"
#include "CloudClient/OmbraAPIHelper.h"
#include "CloudClient/ServiceConfiguration.h"
#include "CloudClient/ServiceReply.h"

#include "CallbackRecorder.h"
#include "JsonReading.h"
#include "ScopedEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cstring>

using Vantrel::CloudTransport::BuildJsonBody;
using Vantrel::CloudTransport::EscapeJsonString;
using Field = OmbraAPIHelper::CurlField;

namespace {

// An empty field list gives just the two braces. Fields are joined by a comma and a space, with a
// space after each colon.
TEST(JsonBody, LayoutOfTheFields)
{
    EXPECT_EQ(BuildJsonBody({}), "{}");
    const std::string body = BuildJsonBody({{"email", "x", false}, {"password", "y", false}});
    EXPECT_EQ(body, R"({"email": "x", "password": "y"})");
    // The length is 1 for the brace, 7 for "email", 2 for ": ", 3 for "x", 2 for ", ", 10 for
    // "password", 2, 3 and 1 for the closing brace, which makes 31. So no other padding or
    // separator is added.
    EXPECT_EQ(body.size(), 31u);
    // The file flag means nothing to the JSON form.
    EXPECT_EQ(BuildJsonBody({{"content", "'group_id':'7'", true}}), R"({"content": "'group_id':'7'"})");
}

TEST(JsonBody, ValuesAreEscapedAndStayValidJson)
{
    const struct
    {
        std::string raw;
        std::string escaped;
    } table[] = {
        {"plain value 123", "plain value 123"}, {"Zoë ✓", "Zoë ✓"},
        {"say \"hi\"", "say \\\"hi\\\""},       {"C:\\data", "C:\\\\data"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},        {std::string("\x01\x1f", 2), "\\u0001\\u001f"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(EscapeJsonString(row.raw), row.escaped);
        // The key itself holds a quote, so the round trip through Qt's parser checks that keys are
        // escaped too, not only values.
        const std::string body = BuildJsonBody({{"k\"ey", row.raw, false}});
        QJsonParseError error{};
        const QJsonObject parsed = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error).object();
        // An unparseable body ends the whole test here, since reading a value from a failed parse
        // would only add a misleading mismatch.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << body;
        // Getting the raw string back from the parsed body shows that the escaping reverses
        // exactly for every row.
        EXPECT_EQ(parsed.value("k\"ey").toString().toStdString(), row.raw);
    }
}

TEST(ProgressCallback, PercentFromDownloadThenUploadAndCancelFlagAndEachChangeIsTold)
{
    ProgStruct progress;
    TestSupport::CallbackRecorder<int> changes;
    // The recorder keeps each value passed to onPercent, so the last check can tell calls apart
    // from changes.
    progress.onPercent = changes.Callback();
    // Arguments follow curl's transfer-info order: download total, downloaded, upload total,
    // uploaded. 50 of 200 gives 25, and a zero return lets the transfer go on.
    EXPECT_EQ(progress_callback(&progress, 200, 50, 0, 0), 0);
    EXPECT_EQ(progress.percent, 25);
    EXPECT_EQ(progress_callback(&progress, 3, 1, 0, 0), 0);
    EXPECT_EQ(progress.percent, 33);  // truncated toward zero
    // With a download total of 0 the upload pair is used: 999 * 100 / 1000 = 99.9, which is
    // truncated to 99.
    EXPECT_EQ(progress_callback(&progress, 0, 0, 1000, 999), 0);
    EXPECT_EQ(progress.percent, 99);  // upload progress when nothing is downloaded
    EXPECT_EQ(progress_callback(&progress, 0, 0, 0, 0), 0);
    EXPECT_EQ(progress.percent, 99);  // both totals 0: keeps its value
    progress.cancel = true;
    // With cancel set, the callback returns non-zero, which curl takes as a request to abort. It
    // still stores the new 50 percent first.
    EXPECT_NE(progress_callback(&progress, 10, 5, 0, 0), 0);
    EXPECT_EQ(progress.percent, 50);
    using Change = std::tuple<int>;
    // The all-zero call left 99 as it was and gave no notice, so five calls produce four notices.
    EXPECT_EQ(changes.Calls(), (std::vector<Change>{{25}, {33}, {99}, {50}})) << "told once per change, not per call";
}

TEST(PayloadSource, HandsOutTheTextABufferAtATime)
{
    UploadStatus empty;
    char buffer[8];
    EXPECT_EQ(payload_source(buffer, 1, sizeof buffer, &empty), 0u);

    UploadStatus upload;
    upload.text = "Subject: x\r\n\r\nbody";
    // A zero size or a zero count offers no room. Nothing is copied and bytes_read stays at 0,
    // which the final check relies on.
    EXPECT_EQ(payload_source(buffer, 0, 8, &upload), 0u);
    EXPECT_EQ(payload_source(buffer, 8, 0, &upload), 0u);
    // The 18-byte text comes out as 8, 8 and 2 bytes, and then a 0, which ends the loop the way a
    // 0 from a curl read callback ends an upload.
    std::string sent;
    size_t got;
    while ((got = payload_source(buffer, 1, sizeof buffer, &upload)) > 0) sent.append(buffer, got);
    EXPECT_EQ(sent, upload.text);
    // bytes_read is the cursor that each call advances, so after the whole text it equals the
    // text's size.
    EXPECT_EQ(upload.bytes_read, upload.text.size());
}

TEST(WriteData, AppendsEveryChunk)
{
    ReplyBuffer reply;
    char first[] = "{\"a\":";
    char second[] = "1}";
    // Returning the full count tells curl the chunk was taken. A reply split in the middle of a
    // token still joins into the whole text.
    EXPECT_EQ(write_data(first, 1, std::strlen(first), &reply), std::strlen(first));
    EXPECT_EQ(write_data(second, 1, std::strlen(second), &reply), std::strlen(second));
    EXPECT_EQ(reply.bytes, "{\"a\":1}");
}

TEST(WriteData, AReplyPastItsBoundIsRefusedAndMarked)
{
    ReplyBuffer reply;
    // Two halves reach the bound exactly and are both accepted, so a reply of exactly
    // kMaxReplyBytes is allowed.
    std::string chunk(kMaxReplyBytes / 2, ' ');
    EXPECT_EQ(write_data(&chunk[0], 1, chunk.size(), &reply), chunk.size());
    EXPECT_EQ(write_data(&chunk[0], 1, chunk.size(), &reply), chunk.size());
    // One byte more is refused with a 0 return, which curl treats as a write error. The buffer
    // keeps what it already had instead of being cut back.
    EXPECT_EQ(write_data(&chunk[0], 1, 1, &reply), 0u);
    EXPECT_TRUE(reply.tooLarge);
    EXPECT_EQ(reply.bytes.size(), kMaxReplyBytes);
}

// Numbers in replies come from a server we do not control: anything that does
// not fit the integer it becomes reads as 0 instead of an undefined cast.
TEST(ServiceReply, OnlyAnObjectWithDistinctKeysIsAReply)
{
    const struct
    {
        const char* text;
        bool reply;
    } table[] = {
        {R"({"success": true, "data": {"code": 1}})", true},
        {R"({"success": true, "success": false})", false},
        {R"({"data": {"a": [1], "a": [2]}})", false},  // repeated inside: Qt's parser lost memory on it
        {R"({"data": [{"a": 1}, {"a": 2}]})", true},   // the same key in two objects is no repeat
        {R"([1, 2])", false},
        {R"({"success": tru)", false},
        {"", false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        const QJsonObject reply = Vantrel::CloudTransport::ParseServiceReply(row.text);
        // Refusal shows as an empty object, so a non-empty result means the text was accepted.
        EXPECT_EQ(!reply.isEmpty(), row.reply);
    }
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += R"({"a": )";
    deep += "1" + std::string(100, '}');
    // A hundred nested objects, each legal on its own, are refused as a whole, so the parser stops
    // at some depth of at most 100.
    EXPECT_TRUE(Vantrel::CloudTransport::ParseServiceReply(deep).isEmpty());
    // Up to the first NUL, as before.
    EXPECT_FALSE(Vantrel::CloudTransport::ParseServiceReply(std::string("{\"a\": 1}\0{", 10)).isEmpty());
}

TEST(JsonReading, NumbersAreRangeCheckedBeforeTheyBecomeIntegers)
{
    using Vantrel::CloudTransport::ReadInteger;
    using Vantrel::CloudTransport::ReadInteger32;
    const QJsonObject reply = QJsonDocument::fromJson(R"({"big": 1e300, "neg": -1e300, "half": 2.5,
        "fits": 12345678, "text": "42", "wide": 5000000000, "words": "inf", "min": -2147483648})")
                                  .object();
    struct Case
    {
        const char* key;
        int64_t whole;
        int32_t narrow;
    } cases[] = {
        {"big", 0, 0},    {"neg", 0, 0},           {"half", 0, 0},  {"fits", 12345678, 12345678},
        {"text", 42, 42}, {"wide", 5000000000, 0}, {"words", 0, 0}, {"min", -2147483648LL, INT32_MIN},
    };
    // A fractional value is read as 0 rather than rounded, and a numeric string is parsed. The
    // 32-bit reader gives 0 for 5000000000 even though it fits 64 bits, while INT32_MIN itself,
    // the lowest value, still passes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ReadInteger(reply.value(c.key)), c.whole);
        EXPECT_EQ(ReadInteger32(reply.value(c.key)), c.narrow);
    }
    // Byte counts behave differently and saturate: 1e300 becomes the largest unsigned value, and a
    // negative count becomes 0.
    EXPECT_EQ(Vantrel::CloudTransport::ByteCount(1e300), UINT64_MAX);
    EXPECT_EQ(Vantrel::CloudTransport::ByteCount(-5), 0u);
    // A string spelling infinity is not taken as a number, so ReadNumber gives 0.0 for it.
    EXPECT_EQ(Vantrel::CloudTransport::ReadNumber(QJsonValue(QString("inf"))), 0.0);
}

TEST(Configuration, DefaultsAndEnvironmentOverrides)
{
    using namespace Vantrel::ServiceConfiguration;
    {
        // Each override lasts only for this inner block. Passing nullptr here lets the built-in
        // defaults be read.
        TestSupport::ScopedEnvironmentVariable host("VANTREL_CLOUD_HOST", nullptr);
        TestSupport::ScopedEnvironmentVariable key("VANTREL_CLOUD_API_KEY", nullptr);
        TestSupport::ScopedEnvironmentVariable relay("VANTREL_MAIL_RELAY", nullptr);
        EXPECT_EQ(CloudApiKey(), "Rq4Nu2RmXl6Ev7BrXv9Ln4Fx3Rz1St0UoLg4IjEj8SeRw3Iv9Wy7Ao3Bf0Dh4Ga1");
        // The default key is checked both by its full text and by its length of 64.
        EXPECT_EQ(CloudApiKey().size(), 64u);
        EXPECT_EQ(CloudBaseUrl(), "https://" + CloudHost() + "/api/");
        // rfind(":587") landing at size minus 4 means the default relay URL ends in the port 587.
        EXPECT_EQ(MailRelayUrl().rfind(":587"), MailRelayUrl().size() - 4);
    }
    TestSupport::ScopedEnvironmentVariable host("VANTREL_CLOUD_HOST", "127.0.0.1:4443");
    TestSupport::ScopedEnvironmentVariable relay("VANTREL_MAIL_RELAY", "mail.example.test");
    TestSupport::ScopedEnvironmentVariable sender("VANTREL_MAIL_SENDER", "me@example.test");
    EXPECT_EQ(CloudBaseUrl(), "https://127.0.0.1:4443/api/");
    EXPECT_EQ(MailRelayUrl(), "smtp://mail.example.test:587");
    EXPECT_EQ(MailSenderAddress(), "me@example.test");
    // The From header carries the sender address in angle brackets. Whatever surrounds it is not
    // checked.
    EXPECT_NE(MailFromHeaderValue().find("<me@example.test>"), std::string::npos);
    // Setting the same variable again while the first override is alive replaces its value, and a
    // port that the relay names itself is kept.
    TestSupport::ScopedEnvironmentVariable relayWithPort("VANTREL_MAIL_RELAY", "127.0.0.1:2525");
    EXPECT_EQ(MailRelayUrl(), "smtp://127.0.0.1:2525");
}

}  // namespace
