// The three request forms as the service sees them on the wire.

#include "CloudClient/CurlSession.h"
#include "CloudClient/OmbraAPIHelper.h"

#include "CloudTestFixture.h"

#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "TimeScale.h"

#include <QJsonObject>
#include <wx/filename.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using Field = OmbraAPIHelper::CurlField;
using TestDoubles::RecordedRequest;

namespace {

const std::string kKey = "X-Authorization: Rq4Tz9WmXc2Lb7NvHs5Ke3Pj8Gd1Fa6YuQo0ViEt4BnMr7Sw2Cx9Zh5Jl3Dp8Ag1";

// Rebuilds each recorded header as a "Name: value" line in the order the double received them.
// Tests compare whole vectors, so both the content and the order of the headers are checked.
std::vector<std::string> HeaderLines(const RecordedRequest& request)
{
    std::vector<std::string> lines;
    for (const auto& [name, value] : request.headers) lines.push_back(name + ": " + value);
    return lines;
}

// Fills a string with a fixed, repeatable byte pattern that covers all 256 byte values, so any
// text-only or NUL-terminated handling shows up as a mismatch. Index 0 gives a NUL, and index 1
// gives 7919 & 0xff = 239. The i / 251 term shifts the pattern every 251 bytes so that it does not
// simply repeat every 256.
std::string BinaryBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + i / 251) & 0xff);
    return bytes;
}

// Registers experiment 12345678 with the service double before each test, so every test can name
// that code. Each test gets a fresh client because the client is a fixture member.
class RequestForms : public CloudDoublesTest
{
protected:
    void SetUp() override
    {
        CloudDoublesTest::SetUp();
        Service().AddExperiment(12345678, "Reaction times", "2099-12-31",
                                TestDoubles::InfoFileText("researcher@example.test"));
    }

    std::string HostLine() { return "Host: " + Service().Host(); }

    // Expects exactly one request since the last clear, then clears the log so the next call in
    // the same test is counted from zero. When nothing was recorded it returns an empty request,
    // so the later checks fail instead of reading front() of an empty vector.
    RecordedRequest OnlyRequest()
    {
        const auto requests = Service().Requests();
        EXPECT_EQ(requests.size(), 1u);
        Service().ClearRequests();
        return requests.empty() ? RecordedRequest{} : requests.front();
    }

    OmbraAPIHelper client;
    // An empty field list. It gives no body to the JSON form, and it turns the multipart form into
    // a plain GET, as the test below shows.
    std::vector<Field> none;
};

TEST_F(RequestForms, JsonGetSendsFourHeaderLinesAndNoBody)
{
    const QJsonObject reply =
        client.MakeCurlCallNew("user/v1/get-experiment-details/12345678", none, OmbraAPIHelper::GET, nullptr);
    EXPECT_TRUE(reply.value("success").toBool());
    EXPECT_FALSE(client.DidCurlRequestFail()) << client.GetCurlErrString();
    const RecordedRequest request = OnlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/api/user/v1/get-experiment-details/12345678");
    // The JSON form sends exactly these four lines in this order: host, accept, key, content type,
    // with no bearer line before a login.
    const std::vector<std::string> expected{HostLine(), "accept: application/json", kKey,
                                            "Content-Type: application/json"};
    EXPECT_EQ(HeaderLines(request), expected);
    EXPECT_TRUE(request.body.empty());
    EXPECT_FALSE(request.HasHeader("X-CSRF-TOKEN"));
}

