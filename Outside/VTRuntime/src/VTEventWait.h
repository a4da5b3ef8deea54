#pragma once
// Waiting for the end of one presented event on the presentation window: the
// participant's responses from the keyboard and the input plug-ins are matched against
// the event's accepted responses while the stimulus is ticked, until a response ends the
// event, its time limit passes, the stimulus ends or fails, or Escape is confirmed.
// Also the run's small waits: pumping the GUI once, holding the display until a time,
// asking whether to stop.

#include <wx/string.h>

#include <vector>

#include "VTRuntime/VTRunPlan.h"

namespace Vantrel {

class VTEventPresentation;
class VTInputPoller;
class VTPresenterFrame;

// Whether the event has a use for the participant's input. "Record response in data
// file" only keeps the response out of the file: an event with it off still takes
// the responses that end it, are judged or reach its feedback.
bool TakesInput(const VTPlannedEvent& event);

// What the participant answered to one event.
struct VTEventResponse
{
    bool responded = false;
    // A correct response followed an incorrect one; it is the one recorded.
    bool selfCorrected = false;
    VTPlannedResponse matched;
    // Run-timer microseconds of the recorded response.
    unsigned long long time = 0;
    bool fromPlugin = false;
    // Run-timer microseconds of the plug-in responses that stepped the stimulus on.
    std::vector<unsigned long long> stepPluginTimes;
};

class VTEventWait
{
public:
    enum class Result
    {
        Response,
        TimeLimit,
        Ended,
        Cancelled,
        // The stimulus failed while it was presented.
        Failed
    };

    // `event`: the presented event as its trial's current levels shape it.
    VTEventWait(VTPresenterFrame& frame, VTInputPoller& poller, VTEventPresentation& presentation,
                const VTPlannedEvent& event, unsigned long long onsetMicroseconds)
        : m_Frame(frame), m_Poller(poller), m_Presentation(presentation), m_Event(event), m_Onset(onsetMicroseconds)
    {}

    // Pumps the GUI until the event ends. Never waits more than 1 ms for the next event.
    Result Wait();
    const VTEventResponse& Response() const { return m_Response; }

    // Holds the display until the run timer reaches `end` microseconds (trial pacing),
    // still answering Escape. False when the participant stopped the run meanwhile.
    static bool HoldUntil(VTPresenterFrame& frame, unsigned long long end);
    // Handles what is pending, else waits at most 1 ms for the next GUI event.
    static void PumpOnce();
    // Asks the participant whether to stop the experiment; true for Yes.
    static bool ConfirmCancelOn(VTPresenterFrame& frame);

private:
    // First matching response of the keyboard or a plug-in since onset.
    bool TakeAcceptedResponse();
    bool TakeKeyboardResponse();
    bool TakePluginResponse();
    bool Match(int pluginID, int key, int port, int phase, int responseID, VTPlannedResponse& out) const;
    bool Accept(const VTPlannedResponse& match, unsigned long long time, bool fromPlugin);

    VTPresenterFrame& m_Frame;
    VTInputPoller& m_Poller;
    VTEventPresentation& m_Presentation;
    const VTPlannedEvent& m_Event;
    unsigned long long m_Onset;
    VTEventResponse m_Response;
};

}  // namespace Vantrel
