#include "VTRunWalk.h"

#include <algorithm>
#include <iterator>

#include "VTLevelMoves.h"
#include "VTPlugInCommon/RNG_Wrapper.h"
#include "VTPlugInCommon/VTSdkResponses.h"
#include "VTRuleEvaluator.h"

namespace Vantrel {

namespace {

VTLevelDraw RunLevelDraw()
{
    auto stream = Orbisk::RNG_Wrapper::GetRandomNumberStream_NoConcernForAnySeed();
    return [stream](std::size_t n) { return std::size_t(stream->Draw(0, int(n) - 1)); };
}

}  // namespace

VTRunWalk::VTRunWalk(const VTRunPlan& plan, const wxString& participantName, Presenter& presenter)
    : m_Plan(plan), m_Presenter(presenter), m_Cursor(plan), m_Environment(participantName)
{
    m_Environment.Parameters().Start(plan.parameters);
    m_Environment.KeepBlockHistory(plan.blockHistoryKept);
    m_Environment.Tags().Start(plan.trialTags);
    m_Cursor.SetClock([this] { return m_Presenter.Now(); });
    m_Cursor.SetWhenToPresent([this](size_t criteria, const VTPlannedTrial* trial) {
        // Trial criteria of a "When to Present" speak of the trial about to be presented.
        if (trial) m_CandidateLevels = LevelsWithMoves(*trial);
        m_Environment.SetCandidateTrial(trial ? trial->trialID : -1, trial ? &m_CandidateLevels : nullptr);
        const bool present = criteria < m_Plan.rules.size() &&
                             VTRuleEvaluator::CriteriaMet(m_Plan.rules[criteria], m_Environment, m_Presenter.Now());
        m_Environment.SetCandidateTrial(-1, nullptr);
        return present;
    });
}

bool VTRunWalk::Run()
{
    bool going = true;
    while (going) {
        const VTPlannedBlock* block = m_Cursor.NextBlock();
        if (!block) break;
        going = RunBlock(*block);
    }
    return going;
}

// One presentation of a block: its trials, then its rules (and the events they present).
bool VTRunWalk::RunBlock(const VTPlannedBlock& block)
{
    m_Environment.StartBlockPresentation();
    std::vector<int> trialIDs;
    for (const VTPlannedTrial& trial : block.trials) trialIDs.push_back(trial.trialID);
    m_Environment.SetBlockTrials(std::move(trialIDs));
    bool going = true;
    while (going) {
        const VTPlannedTrial* trial = m_Cursor.NextTrial();
        if (!trial) break;
        going = RunTrial(block, *trial) && m_Presenter.AfterTrial(block);
    }
    if (!going || m_Cursor.IsRunOver()) return going;
    m_Cursor.ApplyBlockDecision(Decide(block.rules));
    return RunEvents(block, nullptr);
}

// One presentation of a trial: its events, its rules, and the events its rules present.
bool VTRunWalk::RunTrial(const VTPlannedBlock& block, const VTPlannedTrial& trial)
{
    StartTrialLevels(trial);
    m_Environment.Tags().PresentWithListTags(trial.trialID, m_Plan.listTagSets, trial.listTags, m_Plan.trialTags);
    m_Environment.StartTrialPresentation(trial.trialID, &m_TrialLevels);
    m_Environment.SetPresentedListTags(trial.listTags);
    bool going = m_Presenter.StartTrial(block, trial) && RunEvents(block, &trial);
    m_Environment.EndTrialPresentation();
    // A presentation a restart cut short does not run the trial's rules.
    if (going && !m_Cursor.IsRunOver() && !m_Cursor.WasTrialRestarted()) {
        m_Cursor.ApplyTrialDecision(Decide(trial.rules));
        going = RunEvents(block, &trial);
    }
    m_Presenter.EndTrial(trial, going);
    return going;
}

// The events the cursor gives until the current presentation has none left.
bool VTRunWalk::RunEvents(const VTPlannedBlock& block, const VTPlannedTrial* trial)
{
    bool going = true;
    while (going) {
        const VTPlannedEvent* event = m_Cursor.NextEvent();
        if (!event) break;
        going = RunEvent(block, trial, *event);
    }
    return going;
}

bool VTRunWalk::RunEvent(const VTPlannedBlock& block, const VTPlannedTrial* trial, const VTPlannedEvent& event)
{
    unsigned long long onset = 0;
    if (!m_Presenter.Show(trial, event, ShapeByLevels(trial, event), onset)) return false;
    m_Environment.NoteEventOnset(onset, event.resetsReactionTimer);
    Answer answer;
    if (!m_Presenter.TakeAnswer(event, answer)) return false;
    if (answer.responded) {
        // A response that is none of the experiment's defined responses still counts as the last one.
        m_Environment.NoteResponse(answer.responseID >= 0 ? answer.responseID
                                                          : VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined(),
                                   answer.correct, answer.time);
        if (answer.typedKey >= 0) m_Environment.NoteTypedKey(answer.typedKey);
    }
    if (!m_Presenter.Record(block, trial, event)) return false;
    if (event.feedbacks.empty()) return true;
    if (!m_Presenter.BeforeFeedback(event)) return false;
    RunFeedback(trial, event, answer, onset);
    return true;
}

// The event's feedbacks, then what they decided: the events they present come next, a
// restart or skip ends the trial's events.
void VTRunWalk::RunFeedback(const VTPlannedTrial* trial, const VTPlannedEvent& event, const Answer& answer,
                            unsigned long long onset)
{
    VTEventOutcome outcome;
    outcome.responded = answer.responded;
    outcome.responseID = answer.responseID;
    outcome.correct = answer.correct;
    outcome.reactionTimeMs = double(answer.time - std::min(m_Environment.GetReactionTimerStart(), onset)) / 1000.0;
    outcome.noResponseIsCorrect = event.noResponseIsCorrect;
    const VTFlowDecision decision =
        VTRuleEvaluator::RunFeedbacks(event.feedbacks, outcome, m_Environment, m_Presenter.Now());
    MoveLevels(decision.levelMoves);
    if (m_Cursor.ApplyFeedbackDecision(decision) && trial) NewLevelsForRestart(*trial);
}

VTFlowDecision VTRunWalk::Decide(const std::vector<size_t>& rules)
{
    if (rules.empty()) return VTFlowDecision();
    VTFlowDecision decision = VTRuleEvaluator::RunRules(m_Plan.rules, rules, m_Environment, m_Presenter.Now());
    m_Presenter.RulesDecided(decision);
    MoveLevels(decision.levelMoves);
    return decision;
}

// A level a rule moved changes only the time limit, place and colour, which act from
// the onset on: a stimulus prepared ahead stays good.
const VTPlannedEvent& VTRunWalk::ShapeByLevels(const VTPlannedTrial* trial, const VTPlannedEvent& event)
{
    if (!trial || m_TrialLevels == trial->levelIndexes) return event;
    m_Leveled = event;
    ApplyLevelsToEvent(m_Plan.variables, m_TrialLevels, m_Leveled);
    return m_Leveled;
}

// A move starts from the level an earlier move of the same variable left, else from the
// level of the trial presented last.
void VTRunWalk::MoveLevels(const std::vector<VTPlannedAction>& moves)
{
    if (moves.empty()) return;
    const VTLevelDraw draw = RunLevelDraw();
    for (const VTPlannedAction& move : moves) {
        if (move.target < 0 || std::size_t(move.target) >= m_Plan.variables.size()) continue;
        const auto moved = m_MovedLevels.find(move.target);
        const int current = moved != m_MovedLevels.end()                      ? moved->second
                            : std::size_t(move.target) < m_TrialLevels.size() ? m_TrialLevels[std::size_t(move.target)]
                                                                              : 0;
        m_MovedLevels[move.target] =
            MovedLevel(m_Plan.variables[std::size_t(move.target)], current, move.operation, move.number, draw);
    }
}

// The trial's levels with the levels rules moved in their place.
std::vector<int> VTRunWalk::LevelsWithMoves(const VTPlannedTrial& trial) const
{
    std::vector<int> levels = trial.levelIndexes;
    for (const auto& [variable, level] : m_MovedLevels)
        if (std::size_t(variable) < levels.size()) levels[std::size_t(variable)] = level;
    return levels;
}

// The levels (and their data-file labels) the trial is presented with. A moved level of
// a manually selected variable stays until moved again; of any other variable it stands
// for this one trial, then the variable's own selection goes on.
void VTRunWalk::StartTrialLevels(const VTPlannedTrial& trial)
{
    m_TrialLevels = LevelsWithMoves(trial);
    m_TrialLabels = trial.levels;
    for (auto it = m_MovedLevels.begin(); it != m_MovedLevels.end();) {
        const VTPlannedVariable& variable = m_Plan.variables[std::size_t(it->first)];
        const int level = it->second;
        if (variable.column >= 0 && std::size_t(variable.column) < m_TrialLabels.size() && level >= 0 &&
            std::size_t(level) < variable.levels.size())
            m_TrialLabels[std::size_t(variable.column)] = variable.levels[std::size_t(level)].label;
        it = variable.manual ? std::next(it) : m_MovedLevels.erase(it);
    }
}

// The restarted presentation gets the level the restart rule gives each variable
// (VTLevelMoves); it starts from the level the cut-short presentation had.
void VTRunWalk::NewLevelsForRestart(const VTPlannedTrial& trial)
{
    const VTLevelDraw draw = RunLevelDraw();
    for (std::size_t v = 0; v < m_Plan.variables.size(); ++v) {
        const auto moved = m_MovedLevels.find(int(v));
        const int current = moved != m_MovedLevels.end() ? moved->second
                            : v < m_TrialLevels.size()   ? m_TrialLevels[v]
                                                         : 0;
        const int next = LevelOnRestart(m_Plan.variables[v], trial.newLevelsOnRestart, current, draw);
        if (next >= 0) m_MovedLevels[int(v)] = next;
    }
}

}  // namespace Vantrel