TEST_F(RequestForms, JsonMethodsAndBodiesByTable)
{
    const struct
    {
        OmbraAPIHelper::HTTPRequest method;
        const char* wireMethod;
        std::vector<Field> fields;
        std::string body;
    } table[] = {
        {OmbraAPIHelper::POST,
         "POST",
         {{"email", "x", false}, {"password", "y", false}},
         R"({"email": "x", "password": "y"})"},
        {OmbraAPIHelper::PUT, "PUT", {{"content", "'group_id':'12'", false}}, R"({"content": "'group_id':'12'"})"},
        {OmbraAPIHelper::PATCH, "PATCH", {{"number_of_days", "30", false}}, R"({"number_of_days": "30"})"},
        {OmbraAPIHelper::DELETE, "DELETE", {}, ""},
        {OmbraAPIHelper::PUT, "PUT", {}, ""},
        {OmbraAPIHelper::POST, "POST", {}, ""},  // an empty body, not one read from stdin
        {OmbraAPIHelper::POST, "POST", {{"name", "Zoë \"Z\" \\ \n", false}}, "{\"name\": \"Zoë \\\"Z\\\" \\\\ \\n\"}"},
    };
    // Each row is a copy, and OnlyRequest clears the log between rows, so each row is checked
    // against its own request only.
    for (auto row : table) {
        // The parentheses build a std::string first, because wireMethod is a const char* and
        // adding two raw string pointers does not compile.
        SCOPED_TRACE(row.wireMethod + (" " + row.body));
        client.MakeCurlCallNew("user/v1/some-endpoint", row.fields, row.method, nullptr);
        const RecordedRequest request = OnlyRequest();
        EXPECT_EQ(request.method, row.wireMethod);
        // Fields become a JSON object with ", " and ": " separators and string values. The last
        // row shows that quotes, backslashes and newlines are escaped while non-ASCII text passes
        // through unchanged.
        EXPECT_EQ(request.body, row.body);
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        EXPECT_EQ(request.Header("accept"), "application/json");
        EXPECT_EQ(request.Header("X-Authorization"), Service().ApiKey());
        EXPECT_FALSE(request.HasHeader("Authorization"));
        // An empty body may go with no Content-Length header or with one of "0", but never with a
        // length from some other source.
        if (row.body.empty()) {
            EXPECT_TRUE(!request.HasHeader("Content-Length") || request.Header("Content-Length") == "0");
        }
    }
}

TEST_F(RequestForms, BearerLineStandsThirdAfterALoginAndGoesAfterAFailedOne)
{
    // A successful login stores a token that later calls send as a bearer line.
    ASSERT_TRUE(client.Login("researcher@example.test", "correct horse"));
    Service().ClearRequests();
    SubDetail profile;
    ASSERT_TRUE(client.GetUserProfile(profile));
    RecordedRequest request = OnlyRequest();
    std::vector<std::string> lines = HeaderLines(request);
    // Five lines after a login: host, accept, key, bearer, content type. The bearer line sits
    // between the key and the content type.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "accept: application/json");
    EXPECT_EQ(lines[2], kKey);
    // rfind with position 0 is a prefix test; it returns 0 only when the line starts with the
    // prefix.
    EXPECT_EQ(lines[3].rfind("Authorization: Bearer ", 0), 0u) << lines[3];
    // The token after the prefix must not be empty.
    EXPECT_GT(lines[3].size(), std::string("Authorization: Bearer ").size());
    EXPECT_EQ(lines[4], "Content-Type: application/json");

    // The bearer line goes to the multipart and download forms as well.
    client.MakeFileDLRequest("user/v1/download-info-file", 12345678, (Service().StateDir() + "/dl").c_str());
    EXPECT_TRUE(OnlyRequest().HasHeader("Authorization"));

    // A failed login drops the earlier token, so the next profile request goes out with only four
    // lines and fails.
    EXPECT_FALSE(client.Login("researcher@example.test", "wrong"));
    Service().ClearRequests();
    EXPECT_FALSE(client.GetUserProfile(profile));
    request = OnlyRequest();
    EXPECT_FALSE(request.HasHeader("Authorization"));
    EXPECT_EQ(HeaderLines(request).size(), 4u);
}

TEST_F(RequestForms, MultipartPartsAndFileBytesArriveUnchanged)
{
    const std::string file = Service().StateDir() + "/Task Data.txt";
    // 70000 bytes of binary data with an embedded NUL at the start, so a file read as text would
    // not compare equal.
    const std::string bytes = BinaryBytes(70000);
    TestSupport::WriteWholeFile(file, bytes);
    std::vector<Field> fields{
        {"experiment_code", "12345678", false}, {"result_file", file, true}, {"note", "two words", false}};
    const QJsonObject reply = client.MakeCurlCall("user/v1/upload-result", fields, nullptr);
    EXPECT_TRUE(reply.value("success").toBool()) << client.GetCurlErrString();
    const RecordedRequest request = OnlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/user/v1/upload-result");
    const std::vector<std::string> lines = HeaderLines(request);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], HostLine());
    EXPECT_EQ(lines[1], "accept: application/json");
    EXPECT_EQ(lines[2], kKey);
    // Only the prefix is checked because the boundary differs on each request.
    EXPECT_EQ(request.Header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_FALSE(request.HasHeader("X-CSRF-TOKEN"));

    ASSERT_EQ(request.parts.size(), 3u);
    EXPECT_EQ(request.parts[0].name, "experiment_code");
    EXPECT_FALSE(request.parts[0].isFile);
    EXPECT_EQ(request.parts[0].data, "12345678");
    EXPECT_EQ(request.parts[1].name, "result_file");
    EXPECT_TRUE(request.parts[1].isFile);
    // Only the base name travels as the part's filename; the space is kept and the folder path is
    // not sent.
    EXPECT_EQ(request.parts[1].filename, "Task Data.txt");
    EXPECT_TRUE(request.parts[1].data == bytes) << "file bytes differ";
    EXPECT_EQ(request.parts[2].data, "two words");
    // The service double has also stored the upload as a result, byte for byte.
    ASSERT_EQ(Service().Results(12345678).size(), 1u);
    EXPECT_TRUE(Service().Results(12345678)[0].second == bytes);
}

