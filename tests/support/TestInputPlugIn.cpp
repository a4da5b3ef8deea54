// A small input plug-in for tests and the benchmark, loaded through the same
// dlopen path as every other plug-in.

#include <mutex>
#include <deque>
#include <vector>
#include <atomic>
#include <chrono>
#include <thread>

#include <boost/make_shared.hpp>

#include "TestInputPlugIn.h"
#include "VTPlugInCommon/VTSdkExport.h"
#include "VTPlugInCommon/VTSdkInputPlugin.h"
#include "VTPlugInCommon/VTTimer.h"

namespace {

// A pending response; `due` is in microseconds on VTTimer's absolute clock once it is in the
// queue.
struct Scheduled
{
    int key, port;
    bool pressed;
    unsigned long long due;
};

// Guards the queue, the on-event list, the delivered list, the last poll time and the gap sums;
// counters and settings are atomics read without it.
std::mutex g_Mutex;
std::deque<Scheduled> g_Queue;
struct OnEvent
{
    unsigned long long eventInputIndex;
    Scheduled response;  // due = delay after the event's input start
};
std::vector<OnEvent> g_OnEvent;
// Due times of presses only, in the order Detect handed them out.
std::vector<unsigned long long> g_Delivered;
std::atomic<int> g_StartResult{0};
std::atomic<unsigned long long> g_FlushBusy{0};
std::atomic<int> g_StaleKey{-1};
std::atomic<int> g_ConflictingID{-1};

// The caller holds g_Mutex. Keeps the queue sorted by due time and puts a new entry after the ones
// with an equal time, so dues 10, 20, 20, 30 take a new 20 before the 30 and ties leave in the
// order they were scheduled.
void InsertLocked(const Scheduled& s)
{
    auto it = g_Queue.begin();
    while (it != g_Queue.end() && it->due <= s.due) ++it;
    g_Queue.insert(it, s);
}
// Indexed as VTTestInput_Count's `which`, 0 to 6.
std::atomic<unsigned long long> g_Counts[7];
// Zero means no earlier poll, so the first poll after a start or reset records no gap.
unsigned long long g_LastPoll = 0;
double g_GapSum = 0, g_GapMax = 0;
unsigned long long g_Gaps = 0;

class TestInputPlugIn : public VantrelSDK::VTSdkInputPlugin
{
public:
    TestInputPlugIn() : m_Last(true) {}

    int GetPlugInID() override { return VTTEST_INPUT_PLUGIN_ID; }
    bool GetString(int id, wxString& out) override
    {
        // Id 5001 is answered with the plug-in's name; every other id goes to the base class.
        if (id == 5001) {
            out = "Test Input";
            return true;
        }
        return VTSdkInputPlugin::GetString(id, out);
    }
    int OnStartExperiment(VantrelSDK::RunningExperimentNecessities&) override
    {
        ++g_Counts[0];
        std::lock_guard<std::mutex> lock(g_Mutex);
        // Clearing the last poll keeps the pause between runs out of the gap statistics.
        g_LastPoll = 0;
        return g_StartResult;
    }
    int OnEndExperiment() override
    {
        ++g_Counts[1];
        return VTSdkInputPlugin::OnEndExperiment();
    }
    void OnStartTrial(const VantrelSDK::TrialInfoNecessities&) override
    {
        ++g_Counts[2];
        m_Last.ResetToDiscreteKeyDefaults();
    }
    void OnFlushInput() override
    {
        ++g_Counts[5];
        // The stale press is due at the moment the busy wait ends, so the next poll delivers it.
        if (g_FlushBusy) std::this_thread::sleep_for(std::chrono::microseconds(g_FlushBusy.load()));
        if (g_StaleKey >= 0) {
            std::lock_guard<std::mutex> lock(g_Mutex);
            InsertLocked(Scheduled{g_StaleKey, 1, true, Vantrel::VTTimer::GetTimer().GetAbsoluteMicroseconds()});
        }
    }
    void OnStartEventInput() override
    {
        // The count before the increment, so the first event input after a reset has index 0.
        // Adding `now` to each matching delay turns it into an absolute due time.
        const unsigned long long index = g_Counts[6]++;
        const unsigned long long now = Vantrel::VTTimer::GetTimer().GetAbsoluteMicroseconds();
        std::lock_guard<std::mutex> lock(g_Mutex);
        for (const OnEvent& pending : g_OnEvent) {
            if (pending.eventInputIndex != index) continue;
            Scheduled s = pending.response;
            s.due += now;
            InsertLocked(s);
        }
    }
    VantrelSDK::InputDetectedFunctionPtr GetIsInputDetectedFunctionPtr() override { return &Detect; }
    int HasResponseConflicts(int otherPluginID) override { return otherPluginID == g_ConflictingID ? 1 : 0; }

    boost::shared_ptr<VantrelSDK::VTSdkBaseResponse>
    OnGetCompleteResponse(unsigned long long& time, boost::shared_ptr<VantrelSDK::Interface_DREForPlugins>) override
    {
        ++g_Counts[4];
        time = Vantrel::VTTimer::GetTimer().GetElapsedTime();
        // The caller gets a copy, and m_Last goes back to its defaults so a later response starts
        // clean.
        auto copy = boost::make_shared<VantrelSDK::VTSdkDiscreteKeyResp>(m_Last);
        m_Last.ResetToDiscreteKeyDefaults();
        return copy;
    }

