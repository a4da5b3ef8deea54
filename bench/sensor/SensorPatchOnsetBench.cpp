// Stimulus onset as the screen shows it: a thread polls the light-sensor patch's
// pixel on the X server while a run presents 1000 stimuli (each followed by a
// digital-output code and a blank gap), and every time the patch appears is compared
// with the onset time the data file records for that stimulus (its Onset_ms column,
// on the run timer). In the same run a second thread stamps each code's byte as it
// arrives at a pseudo-terminal standing in for the trigger interface, against the
// onset the data file records for the code's row.
//
//   SensorPatchOnsetBench [onsets]        (needs a display; run under xvfb-run)
//
// Beside the program, at the same time and with no project code: a bare patch (a
// window of its own, filled and synchronised with the server, then stamped, as the
// run stamps an onset) watched by a bare pixel probe; and a bare writer and reader
// on a pseudo-terminal of their own.
//
// Prints recorded minus seen and byte received minus onset, each beside the bare
// mechanism's, with the excess at the median, p99 and maximum. Goals on the excess:
// |recorded - seen| p99 <= 0.5 ms, byte p99 <= 0.5 ms. An onset counts as recorded
// before its pixels reached the server only when it is earlier than the probe can
// tell (the p99 of one 1x1 read, measured in the run): none may be.

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <VTCore/VTSaveDataOptions.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "BareMechanism.h"
#include "VTPlugInCommon/ProcessServices.h"
#include "VTPlugInCommon/VTSdkEventPlugin.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTRuntime/VTRunEngine.h"
#include "XPixelProbe.h"

#include <X11/Xlib.h>

namespace {

using namespace Vantrel;

const wxRect kPatch(0, 0, 24, 24);

VTRunPlan MakePlan(int onsets)
{
    VTRunPlan plan;
    plan.experimentName = "Sensor patch bench";
    VTSaveDataOptions options;
    options.SetSaveOption(VTSaveDataOptions::CumulativeTimeColumn, true);
    options.SetSaveOption(VTSaveDataOptions::Header, false);
    options.SetSaveOption(VTSaveDataOptions::BlockNameColumn, false);
    options.SetSaveOption(VTSaveDataOptions::TrialNameColumn, false);
    plan.columns = VTDataColumns(options);
    plan.sensorPatch = kPatch;
    plan.sensorPatchColour = *wxWHITE;
    plan.triggerUser = "the benchmark's codes";
    VTPlannedBlock block;
    block.name = "B";
    VTPlannedTrial trial;
    trial.name = "T";
    for (int i = 0; i < onsets; ++i) {
        VTPlannedEvent word;
        word.name = "Word";
        word.pluginID = VantrelSDK::VTSdkEventPlugin::kText;
        word.kind = VTPlannedEvent::StimulusKind::Text;
        word.text = word.stimulusLabel = wxString::Format("word %d", i);
        word.timeLimitMs = 30;
        word.recordsResponses = false;
        VTPlannedEvent code;
        code.name = "Code";
        code.pluginID = 1000;
        code.kind = VTPlannedEvent::StimulusKind::Text;
        code.triggerCode = i % 256;
        code.text = code.stimulusLabel = wxString::Format("%d", code.triggerCode);
        code.endsImmediately = true;
        code.recordsResponses = false;
        code.showsSensorPatch = false;
        VTPlannedEvent gap;
        gap.name = "Gap";
        gap.timeLimitMs = 30;
        gap.recordsResponses = false;
        gap.showsSensorPatch = false;
        trial.events.push_back(word);
        trial.events.push_back(code);
        trial.events.push_back(gap);
    }
    block.trials.push_back(trial);
    plan.blocks.push_back(block);
    return plan;
}

// Recorded onsets of one event's rows (Event, Stimulus, Response, RT_ms, Correctness, Onset_ms).
std::vector<double> RecordedOnsets(const wxString& file, const wxString& event)
{
    std::vector<double> onsets;
    std::ifstream in(file.utf8_string());
    for (std::string line; std::getline(in, line);) {
        const wxArrayString fields = wxSplit(wxString::FromUTF8(line), '\t', 0);
        double ms = 0;
        if (fields.size() > 5 && fields[0] == event && fields[5].ToCDouble(&ms)) onsets.push_back(ms);
    }
    return onsets;
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(std::ceil(p * double(values.size()))) - 1)];
}

