#include "CloudTaskSupport/BackgroundJob.h"

#include "TestSupport.h"
#include "TimeScale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <wx/log.h>

namespace {

using JobUnderTest = Vantrel::BackgroundJob<Vantrel::JobProgress>;
using namespace std::chrono_literals;

// How long a shutdown waits for a worker that honours its cancel: as long as a test
// waits for anything, so a loaded machine's slow worker is never taken for a stuck one.
constexpr std::chrono::milliseconds kJoinWait{long(TestSupport::kLostMs)};

std::optional<JobUnderTest::Outcome> WaitForOutcome(JobUnderTest& job)
{
    std::optional<JobUnderTest::Outcome> outcome;
    TestSupport::WaitUntil([&] { return (outcome = job.TakeOutcome()).has_value(); });
    return outcome;
}

// A task that reports progress until it is cancelled or released.
std::function<bool(JobUnderTest::Progress&)> Blocking(std::shared_ptr<std::atomic<bool>> release,
                                                      std::shared_ptr<std::atomic<int>> ended = nullptr)
{
    return [release, ended](JobUnderTest::Progress& progress) {
        while (!progress.cancel && !*release) {
            progress.percent = 40;
            std::this_thread::sleep_for(1ms);
        }
        if (ended) ++*ended;
        return !progress.cancel.load();
    };
}

TEST(BackgroundJob, ReportsEachEndOnceAndOnlyAfterTheWorkerHasEnded)
{
    struct Case
    {
        std::function<bool(JobUnderTest::Progress&)> task;
        JobUnderTest::Outcome outcome;
    } cases[] = {
        {[](JobUnderTest::Progress& p) {
             p.percent = 100;
             return true;
         },
         JobUnderTest::Outcome::Succeeded},
        {[](JobUnderTest::Progress&) { return false; }, JobUnderTest::Outcome::Failed},
        {[](JobUnderTest::Progress&) -> bool { throw std::runtime_error("disk full"); }, JobUnderTest::Outcome::Failed},
    };
    for (auto& c : cases) {
        JobUnderTest job{"Counting"};
        EXPECT_FALSE(job.InFlight());
        job.Start(c.task);
        EXPECT_TRUE(job.InFlight());
        EXPECT_EQ(WaitForOutcome(job), c.outcome);
        EXPECT_FALSE(job.InFlight());
        EXPECT_EQ(job.TakeOutcome(), std::nullopt);
    }
}

// A job that threw is reported once, when its outcome is taken, as a warning that
// names the job (its owner's name for it) and says what it threw; a job that only
// returned false is left to its owner, which has the participant's message for it.
TEST(BackgroundJob, AWarningNamesTheJobThatThrewAndWhatItThrew)
{
    struct Case
    {
        const char* name;
        std::function<bool(JobUnderTest::Progress&)> task;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"Copying the files", [](JobUnderTest::Progress&) -> bool { throw std::runtime_error("disk full"); },
         "Copying the files failed unexpectedly: disk full"},
        {"The check of the files", [](JobUnderTest::Progress&) -> bool { throw 42; },
         "The check of the files failed unexpectedly: an exception of unknown type"},
        {"Copying the files", [](JobUnderTest::Progress&) { return false; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ClearLog();
        JobUnderTest job{c.name};
        job.Start(c.task);
        ASSERT_EQ(WaitForOutcome(job), JobUnderTest::Outcome::Failed);
        EXPECT_EQ(job.TakeOutcome(), std::nullopt);
        std::vector<std::string> warnings;
        for (const TestSupport::LoggedRecord& record : TestSupport::RecordedLog())
            if (record.level == wxLOG_Warning) warnings.push_back(record.text.utf8_string());
        if (c.warning == nullptr) {
            EXPECT_TRUE(warnings.empty()) << TestSupport::LogAsText();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << TestSupport::LogAsText();
        EXPECT_EQ(warnings[0], c.warning);
    }
}

TEST(BackgroundJob, EveryWorkerTellsItsEndOnlyOnceItsOutcomeCanBeTaken)
{
    JobUnderTest job{"Counting"};
    std::atomic<int> firstEnded{0};
    std::atomic<int> secondEnded{0};
    auto release = std::make_shared<std::atomic<bool>>(false);
    job.Start(Blocking(release), [&] { ++firstEnded; });
    // The first is retired (cancelled) by the second: it still tells its end, but
    // the outcome given out is the second's.
    job.Start([](JobUnderTest::Progress&) { return true; }, [&] { ++secondEnded; });
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return secondEnded == 1; }));
    EXPECT_EQ(job.TakeOutcome(), JobUnderTest::Outcome::Succeeded) << "no waiting after the notice";
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return firstEnded == 1; }));
    EXPECT_EQ(job.TakeOutcome(), std::nullopt);
    job.ShutDown(kJoinWait);
    EXPECT_EQ(firstEnded, 1);
    EXPECT_EQ(secondEnded, 1);
}

