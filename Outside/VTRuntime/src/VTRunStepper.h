#pragma once
// A run without a screen: the plan's blocks, trials and events as the cursor gives
// them, their "When to Present", rules and feedback carried out as a run carries them
// out, each event answered at once by a function the caller gives, on a clock that
// steps one millisecond per event. It presents nothing and writes no data file (trial
// levels that rules move are not followed); the fuzz target of the run and the tests
// of hostile documents step through it. The run on screen is VTRunSession.

#include <functional>

#include "VTRunCursor.h"
#include "VTRuntime/DynamicRuntimeEnvironment.h"
#include "VTRuntime/VTRunPlan.h"

namespace Vantrel {

class VTRunStepper
{
public:
    // What the participant answered to one event.
    struct Answer
    {
        bool responded = false;
        int responseID = -1;
        bool correct = false;
        double reactionTimeMs = 0;
    };
    using Answering = std::function<Answer(const VTPlannedEvent&)>;

    explicit VTRunStepper(const VTRunPlan& plan, const wxString& participantName = wxString());

    // Steps until the run is over (or the guard stops it).
    void Run(const Answering& answer);

    const VTRunCursor& GetCursor() const { return m_Cursor; }
    const DynamicRuntimeEnvironment& GetEnvironment() const { return m_Environment; }

private:
    void RunBlock(const VTPlannedBlock& block);
    void RunTrial(const VTPlannedTrial& trial);
    void RunEvents();
    void RunEvent(const VTPlannedEvent& event);
    VTFlowDecision Decide(const std::vector<size_t>& rules);

    const VTRunPlan& m_Plan;
    VTRunCursor m_Cursor;
    DynamicRuntimeEnvironment m_Environment;
    Answering m_Answer;
    unsigned long long m_Now = 0;
};

}  // namespace Vantrel
