// The run itself: an experiment document opened, checked as a run checks it before
// anything is shown, planned, then stepped block by block, trial by trial and event by
// event (without a screen) with responses the input decides, under a small guard. Every
// run must end: by itself, by a rule, or stopped by the guard saying why, with no more
// presentations than the guard allows.

#include "FuzzSupport.h"

#include <VTCore/VTExperiment.h>
#include <VTRuntime/VTCompiledExperiment.h>

#include "VTDeviceCheck.h"
#include "VTRunStepper.h"

namespace {

class Document : public Vantrel::VTExperiment
{
public:
    using Vantrel::VTExperiment::DoOpenDocument;
};

// The participant's answers, drawn from the input's bytes: whether, which and how fast.
class Answers
{
public:
    Answers(const std::uint8_t* data, std::size_t size) : m_State(0x9e3779b97f4a7c15ull ^ size)
    {
        for (std::size_t i = 0; i < size && i < 64; ++i) m_State = m_State * 1099511628211ull ^ data[i];
    }
    Vantrel::VTRunStepper::Answer operator()(const Vantrel::VTPlannedEvent& event)
    {
        Vantrel::VTRunStepper::Answer answer;
        const std::uint64_t draw = Next();
        answer.responded = draw % 4 != 0;
        answer.reactionTimeMs = double((draw >> 8) % 3000);
        if (!event.accepted.empty()) {
            const Vantrel::VTPlannedResponse& r = event.accepted[std::size_t(draw >> 20) % event.accepted.size()];
            answer.responseID = r.responseID;
            answer.correct = r.correct;
        }
        return answer;
    }

private:
    std::uint64_t Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 7;
        m_State ^= m_State << 17;
        return m_State;
    }
    std::uint64_t m_State;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::Initialise();
    const wxString input = FuzzSupport::WriteScratchFile("run.vt6", data, size);
    {
        Document document;
        if (document.DoOpenDocument(input)) {
            wxString why;
            Vantrel::VTRunPlan plan = Vantrel::VTCompiledExperiment::BuildPlan(document, &why);
            if (!plan.IsEmpty() && Vantrel::CheckDevicesBeforeRun(plan, {}, why)) {
                plan.maxBlockPresentations = 500;
                plan.maxTrialPresentations = 500;
                plan.maxEventPresentations = 2000;
                Vantrel::VTRunStepper stepper(plan);
                stepper.Run(Answers(data, size));
                const Vantrel::VTRunCursor& cursor = stepper.GetCursor();
                if (!cursor.IsRunOver()) FuzzSupport::Fail("a run returned before it was over");
                if (cursor.GetBlockPresentations() > plan.maxBlockPresentations ||
                    cursor.GetTrialPresentations() > plan.maxTrialPresentations ||
                    cursor.GetEventPresentations() > plan.maxEventPresentations)
                    FuzzSupport::Fail("a run presented more than its guard allows");
            }
        }
    }
    FuzzSupport::RemoveScratchPath(input);
    return 0;
}
