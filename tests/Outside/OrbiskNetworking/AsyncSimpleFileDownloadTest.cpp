/*
 * Tests the asynchronous file download against a local serving double process, using a layer whose
 * completions run only when the test polls it. The fixture writes the reply bytes to a temporary
 * file for the double to serve. It points VANTREL_CA_BUNDLE at the double's certificate authority
 * so the download accepts the double's certificate. Each test starts a download and then waits for
 * one of two things: the double seeing the request, or a completion queueing in the layer. It then
 * polls until the Answer recorder holds the result. Because delivery happens only inside polling,
 * tests can check that nothing arrived before a poll, or that nothing arrived after Stop.
 */
#include "OrbiskNetworking/VTSdkNetConnectionInfo.h"
#include "OrbiskThreads/AsynchronousServicesLayer.h"
#include "AnswerRecorder.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "TimeScale.h"
#include "VersionDoubleProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>

using OrbiskSDK::VTSdkNetConnectionInfo;
using TestSupport::Answer;
using TestSupport::VersionDoubleProcess;
using Clock = std::chrono::steady_clock;

namespace {

// The download's time limits where the test waits for its answer: as long as a test
// waits for anything, so a loaded machine never runs out of them.
constexpr unsigned kPatientMs = unsigned(TestSupport::kLostMs);

class AsyncSimpleFileDownloadTest : public ::testing::Test
{
protected:
    // Each test gets its own polled layer, started here so downloads made in the test body have a
    // running layer to hand their completions to.
    void SetUp() override
    {
        layer_ = OrbiskAsynchronous::AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(
            OrbiskAsynchronous::THREADING_TYPE_PolledByHolder, nullptr);
        layer_->Start();
    }

    // Trusts the authority in the PEM file `path` besides the system's, in place of any
    // trusted before in this test.
    void TrustAuthority(const std::string& path)
    {
        // Only one override is held at a time, and the earlier one is ended before the new one is
        // made.
        authority_.reset();
        authority_.emplace("VANTREL_CA_BUNDLE", path.c_str());
    }

