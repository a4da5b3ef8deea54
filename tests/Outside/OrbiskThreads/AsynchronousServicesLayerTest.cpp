/*
 * Checks the asynchronous services layer's threading contract, using layers made by one factory.
 * Work posted to a worker-thread layer runs in the background. Completions wait in one queue that
 * all layers share until some holder calls PollOnce, and they then run on the polling thread.
 * PollOnce returns at once on an empty queue. Stopping any layer stops the shared services, and a
 * layer made after every holder is gone starts a fresh, running set.
 */
#include "TestSupport.h"

#include <OrbiskThreads/AsynchronousServicesLayer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

using namespace OrbiskAsynchronous;

namespace {
boost::shared_ptr<AsynchronousServicesLayer> Make(THREADING_TYPE type)
{
    return AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(type, nullptr);
}
}  // namespace

TEST(AsynchronousServicesLayer, CompletionsRunOnlyInsidePollOnTheCallingThread)
{
    auto app = Make(THREADING_TYPE_OwnWorkerThread);
    auto polled = Make(THREADING_TYPE_PolledByHolder);
    ASSERT_TRUE(app && polled);
    app->Start();

    std::thread::id ranOn;
    int runs = 0;
    const std::size_t waitingBefore = polled->CompletionsWaiting();
    // The worker-thread layer runs this work and posts a completion through the polled layer.
    app->PostWork([&] {  // background work hands its result back as a completion
        polled->PostCompletion([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
    });
    // Posted, it waits for somebody to poll (in the queue all layers share).
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return polled->CompletionsWaiting() == waitingBefore + 1; }));
    // The worker-thread layer reports the same count as the polled one, showing the queue is
    // shared.
    EXPECT_EQ(app->CompletionsWaiting(), waitingBefore + 1);
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        polled->PollOnce();
        return runs == 1;
    }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(polled->CompletionsWaiting(), waitingBefore);
    // A further poll on an empty queue must not run the completion again.
    polled->PollOnce();
    EXPECT_EQ(runs, 1);
    app->Stop();
}

TEST(AsynchronousServicesLayer, PollNeverWaitsAndNothingRunsAfterStop)
{
    auto app = Make(THREADING_TYPE_OwnWorkerThread);
    auto polled = Make(THREADING_TYPE_PolledByHolder);
    const auto before = std::chrono::steady_clock::now();
    polled->PollOnce();  // empty queue, not started: returns at once
    // Waiting would be for ever: nothing is queued and nothing runs.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));

    int runs = 0;
    polled->PostCompletion([&] { ++runs; });
    // Stopping the other layer stops the shared services, so neither the completion posted before
    // it nor the one after runs, and polled reports stopped.
    app->Stop();
    polled->PostCompletion([&] { ++runs; });
    polled->PollOnce();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(polled->IsStopped());
}

TEST(AsynchronousServicesLayer, LayersShareServicesUntilTheLastHolderLetsGo)
{
    std::atomic<int> runs{0};
    {
        auto first = Make(THREADING_TYPE_PolledByHolder);
        auto second = Make(THREADING_TYPE_PolledByHolder);
        first->PostCompletion([&] { ++runs; });
        second->PollOnce();
        EXPECT_EQ(runs, 1);
        // Both holders are released when the block ends, which ends the shared services.
        first->Stop();
    }
    auto fresh = Make(THREADING_TYPE_PolledByHolder);  // earlier services are gone: a new, running set
    EXPECT_FALSE(fresh->IsStopped());
    fresh->PostCompletion([&] { ++runs; });
    fresh->PollOnce();
    EXPECT_EQ(runs, 2);
}