TEST(BackgroundJob, NothingIsReportedWhileTheWorkerRuns)
{
    auto release = std::make_shared<std::atomic<bool>>(false);
    JobUnderTest job{"Counting"};
    job.Start(Blocking(release));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return job.Percent() == 40; })) << "the worker runs";
    EXPECT_EQ(job.TakeOutcome(), std::nullopt);
    *release = true;
    EXPECT_EQ(WaitForOutcome(job), JobUnderTest::Outcome::Succeeded);
}

TEST(BackgroundJob, CancelThenANewTryStartsClean)
{
    auto never = std::make_shared<std::atomic<bool>>(false);
    JobUnderTest job{"Counting"};
    job.Start(Blocking(never));
    job.Cancel();
    EXPECT_EQ(WaitForOutcome(job), JobUnderTest::Outcome::Cancelled);

    job.Start([](JobUnderTest::Progress& progress) {
        EXPECT_FALSE(progress.cancel.load()) << "the cancel flag of the last try must be cleared";
        EXPECT_EQ(progress.percent.load(), 0);
        return true;
    });
    EXPECT_EQ(WaitForOutcome(job), JobUnderTest::Outcome::Succeeded);
}

TEST(BackgroundJob, ARestartRetiresTheOldWorkerWhichCanNoLongerReport)
{
    auto holdOld = std::make_shared<std::atomic<bool>>(false);
    auto oldEnded = std::make_shared<std::atomic<int>>(0);
    JobUnderTest job{"Counting"};
    job.Start([holdOld, oldEnded](JobUnderTest::Progress&) {
        while (!*holdOld) std::this_thread::sleep_for(1ms);  // ignores cancel, like a stuck transfer
        ++*oldEnded;
        return true;
    });
    auto releaseNew = std::make_shared<std::atomic<bool>>(false);
    job.Start(Blocking(releaseNew));
    *holdOld = true;
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return oldEnded->load() == 1; }));
    EXPECT_EQ(job.TakeOutcome(), std::nullopt) << "the old worker's end must not count for the new try";
    *releaseNew = true;
    EXPECT_EQ(WaitForOutcome(job), JobUnderTest::Outcome::Succeeded);
    EXPECT_EQ(oldEnded->load(), 1);
}

TEST(BackgroundJob, ShutDownCancelsJoinsAndAbandonsAStuckWorkerSafely)
{
    auto ended = std::make_shared<std::atomic<int>>(0);
    auto release = std::make_shared<std::atomic<bool>>(false);
    {
        JobUnderTest job{"Counting"};
        job.Start(Blocking(std::make_shared<std::atomic<bool>>(false), ended));
        job.ShutDown(kJoinWait);  // the cancel is honoured: joined
        EXPECT_EQ(ended->load(), 1);
    }
    {
        auto stuckEnded = std::make_shared<std::atomic<int>>(0);
        const auto start = std::chrono::steady_clock::now();
        {
            auto job = std::make_unique<JobUnderTest>("Counting");
            job->Start([release, stuckEnded](JobUnderTest::Progress& progress) {
                while (!*release) std::this_thread::sleep_for(1ms);
                progress.percent = 100;  // writes into the shared block after its owner is gone
                ++*stuckEnded;
                return true;
            });
            job->ShutDown(50ms);
        }  // the owner is destroyed while the worker still runs
        // Its 50 ms, not the worker's time (for ever), however busy the machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start,
                  50ms + std::chrono::milliseconds(long(TestSupport::kLateMs)));
        *release = true;
        TestSupport::WaitUntil([&] { return stuckEnded->load() != 0; });
        EXPECT_EQ(stuckEnded->load(), 1);
        // The abandoned worker has let go of its task: what it still writes goes to the
        // block it co-owns.
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return stuckEnded.use_count() == 1; }));
    }
}

}  // namespace