    std::string ContentFile(const std::string& bytes)
    {
        const std::string path = TestSupport::MakeTempFolder("version") + "/vt6ver.txt";
        // Binary mode and a std::string insertion write every byte as given, so newlines and an
        // embedded NUL reach the served file unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Starts a serving double whose certificate the download trusts.
    void StartTrustedDouble(const std::string& bytes, int status = 200)
    {
        // The status is what the double answers with, 200 unless a test asks for another; a failed
        // start is reported with the double's own error text.
        ASSERT_TRUE(double_.Start(VersionDoubleProcess::Mode::Serve, ContentFile(bytes), status)) << double_.Error();
        TrustAuthority(double_.CaPath());
    }

    // Polls the fixture's layer on this thread until the answer has recorded a call, or the helper
    // gives up and returns false.
    bool PollUntilAnswered(const Answer& answer) { return TestSupport::PollUntilAnswered(*layer_, answer); }

    // For what must not come within `ms`.
    void PollFor(int ms) { TestSupport::PollFor(*layer_, ms); }

    // Waits, without polling the layer, until more than `before` completions wait in it:
    // a reply is then in, for the next poll to deliver.
    bool ReplyWaiting(std::size_t before)
    {
        // A baseline is compared rather than zero because the layer tests show every layer counts
        // one shared queue, so unrelated completions may already be waiting.
        return TestSupport::WaitUntil([&] { return layer_->CompletionsWaiting() > before; });
    }

    // The download goes to the host it is given, trusting the system's authorities alone,
    // unless a test says otherwise.
    TestSupport::ScopedEnvironmentVariable noUpdateHost_{"VANTREL_UPDATE_HOST", nullptr};
    // Both variables stay unset for the fixture's lifetime, so an outer environment can neither
    // redirect the download nor change which certificates it accepts.
    TestSupport::ScopedEnvironmentVariable noAuthority_{"VANTREL_CA_BUNDLE", nullptr};
    // Empty until TrustAuthority; declared after noAuthority_, so it is destroyed first, before
    // noAuthority_ ends.
    std::optional<TestSupport::ScopedEnvironmentVariable> authority_;
    boost::shared_ptr<OrbiskAsynchronous::AsynchronousServicesLayer> layer_;
    // The fixture's serving double; the stop test starts a second one of its own alongside it.
    VersionDoubleProcess double_;
};

TEST_F(AsyncSimpleFileDownloadTest, DeliversTheFileTextOnceAndOnlyInsidePollOnce)
{
    // The text mixes a separator marker, a multi-byte UTF-8 character and newlines, so the
    // contents check covers decoding and line breaks together.
    const std::string text = "6.5.4 ||pro_file_separator|| Caf\xC3\xA9 fixes\nline two\n";
    StartTrustedDouble(text);
    Answer answer;
    // Taken before the download exists, so ReplyWaiting later sees exactly this download's
    // completion arrive.
    const std::size_t waitingBefore = layer_->CompletionsWaiting();
    // Declared before the call so the completion lambda can capture it by reference and clear it.
    boost::shared_ptr<OrbiskSDK::Interface_StrategyForConnectingLocalSocketToRemoteEndpoint> holder;
    // Like the version checker, the completion drops the caller's last reference first.
    holder = VTSdkNetConnectionInfo::AsyncSimpleFileDownload(
        double_.HostAndPort(), "/vantrel/update/vt6ver?vtapp_os=linux&vtapp_vt=6.5.3",
        [&](bool success, wxString message, wxString contents) {
            holder.reset();
            answer.Record(success, message, contents);
        },
        kPatientMs, kPatientMs, 2);
    // The call returns its object at once, before the double has even seen a request.
    ASSERT_TRUE(holder);
    EXPECT_EQ(answer.Calls(), 0);

    // The double saw the exact path and query, so the request line was sent as given.
    ASSERT_TRUE(double_.WaitForRequest("/vantrel/update/vt6ver?vtapp_os=linux&vtapp_vt=6.5.3"));
    // The completion is now queued in the layer; had it run on the network side, Calls would
    // already be non-zero.
    ASSERT_TRUE(ReplyWaiting(waitingBefore));
    EXPECT_EQ(answer.Calls(), 0) << "the completion ran outside PollOnce";

    ASSERT_TRUE(PollUntilAnswered(answer));
    // Another 200 ms of polling checks that the completion is not delivered a second time.
    PollFor(200);
    EXPECT_EQ(answer.Calls(), 1);
    EXPECT_TRUE(answer.Success()) << answer.Message();
    EXPECT_TRUE(answer.Message().empty());
    // The reply bytes are decoded as UTF-8, so they must match the original text converted the
    // same way.
    EXPECT_EQ(answer.Contents(), wxString::FromUTF8(text.c_str()));
    // Cleared inside the completion, which proves the completion ran with holder still reachable
    // and left it empty.
    EXPECT_FALSE(holder);
}

TEST_F(AsyncSimpleFileDownloadTest, UpdateHostVariableReplacesTheGivenHost)
{
    StartTrustedDouble("6.5.3||pro_file_separator||");
    // Set after the double starts, because only then are its host and port known.
    const TestSupport::ScopedEnvironmentVariable updateHost("VANTREL_UPDATE_HOST", double_.HostAndPort().c_str());
    EXPECT_EQ(VTSdkNetConnectionInfo::UpdateHost(), double_.HostAndPort());
    Answer answer;
    // The host given here is not the double's; the download can succeed only if the variable's
    // host replaces it.
    auto holder = VTSdkNetConnectionInfo::AsyncSimpleFileDownload("update.vantrel.example", "/v",
                                                                  answer.DownloadRecorder(), kPatientMs, kPatientMs, 2);
    ASSERT_TRUE(PollUntilAnswered(answer));
    EXPECT_TRUE(answer.Success()) << answer.Message();
    EXPECT_EQ(answer.Contents(), "6.5.3||pro_file_separator||");
}

TEST_F(AsyncSimpleFileDownloadTest, InvalidUtf8InTheReplyIsReplacedNotDropped)
{
    // The explicit length of 10 keeps the embedded NUL and the trailing x, which a C-string
    // constructor would cut off.
    StartTrustedDouble(std::string("6.5\xFF\xC0\x80.4\0x", 10));
    Answer answer;
    auto holder = VTSdkNetConnectionInfo::AsyncSimpleFileDownload(double_.HostAndPort(), "/v",
                                                                  answer.DownloadRecorder(), kPatientMs, kPatientMs, 2);
    ASSERT_TRUE(PollUntilAnswered(answer));
    EXPECT_TRUE(answer.Success()) << answer.Message();
    // Each invalid byte and the NUL come back as one replacement character, and the valid digits
    // around them survive in place.
    EXPECT_EQ(answer.Contents(), wxString::FromUTF8("6.5\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.4\xEF\xBF\xBDx"));
}

struct FailureCase
{
    const char* name;
    std::string reply;  // empty: nothing listens
    int status;
    bool trustTheDouble;
    const char* fragment;  // expected in the message
};

// Lets gtest print a parameter as its case name instead of dumping the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class DownloadFailureTest : public AsyncSimpleFileDownloadTest, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(DownloadFailureTest, FailsWithAReadableMessage)
{
    const FailureCase& c = GetParam();
    std::string host;
    // The refused-connection case is recognised by an empty reply with status 0: no double starts,
    // and the host names a local port found unused.
    if (c.reply.empty() && c.status == 0) {
        host = "127.0.0.1:" + std::to_string(TestSupport::UnusedLocalPort());
    } else {
        ASSERT_TRUE(double_.Start(VersionDoubleProcess::Mode::Serve, ContentFile(c.reply), c.status))
            << double_.Error();
        // Leaving the authority unset here makes the download check the double's certificate
        // against the system's authorities alone.
        if (c.trustTheDouble) TrustAuthority(double_.CaPath());
        host = double_.HostAndPort();
    }
    Answer answer;
    auto holder = VTSdkNetConnectionInfo::AsyncSimpleFileDownload(host, "/vantrel/update/vt6ver",
                                                                  answer.DownloadRecorder(), kPatientMs, kPatientMs, 2);
    ASSERT_TRUE(PollUntilAnswered(answer));
    // Extra polling after the answer arrives checks that a failure, too, is delivered only once.
    PollFor(100);
    EXPECT_EQ(answer.Calls(), 1);
    EXPECT_FALSE(answer.Success());
    EXPECT_TRUE(answer.Contents().empty());
    // The fragment is matched case-insensitively anywhere in the message, so wording around it may
    // change.
    EXPECT_TRUE(answer.Message().Lower().Contains(wxString(c.fragment).Lower())) << answer.Message();
}

// The last argument names each instance after its case, so a failure reads as, for example,
// Cases/DownloadFailureTest.FailsWithAReadableMessage/NotFound.
INSTANTIATE_TEST_SUITE_P(Cases, DownloadFailureTest,
                         ::testing::Values(FailureCase{"RefusedConnection", "", 0, false, "connect"},
                                           FailureCase{"UntrustedCertificate", "6.5.3", 200, false, "certificate"},
                                           FailureCase{"NotFound", "gone", 404, true, "404"},
                                           FailureCase{"ServerError", "oops", 500, true, "500"},
                                           FailureCase{"OversizedReply",
                                                       std::string(VTSdkNetConnectionInfo::MaximumReplyBytes + 1, 'x'),
                                                       200, true, "larger than"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncSimpleFileDownloadTest, ExtraCertificatesThatCannotBeReadFailTheDownload)
{
    ASSERT_TRUE(double_.Start(VersionDoubleProcess::Mode::Serve, ContentFile("6.5.3"), 200)) << double_.Error();
    // A PEM path that does not exist under the home folder; the download must fail rather than
    // carry on with the system's authorities.
    TrustAuthority(TestSupport::HomeFolder() + "/missing.pem");
    Answer answer;
    auto holder = VTSdkNetConnectionInfo::AsyncSimpleFileDownload(double_.HostAndPort(), "/v",
                                                                  answer.DownloadRecorder(), kPatientMs, kPatientMs, 1);
    ASSERT_TRUE(PollUntilAnswered(answer));
    EXPECT_FALSE(answer.Success());
    // The message names the unreadable file, so a user can tell which setting is wrong.
    EXPECT_TRUE(answer.Message().Contains("missing.pem")) << answer.Message();
}

TEST_F(AsyncSimpleFileDownloadTest, HostOrPathThatWouldAlterTheAddressIsRefused)
{
    // The first four pairs are refused before any connection: a host containing '/' and '?', a
    // host containing '@', a path without a leading slash, and a path with a space.
    for (const auto& [host, path] : {std::pair<std::string, std::string>{"evil.test/x?", "/v"},
                                     {"user@127.0.0.1", "/v"},
                                     {"127.0.0.1", "no-slash"},
                                     {"127.0.0.1", "/a b"},
                                     // not refused, but the failure message quotes bytes that are not UTF-8
                                     {"127.0.0.1:" + std::to_string(TestSupport::UnusedLocalPort()), "/caf\xFF"}}) {
        Answer answer;
        auto holder = VTSdkNetConnectionInfo::AsyncSimpleFileDownload(host, path, answer.DownloadRecorder(), kPatientMs,
                                                                      kPatientMs, 2);
        // Even a refusal is not delivered inside the call; it too arrives only through polling.
        EXPECT_EQ(answer.Calls(), 0);
        ASSERT_TRUE(PollUntilAnswered(answer)) << host << path;
        EXPECT_FALSE(answer.Success());
        // Every case must explain itself, including the one whose message quotes the non-UTF-8
        // path byte.
        EXPECT_FALSE(answer.Message().empty());
    }
}

TEST_F(AsyncSimpleFileDownloadTest, ServerThatNeverAnswersFailsAfterTheTimeOutWithoutBlockingTheCaller)
{
    ASSERT_TRUE(double_.Start(VersionDoubleProcess::Mode::Silent)) << double_.Error();
    TrustAuthority(double_.CaPath());
    Answer answer;
    const auto before = Clock::now();
    // Time-outs longer than a busy machine is ever late, so a call that waited for the
    // network takes longer than any stall.
    const unsigned connectMs = unsigned(2 * TestSupport::kLateMs), totalMs = unsigned(2.5 * TestSupport::kLateMs);
    auto holder = VTSdkNetConnectionInfo::AsyncSimpleFileDownload(double_.HostAndPort(), "/v",
                                                                  answer.DownloadRecorder(), connectMs, totalMs, 2);
    const auto callTook = Clock::now() - before;
    // Measured around the call only, so this shows the call returns before any network wait.
    EXPECT_LT(callTook, std::chrono::milliseconds(long(TestSupport::kLateMs))) << "the call waited for the network";
    EXPECT_EQ(answer.Calls(), 0);
    ASSERT_TRUE(PollUntilAnswered(answer));
    EXPECT_FALSE(answer.Success());
    // "time" matches either "timeout" or "timed out" in any case.
    EXPECT_TRUE(answer.Message().Lower().Contains("time")) << answer.Message();
}

TEST_F(AsyncSimpleFileDownloadTest, StopBeforeCompletionMeansTheCompletionNeverRuns)
{
    ASSERT_TRUE(double_.Start(VersionDoubleProcess::Mode::Silent)) << double_.Error();
    TrustAuthority(double_.CaPath());
    Answer silentAnswer;
    // Short limits of 300 and 600 ms mean that, if it were not stopped, this download would fail
    // and report well within the later 1500 ms of polling.
    auto silent = VTSdkNetConnectionInfo::AsyncSimpleFileDownload(double_.HostAndPort(), "/v",
                                                                  silentAnswer.DownloadRecorder(), 300, 600, 1);
    silent->Stop();
    silent->Stop();  // twice is harmless

    // A reply that is already waiting in the layer is dropped as well.
    VersionDoubleProcess serving;
    Answer readyAnswer;
    std::string path = TestSupport::MakeTempFolder("ready") + "/f";
    // A second double serves this file, so a reply can be made to arrive while the silent download
    // stays pending.
    std::ofstream(path) << "6.5.3";
    ASSERT_TRUE(serving.Start(VersionDoubleProcess::Mode::Serve, path)) << serving.Error();
    TrustAuthority(serving.CaPath());
    // The baseline is taken after the silent download was stopped, so only the ready download's
    // completion can raise the count.
    const std::size_t waitingBefore = layer_->CompletionsWaiting();
    auto ready = VTSdkNetConnectionInfo::AsyncSimpleFileDownload(
        serving.HostAndPort(), "/ready", readyAnswer.DownloadRecorder(), kPatientMs, kPatientMs, 1);
    ASSERT_TRUE(serving.WaitForRequest("/ready"));
    ASSERT_TRUE(ReplyWaiting(waitingBefore)) << "the reply never reached the layer";
    // Stopped after its reply is already queued, which checks that Stop also drops completions
    // waiting in the layer.
    ready->Stop();

    // 1500 ms is longer than the silent download's 600 ms limit, so a completion that ignored Stop
    // would have run by now.
    PollFor(1500);
    EXPECT_EQ(silentAnswer.Calls(), 0);
    EXPECT_EQ(readyAnswer.Calls(), 0);
}

TEST_F(AsyncSimpleFileDownloadTest, StopAfterCompletionIsHarmless)
{
    StartTrustedDouble("6.5.3");
    Answer answer;
    auto holder = VTSdkNetConnectionInfo::AsyncSimpleFileDownload(double_.HostAndPort(), "/v",
                                                                  answer.DownloadRecorder(), kPatientMs, kPatientMs, 2);
    ASSERT_TRUE(PollUntilAnswered(answer));
    // Stop on a download that has already delivered changes nothing, and a later poll delivers no
    // repeat.
    holder->Stop();
    PollFor(100);
    EXPECT_EQ(answer.Calls(), 1);
}

}  // namespace
