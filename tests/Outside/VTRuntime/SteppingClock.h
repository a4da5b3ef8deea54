#pragma once
// Replaces the run timer's clock for as long as it lives: each reading advances it by
// a fixed step, so time limits pass quickly and delays stay in order, whatever the
// machine's load.
//
// With Readers::ThisThread only the readings of the thread that set the clock up (the
// run's own) advance it; the input poller and its devices, which read the clock as often
// as the machine lets them, see the time as it stands. The run's course on the clock is
// then a matter of what the run does, not of how fast the machine does it.

#include <atomic>
#include <thread>

#include "VTPlugInCommon/VTTimer.h"

struct SteppingClock
{
    enum class Readers
    {
        Any,
        ThisThread
    };
    std::atomic<unsigned long long> now{0};
    explicit SteppingClock(unsigned long long stepMicroseconds = 1000, Readers readers = Readers::Any)
    {
        const std::thread::id owner = std::this_thread::get_id();
        Vantrel::VTTimer::GetTimer().SetMicrosecondClockForTesting([this, stepMicroseconds, readers, owner] {
            if (readers == Readers::ThisThread && std::this_thread::get_id() != owner) return now.load();
            return now += stepMicroseconds;
        });
    }
    ~SteppingClock() { Vantrel::VTTimer::GetTimer().SetMicrosecondClockForTesting({}); }
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;
};
