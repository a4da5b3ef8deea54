#pragma once
// What a run collected and measured, filled in as it goes: the rows it wrote, the
// pauses it showed, its timings, and why it stopped.

#include <wx/string.h>

#include <cstddef>
#include <vector>

#include "VTRuntime/VTDataFile.h"
#include "VTRuntime/VTInputPoller.h"

namespace Vantrel {

// A block's pause shown during a run: after which trial, with what message.
struct VTRunPause
{
    int blockNumber = 0;
    int trialNumber = 0;
    wxString message;
};

// What a run collected, for callers and tests. A run keeps no record of every step:
// each list holds its first kKept entries only (the data file has every row).
struct VTRunReport
{
    static constexpr std::size_t kKept = 10000;
    template <class T>
    static void Keep(std::vector<T>& list, const T& entry)
    {
        if (list.size() < kKept) list.push_back(entry);
    }

    // The pauses shown, in order.
    std::vector<VTRunPause> pauses;
    std::vector<VTDataFileRow> rows;
    // The rows written in all.
    unsigned long long rowCount = 0;
    // The stimuli shown so far, counted as each onset comes: the report is filled as
    // the run goes, so what drives a run (a test's participant) can wait for an event.
    unsigned long long onsets = 0;
    VTInputPoller::PollStats pollStats;
    wxString runID;
    // Run-timer microseconds of each accepted plug-in response, in order.
    std::vector<unsigned long long> pluginResponseTimes;
    // Film frames that fell due but never reached the display.
    unsigned long droppedFrames = 0;
    // For each trial presentation after the first: run-timer microseconds from the end
    // of the previous trial's last event (its rules included) to this trial's first onset.
    std::vector<unsigned long long> trialChangeMicroseconds;
    // For each digital-output code: run-timer microseconds from the event's onset to
    // the byte written to the trigger interface.
    std::vector<unsigned long long> triggerDelaysMicroseconds;
    // Stimuli prepared ahead for an event that a decision then replaced.
    unsigned long discardedPreparations = 0;
    // Why the run did not start or was stopped; empty when it completed or was cancelled.
    wxString failure;
};

}  // namespace Vantrel
