#include "VTRunSession.h"

#include <wx/stopwatch.h>

#include <algorithm>

#include <VTCore/RuleCodes.h>
#include <VTCore/VTResponse.h>

#include "VTEventPresentation.h"
#include "VTEventRows.h"
#include "VTLevelMoves.h"
#include "VTPlugInCommon/RNG_Wrapper.h"
#include "VTPlugInCommon/VTSdkInputPlugin.h"
#include "VTPlugInCommon/VTPlugInKinds.h"
#include "VTPlugInCommon/VTSdkResponses.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTPresenterFrame.h"
#include "VTRuleEvaluator.h"
#include "VTStimulusFailure.h"
#include "VTTriggerPort.h"

namespace Vantrel {

namespace {

unsigned long long Now() { return VTTimer::GetTimer().GetElapsedMicroseconds(); }

double Milliseconds(unsigned long long microseconds) { return double(microseconds) / 1000.0; }

// Starts loading an event's stimulus on the frame; a stimulus that cannot be loaded
// keeps its failure, which stops the run when the event is due.
std::unique_ptr<VTEventPresentation> PrepareEvent(const VTPlannedEvent& event, VTPresenterFrame& frame)
{
    auto presentation = std::make_unique<VTEventPresentation>(event);
    wxString problem;
    presentation->Prepare(frame, problem);
    return presentation;
}

// Pumps until the stimulus can start (it usually is by then: it was prepared while
// the previous event ran) or has failed. False when the participant cancelled meanwhile.
bool WaitUntilPrepared(VTEventPresentation& presentation, VTPresenterFrame& frame)
{
    const long kBoundMs = 10000;
    wxStopWatch waited;
    bool failed = false;
    wxString problem;
    while (!presentation.IsPrepared(failed, problem) && !failed) {
        if (frame.TakeEscape() && VTEventWait::ConfirmCancelOn(frame)) return false;
        if (waited.Time() > kBoundMs) {
            presentation.Fail(wxString::Format(_("it was not ready after %ld seconds"), kBoundMs / 1000));
            break;
        }
        VTEventWait::PumpOnce();
    }
    return true;
}

// Between two stimuli that both raise the light-sensor patch, the patch is down for
// at least one frame of the display, so that every onset is a transition the sensor sees.
void LowerSensorPatchForAFrame(VTPresenterFrame& frame)
{
    if (!frame.IsSensorPatchUp()) return;
    frame.ShowSensorPatch(false);
    frame.PaintNow();
    const unsigned long long end = Now() + frame.FramePeriodMicroseconds();
    while (Now() < end) VTEventWait::PumpOnce();
}

VTLevelDraw RunLevelDraw()
{
    auto stream = Orbisk::RNG_Wrapper::GetRandomNumberStream_NoConcernForAnySeed();
    return [stream](std::size_t n) { return std::size_t(stream->Draw(0, int(n) - 1)); };
}

}  // namespace

VTRunSession::VTRunSession(const VTRunPlan& plan, const VTRunSettings& settings, VTRunReport& report,
                           VTPresenterFrame& frame, VTInputPoller& poller, VTDataFile& file, VTTriggerPort* trigger)
    : m_Plan(plan),
      m_Report(report),
      m_Frame(frame),
      m_Poller(poller),
      m_File(file),
      m_Trigger(trigger),
      m_Cursor(plan),
      m_Environment(settings.subjectName),
      m_Screenshots(settings.saveScreenshots && file.IsOpen() ? settings.dataFile : wxString())
{
    m_Environment.Parameters().Start(plan.parameters);
    m_Environment.KeepBlockHistory(plan.blockHistoryKept);
    m_Cursor.SetClock([] { return Now(); });
    m_Environment.Tags().Start(plan.trialTags);
    m_Cursor.SetWhenToPresent([this](size_t criteria, const VTPlannedTrial* trial) {
        // Trial criteria of a "When to Present" speak of the trial about to be presented.
        if (trial) m_CandidateLevels = LevelsWithMoves(*trial);
        m_Environment.SetCandidateTrial(trial ? trial->trialID : -1, trial ? &m_CandidateLevels : nullptr);
        const bool present = criteria < m_Plan.rules.size() &&
                             VTRuleEvaluator::CriteriaMet(m_Plan.rules[criteria], m_Environment, Now());
        m_Environment.SetCandidateTrial(-1, nullptr);
        return present;
    });
}

VTRunSession::~VTRunSession() = default;

VTRunSession::Status VTRunSession::Run()
{
    if (const VTPlannedEvent* first = m_Cursor.PredictNextEvent()) m_Next = PrepareEvent(*first, m_Frame);
    Status status = Status::Going;
    while (status == Status::Going) {
        const VTPlannedBlock* block = m_Cursor.NextBlock();
        if (!block) break;
        status = RunBlock(*block);
    }
    m_Next.reset();
    return status;
}

// One presentation of a block: its trials, then its rules (and the events they present).
VTRunSession::Status VTRunSession::RunBlock(const VTPlannedBlock& block)
{
    m_Environment.StartBlockPresentation();
    std::vector<int> trialIDs;
    for (const VTPlannedTrial& trial : block.trials) trialIDs.push_back(trial.trialID);
    m_Environment.SetBlockTrials(std::move(trialIDs));
    Status status = Status::Going;
    while (status == Status::Going) {
        const VTPlannedTrial* trial = m_Cursor.NextTrial();
        if (!trial) break;
        status = RunTrial(block, *trial);
        if (status == Status::Going && PauseIsDue(block)) status = Pause(block);
    }
    if (status != Status::Going || m_Cursor.IsRunOver()) return status;
    m_Cursor.ApplyBlockDecision(Decide(block.rules));
    return RunEvents(block, nullptr);
}

// One presentation of a trial: its start period, its events, its rules, and the
// events its rules present.
VTRunSession::Status VTRunSession::RunTrial(const VTPlannedBlock& block, const VTPlannedTrial& trial)
{
    VantrelSDK::TrialInfoNecessities info;
    info.blockIndex = m_Cursor.GetBlockNumber() - 1;
    info.trialIndex = m_Cursor.GetTrialNumber() - 1;
    info.blockID = block.blockID;
    info.trialID = trial.trialID;
    m_Poller.StartTrial(info);
    StartTrialLevels(trial);
    m_Environment.Tags().PresentWithListTags(trial.trialID, m_Plan.listTagSets, trial.listTags, m_Plan.trialTags);
    m_Environment.StartTrialPresentation(trial.trialID, &m_TrialLevels);
    m_Environment.SetPresentedListTags(trial.listTags);
    Status status = Status::Going;
    // A paced trial before this one set when this one starts.
    if (m_PacedStart > Now()) {
        m_Frame.ShowBlank();
        m_Frame.ShowSensorPatch(false);
        m_Frame.PaintNow();
        if (!VTEventWait::HoldUntil(m_Frame, m_PacedStart)) status = Status::Cancelled;
    }
    m_PacedStart = 0;
    if (status == Status::Going) status = RunEvents(block, &trial);
    m_Environment.EndTrialPresentation();
    // A presentation a restart cut short does not run the trial's rules.
    if (status == Status::Going && !m_Cursor.IsRunOver() && !m_Cursor.WasTrialRestarted()) {
        m_Cursor.ApplyTrialDecision(Decide(trial.rules));
        status = RunEvents(block, &trial);
    }
    if (status == Status::Going) m_Screenshots.Take(m_Frame, trial.name);
    m_Poller.EndTrial();
    return status;
}

// The block's pause, after every so many trials it counts, when more are to come.
bool VTRunSession::PauseIsDue(const VTPlannedBlock& block) const
{
    if (block.pauseEvery == 0 || m_Cursor.IsRunOver() || !m_Cursor.WasLastTrialCounted()) return false;
    return m_Cursor.GetCountedTrials() % block.pauseEvery == 0 && m_Cursor.HasTrialToCome();
}

// Shows the block's pause message until the participant presses any key or
// button of a device the run uses (Escape still asks to stop).
VTRunSession::Status VTRunSession::Pause(const VTPlannedBlock& block)
{
    VTRunReport::Keep(m_Report.pauses, {m_Cursor.GetBlockNumber(), m_Cursor.GetTrialNumber(), block.pauseMessage});
    m_Frame.ShowSensorPatch(false);
    m_Frame.SetStimulusPlacement(wxPoint(), wxNullColour);
    m_Frame.ShowText(block.pauseMessage);
    m_Frame.PaintNow();
    m_Frame.DropQueuedKeys();
    m_Poller.FlushAndStartPolling();
    m_Poller.StartEventInput();
    Status status = Status::Going;
    for (bool pressed = false; !pressed;) {
        if (m_Frame.TakeEscape() && VTEventWait::ConfirmCancelOn(m_Frame)) {
            status = Status::Cancelled;
            break;
        }
        VTPresenterFrame::Key key;
        while (m_Frame.TakeKey(key)) pressed = pressed || key.phase == 1;
        VTInputPoller::Detected detected;
        while (m_Poller.TakeDetected(detected))
            pressed = pressed || (detected.response && detected.response->GetResponseType() == 1);
        if (!pressed) VTEventWait::PumpOnce();
    }
    m_Poller.EndEventInput(true);
    m_Frame.ShowBlank();
    m_Frame.PaintNow();
    return status;
}

// The events the cursor gives until the current presentation has none left.
VTRunSession::Status VTRunSession::RunEvents(const VTPlannedBlock& block, const VTPlannedTrial* trial)
{
    Status status = Status::Going;
    while (status == Status::Going) {
        const VTPlannedEvent* event = m_Cursor.NextEvent();
        if (!event) break;
        status = RunEvent(block, trial, *event);
    }
    return status;
}

VTFlowDecision VTRunSession::Decide(const std::vector<size_t>& rules)
{
    if (rules.empty()) return VTFlowDecision();
    VTFlowDecision decision = VTRuleEvaluator::RunRules(m_Plan.rules, rules, m_Environment, Now());
    // Kept for the rest of the run; what is on screen now stays until the next paint.
    if (decision.background.IsOk()) m_Frame.SetBackground(decision.background);
    MoveLevels(decision.levelMoves);
    return decision;
}

VTRunSession::Status VTRunSession::RunEvent(const VTPlannedBlock& block, const VTPlannedTrial* trial,
                                            const VTPlannedEvent& event)
{
    PresentedEvent presented;
    Status status = Present(trial, event, presented);
    if (status == Status::Going) status = CollectResponse(event, presented);
    if (status == Status::Going) status = WriteRows(block, trial, event, presented);
    if (status == Status::Going && !event.feedbacks.empty()) status = RunFeedback(trial, event, presented);
    return status;
}

// Puts the event's stimulus on the display as the trial's levels shape it.
VTRunSession::Status VTRunSession::Present(const VTPlannedTrial* trial, const VTPlannedEvent& event,
                                           PresentedEvent& presented)
{
    presented.presentation = TakePrepared(event);
    VTEventPresentation& presentation = *presented.presentation;
    if (!WaitUntilPrepared(presentation, m_Frame)) return Status::Cancelled;
    const VTPlannedEvent& shown = ShapeByLevels(trial, event, presented);
    wxString problem;
    if (presentation.HasFailed(problem)) return StimulusFailed(event, problem);
    if (event.showsSensorPatch) LowerSensorPatchForAFrame(m_Frame);
    // Stale input is flushed before the stimulus appears, and polling goes on while it
    // is drawn: the flush takes no part in the reaction time, and a press stamped
    // before the onset is no answer to this event.
    if (TakesInput(event)) m_Poller.FlushAndStartPolling();
    // The onset is when the plug-in has drawn the stimulus (or handed its first sample
    // to the sound output); the sensor patch goes up with the paint that shows the stimulus.
    m_Frame.ShowSensorPatch(event.showsSensorPatch);
    m_Frame.SetStimulusPlacement(shown.hasPosition ? shown.position : wxPoint(),
                                 shown.hasColour ? shown.colour : wxNullColour);
    m_Frame.BeginStimulus();
    presented.onset = presentation.Start(m_Frame);
    if (event.triggerCode >= 0) {
        if (!m_Trigger || !m_Trigger->Send(std::uint8_t(event.triggerCode)))
            return StimulusFailed(event, _("the trigger interface did not take the code"));
        VTRunReport::Keep(m_Report.triggerDelaysMicroseconds, Now() - presented.onset);
    }
    m_Environment.NoteEventOnset(presented.onset, event.resetsReactionTimer);
    NoteOnset(trial, presented.onset);
    if (TakesInput(event)) m_Poller.StartEventInput();
    return Status::Going;
}

// A level a rule moved changes only the time limit, place and colour, which act from
// the onset on: the stimulus prepared ahead stays good.
const VTPlannedEvent& VTRunSession::ShapeByLevels(const VTPlannedTrial* trial, const VTPlannedEvent& event,
                                                  PresentedEvent& presented) const
{
    presented.shown = &event;
    if (trial && m_TrialLevels != trial->levelIndexes) {
        presented.leveled = event;
        ApplyLevelsToEvent(m_Plan.variables, m_TrialLevels, presented.leveled);
        presented.shown = &presented.leveled;
    }
    return *presented.shown;
}

void VTRunSession::NoteOnset(const VTPlannedTrial* trial, unsigned long long onset)
{
    const bool firstOfTrial = trial && m_Cursor.GetEventNumber() == 1;
    // A paced trial's next trial starts its start period after this first onset.
    if (firstOfTrial && trial->paced) m_PacedStart = onset + (unsigned long long)(trial->startPeriodMs) * 1000;
    if (firstOfTrial && m_LastEventEnd)
        VTRunReport::Keep(m_Report.trialChangeMicroseconds, onset - std::min(onset, m_LastEventEnd));
    // The next stimulus loads while this one is up, so it too starts at once.
    if (const VTPlannedEvent* following = m_Cursor.PredictNextEvent()) m_Next = PrepareEvent(*following, m_Frame);
}

// Waits for the event to end and takes its response; the stimulus is stopped.
VTRunSession::Status VTRunSession::CollectResponse(const VTPlannedEvent& event, PresentedEvent& presented)
{
    VTEventPresentation& presentation = *presented.presentation;
    VTEventWait wait(m_Frame, m_Poller, presentation, *presented.shown, presented.onset);
    const VTEventWait::Result result = wait.Wait();
    presented.response = wait.Response();
    const VTEventResponse& response = presented.response;
    m_LastEventEnd = Now();
    if (TakesInput(event)) m_Poller.EndEventInput(response.responded);
    // Read while the stimulus is still up: the paint that drew it may come after the onset's own.
    presented.stimulusDrawn = m_Frame.GetStimulusRect(presented.stimulusRect);
    presentation.Stop();
    m_Report.droppedFrames += presentation.GetDroppedFrameCount();
    if (result == VTEventWait::Result::Cancelled) return Status::Cancelled;
    // What failed while it was presented never reached the participant whole: it gets
    // no row, and the run stops.
    if (result == VTEventWait::Result::Failed) {
        wxString problem;
        presentation.HasFailed(problem);
        return StimulusFailed(event, problem);
    }
    if (!response.responded) return Status::Going;
    // A response that is none of the experiment's defined responses still counts as the last one;
    // one kept out of the data file counts too: the setting is about the file alone.
    m_Environment.NoteResponse(response.matched.responseID >= 0
                                   ? response.matched.responseID
                                   : VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined(),
                               response.matched.correct || response.selfCorrected, response.time);
    if (response.matched.pluginID == InputPlugIn::Keyboard) m_Environment.NoteTypedKey(response.matched.key);
    return Status::Going;
}

// What every data row of the event shares.
VTDataFileRow VTRunSession::RowBase(const VTPlannedBlock& block, const VTPlannedTrial* trial,
                                    const VTPlannedEvent& event, const PresentedEvent& presented) const
{
    VTDataFileRow base;
    base.block = block.name;
    base.trial = trial ? trial->name : wxString();
    base.event = event.name;
    base.blockNumber = m_Cursor.GetBlockNumber();
    base.trialNumber = trial ? m_Cursor.GetTrialNumber() : 0;
    base.eventNumber = m_Cursor.GetEventNumber();
    base.correctResponses = event.correctResponses;
    base.hasStimulusRect = presented.stimulusDrawn;
    base.stimulusRect = presented.stimulusRect;
    if (trial) base.levels = m_TrialLabels;
    const unsigned long long written = Now();
    for (int index : m_Plan.parameterColumns)
        base.parameters.push_back(m_Environment.Parameters().ColumnValue(index, written, m_Plan.responseNames));
    for (int tagSet : m_Plan.tagColumnSets) {
        const auto name = m_Plan.tagNames.find(trial ? m_Environment.Tags().TagOf(trial->trialID, tagSet) : -1);
        base.tags.push_back(name == m_Plan.tagNames.end() ? wxString() : name->second);
    }
    return base;
}

VTRunSession::Status VTRunSession::WriteRows(const VTPlannedBlock& block, const VTPlannedTrial* trial,
                                             const VTPlannedEvent& event, const PresentedEvent& presented)
{
    const VTEventResponse& response = presented.response;
    if (response.responded && response.fromPlugin) VTRunReport::Keep(m_Report.pluginResponseTimes, response.time);
    for (unsigned long long time : response.stepPluginTimes) VTRunReport::Keep(m_Report.pluginResponseTimes, time);
    const VTDataFileRow base = RowBase(block, trial, event, presented);
    for (const VTDataFileRow& row : RowsOfEvent(m_Plan, base, *presented.presentation, response, presented.onset,
                                                m_Environment.GetReactionTimerStart())) {
        ++m_Report.rowCount;
        VTRunReport::Keep(m_Report.rows, row);
        // Data that cannot be kept ends the run here: going on would collect answers
        // that are then lost.
        if (m_File.IsOpen() && !m_File.WriteRow(row)) return Status::DataFailed;
    }
    return Status::Going;
}

// The event's feedbacks, then what they decided: the events they present come next, a
// restart or skip ends the trial's events.
VTRunSession::Status VTRunSession::RunFeedback(const VTPlannedTrial* trial, const VTPlannedEvent& event,
                                               const PresentedEvent& presented)
{
    const VTEventResponse& response = presented.response;
    VTEventOutcome outcome;
    outcome.responded = response.responded;
    outcome.responseID = response.matched.responseID;
    outcome.correct = response.matched.correct || response.selfCorrected;
    outcome.reactionTimeMs =
        Milliseconds(response.time - std::min(m_Environment.GetReactionTimerStart(), presented.onset));
    outcome.noResponseIsCorrect = event.noResponseIsCorrect;
    // Delayed feedback waits, the display as it is, until the time limit has elapsed
    // since the onset (an event without a time limit has nothing to wait for).
    const long long limit = presented.shown->endsImmediately ? -1 : presented.shown->timeLimitMs;
    if (event.delaysFeedbackUntilTimeLimit && limit >= 0 &&
        !VTEventWait::HoldUntil(m_Frame, presented.onset + (unsigned long long)(limit)*1000))
        return Status::Cancelled;
    const VTFlowDecision decision = VTRuleEvaluator::RunFeedbacks(event.feedbacks, outcome, m_Environment, Now());
    MoveLevels(decision.levelMoves);
    if (m_Cursor.ApplyFeedbackDecision(decision) && trial) NewLevelsForRestart(*trial);
    return Status::Going;
}

// The presentation prepared for `event`: the one prepared while the previous event ran
// when the run went the way it predicted, else a fresh one (a decision changed course).
std::unique_ptr<VTEventPresentation> VTRunSession::TakePrepared(const VTPlannedEvent& event)
{
    std::unique_ptr<VTEventPresentation> presentation = std::move(m_Next);
    if (presentation && &presentation->GetEvent() != &event) {
        presentation.reset();
        ++m_Report.discardedPreparations;
    }
    if (!presentation) presentation = PrepareEvent(event, m_Frame);
    return presentation;
}

// A move starts from the level an earlier move of the same variable left, else from the
// level of the trial presented last.
void VTRunSession::MoveLevels(const std::vector<VTPlannedAction>& moves)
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
std::vector<int> VTRunSession::LevelsWithMoves(const VTPlannedTrial& trial) const
{
    std::vector<int> levels = trial.levelIndexes;
    for (const auto& [variable, level] : m_MovedLevels)
        if (std::size_t(variable) < levels.size()) levels[std::size_t(variable)] = level;
    return levels;
}

// The levels (and their data-file labels) the trial is presented with. A moved level of
// a manually selected variable stays until moved again; of any other variable it stands
// for this one trial, then the variable's own selection goes on.
void VTRunSession::StartTrialLevels(const VTPlannedTrial& trial)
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
void VTRunSession::NewLevelsForRestart(const VTPlannedTrial& trial)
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

VTRunSession::Status VTRunSession::StimulusFailed(const VTPlannedEvent& event, const wxString& problem)
{
    m_StimulusFailure = StimulusFailureMessage(event, problem);
    return Status::StimulusFailed;
}

}  // namespace Vantrel
