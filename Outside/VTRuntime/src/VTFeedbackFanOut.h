#pragma once
// Feedback that would present events without end: events whose feedback presents
// events that, through their own feedback, present the first again. A round that
// presents its events once each goes on only until the run's guard; a feedback that
// presents the events of its own round more than once at each presentation makes the
// events to come grow at every round, so such a run does not start.

#include <wx/string.h>

#include <vector>

#include "VTRuntime/VTRunPlan.h"

namespace Vantrel {

class VTExperiment;

// Why the run cannot start, naming the event and the feedback (a sentence fragment to
// follow "cannot run: "); empty when no feedback of `ruleEvents` (the events rules and
// feedback present) fans out so.
wxString FeedbackFanOut(VTExperiment& experiment, const std::vector<VTPlannedEvent>& ruleEvents);

}  // namespace Vantrel