// Median, p99 and maximum of a set of differences in ms.
void PrintSpread(const char* what, const std::vector<double>& values)
{
    std::printf("%s (ms): median %.3f, p99 %.3f, max %.3f\n", what, Percentile(values, 0.5), Percentile(values, 0.99),
                *std::max_element(values.begin(), values.end()));
}

// The trigger interface's far end: the run writes to it, a thread stamps what arrives.
struct TriggerLine
{
    int master = -1, slave = -1;
    std::vector<double> arrivals;  // run-timer ms of each byte; read once the reader has stopped
    std::atomic<size_t> received{0};
    std::thread reader;

    bool Open()
    {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return false;
        termios tio{};
        tcgetattr(slave, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave, TCSANOW, &tio);
        setenv("VANTREL_TRIGGER_PORT", name, 1);
        return true;
    }
    void Start(std::atomic<bool>& stop)
    {
        reader = std::thread([this, &stop] {
            while (!stop) {
                pollfd p{master, POLLIN, 0};
                if (poll(&p, 1, 20) <= 0) continue;
                unsigned char buffer[64];
                const ssize_t n = read(master, buffer, sizeof buffer);
                const double ms = VTTimer::GetTimer().GetElapsedMicroseconds() / 1000.0;
                for (ssize_t i = 0; i < n; ++i) arrivals.push_back(ms);
                if (n > 0) received += size_t(n);
            }
        });
    }
    ~TriggerLine()
    {
        if (reader.joinable()) reader.join();
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
};

double NowMs() { return VTTimer::GetTimer().GetElapsedMicroseconds() / 1000.0; }

// One appearance of a patch as the probe saw it: the end of the first read that
// showed it, and the start of the read before, which did not. The pixels reached the
// server between the two; that span is the probe's resolution at this appearance.
struct Appearance
{
    double seenMs;
    double notBeforeMs;
};

// Each recorded onset paired with the appearance seen nearest to it, within
// `window`, so a missed appearance does not shift every later pair. Fills the
// differences recorded - seen and counts the onsets recorded before their pixels
// can have reached the server; returns how many found no partner.
size_t PairNearest(const std::vector<double>& recorded, std::vector<Appearance> seen, double window,
                   std::vector<double>& differences, int& early)
{
    std::sort(seen.begin(), seen.end(), [](const Appearance& a, const Appearance& b) { return a.seenMs < b.seenMs; });
    size_t unpaired = 0;
    for (double r : recorded) {
        const auto after =
            std::lower_bound(seen.begin(), seen.end(), r, [](const Appearance& a, double ms) { return a.seenMs < ms; });
        const Appearance* best = nullptr;
        if (after != seen.end() && after->seenMs - r <= window) best = &*after;
        if (after != seen.begin() && r - (after - 1)->seenMs <= window &&
            (!best || r - (after - 1)->seenMs < best->seenMs - r))
            best = &*(after - 1);
        if (!best) {
            ++unpaired;
            continue;
        }
        differences.push_back(r - best->seenMs);
        if (r < best->notBeforeMs) ++early;
    }
    return unpaired;
}

// The bare counterpart of the sensor patch: a small window of its own on its own
// connection, filled white and synchronised with the server, then stamped (as the
// run stamps an onset once the display has drawn), 30 ms later black, and again.
struct BarePatch
{
    static constexpr int kSize = 24;
    std::vector<double> recorded;  // read once the drawer has stopped
    int x = 0, y = 0;
    std::thread drawer;

