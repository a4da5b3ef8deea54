#pragma once
// The data-file rows of one presented event: one row, or one per word shown by a
// stimulus that shows its words one at a time.

#include <vector>

#include "VTEventWait.h"
#include "VTRuntime/VTDataColumns.h"
#include "VTRuntime/VTRunPlan.h"

namespace Vantrel {

class VTEventPresentation;

// Correctness is scored only against the event's defined responses.
bool IsScored(const VTPlannedEvent& event);

// `base` holds what every row of the event shares (names, numbers, correct responses,
// levels, parameters, tags, where the stimulus was drawn); `onset` and
// `reactionTimerStart` are run-timer microseconds (the reaction time counts from the
// earlier of the two: the last event that reset the reaction timer).
std::vector<VTDataFileRow> RowsOfEvent(const VTRunPlan& plan, const VTDataFileRow& base,
                                       const VTEventPresentation& presentation, const VTEventResponse& response,
                                       unsigned long long onset, unsigned long long reactionTimerStart);

}  // namespace Vantrel
