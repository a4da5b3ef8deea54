#pragma once
// One clock for the benchmark driver and the programs it starts: the
// system-wide monotonic clock, in microseconds. The started programs report
// each phase of their start-up as a line "PHASE <name> <microseconds>".

#include <cstdint>
#include <cstdio>
#include <ctime>

inline std::int64_t MonotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The phases, in the order they happen; a bare frame has only the first and last.
constexpr const char* kPhaseMain = "main";
constexpr const char* kPhaseSplash = "splash";
constexpr const char* kPhasePlugIns = "plugins";
constexpr const char* kPhaseShown = "shown";

inline void PrintPhase(const char* phase)
{
    std::printf("PHASE %s %lld\n", phase, static_cast<long long>(MonotonicMicroseconds()));
    std::fflush(stdout);
}
