// The main of a fuzz target on a build without libFuzzer: runs the target once on
// every file named on the command line, and on every file inside every folder named
// (sorted, so a failure always names the same input). A crash fails the process as it
// would under the fuzzer; an input that takes more than ten times the fuzzer's bound (a
// second, or -timeout=N seconds as the fuzzer takes it) of processor time counts as a
// hang, and one whose run takes more memory than -rss_limit_mb=N (libFuzzer's option,
// which the runner accepts too) fails as it would under the fuzzer. The replay tells a
// hang from a slow input: processor time, so that a machine busy with the rest of the
// suite does not count, and ten times over, so that a machine ten times slower does not
// either; how fast an input is the fuzzer judges, on its own bound. -max_len=N is accepted
// and ignored: the corpus' inputs are replayed whole.

#include "FuzzSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <time.h>

namespace {

// The processor time the whole process has used, as a clock.
struct ProcessCpuClock
{
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ProcessCpuClock>;

    static time_point now()
    {
        timespec spent{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
        return time_point(std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec));
    }
};

// The fuzzer's bound: one second unless the target's own is given (-timeout=N, as
// libFuzzer takes it); the replay allows ten times as much.
constexpr auto kDefaultFuzzerBound = std::chrono::seconds(1);
constexpr int kReplayAllowance = 10;

std::vector<std::string> InputsNamedBy(const char* argument)
{
    std::vector<std::string> inputs;
    std::error_code error;
    if (std::filesystem::is_directory(argument, error)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argument, error))
            if (entry.is_regular_file()) inputs.push_back(entry.path().string());
        std::sort(inputs.begin(), inputs.end());
    } else {
        inputs.push_back(argument);
    }
    return inputs;
}

// The process' peak resident memory in MB since the last reset (0 when unknown);
// a reset starts the count again from what the process holds now.
long PeakResidentMb(bool reset)
{
    if (reset) std::ofstream("/proc/self/clear_refs") << "5";
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE-OR-FOLDER...\n", argv[0]);
        return 2;
    }
    std::size_t replayed = 0;
    // The slowest input, so that a corpus creeping towards its bound shows before it fails.
    std::string slowest;
    std::chrono::steady_clock::duration slowestTook{};
    long rssLimitMb = 0;
    std::chrono::steady_clock::duration hangLimit = kDefaultFuzzerBound * kReplayAllowance;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("-rss_limit_mb=", 0) == 0) {
            rssLimitMb = std::stol(argument.substr(14));
            continue;
        }
        if (argument.rfind("-timeout=", 0) == 0) {
            hangLimit = std::chrono::seconds(std::max(1L, std::stol(argument.substr(9)))) * kReplayAllowance;
            continue;
        }
        if (argument.rfind("-max_len=", 0) == 0) continue;
        const std::vector<std::string> inputs = InputsNamedBy(argv[i]);
        if (inputs.empty()) {
            std::fprintf(stderr, "no inputs in %s\n", argv[i]);
            return 2;
        }
        for (const std::string& input : inputs) {
            std::string bytes;
            if (!FuzzSupport::ReadWholeFile(input, bytes)) {
                std::fprintf(stderr, "cannot read %s\n", input.c_str());
                return 2;
            }
            std::fprintf(stderr, "replaying %s (%zu bytes)\n", input.c_str(), bytes.size());
            // A copy of exactly the input's size, so a read past its end is one past an allocation.
            std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
            std::copy(bytes.begin(), bytes.end(), exact.get());
            PeakResidentMb(true);
            const auto start = ProcessCpuClock::now();
            LLVMFuzzerTestOneInput(exact.get(), bytes.size());
            const auto took = ProcessCpuClock::now() - start;
            const long peakMb = PeakResidentMb(false);
            if (rssLimitMb > 0 && peakMb > rssLimitMb) {
                std::fprintf(stderr, "OUT OF MEMORY: %s took %ld MB (the limit is %ld MB)\n", input.c_str(), peakMb,
                             rssLimitMb);
                return 1;
            }
            if (took > hangLimit) {
                std::fprintf(
                    stderr, "HANG: %s took %lld ms (the limit is %lld ms)\n", input.c_str(),
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(hangLimit).count()));
                return 1;
            }
            if (took >= slowestTook) {
                slowest = input;
                slowestTook = took;
            }
            ++replayed;
        }
    }
    std::fprintf(stderr, "replayed %zu inputs, none crashed or hung\n", replayed);
    if (replayed > 0)
        std::fprintf(stderr, "the slowest: %s, %lld ms of processor time (the limit is %lld ms)\n", slowest.c_str(),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(slowestTook).count()),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(hangLimit).count()));
    return 0;
}
