/*
 * Each layer is a thin handle over one SharedServices object per process, which CurrentServices
 * creates and only the layers keep alive; after the last layer goes, the next factory call builds
 * a fresh one. Completions go to one io_context that runs only while a holder polls. Work goes to
 * a second io_context run by a single worker thread, which a threading-type-0 layer starts. Stop
 * from any layer stops the shared set for every layer, after which posts are dropped and polling
 * does nothing.
 */
#include "OrbiskThreads/AsynchronousServicesLayer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace OrbiskAsynchronous {

Interface_ProviderOfUniqueIOServiceInstance::~Interface_ProviderOfUniqueIOServiceInstance() = default;
AsynchronousServicesLayer::~AsynchronousServicesLayer() = default;

namespace {

using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

// What all layers of the process share.
class SharedServices
{
public:
    // The worker's lambda captures this, so it must be stopped before the members go.
    ~SharedServices() { StopWorker(); }

    void StartWorker()
    {
        std::lock_guard<std::mutex> lock(workerMutex_);
        // A second Start is ignored, and no worker starts after Stop.
        if (stopped_ || worker_.joinable()) return;
        // The guard keeps run() from returning while the queue is empty, so the worker waits for
        // work instead of ending.
        guard_.emplace(work_.get_executor());
        worker_ = std::thread([this] { work_.run(); });
    }

    void StopWorker()
    {
        // The thread is moved out under the lock and joined outside it, so a work item that takes
        // workerMutex_ while being joined cannot deadlock.
        std::thread worker;
        {
            std::lock_guard<std::mutex> lock(workerMutex_);
            guard_.reset();
            work_.stop();
            worker.swap(worker_);
        }
        if (worker.joinable()) {
            if (worker.get_id() == std::this_thread::get_id())
                worker.detach();  // stopped from inside a work item: cannot join itself
            else
                worker.join();
        }
    }

    void Stop()
    {
        stopped_ = true;
        // Completions still queued are never run.
        completions_.stop();
        StopWorker();
    }

    void Poll()
    {
        if (stopped_) return;
        // poll leaves the io_context stopped once it runs out of handlers, so without restart the
        // next poll would run nothing.
        completions_.restart();
        completions_.poll();
    }

    void PostCompletion(std::function<void()> completion)
    {
        if (stopped_) return;
        // Counted when posted and uncounted when the handler begins.
        ++completionsWaiting_;
        boost::asio::post(completions_, [this, completion = std::move(completion)] {
            --completionsWaiting_;
            completion();
        });
    }
    std::size_t CompletionsWaiting() const { return completionsWaiting_; }

    void PostWork(std::function<void()> work)
    {
        if (stopped_) return;
        boost::asio::post(work_, std::move(work));
    }

    bool Stopped() const { return stopped_; }

private:
    std::atomic<bool> stopped_{false};
    std::atomic<std::size_t> completionsWaiting_{0};
    boost::asio::io_context completions_;
    boost::asio::io_context work_;
    std::optional<WorkGuard> guard_;
    std::mutex workerMutex_;
    std::thread worker_;
};

class Layer final : public AsynchronousServicesLayer
{
public:
    Layer(THREADING_TYPE type, std::shared_ptr<SharedServices> services) : type_(type), services_(std::move(services))
    {}

    void Start() override
    {
        if (type_ == THREADING_TYPE_OwnWorkerThread) services_->StartWorker();
    }
    void Stop() override { services_->Stop(); }
    void PollOnce() override { services_->Poll(); }
    void PostCompletion(std::function<void()> completion) override { services_->PostCompletion(std::move(completion)); }
    void PostWork(std::function<void()> work) override { services_->PostWork(std::move(work)); }
    bool IsStopped() const override { return services_->Stopped(); }
    THREADING_TYPE GetThreadingType() const override { return type_; }
    std::size_t CompletionsWaiting() const override { return services_->CompletionsWaiting(); }

private:
    THREADING_TYPE type_;
    std::shared_ptr<SharedServices> services_;
};

std::shared_ptr<SharedServices> CurrentServices()
{
    static std::mutex mutex;
    // A weak_ptr, so this static never keeps the services alive by itself; the mutex makes callers
    // racing here share a single instance.
    static std::weak_ptr<SharedServices> current;
    std::lock_guard<std::mutex> lock(mutex);
    auto services = current.lock();
    if (!services) {
        services = std::make_shared<SharedServices>();
        current = services;
    }
    return services;
}

}  // namespace

boost::shared_ptr<AsynchronousServicesLayer>
AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(THREADING_TYPE type,
                                                                        Interface_ProviderOfUniqueIOServiceInstance*)
{
    // The provider argument is ignored.
    return boost::make_shared<Layer>(type, CurrentServices());
}

}  // namespace OrbiskAsynchronous