    void CreateDefaultResponses(VantrelSDK::AddResponseCallback add) override
    {
        // Keys 0 to 3 on port 1, named "Button 1" to "Button 4".
        for (int i = 0; i < 4; ++i) {
            auto* response = new VantrelSDK::VTSdkDiscreteKeyResp(false);
            response->SetKeyNumber(i);
            response->SetPortNumber(1);
            add(wxString::Format("Button %d", i + 1), response);
        }
    }

    static bool Detect(VantrelSDK::RAII_InputDetectionForCyclingOverAllDevices* detection);

    VantrelSDK::VTSdkDiscreteKeyResp m_Last;
};

// Detect is static and reaches the plug-in through this one object, which is also what the entry
// point returns.
TestInputPlugIn my_plugin;

// Takes at most one response per poll, the front of the queue, and only once its due time has
// passed.
bool TestInputPlugIn::Detect(VantrelSDK::RAII_InputDetectionForCyclingOverAllDevices* detection)
{
    ++g_Counts[3];
    const unsigned long long now = Vantrel::VTTimer::GetTimer().GetAbsoluteMicroseconds();
    Scheduled next;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        if (g_LastPoll) {
            const double gap = double(now - g_LastPoll);
            g_GapSum += gap;
            ++g_Gaps;
            if (gap > g_GapMax) g_GapMax = gap;
        }
        g_LastPoll = now;
        if (g_Queue.empty() || g_Queue.front().due > now) return false;
        next = g_Queue.front();
        g_Queue.pop_front();
        // A press is recorded here even if the settings below then reject it.
        if (next.pressed) g_Delivered.push_back(next.due);
    }
    const auto& keys = my_plugin.GetConstReferenceToKeypressKeyreleaseSettings();
    // The release has already left the queue, so under presses-only settings it is dropped for
    // good.
    if (!next.pressed && keys.RespondsToPressesOnly()) return false;
    // Type 1 is a press, 2 a release.
    my_plugin.m_Last.SetResponseType(next.pressed ? 1 : 2);
    my_plugin.m_Last.SetKeyNumber(next.key);
    my_plugin.m_Last.SetPortNumber(next.port);
    my_plugin.SetResponseIDForLastResponse(&my_plugin.m_Last, detection ? detection->GetDREForPlugins() : nullptr);
    // When only defined responses count, the key and port must match one of them.
    if (keys.AcceptsOnlyDefinedResponses()) return my_plugin.CheckIfResponseIsDefined(&my_plugin.m_Last);
    return true;
}

}  // namespace

VTSDK_PLUGIN_ENTRY VantrelSDK::VTSdkBase* VTSdkGetObjectPtr() { return &my_plugin; }

// `dueMicroseconds` is absolute; any nonzero `pressed` counts as a press.
VTSDK_PLUGIN_ENTRY void VTTestInput_Schedule(int key, int port, int pressed, unsigned long long dueMicroseconds)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    InsertLocked(Scheduled{key, port, pressed != 0, dueMicroseconds});
}

VTSDK_PLUGIN_ENTRY void VTTestInput_ScheduleOnEvent(int eventInputIndex, int key, int port, int pressed,
                                                    unsigned long long delayMicroseconds)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_OnEvent.push_back(
        {static_cast<unsigned long long>(eventInputIndex), Scheduled{key, port, pressed != 0, delayMicroseconds}});
}

VTSDK_PLUGIN_ENTRY void VTTestInput_Reset()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Queue.clear();
    g_OnEvent.clear();
    g_Delivered.clear();
    // The conflicting plug-in id is left as it was set.
    for (auto& c : g_Counts) c = 0;
    g_StartResult = 0;
    g_FlushBusy = 0;
    g_StaleKey = -1;
    g_LastPoll = 0;
    g_GapSum = g_GapMax = 0;
    g_Gaps = 0;
}

VTSDK_PLUGIN_ENTRY void VTTestInput_SetStartResult(int result) { g_StartResult = result; }

VTSDK_PLUGIN_ENTRY void VTTestInput_SetFlush(unsigned long long busyMicroseconds, int staleKey)
{
    g_FlushBusy = busyMicroseconds;
    g_StaleKey = staleKey;
}

VTSDK_PLUGIN_ENTRY void VTTestInput_SetConflictingPlugInID(int pluginID) { g_ConflictingID = pluginID; }

VTSDK_PLUGIN_ENTRY unsigned long long VTTestInput_Count(int which)
{
    // An index outside 0 to 6 gives 0.
    return which >= 0 && which < 7 ? g_Counts[which].load() : 0;
}

VTSDK_PLUGIN_ENTRY void VTTestInput_PollGaps(double* meanMicroseconds, double* maxMicroseconds)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    // The mean is 0 before two polls have happened; either pointer may be null.
    if (meanMicroseconds) *meanMicroseconds = g_Gaps ? g_GapSum / double(g_Gaps) : 0;
    if (maxMicroseconds) *maxMicroseconds = g_GapMax;
}

VTSDK_PLUGIN_ENTRY size_t VTTestInput_DeliveredDueTimes(unsigned long long* out, size_t max)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    // Copies at most `max` entries but returns the full count, so a caller can tell when its
    // buffer was too short.
    for (size_t i = 0; i < g_Delivered.size() && i < max; ++i) out[i] = g_Delivered[i];
    return g_Delivered.size();
}
