// qnode-latency-bench [presses]
//
// Measures, for each press, the time from the moment the simulated q-node writes
// the press to its pseudo-terminal to the moment the plug-in's
// OnGetCompleteResponse has stamped it, with the runtime's own poll thread doing
// the polling. Prints median, 99th percentile and maximum, and the poll interval
// of the runtime's wait loop. Beside it, at the same time, a bare writer and a bare
// copy of the poll loop (SCHED_FIFO, 100 µs sleeps) reading its own pseudo-terminal
// show the machine's share; both distributions are printed with the excess.
// Goals on the excess: p99 <= 0.1 ms, longest poll gap <= 1 ms; no press lost.

#include "BareMechanism.h"
#include "SimulatedQNode.h"
#include "VTSdkQNodeInput.h"
#include "VTSdkQpxInputSettings.h"

#include "VTPlugInCommon/VTSdkExport.h"
#include "VTPlugInCommon/VTSdkInputPlugin.h"
#include "VTRuntime/VTInputPoller.h"

#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

VTSDK_PLUGIN_ENTRY VantrelSDK::VTSdkBase* VTSdkGetObjectPtr();

namespace {

using Clock = std::chrono::steady_clock;

// Passes every run-time call on to the q-node plug-in and notes when its
// OnGetCompleteResponse has finished.
class StampingInput : public VantrelSDK::VTSdkInputPlugin
{
public:
    explicit StampingInput(VantrelSDK::VTSdkQNodeInput& target) : m_Target(target) {}

