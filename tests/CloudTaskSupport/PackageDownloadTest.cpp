/*
 * Tests the package download's worker lifecycle. Start runs a transfer function on a worker
 * thread, and the worker reads the shared cancel flag and writes the shared percent. TakeOutcome
 * gives out the end of the current try once, and only after its worker has returned. A second
 * Start retires the earlier worker, whose end is then never reported. ShutDown cancels, waits up
 * to a given time to join, and otherwise abandons the worker, which must still be able to write
 * into the progress block it shares.
 */
#include "CloudTaskSupport/PackageDownload.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using Vantrel::PackageDownload;
using namespace std::chrono_literals;

// Polls TakeOutcome until it yields a value or the timeout passes. Taking consumes the outcome, so
// the caller sees it once, and an empty optional means none came in time.
std::optional<PackageDownload::Outcome> WaitForOutcome(PackageDownload& download,
                                                       std::chrono::milliseconds timeout = 5000ms)
{
    std::optional<PackageDownload::Outcome> outcome;
    TestSupport::WaitUntil([&] { return (outcome = download.TakeOutcome()).has_value(); }, timeout);
    return outcome;
}

// A transfer that reports progress until it is cancelled or released.
std::function<bool(PackageDownload::Progress&)> Blocking(std::shared_ptr<std::atomic<bool>> release,
                                                         std::shared_ptr<std::atomic<int>> ended = nullptr)
{
    // The flag and counter are captured as shared pointers by value, so they stay alive for a
    // worker that outlives the test's own variables.
    return [release, ended](PackageDownload::Progress& progress) {
        while (!progress.cancel && !*release) {
            progress.percent = 40;
            std::this_thread::sleep_for(1ms);
        }
        if (ended) ++*ended;
        // Returns false when it stopped because of a cancel, and true when it was released.
        return !progress.cancel.load();
    };
}

TEST(PackageDownload, ReportsEachEndOnceAndOnlyAfterTheWorkerHasEnded)
{
    struct Case
    {
        std::function<bool(PackageDownload::Progress&)> transfer;
        PackageDownload::Outcome outcome;
    } cases[] = {
        {[](PackageDownload::Progress& p) {
             p.percent = 100;
             return true;
         },
         PackageDownload::Outcome::Succeeded},
        {[](PackageDownload::Progress&) { return false; }, PackageDownload::Outcome::Failed},
        {[](PackageDownload::Progress&) -> bool { throw std::runtime_error("disk full"); },
         PackageDownload::Outcome::Failed},
    };
    // Each case gets its own download, so one case's outcome cannot reach the next. A thrown
    // exception is reported as Failed instead of escaping the worker thread.
    for (auto& c : cases) {
        PackageDownload download;
        EXPECT_FALSE(download.InFlight());
        download.Start(c.transfer);
        EXPECT_TRUE(download.InFlight());
        EXPECT_EQ(WaitForOutcome(download), c.outcome);
        EXPECT_FALSE(download.InFlight());
        // A second take comes back empty, because each end is given out only once.
        EXPECT_EQ(download.TakeOutcome(), std::nullopt);
    }
}

TEST(PackageDownload, EveryWorkerTellsItsEndOnlyOnceItsOutcomeCanBeTaken)
{
    PackageDownload download;
    std::atomic<int> firstEnded{0};
    std::atomic<int> secondEnded{0};
    auto release = std::make_shared<std::atomic<bool>>(false);
    // The end callbacks capture local counters by reference. The waits and the ShutDown below make
    // sure both have run before those counters go out of scope.
    download.Start(Blocking(release), [&] { ++firstEnded; });
    // The first is retired (cancelled) by the second: it still tells its end, but
    // the outcome given out is the second's.
    download.Start([](PackageDownload::Progress&) { return true; }, [&] { ++secondEnded; });
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return secondEnded == 1; }, 5000ms));
    EXPECT_EQ(download.TakeOutcome(), PackageDownload::Outcome::Succeeded) << "no waiting after the notice";
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return firstEnded == 1; }, 5000ms));
    EXPECT_EQ(download.TakeOutcome(), std::nullopt);
    download.ShutDown(1000ms);
    EXPECT_EQ(firstEnded, 1);
    EXPECT_EQ(secondEnded, 1);
}

