#pragma once
// One run in progress, on a window, poller and data file that VTRunEngine::Run has
// started: the cursor decides what comes next, the rules decide as the run goes, and
// each presented event is shown, answered, written to the data file and followed by
// its feedback.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

#include "VTEventWait.h"
#include "VTRunCursor.h"
#include "VTRuntime/DynamicRuntimeEnvironment.h"
#include "VTRuntime/VTRunReport.h"
#include "VTRuntime/VTRunSettings.h"
#include "VTTrialScreenshots.h"

namespace Vantrel {

class VTEventPresentation;
class VTPresenterFrame;
class VTTriggerPort;

class VTRunSession
{
public:
    enum class Status
    {
        Going,
        Cancelled,
        DataFailed,
        // A stimulus could not be presented; GetStimulusFailure() says which and why.
        StimulusFailed
    };

    VTRunSession(const VTRunPlan& plan, const VTRunSettings& settings, VTRunReport& report, VTPresenterFrame& frame,
                 VTInputPoller& poller, VTDataFile& file, VTTriggerPort* trigger);
    ~VTRunSession();

    // Every block presentation until the run is over, cancelled, or its data cannot be kept.
    Status Run();

    const VTRunCursor& GetCursor() const { return m_Cursor; }
    const wxString& GetStimulusFailure() const { return m_StimulusFailure; }

private:
    // One event on its way from the screen to the data file.
    struct PresentedEvent
    {
        std::unique_ptr<VTEventPresentation> presentation;
        // The event as a level a rule moved shapes it, when one did.
        VTPlannedEvent leveled;
        const VTPlannedEvent* shown = nullptr;
        unsigned long long onset = 0;
        bool stimulusDrawn = false;
        wxRect stimulusRect;
        VTEventResponse response;
    };

    Status RunBlock(const VTPlannedBlock& block);
    Status RunTrial(const VTPlannedBlock& block, const VTPlannedTrial& trial);
    bool PauseIsDue(const VTPlannedBlock& block) const;
    Status Pause(const VTPlannedBlock& block);
    Status RunEvents(const VTPlannedBlock& block, const VTPlannedTrial* trial);
    VTFlowDecision Decide(const std::vector<size_t>& rules);

    // The steps of one event (trial null: an event a block rule presents).
    Status RunEvent(const VTPlannedBlock& block, const VTPlannedTrial* trial, const VTPlannedEvent& event);
    Status Present(const VTPlannedTrial* trial, const VTPlannedEvent& event, PresentedEvent& presented);
    Status CollectResponse(const VTPlannedEvent& event, PresentedEvent& presented);
    Status WriteRows(const VTPlannedBlock& block, const VTPlannedTrial* trial, const VTPlannedEvent& event,
                     const PresentedEvent& presented);
    Status RunFeedback(const VTPlannedTrial* trial, const VTPlannedEvent& event, const PresentedEvent& presented);

    std::unique_ptr<VTEventPresentation> TakePrepared(const VTPlannedEvent& event);
    // The event as the trial's current levels shape it (kept in `presented`).
    const VTPlannedEvent& ShapeByLevels(const VTPlannedTrial* trial, const VTPlannedEvent& event,
                                        PresentedEvent& presented) const;
    // What the onset of an event sets going: pacing, the trial-change time, the next stimulus.
    void NoteOnset(const VTPlannedTrial* trial, unsigned long long onset);
    VTDataFileRow RowBase(const VTPlannedBlock& block, const VTPlannedTrial* trial, const VTPlannedEvent& event,
                          const PresentedEvent& presented) const;

    void MoveLevels(const std::vector<VTPlannedAction>& moves);
    std::vector<int> LevelsWithMoves(const VTPlannedTrial& trial) const;
    void StartTrialLevels(const VTPlannedTrial& trial);
    void NewLevelsForRestart(const VTPlannedTrial& trial);
    Status StimulusFailed(const VTPlannedEvent& event, const wxString& problem);

    const VTRunPlan& m_Plan;
    VTRunReport& m_Report;
    VTPresenterFrame& m_Frame;
    VTInputPoller& m_Poller;
    VTDataFile& m_File;
    VTTriggerPort* m_Trigger;
    VTRunCursor m_Cursor;
    DynamicRuntimeEnvironment m_Environment;
    unsigned long long m_LastEventEnd = 0;
    // When the trial after a paced one starts (run-timer microseconds; 0: at once).
    unsigned long long m_PacedStart = 0;
    // The stimulus prepared for the event the cursor predicted would come next.
    std::unique_ptr<VTEventPresentation> m_Next;
    // Levels rules moved, by variable index, not yet taken by a trial (manual ones stay).
    std::map<int, int> m_MovedLevels;
    // The current trial's levels and data-file labels, moves included; the levels a
    // "When to Present" asks about.
    std::vector<int> m_TrialLevels, m_CandidateLevels;
    std::vector<wxString> m_TrialLabels;
    VTTrialScreenshots m_Screenshots;
    wxString m_StimulusFailure;
};

}  // namespace Vantrel