TEST_F(RequestForms, MultipartWithoutFieldsIsAPlainGet)
{
    client.MakeCurlCall("user/v1/get-all-experiments", none, nullptr);
    const RecordedRequest request = OnlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.body.empty());
    // With no fields there is no Content-Type line at all, only host, accept and key.
    const std::vector<std::string> expected{HostLine(), "accept: application/json", kKey};
    EXPECT_EQ(HeaderLines(request), expected);
}

TEST_F(RequestForms, DownloadsWriteTheBytesWithTheirOwnHeaders)
{
    // An odd size, so the check does not pass only for sizes that fall on some buffer boundary.
    const std::string package = BinaryBytes(123457);
    Service().WriteExperimentFile(12345678, "package", package);
    const std::string target = Service().StateDir() + "/pkg.tar.gz";

    EXPECT_TRUE(client.MakeFileDLRequest("user/v1/download-experiment", 12345678, target.c_str()));
    EXPECT_FALSE(client.DidCurlRequestFail()) << client.GetCurlErrString();
    // The same target is written twice in this test. Equality after the second download shows the
    // file is replaced, not appended to, since an append would double its size.
    EXPECT_TRUE(TestSupport::ReadWholeFile(target) == package);
    RecordedRequest request = OnlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/api/user/v1/download-experiment/12345678");
    std::vector<std::string> expected{HostLine(), "accept: application/json", kKey};
    EXPECT_EQ(HeaderLines(request), expected);

    ProgStruct progress;
    EXPECT_TRUE(client.MakeFileDLRequest_Progress("user/v1/download-experiment", 12345678, &progress, target.c_str()));
    EXPECT_TRUE(TestSupport::ReadWholeFile(target) == package);
    // The progress form ends at exactly 100 once all bytes arrive.
    EXPECT_EQ(progress.percent, 100);
    request = OnlyRequest();
    expected = {HostLine(), "Accept: */*", kKey};  // libcurl's own accept line, as no list entry replaces it
    EXPECT_EQ(HeaderLines(request), expected);
}

TEST_F(RequestForms, ErrorReplyIsWrittenIntoTheFileAndStatusMarksTheFailure)
{
    const std::string target = Service().StateDir() + "/exp_info";
    Service().SetSwitches(R"({"json_error_files": ["info"], "json_error_status": 404})");
    // MakeFileDLRequest returns true here, as it does in the failure tests below. The failure is
    // read from DidCurlRequestFail, not from the return value.
    EXPECT_TRUE(client.MakeFileDLRequest("user/v1/download-info-file", 12345678, target.c_str()));
    EXPECT_TRUE(client.DidCurlRequestFail());
    EXPECT_NE(client.GetCurlErrString().find("404"), std::string::npos) << client.GetCurlErrString();
    // The 404 reply body is written into the target file rather than discarded.
    EXPECT_NE(TestSupport::ReadWholeFile(target).find("\"success\": false"), std::string::npos);

    // A JSON reply with an error status is still parsed.
    Service().SetSwitches(R"({"status": {"get-experiment-details": 500}})");
    const QJsonObject reply =
        client.MakeCurlCallNew("user/v1/get-experiment-details/12345678", none, OmbraAPIHelper::GET, nullptr);
    // With status 500 the JSON body is still parsed and returned, while the failure flag and the
    // API error text record the status.
    EXPECT_TRUE(reply.value("success").toBool());
    EXPECT_TRUE(client.DidCurlRequestFail());
    EXPECT_NE(client.GetApiErrString().find("500"), std::string::npos);

    // The next request starts clean.
    Service().ClearSwitches();
    client.MakeCurlCallNew("user/v1/get-experiment-details/12345678", none, OmbraAPIHelper::GET, nullptr);
    // Failure state from the previous request does not carry over; each request resets both the
    // flag and the message.
    EXPECT_FALSE(client.DidCurlRequestFail());
    EXPECT_TRUE(client.GetCurlErrString().empty());
}

