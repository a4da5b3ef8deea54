// Mouse against keyboard in one run: clicks and key presses are injected in turn
// through XTest while a real run presents events that take any response; reports,
// for each, the recorded time minus the injected time (median and p99). The inputs
// go out on one X connection, opened once, from a thread of their own: the GUI
// thread that records them is never the one that injects.
//
//   xvfb-run -a build/bin/mouse-latency-bench [responses]   (default 400, half of each)

#include <wx/log.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "BareMechanism.h"
#include "LatencyBenchApp.h"
#include "VTPlugInCommon/VTSdkInputPlugin.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTRuntime/VTPlugIn.h"
#include "VTRuntime/VTRunEngine.h"

// Last: Xlib's macros (None, Always, Bool) would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

constexpr int kMouse = 2250;

wxTopLevelWindow* Presentation()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (w->GetLabel() == "Study Station Presentation" && w->IsShownOnScreen())
            return static_cast<wxTopLevelWindow*>(w);
    return nullptr;
}

// Injects a click or a key press every `gapMs`, in turn, on one XTest connection,
// noting the run-timer time just before each goes to the X server. The GUI thread
// only finds the presentation window and hands its centre over.
class Injector : public wxTimer
{
public:
    Injector(int count, long gapMs) : m_Left(count), m_GapMs(gapMs), m_Display(XOpenDisplay(nullptr)) {}
    ~Injector() override
    {
        m_Stop = true;
        if (m_Thread.joinable()) m_Thread.join();
        if (m_Display) XCloseDisplay(m_Display);
    }
    bool IsOpen() const
    {
        int event = 0, error = 0, major = 0, minor = 0;
        return m_Display && XTestQueryExtension(m_Display, &event, &error, &major, &minor);
    }
    struct Sent
    {
        bool mouse;
        double ms;
    };
    // Read once the run has ended.
    std::vector<Sent> Taken()
    {
        m_Stop = true;
        if (m_Thread.joinable()) m_Thread.join();
        return m_Sent;
    }

    void Notify() override
    {
        wxTopLevelWindow* window = Presentation();
        if (!window || m_Thread.joinable()) return;
        Stop();
        const wxRect r = window->GetScreenRect();
        m_Thread = std::thread([this, x = r.x + r.width / 2, y = r.y + r.height / 2] { Inject(x, y); });
    }

private:
    void Inject(int x, int y)
    {
        XTestFakeMotionEvent(m_Display, -1, x, y, CurrentTime);
        Click();  // gives the window the keyboard; before any onset, so no answer
        XFlush(m_Display);
        const KeyCode key = XKeysymToKeycode(m_Display, XK_a);
        while (!m_Stop && m_Left-- > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_GapMs));
            const bool mouse = m_Sent.size() % 2 == 0;
            m_Sent.push_back({mouse, Vantrel::VTTimer::GetTimer().GetElapsedMicroseconds() / 1000.0});
            if (mouse) {
                Click();
            } else {
                XTestFakeKeyEvent(m_Display, key, True, CurrentTime);
                XTestFakeKeyEvent(m_Display, key, False, CurrentTime);
            }
            XFlush(m_Display);
        }
    }
    void Click()
    {
        XTestFakeButtonEvent(m_Display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_Display, 1, False, CurrentTime);
    }

    int m_Left;
    long m_GapMs;
    Display* m_Display;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    std::vector<Sent> m_Sent;  // the injecting thread's until Taken
};

int Bench(int count)
{
    Vantrel::VTPlugIn::LocateAllInFolder(STUDYSTATION_PLUGIN_DIR, nullptr);
    Vantrel::VTRunSettings settings;
    for (VantrelSDK::VTSdkInputPlugin* p : Vantrel::VTRunEngine::AllLoadedInputPlugins())
        if (p->GetPlugInID() == kMouse) settings.inputPlugins.push_back(p);
    if (settings.inputPlugins.empty()) {
        std::fprintf(stderr, "The mouse plug-in did not load from %s\n", STUDYSTATION_PLUGIN_DIR);
        return 1;
    }

    // Every event takes any press, so each injection answers the event it finds
    // waiting; more events than injections, so none is short of one.
    const Vantrel::VTRunPlan plan = LatencyBench::WaitingEventsPlan("Mouse latency", count, 400);

    Injector injector(count, 60);
    if (!injector.IsOpen()) {
        std::fprintf(stderr, "The X server offers no XTest extension\n");
        return 1;
    }
    injector.Start(20);
    Vantrel::VTRunReport report;
    std::printf("%s (before)\n", BareMechanism::LoadAverage().c_str());
    const Vantrel::VTRunOutcome outcome = Vantrel::VTRunEngine::Run(plan, settings, &report);
    injector.Stop();
    const std::vector<Injector::Sent> sent = injector.Taken();
    std::printf("%s (after)\n", BareMechanism::LoadAverage().c_str());
    if (outcome != Vantrel::VTRunOutcome::Completed) return 1;

    // Each recorded answer belongs to the last injection sent before it.
    std::vector<double> mouse, keyboard;
    for (const Vantrel::VTDataFileRow& row : report.rows) {
        if (!row.hasReactionTime) continue;
        const double recorded = row.onsetMs + row.reactionTimeMs;
        const Injector::Sent* match = nullptr;
        for (const Injector::Sent& s : sent)
            if (s.ms <= recorded) match = &s;
        if (!match) continue;
        (match->mouse ? mouse : keyboard).push_back(recorded - match->ms);
    }
    std::printf("responses: %zu mouse and %zu keyboard recorded of %zu injected\n", mouse.size(), keyboard.size(),
                sent.size());
    std::printf("mouse    recorded - injected (ms): median %.3f  p99 %.3f\n", LatencyBench::Percentile(mouse, 50),
                LatencyBench::Percentile(mouse, 99));
    std::printf("keyboard recorded - injected (ms): median %.3f  p99 %.3f\n", LatencyBench::Percentile(keyboard, 50),
                LatencyBench::Percentile(keyboard, 99));
    const double difference = LatencyBench::Percentile(mouse, 99) - LatencyBench::Percentile(keyboard, 99);
    std::printf("goal: mouse p99 within 0.1 ms of the keyboard's (difference %.3f ms): %s\n", difference,
                !mouse.empty() && !keyboard.empty() && difference <= 0.1 ? "met" : "NOT met");
    Vantrel::VTPlugIn::DeleteAllObjects();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 400;
    return LatencyBench::RunWithDisplay("mouse-latency-bench", [count] { return Bench(count); });
}