    int GetPlugInID() override { return m_Target.GetPlugInID(); }
    int OnStartExperiment(VantrelSDK::RunningExperimentNecessities& n) override
    {
        return m_Target.OnStartExperiment(n);
    }
    int OnEndExperiment() override { return m_Target.OnEndExperiment(); }
    void OnStartTrial(const VantrelSDK::TrialInfoNecessities& t) override { m_Target.OnStartTrial(t); }
    void OnFlushInput() override { m_Target.OnFlushInput(); }
    VantrelSDK::InputDetectedFunctionPtr GetIsInputDetectedFunctionPtr() override
    {
        return m_Target.GetIsInputDetectedFunctionPtr();
    }
    boost::shared_ptr<VantrelSDK::VTSdkBaseResponse>
    OnGetCompleteResponse(unsigned long long& time, boost::shared_ptr<VantrelSDK::Interface_DREForPlugins> dre) override
    {
        auto response = m_Target.OnGetCompleteResponse(time, dre);
        m_StampNs.store(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
        m_Count.fetch_add(1);
        return response;
    }

    long long StampNs() const { return m_StampNs.load(); }
    int Count() const { return m_Count.load(); }

private:
    VantrelSDK::VTSdkQNodeInput& m_Target;
    std::atomic<long long> m_StampNs{0};
    std::atomic<int> m_Count{0};
};

double Percentile(std::vector<double> sorted, double p)
{
    if (sorted.empty()) return 0;
    const std::size_t index =
        std::min(sorted.size() - 1, static_cast<std::size_t>(p * double(sorted.size() - 1) + 0.5));
    return sorted[index];
}

}  // namespace

int main(int argc, char** argv)
{
    const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    wxInitializer wx;
    Orbisk::Testing::SimulatedQNode sim;
    ::setenv("VANTREL_QPX_DEVICE", sim.DevicePath().c_str(), 1);

    auto& qnode = *dynamic_cast<VantrelSDK::VTSdkQNodeInput*>(VTSdkGetObjectPtr());
    StampingInput input(qnode);
    Vantrel::VTInputPoller poller({&input}, boost::shared_ptr<VantrelSDK::Interface_DREForPlugins>());
    VantrelSDK::RunningExperimentNecessities necessities;
    int failed = -1;
    if (poller.StartExperiment(necessities, &failed) != 0) {
        std::fprintf(stderr, "the simulated q-node was not found\n");
        return 1;
    }
    poller.StartTrial(VantrelSDK::TrialInfoNecessities());
    poller.FlushAndStartPolling();
    poller.StartEventInput();

    // The bare mechanism, running until the program's presses are done.
    std::printf("%s (before)\n", BareMechanism::LoadAverage().c_str());
    BareMechanism::PtyPair barePty;
    if (!barePty.IsOpen()) {
        std::fprintf(stderr, "no pseudo-terminal for the bare writer and reader\n");
        return 1;
    }
    std::atomic<long long> bareWrittenNs{0};
    std::atomic<int> bareSeen{0};
    std::vector<double> bareMs;  // the bare loop's thread only, until it has stopped
    BareMechanism::PollLoop bare([&] {
        char buffer[64];
        if (barePty.Read(buffer, sizeof buffer) == 0) return;
        bareMs.push_back(double(BareMechanism::NowNs() - bareWrittenNs.load()) / 1e6);
        ++bareSeen;
    });
    bare.Start();
    std::atomic<bool> bareWriting{true};
    std::thread bareWriter([&] {
        while (bareWriting) {
            const int before = bareSeen;
            bareWrittenNs = BareMechanism::NowNs();
            if (!barePty.Write('k')) break;
            const auto deadline = Clock::now() + std::chrono::seconds(1);
            while (bareSeen == before && Clock::now() < deadline && bareWriting) std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });

    std::vector<double> latenciesMs;
    latenciesMs.reserve(static_cast<std::size_t>(presses));
    int lost = 0;
    for (int i = 0; i < presses; ++i) {
        const int key = i % 8;
        const int before = input.Count();
        const auto written = sim.Press(key);
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (input.Count() == before && Clock::now() < deadline) std::this_thread::yield();
        if (input.Count() == before) {
            ++lost;
        } else {
            const long long writtenNs =
                std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
            latenciesMs.push_back(double(input.StampNs() - writtenNs) / 1e6);
        }
        sim.Release(key);  // consumed by the poll (presses only)
        // Presses a human could not make faster; also lets the release go through.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        Vantrel::VTInputPoller::Detected d;
        while (poller.TakeDetected(d)) {}
    }
    const Vantrel::VTInputPoller::PollStats stats = poller.GetPollStats();
    bareWriting = false;
    bareWriter.join();
    bare.Stop();
    poller.EndEventInput(true);
    poller.EndTrial();
    poller.EndExperiment();

    // The same path without the runtime's thread: this thread polls the plug-in
    // itself, which shows what the driver and plug-in cost apart from scheduling.
    std::vector<double> directMs;
    {
        VantrelSDK::RunningExperimentNecessities again;
        qnode.OnStartExperiment(again);
        auto poll = qnode.GetIsInputDetectedFunctionPtr();
        for (int i = 0; i < std::min(presses, 2000); ++i) {
            const auto written = sim.Press(i % 8);
            const auto deadline = written + std::chrono::seconds(1);
            bool found = false;
            while (!found && Clock::now() < deadline) found = poll(nullptr);
            if (found) {
                unsigned long long t = 0;
                qnode.OnGetCompleteResponse(t, boost::shared_ptr<VantrelSDK::Interface_DREForPlugins>());
                directMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - written).count());
            }
            sim.Release(i % 8);
        }
        qnode.OnEndExperiment();
        std::sort(directMs.begin(), directMs.end());
    }

    std::sort(latenciesMs.begin(), latenciesMs.end());
    std::printf("q-node press latency over %zu presses (%d lost)\n", latenciesMs.size(), lost);
    const double p99Excess = BareMechanism::PrintBeside("written - stamped", latenciesMs, bareMs);
    std::printf("poll thread scheduling: %s\n", Vantrel::VTInputPoller::SchedulingName(stats.scheduling));
    BareMechanism::PrintGapsBeside(stats.maxGapMicroseconds / 1000.0, stats.meanGapMicroseconds / 1000.0, stats.sweeps,
                                   bare);
    std::printf("plug-in polled directly (%zu presses): median %.3f ms, p99 %.3f ms, maximum %.3f ms\n",
                directMs.size(), Percentile(directMs, 0.5), Percentile(directMs, 0.99),
                directMs.empty() ? 0 : directMs.back());
    const double gapExcess = stats.maxGapMicroseconds / 1000.0 - bare.MaxGapMs();
    const bool met = lost == 0 && p99Excess <= 0.1 && gapExcess <= 1.0;
    std::printf("goal: excess p99 <= 0.1 ms, excess longest poll gap <= 1 ms, none lost: %s\n",
                met ? "met" : "NOT met");
    std::printf("%s (after)\n", BareMechanism::LoadAverage().c_str());
    return met ? 0 : 2;
}