TEST_F(RequestForms, DownloadIntoAnUnwritablePlaceFails)
{
    // The folder does not exist. The error names the full path, and the missing file is detected
    // before anything is sent.
    const std::string target = Service().StateDir() + "/no/such/folder/file";
    EXPECT_TRUE(client.MakeFileDLRequest("user/v1/download-info-file", 12345678, target.c_str()));
    EXPECT_TRUE(client.DidCurlRequestFail());
    EXPECT_NE(client.GetCurlErrString().find(target), std::string::npos) << client.GetCurlErrString();
    EXPECT_TRUE(Service().Requests().empty());
}

TEST_F(RequestForms, BrokenDownloadIsATransferFailure)
{
    Service().WriteExperimentFile(12345678, "package", BinaryBytes(50000));
    Service().SetSwitches(R"({"broken_download": true})");
    const std::string target = Service().StateDir() + "/pkg.zip";
    EXPECT_TRUE(client.MakeFileDLRequest("user/v1/download-experiment", 12345678, target.c_str()));
    // A transfer cut short is a failure even though the call itself returns true.
    EXPECT_TRUE(client.DidCurlRequestFail());
    EXPECT_FALSE(client.GetCurlErrString().empty());
}

// A server that announces a gigabyte and keeps sending is cut off at the bound,
// in bounded memory and disk, with a message that names the bound.
TEST_F(RequestForms, EndlessRepliesAndDownloadsStopAtTheirBound)
{
    Service().SetSwitches(R"({"endless_reply": ["get-experiment-details", "download-experiment"]})");
    // This shadows the fixture's member of the same name; both are empty lists.
    std::vector<OmbraAPIHelper::CurlField> none;
    client.MakeCurlCallNew("user/v1/get-experiment-details/12345678", none, OmbraAPIHelper::GET, nullptr);
    EXPECT_TRUE(client.DidCurlRequestFail());
    // The reply bound is a fixed constant, and its value appears in the error text.
    EXPECT_NE(client.GetCurlErrString().find(std::to_string(kMaxReplyBytes)), std::string::npos)
        << client.GetCurlErrString();

    // 1u << 20 = 1048576 bytes. The download bound is set per client, and the file on disk must
    // not exceed it.
    const std::uint64_t limit = 1u << 20;
    client.SetDownloadLimit(limit);
    const std::string target = Service().StateDir() + "/endless.tar.gz";
    EXPECT_TRUE(client.MakeFileDLRequest("user/v1/download-experiment", 12345678, target.c_str()));
    EXPECT_TRUE(client.DidCurlRequestFail());
    EXPECT_NE(client.GetCurlErrString().find(std::to_string(limit)), std::string::npos) << client.GetCurlErrString();
    EXPECT_LE(wxFileName::GetSize(target).GetValue(), static_cast<wxLongLong_t>(limit));
    Service().ClearSwitches();
}

// Each way a request can fail is told apart, so that the participant reads what
// went wrong instead of "invalid experiment ID" for every network problem.
TEST_F(RequestForms, FailuresAreClassifiedByWhatWentWrong)
{
    using Vantrel::TransferFailure;
    std::vector<Field> none;
    // Runs one details request and returns how the client classified its outcome.
    auto details = [&] {
        client.MakeCurlCallNew("user/v1/get-experiment-details/12345678", none, OmbraAPIHelper::GET, nullptr);
        return client.GetTransferFailure();
    };
    EXPECT_EQ(details(), TransferFailure::None);

    Service().SetSwitches(R"({"status": {"get-experiment-details": 500}})");
    // An error status from the service counts as Service.
    EXPECT_EQ(details(), TransferFailure::Service);
    Service().SetSwitches(R"({"fail": ["get-experiment-details"], "status": {"get-experiment-details": 404}})");
    // A refusal reply with 404 counts as Refused, which is distinct from a service error.
    EXPECT_EQ(details(), TransferFailure::Refused);
    Service().ClearSwitches();
    {
        // Without the test authority the double's certificate is unverifiable.
        TestSupport::ScopedEnvironmentVariable noExtraAuthority("VANTREL_CA_BUNDLE", nullptr);
        EXPECT_EQ(details(), TransferFailure::Certificate) << client.GetCurlErrString();
    }
    {
        // Nothing is expected to listen on this loopback port, so the connection itself fails and
        // counts as Network.
        TestSupport::ScopedEnvironmentVariable closedPort("VANTREL_CLOUD_HOST", "127.0.0.1:9");
        EXPECT_EQ(details(), TransferFailure::Network) << client.GetCurlErrString();
    }
    // For Refused the caller's step text is returned unchanged. For Network a different message
    // replaces it.
    EXPECT_EQ(Vantrel::DescribeTransferFailure(TransferFailure::Refused, "step text"), "step text");
    EXPECT_NE(Vantrel::DescribeTransferFailure(TransferFailure::Network, "step text"), "step text");
}

