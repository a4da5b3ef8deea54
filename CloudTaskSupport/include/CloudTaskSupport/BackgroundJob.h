#pragma once
// One job at a time on a worker thread, watched from the GUI thread through a
// progress record: the package download, the checks of a task code, the hand-back
// of a data file, the outbox's sending. Each job goes by the name its owner gives
// it, so that a warning about it says which job it was. Everything the two threads
// share lives in one reference-counted block that the worker co-owns, so a worker
// that outlives its owner (or the shut-down wait) never touches freed state; every
// shared field is atomic or under the block's mutex.

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/string.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <string>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace Vantrel {

// The plainest progress record a job can watch: `cancel` (GUI -> worker, stop at the
// next progress call) and `percent` (worker -> GUI), both atomic.
struct JobProgress
{
    std::atomic<bool> cancel{false};
    std::atomic<int> percent{0};
};

// How a job ended; a cancelled job ends Cancelled whatever its task returned.
enum class JobOutcome
{
    Succeeded,
    Failed,
    Cancelled
};

// `ProgressRecord` holds at least the atomic `cancel` and `percent` of JobProgress.
template <typename ProgressRecord>
class BackgroundJob
{
public:
    using Progress = ProgressRecord;
    // Runs on the worker thread with its own copies of everything it needs; returns
    // true only when the job is done whole.
    using Task = std::function<bool(Progress& progress)>;

    using Outcome = JobOutcome;

    // `name` (translated) begins the warning about a job that threw, as in
    // "<name> failed unexpectedly: <what it threw>", e.g. _("The download").
    explicit BackgroundJob(wxString name) : m_Name(std::move(name)) {}
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() { ShutDown(std::chrono::seconds(2)); }

    // Runs on the worker thread once its task has ended and its outcome can be
    // taken; it should only post news to the GUI thread.
    using Ended = std::function<void()>;

    // Starts a fresh job with cleared cancel and finished flags. A previous job
    // still running is cancelled and retired: it can no longer report an outcome
    // (its `onEnded` still runs).
    void Start(Task task, Ended onEnded = {});
    void Cancel()
    {
        if (m_Current.shared) m_Current.shared->progress.cancel = true;
    }

    // Started and its outcome not yet taken: the GUI should keep watching.
    bool InFlight() const { return m_Current.shared != nullptr; }
    int Percent() const { return m_Current.shared ? static_cast<int>(m_Current.shared->progress.percent.load()) : 0; }
    // The outcome of the current job once it has ended; given out once.
    std::optional<Outcome> TakeOutcome();

    // Cancels every job and waits up to `wait` for the workers; those that
    // ended are joined, the others are left to end on their own.
    void ShutDown(std::chrono::milliseconds wait);

private:
    struct Shared
    {
        Progress progress;
        std::mutex mutex;
        std::condition_variable ended;
        bool finished = false;
        bool succeeded = false;
        std::string thrown;  // what a throwing task threw
    };
    struct Worker
    {
        std::shared_ptr<Shared> shared;
        std::thread thread;
    };

    void Retire(Worker& worker);
    static bool WaitUntilEnded(Shared& shared, std::chrono::steady_clock::time_point deadline);

    wxString m_Name;
    Worker m_Current;
    std::vector<Worker> m_Retired;
};

template <typename P>
void BackgroundJob<P>::Start(Task task, Ended onEnded)
{
    if (m_Current.shared) Retire(m_Current);

    auto shared = std::make_shared<Shared>();
    m_Current.shared = shared;
    m_Current.thread = std::thread([shared, task = std::move(task), onEnded = std::move(onEnded)]() mutable {
        bool succeeded = false;
        std::string thrown;
        try {
            succeeded = task && task(shared->progress);
        } catch (const std::exception& exception) {
            // A throwing job has failed, never killed the program; what it
            // threw is logged on the GUI thread when the outcome is taken.
            thrown = exception.what();
            succeeded = false;
        } catch (...) {
            thrown = "an exception of unknown type";
            succeeded = false;
        }
        task = nullptr;  // release the worker's own copies before reporting the end
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->finished = true;
            shared->succeeded = succeeded;
            shared->thrown = thrown;
        }
        shared->ended.notify_all();
        if (onEnded) onEnded();
    });
}

template <typename P>
std::optional<typename BackgroundJob<P>::Outcome> BackgroundJob<P>::TakeOutcome()
{
    if (!m_Current.shared) return std::nullopt;
    Outcome outcome;
    std::string thrown;
    {
        std::lock_guard<std::mutex> lock(m_Current.shared->mutex);
        if (!m_Current.shared->finished) return std::nullopt;
        thrown = m_Current.shared->thrown;
        if (m_Current.shared->progress.cancel)
            outcome = Outcome::Cancelled;
        else
            outcome = m_Current.shared->succeeded ? Outcome::Succeeded : Outcome::Failed;
    }
    m_Current.thread.join();  // it has finished: the join is immediate
    m_Current.shared.reset();
    // TRANSLATORS: the first %s is the job's name, e.g. "The download"; the second
    // is what went wrong.
    if (!thrown.empty()) wxLogWarning(_("%s failed unexpectedly: %s"), m_Name, wxString::FromUTF8(thrown));
    return outcome;
}

template <typename P>
void BackgroundJob<P>::Retire(Worker& worker)
{
    worker.shared->progress.cancel = true;
    m_Retired.push_back(std::move(worker));
    worker = Worker();
    // Join the retired workers that have already ended, so they do not pile up.
    m_Retired.erase(std::remove_if(m_Retired.begin(), m_Retired.end(),
                                   [](Worker& old) {
                                       {
                                           std::lock_guard<std::mutex> lock(old.shared->mutex);
                                           if (!old.shared->finished) return false;
                                       }
                                       old.thread.join();
                                       return true;
                                   }),
                    m_Retired.end());
}

template <typename P>
bool BackgroundJob<P>::WaitUntilEnded(Shared& shared, std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(shared.mutex);
    return shared.ended.wait_until(lock, deadline, [&] { return shared.finished; });
}

template <typename P>
void BackgroundJob<P>::ShutDown(std::chrono::milliseconds wait)
{
    if (m_Current.shared) Retire(m_Current);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (Worker& worker : m_Retired) {
        if (!worker.thread.joinable()) continue;
        if (WaitUntilEnded(*worker.shared, deadline))
            worker.thread.join();
        else
            worker.thread.detach();  // it co-owns its shared block and its own copies
    }
    m_Retired.clear();
}

}  // namespace Vantrel