    void Start(std::atomic<bool>& stop)
    {
        drawer = std::thread([this, &stop] {
            Display* display = XOpenDisplay(nullptr);
            if (!display) return;
            const int screen = DefaultScreen(display);
            x = DisplayWidth(display, screen) - kSize;
            y = DisplayHeight(display, screen) - kSize;
            XSetWindowAttributes attributes{};
            attributes.override_redirect = True;
            attributes.background_pixel = BlackPixel(display, screen);
            const Window window =
                XCreateWindow(display, RootWindow(display, screen), x, y, kSize, kSize, 0, CopyFromParent, InputOutput,
                              CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
            XMapRaised(display, window);
            const GC gc = XCreateGC(display, window, 0, nullptr);
            XSync(display, False);
            while (!stop) {
                XRaiseWindow(display, window);  // above the run's window, which covers the screen
                XSetForeground(display, gc, WhitePixel(display, screen));
                XFillRectangle(display, window, gc, 0, 0, kSize, kSize);
                XSync(display, False);
                recorded.push_back(NowMs());
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                XSetForeground(display, gc, BlackPixel(display, screen));
                XFillRectangle(display, window, gc, 0, 0, kSize, kSize);
                XSync(display, False);
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            XFreeGC(display, gc);
            XDestroyWindow(display, window);
            XCloseDisplay(display);
        });
    }
};

// Watches one pixel for a white patch to appear, stamping each appearance; also
// keeps how long each read took, the probe's resolution.
void WatchPixel(std::atomic<bool>& stop, const std::function<wxPoint()>& where, std::mutex& lock,
                std::vector<Appearance>& seen, std::vector<double>& readMs)
{
    XPixelProbe probe;
    bool shown = false;
    double lastReadStart = 0;
    while (!stop) {
        const wxPoint at = where();
        const double before = NowMs();
        const bool now = probe.PixelAt(at.x, at.y) == 0xffffff;
        const double after = NowMs();
        std::lock_guard<std::mutex> guard(lock);
        if (readMs.size() < 200000) readMs.push_back(after - before);
        if (now && !shown) seen.push_back({after, lastReadStart});
        shown = now;
        lastReadStart = before;
    }
}

int Bench(int onsets)
{
    TriggerLine trigger;
    if (!trigger.Open()) {
        std::fprintf(stderr, "no pseudo-terminal for the trigger interface\n");
        return 2;
    }
    std::atomic<bool> stop{false};
    std::mutex seenLock;
    std::vector<Appearance> seen, bareSeen;  // on the run timer
    std::vector<double> readMs, bareReadMs;
    std::thread poller([&] {
        WatchPixel(
            stop, [] { return wxPoint(kPatch.x + kPatch.width / 2, kPatch.y + kPatch.height / 2); }, seenLock, seen,
            readMs);
    });
    BarePatch barePatch;
    barePatch.Start(stop);
    std::mutex bareLock;
    std::thread bareProbe([&] {
        WatchPixel(
            stop, [&] { return wxPoint(barePatch.x + BarePatch::kSize / 2, barePatch.y + BarePatch::kSize / 2); },
            bareLock, bareSeen, bareReadMs);
    });

    // The bare writer and reader of digital output: a byte every 60 ms, stamped as
    // it is written, and stamped again where it arrives.
    BareMechanism::PtyPair barePty;
    std::vector<double> bareWritten, bareArrived;
    std::thread bareWriter([&] {
        while (!stop && barePty.IsOpen()) {
            bareWritten.push_back(NowMs());
            barePty.Write('c');
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
    });
    std::thread bareReader([&] {
        // Read as the trigger line's far end is read.
        while (!stop && barePty.IsOpen()) {
            pollfd p{barePty.ReaderFd(), POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buffer[64];
            const ssize_t n = barePty.Read(buffer, sizeof buffer);
            const double ms = NowMs();
            for (ssize_t i = 0; i < n; ++i) bareArrived.push_back(ms);
        }
    });

    std::printf("%s (before)\n", BareMechanism::LoadAverage().c_str());
    trigger.Start(stop);

    VTRunSettings settings;
    settings.saveData = true;
    settings.dataFile = wxFileName::CreateTempFileName("sensor-bench");
    wxRemoveFile(settings.dataFile);
    VTRunReport report;
    const VTRunOutcome outcome = VTRunEngine::Run(MakePlan(onsets), settings, &report);
    // The last byte may still be on its way through the terminal.
    for (int waited = 0; trigger.received < size_t(onsets) && waited < 100; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stop = true;
    poller.join();
    trigger.reader.join();
    barePatch.drawer.join();
    bareProbe.join();
    bareWriter.join();
    bareReader.join();
    std::printf("%s (after)\n", BareMechanism::LoadAverage().c_str());
    const std::vector<double> recorded = RecordedOnsets(settings.dataFile, "Word");
    const std::vector<double> codeOnsets = RecordedOnsets(settings.dataFile, "Code");
    wxRemoveFile(settings.dataFile);
    if (outcome != VTRunOutcome::Completed) {
        std::fprintf(stderr, "the run did not complete\n");
        return 2;
    }
    // Onsets come at least 60 ms apart: a partner further than 25 ms away is another onset's.
    constexpr double kPairWindowMs = 25;
    std::vector<double> differences, bareDifferences;
    int recordedEarly = 0, bareEarly = 0;
    const size_t unseen = PairNearest(recorded, seen, kPairWindowMs, differences, recordedEarly);
    const size_t bareUnseen = PairNearest(barePatch.recorded, bareSeen, kPairWindowMs, bareDifferences, bareEarly);
    if (differences.empty() || bareDifferences.empty()) {
        std::fprintf(stderr, "no onsets seen (%zu recorded, %zu seen; bare %zu drawn, %zu seen)\n", recorded.size(),
                     seen.size(), barePatch.recorded.size(), bareSeen.size());
        return 2;
    }
    std::printf("sensor patch onsets: %zu recorded, %zu seen, %zu paired (bare: %zu drawn, %zu paired)\n",
                recorded.size(), seen.size(), differences.size(), barePatch.recorded.size(), bareDifferences.size());
    if (unseen || bareUnseen)
        std::printf("  not seen within %.0f ms: %zu of the program's, %zu of the bare patch's\n", kPairWindowMs, unseen,
                    bareUnseen);
    std::printf("probe: one 1x1 read takes median %.3f ms, p99 %.3f ms (%zu reads)\n",
                BareMechanism::Percentile(readMs, 50), BareMechanism::Percentile(readMs, 99), readMs.size());
    BareMechanism::PrintBeside("recorded - seen", differences, bareDifferences);
    std::vector<double> magnitudes, bareMagnitudes;
    for (double d : differences) magnitudes.push_back(std::fabs(d));
    for (double d : bareDifferences) bareMagnitudes.push_back(std::fabs(d));
    const double magnitudeExcess = BareMechanism::PrintBeside("|recorded - seen|", magnitudes, bareMagnitudes);
    // Earlier than the start of the last read that did not show the patch: beyond
    // what the probe can tell, so a fault of the stamp.
    std::printf("recorded before the pixels reached the server, beyond the probe's resolution: %d of %zu "
                "(bare: %d of %zu)\n",
                recordedEarly, differences.size(), bareEarly, bareDifferences.size());
    std::printf("goal: excess |difference| p99 <= 0.5 ms and none recorded early: %s\n",
                magnitudeExcess <= 0.5 && recordedEarly == 0 ? "met" : "NOT met");

    // Digital output: each byte against the onset of its own row, in order.
    const size_t codes = std::min(codeOnsets.size(), trigger.arrivals.size());
    std::printf("digital-output codes: %zu rows, %zu bytes received\n", codeOnsets.size(), trigger.arrivals.size());
    if (codes == 0 || codeOnsets.size() != trigger.arrivals.size()) {
        std::fprintf(stderr, "codes and received bytes do not match\n");
        return 2;
    }
    std::vector<double> received, written;
    for (size_t i = 0; i < codes; ++i) received.push_back(trigger.arrivals[i] - codeOnsets[i]);
    for (unsigned long long us : report.triggerDelaysMicroseconds) written.push_back(us / 1000.0);
    std::vector<double> bareReceived;
    for (size_t i = 0; i < std::min(bareWritten.size(), bareArrived.size()); ++i)
        bareReceived.push_back(bareArrived[i] - bareWritten[i]);
    const double byteExcess =
        BareMechanism::PrintBeside("byte received - row onset (bare: - written)", received, bareReceived);
    PrintSpread("byte written - row onset (the run's own stamp)", written);
    std::printf("goal: excess byte p99 <= 0.5 ms: %s\n", byteExcess <= 0.5 ? "met" : "NOT met");
    return 0;
}

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot open the display.\n");
        return 2;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    int rc = 2;
    if (wxTheApp->CallOnInit()) {
        InitQt();
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        rc = Bench(argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
