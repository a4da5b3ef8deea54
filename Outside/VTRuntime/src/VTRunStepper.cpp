#include "VTRunStepper.h"

#include <algorithm>

#include "VTPlugInCommon/VTSdkResponses.h"
#include "VTEventWait.h"
#include "VTRuleEvaluator.h"

namespace Vantrel {

VTRunStepper::VTRunStepper(const VTRunPlan& plan, const wxString& participantName)
    : m_Plan(plan), m_Cursor(plan), m_Environment(participantName)
{
    m_Environment.Parameters().Start(plan.parameters);
    m_Environment.KeepBlockHistory(plan.blockHistoryKept);
    m_Environment.Tags().Start(plan.trialTags);
    m_Cursor.SetClock([this] { return m_Now; });
    m_Cursor.SetWhenToPresent([this](size_t criteria, const VTPlannedTrial* trial) {
        m_Environment.SetCandidateTrial(trial ? trial->trialID : -1, trial ? &trial->levelIndexes : nullptr);
        const bool present = criteria < m_Plan.rules.size() &&
                             VTRuleEvaluator::CriteriaMet(m_Plan.rules[criteria], m_Environment, m_Now);
        m_Environment.SetCandidateTrial(-1, nullptr);
        return present;
    });
}

void VTRunStepper::Run(const Answering& answer)
{
    m_Answer = answer;
    while (const VTPlannedBlock* block = m_Cursor.NextBlock()) RunBlock(*block);
}

void VTRunStepper::RunBlock(const VTPlannedBlock& block)
{
    m_Environment.StartBlockPresentation();
    std::vector<int> trialIDs;
    for (const VTPlannedTrial& trial : block.trials) trialIDs.push_back(trial.trialID);
    m_Environment.SetBlockTrials(std::move(trialIDs));
    while (const VTPlannedTrial* trial = m_Cursor.NextTrial()) RunTrial(*trial);
    if (m_Cursor.IsRunOver()) return;
    m_Cursor.ApplyBlockDecision(Decide(block.rules));
    RunEvents();
}

void VTRunStepper::RunTrial(const VTPlannedTrial& trial)
{
    m_Environment.Tags().PresentWithListTags(trial.trialID, m_Plan.listTagSets, trial.listTags, m_Plan.trialTags);
    m_Environment.StartTrialPresentation(trial.trialID, &trial.levelIndexes);
    m_Environment.SetPresentedListTags(trial.listTags);
    RunEvents();
    m_Environment.EndTrialPresentation();
    if (m_Cursor.IsRunOver() || m_Cursor.WasTrialRestarted()) return;
    m_Cursor.ApplyTrialDecision(Decide(trial.rules));
    RunEvents();
}

void VTRunStepper::RunEvents()
{
    while (const VTPlannedEvent* event = m_Cursor.NextEvent()) RunEvent(*event);
}

void VTRunStepper::RunEvent(const VTPlannedEvent& event)
{
    m_Environment.NoteEventOnset(m_Now, event.resetsReactionTimer);
    const Answer answer = m_Answer ? m_Answer(event) : Answer();
    const bool responded = TakesInput(event) && answer.responded;
    // The response comes its reaction time after the onset; an event lasts a millisecond at least.
    const auto reaction = static_cast<unsigned long long>(std::max(0.0, answer.reactionTimeMs) * 1000.0);
    m_Now += std::max<unsigned long long>(reaction, 1000);
    if (responded)
        m_Environment.NoteResponse(answer.responseID >= 0 ? answer.responseID
                                                          : VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined(),
                                   answer.correct, m_Environment.GetReactionTimerStart() + reaction);
    if (event.feedbacks.empty()) return;
    VTEventOutcome outcome;
    outcome.responded = responded;
    outcome.responseID = answer.responseID;
    outcome.correct = answer.correct;
    outcome.reactionTimeMs = answer.reactionTimeMs;
    outcome.noResponseIsCorrect = event.noResponseIsCorrect;
    m_Cursor.ApplyFeedbackDecision(VTRuleEvaluator::RunFeedbacks(event.feedbacks, outcome, m_Environment, m_Now));
}

VTFlowDecision VTRunStepper::Decide(const std::vector<size_t>& rules)
{
    if (rules.empty()) return VTFlowDecision();
    return VTRuleEvaluator::RunRules(m_Plan.rules, rules, m_Environment, m_Now);
}

}  // namespace Vantrel
