#pragma once
// One run in progress, on a window, poller and data file that VTRunEngine::Run has
// started: the presenter of the run's walk (VTRunWalk), which decides what comes next
// and runs the rules and feedback. Each presented event is shown, answered and written
// to the data file; trials are paced, blocks pause, and the rules' background is kept.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

#include "VTEventWait.h"
#include "VTRunWalk.h"
#include "VTRuntime/VTRunReport.h"
#include "VTRuntime/VTRunSettings.h"
#include "VTTrialScreenshots.h"

namespace Vantrel {

class VTEventPresentation;
class VTPresenterFrame;
class VTTriggerPort;

class VTRunSession : private VTRunWalk::Presenter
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

    const VTRunCursor& GetCursor() const { return m_Walk.GetCursor(); }
    const wxString& GetStimulusFailure() const { return m_StimulusFailure; }

private:
    // One event on its way from the screen to the data file.
    struct PresentedEvent
    {
        std::unique_ptr<VTEventPresentation> presentation;
        // The event as the trial's current levels shape it (the walk keeps it).
        const VTPlannedEvent* shown = nullptr;
        unsigned long long onset = 0;
        bool stimulusDrawn = false;
        wxRect stimulusRect;
        VTEventResponse response;
    };

    // The presenter's steps (VTRunWalk::Presenter); each false once the status is no longer Going.
    unsigned long long Now() const override;
    bool StartTrial(const VTPlannedBlock& block, const VTPlannedTrial& trial) override;
    void EndTrial(const VTPlannedTrial& trial, bool going) override;
    bool AfterTrial(const VTPlannedBlock& block) override;
    bool Show(const VTPlannedTrial* trial, const VTPlannedEvent& event, const VTPlannedEvent& shown,
              unsigned long long& onset) override;
    bool TakeAnswer(const VTPlannedEvent& event, VTRunWalk::Answer& answer) override;
    bool Record(const VTPlannedBlock& block, const VTPlannedTrial* trial, const VTPlannedEvent& event) override;
    bool BeforeFeedback(const VTPlannedEvent& event) override;
    void RulesDecided(const VTFlowDecision& decision) override;

    bool Going(Status status)
    {
        m_Status = status;
        return status == Status::Going;
    }
    bool PauseIsDue(const VTPlannedBlock& block) const;
    Status Pause(const VTPlannedBlock& block);
    // The steps of one event, on m_Presented.
    Status Present(const VTPlannedTrial* trial, const VTPlannedEvent& event, const VTPlannedEvent& shown);
    Status CollectResponse(const VTPlannedEvent& event);
    Status WriteRows(const VTPlannedBlock& block, const VTPlannedTrial* trial, const VTPlannedEvent& event);

    std::unique_ptr<VTEventPresentation> TakePrepared(const VTPlannedEvent& event);
    // What the onset of an event sets going: pacing, the trial-change time, the next stimulus.
    void NoteOnset(const VTPlannedTrial* trial, unsigned long long onset);
    VTDataFileRow RowBase(const VTPlannedBlock& block, const VTPlannedTrial* trial, const VTPlannedEvent& event) const;
    Status StimulusFailed(const VTPlannedEvent& event, const wxString& problem);

    const VTRunPlan& m_Plan;
    VTRunReport& m_Report;
    VTPresenterFrame& m_Frame;
    VTInputPoller& m_Poller;
    VTDataFile& m_File;
    VTTriggerPort* m_Trigger;
    VTRunWalk m_Walk;
    Status m_Status = Status::Going;
    // The event being presented, from its onset to its feedback.
    PresentedEvent m_Presented;
    unsigned long long m_LastEventEnd = 0;
    // When the trial after a paced one starts (run-timer microseconds; 0: at once).
    unsigned long long m_PacedStart = 0;
    // The stimulus prepared for the event the cursor predicted would come next.
    std::unique_ptr<VTEventPresentation> m_Next;
    VTTrialScreenshots m_Screenshots;
    wxString m_StimulusFailure;
};

}  // namespace Vantrel
