// Time from process start to the first window on screen: Study Station's run-task
// view against a bare wx program showing one frame, measured in the same run,
// alternating, each started fresh. Prints each start-up phase of both (medians
// from process start, and Study Station's excess over the bare frame), so a
// regression shows in the phase where it happens, and the ratio at the first
// window (goal: at most 1.4). Study Station asks GTK to skip its OpenGL set-up;
// the bare frame is also timed that way, like for like, and that ratio printed
// too, so the program's own share stays in sight. Needs an X display (run it
// under xvfb-run).
#include "StartupClock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kGoalRatio = 1.4;

using Phases = std::map<std::string, long long>;  // phase name -> microseconds from fork

// The phases the child reported, from fork; empty when it never reported its window.
Phases TimePhases(const std::string& program, bool skipOpenGl = false)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    const long long start = MonotonicMicroseconds();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (skipOpenGl) setenv("GDK_GL", "disable", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string output;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Phases phases;
    for (size_t at = output.find("PHASE "); at != std::string::npos; at = output.find("PHASE ", at + 1)) {
        char name[32] = {};
        long long when = 0;
        if (std::sscanf(output.c_str() + at, "PHASE %31s %lld", name, &when) == 2) phases[name] = when - start;
    }
    if (!phases.count(kPhaseShown)) return {};
    return phases;
}

double MedianMs(std::vector<long long> values)
{
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0) / 1000.0;
}

double PhaseMedian(const std::vector<Phases>& runs, const char* phase)
{
    std::vector<long long> values;
    for (const Phases& run : runs) {
        const auto found = run.find(phase);
        if (found != run.end()) values.push_back(found->second);
    }
    return MedianMs(values);
}

void PrintLoad()
{
    double load[3] = {};
    if (getloadavg(load, 3) == 3) std::printf("load average: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <bare program> <study station probe> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 7;
    char home[] = "/tmp/studystation-bench-XXXXXX";
    if (!mkdtemp(home)) return 2;
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (std::string(home) + "/.local/share").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("ORBISK_VANTREL_DISABLE_VERSION_UPDATE_CHECKING", "1", 1);

    PrintLoad();
    // One unmeasured start of each warms the file cache.
    TimePhases(argv[1]);
    TimePhases(argv[2]);
    std::vector<Phases> bare, bareWithoutGl, station;
    int failed = 0;
    for (int i = 0; i < runs && !failed; ++i) {
        Phases b = TimePhases(argv[1]);
        Phases g = TimePhases(argv[1], true);
        Phases s = TimePhases(argv[2]);
        if (b.empty() || g.empty() || s.empty()) {
            std::fprintf(stderr, "a program did not report its window (bare %s, bare without GL %s, station %s)\n",
                         b.empty() ? "no" : "yes", g.empty() ? "no" : "yes", s.empty() ? "no" : "yes");
            failed = 1;
        }
        bare.push_back(std::move(b));
        bareWithoutGl.push_back(std::move(g));
        station.push_back(std::move(s));
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (failed) return 1;

    struct Row
    {
        const char* phase;
        const char* label;
    } rows[] = {{kPhaseMain, "to main"},
                {kPhaseSplash, "splash shown"},
                {kPhasePlugIns, "plug-ins found"},
                {kPhaseShown, "first window"}};
    std::printf("start-up by phase, ms from process start, median of %d runs\n", runs);
    std::printf("  %-16s %10s %14s %10s %12s\n", "phase", "bare frame", "Study Station", "excess", "phase takes");
    double previous = 0;
    for (const Row& row : rows) {
        const double b = PhaseMedian(bare, row.phase);
        const double s = PhaseMedian(station, row.phase);
        char bareText[16] = "-", excessText[16] = "-";
        if (b >= 0) {
            std::snprintf(bareText, sizeof bareText, "%.1f", b);
            std::snprintf(excessText, sizeof excessText, "%+.1f", s - b);
        }
        std::printf("  %-16s %10s %14.1f %10s %12.1f\n", row.label, bareText, s, excessText, s - previous);
        previous = s;
    }
    const double ratio = PhaseMedian(station, kPhaseShown) / PhaseMedian(bare, kPhaseShown);
    std::printf("  ratio at the first window: %.2f (goal <= %.2f) %s\n", ratio, kGoalRatio,
                ratio <= kGoalRatio ? "OK" : "ABOVE GOAL");
    const double withoutGl = PhaseMedian(bareWithoutGl, kPhaseShown);
    std::printf("  like for like, the bare frame also without GTK's OpenGL set-up: first window %.1f ms "
                "(to main %.1f), ratio %.2f\n",
                withoutGl, PhaseMedian(bareWithoutGl, kPhaseMain), PhaseMedian(station, kPhaseShown) / withoutGl);
    PrintLoad();
    return 0;
}