// A deadline bounds every request, whatever the server does; one that has passed
// sends nothing at all.
TEST_F(RequestForms, ADeadlineEndsASilentServerAndStopsLaterRequests)
{
    Service().SetSwitches(R"({"delay_seconds": {"get-experiment-details": 20}})");
    std::vector<Field> none;
    const auto start = std::chrono::steady_clock::now();
    // The deadline is 700 ms while the double delays 20 s. The call must end with TimedOut within
    // 700 ms plus the allowed lateness.
    client.SetDeadline(start + std::chrono::milliseconds(700));
    client.MakeCurlCallNew("user/v1/get-experiment-details/12345678", none, OmbraAPIHelper::GET, nullptr);
    EXPECT_EQ(client.GetTransferFailure(), Vantrel::TransferFailure::TimedOut) << client.GetCurlErrString();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(700 + long(TestSupport::kLateMs)));

    const size_t requests = Service().Requests().size();
    const std::string target = Service().StateDir() + "/late-info";
    client.MakeFileDLRequest("user/v1/download-info-file", 12345678, target.c_str());
    EXPECT_EQ(client.GetTransferFailure(), Vantrel::TransferFailure::TimedOut);
    // Once the deadline has passed, a later request fails as TimedOut without reaching the server,
    // so the request count stays the same.
    EXPECT_EQ(Service().Requests().size(), requests);
    client.ClearDeadline();
    Service().ClearSwitches();
}

TEST_F(RequestForms, ProgressIsReportedAndTheCancelFlagEndsTheTransfer)
{
    const std::string package = BinaryBytes(400000);
    Service().WriteExperimentFile(12345678, "package", package);
    // At 100000 bytes per second, 400000 bytes take about four seconds, which leaves time to see
    // 10 percent and cancel midway.
    Service().SetSwitches(R"({"throttle_bytes_per_second": 100000})");
    const std::string target = Service().StateDir() + "/slow.tar.gz";

    ProgStruct progress;
    std::atomic<bool> done{false};
    // The worker is a copy of the client, and only the copy runs the transfer on the other thread.
    // The check at the end shows that the copy keeps its own failure state.
    OmbraAPIHelper worker = client;
    std::thread transfer([&] {
        worker.MakeFileDLRequest_Progress("user/v1/download-experiment", 12345678, &progress, target.c_str());
        done = true;
    });
    // The wait also ends if the transfer finishes early, so the join below cannot hang. Ten
    // percent here is 40000 of the 400000 bytes.
    TestSupport::WaitUntil([&] { return progress.percent >= 10 || done; });
    const int seen = progress.percent;
    // Setting the cancel flag in the shared progress struct ends the transfer. The partial file
    // then stays shorter than the package.
    progress.cancel = true;
    transfer.join();
    EXPECT_GE(seen, 10);
    EXPECT_LT(seen, 100);
    EXPECT_TRUE(worker.DidCurlRequestFail());
    EXPECT_LT(TestSupport::ReadWholeFile(target).size(), package.size());
    EXPECT_FALSE(client.DidCurlRequestFail());  // the copy's failure is its own
}

TEST_F(RequestForms, UploadProgressIsReported)
{
    const std::string file = Service().StateDir() + "/big.bin";
    TestSupport::WriteWholeFile(file, BinaryBytes(300000));
    std::vector<Field> fields{{"experiment_code", "12345678", false}, {"result_file", file, true}};
    ProgStruct progress;
    client.MakeCurlCall("user/v1/upload-result", fields, &progress);
    // Upload progress reaches exactly 100 once the whole multipart body is sent.
    EXPECT_EQ(progress.percent, 100);
}

