// Run timer, start-up parameters, random numbers, resource look-up, the exception type.

#include <gtest/gtest.h>

#include <wx/cmdline.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "VTPlugInCommon/ProcessServices.h"
#include "VTPlugInCommon/RNG_Wrapper.h"
#include "VTPlugInCommon/StartupParam.h"
#include "VTPlugInCommon/VTException.h"
#include "VTPlugInCommon/VTResourceHelper.h"
#include "VTPlugInCommon/VTTimer.h"

using Vantrel::VTTimer;

namespace {
struct FakeClock
{
    unsigned long long now = 5000000;
    FakeClock()
    {
        // The timer is a shared singleton, so the fake clock reads `now` only while this object
        // lives. The destructor passes an empty function so later tests do not keep this clock.
        VTTimer::GetTimer().SetMicrosecondClockForTesting([this] { return now; });
    }
    ~FakeClock() { VTTimer::GetTimer().SetMicrosecondClockForTesting({}); }
};
}  // namespace

TEST(RunTimer, CountsMillisecondsFromItsReset)
{
    FakeClock clock;
    VTTimer& timer = VTTimer::GetTimer();
    timer.Reset();
    clock.now += 1999;
    // Elapsed milliseconds are truncated: 1999 µs gives 1 as a whole number but 1.999 as a double.
    EXPECT_EQ(timer.GetElapsedTime(), 1u);
    EXPECT_EQ(timer.GetElapsedMicroseconds(), 1999u);
    EXPECT_DOUBLE_EQ(timer.GetElapsedMilliseconds(), 1.999);
    clock.now += 101000;
    // The total is now 1999 + 101000 = 102999 µs, which truncates to 102 ms.
    EXPECT_EQ(timer.GetElapsedTime(), 102u);
    timer.Reset();
    EXPECT_EQ(timer.GetElapsedTime(), 0u);
}

TEST(RunTimer, BlockingEndsOnReleaseOrOnTheCancellationKey)
{
    VTTimer& timer = VTTimer::GetTimer();
    timer.ClearCancellationKeypress();
    int calls = 0;
    // The function is asked on every poll whether the key is still held. The fifth call returns
    // false, so the wait ends as released after exactly five calls.
    EXPECT_EQ(timer.BlockEverythingExceptCancellationKeypress_InputPlugin([&] { return ++calls < 5; }),
              VTTimer::BLOCK_RELEASED);
    EXPECT_EQ(calls, 5);

    // The cancellation key arrives from elsewhere while a key is still held, once the
    // wait has polled the key a number of times (counted, so that a busy machine that
    // lets it poll less often changes nothing).
    std::atomic<int> polls{0};
    std::thread presenter([&] {
        while (polls.load() <= 10) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        timer.SignalCancellationKeypress();
    });
    // This function always reports the key as held, so only the cancellation signal from the other
    // thread can end the wait.
    EXPECT_EQ(timer.BlockEverythingExceptCancellationKeypress_InputPlugin([&] { return ++polls > 0; }),
              VTTimer::BLOCK_CANCELLED);
    presenter.join();
    EXPECT_GT(polls.load(), 10);  // it kept polling while it waited
    // The cancellation is cleared so that later tests on the shared timer do not start already
    // cancelled.
    timer.ClearCancellationKeypress();
}

TEST(StartupParameters, OptionsAndSwitchesAnswerOnlyWhileTheParserIsHeld)
{
    VantrelSDK::StartupParam task("t", "taskid", "/Startup/TaskID", "task code");
    VantrelSDK::StartupParam noUpload("", "noupload", "/Startup/NoUpload", "no upload");
    VantrelSDK::StartupParam group("g", "group", "/Startup/Group", "group");
    struct Case
    {
        std::vector<const char*> args;
        bool taskGiven;
        const char* taskValue;
        bool noUploadGiven;
    } cases[] = {{{"app", "-t", "15386598"}, true, "15386598", false},
                 {{"app", "--taskid", "abc", "--noupload"}, true, "abc", true},
                 {{"app"}, false, "", false}};
    for (const Case& c : cases) {
        // wxCmdLineParser takes a non-const argv, so the literal arguments are passed through a
        // const_cast.
        wxCmdLineParser parser(int(c.args.size()), const_cast<char**>(c.args.data()));
        task.AddToParserAsOption(parser);
        noUpload.AddToParserAsSwitch(parser);
        // Parse(false) shows no usage text and returns 0 on success.
        ASSERT_EQ(parser.Parse(false), 0);
        VantrelSDK::VTSdkStartupOptions options;
        wxString value;
        // No value is found before a parser is held, even for an option that was given.
        EXPECT_FALSE(options.GetValue(task, &value));  // no parser held yet
        options.Create(parser);
        options.HoldParser(parser);
        EXPECT_EQ(options.GetValue(task, &value), c.taskGiven);
        EXPECT_EQ(value, c.taskValue);
        EXPECT_EQ(options.GetValue(noUpload), c.noUploadGiven);
        // "group" was never added to the parser, so it is not found even while the parser is held.
        EXPECT_FALSE(options.GetValue(group, &value));  // never registered
        options.ReleaseParser();
        // After the parser is released, even a switch that was given reads as absent.
        EXPECT_FALSE(options.GetValue(noUpload));
    }
}

