#pragma once
// Carries out rules at one decision point of a run: each rule whose criteria hold (or,
// negated, do not hold) runs its actions in order. Flow actions are collected, not
// obeyed: the decision is applied when the decision point ends, and the last flow
// action wins. "Present event" is no flow action: every one is kept, in order;
// nor is "Change background color": the last one that ran gives the colour.
// Parameter actions change the parameters' values at once, so a later rule of the
// same decision point reads the changed value.
//
// Rows join left to right, "and" binding tighter than "or" (A or B and C is
// A or (B and C)); the first row's join is ignored.

#include <vector>

#include "VTRuntime/DynamicRuntimeEnvironment.h"
#include "VTRuntime/VTRunRules.h"

namespace Vantrel {

struct VTFlowDecision
{
    bool hasFlow = false;
    VTActionKind flow = VTActionKind::ExitExperiment;
    int targetBlockID = -1;
    // Events to present, by id, in order.
    std::vector<int> presentEvents;
    // The background the last "Change background color" that ran asks for; invalid: none ran.
    wxColour background;
    // The level moves that ran, in order (VTActionKind::MoveTrialLevel).
    std::vector<VTPlannedAction> levelMoves;
};

// What one presented event came to, as its feedback conditions read it.
struct VTEventOutcome
{
    // A response was recorded (the one the data file holds: the first, or the
    // correction of an incorrect first one).
    bool responded = false;
    int responseID = -1;
    // Judged correct (a self-correction counts as correct).
    bool correct = false;
    double reactionTimeMs = 0;
    // The correct reaction was to withhold any response (Go/No-Go).
    bool noResponseIsCorrect = false;
};

class VTRuleEvaluator
{
public:
    // Conditions (VTFeedback::Condition): correct, not correct, no response (the
    // event has a time limit, checked before the run), reaction time above or below
    // the threshold (a response is needed), always, that response, any response.
    static bool FeedbackConditionHolds(const VTPlannedFeedback& feedback, const VTEventOutcome& outcome);
    // Each feedback whose condition holds, in order, runs its actions as a rule does.
    static VTFlowDecision RunFeedbacks(const std::vector<VTPlannedFeedback>& feedbacks, const VTEventOutcome& outcome,
                                       DynamicRuntimeEnvironment& dre, unsigned long long nowMicroseconds);
    static bool CriterionHolds(const VTPlannedCriterion& criterion, const DynamicRuntimeEnvironment& dre,
                               unsigned long long nowMicroseconds);
    static bool CriteriaMet(const VTPlannedRule& rule, const DynamicRuntimeEnvironment& dre,
                            unsigned long long nowMicroseconds);
    // The rules named by `indexes` into `pool`, in that order.
    static VTFlowDecision RunRules(const std::vector<VTPlannedRule>& pool, const std::vector<size_t>& indexes,
                                   DynamicRuntimeEnvironment& dre, unsigned long long nowMicroseconds);
    // Runs the actions in order into `decision` (flow actions are collected, the last wins).
    static void RunActions(const std::vector<VTPlannedAction>& actions, VTFlowDecision& decision,
                           DynamicRuntimeEnvironment& dre, unsigned long long nowMicroseconds);
    static void ApplyParameterAction(const VTPlannedAction& action, DynamicRuntimeEnvironment& dre,
                                     unsigned long long nowMicroseconds);
};

}  // namespace Vantrel
