// Response timing through the test input plug-in: responses are injected at known
// times while a real run presents events; reports recorded time minus injected time
// and the interval between polls of the runtime thread, each beside a bare copy of
// the poll loop (no project code) that runs at the same time and sees due times
// spread alike. Goals on the program's excess over the bare loop: p99 <= 0.1 ms,
// mean poll gap <= 0.1 ms (polled continually, not on a timer's tick), longest poll
// gap <= 1 ms.
//
//   xvfb-run -a build/bin/ResponseLatencyBench [responses]   (default 1000)

#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BareMechanism.h"
#include "TestPlugInAccess.h"
#include "LatencyBenchApp.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTRuntime/VTPlugIn.h"
#include "VTRuntime/VTRunEngine.h"

namespace {

int Bench(int count)
{
    const wxString folder = wxFileName(VT_TEST_INPUT_PLUGIN_PATH).GetPath();
    Vantrel::VTPlugIn::LocateAllInFolder(folder, nullptr);
    TestPlugInAccess access;
    if (!access.Attach(VT_TEST_INPUT_PLUGIN_PATH)) {
        std::fprintf(stderr, "The test input plug-in did not load from %s\n", VT_TEST_INPUT_PLUGIN_PATH);
        return 1;
    }
    access.reset();

    const Vantrel::VTRunPlan plan = LatencyBench::WaitingEventsPlan("Latency", count, 2000, [&](int i) {
        // 5 to 15 ms after the event starts waiting, spread over the millisecond.
        access.scheduleOnEvent(i, 1, 1, 1, 5000 + (unsigned long long)(i * 7919 % 10000));
    });

    Vantrel::VTRunSettings settings;
    settings.inputPlugins = Vantrel::VTRunEngine::AllLoadedInputPlugins();
    Vantrel::VTRunReport report;
    std::printf("%s (before)\n", BareMechanism::LoadAverage().c_str());
    BareMechanism::DueTimes bareDue;
    BareMechanism::PollLoop bare([&bareDue] { bareDue.Sweep(); });
    bare.Start();
    const Vantrel::VTRunOutcome outcome = Vantrel::VTRunEngine::Run(plan, settings, &report);
    bare.Stop();
    if (outcome != Vantrel::VTRunOutcome::Completed) return 1;

    Vantrel::VTTimer& timer = Vantrel::VTTimer::GetTimer();
    const unsigned long long origin = timer.GetAbsoluteMicroseconds() - timer.GetElapsedMicroseconds();
    std::vector<unsigned long long> due(size_t(count) + 16);
    const size_t delivered = access.deliveredDueTimes(due.data(), due.size());
    std::vector<double> latencies;
    for (size_t i = 0; i < report.pluginResponseTimes.size() && i < delivered; ++i)
        latencies.push_back((double(report.pluginResponseTimes[i] + origin) - double(due[i])) / 1000.0);
    const size_t missed = size_t(count) - latencies.size();
    std::printf("responses: %zu recorded of %d injected\n", latencies.size(), count);
    const double p99Excess = BareMechanism::PrintBeside("recorded - injected", latencies, bareDue.LatenciesMs());
    std::printf("  (program min %.3f)\n",
                latencies.empty() ? 0.0 : *std::min_element(latencies.begin(), latencies.end()));
    BareMechanism::PrintGapsBeside(report.pollStats.maxGapMicroseconds / 1000.0,
                                   report.pollStats.meanGapMicroseconds / 1000.0, report.pollStats.sweeps, bare);
    std::printf("poll thread scheduling: %s; above 1 ms: %llu\n",
                Vantrel::VTInputPoller::SchedulingName(report.pollStats.scheduling), report.pollStats.gapsOver1ms);
    const double gapExcess = report.pollStats.maxGapMicroseconds / 1000.0 - bare.MaxGapMs();
    const double meanGapExcess = report.pollStats.meanGapMicroseconds / 1000.0 - bare.MeanGapMs();
    std::printf("goal: excess p99 <= 0.1 ms, excess mean poll gap <= 0.1 ms, excess longest poll gap <= 1 ms, "
                "none missed: %s\n",
                p99Excess <= 0.1 && meanGapExcess <= 0.1 && gapExcess <= 1.0 && !missed ? "met" : "NOT met");
    std::printf("%s (after)\n", BareMechanism::LoadAverage().c_str());
    Vantrel::VTPlugIn::DeleteAllObjects();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    return LatencyBench::RunWithDisplay("ResponseLatencyBench", [count] { return Bench(count); });
}
