#pragma once
// The walk of one run, the same for the run on screen (VTRunSession) and the run
// without one (VTRunStepper): the block presentations, trial presentations and events
// as the cursor gives them, what the rules' environment learns of each, the trial
// levels that rules and restarts move, the rules after each trial and block
// presentation, and each event's feedback. A presentation a restart cut short runs no
// trial rules, and neither does a run that is over.
//
// What a presentation looks like, and how the participant answers, is the presenter's:
// a small policy the walk calls at each step. Any step of the presenter may stop the
// run (it returns false and keeps why itself).

#include <map>
#include <vector>

#include "VTRunCursor.h"
#include "VTRuntime/DynamicRuntimeEnvironment.h"
#include "VTRuntime/VTRunPlan.h"

namespace Vantrel {

class VTRunWalk
{
public:
    // What the participant answered to one presented event.
    struct Answer
    {
        bool responded = false;
        // The matched response's id; -1 for a response that is none of the experiment's.
        int responseID = -1;
        bool correct = false;
        // Run-timer microseconds of the response.
        unsigned long long time = 0;
        // The key of a keyboard response (-1: none), for the text the participant typed.
        int typedKey = -1;
    };

    class Presenter
    {
    public:
        virtual ~Presenter() = default;
        // The run timer, in microseconds.
        virtual unsigned long long Now() const = 0;

        // The trial presentation has started (its levels, tags and environment set), before its first event.
        virtual bool StartTrial(const VTPlannedBlock& block, const VTPlannedTrial& trial) = 0;
        // The trial presentation is over, its rules and their events included (`going`:
        // the run goes on).
        virtual void EndTrial(const VTPlannedTrial& trial, bool going) = 0;
        // Between two trials of a block presentation, after the one just presented.
        virtual bool AfterTrial(const VTPlannedBlock& block) = 0;

        // Puts the event on the display (`shown`: the event as the trial's current
        // levels shape it; `trial` null for an event a block rule presents); `onset`:
        // run-timer microseconds at which the participant saw it.
        virtual bool Show(const VTPlannedTrial* trial, const VTPlannedEvent& event, const VTPlannedEvent& shown,
                          unsigned long long& onset) = 0;
        // Waits for the event to end and takes the participant's answer.
        virtual bool TakeAnswer(const VTPlannedEvent& event, Answer& answer) = 0;
        // Keeps what the event collected (the environment knows its response by then).
        virtual bool Record(const VTPlannedBlock& block, const VTPlannedTrial* trial, const VTPlannedEvent& event) = 0;
        // Before the event's feedback runs: a feedback that waits for the time limit waits here.
        virtual bool BeforeFeedback(const VTPlannedEvent& event) = 0;

        // What the rules of a trial or block decided, before the cursor follows it.
        virtual void RulesDecided(const VTFlowDecision& decision) = 0;
    };

    VTRunWalk(const VTRunPlan& plan, const wxString& participantName, Presenter& presenter);

    // Every block presentation until the run is over or the presenter stops it; false
    // when the presenter stopped it.
    bool Run();

    const VTRunCursor& GetCursor() const { return m_Cursor; }
    const DynamicRuntimeEnvironment& GetEnvironment() const { return m_Environment; }
    // The data-file labels of the current trial's levels, moves included.
    const std::vector<wxString>& GetTrialLabels() const { return m_TrialLabels; }

private:
    bool RunBlock(const VTPlannedBlock& block);
    bool RunTrial(const VTPlannedBlock& block, const VTPlannedTrial& trial);
    bool RunEvents(const VTPlannedBlock& block, const VTPlannedTrial* trial);
    bool RunEvent(const VTPlannedBlock& block, const VTPlannedTrial* trial, const VTPlannedEvent& event);
    void RunFeedback(const VTPlannedTrial* trial, const VTPlannedEvent& event, const Answer& answer,
                     unsigned long long onset);
    VTFlowDecision Decide(const std::vector<size_t>& rules);

    // The event as the trial's current levels shape it (kept in m_Leveled when they do).
    const VTPlannedEvent& ShapeByLevels(const VTPlannedTrial* trial, const VTPlannedEvent& event);
    void MoveLevels(const std::vector<VTPlannedAction>& moves);
    std::vector<int> LevelsWithMoves(const VTPlannedTrial& trial) const;
    void StartTrialLevels(const VTPlannedTrial& trial);
    void NewLevelsForRestart(const VTPlannedTrial& trial);

    const VTRunPlan& m_Plan;
    Presenter& m_Presenter;
    VTRunCursor m_Cursor;
    DynamicRuntimeEnvironment m_Environment;
    // Levels rules moved, by variable index, not yet taken by a trial (manual ones stay).
    std::map<int, int> m_MovedLevels;
    // The current trial's levels and data-file labels, moves included; the levels a
    // "When to Present" asks about.
    std::vector<int> m_TrialLevels, m_CandidateLevels;
    std::vector<wxString> m_TrialLabels;
    VTPlannedEvent m_Leveled;
};

}  // namespace Vantrel
