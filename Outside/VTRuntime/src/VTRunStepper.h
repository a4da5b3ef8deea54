#pragma once
// A run without a screen: the walk of the run (VTRunWalk) as the run on screen walks
// it, each event answered at once by a function the caller gives, on a clock that
// steps one millisecond per event. It presents nothing and writes no data file; the
// fuzz target of the run and the tests of hostile documents step through it. The run
// on screen is VTRunSession.

#include <functional>

#include "VTRunWalk.h"

namespace Vantrel {

class VTRunStepper : private VTRunWalk::Presenter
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

    const VTRunCursor& GetCursor() const { return m_Walk.GetCursor(); }
    const DynamicRuntimeEnvironment& GetEnvironment() const { return m_Walk.GetEnvironment(); }

private:
    unsigned long long Now() const override { return m_Now; }
    bool StartTrial(const VTPlannedBlock&, const VTPlannedTrial&) override { return true; }
    void EndTrial(const VTPlannedTrial&, bool) override {}
    bool AfterTrial(const VTPlannedBlock&) override { return true; }
    bool Show(const VTPlannedTrial* trial, const VTPlannedEvent& event, const VTPlannedEvent& shown,
              unsigned long long& onset) override;
    bool TakeAnswer(const VTPlannedEvent& event, VTRunWalk::Answer& answer) override;
    bool Record(const VTPlannedBlock&, const VTPlannedTrial*, const VTPlannedEvent&) override { return true; }
    bool BeforeFeedback(const VTPlannedEvent&) override { return true; }
    void RulesDecided(const VTFlowDecision&) override {}

    VTRunWalk m_Walk;
    Answering m_Answer;
    unsigned long long m_Now = 0;
};

}  // namespace Vantrel