TEST(PackageDownload, NothingIsReportedWhileTheWorkerRuns)
{
    auto release = std::make_shared<std::atomic<bool>>(false);
    PackageDownload download;
    download.Start(Blocking(release));
    // Percent reaching 40 shows the worker is running, so the empty TakeOutcome that follows is a
    // real check and not just early.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return download.Percent() == 40; }, 5000ms)) << "the worker runs";
    EXPECT_EQ(download.TakeOutcome(), std::nullopt);
    *release = true;
    EXPECT_EQ(WaitForOutcome(download), PackageDownload::Outcome::Succeeded);
}

TEST(PackageDownload, CancelThenANewTryStartsClean)
{
    auto never = std::make_shared<std::atomic<bool>>(false);
    PackageDownload download;
    download.Start(Blocking(never));
    // Cancel sets the shared flag. Blocking then returns false, and the outcome is reported as
    // Cancelled rather than Failed.
    download.Cancel();
    EXPECT_EQ(WaitForOutcome(download), PackageDownload::Outcome::Cancelled);

    // The new try must see a reset progress block. A leftover cancel would stop it at once, and a
    // leftover percent would show stale progress.
    download.Start([](PackageDownload::Progress& progress) {
        EXPECT_FALSE(progress.cancel.load()) << "the cancel flag of the last try must be cleared";
        EXPECT_EQ(progress.percent.load(), 0);
        return true;
    });
    EXPECT_EQ(WaitForOutcome(download), PackageDownload::Outcome::Succeeded);
}

TEST(PackageDownload, ARestartRetiresTheOldWorkerWhichCanNoLongerReport)
{
    auto holdOld = std::make_shared<std::atomic<bool>>(false);
    auto oldEnded = std::make_shared<std::atomic<int>>(0);
    PackageDownload download;
    download.Start([holdOld, oldEnded](PackageDownload::Progress&) {
        while (!*holdOld) std::this_thread::sleep_for(1ms);  // ignores cancel, like a stuck transfer
        ++*oldEnded;
        return true;
    });
    auto releaseNew = std::make_shared<std::atomic<bool>>(false);
    // This Start retires the first worker while it still runs, so that worker's later return of
    // true must not be reported.
    download.Start(Blocking(releaseNew));
    *holdOld = true;
    // Waiting for the old worker's end first turns the empty TakeOutcome into a real check that
    // its result was dropped.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return oldEnded->load() == 1; }, 5000ms));
    EXPECT_EQ(download.TakeOutcome(), std::nullopt) << "the old worker's end must not count for the new try";
    *releaseNew = true;
    EXPECT_EQ(WaitForOutcome(download), PackageDownload::Outcome::Succeeded);
    EXPECT_EQ(oldEnded->load(), 1);
}

TEST(PackageDownload, ShutDownCancelsJoinsAndAbandonsAStuckWorkerSafely)
{
    auto ended = std::make_shared<std::atomic<int>>(0);
    auto release = std::make_shared<std::atomic<bool>>(false);
    {
        PackageDownload download;
        download.Start(Blocking(std::make_shared<std::atomic<bool>>(false), ended));
        // The worker checks cancel every millisecond, so 2000 ms is ample to join. ended being 1
        // afterwards shows the worker finished rather than being left behind.
        download.ShutDown(2000ms);  // the cancel is honoured: joined
        EXPECT_EQ(ended->load(), 1);
    }
    {
        auto stuckEnded = std::make_shared<std::atomic<int>>(0);
        const auto start = std::chrono::steady_clock::now();
        {
            auto download = std::make_unique<PackageDownload>();
            download->Start([release, stuckEnded](PackageDownload::Progress& progress) {
                while (!*release) std::this_thread::sleep_for(1ms);
                progress.percent = 100;  // writes into the shared block after its owner is gone
                ++*stuckEnded;
                return true;
            });
            // This worker ignores cancel, so ShutDown gives up after 50 ms and the owner is
            // destroyed while the thread still runs.
            download->ShutDown(50ms);
        }  // the owner is destroyed while the worker still runs
        // Its 50 ms, not the worker's time (for ever), however busy the machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        *release = true;
        TestSupport::WaitUntil([&] { return stuckEnded->load() != 0; }, 2000ms);
        EXPECT_EQ(stuckEnded->load(), 1);
        std::this_thread::sleep_for(10ms);  // let the abandoned worker finish its last writes
    }
}

}  // namespace
