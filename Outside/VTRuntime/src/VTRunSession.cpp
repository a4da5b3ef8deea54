#include "VTRunSession.h"

#include <wx/stopwatch.h>

#include <algorithm>

#include <VTCore/RuleCodes.h>
#include <VTCore/VTResponse.h>

#include "VTEventPresentation.h"
#include "VTEventRows.h"
#include "VTPlugInCommon/VTSdkInputPlugin.h"
#include "VTPlugInCommon/VTPlugInKinds.h"
#include "VTPlugInCommon/VTSdkResponses.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTPresenterFrame.h"
#include "VTStimulusFailure.h"
#include "VTTriggerPort.h"

namespace Vantrel {

namespace {

unsigned long long TimerNow() { return VTTimer::GetTimer().GetElapsedMicroseconds(); }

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
    const unsigned long long end = TimerNow() + frame.FramePeriodMicroseconds();
    while (TimerNow() < end) VTEventWait::PumpOnce();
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
      m_Walk(plan, settings.subjectName, *this),
      m_Screenshots(settings.saveScreenshots && file.IsOpen() ? settings.dataFile : wxString())
{}

VTRunSession::~VTRunSession() = default;

VTRunSession::Status VTRunSession::Run()
{
    if (const VTPlannedEvent* first = GetCursor().PredictNextEvent()) m_Next = PrepareEvent(*first, m_Frame);
    m_Status = Status::Going;
    m_Walk.Run();
    m_Next.reset();
    m_Presented = PresentedEvent();
    return m_Status;
}

unsigned long long VTRunSession::Now() const { return TimerNow(); }

// Before the trial's first event: the input devices hear of it, and a paced trial
// before this one set when it starts.
bool VTRunSession::StartTrial(const VTPlannedBlock& block, const VTPlannedTrial& trial)
{
    VantrelSDK::TrialInfoNecessities info;
    info.blockIndex = GetCursor().GetBlockNumber() - 1;
    info.trialIndex = GetCursor().GetTrialNumber() - 1;
    info.blockID = block.blockID;
    info.trialID = trial.trialID;
    m_Poller.StartTrial(info);
    Status status = Status::Going;
    if (m_PacedStart > Now()) {
        m_Frame.ShowBlank();
        m_Frame.ShowSensorPatch(false);
        m_Frame.PaintNow();
        if (!VTEventWait::HoldUntil(m_Frame, m_PacedStart)) status = Status::Cancelled;
    }
    m_PacedStart = 0;
    return Going(status);
}

void VTRunSession::EndTrial(const VTPlannedTrial& trial, bool going)
{
    if (going) m_Screenshots.Take(m_Frame, trial.name);
    m_Poller.EndTrial();
}

bool VTRunSession::AfterTrial(const VTPlannedBlock& block) { return !PauseIsDue(block) || Going(Pause(block)); }

bool VTRunSession::Show(const VTPlannedTrial* trial, const VTPlannedEvent& event, const VTPlannedEvent& shown,
                        unsigned long long& onset)
{
    m_Presented = PresentedEvent();
    const Status status = Present(trial, event, shown);
    onset = m_Presented.onset;
    return Going(status);
}

bool VTRunSession::TakeAnswer(const VTPlannedEvent& event, VTRunWalk::Answer& answer)
{
    const Status status = CollectResponse(event);
    const VTEventResponse& response = m_Presented.response;
    answer.responded = response.responded;
    answer.responseID = response.matched.responseID;
    // A correct response that followed an incorrect one counts as correct.
    answer.correct = response.matched.correct || response.selfCorrected;
    answer.time = response.time;
    if (response.matched.pluginID == InputPlugIn::Keyboard) answer.typedKey = response.matched.key;
    return Going(status);
}

// The stopped presentation is let go once the event has nothing more to do with it,
// before the trial's rules, its screenshot or a pause.
bool VTRunSession::Record(const VTPlannedBlock& block, const VTPlannedTrial* trial, const VTPlannedEvent& event)
{
    const bool going = Going(WriteRows(block, trial, event));
    if (event.feedbacks.empty()) m_Presented = PresentedEvent();
    return going;
}

// Delayed feedback waits, the display as it is, until the time limit has elapsed
// since the onset (an event without a time limit has nothing to wait for).
bool VTRunSession::BeforeFeedback(const VTPlannedEvent& event)
{
    const long long limit = m_Presented.shown->endsImmediately ? -1 : m_Presented.shown->timeLimitMs;
    const bool held = !event.delaysFeedbackUntilTimeLimit || limit < 0 ||
                      VTEventWait::HoldUntil(m_Frame, m_Presented.onset + (unsigned long long)(limit)*1000);
    m_Presented = PresentedEvent();
    return Going(held ? Status::Going : Status::Cancelled);
}

// A background the rules set is kept for the rest of the run; what is on screen now
// stays until the next paint.
void VTRunSession::RulesDecided(const VTFlowDecision& decision)
{
    if (decision.background.IsOk()) m_Frame.SetBackground(decision.background);
}

// The block's pause, after every so many trials it counts, when more are to come.
bool VTRunSession::PauseIsDue(const VTPlannedBlock& block) const
{
    if (block.pauseEvery == 0 || GetCursor().IsRunOver() || !GetCursor().WasLastTrialCounted()) return false;
    return GetCursor().GetCountedTrials() % block.pauseEvery == 0 && GetCursor().HasTrialToCome();
}

// Shows the block's pause message until the participant presses any key or
// button of a device the run uses (Escape still asks to stop).
VTRunSession::Status VTRunSession::Pause(const VTPlannedBlock& block)
{
    VTRunReport::Keep(m_Report.pauses,
                      {GetCursor().GetBlockNumber(), GetCursor().GetTrialNumber(), block.pauseMessage});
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

// Puts the event's stimulus on the display as the trial's levels shape it.
VTRunSession::Status VTRunSession::Present(const VTPlannedTrial* trial, const VTPlannedEvent& event,
                                           const VTPlannedEvent& shown)
{
    PresentedEvent& presented = m_Presented;
    presented.presentation = TakePrepared(event);
    presented.shown = &shown;
    VTEventPresentation& presentation = *presented.presentation;
    if (!WaitUntilPrepared(presentation, m_Frame)) return Status::Cancelled;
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
    NoteOnset(trial, presented.onset);
    if (TakesInput(event)) m_Poller.StartEventInput();
    return Status::Going;
}

void VTRunSession::NoteOnset(const VTPlannedTrial* trial, unsigned long long onset)
{
    ++m_Report.onsets;
    const bool firstOfTrial = trial && GetCursor().GetEventNumber() == 1;
    // A paced trial's next trial starts its start period after this first onset.
    if (firstOfTrial && trial->paced) m_PacedStart = onset + (unsigned long long)(trial->startPeriodMs) * 1000;
    if (firstOfTrial && m_LastEventEnd)
        VTRunReport::Keep(m_Report.trialChangeMicroseconds, onset - std::min(onset, m_LastEventEnd));
    // The next stimulus loads while this one is up, so it too starts at once.
    if (const VTPlannedEvent* following = GetCursor().PredictNextEvent()) m_Next = PrepareEvent(*following, m_Frame);
}

// Waits for the event to end and takes its response; the stimulus is stopped.
VTRunSession::Status VTRunSession::CollectResponse(const VTPlannedEvent& event)
{
    PresentedEvent& presented = m_Presented;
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
    return Status::Going;
}

// What every data row of the event shares.
VTDataFileRow VTRunSession::RowBase(const VTPlannedBlock& block, const VTPlannedTrial* trial,
                                    const VTPlannedEvent& event) const
{
    const PresentedEvent& presented = m_Presented;
    const VTRunCursor& cursor = GetCursor();
    const DynamicRuntimeEnvironment& environment = m_Walk.GetEnvironment();
    VTDataFileRow base;
    base.block = block.name;
    base.trial = trial ? trial->name : wxString();
    base.event = event.name;
    base.blockNumber = cursor.GetBlockNumber();
    base.trialNumber = trial ? cursor.GetTrialNumber() : 0;
    base.eventNumber = cursor.GetEventNumber();
    base.correctResponses = event.correctResponses;
    base.hasStimulusRect = presented.stimulusDrawn;
    base.stimulusRect = presented.stimulusRect;
    if (trial) base.levels = m_Walk.GetTrialLabels();
    const unsigned long long written = Now();
    for (int index : m_Plan.parameterColumns)
        base.parameters.push_back(environment.Parameters().ColumnValue(index, written, m_Plan.responseNames));
    for (int tagSet : m_Plan.tagColumnSets) {
        const auto name = m_Plan.tagNames.find(trial ? environment.Tags().TagOf(trial->trialID, tagSet) : -1);
        base.tags.push_back(name == m_Plan.tagNames.end() ? wxString() : name->second);
    }
    return base;
}

VTRunSession::Status VTRunSession::WriteRows(const VTPlannedBlock& block, const VTPlannedTrial* trial,
                                             const VTPlannedEvent& event)
{
    const PresentedEvent& presented = m_Presented;
    const VTEventResponse& response = presented.response;
    if (response.responded && response.fromPlugin) VTRunReport::Keep(m_Report.pluginResponseTimes, response.time);
    for (unsigned long long time : response.stepPluginTimes) VTRunReport::Keep(m_Report.pluginResponseTimes, time);
    const VTDataFileRow base = RowBase(block, trial, event);
    for (const VTDataFileRow& row : RowsOfEvent(m_Plan, base, *presented.presentation, response, presented.onset,
                                                m_Walk.GetEnvironment().GetReactionTimerStart())) {
        ++m_Report.rowCount;
        VTRunReport::Keep(m_Report.rows, row);
        // Data that cannot be kept ends the run here: going on would collect answers
        // that are then lost.
        if (m_File.IsOpen() && !m_File.WriteRow(row)) return Status::DataFailed;
    }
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

VTRunSession::Status VTRunSession::StimulusFailed(const VTPlannedEvent& event, const wxString& problem)
{
    m_StimulusFailure = StimulusFailureMessage(event, problem);
    return Status::StimulusFailed;
}

}  // namespace Vantrel