TEST(RandomNumbers, DrawsStayInTheClosedRangeAndSeedsRepeat)
{
    auto rng = Orbisk::RNG_Wrapper::GetRandomNumberStream_NoConcernForAnySeed();
    ASSERT_TRUE(rng);
    bool seenLow = false, seenHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // Both bounds are inclusive, and 2000 draws over six values are expected to reach both -2
        // and 3.
        const int v = rng->Draw(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seenLow |= v == -2;
        seenHigh |= v == 3;
    }
    EXPECT_TRUE(seenLow && seenHigh);
    EXPECT_EQ(rng->Draw(7, 7), 7);
    // Reversed bounds give back the first bound, here 9.
    EXPECT_EQ(rng->Draw(9, 1), 9);
    // The same seed gives the same 20 draws, even though the stream is fetched again for each
    // draw.
    Orbisk::RNG_Wrapper::SeedForTesting(42);
    std::vector<int> first, second;
    for (int i = 0; i < 20; ++i)
        first.push_back(Orbisk::RNG_Wrapper::GetRandomNumberStream_NoConcernForAnySeed()->Draw(0, 1000));
    Orbisk::RNG_Wrapper::SeedForTesting(42);
    for (int i = 0; i < 20; ++i)
        second.push_back(Orbisk::RNG_Wrapper::GetRandomNumberStream_NoConcernForAnySeed()->Draw(0, 1000));
    EXPECT_EQ(first, second);
    Orbisk::RNG_Wrapper::ReplaceStreamForTesting(nullptr);
}

TEST(Resources, SharedSupportFilesAreFoundOnlyWhenPresent)
{
    const wxString folder = TestSupport::MakeTempFolder("support");
    {
        // The variable points the shared-support folder at the temp folder, and only until this
        // scope ends.
        const TestSupport::ScopedEnvironmentVariable support("VANTREL_SHARED_SUPPORT_DIR", folder.utf8_str());
        wxFFile(folder + "/template.html", "w").Write("x");
        EXPECT_EQ(VTResourceHelper::FindPath_SharedSupport_OrWin32Substitute("template.html"),
                  wxFileName(folder, "template.html").GetFullPath());
        EXPECT_EQ(VTResourceHelper::FindPath_SharedSupport_OrWin32Substitute("missing.html"), "");
        // A missing file and an empty name both give an empty path.
        EXPECT_EQ(VTResourceHelper::FindPath_SharedSupport_OrWin32Substitute(""), "");
    }
    // Without the variable, the folder beside the program.
    const TestSupport::ScopedEnvironmentVariable noSupport("VANTREL_SHARED_SUPPORT_DIR", nullptr);
    EXPECT_TRUE(VTResourceHelper::GetSharedSupportFolder().EndsWith("SharedSupport"));
    EXPECT_TRUE(VTResourceHelper::GetPlugInFolder().EndsWith("PlugIns"));
}

TEST(Exception, CarriesItsMessageToTheLog)
{
    TestSupport::ClearLog();
    try {
        // The message contains a non-ASCII character, so what() must give the same UTF-8 bytes as
        // the literal.
        throw VantrelSDK::VTException(wxString::FromUTF8("Der Versuch schlug fehl: ä"));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Der Versuch schlug fehl: ä");
        // DisplayErrorMessage puts the message in the log at error level, which is checked below.
        dynamic_cast<const VantrelSDK::VTException&>(e).DisplayErrorMessage();
    }
    EXPECT_TRUE(TestSupport::LogContains(wxString::FromUTF8("schlug fehl: ä"), wxLOG_Error + 0));
}

TEST(RunLog, HoldsMessagesBackDuringARunAndPassesThemOnAfterwards)
{
    TestSupport::ClearLog();
    // Made once and kept, as the application does; it chains to the recording log.
    static LogThatSuspendsDuringExpRun* runLog = new LogThatSuspendsDuringExpRun;
    (void)runLog;
    wxLogMessage("before the run");
    // Before any suspension a message reaches the recording log straight away.
    EXPECT_TRUE(TestSupport::LogContains("before the run"));
    LogThatSuspendsDuringExpRun::SuspendForRun();
    EXPECT_TRUE(LogThatSuspendsDuringExpRun::IsSuspended());
    wxLogError("during the run");
    // While suspended, a message is held back and the recording log does not see it.
    EXPECT_FALSE(TestSupport::LogContains("during the run"));
    LogThatSuspendsDuringExpRun::ResumeAfterRun();
    // On resuming, the held message is passed on at its error level. If it is missing, the whole
    // log is printed with the failure.
    EXPECT_TRUE(TestSupport::LogContains("during the run", wxLOG_Error + 0)) << TestSupport::LogAsText();
}
