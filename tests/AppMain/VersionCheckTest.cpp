/*
 * Tests the version check against a test server run by VersionDoubleProcess. The fixture starts an
 * asynchronous services layer, writes the reply body to a temp file the server sends back, runs
 * GetVersionInfo and polls the layer until the answer arrives. The cases cover the request's path
 * and encoded query, how a reply is split into version and change log and compared with the
 * running version, logging of a reply with no separator, and teardown of the checker inside its
 * own callback or before the reply comes.
 */
#include "VersionCheck/VTVersionCheckHelper.h"
#include "OrbiskThreads/AsynchronousServicesLayer.h"
#include "UserInterface/UtilityClasses/OperatingSystemHelpers.h"
#include "UserInterface/UtilityClasses/UrlEncoding.h"
#include "AnswerRecorder.h"
#include "LengthenedTimeLimits.h"
#include "TestSupport.h"
#include "VersionDoubleProcess.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

using TestSupport::Answer;
using TestSupport::VersionDoubleProcess;
using Vantrel::VTVersionCheckHelper;
using Clock = std::chrono::steady_clock;

namespace {

class VersionCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Polled-by-holder threading lets the test itself drive the layer through
        // PollUntilAnswered and PollFor below.
        layer_ = OrbiskAsynchronous::AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(
            OrbiskAsynchronous::THREADING_TYPE_PolledByHolder, nullptr);
        layer_->Start();
    }

    // The double reads its file per request, so one double serves every case.
    void Serve(const std::string& bytes)
    {
        // The path is made once per test; every later call truncates and rewrites that same file.
        if (contentPath_.empty()) contentPath_ = TestSupport::MakeTempFolder("version") + "/vt6ver.txt";
        std::ofstream(contentPath_, std::ios::binary | std::ios::trunc) << bytes;
        // A nonzero port means an earlier call already started the server and pointed the check at
        // it, so only the first call does that.
        if (double_.Port() != 0) return;
        const std::string& path = contentPath_;
        ASSERT_TRUE(double_.Start(VersionDoubleProcess::Mode::Serve, path)) << double_.Error();
        // Constructed only after Start has succeeded, so it points the check at a server that is
        // running.
        pointed_.emplace(double_);
    }

    // Runs one whole check against the double; the checker stays for inspection.
    boost::shared_ptr<VTVersionCheckHelper> Check(const std::string& bytes, Answer& answer)
    {
        Serve(bytes);
        // A new checker for each call, so no parsed reply carries over from an earlier row.
        auto checker = boost::make_shared<VTVersionCheckHelper>();
        checker->GetVersionInfo(answer.Recorder());
        // A timeout is recorded as a failure, but the checker is still returned so the remaining
        // expectations can run.
        EXPECT_TRUE(TestSupport::PollUntilAnswered(*layer_, answer));
        return checker;
    }

    // The download's time limits wait for the double as long as the test waits for anything.
    TestSupport::LengthenedTimeLimits m_Limits;
    boost::shared_ptr<OrbiskAsynchronous::AsynchronousServicesLayer> layer_;
    // pointed_ is declared after double_, so it is destroyed first; m_Limits comes first and so
    // stays in force until all the others have been destroyed.
    VersionDoubleProcess double_;
    // The check pointed at the double once it runs.
    std::optional<TestSupport::PointedAtVersionDouble> pointed_;
    std::string contentPath_;
};

TEST_F(VersionCheckTest, RequestCarriesPathAndEncodedQuery)
{
    Answer answer;
    auto checker = Check("6.5.3||pro_file_separator||x", answer);
    const wxString os = Orbisk::UrlEncode_But_DontConvert_NonReservedChars(Orbisk::BriefOperatingSystemVersionString());
    // vtapp_vt carries 6.5.3, the version that the out-of-date rows below treat as the current
    // one.
    EXPECT_TRUE(double_.WaitForRequest(
        "/vantrel/update/vt6ver?vtapp_os=" + std::string(os.utf8_str()) +
        "&vtapp_vt=" + std::string(Orbisk::UrlEncode_But_DontConvert_NonReservedChars("6.5.3").utf8_str())));
    EXPECT_TRUE(answer.Success());
    double_.Stop();
}

