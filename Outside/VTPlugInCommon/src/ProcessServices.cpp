/*
 * Starts Qt on the offscreen platform, runs a log target that holds records back while a run is
 * shown, and keeps the streaming clean-ups. g_Suspended, g_Held and g_RunLog carry the log state
 * between SuspendForRun, DoLogRecord and ResumeAfterRun. Held records are replayed to the chained
 * target in arrival order.
 */
#include "VTPlugInCommon/ProcessServices.h"

#include "Environment.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// Atomic because DoLogRecord may read it on whatever thread logs.
std::atomic<bool> g_Suspended{false};
// The last log constructed; with it null, ResumeAfterRun discards the held records.
LogThatSuspendsDuringExpRun* g_RunLog = nullptr;

struct HeldRecord
{
    wxLogLevel level;
    wxString text;
    wxLogRecordInfo info;
};
std::mutex g_HeldMutex;
// Guarded by g_HeldMutex.
std::vector<HeldRecord> g_Held;

std::vector<void (*)()>& Cleanups()
{
    // A function-local static is built on first use, so registering works during static
    // initialisation.
    static std::vector<void (*)()> cleanups;
    return cleanups;
}

}  // namespace

void ChooseQtPlatform()
{
    // Qt only serves JSON, streams, fonts and colours here; wx owns the screen and clipboard.
    if (!VantrelSDK::Environment::QtPlatformChosen()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

void InitQt()
{
    // An existing Qt application, including one made by an earlier call, ends the call here.
    if (QCoreApplication::instance()) return;
    ChooseQtPlatform();
    // Static because Qt keeps referring to argc and argv for the application's lifetime.
    static int argc = 1;
    static char name[] = "StudyStation";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives for the process
}

LogThatSuspendsDuringExpRun::LogThatSuspendsDuringExpRun() : m_Previous(wxLog::GetActiveTarget())
{
    g_RunLog = this;
    wxLog::SetActiveTarget(this);
}

LogThatSuspendsDuringExpRun::~LogThatSuspendsDuringExpRun()
{
    if (g_RunLog == this) g_RunLog = nullptr;
    // Looked at through SetActiveTarget: GetActiveTarget would make a new target when
    // there is none, which is the state at shut-down.
    wxLog* active = wxLog::SetActiveTarget(nullptr);
    // While still active, wx gets the previous target back and owns it again; otherwise whatever
    // was active is restored and the previous target, which this log owns, is deleted.
    if (active == this) {
        wxLog::SetActiveTarget(m_Previous);
    } else {
        wxLog::SetActiveTarget(active);
        delete m_Previous;
    }
}

void LogThatSuspendsDuringExpRun::SuspendForRun() { g_Suspended = true; }

void LogThatSuspendsDuringExpRun::ResumeAfterRun()
{
    g_Suspended = false;
    std::vector<HeldRecord> held;
    {
        std::lock_guard<std::mutex> lock(g_HeldMutex);
        // Swapping under the lock and replaying outside it keeps the mutex free while the chained
        // target logs.
        held.swap(g_Held);
    }
    if (g_RunLog && g_RunLog->m_Previous) {
        for (const HeldRecord& r : held) g_RunLog->m_Previous->LogRecord(r.level, r.text, r.info);
    }
}

bool LogThatSuspendsDuringExpRun::IsSuspended() { return g_Suspended; }

void LogThatSuspendsDuringExpRun::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info)
{
    if (g_Suspended) {
        std::lock_guard<std::mutex> lock(g_HeldMutex);
        g_Held.push_back({level, msg, info});
        return;
    }
    if (m_Previous) m_Previous->LogRecord(level, msg, info);
}

void LogThatSuspendsDuringExpRun::Flush()
{
    // While suspended the flush is skipped; held records wait for ResumeAfterRun.
    if (m_Previous && !g_Suspended) m_Previous->Flush();
}

namespace VantrelSDK {

void LifetimeManagerForStreamingObjects::DeInitStreaming()
{
    std::vector<void (*)()> cleanups;
    // Taken out first, so a second call runs nothing, and a clean-up that registers another does
    // not change the list being walked.
    cleanups.swap(Cleanups());
    for (auto it = cleanups.rbegin(); it != cleanups.rend(); ++it) (*it)();
}

void LifetimeManagerForStreamingObjects::RegisterCleanup(void (*cleanup)())
{
    // Null is ignored; a function registered twice runs twice, newest first.
    if (cleanup) Cleanups().push_back(cleanup);
}

}  // namespace VantrelSDK