TEST_F(RequestForms, UntrustedCertificateFailsTheRequest)
{
    // A second double with its own authority, which the configured bundle does not cover. The host
    // variable then points the client at it.
    TestDoubles::CloudServiceDouble stranger;  // its own authority, not in the bundle
    std::string error;
    ASSERT_TRUE(stranger.Start(&error)) << error;
    TestSupport::ScopedEnvironmentVariable host("VANTREL_CLOUD_HOST", stranger.Host().c_str());

    const QJsonObject reply =
        client.MakeCurlCallNew("user/v1/get-experiment-details/12345678", none, OmbraAPIHelper::GET, nullptr);
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_TRUE(client.DidCurlRequestFail());
    EXPECT_NE(client.GetCurlErrString().find("certificate"), std::string::npos) << client.GetCurlErrString();
    // Certificate checking rejects the connection before any request is sent, so the stranger
    // records nothing.
    EXPECT_TRUE(stranger.Requests().empty());

    ExpInfo info;
    EXPECT_FALSE(client.GetExperimentDetail(12345678, info));
    // Without the extra bundle the doubles' own authority is not trusted either.
    TestSupport::ScopedEnvironmentVariable noBundle("VANTREL_CA_BUNDLE", nullptr);
    TestSupport::ScopedEnvironmentVariable ownHost("VANTREL_CLOUD_HOST", Service().Host().c_str());
    EXPECT_FALSE(client.GetExperimentDetail(12345678, info));
    EXPECT_TRUE(client.DidCurlRequestFail());
}

TEST_F(RequestForms, ApiKeyComesFromTheConfiguration)
{
    // The environment value replaces the configured key on the wire for every request while this
    // object lives.
    TestSupport::ScopedEnvironmentVariable key("VANTREL_CLOUD_API_KEY", "another-key");
    const QJsonObject reply =
        client.MakeCurlCallNew("user/v1/get-experiment-details/12345678", none, OmbraAPIHelper::GET, nullptr);
    EXPECT_EQ(OnlyRequest().Header("X-Authorization"), "another-key");
    // The double accepts only its own key, so the reply reports no success.
    EXPECT_FALSE(reply.value("success").toBool());  // the double knows only its own key
}

// A factory that always fails, used to make every transfer start without a handle.
CURL* NoHandle() { return nullptr; }

TEST_F(RequestForms, NoTransferHandleIsAFailure)
{
    // The override applies to all three forms below. It is removed before any expectation so that
    // it cannot leak into later tests.
    Vantrel::CloudTransport::OverrideEasyHandleCreationForTesting(NoHandle);
    const std::string target = Service().StateDir() + "/never";
    const QJsonObject reply =
        client.MakeCurlCallNew("user/v1/get-experiment-details/12345678", none, OmbraAPIHelper::GET, nullptr);
    const bool jsonFailed = client.DidCurlRequestFail();
    std::vector<Field> fields{{"experiment_code", "1", false}};
    const QJsonObject multipart = client.MakeCurlCall("user/v1/upload-result", fields, nullptr);
    const bool multipartFailed = client.DidCurlRequestFail();
    const bool downloaded = client.MakeFileDLRequest("user/v1/download-info-file", 12345678, target.c_str());
    const bool downloadFailed = client.DidCurlRequestFail();
    Vantrel::CloudTransport::OverrideEasyHandleCreationForTesting(nullptr);

    EXPECT_TRUE(reply.isEmpty());
    EXPECT_TRUE(jsonFailed);
    EXPECT_TRUE(multipart.isEmpty());
    EXPECT_TRUE(multipartFailed);
    // The download form returns true even without a handle. The failure shows only through the
    // flag, and no file is created.
    EXPECT_TRUE(downloaded);
    EXPECT_TRUE(downloadFailed);
    EXPECT_FALSE(std::ifstream(target).good());
    EXPECT_TRUE(Service().Requests().empty());
}

TEST_F(RequestForms, NonJsonReplyGivesAnEmptyObject)
{
    // The information file is plain text, not JSON.
    const QJsonObject reply =
        client.MakeCurlCallNew("user/v1/download-info-file/12345678", none, OmbraAPIHelper::GET, nullptr);
    // A plain-text reply is not treated as a request failure; parsing simply yields an empty
    // object.
    EXPECT_FALSE(client.DidCurlRequestFail());
    EXPECT_TRUE(reply.isEmpty());
}

}  // namespace
