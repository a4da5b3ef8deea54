/*
 * Runs the walk with no screen. Show stamps each event's onset with the stepper's own clock, and
 * TakeAnswer asks the caller's function for an answer, then moves that clock on by the reaction
 * time, never by less than a millisecond.
 */
#include "VTRunStepper.h"

#include <algorithm>

#include "VTEventWait.h"

namespace Vantrel {

VTRunStepper::VTRunStepper(const VTRunPlan& plan, const wxString& participantName)
    : m_Walk(plan, participantName, *this)
{}

void VTRunStepper::Run(const Answering& answer)
{
    m_Answer = answer;
    m_Walk.Run();
}

bool VTRunStepper::Show(const VTPlannedTrial*, const VTPlannedEvent&, const VTPlannedEvent&, unsigned long long& onset)
{
    onset = m_Now;
    return true;
}

// The response comes its reaction time after the reaction timer started; an event
// lasts a millisecond at least.
bool VTRunStepper::TakeAnswer(const VTPlannedEvent& event, VTRunWalk::Answer& answer)
{
    const Answer given = m_Answer ? m_Answer(event) : Answer();
    // A negative reaction time counts as 0. For example, 2.5 ms becomes 2500 µs and the clock
    // moves 2500 µs, while 0.3 ms becomes 300 µs but the clock still moves 1000 µs.
    const auto reaction = static_cast<unsigned long long>(std::max(0.0, given.reactionTimeMs) * 1000.0);
    m_Now += std::max<unsigned long long>(reaction, 1000);
    answer.responded = TakesInput(event) && given.responded;
    answer.responseID = given.responseID;
    answer.correct = given.correct;
    answer.time = m_Walk.GetEnvironment().GetReactionTimerStart() + reaction;
    return true;
}

}  // namespace Vantrel