struct OutOfDateCase
{
    const char* file;
    bool outOfDate;
    const char* message;
    const char* latest;
    const char* changeLog;
};

TEST_F(VersionCheckTest, AnyDifferentVersionTextIsOutOfDate)
{
    // The comparison is on trimmed text, not on order, so an older 6.5.2 is still reported as
    // available. Only the first separator splits the reply, and the rest stays in the change log.
    // An empty version or a missing separator reports not out of date, with an empty message.
    const OutOfDateCase cases[] = {
        {"6.5.4||pro_file_separator||Fixes", true, "Version 6.5.4 is now available.", "6.5.4", "Fixes"},
        {"6.5.3||pro_file_separator||Fixes", false, "You are using the most recent version.", "6.5.3", "Fixes"},
        {"  6.5.3 \r\n||pro_file_separator||\n a\nb \n", false, "You are using the most recent version.", "6.5.3",
         "a\nb"},
        {"6.5.3a||pro_file_separator||x||pro_file_separator||y", true, "Version 6.5.3a is now available.", "6.5.3a",
         "x||pro_file_separator||y"},
        {"6.5.2||pro_file_separator||", true, "Version 6.5.2 is now available.", "6.5.2", ""},
        {"||pro_file_separator||log", false, "", "", "log"},
        {"", false, "", "", ""},
        {"6.5.4 without any separator", false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Answer answer;
        auto checker = Check(c.file, answer);
        EXPECT_TRUE(answer.Success()) << answer.Message();
        // The "unset" value shows that the call overwrites the message on every row, setting it to
        // empty where nothing is reported.
        wxString message = "unset";
        EXPECT_EQ(checker->IsCurrentAppOutOfDate(&message), c.outOfDate);
        EXPECT_EQ(message, wxString(c.message));
        EXPECT_EQ(checker->GetLatestVersionString(), wxString(c.latest));
        EXPECT_EQ(checker->GetChangeLogString(), wxString(c.changeLog));
    }
}

TEST_F(VersionCheckTest, MissingSeparatorIsLogged)
{
    // Verbose logging is switched on before the check so that the separator message can reach the
    // log that LogContains searches.
    wxLog::SetVerbose(true);
    Answer answer;
    auto checker = Check("6.5.4", answer);
    EXPECT_TRUE(TestSupport::LogContains("Web version-update file is missing expected flag content."));
}

TEST_F(VersionCheckTest, ClientMayDestroyCheckerInsideItsCallback)
{
    Serve("6.5.4||pro_file_separator||log");
    Answer answer;
    auto checker = boost::make_shared<VTVersionCheckHelper>();
    wxString update;
    // Inside its own callback, the callback disposes of the checker and then resets the only
    // shared_ptr the test holds. The test then expects the poll to return normally with checker
    // empty.
    checker->GetVersionInfo([&](bool success, wxString message) {
        answer.Record(success, message);
        checker->IsCurrentAppOutOfDate(&update);
        checker->DisposeOfVersionTesterObj();
        checker.reset();
    });
    ASSERT_TRUE(TestSupport::PollUntilAnswered(*layer_, answer));
    EXPECT_EQ(update, "Version 6.5.4 is now available.");
    EXPECT_FALSE(checker);
}

TEST_F(VersionCheckTest, DisposalBeforeCompletionMeansNoCallback)
{
    // Started in Silent mode, with no content file, and pointed at by hand because Serve is not
    // used here.
    ASSERT_TRUE(double_.Start(VersionDoubleProcess::Mode::Silent)) << double_.Error();
    pointed_.emplace(double_);
    Answer answer;
    {
        auto checker = boost::make_shared<VTVersionCheckHelper>();
        checker->GetVersionInfo(answer.Recorder());
        // Disposal comes right after the request, and the block then drops the test's only
        // reference before any polling happens.
        checker->DisposeOfVersionTesterObj();
    }
    // The layer is polled for a while to give any late callback the chance to run; none may
    // arrive.
    TestSupport::PollFor(*layer_, 1500);
    EXPECT_EQ(answer.Calls(), 0);
}

}  // namespace
