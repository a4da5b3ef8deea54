/*
 * Reports mouse buttons pressed or released on the presentation window as responses, taken from
 * the shared pointer queue. Starting a run turns the queue's listening on and ending one turns it
 * off. While listening, the host polls IsButtonWaiting through the returned function pointer and
 * then takes one queued event per complete response. Flushing empties the queue, and the two
 * default responses are on-screen responses for the left and right button.
 */
#include "VTSdkMouseInput.h"

#include <wx/intl.h>

#include "VTPlugInCommon/VTSdkPointerInput.h"

namespace VantrelSDK {

int VTSdkMouseInput::GetPlugInID() { return kPlugInID; }

bool VTSdkMouseInput::GetString(int id, wxString& out)
{
    // Id 5001 is answered with the plug-in's own name; every other id goes to the base class.
    if (id == 5001) {
        out = _("Standard Mouse");
        return true;
    }
    return VTSdkInputPlugin::GetString(id, out);
}

void VTSdkMouseInput::GetShortString(wxString& out) { out = _("Mouse"); }

int VTSdkMouseInput::OnStartExperiment(RunningExperimentNecessities&)
{
    PointerInputQueue::Get().SetListening(true);
    return 0;
}

int VTSdkMouseInput::OnEndExperiment()
{
    // Outside a run the presentation window's clicks are nobody's responses.
    PointerInputQueue::Get().SetListening(false);
    // The base class's end handling still runs after listening stops, and its result is what the
    // host gets.
    return VTSdkInputPlugin::OnEndExperiment();
}

VTSdkBaseResponse* VTSdkMouseInput::CreateNewResponse() { return new VTSdkOnScreenResp(); }

bool VTSdkMouseInput::IsButtonWaiting(RAII_InputDetectionForCyclingOverAllDevices*)
{
    return PointerInputQueue::Get().HasPending();
}

InputDetectedFunctionPtr VTSdkMouseInput::GetIsInputDetectedFunctionPtr() { return &VTSdkMouseInput::IsButtonWaiting; }

boost::shared_ptr<VTSdkBaseResponse> VTSdkMouseInput::OnGetCompleteResponse(unsigned long long& time,
                                                                            boost::shared_ptr<Interface_DREForPlugins>)
{
    PointerButtonEvent event;
    // An empty queue gives an empty pointer and leaves time untouched; otherwise time becomes
    // milliseconds cut down from the event's microsecond stamp, so 12,345,678 µs gives 12,345.
    if (!PointerInputQueue::Get().Take(event)) return boost::shared_ptr<VTSdkBaseResponse>();
    // Which defined response a hit is depends on its place, so the run matches it
    // itself; the plug-in leaves the response id undefined.
    time = event.timeMicroseconds / 1000;
    return boost::shared_ptr<VTSdkBaseResponse>(new VTSdkOnScreenHit(event));
}

void VTSdkMouseInput::CreateDefaultResponses(AddResponseCallback add)
{
    struct Default
    {
        wxString name;
        int code;
    };
    // Each default keeps its button code in keyOrActionCode, which is what the run compares a hit
    // against.
    const Default defaults[] = {{_("Left Button"), PointerButtonEvent::BUTTON_LEFT},
                                {_("Right Button"), PointerButtonEvent::BUTTON_RIGHT}};
    for (const Default& d : defaults) {
        auto* response = new VTSdkOnScreenResp();
        response->keyOrActionCode = d.code;
        add(d.name, response);
    }
}

// No plug-in id is reported as a conflict.
int VTSdkMouseInput::HasResponseConflicts(int) { return 0; }

// Events queued but not yet taken are dropped.
void VTSdkMouseInput::OnFlushInput() { PointerInputQueue::Get().Clear(); }

}  // namespace VantrelSDK
