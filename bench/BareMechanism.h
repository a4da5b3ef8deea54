#pragma once
// The machine's share of a latency, measured beside the program's in the same run.
//
// A loaded or virtual machine stalls every thread now and then, whatever it runs;
// a benchmark that prints only the program's figures cannot tell those stalls from
// the program's own. So each latency benchmark also runs the bare mechanism (the
// same kind of loop, sleep, pipe or probe with no project code) on the same cores
// at the same time, and prints both distributions and the program's excess over
// the bare one. The goals are set on the excess.

#include <sys/prctl.h>
#include <fcntl.h>
#include <termios.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace BareMechanism {

using Clock = std::chrono::steady_clock;

inline long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Nearest-rank percentile (0..100) of `values` in any order; 0 when empty.
inline double Percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p / 100.0 * double(values.size() - 1) + 0.5));
    return values[index];
}

inline double Maximum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The load average now, as a line to print beside every figure.
inline std::string LoadAverage()
{
    double load[3] = {};
    char text[96] = "load average: unknown";
    if (getloadavg(load, 3) == 3)
        std::snprintf(text, sizeof text, "load average: %.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// Prints the program's and the bare mechanism's distributions (ms) and the excess at
// the median, p99 and maximum. Returns the excess at p99.
inline double PrintBeside(const char* what, const std::vector<double>& program, const std::vector<double>& bare)
{
    const double pm = Percentile(program, 50), p99 = Percentile(program, 99), pmax = Maximum(program);
    const double bm = Percentile(bare, 50), b99 = Percentile(bare, 99), bmax = Maximum(bare);
    std::printf("%s (ms)\n", what);
    std::printf("  %-10s n=%-6zu median %8.3f  p99 %8.3f  max %8.3f\n", "program", program.size(), pm, p99, pmax);
    std::printf("  %-10s n=%-6zu median %8.3f  p99 %8.3f  max %8.3f\n", "bare", bare.size(), bm, b99, bmax);
    std::printf("  %-10s          median %+8.3f  p99 %+8.3f  max %+8.3f\n", "excess", pm - bm, p99 - b99, pmax - bmax);
    return p99 - b99;
}

// The runtime poll thread's scheduling, without any project code: a real-time slot
// when allowed, else a raised priority, with the timer slack at its least.
inline const char* RaiseLikeThePollThread()
{
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    sched_param param{};
    param.sched_priority = std::min(20, sched_get_priority_max(SCHED_FIFO));
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0) return "real-time (SCHED_FIFO) granted";
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), -10) == 0) return "raised priority";
    return "normal";
}

// A bare copy of the runtime poll thread's loop: sweep, sleep 100 µs, again, on a
// thread of its own with the same scheduling. `sweep` is what one sweep looks at
// (a due time, a file descriptor); the loop keeps the gaps between sweeps.
class PollLoop
{
public:
    explicit PollLoop(std::function<void()> sweep) : m_Sweep(std::move(sweep)) {}
    ~PollLoop() { Stop(); }
    PollLoop(const PollLoop&) = delete;
    PollLoop& operator=(const PollLoop&) = delete;

    void Start()
    {
        m_Stop = false;
        m_Thread = std::thread([this] {
            m_Scheduling = RaiseLikeThePollThread();
            long long last = 0;
            while (!m_Stop) {
                const long long now = NowNs();
                if (last) {
                    const double gapMs = double(now - last) / 1e6;
                    m_GapSum += gapMs;
                    ++m_Sweeps;
                    m_MaxGapMs = std::max(m_MaxGapMs, gapMs);
                    if (gapMs > 1.0) ++m_GapsOver1ms;
                }
                last = now;
                m_Sweep();
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
    }
    void Stop()
    {
        m_Stop = true;
        if (m_Thread.joinable()) m_Thread.join();
    }

    // Read after Stop.
    const char* Scheduling() const { return m_Scheduling; }
    double MaxGapMs() const { return m_MaxGapMs; }
    double MeanGapMs() const { return m_Sweeps ? m_GapSum / double(m_Sweeps) : 0; }
    unsigned long long Sweeps() const { return m_Sweeps; }
    unsigned long long GapsOver1ms() const { return m_GapsOver1ms; }

private:
    std::function<void()> m_Sweep;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    const char* m_Scheduling = "not started";
    double m_GapSum = 0, m_MaxGapMs = 0;
    unsigned long long m_Sweeps = 0, m_GapsOver1ms = 0;
};

// The bare counterpart of injected responses: due times spread like the program's
// (5 to 15 ms apart), each seen by the first sweep at or after it; the delay from
// due to seen is the bare loop's response latency.
class DueTimes
{
public:
    // Call on the loop's thread, as its sweep.
    void Sweep()
    {
        const long long now = NowNs();
        if (!m_Next) m_Next = now + Spacing();
        if (now < m_Next) return;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_LatenciesMs.push_back(double(now - m_Next) / 1e6);
        m_Next = now + Spacing();
    }
    std::vector<double> LatenciesMs() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_LatenciesMs;
    }

private:
    long long Spacing() { return 5000000LL + (m_Count++ * 7919LL % 10000) * 1000; }

    long long m_Next = 0;
    long long m_Count = 0;
    mutable std::mutex m_Mutex;
    std::vector<double> m_LatenciesMs;
};

// A pseudo-terminal pair with a raw line and no project code: the bare transport of
// the q-node's presses and of digital-output codes. The writer writes to the
// master; the reader reads the slave without blocking.
class PtyPair
{
public:
    PtyPair()
    {
        m_Master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_Master < 0 || grantpt(m_Master) != 0 || unlockpt(m_Master) != 0) return;
        char name[128] = {};
        if (ptsname_r(m_Master, name, sizeof name) != 0) return;
        m_Slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (m_Slave < 0) return;
        termios tio{};
        tcgetattr(m_Slave, &tio);
        cfmakeraw(&tio);
        tcsetattr(m_Slave, TCSANOW, &tio);
    }
    ~PtyPair()
    {
        if (m_Slave >= 0) close(m_Slave);
        if (m_Master >= 0) close(m_Master);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool IsOpen() const { return m_Master >= 0 && m_Slave >= 0; }
    // The reading side, for poll().
    int ReaderFd() const { return m_Slave; }
    // One byte written now; false when it did not go.
    bool Write(char byte) { return write(m_Master, &byte, 1) == 1; }
    // Bytes waiting on the reading side (0 when none).
    ssize_t Read(char* buffer, size_t size)
    {
        const ssize_t n = read(m_Slave, buffer, size);
        return n > 0 ? n : 0;
    }

private:
    int m_Master = -1;
    int m_Slave = -1;
};

// Prints the loop gaps of the program's poll thread beside the bare loop's.
inline void PrintGapsBeside(double programMaxMs, double programMeanMs, unsigned long long programSweeps,
                            const PollLoop& bare)
{
    std::printf("poll gaps (ms)\n");
    std::printf("  %-10s mean %.3f  max %8.3f  over %llu sweeps\n", "program", programMeanMs, programMaxMs,
                programSweeps);
    std::printf("  %-10s mean %.3f  max %8.3f  over %llu sweeps, %llu above 1 ms (%s)\n", "bare", bare.MeanGapMs(),
                bare.MaxGapMs(), bare.Sweeps(), bare.GapsOver1ms(), bare.Scheduling());
    std::printf("  %-10s mean %+.3f  max %+8.3f\n", "excess", programMeanMs - bare.MeanGapMs(),
                programMaxMs - bare.MaxGapMs());
}

}  // namespace BareMechanism
